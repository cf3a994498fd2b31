#include "imex/mpximportengine.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <glog/logging.h>
#include <wx/translation.h>

#include "base/notifier.h"
#include "base/text.h"
#include "convert/mpxreader.h"
#include "convert/mspdireader.h"
#include "convert/project.h"
#include "imex/importui.h"
#include "imex/prjconvimport.h"
#include "imex/prjconvvalues.h"
#include "imex/textfile.h"

namespace qrvimp {

PrjconvImportEngine::PrjconvImportEngine(ProjectData* project, ImportOptions* options,
                                         unsigned format)
    : ImportEngine(project, options)
{
    if (!options || options->format() != format || !dynamic_cast<PrjconvImportOptions*>(options))
        throw std::runtime_error("Import failure: Could not get the import options");
}

PrjconvImportEngine::~PrjconvImportEngine() = default;

PrjconvImportOptions& PrjconvImportEngine::options() const
{
    return static_cast<PrjconvImportOptions&>(*options_);
}

bool PrjconvImportEngine::fail(const wxString& message) const
{
    LOG(ERROR) << qrv::toUtf8(errorCaption()) << ": " << qrv::toUtf8(message);
    qrv::showMessage(message, errorCaption(), wxOK | wxICON_ERROR);
    return false;
}

bool PrjconvImportEngine::run()
{
    PrjconvImportOptions& opts = options();
    model_ = std::make_unique<mpp::project>();
    problems_ = ImportProblems();

    std::ifstream in(std::filesystem::path(std::string(opts.path.fn_str())));
    if (!in)
        return fail("Could not open the file \"" + opts.path + "\" for reading.");
    // An empty file, or one of another kind, is told as such: the readers
    // would show what such a file holds as bytes, or that it does not
    // begin as their format does, without saying why. XML saved as UTF-16
    // is the parser's own.
    const std::string file(opts.path.fn_str());
    if (const std::optional<std::string> refusal =
            opts.format() == ImportMpx ? notMpxFile(file) : notXmlFile(file))
        return fail(wxString::FromUTF8(*refusal));
    try {
        read(in, *model_);
    } catch (const std::runtime_error& e) {
        return fail(wxString::FromUTF8(e.what()));
    }
    // Durations are turned into days by the file's working day.
    if (hoursPerDayOf(model_->minutes_per_day) < 1)
        return fail(
            "The file's working day is shorter than one hour, so its durations cannot be "
            "counted in days. Nothing was imported.");
    // A file read without error may hold no task: a calendar file, a
    // resource pool, a project without activities, one cut before its
    // tasks. Its calendars are imported and the user told; a file without
    // calendars either holds nothing this import brings in.
    const bool noTasks = PrjconvImportHelper::importableTasks(*model_) == 0;
    if (noTasks && model_->calendars.empty())
        return fail(model_->resources.empty()
                        ? "The file holds no tasks and no calendars, so there is nothing to "
                          "import."
                        : "The file holds no tasks and no calendars, only resources, which are "
                          "not imported: there is nothing to import.");

    const std::optional<PrjconvImportChoice> choice = ui().confirmPrjconvImport(opts.path, *model_);
    if (!choice)
        return false;
    opts.switches = choice->switches;
    opts.calendarNames = choice->calendars;
    if (choice->baseCalendar)
        opts.baseCalendar = *choice->baseCalendar;
    scheduleAfterImport_ = choice->scheduleAfterImport;

    for (const mpp::read_warning& warning : model_->warnings)
        problems_.add(wxString::Format("Line %d: ", warning.line) + wxOf(warning.text));
    bool ok = false;
    {
        const std::unique_ptr<ImportProgress> progress =
            ui().startProgress("Importing...", "Beginning import");
        PrjconvImportHelper helper(opts, *project_, *model_, problems_, progress.get());
        ok = helper.importProject();
    }
    // An MPX file holds its task table (records 60 and 61) even without
    // tasks: one that ends before it was most likely cut short.
    const bool noTaskTable = opts.format() == ImportMpx && model_->task_fields.none();
    if (noTasks)
        problems_.setNotice(
            _("The file holds no tasks: the project has its calendars and no activities.") +
            (noTaskTable ? " " + _("The file ends before the task table an MPX file holds even "
                                   "without tasks: it may be cut short before its tasks.")
                         : wxString()) +
            (model_->resources.empty() ? wxString()
                                       : " " + _("The file's resources are not imported.")));
    if (problems_.hasReport())
        qrv::showMessage(problems_.report(_("The file was imported")), doneCaption(),
                         wxOK | (problems_.empty() ? wxICON_INFORMATION : wxICON_WARNING));
    return ok;
}

MpxImportEngine::MpxImportEngine(ProjectData* project)
    : MpxImportEngine(project, new MpxImportOptions)
{
}

MpxImportEngine::MpxImportEngine(ProjectData* project, ImportOptions* options)
    : PrjconvImportEngine(project, options, ImportMpx)
{
}

void MpxImportEngine::read(std::istream& in, mpp::project& model) const
{
    mpp::read_mpx(in, model);
}

MsXmlImportEngine::MsXmlImportEngine(ProjectData* project)
    : MsXmlImportEngine(project, new MsXmlImportOptions)
{
}

MsXmlImportEngine::MsXmlImportEngine(ProjectData* project, ImportOptions* options)
    : PrjconvImportEngine(project, options, ImportMsXml)
{
}

void MsXmlImportEngine::read(std::istream& in, mpp::project& model) const
{
    mpp::read_mspdi(in, model);
}

}  // namespace qrvimp
