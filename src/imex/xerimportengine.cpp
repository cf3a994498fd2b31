/*
 * Runs an XER import from the choice of the file to the closing report. The run stages the file's
 * rows in a database, checks that they hold something to import, and asks how to organise the
 * activities. The import steps then query that database and build into the active layout's
 * storepoint. They share the id maps, calendar hours and problem list held as members, which are
 * emptied when a run starts. A step that fails makes the result false but does not keep the later
 * steps from running.
 */
#include "imex/xerimportengine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <glog/logging.h>
#include <wx/translation.h>
#include <wx/filename.h>

#include "base/notifier.h"
#include "calendar/calendar.h"
#include "imex/textfile.h"
#include "imex/xerdatabase.h"
#include "imex/xerstaging.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"

namespace qrvimp {

namespace {

const char kHeaderQuestion[] =
    "Missing XER format file header.\n\nWould you like to continue importing?";

// A file may open with a UTF-8 byte order mark.
std::string_view withoutByteOrderMark(std::string_view line)
{
    // substr clamps to the length of the line, so lines shorter than three bytes are fine.
    if (line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    return line;
}

}  // namespace

XerImportEngine::XerImportEngine(ProjectData* project, ImportOptions* options)
    : ImportEngine(project, options)
{
    if (!options || options->format() != ImportXer)
        throw std::runtime_error("Import failure: Could not get the import options");
}

// Defined here because the header only declares XerDatabase, and destroying the unique_ptr needs
// the complete type.
XerImportEngine::~XerImportEngine() = default;

bool XerImportEngine::chooseFile()
{
    const std::optional<wxString> path =
        ui().chooseOpenFile("Import XER file...", "XER Files|*.xer");
    // A cancelled dialog leaves the earlier path in place.
    if (!path)
        return false;
    filePath_ = *path;
    return true;
}

LayoutData& XerImportEngine::layout() const
{
    LayoutData* layout = project_ ? project_->activeLayout() : nullptr;
    // The one check behind storepoint() and schedule(), which dereference the result without
    // testing it again.
    if (!layout || !layout->storepoint())
        throw std::runtime_error("Import failure: The project has no storepoint to import into");
    return *layout;
}

Storepoint& XerImportEngine::storepoint() const
{
    return *layout().storepoint();
}

ActivityManager& XerImportEngine::schedule() const
{
    return *storepoint().activityManager();
}

void XerImportEngine::updateProgress(int value, const wxString& message)
{
    // There is no progress to update before a run starts one or after it has been dropped for the
    // report.
    if (progress_)
        progress_->update(value, message);
}

bool XerImportEngine::run()
{
    // Fails before anything is shown when there is nothing to import into.
    layout();
    // Dropped before the new one is made; a plain assignment would start the second while the
    // first still exists.
    progress_.reset();
    progress_ = ui().startProgress("Importing XER", "Reading file");
    database_ = std::make_unique<XerDatabase>();
    taskIds_.clear();
    calendars_.clear();
    wbsCodes_.clear();
    wbsParents_.clear();
    calendarHours_.clear();
    unstatedFloats_.clear();
    problems_ = ImportProblems();

    if (!stageFile())
        return false;
    requireSomethingToImport();

    std::vector<wxString> codeTypes;
    if (!readCodeTypes(codeTypes))
        return false;

    const std::optional<XerChoice> choice = ui().chooseXerOrganization(codeTypes);
    // Cancelling here leaves the project untouched, as importProject() below is the first step to
    // change it.
    if (!choice)
        return false;
    organization_ = choice->organization;
    activityCodeTypes_ = choice->codeTypes;

    const bool byWbs = organization_ == XerOrganization::ByWbs;
    // Each step stands to the left of && so that it runs even when an earlier one failed; the
    // other way round, the first failure would skip the rest.
    bool ok = importProject();
    if (byWbs)
        ok = importWbs() && ok;
    ok = importCalendars() && ok;
    ok = importActivities() && ok;
    if (!byWbs)
        ok = importActivityCodes() && ok;
    ok = importRelationships() && ok;
    settleImportedSchedule(*project_, unstatedFloats_, problems_);
    // The work is done: a progress stopped short of its end (a file cut
    // off) must not stay on screen beside the report.
    progress_.reset();
    reportProblems();
    return ok;
}

bool XerImportEngine::stageFile()
{
    const std::filesystem::path path(std::string(filePath_.fn_str()));
    // Throws the file system's error, whose text the dispatcher shows.
    const std::uintmax_t size = std::filesystem::file_size(path);
    // Binary mode keeps carriage returns, so the bytes counted below agree with file_size.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Import failure: Could not open the specified file for reading");
    // Before the header's question: an empty file, or one of another kind,
    // is no XER file whatever the user answers.
    if (isBlank(in))
        throw std::runtime_error(std::string("Import failure: ") + kEmptyFileMessage);
    // Reading to the end leaves state bits set under which seekg would fail, so they are cleared
    // before each rewind.
    in.clear();
    in.seekg(0);
    if (const std::optional<std::size_t> line = binaryLine(in))
        throw std::runtime_error("Import failure: " + notTextMessage(*line));
    in.clear();
    in.seekg(0);

    XerStaging staging(*database_, problems_);
    std::string line;
    std::uintmax_t consumed = 0;
    int shown = 0;
    for (std::size_t number = 0; std::getline(in, line); ++number) {
        // One more for the newline getline removed. A last line without one overshoots by a byte,
        // hence the min below.
        consumed += line.size() + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number == 0) {
            if (withoutByteOrderMark(line).substr(0, 6) != "ERMHDR" &&
                qrv::showMessage(kHeaderQuestion, "XER Import Error", wxYES_NO | wxICON_WARNING) !=
                    wxYES)
                return false;
        } else if (!staging.addLine(line)) {
            continue;
        }
        // Staging fills the first half of the bar: 3000 of 6000 bytes give 25. Updating only when
        // the whole number changes keeps a large file to at most 50 updates.
        const int value = size ? int(double(std::min(consumed, size)) / double(size) * 50.0) : 0;
        if (value != shown) {
            updateProgress(value, wxString());
            shown = value;
        }
    }
    // The loop ends on a read error just as at the end of the file; only bad() tells the two
    // apart.
    if (in.bad())
        throw std::runtime_error("Import failure: Could not read the specified file");
    if (!staging.finish())
        throw std::runtime_error("Import failure: The file holds no XER table");
    return true;
}

std::optional<long long> XerImportEngine::rowsOf(const char* table) const
{
    // SQL cannot bind a table name as a parameter, so it is joined into the text; callers must
    // pass fixed names, as those here do.
    XerStatement count(*database_, std::string("SELECT COUNT(*) FROM ") + table);
    // A statement that cannot be prepared is taken to mean that the table is missing, which
    // callers tell apart from zero rows.
    if (!count.prepared())
        return std::nullopt;
    if (count.step() != XerStatement::Step::Row)
        return 0;
    return std::strtoll(count.stdText(0).c_str(), nullptr, 10);
}

void XerImportEngine::requireSomethingToImport()
{
    // Said before the dialog asks how to organise what there is none of.
    const std::optional<long long> tasks = rowsOf("TASK");
    // A missing and an empty table count alike here; tasks itself keeps the difference for the
    // messages below.
    if (tasks.value_or(0) > 0)
        return;
    const bool others = rowsOf("CALENDAR").value_or(0) > 0 || rowsOf("ACTVTYPE").value_or(0) > 0 ||
                        rowsOf("PROJWBS").value_or(0) > 0;
    if (!tasks && !others)
        throw std::runtime_error(
            "Import failure: The file holds no TASK table, so no activities, and no calendars, "
            "activity codes or WBS either: there is nothing to import. A file cut short may end "
            "before its tables");
    if (!others)
        throw std::runtime_error(
            "Import failure: The TASK table of the file holds no activities, and the file holds "
            "no calendars, activity codes or WBS either: there is nothing to import");
    // A calendar file, a resource pool, or a project without activities:
    // what the import brings in of it is imported.
    wxString notice =
        !tasks ? _("The file holds no TASK table, so no activities (a file cut short may end "
                   "before that table): the project has what else the file holds, such as its "
                   "calendars, and no activities.")
               : _("The TASK table of the file holds no activities: the project has what else "
                   "the file holds, such as its calendars, and no activities.");
    // Reached only when there are no activities, so this sentence never appears for a file that
    // has some.
    if (rowsOf("RSRC").value_or(0) > 0)
        notice += " " + _("The file's resources are not imported.");
    problems_.setNotice(notice);
}

bool XerImportEngine::readCodeTypes(std::vector<wxString>& codeTypes)
{
    XerStatement types(*database_, "SELECT actv_code_type FROM ACTVTYPE ORDER BY seq_num ASC");
    // A file without this table is no failure: the list stays empty and the user is still asked.
    if (!types.prepared())
        return true;
    for (;;) {
        switch (types.step()) {
            case XerStatement::Step::Row:
                codeTypes.push_back(types.wxText(0));
                break;
            case XerStatement::Step::Done:
                return true;
            case XerStatement::Step::Error:
                return false;
        }
    }
}

void XerImportEngine::reportProblems()
{
    if (!problems_.hasReport())
        return;
    // The report can exist while empty() holds, and it is then shown as information and not as a
    // warning.
    qrv::showMessage(problems_.report(_("The XER file was imported")), "XER Import",
                     wxOK | (problems_.empty() ? wxICON_INFORMATION : wxICON_WARNING));
}

wxString XerImportEngine::fallbackActivityId()
{
    // Each task without a code takes the storepoint's proposal for a new
    // activity: after the last identifier in order. While only such tasks
    // were added since, that is the one given last plus the increment, and
    // the proposal is not asked for again (it sorts the whole schedule).
    ActivityManager& activities = schedule();
    // At least 1, since an increment of 0 would keep the loop below on one taken identifier
    // forever.
    const uint32_t step = std::max<uint32_t>(1, storepoint().idIncrement());
    if (!fallbackKnown_ || activities.activityCount() != fallbackCount_) {
        // A temporary activity, made only to split the proposed text into prefix and number.
        const Activity proposal(storepoint().nextActivityId(wxString()), project_->baseUnit());
        fallbackPrefix_ = proposal.getIdPrefix();
        fallbackNumber_ = proposal.getIdNumber();
        fallbackKnown_ = true;
    }
    wxString id;
    // The number moves on before the test, so it already points past the identifier returned. With
    // A1010 next, a step of 10 and A1010 taken, A1020 is returned and the next call starts at
    // A1030.
    do {
        id = wxString::Format("%s%u", fallbackPrefix_, unsigned(fallbackNumber_));
        fallbackNumber_ += step;
    } while (activities.hasActivity(id));
    // Counts the activity the caller is about to add: with 12 in the schedule, 13 are expected
    // next time. Any other count makes the next call ask for a new proposal.
    fallbackCount_ = activities.activityCount() + 1;
    return id;
}

XerHours XerImportEngine::hoursOf(const schedule::Calendar* calendar) const
{
    const auto it = calendarHours_.find(calendar);
    // Looked up with find because operator[] would insert an entry, which a const method cannot
    // do.
    return it == calendarHours_.end() ? XerHours() : it->second;
}

}  // namespace qrvimp
