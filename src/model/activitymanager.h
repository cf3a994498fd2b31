// One schedule: the activities of one storepoint with what belongs to them.
// The manager owns its activities and is the only place where they are
// added, changed or deleted; everything else holds pointers to them and
// hears of additions and removals through the ActivitySource signals.
//
// The implementation is split by responsibility: activitymanager.cpp
// (construction, deep copy, destruction), activitystore.cpp (activities,
// identifiers, project start and finish), relating.cpp (relationships and
// loop detection), schedulecalendars.cpp (calendars and their assignment),
// activitycodes.cpp (activity codes and the activities' values),
// costaccounts.cpp (the cost account tree), cpmchecker.cpp (the checker
// run) and explanations.cpp (its findings and the user's explanations),
// and the CPM run: cpmrun.cpp (the outline), forwardpass.cpp,
// backwardpass.cpp, hammocks.cpp, progress.cpp (finishing and progress).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include "calendar/baseunit.h"
#include "calendar/timespan.h"
#include "model/activity.h"
#include "model/activitycode.h"
#include "model/activityindex.h"
#include "model/activitypool.h"
#include "model/activitysource.h"
#include "model/activitytimeheap.h"
#include "model/cpmchecker.h"
#include "model/relationship.h"
#include "model/resourcelibrary.h"
#include "model/stringhash.h"
#include "model/treeaccount.h"

namespace schedule {
class Calendar;
}

struct RunCalendar;

class ActivityManager : public ActivitySource {
public:
    using CalendarPtr = std::shared_ptr<schedule::Calendar>;
    using CalendarList = std::vector<CalendarPtr>;
    // Keyed by the calendar object, not its name.
    using CalendarUseCounts = std::unordered_map<CalendarPtr, unsigned>;
    // What findActivityIterator answers: the activity itself when held,
    // else activitiesEnd().
    using PointerIterator = const Activity*;

    // What relate did; the commands turn refusals into messages.
    enum RelateResult : int {
        RelateSameActivity = 0,
        RelateInvalidActivity = 1,
        RelateExists = 2,
        RelateLoop = 3,
        RelateAdded = 4,
    };

    // Empty; the stored project start is today at midnight.
    explicit ActivityManager(schedule::BaseUnit baseUnit);
    // A deep copy: new activities, relationships between them and new
    // calendars; receivers of the other's signals are not carried over.
    ActivityManager(const ActivityManager& other);
    ActivityManager& operator=(const ActivityManager&) = delete;
    ~ActivityManager() override;

    // Makes this manager a deep copy of `other`, first dropping what it
    // holds (without signals). Each copied activity fires activityAdded.
    void copyContents(const ActivityManager& other);

    std::size_t count() const override { return activities_.size(); }
    std::size_t activityCount() const { return activities_.size(); }
    schedule::BaseUnit baseUnit() const { return baseUnit_; }
    // The project's unit changed: stored spans keep their counts.
    void setBaseUnit(schedule::BaseUnit unit) { baseUnit_ = unit; }

    // --- Activities -------------------------------------------------------

    // Stores a copy of `values` without its relationships; null when the
    // identifier is taken (nothing changes).
    const Activity* addActivity(const Activity& values);
    // The activity's place in the listing order (0 the first); SIZE_MAX
    // when it is not held.
    std::size_t listingPlace(const wxString& id) const;
    // Moves the activity to that place in the listing order (the last place
    // for a place past it); the others keep their order. An undone deletion
    // puts an activity back where it stood.
    void moveToListingPlace(const wxString& id, std::size_t place);
    // Null, logged at ERROR, when no activity has the identifier. The
    // mutable pointer is for relationship ends; fields change only through
    // updateActivity.
    Activity* findActivity(const wxString& id);
    const Activity* findActivity(const wxString& id) const;
    // Logs nothing.
    bool hasActivity(const wxString& id) const;
    // Compare with activitiesEnd() to learn whether a kept pointer is still
    // held.
    PointerIterator findActivityIterator(const Activity* activity) const;
    PointerIterator activitiesEnd() const;

