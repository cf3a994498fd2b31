// The conversion of an MPX or MS Project XML file, read whole into the
// conversion model, into the program's project: project defaults,
// currency, project properties and dates, calendars, activities with
// their codes, and relationships. Both formats share it; the few MS
// Project XML extras follow the options' format bit.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/string.h>
#include <boost/container/flat_map.hpp>
#include <boost/container/flat_set.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"
#include "convert/values.h"
#include "imex/importedschedule.h"
#include "imex/importoptions.h"
#include "imex/importproblems.h"

class Activity;
class ActivityManager;
class LayoutData;
class ProjectData;
class Storepoint;

namespace schedule {
class Calendar;
}

namespace mpp {
struct calendar;
struct project;
struct task;
struct task_link;
}  // namespace mpp

namespace qrvimp {

class ImportProgress;
class PrjconvOutline;

class PrjconvImportHelper {
public:
    // Everything is borrowed and must outlive the helper. `progress` may
    // be null.
    PrjconvImportHelper(PrjconvImportOptions& options, ProjectData& project,
                        const mpp::project& model, ImportProblems& problems,
                        ImportProgress* progress);
    ~PrjconvImportHelper();

    // Runs every step, also after one failed; true when all succeeded.
    // Values the program cannot hold (dates outside the years 1400 to
    // 9999, lengths beyond a span) are left unset, each noted in the
    // problems.
    bool importProject();

    // The tasks of the file an activity is made of: all but blank rows and
    // summaries (the project's own summary, task 0, among them).
    static std::size_t importableTasks(const mpp::project& model);

    // The identifier of the activity made from the task of that unique ID;
    // empty when none was.
    wxString activityOf(int taskUid) const;

    // The activity code that keeps the file's outline: its values are the
    // names of the summary rows.
    static const wxString& outlineCode();

private:
    bool isXml() const { return options_.format() == ImportMsXml; }
    bool switchOn(ImExOption option) const;
    LayoutData& layout() const;
    Storepoint& storepoint() const;
    ActivityManager& schedule() const;

    void step(const wxString& message, int weight);
    void showProgress(int value, const wxString& message);

    // The steps, in order.
    bool importDefaults();
    bool importCurrency();
    bool importProperties();
    bool importCalendars();
    bool importTasks();
    bool importRelationships();

    bool convertTask(const mpp::task& task, int line);
    // The task's dates as the activity's, its type and duration already
    // set: a milestone on the day the file gives it, a task between its
    // start and finish days.
    void placeMilestone(Activity& activity, const mpp::task& task, const wxString& label);
    void placeTask(Activity& activity, const mpp::task& task, const wxString& label,
                   const schedule::Calendar* calendar);
    // Where a milestone stands of the file's pair of dates for it.
    std::optional<boost::posix_time::ptime> milestoneDay(const Activity& activity,
                                                         mpp::datetime start, mpp::datetime finish,
                                                         const wxString& what);
    void assignTaskCodes();
    void addOutlineCode();
    // Relates the activities of `links`' ends; answers how many were made.
    int relate(const mpp::task& successor, const mpp::task_link& link,
               const std::vector<int>& predecessors, const std::vector<int>& successors);
    void assignTaskCalendars();
    // The calendar of the schedule a task works on: its own where the
    // schedule holds it, else the default one; null without calendars.
    std::shared_ptr<schedule::Calendar> calendarOfTask(const mpp::task& task) const;

    // The date of a time stamp at 00:00; empty when unset or refused (then
    // noted as `what`).
    std::optional<boost::posix_time::ptime> dateOf(mpp::datetime stamp, const wxString& what);
    std::optional<boost::posix_time::ptime> timeOf(mpp::datetime stamp, const wxString& what);
    std::optional<schedule::BaseSpan> spanOf(const mpp::duration& length, const wxString& what);
    // Whether the task's lengths are elapsed time, as its duration format
    // says (MS Project XML keeps the format apart from the lengths).
    bool hasElapsedLengths(const mpp::task& task) const;

    PrjconvImportOptions& options_;
    ProjectData& project_;
    const mpp::project& model_;
    ImportProblems& problems_;
    ImportProgress* progress_;
    std::unique_ptr<PrjconvOutline> outline_;

    // Extra text columns met on tasks: column name to its distinct values.
    boost::container::flat_map<wxString, boost::container::flat_set<wxString>> codeValues_;
    // The activity made from each converted task, by the task's unique ID.
    std::unordered_map<int, wxString> activityByTask_;
    // The activities whose tasks state no total or no free slack.
    std::vector<UnstatedFloats> unstatedFloats_;
    // The file's working day, which its lengths are counted in.
    std::int64_t secondsPerDay_ = 0;
    // Where a task the file gives no date stands: the data date, or the
    // project start where the file states no data date.
    boost::posix_time::ptime undatedStart_;
    // Whether the file states its status date, from which its work under
    // way may be left, or be kept right after the work done.
    bool statusDateStated_ = false;
    int progressValue_ = 0;
    int progressMaximum_ = 1;
};

}  // namespace qrvimp
