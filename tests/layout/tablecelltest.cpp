/*
 * Tests the texts that the activity table shows, for single activities and for group rows, and the
 * formatting of currency. A helper sets up a project with one storepoint, a layout that shows it
 * and a default calendar, then asks the table manager for cells. Expected texts depend on that
 * calendar, because durations, floats and milestone dates count work days. A finish at midnight is
 * shown as the day before, the last day on which work was done.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "fakeproject.h"
#include "layout/currencytext.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/defaultcalendars.h"
#include "model/relationship.h"

namespace tablecelltest {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using layouttest::FakeProject;

namespace {

ptime at(const char* text)
{
    return time_from_string(text);
}

// One storepoint shown by the active layout, whose default calendar is
// "5 Day" or "7 Day".
struct Table {
    // The order of the members matters: the storepoint comes from the project, the layout points
    // to the project, and the manager is a reference into the storepoint.
    FakeProject project;
    std::shared_ptr<Storepoint> storepoint = project.add("Current");
    LayoutData layout{"L", &project};
    ActivityManager& manager = *storepoint->activityManager();
    TableManager table;

    explicit Table(const char* calendar = "7 Day")
    {
        // The calendars are all added, and the one with the requested name becomes the default. A
        // name that matches none would leave the default as it was.
        for (const auto& c : createDefaultCalendars()) {
            manager.addCalendar(c);
            if (c->getName() == calendar)
                manager.setDefaultCalendar(c);
        }
        // The layout first gets its storepoint, then becomes the active one, and only then does
        // the table receive the project. Group cells are asked for without a storepoint, so they
        // rely on this setup.
        layout.showNewestStorepoint();
        project.setActive(&layout);
        table.setProject(&project);
    }

    // addActivity returns a pointer to const. The cast lets a test set early dates on the stored
    // activity instead of on its own copy.
    Activity* add(const Activity& a) { return const_cast<Activity*>(manager.addActivity(a)); }
    // The extra text names the activity code for an ActivityCode column; the other kinds used here
    // leave it empty.
    TableCell cell(ColumnKind kind, const Activity& a, const wxString& extra = "") const
    {
        return table.cellText(Column(kind, extra), storepoint, a);
    }
    TableCell group(ColumnKind kind, const std::vector<const Activity*>& members) const
    {
        return table.groupCellText(kind, members);
    }
};

// The finish is plain calendar time, 24 hours per day, with no regard to weekends: 3 days from 4
// March 00:00 end at 7 March 00:00, which is the end of 6 March.
Activity task(const char* id, const char* start, int days)
{
    Activity a(id, schedule::Day);
    a.setDuration({days, schedule::Day});
    a.setAtCompletionDuration({days, schedule::Day});
    a.setCurrentStart(at(start));
    a.setCurrentFinish(at(start) + boost::posix_time::hours(24 * days));
    return a;
}

const TableCell kEmpty;
// Shown for dates and floats of a hammock; the cell below is for activities that have no dates
// yet. Both are aligned right, like the dates they replace.
const TableCell kNotApplicable("N/A", TableCell::Right, true);
const TableCell kUnscheduled("Unscheduled", TableCell::Right, true);

}  // namespace

TEST(TableCells, ActivityRowsByTypeAndProgress)
{
    Table t;
    Activity finishMilestone("M1", schedule::Day);
    finishMilestone.setType(Activity::FinishMilestone);
    // A finish milestone keeps its moment in the start field, yet its start columns must stay
    // empty.
    finishMilestone.setCurrentStart(at("2024-03-04 00:00:00"));
    Activity hammock("H1", schedule::Day);
    hammock.setType(Activity::Hammock);
    Activity unscheduled("U1", schedule::Day);
    Activity started = task("S1", "2024-03-04 00:00:00", 8);
    started.setActualStart(at("2024-03-04 00:00:00"));
    // Five of eight days are left, so (8 - 5) / 8 gives the 37.50% expected below.
    started.setRemainingDuration({5, schedule::Day});

    struct Case {
        const Activity* activity;
        ColumnKind kind;
        TableCell expected;
    };
    // An actual date is marked with an A in the current column but not in the actual column, where
    // the mark would say nothing new. Once an activity has started, its early start is empty.
    const Case cases[] = {
        {&finishMilestone, ColumnKind::CurrentStart, kEmpty},
        {&finishMilestone, ColumnKind::ActualStart, kEmpty},
        {&finishMilestone, ColumnKind::EarlyStart, kEmpty},
        {&finishMilestone, ColumnKind::ActivityType, TableCell("Finish Milestone", 0)},
        {&hammock, ColumnKind::LateStart, kNotApplicable},
        {&hammock, ColumnKind::LateFinish, kNotApplicable},
        {&hammock, ColumnKind::FreeFloat, kNotApplicable},
        {&hammock, ColumnKind::TotalFloat, kNotApplicable},
        {&unscheduled, ColumnKind::EarlyStart, kUnscheduled},
        {&unscheduled, ColumnKind::LateFinish, kUnscheduled},
        {&unscheduled, ColumnKind::Constraint, kEmpty},
        {&started, ColumnKind::CurrentStart, TableCell("03/04/24A", TableCell::Right)},
        {&started, ColumnKind::ActualStart, TableCell("03/04/24", TableCell::Right)},
        {&started, ColumnKind::EarlyStart, kEmpty},
        {&started, ColumnKind::PercentComplete, TableCell("37.50%", TableCell::Right)},
        {&started, ColumnKind::RemainingDuration, TableCell("5", TableCell::Right)},
        {&started, ColumnKind::Id, TableCell("S1", TableCell::Centre)},
        {&started, ColumnKind::CostToComplete, TableCell("Not Implemented", 0)},
        {&started, ColumnKind::Calendar, TableCell("Default (7 Day)", 0)},
        {&started, ColumnKind::Storepoint, kEmpty},
        {&started, ColumnKind::Blank, kEmpty},
    };
    for (const Case& c : cases) {
        const TableCell got = t.cell(c.kind, *c.activity);
        EXPECT_EQ(got, c.expected) << c.activity->getId() << " kind " << static_cast<int>(c.kind)
                                   << ": '" << got.text << "'";
    }
}

TEST(TableCells, RelationshipLists)
{
    Table t;
    Activity* a10 = t.add(task("10", "2024-03-01 00:00:00", 1));
    Activity* a20 = t.add(task("20", "2024-03-04 00:00:00", 1));
    Activity* a30 = t.add(task("30", "2024-03-06 00:00:00", 1));
    // No scheduling is run here, so the early dates are set by hand. They decide which
    // relationship gets the asterisk.
    a10->setEarlyStart(at("2024-03-01 00:00:00"));
    a10->setEarlyFinish(at("2024-03-02 00:00:00"));
    a20->setEarlyStart(at("2024-03-04 00:00:00"));
    a20->setEarlyFinish(at("2024-03-05 00:00:00"));
    a30->setEarlyStart(at("2024-03-06 00:00:00"));
    a30->setEarlyFinish(at("2024-03-07 00:00:00"));

    Relationship fs(a10, a30);
    fs.setType(Relationship::FinishToStart);
    Relationship ss(a20, a30);
    ss.setType(Relationship::StartToStart);
    ss.setLag({2, schedule::Day});
    ASSERT_EQ(t.manager.relate(fs, true), ActivityManager::RelateAdded);
    ASSERT_EQ(t.manager.relate(ss, true), ActivityManager::RelateAdded);

    // Activity 20 starts on 4 March, and two days of lag lead exactly to the start of 30 on 6
    // March, so that relationship is marked with an asterisk. Activity 10 finishes on 2 March and
    // leaves a gap, so it has no mark. A lag of zero is not written.
    EXPECT_EQ(t.cell(ColumnKind::Predecessors, *a30), TableCell("10FS, 20SS+2d*", 0));
    EXPECT_EQ(t.cell(ColumnKind::Successors, *a20).text, "30SS+2d*");

    Relationship negative(a10, a20);
    negative.setType(Relationship::FinishToFinish);
    negative.setLag({-1, schedule::Week});
    ASSERT_EQ(t.manager.relate(negative, true), ActivityManager::RelateAdded);
    EXPECT_EQ(t.cell(ColumnKind::Successors, *a10).text, "30FS, 20FF-1d");
}

TEST(TableCells, ActivityCodeComesFromTheShownSchedule)
{
    Table t;
    Activity* a = t.add(task("A10", "2024-03-04 00:00:00", 1));
    t.manager.addActivityCode("Phase");
    // Values are stored in the manager under the activity's id, not in the activity, so the
    // activity is added to the manager first.
    t.manager.setCodeValues("A10", {{"Phase", "Design"}});
    EXPECT_EQ(t.cell(ColumnKind::ActivityCode, *a, "Phase"), TableCell("Design", 2));
    // A code that the schedule does not have gives an empty text, not an error.
    EXPECT_EQ(t.cell(ColumnKind::ActivityCode, *a, "Area"), TableCell("", 2));
}

TEST(TableCells, EmptyGroupGivesEmptyCells)
{
    Table t;
    // Goes through the column kinds by number. With no members there is no earliest date and
    // nothing to divide by, so the cell has to be empty before anything is computed.
    for (int k = 0; k <= 31; ++k)
        EXPECT_EQ(t.group(static_cast<ColumnKind>(k), {}), kEmpty) << k;
}

TEST(TableCells, GroupPercentages)
{
    Table t;
    Activity a = task("A", "2024-03-04 00:00:00", 10);
    a.setActualStart(at("2024-03-04 00:00:00"));
    a.setRemainingDuration({5, schedule::Day});
    Activity b = task("B", "2024-03-04 00:00:00", 10);
    b.setActualStart(at("2024-03-04 00:00:00"));
    b.setActualFinish(at("2024-03-14 00:00:00"));
    // A is half done and B is finished: (50 + 100) / 2 = 75. Both last ten days, so weighting by
    // duration gives the same result.
    EXPECT_EQ(t.group(ColumnKind::PercentComplete, {&a, &b}), TableCell("75.00%", 2));

    Activity done("M1", schedule::Day);
    done.setType(Activity::StartMilestone);
    done.setActualStart(at("2024-03-04 00:00:00"));
    Activity open("M2", schedule::Day);
    open.setType(Activity::StartMilestone);
    // Milestones have no duration to weight by, so they count equally: one at 100 and one at 0
    // make 50. This line makes sure of the 100 first.
    ASSERT_DOUBLE_EQ(done.percentComplete(), 100.0);
    EXPECT_EQ(t.group(ColumnKind::PercentComplete, {&done, &open}).text, "50.00%");
    EXPECT_EQ(t.group(ColumnKind::OriginalPercentComplete, {&done, &open}).text, "50.00%");
}

TEST(TableCells, GroupDurationsCountWorkOfTheUnion)
{
    // Mon-Wed and Thu-Mon on five-day weeks: six work days together.
    Table t("5 Day");
    const Activity a = task("A", "2024-03-04 00:00:00", 3);
    // The stored finish is Sunday 10 March 00:00, which would leave only five work days. Six needs
    // the three days of B laid out over the calendar: Thursday, Friday and Monday 11.
    const Activity b = task("B", "2024-03-07 00:00:00", 3);
    EXPECT_EQ(t.group(ColumnKind::OriginalDuration, {&a, &b}), TableCell("6", 2));

    // Overlapping spans count once: Mon-Wed and Tue-Fri on seven-day weeks.
    Table seven;
    const Activity c = task("C", "2024-03-04 00:00:00", 3);
    const Activity d = task("D", "2024-03-05 00:00:00", 4);
    // Together they cover 4 to 8 March, five days; adding up the durations would give 7.
    EXPECT_EQ(seven.group(ColumnKind::DurationAtCompletion, {&c, &d}).text, "5");
}

TEST(TableCells, GroupTotalFloatIsTheTailOfWorkAfterTheGroup)
{
    // One task: two days of work, three of float, every day working.
    Table t;
    Activity a = task("A", "2024-03-04 00:00:00", 2);
    // The work ends at 6 March 00:00, and three days of float reach 9 March 00:00. The days 6, 7
    // and 8 are the tail that is counted.
    a.setTotalFloat({3, schedule::Day});
    EXPECT_EQ(t.group(ColumnKind::TotalFloat, {&a}), TableCell("3", 2));
}

TEST(TableCells, GroupDatesMarkActualOnlyWhenEveryEarliestMemberIs)
{
    Table t;
    Activity started = task("A", "2024-03-04 00:00:00", 2);
    started.setActualStart(at("2024-03-04 00:00:00"));
    Activity planned = task("B", "2024-03-04 00:00:00", 5);
    Activity later = task("C", "2024-03-06 00:00:00", 1);

    // Only the started task begins on the earliest date, so the later one, which is not started,
    // does not take the mark away.
    EXPECT_EQ(t.group(ColumnKind::CurrentStart, {&started, &later}).text, "03/04/24A");
    // Both begin on 4 March but only one has really started, so the date loses its A.
    EXPECT_EQ(t.group(ColumnKind::CurrentStart, {&started, &planned}).text, "03/04/24");
    // The latest finish is that of the five-day task, 9 March 00:00, shown as the 8th.
    EXPECT_EQ(t.group(ColumnKind::CurrentFinish, {&started, &planned, &later}).text, "03/08/24");
    EXPECT_EQ(t.group(ColumnKind::ActualStart, {&planned, &later}), kEmpty);
    EXPECT_EQ(t.group(ColumnKind::BudgetedCost, {&planned}).text, "$0.00");
}

// A milestone's date is a day with work, on or after the data date while
// it is not reached, in every date column and in the group rows. On "5
// Day", data date Tuesday 5 March 2024 (Saturday 9 and Sunday 10 off):
//   W  finish milestone at Monday 11 00:00, where Monday's work starts: no
//      work ends at it (Sunday 10 has none), so it is Monday 11, not 10.
//   E  finish milestone at Saturday 9 00:00, the end of Friday 8: Friday 8.
//   D  finish milestone at the data date, Tuesday 5 00:00, not reached: the
//      first moment work not yet done may stand; Tuesday 5, not Monday 4.
//   R  finish milestone reached at the same moment: it ended Monday's work,
//      Monday 4.
//   S  start milestone reached at Saturday 9 00:00 (a file may put one
//      there): an actual date is the day given, Saturday 9.
// A group of a task ending on Friday 8 and W finishes on Monday 11.
TEST(TableCells, AMilestoneIsShownOnAWorkDayNeverBeforeTheDataDate)
{
    Table t("5 Day");
    t.storepoint->dataDate = at("2024-03-05 00:00:00");
    // Puts the same moment into the current, early and late start and sets no finish at all, so
    // the finish columns have to be derived from the start fields.
    const auto milestone = [](const char* id, Activity::Type type, const char* moment) {
        Activity a(id, schedule::Day);
        a.setType(type);
        a.setCurrentStart(at(moment));
        a.setEarlyStart(at(moment));
        a.setLateStart(at(moment));
        return a;
    };
    const Activity w = milestone("W", Activity::FinishMilestone, "2024-03-11 00:00:00");
    const Activity e = milestone("E", Activity::FinishMilestone, "2024-03-09 00:00:00");
    const Activity d = milestone("D", Activity::FinishMilestone, "2024-03-05 00:00:00");
    Activity r = milestone("R", Activity::FinishMilestone, "2024-03-05 00:00:00");
    // The only difference from D besides the id. An actual start is what marks a milestone as
    // reached, even a finish milestone, and it moves the shown day from the 5th to the 4th.
    r.setActualStart(at("2024-03-05 00:00:00"));
    Activity s = milestone("S", Activity::StartMilestone, "2024-03-09 00:00:00");
    s.setActualStart(at("2024-03-09 00:00:00"));

    const struct {
        const Activity* activity;
        ColumnKind kind;
        const char* text;
    } cases[] = {
        {&w, ColumnKind::CurrentFinish, "03/11/24"}, {&w, ColumnKind::EarlyFinish, "03/11/24"},
        {&w, ColumnKind::LateFinish, "03/11/24"},    {&e, ColumnKind::CurrentFinish, "03/08/24"},
        {&e, ColumnKind::EarlyFinish, "03/08/24"},   {&e, ColumnKind::LateFinish, "03/08/24"},
        {&d, ColumnKind::CurrentFinish, "03/05/24"}, {&d, ColumnKind::EarlyFinish, "03/05/24"},
        {&d, ColumnKind::LateFinish, "03/05/24"},    {&r, ColumnKind::CurrentFinish, "03/04/24A"},
        {&r, ColumnKind::ActualFinish, "03/04/24"},  {&s, ColumnKind::CurrentStart, "03/09/24A"},
        {&s, ColumnKind::ActualStart, "03/09/24"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.cell(c.kind, *c.activity).text, c.text)
            << c.activity->getId() << " kind " << static_cast<int>(c.kind);

    // Runs from Monday 4 to Saturday 9 March 00:00, so its last day of work is Friday 8.
    const Activity friday = task("T", "2024-03-04 00:00:00", 5);
    EXPECT_EQ(t.group(ColumnKind::CurrentFinish, {&friday, &w}).text, "03/11/24");
    // The later of the two days wins: Monday 11 over Friday 8 here, and Friday 8 over Tuesday 5 in
    // the next line.
    EXPECT_EQ(t.group(ColumnKind::EarlyFinish, {&w, &e}).text, "03/11/24");
    EXPECT_EQ(t.group(ColumnKind::LateFinish, {&e, &d}).text, "03/08/24");
    // The start cell of a finish milestone is empty in its own row, but its moment still counts
    // towards the start of a group.
    EXPECT_EQ(t.group(ColumnKind::CurrentStart, {&d, &w}).text, "03/05/24");
}

TEST(Currency, Texts)
{
    struct Case {
        double amount;
        bool drop;
        const char* text;
    };
    // With drop set, the cents disappear only when they are zero: 1000 gives $1,000 but 0.5 keeps
    // $0.50. The brackets follow the sign of the amount before rounding, so -0.004 shows ($0.00).
    // Rounding can add a digit, and 999.995 then needs a thousands separator.
    const Case cases[] = {
        {1234.5, false, "$1,234.50"},
        {-1234.5, false, "($1,234.50)"},
        {1000, true, "$1,000"},
        {0, false, "$0.00"},
        {0.5, true, "$0.50"},
        {-0.004, false, "($0.00)"},
        {1234567.891, false, "$1,234,567.89"},
        {999.995, false, "$1,000.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCurrency(c.amount, c.drop), c.text) << c.amount;
}

}  // namespace tablecelltest