    // Copies `values` into the held activity of the same identifier, or,
    // with `oldId` other than "-1", into the activity `oldId` and re-keys it
    // under the new identifier. The activity keeps its address, its
    // relationships and calendar. False (nothing changes) when the activity
    // is not held or the new identifier belongs to another activity.
    bool updateActivity(const Activity& values, const wxString& oldId = "-1");
    // Unrelates the activity, drops what is attached to it, fires
    // activityRemoved and destroys it. False, logged, when not held.
    // `removed` receives its checker findings and explanations.
    bool deleteActivity(const wxString& id, CheckerEntries* removed = nullptr);
    // Destroys every activity (no signals) with its calendar and resource
    // assignments and code values; calendars, codes, resources and the
    // stored project start stay.
    bool clearActivityIndexes();

    // Heap copies, without relationships, in listing order; the caller
    // owns them.
    void cloneActivities(std::vector<Activity*>& out) const;
    // Appends in listing order; `sorted` then sorts the whole vector by
    // identifier.
    void listActivities(std::vector<const Activity*>& out, bool sorted = false) const;
    // Every relationship once (from the successor lists).
    void listRelationships(std::vector<Relationship>& out) const;

    // The earliest current start (latest current finish) of all activities;
    // an unset time counts as later than every real one. The stored project
    // start when there are no activities.
    boost::posix_time::ptime projectStart() const;
    boost::posix_time::ptime projectFinish() const;
    const boost::posix_time::ptime& storedProjectStart() const { return storedProjectStart_; }
    void setStoredProjectStart(const boost::posix_time::ptime& t) { storedProjectStart_ = t; }

    // --- Identifiers --------------------------------------------------------

    // Adds the number of every activity whose text part is exactly `prefix`.
    void collectIdNumbers(std::set<uint32_t>& numbers, const wxString& prefix) const;
    // `prefix` followed by the first of start, start + step, ... (32-bit
    // wrap-around) not in `used`; an empty `used` means the numbers in use
    // for the prefix. Should the step never reach a free number (a step of
    // 0), counting goes on by one from the start.
    wxString uniqueActivityId(const wxString& prefix, uint32_t start, uint32_t step,
                              const std::set<uint32_t>& used = {}) const;

    // --- Relationships ----------------------------------------------------

    // Checks and stores r in both end activities; see RelateResult. Both
    // ends must be activities of this manager. A predecessor that is a
    // hammock is turned round so that the hammock is the successor.
    RelateResult relate(const Relationship& r, bool testLoops);
    // Removes every stored copy of r from both ends; true when the
    // successor's list shrank.
    static bool unrelate(const Relationship& r);
    // True when `successor` already reaches `predecessor` through successor
    // links, so a link predecessor -> successor would close a loop.
    bool wouldCreateLoop(const Activity* predecessor, const Activity* successor) const;
    // Depth-first search with an explicit stack; each activity is visited
    // once (across calls sharing `visited`).
    static bool reachesBySuccessors(const Activity* target, const Activity* from,
                                    std::unordered_set<const Activity*>& visited);
    // A link of any type joins a and b, in either direction.
    static bool areRelated(const Activity* a, const Activity* b);

    // --- Calendars ----------------------------------------------------------

