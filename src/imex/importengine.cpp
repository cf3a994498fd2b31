/*
 * Chooses the engine for an import format and drives one import from the choice of a file to the
 * result. importNewProject sets up an Importer, which hands its options to a factory, gives the
 * engine the user interface and then runs it. The options change owner on the way: run takes them,
 * and the factory takes them from it. The ImportUi defaults answer questions as cancelled, so an
 * interface overrides just the ones it can ask.
 */
#include "imex/importengine.h"

#include <stdexcept>

#include <glog/logging.h>

#include "base/notifier.h"
#include "imex/import_p3.h"
#include "imex/csvimportengine.h"
#include "imex/importui.h"
#include "imex/mpximportengine.h"
#include "imex/xerimportengine.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"

namespace qrvimp {

namespace {

// Shows nothing.
class SilentProgress : public ImportProgress {
public:
    void update(int, const wxString&) override {}
};

}  // namespace

std::optional<wxString> ImportUi::chooseOpenFile(const wxString&, const wxString&)
{
    return std::nullopt;
}

std::unique_ptr<ImportProgress> ImportUi::startProgress(const wxString&, const wxString&, int)
{
    return std::make_unique<SilentProgress>();
}

std::optional<XerChoice> ImportUi::chooseXerOrganization(const std::vector<wxString>&)
{
    return std::nullopt;
}

std::optional<P3Choice> ImportUi::chooseP3Project(bool)
{
    return std::nullopt;
}

std::optional<CsvImportChoice> ImportUi::chooseCsvMapping(const wxString&)
{
    return std::nullopt;
}

std::optional<PrjconvImportChoice> ImportUi::confirmPrjconvImport(const wxString&,
                                                                  const mpp::project&)
{
    return std::nullopt;
}

std::string ImportUi::btrieveClientLibrary()
{
    return std::string();
}

ImportEngine::ImportEngine(ProjectData* project, ImportOptions* options)
    : project_(project), options_(options)
{
}

ImportEngine::~ImportEngine() = default;

// An engine without an interface gets a shared one that cancels, so callers need no null check.
// Importer sets the interface after construction, too late for a question asked in an engine's
// constructor.
ImportUi& ImportEngine::ui() const
{
    static ImportUi cancelling;
    return ui_ ? *ui_ : cancelling;
}

// Takes over the options: an engine gets them, or they are deleted when no engine fits and the
// result is null. The caller owns the engine returned.
ImportEngine* makeImportEngine(ProjectData* project, ImportOptions* options)
{
    if (options && options->format() == ImportXer)
        return new XerImportEngine(project, options);
    if (options && options->format() == ImportP3)
        return new P3ImportEngine(project, options);
    if (options && options->format() == ImportMpx)
        return new MpxImportEngine(project, options);
    if (options && options->format() == ImportMsXml)
        return new MsXmlImportEngine(project, options);
    if (options && options->format() == ImportCsv)
        return new CsvImportEngine(project, options);
    // The other format engines join here as they are built.
    delete options;
    return nullptr;
}

bool hasImportEngine(unsigned format)
{
    return format == ImportXer || format == ImportP3 || format == ImportSuretrak ||
           format == ImportMpx || format == ImportMsXml || format == ImportCsv;
}

Importer::Importer(ProjectData* project, ImportUi* ui, ImportEngineFactory factory)
    : project_(project), ui_(ui), factory_(std::move(factory))
{
}

Importer::~Importer() = default;

// Owns the options from its first line, so the early returns free them. An Importer does one
// successful import; after a cancelled or failed one it can be run again with new options.
ImportResult Importer::run(ImportOptions* options)
{
    std::unique_ptr<ImportOptions> owned(options);
    if (done_)
        return {};
    try {
        // release() is reached only if there is a factory; without one, owned still deletes the
        // options.
        engine_.reset(factory_ ? factory_(project_, owned.release()) : nullptr);
        if (!engine_)
            return {};
        engine_->setUi(ui_);
        // A cancelled file choice skips the engine's run. The network lines are merged either way;
        // only an exception passes them by.
        const bool ok = engine_->chooseFile() && engine_->run();
        assignNetworkLines();
        done_ = ok;
        return {ok, engine_->scheduleAfterImport()};
    } catch (const std::exception& e) {
        // Errors other than the engines' own runtime errors would end the
        // program if they went on into the event loop.
        LOG(ERROR) << "Import failed: " << e.what();
        qrv::showMessage(wxString::FromUTF8(e.what()), "Import Error", wxOK | wxICON_ERROR);
        return {};
    }
}

void Importer::assignNetworkLines()
{
    if (LayoutData* layout = project_ ? project_->activeLayout() : nullptr)
        layout->mergeNetworkLines(layout->defaultNetworkLines());
}

ImportResult Importer::runDefault(unsigned format)
{
    switch (format) {
        case ImportMpx:
            return run(new MpxImportOptions);
        case ImportMsXml:
            return run(new MsXmlImportOptions);
        case ImportP3:
            return run(new P3ImportOptions);
        case ImportSuretrak: {
            auto* options = new P3ImportOptions;
            options->suretrak = true;
            return run(options);
        }
        case ImportCsv:
            return run(new CsvImportOptions);
        case ImportXer:
            return run(new XerImportOptions);
        default:
            return {};
    }
}

ImExSwitches allSwitches(bool on)
{
    return makeAllSwitches(on);
}

// MPX and XML files are asked for here, before any options exist, so a cancelled choice has
// nothing to free. The other formats leave the choice to their engine's chooseFile.
ImportResult importNewProject(ProjectData& project, unsigned format, ImportUi& ui)
{
    Importer importer(&project, &ui);
    if (format == ImportMpx || format == ImportMsXml) {
        const bool mpx = format == ImportMpx;
        const std::optional<wxString> path = ui.chooseOpenFile(
            "Import project...", mpx ? "MPX files|*.mpx" : "Microsoft Project XML|*.xml");
        if (!path)
            return {};
        // The cast gives both branches a common pointer type; pointers to two different derived
        // classes would not compile in one conditional.
        PrjconvImportOptions* options =
            mpx ? static_cast<PrjconvImportOptions*>(new MpxImportOptions) : new MsXmlImportOptions;
        options->path = *path;
        return importer.run(options);
    }
    switch (format) {
        case ImportP3:
        case ImportSuretrak:
        case ImportCsv:
        case ImportXer:
            return importer.runDefault(format);
        default:
            return {};
    }
}

}  // namespace qrvimp
