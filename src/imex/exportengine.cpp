/*
 * Carries an export from a format bit to a written file. exportProject gets the options;
 * Exporter::run hands them to the factory and drives the resulting engine through setUi,
 * chooseFile and run, in that order, since the shared choose-file step uses the dialogs setUi
 * supplies. Options travel as raw pointers whose ownership moves at each step, from the caller to
 * Exporter to the factory. Cancelling and a format without an engine both come back as a plain
 * false, while a standard exception is logged and shown first.
 */
#include "imex/exportengine.h"

#include <map>
#include <stdexcept>

#include <glog/logging.h>

#include "base/notifier.h"
#include "base/text.h"
#include "imex/csvexportengine.h"
#include "imex/exportui.h"
#include "imex/mpxexportengine.h"
#include "imex/relexportengine.h"
#include "imex/sdefexportengine.h"
#include "imex/xerexportengine.h"
#include "model/filetext.h"

namespace qrvexp {

std::optional<wxString> ExportUi::chooseSaveFile(const wxString&, const wxString&)
{
    return std::nullopt;
}

std::unique_ptr<ExportOptions> ExportUi::askExportOptions(ProjectData&, unsigned)
{
    return nullptr;
}

ExportEngine::ExportEngine(ProjectData* project, ExportOptions* options)
    : project_(project), options_(options)
{
}

ExportEngine::~ExportEngine() = default;

ExportUi& ExportEngine::ui() const
{
    // Shared by the engines without a dialog set; with it chooseExportFile returns false and path_
    // stays as it was.
    static ExportUi cancelling;
    return ui_ ? *ui_ : cancelling;
}

bool ExportEngine::chooseExportFile(const wxString& title, const wxString& wildcard,
                                    const wxString& extension)
{
    const std::optional<wxString> chosen = ui().chooseSaveFile(title, wildcard);
    if (!chosen)
        return false;
    path_ = withDefaultExtension(*chosen, extension);
    return true;
}

ExportEngine* makeExportEngine(ProjectData* project, ExportOptions* options)
{
    // Null options are looked up as format 0, which is no format's bit, so they end at the
    // default, where deleting a null pointer does nothing.
    switch (options ? options->format() : 0u) {
        case ExportCsv:
            return new CsvExportEngine(project, options);
        case ExportRelationships:
            return new RelExportEngine(project, options);
        case ExportXer:
            return new XerExportEngine(project, options);
        case ExportSdef:
            return new SdefExportEngine(project, options);
        case ExportMpx:
            return new MpxExportEngine(project, options);
        case ExportMsXml:
            return new MsXmlExportEngine(project, options);
        default:
            delete options;
            return nullptr;
    }
}

bool hasExportEngine(unsigned format)
{
    return format == ExportCsv || format == ExportRelationships || format == ExportXer ||
           format == ExportSdef || format == ExportMpx || format == ExportMsXml;
}

Exporter::Exporter(ProjectData* project, ExportUi* ui, ExportEngineFactory factory)
    : project_(project), ui_(ui), factory_(std::move(factory))
{
}

Exporter::~Exporter() = default;

bool Exporter::run(ExportOptions* options)
{
    // Owned from the first line, so the options are also freed on the early returns, such as a
    // further run after a success or an empty factory.
    std::unique_ptr<ExportOptions> owned(options);
    if (done_)
        return false;
    try {
        // The factory builds the new engine before reset destroys the one left by an earlier run,
        // so both exist for a moment.
        engine_.reset(factory_ ? factory_(project_, owned.release()) : nullptr);
        if (!engine_)
            return false;
        engine_->setUi(ui_);
        // A cancelled chooser skips the writing and leaves done_ false, so the same Exporter can
        // be run again with new options.
        const bool ok = engine_->chooseFile() && engine_->run();
        done_ = ok;
        return ok;
    } catch (const std::exception& e) {
        // Errors other than the engines' own runtime errors would end the
        // program if they went on into the event loop.
        LOG(ERROR) << "Export failed: " << e.what();
        qrv::showMessage(wxString::FromUTF8(e.what()), "Export Error", wxOK | wxICON_ERROR);
        return false;
    }
}

bool Exporter::runDefault(unsigned format)
{
    switch (format) {
        case ExportMpx:
            return run(new MpxExportOptions);
        case ExportMsXml:
            return run(new MsXmlExportOptions);
        case ExportCsv:
            return run(new CsvExportOptions);
        case ExportRelationships:
            return run(new RelExportOptions);
        case ExportXer:
            return run(new XerExportOptions);
        default:
            return false;
    }
}

ImExSwitches allSwitches(bool on)
{
    return makeAllSwitches(on);
}

wxArrayString& exportFormatList(wxArrayString& list, bool longNames, unsigned mask)
{
    list.Clear();
    struct Format {
        const char* key;
        const char* name;
        unsigned bit;
    };
    static const Format kFormats[] = {
        {"MPX", "MPX", ExportMpx},
        {"XML", "Microsoft Project XML", ExportMsXml},
        {"CSV", "Comma Separated Values", ExportCsv},
        {"XER", "Proprietary Exchange Format (XER)", ExportXer},
        {"SDEF", "Standard Data Exchange Format (SDEF)", ExportSdef},
    };
    // The map sorts by short name, so the order of the table does not matter: a mask of XER and
    // MPX lists MPX first, and long names keep that same order.
    std::map<std::string, const Format*> byKey;
    for (const Format& f : kFormats)
        if (mask == 0 || (mask & f.bit))
            byKey.emplace(f.key, &f);
    for (const auto& [key, format] : byKey)
        list.Add(longNames ? format->name : format->key);
    return list;
}

bool exportProject(ProjectData& project, unsigned format, ExportUi& ui)
{
    Exporter exporter(&project, &ui);
    if (format & kFormatsWithOptions) {
        std::unique_ptr<ExportOptions> options = ui.askExportOptions(project, format);
        if (!options)
            return false;
        return exporter.run(options.release());
    }
    // Reached only when no bit with options is set; the test is for equality, so relationships
    // combined with another bit give false.
    if (format == ExportRelationships)
        return exporter.runDefault(ExportRelationships);
    return false;
}

}  // namespace qrvexp