    // Empty until set.
    CalendarPtr getDefaultCalendar() const { return defaultCalendar_; }
    bool setDefaultCalendar(const CalendarPtr& calendar);
    // In order of addition.
    const CalendarList& calendars() const { return calendars_; }
    // False for an empty handle or a calendar object already listed.
    bool addCalendar(const CalendarPtr& calendar);
    // The same at `position` in the list (the end when beyond it), so an
    // undone removal puts the calendar back where it was.
    bool insertCalendar(const CalendarPtr& calendar, std::size_t position);
    // Drops the calendar and its assignments (those activities fall back to
    // the default); the default calendar is left alone.
    bool removeCalendar(const CalendarPtr& calendar);
    // The first listed calendar with exactly this name (UTF-8 bytes).
    CalendarPtr findCalendar(const std::string& name) const;
    // The assigned calendar, else the default one (empty when none).
    CalendarPtr calendarOf(const Activity* activity) const;
    // True when the activity has no calendar of its own.
    bool usesDefaultCalendar(const Activity* activity) const;
    // False for a null or foreign activity or an empty handle.
    bool setActivityCalendar(const Activity* activity, const CalendarPtr& calendar);
    // False when the activity has no assignment.
    bool clearActivityCalendar(const Activity* activity);
    // Activities per calendar; an entry stays at 0 until removeCalendar.
    const CalendarUseCounts& calendarUseCounts() const { return calendarUseCounts_; }
    // True when the default calendar and every calendar in use call the
    // span non-work. Without a default calendar only the calendars in use
    // are asked, and with none at all the answer is false.
    bool isNonWorkInAllCalendars(const schedule::TimeSpan& span, schedule::BaseUnit unit) const;

    // --- Activity codes -------------------------------------------------------
    // Activities carry values by identifier and code name. Names and values
    // compare exactly; identifier sets sort by text ("A10" before "A2").

    using CodePtr = std::shared_ptr<ActivityCode>;
    using CodeList = std::vector<CodePtr>;
    // One activity's values: code name to value.
    using CodeValues = std::map<wxString, wxString>;
    // Code name to its value list.
    using CodeValueLists = std::map<wxString, CodeValueList>;
    using CodeValuePair = std::pair<wxString, wxString>;
    using ActivityIdSet = std::set<wxString>;
    using CodeAssignments = std::unordered_map<wxString, CodeValues, WxStringHash>;
    using CodeValueIndex = std::unordered_map<CodeValuePair, ActivityIdSet, CodeValuePairHash>;

    // In order of addition, the order of every listing of codes.
    const CodeList& activityCodes() const { return activityCodes_; }
    bool hasActivityCode(const wxString& name) const;
    // The first code of that name; empty when none.
    CodePtr getActivityCode(const wxString& name) const;
    // A copy; a code with empty name and no values when none.
    ActivityCode copyActivityCode(const wxString& name) const;
    // Append a new code (a copy of `code`); false when the name is taken.
    bool addActivityCode(const wxString& name);
    bool addActivityCode(const ActivityCode& code);
    // The same at `position` in the list (the end when beyond it), so an
    // undone removal puts the code back where it was.
    bool insertActivityCode(const ActivityCode& code, std::size_t position);
    // Replace the list by copies, unchecked; values of activities stay.
    bool setActivityCodes(const std::vector<ActivityCode>& codes);
    bool clearActivityCodes();
    // clearActivityIndexes, then clearActivityCodes.
    bool clearActivitiesAndCodes();
    // Drops the code and every activity's value of that name (even when no
    // code had it); answers a copy of the removed code, or an empty code.
    ActivityCode removeActivityCode(const wxString& name);
    // False when no code has the name or the code refuses the value.
    bool addActivityCodeValue(const wxString& code, const wxString& value);
    // Drops the value from the code's list and from every activity carrying
    // it; answers the value, or the empty text when no code has the name.
    wxString removeActivityCodeValue(const wxString& code, const wxString& value);
    // Replaces the lists of the listed codes named by the keys; answers the
    // lists they had, for an undo.
    CodeValueLists setActivityCodeValues(const CodeValueLists& lists);
    // Empty, logged at ERROR, when no code has the name.
    CodeValueList codeValues(const wxString& code) const;
    void listActivityCodeNames(std::vector<wxString>& names) const;
    // A code without values gets no entry in `lists`.
    void listActivityCodes(std::vector<wxString>& names, CodeValueLists& lists) const;
    void collectCodeValues(CodeValueLists& lists) const;
    // Renames codes and moves the activities' values to the new names
    // (swaps included); answers new name to old name.
    CodeRenames renameActivityCodes(const CodeRenames& renames);
    // Renames values of a code and of the activities carrying them;
    // answers new value to old value for the code's listed values.
    CodeRenames renameCodeValues(const wxString& code, const CodeRenames& renames);

    // One activity's values, named by identifier. A stored value need not
    // be listed by its code, and the code need not exist ("<none>").
    // True when the value was new to its code's list.
    bool setCodeValue(const wxString& id, const wxString& code, const wxString& value);
    // The pairs whose value was new to their code.
    CodeValues setCodeValues(const wxString& id, const CodeValues& values);
    // setCodeValue, but only for a listed code and a held activity.
    bool setCodeValueIfKnown(const wxString& id, const wxString& code, const wxString& value);
    // Sets the values; answers the pairs whose value a listed code added.
    CodeValues assignCodeValues(const wxString& id, const CodeValues& values);
    void removeCodeValue(const wxString& id, const wxString& code);
    void clearCodeValues(const wxString& id);
    bool hasCodeValue(const wxString& id, const wxString& code) const;
    bool hasCodeValue(const wxString& id, const wxString& code, const wxString& value) const;
    // "<unassigned>" when the activity has no value for the code.
    wxString codeValueOf(const wxString& id, const wxString& code) const;
    wxString codeValueOf(const Activity* activity, const wxString& code) const;
    CodeValues codeValuesOf(const wxString& id) const;
    CodeValues codeValuesOf(const Activity* activity) const;
    CodeValues codeValuesOf(const wxString& id, const std::set<wxString>& codes) const;
    // Identifier to values, for the listed activities that have or had
    // values (one whose values were all removed maps to none).
    std::map<wxString, CodeValues> codeValuesOfActivities(
        const std::vector<const Activity*>& activities) const;
    // The activity's (code name, value) for each reference, "<unassigned>"
    // where it has none; with `stopAtNone`, up to the first "<none>".
    std::vector<CodeValuePair> codeValuesInOrder(const wxString& id,
                                                 const std::vector<ActivityCodeRef>& codes,
                                                 bool stopAtNone) const;
    // The carriers of the pair, by identifier text.
    std::vector<const Activity*> activitiesWithCodeValue(const CodeValuePair& pair) const;
    // The carriers of every pair of a heading's code path, so a pair that
    // no activity carries matches none; (code, "<unassigned>") stands for
    // the activities without a value of the code.
    std::vector<const Activity*> activitiesMatchingCodes(
        const std::vector<CodeValuePair>& path) const;

    // The stored state, for comparisons. An activity whose values were all
    // removed keeps an empty map; index entries never stay empty.
    const CodeAssignments& codeAssignments() const { return codeAssignments_; }
    const CodeValueIndex& codeValueIndex() const { return codeValueIndex_; }

    // --- Resources ----------------------------------------------------------

    // The schedule's resources and their assignments to its activities;
    // deleting an activity removes its assignments, a deep copy re-points
    // them at the copy's activities.
    ResourceLibrary& resourceLibrary() { return resources_; }
    const ResourceLibrary& resourceLibrary() const { return resources_; }

    // --- Cost accounts (costaccounts.cpp) -------------------------------------

    bool hasCostAccount(int32_t id) const;
    // A copy of the first account with the id; TreeAccount() (id -1) when
    // there is none.
    TreeAccount getCostAccount(int32_t id) const;
    // Replaces `out` with copies in list order; true.
    bool listCostAccounts(std::vector<TreeAccount>& out) const;
    // Replaces every account and the next id; the default account stays.
    bool setCostAccounts(const std::vector<TreeAccount>& accounts, int32_t nextId);
    int32_t nextAccountId() const { return nextAccountId_; }
    int32_t defaultAccountId() const { return defaultAccountId_; }
    // For the project file reader, which stores the default account.
    void setDefaultAccountId(int32_t id) { defaultAccountId_ = id; }
    // Appends an account under `parentId` (-1, or a missing parent, makes a
    // further top-level account). The first account under the root brings
    // "Misc - Project" (id 1), which becomes the default account. True.
    bool addCostAccount(double budget, const wxString& description, int32_t parentId);
    // Updates the billed amount, description and budget of the account with
    // `account.id`; otherwise gives `account` the next id and appends it as
    // it is, leaving the parent's children to the caller. True.
    bool addOrUpdateCostAccount(TreeAccount& account);
    // Removes only the first account with that exact description (or id);
    // links to it stay. False when none matches.
    bool removeCostAccount(const wxString& description);
    bool removeCostAccount(int32_t id);
    // Adds the amount to the account (-1: the default account) and each
    // account up to the root, a parent of -1 continuing at the default
    // account. False, with what was added so far kept, when an account on
    // the way is missing or the way runs in a loop.
    bool addToAccountBudget(int32_t id, double amount);
    bool addToAccountBilled(int32_t id, double amount);
    // What remains to be spent on the account's unfinished activities and
    // those of every account below it (by parentId).
    double costToComplete(int32_t id) const;
    // Budget and billed of every account from the activities charged to
    // it, rolled up through `children` from each top-level account.
    void recomputeCostAccountTotals();
    // The accounts, as listCostAccounts gives them, with their budget and
    // billed worked out from the activities now (the stored ones stay).
    void listCostAccountsWithTotals(std::vector<TreeAccount>& out) const;
    // Activities started and finished; started and not finished.
    std::size_t finishedActivityCount() const;
    std::size_t inProgressActivityCount() const;
    // Budget and billed of account 0; 0, logged, without one.
    double projectBudgetTotal() const;
    double projectBilledTotal() const;

    // --- Schedule summary figures (summaryfigures.cpp) -----------------------
    // Whole days from the stored project start to the project finish, and
    // from `date` to the project finish (0 when the project has finished
    // before it); counted by calendar date, times of day ignored.
    int calendarDaysTotal() const;
    int calendarDaysRemaining(const boost::posix_time::ptime& date) const;
    // The work days of the default calendar in those same stretches; 0
    // without a default calendar.
    int workDaysTotal() const;
    int workDaysRemaining(const boost::posix_time::ptime& date) const;
    // 100 less the share of the original days still remaining, truncated
    // toward zero and held to 0..100; 0 when no activity has any days.
    int percentComplete() const;
    // Calendar days of every activity's original duration from its current
    // start, and of its remaining duration up to its current finish. An
    // activity without current dates counts nothing.
    int originalDaysSum() const;
    int remainingDaysSum() const;

    // --- Checker and explanations (cpmchecker.cpp, explanations.cpp) --------
    // Findings and explanations are kept per kind of finding; deleting an
    // activity drops its entries, and a deep copy carries them over.

    using FindingList = std::vector<const Activity*>;
    using ExplanationMap = std::unordered_map<const Activity*, Explanation>;
    using ExplanationMultimap = std::unordered_multimap<const Activity*, Explanation>;
    using ExplanationList = std::vector<std::pair<const Activity*, Explanation>>;
    // The active layout's rule of what counts as critical.
    using CriticalityTest = std::function<bool(const Activity&)>;

    // Checks the schedule as the last run left it: fills `results`, the
    // finding lists, the percent critical and the used flags of the
    // explanations it counted. True.
    bool runCpmChecker(const CPMParameters& parameters, CPMResults& results,
                       const CriticalityTest& isCritical);
    // The last run's unexplained findings of one kind, in listing order;
    // empty for NoExplanation.
    const FindingList& findings(ExplanationType kind) const;
    // 0 until a run and for a schedule without activities.
    int percentCritical() const { return percentCritical_; }

    // Stores or overwrites the activity's explanation of its type. False
    // for NoExplanation or an unknown type, and for an activity this
    // manager does not hold.
    bool addExplanation(const Activity* activity, const Explanation& explanation);
    // Drops every explanation, then adds the pairs in order.
    void replaceExplanations(const ExplanationList& explanations);
    // A copy. Throws std::runtime_error "invalid explanation type requested"
    // or "no explanation for requested activity".
    Explanation explanationFor(ExplanationType type, const Activity* activity) const;
    bool isExplained(ExplanationType type, const Activity* activity) const;
    // An activity with explanations of several kinds is in it once per kind.
    ExplanationMultimap allExplanations() const;
    // The explanations of one kind; empty for NoExplanation.
    const ExplanationMap& explanations(ExplanationType kind) const;
    // Puts back what deleteActivity handed out, for the activity that
    // replaces the deleted one. False when the activity is not held.
    bool restoreCheckerEntries(const Activity* activity, const CheckerEntries& entries);
    // --- CPM run ------------------------------------------------------------

    // How a run orders its relaxations. Automatic takes the topological
    // order, which relaxes each relationship once. The other two force one
    // order for both passes, so tests and benchmarks can compare them: both
    // give the same dates, but depth-first may revisit an activity many
    // times.
    enum class RelaxationOrder { Automatic, DepthFirst, Topological };

    // Recomputes early and late dates, floats, the longest path and the
    // current dates against the data date. False when some activity other
    // than a hammock could not be reached (a loop): each is logged, the
    // "Loop Detected" message is shown, and late dates, floats and current
    // dates keep their previous values. Calendar errors propagate.
    bool schedule(const boost::posix_time::ptime& dataDate);
    // Records progress up to `date` as if the work had gone to schedule.
    void progressOnSchedule(const boost::posix_time::ptime& date);
    // Refills the start and finish heaps from the current dates.
    void rebuildDateIndexes();

    // True: activities without predecessors start at the stored project
    // start. False (status on current): they start at the data date, and
    // unstarted activities never start before it.
    bool isStatusOnMaster() const { return statusOnMaster_; }
    void setStatusOnMaster(bool flag) { statusOnMaster_ = flag; }
    // Under status on current, true keeps the logic-driven finish of an
    // activity in progress; false (progress override) uses its own start.
    bool isRetainedLogic() const { return retainedLogic_; }
    void setRetainedLogic(bool flag) { retainedLogic_ = flag; }
    RelaxationOrder relaxationOrder() const { return relaxationOrder_; }
    void setRelaxationOrder(RelaxationOrder order) { relaxationOrder_ = order; }

    // Extremes of the last run, unset until a run sets them. The late ones
    // are read before the backward pass, so they are those of the run before.
    const boost::posix_time::ptime& earliestEarlyStart() const { return earliestEarlyStart_; }
    const boost::posix_time::ptime& latestEarlyFinish() const { return latestEarlyFinish_; }
    const boost::posix_time::ptime& earliestLateStart() const { return earliestLateStart_; }
    const boost::posix_time::ptime& latestLateFinish() const { return latestLateFinish_; }
    // Activities given their current dates by the last run; 0 after a run
    // stopped at a loop.
    int scheduledCount() const { return scheduledCount_; }
    // Pushes of the last forward pass (the logged schedule complexity).
    int scheduleComplexity() const { return scheduleComplexity_; }

private:
    struct ByActivity {};
    struct ByCalendar {};
    struct CalendarAssignment {
        const Activity* activity;
        CalendarPtr calendar;
        const schedule::Calendar* calendarKey() const { return calendar.get(); }
    };
    using CalendarAssignments = boost::multi_index_container<
        CalendarAssignment,
        boost::multi_index::indexed_by<
            boost::multi_index::hashed_unique<
                boost::multi_index::tag<ByActivity>,
                boost::multi_index::member<CalendarAssignment, const Activity*,
                                           &CalendarAssignment::activity>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByCalendar>,
                boost::multi_index::const_mem_fun<CalendarAssignment, const schedule::Calendar*,
                                                  &CalendarAssignment::calendarKey>>>>;

    // The held activity behind a pointer, or null.
    Activity* heldActivity(const Activity* activity) const;
    void placeInHeaps(const Activity* activity);

    // Teardown shared by the destructor, copyContents and
    // clearActivityIndexes: destroys every activity and drops everything
    // keyed by activity pointers, without signals.
    void destroyActivities();
    // Empties every member, as at construction (without signals).
    void resetContents();

    // Steps of the deep copy, in order.
    void copyActivities(const ActivityManager& other);
    void copyCalendars(const ActivityManager& other);
    void copyRelationships(const ActivityManager& other);
    void copyActivityCodes(const ActivityManager& other);

    // Activity codes: re-keys an activity's values to a new identifier.
    void moveCodeValues(const wxString& from, const wxString& to);
    // Clears the identifier's values and drops its entry: its activity is
    // gone or another takes its place.
    void forgetCodeValues(const wxString& id);
    // The identifiers a pair of a code path matches, within `within` when
    // given.
    ActivityIdSet matchingIds(const CodeValuePair& pair, const ActivityIdSet* within) const;
    std::vector<const Activity*> activitiesOfIds(const ActivityIdSet& ids) const;
    void copyRunState(const ActivityManager& other);

    // --- CPM run (steps, in the order a run takes them) ---------------------
    struct CpmRun;  // model/cpmrun.h
    void prepareSchedule(std::deque<Activity*>& hammocks);
    void forwardPass(const boost::posix_time::ptime& dataDate);
    void forwardPassDepthFirst(const boost::posix_time::ptime& dataDate);
    void forwardPassTopological(const boost::posix_time::ptime& dataDate);
    // The integer way of the topological passes, for what it can decide.
    void prepareIntegerRun(const boost::posix_time::ptime& dataDate);
    bool growRunCalendar(RunCalendar& calendar);
    bool forwardInIntegers(uint32_t place, Activity& activity);
    bool forwardStepInIntegers(uint32_t place, Activity& activity, const RunCalendar& calendar);
    bool forwardStep(Activity& activity, const schedule::Calendar& calendar,
                     const Activity* predecessor, Relationship::Type type,
                     const schedule::BaseSpan& lag, const boost::posix_time::ptime& dataDate);
    bool scheduleOpenStart(Activity& activity, const schedule::Calendar& calendar,
                           const boost::posix_time::ptime& dataDate);
    // The predecessor comes as its early start and finish.
    bool scheduleFromRelationship(Activity& activity, const schedule::Calendar& calendar,
                                  const boost::posix_time::ptime& predecessorStart,
                                  const boost::posix_time::ptime& predecessorFinish,
                                  Relationship::Type type, const schedule::BaseSpan& lag,
                                  const boost::posix_time::ptime& dataDate);
    bool applyEarlyDates(Activity& activity, const schedule::Calendar& calendar,
                         const boost::posix_time::ptime& start,
                         const boost::posix_time::ptime& finish,
                         const boost::posix_time::ptime& dataDate);
    // Sets the early start and the finish `span` after it.
    void setStartAndFinish(Activity& activity, const schedule::Calendar& calendar,
                           const boost::posix_time::ptime& start, const schedule::BaseSpan& span);
    // Sets the run extremes and logs every activity the forward pass did not
    // reach; true when there is none.
    bool recordExtremesAndCheckReached();
    // Takes the activity's dates into the run extremes.
    void addToExtremes(const Activity& activity);
    bool scheduleHammock(Activity& hammock, const boost::posix_time::ptime& dataDate);
    void backwardPass();
    void backwardPassDepthFirst();
    void backwardPassTopological();
    bool relaxFromSuccessors(uint32_t activity, Activity& a, const schedule::Calendar& calendar);
    enum class IntegerOutcome { Done, NotReached, General };
    IntegerOutcome backwardInIntegers(uint32_t place, Activity& activity, bool seed);
    IntegerOutcome backwardStepInIntegers(uint32_t place, Activity& activity,
                                          const RunCalendar& calendar, bool seed);
    schedule::BaseSpan backwardStep(Activity& activity, const schedule::Calendar& calendar,
                                    const Activity* successor, Relationship::Type type,
                                    const schedule::BaseSpan& lag,
                                    const schedule::BaseSpan& successorTotalFloat, bool& changed,
                                    bool& longestPath);
    void finishSchedule();
    // The finish of one activity, by its place in the network.
    void finishActivity(uint32_t place);
    // Repositions the date index entries of the activities whose current
    // dates the run moved.
    void placeMovedInHeaps() noexcept;
    // The activity's calendar during a run (an all-work one when it has
    // none).
    const schedule::Calendar& runCalendar(const Activity& activity) const;
    // calendarOf without taking a share of the calendar, for a run's walk
    // over every activity; null when there is none.
    const schedule::Calendar* calendarPointerOf(const Activity* activity) const;
    // The handle calendarOf copies, as the manager holds it.
    const CalendarPtr& heldCalendarOf(const Activity* activity) const;

    schedule::BaseUnit baseUnit_;
    // Declared before the index, so that it outlives it.
    ActivityPool pool_;
    ActivityIndex activities_;

    CalendarList calendars_;
    CalendarPtr defaultCalendar_;
    CalendarAssignments calendarAssignments_;
    CalendarUseCounts calendarUseCounts_;

    boost::posix_time::ptime storedProjectStart_;
    EarliestFirstHeap startHeap_;
    LatestFirstHeap finishHeap_;

    // Activity codes: the invariant is that an identifier is in the set of
    // (C, V) exactly when its value of C is V.
    CodeList activityCodes_;
    CodeAssignments codeAssignments_;
    CodeValueIndex codeValueIndex_;

    // --- Resources and cost accounts ------------------------------------------
    ResourceLibrary resources_;
    std::vector<TreeAccount> costAccounts_{TreeAccount(0.0, "Total Project", 0, -1)};
    int32_t nextAccountId_ = 2;
    int32_t defaultAccountId_ = 0;
    // The first account with the id, or null.
    TreeAccount* firstCostAccount(int32_t id);
    const TreeAccount* firstCostAccount(int32_t id) const;
    bool addToAccount(double TreeAccount::*amount, int32_t id, double value);
    void resetCostAccounts();
    void copyCostAccounts(const ActivityManager& other);

    // --- Checker and explanations ---------------------------------------------
    // Index k holds the kind ExplanationType(k + 1).
    std::array<FindingList, kFindingKinds> findings_;
    std::array<ExplanationMap, kFindingKinds> explanations_;
    int percentCritical_ = 0;
    CheckerEntries takeCheckerEntries(const Activity* activity);
    // Empties the lists and maps (their activities are going).
    void dropCheckerEntries();
    void copyChecker(const ActivityManager& other);
    // --- CPM run state ------------------------------------------------------
    bool statusOnMaster_ = true;
    bool retainedLogic_ = true;
    RelaxationOrder relaxationOrder_ = RelaxationOrder::Automatic;
    boost::posix_time::ptime earliestEarlyStart_;
    boost::posix_time::ptime latestEarlyFinish_;
    boost::posix_time::ptime earliestLateStart_;
    boost::posix_time::ptime latestLateFinish_;
    int scheduledCount_ = 0;
    int scheduleComplexity_ = 0;
    // Only while a run is under way.
    CpmRun* run_ = nullptr;
    // The working storage of the runs, kept between them so that a run of a
    // large schedule does not start by faulting in fresh memory; never
    // copied.
    std::unique_ptr<CpmRun> runStorage_;
    // All work, for activities without a calendar (no default set); made on
    // first need and never copied.
    mutable CalendarPtr continuousCalendar_;
};
