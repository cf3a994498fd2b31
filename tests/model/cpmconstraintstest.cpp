// Date constraints in a CPM run, against dates worked out by hand on the
// "5 Day" calendar (Saturdays and Sundays off) in days; the project starts
// on Monday 14 May 2012. Work days: Monday 14 to Friday 18, Monday 21 to
// Friday 25, Monday 28 on.
//
// A constraint date names a day. A start constraint holds at the start of
// that day; a finish constraint at its end, the exclusive finish of the
// day's work: "finish on Friday 18" is a finish of Saturday 19 00:00. An
// activity that meets its constraint exactly spans its own duration and
// has no float to lose.
//
// Notation: dates are days of May 2012 at 00:00; finishes are exclusive
// (work whose last day is Wednesday 16 finishes on 17). w(a, b) is the
// count of work days from a up to, not including, b (negative when b comes
// first). Late start = early start moved on by the total float in work
// days; late finish likewise from the early finish.
#include <gtest/gtest.h>

#include <memory>

#include "calendar/nonwork.h"
#include "model/milestoneday.h"
#include "schedulebuilder.h"

namespace cpmconstraintstest {

using boost::posix_time::ptime;
using qvtest::days;
using qvtest::may;
using Order = ActivityManager::RelaxationOrder;

namespace {

// Each table runs in every way the run can take through the same rules:
// the topological order (in integer days where it can), the depth-first
// order, the topological order with relationships of a lag in hours (0
// hours, which moves nothing but takes the general way for every date and
// float), and status on current with the data date on the project start.
struct Way {
    const char* name;
    Order order;
    bool lagInHours;
    bool onMaster;
};

const Way kWays[] = {
    {"topological", Order::Topological, false, true},
    {"depth first", Order::DepthFirst, false, true},
    {"lags in hours", Order::Topological, true, true},
    {"status on current", Order::Topological, false, false},
};

void linkIn(qvtest::ScheduleBuilder& s, const Way& way, Activity* from, Activity* to)
{
    s.link(from, to, Relationship::FinishToStart,
           way.lagInHours ? schedule::BaseSpan{0, schedule::Hour} : days(0));
}

bool runIn(qvtest::ScheduleBuilder& s, const Way& way)
{
    ActivityManager& m = s.manager();
    m.setRelaxationOrder(way.order);
    m.setStatusOnMaster(way.onMaster);
    return m.schedule(may(14));
}

Activity constrained(const char* id, int duration, Constraint::Type type, int date,
                     Activity::Type kind = Activity::Task)
{
    Activity values = qvtest::ScheduleBuilder::values(id, duration, kind);
    values.setConstraint(Constraint(type, date ? may(date) : ptime()));
    return values;
}

// What the run gave an activity, against what was worked out by hand.
struct Dates {
    int earlyStart, earlyFinish, lateStart, lateFinish, totalFloat, freeFloat;
};

::testing::AssertionResult hasDates(const Activity* a, const Dates& d)
{
    if (a->earlyStart() == may(d.earlyStart) && a->earlyFinish() == may(d.earlyFinish) &&
        a->lateStart() == may(d.lateStart) && a->lateFinish() == may(d.lateFinish) &&
        a->totalFloat() == days(d.totalFloat) && a->freeFloat() == days(d.freeFloat))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << a->getId() << " early " << a->earlyStart() << " .. " << a->earlyFinish() << ", late "
           << a->lateStart() << " .. " << a->lateFinish() << ", total float "
           << a->totalFloat().count << ", free float " << a->freeFloat().count;
}

// The day of May 2012 a milestone's moment is named by, and whether the
// moment ends that day's work (else it stands at the day's start).
struct Named {
    int day;
    bool atEnd;
};

// An activity that has not started spans its duration and shows no
// progress, and all of its cost is still to come.
void expectUnstartedAtItsDuration(const ActivityManager& m, const Activity* a, double cost)
{
    EXPECT_EQ(a->atCompletionDuration(), a->duration());
    EXPECT_EQ(a->percentComplete(), 0.0);
    EXPECT_DOUBLE_EQ(m.costToComplete(a->getCostAccount()), cost);
}

}  // namespace

// X (2 days) carries the constraint. "P": P (1 day, 14 to 15) drives X
// finish-to-start; "S": X drives S (1 day) finish-to-start; L (10 days, 14
// to 26) stands alone, so the project finishes on 26.
//
// Early dates. ASAP, ALAP, FNL and SNL leave X where its logic puts it:
// 14 to 16 alone, 15 to 17 after P. The four others put X on Thursday 17
// and Friday 18 (finish 19) with or without P:
//   SNE Thu 17, MSO Thu 17: the start of Thursday 17;
//   FNE Fri 18, MFO Fri 18: the end of Friday 18 is 19; two work days
//   back from it start on Thursday 17.
// S starts at X's finish, or on Monday 21 when that is Saturday 19.
//
// Floats. Without S, X ends the logic: free float w(X's finish, 26) and a
// total float of the same, capped. With S: S's total float is w(S's
// finish, 26), X's free float w(X's finish, S's start) = 0 and its total
// float S's plus that, capped. Caps: FNL Wed 16 and MFO Fri 18 by the work
// from X's finish to the end of the constraint day, w(finish, 17) and
// w(finish, 19); SNL Tue 15 and MSO Thu 17 by the work from X's start to
// the day, w(start, 15) and w(start, 17). P's total float is X's plus
// w(15, X's start).
//
//   type  day  | X alone              | after P (P's TF)     | before S (S starts)  | both
//   ASAP   -   | 14-16 TF 8 FF 8      | 15-17 TF 7 FF 7 (7)  | 14-16 TF 7 FF 0 (16) | 15-17 TF 6 FF
//   0 SNE   17   | 17-19 TF 5 FF 5      | 17-19 TF 5 FF 5 (7)  | 17-19 TF 4 FF 0 (21) | 17-19 TF 4
//   FF 0 FNE   18   | as SNE 17 MSO   17   | 17-19 TF 0 FF 5      | 17-19 TF 0 FF 5 (2)  | 17-19 TF
//   0 FF 0 (21) | 17-19 TF 0 FF 0 MFO   18   | as MSO 17 FNL   16   | 14-16 TF 1 FF 8      | 15-17
//   TF 0 FF 7 (0)  | 14-16 TF 1 FF 0 (16) | 15-17 TF 0 FF 0 SNL   15   | as FNL 16 ALAP  18   | as
//   ASAP
// e.g. SNE after P: w(19, 26) = 5 (Monday 21 to Friday 25); late start 17
// + 5 work days = 24, late finish 19 + 5 = 26; P: 5 + w(15, 17) = 7.
// FNL before S: S (16 to 17) has w(17, 26) = 7; X: min(7 + 0, w(16, 17) =
// 1) = 1, late 15 to 17.
TEST(CpmConstraintTable, EveryTypeWithAndWithoutAPredecessorAndASuccessor)
{
    const struct {
        Constraint::Type type;
        int date;
        bool predecessor, successor;
        Dates x;
        int predecessorFloat, successorStart;
    } cases[] = {
        {Constraint::AsSoonAsPossible, 0, false, false, {14, 16, 24, 26, 8, 8}, 0, 0},
        {Constraint::AsSoonAsPossible, 0, true, false, {15, 17, 24, 26, 7, 7}, 7, 0},
        {Constraint::AsSoonAsPossible, 0, false, true, {14, 16, 23, 25, 7, 0}, 0, 16},
        {Constraint::AsSoonAsPossible, 0, true, true, {15, 17, 23, 25, 6, 0}, 6, 17},

        {Constraint::AsLateAsPossible, 18, false, false, {14, 16, 24, 26, 8, 8}, 0, 0},
        {Constraint::AsLateAsPossible, 18, true, false, {15, 17, 24, 26, 7, 7}, 7, 0},
        {Constraint::AsLateAsPossible, 18, false, true, {14, 16, 23, 25, 7, 0}, 0, 16},
        {Constraint::AsLateAsPossible, 18, true, true, {15, 17, 23, 25, 6, 0}, 6, 17},

        {Constraint::StartNoEarlier, 17, false, false, {17, 19, 24, 26, 5, 5}, 0, 0},
        {Constraint::StartNoEarlier, 17, true, false, {17, 19, 24, 26, 5, 5}, 7, 0},
        {Constraint::StartNoEarlier, 17, false, true, {17, 19, 23, 25, 4, 0}, 0, 21},
        {Constraint::StartNoEarlier, 17, true, true, {17, 19, 23, 25, 4, 0}, 6, 21},

        {Constraint::FinishNoEarlier, 18, false, false, {17, 19, 24, 26, 5, 5}, 0, 0},
        {Constraint::FinishNoEarlier, 18, true, false, {17, 19, 24, 26, 5, 5}, 7, 0},
        {Constraint::FinishNoEarlier, 18, false, true, {17, 19, 23, 25, 4, 0}, 0, 21},
        {Constraint::FinishNoEarlier, 18, true, true, {17, 19, 23, 25, 4, 0}, 6, 21},

        {Constraint::MustStartOn, 17, false, false, {17, 19, 17, 19, 0, 5}, 0, 0},
        {Constraint::MustStartOn, 17, true, false, {17, 19, 17, 19, 0, 5}, 2, 0},
        {Constraint::MustStartOn, 17, false, true, {17, 19, 17, 19, 0, 0}, 0, 21},
        {Constraint::MustStartOn, 17, true, true, {17, 19, 17, 19, 0, 0}, 2, 21},

        {Constraint::MustFinishOn, 18, false, false, {17, 19, 17, 19, 0, 5}, 0, 0},
        {Constraint::MustFinishOn, 18, true, false, {17, 19, 17, 19, 0, 5}, 2, 0},
        {Constraint::MustFinishOn, 18, false, true, {17, 19, 17, 19, 0, 0}, 0, 21},
        {Constraint::MustFinishOn, 18, true, true, {17, 19, 17, 19, 0, 0}, 2, 21},

        {Constraint::FinishNoLater, 16, false, false, {14, 16, 15, 17, 1, 8}, 0, 0},
        {Constraint::FinishNoLater, 16, true, false, {15, 17, 15, 17, 0, 7}, 0, 0},
        {Constraint::FinishNoLater, 16, false, true, {14, 16, 15, 17, 1, 0}, 0, 16},
        {Constraint::FinishNoLater, 16, true, true, {15, 17, 15, 17, 0, 0}, 0, 17},

        {Constraint::StartNoLater, 15, false, false, {14, 16, 15, 17, 1, 8}, 0, 0},
        {Constraint::StartNoLater, 15, true, false, {15, 17, 15, 17, 0, 7}, 0, 0},
        {Constraint::StartNoLater, 15, false, true, {14, 16, 15, 17, 1, 0}, 0, 16},
        {Constraint::StartNoLater, 15, true, true, {15, 17, 15, 17, 0, 0}, 0, 17},
    };
    for (const Way& way : kWays) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << way.name << ": constraint " << c.type << " on "
                                              << c.date << (c.predecessor ? ", after P" : "")
                                              << (c.successor ? ", before S" : ""));
            qvtest::ScheduleBuilder s;
            Activity* p = c.predecessor ? s.add("P", 1) : nullptr;
            Activity values = constrained("X", 2, c.type, c.date);
            values.setTotalCost(1000.0);
            Activity* x = s.add(values);
            Activity* succ = c.successor ? s.add("S", 1) : nullptr;
            s.add("L", 10);
            if (p)
                linkIn(s, way, p, x);
            if (succ)
                linkIn(s, way, x, succ);
            ASSERT_TRUE(runIn(s, way));

            EXPECT_TRUE(hasDates(x, c.x));
            if (p)
                EXPECT_EQ(p->totalFloat(), days(c.predecessorFloat));
            if (succ)
                EXPECT_EQ(succ->earlyStart(), may(c.successorStart));
            EXPECT_EQ(s.manager().latestEarlyFinish(), may(26));
            expectUnstartedAtItsDuration(s.manager(), x, 1000.0);
        }
    }
}

// Non-work days across the constraint. P (3 days, 14 to 17) drives X,
// which drives S (1 day); L (10 days) stands alone.
//
// Without a holiday L ends on 26, the project finish:
//   MFO Tue 22, X 3 days: the end of Tuesday 22 is 23; three work days
//     back: Tuesday 22, Monday 21, Friday 18; X 18 to 23 across the
//     weekend. S 23 to 24, S's TF w(24, 26) = 2; X's TF min(2, w(23, 23)
//     = 0) = 0. P: 0 + w(17, 18) = 1.
//   FNL Mon 21, X 3 days: X follows P, 17 to 22 (Thursday, Friday,
//     Monday); S 22 to 23, S's TF w(23, 26) = 3; X: min(3, w(22, 22)) = 0.
//   FNL Sat 19 (a day off), X 2 days: X 17 to 19 ends on Friday; the end
//     of Saturday is 20 and w(19, 20) = 0, so X meets it with TF 0. S on
//     Monday 21 (TF w(22, 26) = 4).
//   MFO Sat 19, X 2 days: no work can finish on a day off; the finish is
//     the end of the next work day, Monday 21 (22), so X is 18 to 22
//     (Friday, Monday), exactly where its constraint holds it: the cap
//     counts to that same end, w(22, 22) = 0. S 22 to 23, S's TF w(23, 26)
//     = 3; X's TF min(3 + 0, 0) = 0, late = early. P: 0 + w(17, 18) = 1.
//   FNE Sun 20, X 2 days: likewise the end of Monday 21 (22): X 18 to 22;
//     S 22 to 23 with TF 3, X's TF 3 + 0 = 3, late 18 + 3 = 23 to 22 + 3
//     = 25. P: 3 + w(17, 18) = 4.
// With a holiday on Wednesday 23, L (14 to 18, 21, 22, 24, 25, 28) ends on
// 29, the project finish:
//   MFO Thu 24, X 2 days: the end of Thursday 24 is 25; two work days
//     back: Thursday 24, Tuesday 22; X 22 to 25. S 25 to 26, TF w(26, 29)
//     = 1; X: min(1, w(25, 25)) = 0. P: 0 + w(17, 22) = 3.
TEST(CpmConstraintTable, NonWorkDaysAcrossTheConstraint)
{
    const struct {
        bool holiday;
        Constraint::Type type;
        int date, duration;
        Dates x;
        int predecessorFloat, successorStart;
    } cases[] = {
        {false, Constraint::MustFinishOn, 22, 3, {18, 23, 18, 23, 0, 0}, 1, 23},
        {false, Constraint::FinishNoLater, 21, 3, {17, 22, 17, 22, 0, 0}, 0, 22},
        {false, Constraint::FinishNoLater, 19, 2, {17, 19, 17, 19, 0, 0}, 0, 21},
        {false, Constraint::MustFinishOn, 19, 2, {18, 22, 18, 22, 0, 0}, 1, 22},
        {false, Constraint::FinishNoEarlier, 20, 2, {18, 22, 23, 25, 3, 0}, 4, 22},
        {true, Constraint::MustFinishOn, 24, 2, {22, 25, 22, 25, 0, 0}, 3, 25},
    };
    for (const Way& way : kWays) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << way.name << ": constraint " << c.type << " on "
                                              << c.date << (c.holiday ? ", holiday on 23" : ""));
            qvtest::ScheduleBuilder s;
            if (c.holiday)
                s.fiveDay->addNonWork(
                    std::make_shared<schedule::Daily>(may(23).date(), may(24).date(), 1, 1));
            Activity* p = s.add("P", 3);
            Activity* x = s.add(constrained("X", c.duration, c.type, c.date));
            Activity* succ = s.add("S", 1);
            s.add("L", 10);
            linkIn(s, way, p, x);
            linkIn(s, way, x, succ);
            ASSERT_TRUE(runIn(s, way));

            EXPECT_TRUE(hasDates(x, c.x));
            EXPECT_EQ(p->totalFloat(), days(c.predecessorFloat));
            EXPECT_EQ(succ->earlyStart(), may(c.successorStart));
            EXPECT_EQ(s.manager().latestEarlyFinish(), may(c.holiday ? 29 : 26));
            expectUnstartedAtItsDuration(s.manager(), x, 0.0);
        }
    }
}

// A finish milestone constrained to finish on Friday 18 stands at the end
// of that day, Saturday 19 00:00, whether or not P (1 day) drives it; the
// next work time after it, where a successor would start, is Monday 21.
// With L (10 days, to 26) its total float is capped at w(19, 19) = 0.
TEST(CpmConstraintTable, AFinishMilestoneStandsAtTheEndOfItsConstraintDay)
{
    for (const Way& way : kWays) {
        for (const Constraint::Type type :
             {Constraint::MustFinishOn, Constraint::FinishNoEarlier}) {
            for (const bool driven : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << way.name << ": constraint " << type << (driven ? ", after P" : ""));
                qvtest::ScheduleBuilder s;
                Activity* p = driven ? s.add("P", 1) : nullptr;
                Activity* m = s.add(constrained("M", 0, type, 18, Activity::FinishMilestone));
                s.add("L", 10);
                if (p)
                    linkIn(s, way, p, m);
                ASSERT_TRUE(runIn(s, way));
                EXPECT_EQ(m->earlyStart(), may(19));
                EXPECT_EQ(m->earlyFinish(), may(19));
                if (type == Constraint::MustFinishOn)
                    EXPECT_EQ(m->totalFloat(), days(0));
            }
        }
    }
}

// Milestones and flags under every constraint that moves or caps them, on
// Friday 18. A milestone is one point of its day, whichever end of the day
// the constraint names: a start milestone or flag stands where the day's
// work starts (18 00:00), a finish milestone or flag where it ends (19
// 00:00, shown as Friday). Its late date is its early one moved on by its
// float: where work resumes for a start milestone (addWork), where that
// much more work ends for a finish milestone (finishAfter). L (10 days)
// ends on 26, the project finish.
//
// Alone, a seed: total float w(point, 26) capped by the constraint: a
// start milestone by w(its point, 18), a finish milestone by w(its point,
// 19). Free float is the uncapped w(point, 26).
//   start  SNE/FNE 18: 18, TF w(18, 26) = 6, late 18 + 6 work days = 28
//          MSO/MFO 18: 18, TF min(6, w(18, 18) = 0) = 0, late 18
//          SNL/FNL 18: 14, TF min(10, w(14, 18) = 4) = 4, late 18
//   finish SNE/FNE 18: 19, TF w(19, 26) = 5, late finishAfter(19, 5) = 26
//          MSO/MFO 18: 19, TF min(5, w(19, 19) = 0) = 0, late 19
//          SNL/FNL 18: 14, TF min(10, w(14, 19) = 5) = 5, late
//          finishAfter(14, 5) = 19
// After P (1 day, 14 to 15; finish-to-start into a start milestone or
// flag, finish-to-finish into a finish one), which drives it to 15 where
// the constraint leaves it; P's float is the milestone's plus w(15, its
// point):
//   start  SNE/FNE: 18, TF 6, late 28; P 6 + w(15, 18) = 9
//          MSO/MFO: 18, TF 0, late 18; P 0 + 3 = 3
//          SNL/FNL: 15, TF min(w(15, 26) = 9, w(15, 18) = 3) = 3, late 18;
//          P 3
//   finish SNE/FNE: 19, TF 5, late 26; P 5 + w(15, 19) = 9
//          MSO/MFO: 19, TF 0, late 19; P 0 + 4 = 4
//          SNL/FNL: 15, TF min(9, w(15, 19) = 4) = 4, late 19; P 4
// Before S (1 day; start-to-start from a start milestone, finish-to-start
// from a finish milestone; flags drive nothing): S starts at the next work
// time from the milestone, its float w(its finish, 26); the milestone's
// free float is 0 and its total float S's, capped:
//   start  SNE/FNE: 18, S 18 to 19 (TF 5), TF 5, late 18 + 5 = 25
//          MSO/MFO: 18, TF 0, late 18
//          SNL/FNL: 14, S 14 to 15 (TF 9), TF min(9, 4) = 4, late 18
//   finish SNE/FNE: 19, S 21 to 22 (TF 4), TF 4, late finishAfter(19, 4)
//          = 25
//          MSO/MFO: 19, TF 0, late 19
//          SNL/FNL: 14, S 14 to 15 (TF 9), TF min(9, 5) = 5, late 19
TEST(CpmConstraintTable, AMilestoneStandsOnItsConstraintDayAtItsOwnEnd)
{
    enum Side { Start, Finish };
    enum Setup { Alone, AfterP, BeforeS };
    // Each pair of constraints places and caps a milestone alike.
    const Constraint::Type noEarlier[2] = {Constraint::StartNoEarlier, Constraint::FinishNoEarlier};
    const Constraint::Type mustOn[2] = {Constraint::MustStartOn, Constraint::MustFinishOn};
    const Constraint::Type noLater[2] = {Constraint::StartNoLater, Constraint::FinishNoLater};
    const struct {
        Side side;
        const Constraint::Type* types;
        Setup setup;
        Dates m;
        int predecessorFloat, successorStart;
    } cases[] = {
        {Start, noEarlier, Alone, {18, 18, 28, 28, 6, 6}, 0, 0},
        {Start, mustOn, Alone, {18, 18, 18, 18, 0, 6}, 0, 0},
        {Start, noLater, Alone, {14, 14, 18, 18, 4, 10}, 0, 0},
        {Finish, noEarlier, Alone, {19, 19, 26, 26, 5, 5}, 0, 0},
        {Finish, mustOn, Alone, {19, 19, 19, 19, 0, 5}, 0, 0},
        {Finish, noLater, Alone, {14, 14, 19, 19, 5, 10}, 0, 0},

        {Start, noEarlier, AfterP, {18, 18, 28, 28, 6, 6}, 9, 0},
        {Start, mustOn, AfterP, {18, 18, 18, 18, 0, 6}, 3, 0},
        {Start, noLater, AfterP, {15, 15, 18, 18, 3, 9}, 3, 0},
        {Finish, noEarlier, AfterP, {19, 19, 26, 26, 5, 5}, 9, 0},
        {Finish, mustOn, AfterP, {19, 19, 19, 19, 0, 5}, 4, 0},
        {Finish, noLater, AfterP, {15, 15, 19, 19, 4, 9}, 4, 0},

        {Start, noEarlier, BeforeS, {18, 18, 25, 25, 5, 0}, 0, 18},
        {Start, mustOn, BeforeS, {18, 18, 18, 18, 0, 0}, 0, 18},
        {Start, noLater, BeforeS, {14, 14, 18, 18, 4, 0}, 0, 14},
        {Finish, noEarlier, BeforeS, {19, 19, 25, 25, 4, 0}, 0, 21},
        {Finish, mustOn, BeforeS, {19, 19, 19, 19, 0, 0}, 0, 21},
        {Finish, noLater, BeforeS, {14, 14, 19, 19, 5, 0}, 0, 14},
    };
    for (const Way& way : kWays) {
        const schedule::BaseSpan lag =
            way.lagInHours ? schedule::BaseSpan{0, schedule::Hour} : days(0);
        for (const auto& c : cases) {
            const Activity::Type kinds[2] = {
                c.side == Finish ? Activity::FinishMilestone : Activity::StartMilestone,
                c.side == Finish ? Activity::FinishFlag : Activity::StartFlag};
            for (const Activity::Type kind : kinds) {
                // Flags drive nothing.
                if (c.setup == BeforeS && Activity::isFlag(kind))
                    continue;
                for (const Constraint::Type type : {c.types[0], c.types[1]}) {
                    SCOPED_TRACE(::testing::Message()
                                 << way.name << ": type " << kind << ", constraint " << type
                                 << ", setup " << c.setup);
                    qvtest::ScheduleBuilder s;
                    Activity* p = c.setup == AfterP ? s.add("P", 1) : nullptr;
                    Activity* m = s.add(constrained("M", 0, type, 18, kind));
                    Activity* succ = c.setup == BeforeS ? s.add("S", 1) : nullptr;
                    s.add("L", 10);
                    if (p)
                        s.link(p, m,
                               c.side == Finish ? Relationship::FinishToFinish
                                                : Relationship::FinishToStart,
                               lag);
                    if (succ)
                        s.link(m, succ,
                               c.side == Finish ? Relationship::FinishToStart
                                                : Relationship::StartToStart,
                               lag);
                    ASSERT_EQ(m->predecessors().size(), p ? 1u : 0u);
                    ASSERT_EQ(m->successors().size(), succ ? 1u : 0u);
                    ASSERT_TRUE(runIn(s, way));

                    EXPECT_TRUE(hasDates(m, c.m));
                    if (p)
                        EXPECT_EQ(p->totalFloat(), days(c.predecessorFloat));
                    if (succ)
                        EXPECT_EQ(succ->earlyStart(), may(c.successorStart));
                    EXPECT_EQ(s.manager().latestEarlyFinish(), may(26));
                }
            }
        }
    }
}

// Every type on a work day (Friday 18), a Saturday (19), a Sunday (20) and
// a holiday (Wednesday 23), for a task X (2 days), a start milestone and a
// finish milestone, each alone; the types that move an activity also after P (1
// day, 14 to 15; finish-to-start into X and the start milestone,
// finish-to-finish into the finish milestone), which then changes nothing.
// With the holiday the work days are 14 to 18, 21, 22, 24, 25, 28, 29; L
// (10 days) ends on 29, the project finish. Each activity ends the logic:
// free float w(finish, 29), total float the same, capped.
//
// A start constraint names the start of its day's work, or where work next
// starts when the day has none (Saturday 19 and Sunday 20: 21; holiday 23:
// 24). A finish constraint names the end of its day's work, or of the next
// work day (Saturday and Sunday: the end of Monday 21, 22; holiday: the end
// of Thursday 24, 25). A must constraint caps the total float by the work
// to the moment it names: w(start, that start), w(finish, that end); a
// no-later one by its day: a start constraint w(start, day), a finish
// constraint w(finish, day + 1), which on a day off is the end of the last
// work before it.
//   X  ASAP, ALAP: 14-16, TF 8, late 14 + 8 = 25, finishAfter(16, 8) = 29.
//      SNE 18: 18-22 (Friday, Monday), TF w(22, 29) = 4, late 25-29.
//          19, 20: 21-23, TF 3, late 25-29.  23: 24-26, TF 1, late 25-29.
//      MSO the same dates, TF min(FF, w(start, start)) = 0.
//      FNE 18: 17-19, TF 5, late 25-29.  19, 20: 18-22 (Friday, Monday),
//          TF 4, late 25-29.  23: 22-25 (Tuesday, Thursday), TF 2, late
//          25-29.
//      MFO the same dates, each exactly where the constraint holds it: TF
//          min(FF, w(finish, finish)) = 0, late = early. (Counted to the
//          end of the day off itself, Saturday's or Sunday's, the end of
//          Monday would be a day late: -1.)
//      FNL 14-16, TF min(8, w(16, day + 1)): 18, 19, 20: 3, late 17-19;
//          23: w(16, 24) = 5, late 21-23.
//      SNL 14-16, TF min(8, w(14, day)): 18: 4, late 18-22; 19, 20: 5, late
//          21-23; 23: 7, late 24-26.
//   Start milestone: stands where its day's work starts (where work next
//   starts on a day off) whichever end the constraint names, and is capped
//   by w(point, that start), or by w(point, day) under a no-later
//   constraint. ASAP, ALAP: 14, TF w(14, 29) = 10, late 29.
//      SNE, FNE: 18, TF 6; 21 (Saturday, Sunday), TF 5; 24, TF 3; late 29
//          each.
//      MSO, MFO: the same points, TF 0.
//      SNL, FNL: 14, TF w(14, day): 4, late 18; 5, late 21 (Saturday,
//          Sunday); 7, late 24.
//   Finish milestone: stands where its day's work ends, capped by w(point,
//   that end), or by w(point, day + 1) under a no-later constraint. ASAP,
//   ALAP: 14, TF 10, late 29.
//      SNE, MSO: 19 (the end of Friday); on a day off where work next
//          starts, 21 (Saturday, Sunday) and 24, one point of work with the
//          day itself. SNE TF 5, 5, 3, late 29; MSO TF 0.
//      FNE, MFO: 19; 22 (the end of Monday, for Saturday and Sunday); 25
//          (the end of Thursday). FNE TF 5, 4, 2, late 29; MFO TF 0 each,
//          late = early (counted to the end of the day off itself, -1).
//      SNL, FNL: 14, TF min(10, w(14, day + 1)): 5, late 19 (Friday,
//          Saturday, Sunday); 7, late 23.
TEST(CpmConstraintTable, EveryTypeOnAWorkDayASaturdayAndAHoliday)
{
    enum Kind { X, StartM, FinishM };
    using C = Constraint;
    const struct {
        Kind kind;
        Constraint::Type type;
        int date;
        Dates d;
    } cases[] = {
        {X, C::AsSoonAsPossible, 0, {14, 16, 25, 29, 8, 8}},
        {X, C::AsLateAsPossible, 0, {14, 16, 25, 29, 8, 8}},
        {X, C::StartNoEarlier, 18, {18, 22, 25, 29, 4, 4}},
        {X, C::StartNoEarlier, 19, {21, 23, 25, 29, 3, 3}},
        {X, C::StartNoEarlier, 20, {21, 23, 25, 29, 3, 3}},
        {X, C::StartNoEarlier, 23, {24, 26, 25, 29, 1, 1}},
        {X, C::MustStartOn, 18, {18, 22, 18, 22, 0, 4}},
        {X, C::MustStartOn, 19, {21, 23, 21, 23, 0, 3}},
        {X, C::MustStartOn, 20, {21, 23, 21, 23, 0, 3}},
        {X, C::MustStartOn, 23, {24, 26, 24, 26, 0, 1}},
        {X, C::FinishNoEarlier, 18, {17, 19, 25, 29, 5, 5}},
        {X, C::FinishNoEarlier, 19, {18, 22, 25, 29, 4, 4}},
        {X, C::FinishNoEarlier, 20, {18, 22, 25, 29, 4, 4}},
        {X, C::FinishNoEarlier, 23, {22, 25, 25, 29, 2, 2}},
        {X, C::MustFinishOn, 18, {17, 19, 17, 19, 0, 5}},
        {X, C::MustFinishOn, 19, {18, 22, 18, 22, 0, 4}},
        {X, C::MustFinishOn, 20, {18, 22, 18, 22, 0, 4}},
        {X, C::MustFinishOn, 23, {22, 25, 22, 25, 0, 2}},
        {X, C::FinishNoLater, 18, {14, 16, 17, 19, 3, 8}},
        {X, C::FinishNoLater, 19, {14, 16, 17, 19, 3, 8}},
        {X, C::FinishNoLater, 20, {14, 16, 17, 19, 3, 8}},
        {X, C::FinishNoLater, 23, {14, 16, 21, 23, 5, 8}},
        {X, C::StartNoLater, 18, {14, 16, 18, 22, 4, 8}},
        {X, C::StartNoLater, 19, {14, 16, 21, 23, 5, 8}},
        {X, C::StartNoLater, 20, {14, 16, 21, 23, 5, 8}},
        {X, C::StartNoLater, 23, {14, 16, 24, 26, 7, 8}},

        {StartM, C::AsSoonAsPossible, 0, {14, 14, 29, 29, 10, 10}},
        {StartM, C::AsLateAsPossible, 0, {14, 14, 29, 29, 10, 10}},
        {StartM, C::StartNoEarlier, 18, {18, 18, 29, 29, 6, 6}},
        {StartM, C::StartNoEarlier, 19, {21, 21, 29, 29, 5, 5}},
        {StartM, C::StartNoEarlier, 20, {21, 21, 29, 29, 5, 5}},
        {StartM, C::StartNoEarlier, 23, {24, 24, 29, 29, 3, 3}},
        {StartM, C::FinishNoEarlier, 18, {18, 18, 29, 29, 6, 6}},
        {StartM, C::FinishNoEarlier, 19, {21, 21, 29, 29, 5, 5}},
        {StartM, C::FinishNoEarlier, 20, {21, 21, 29, 29, 5, 5}},
        {StartM, C::FinishNoEarlier, 23, {24, 24, 29, 29, 3, 3}},
        {StartM, C::MustStartOn, 18, {18, 18, 18, 18, 0, 6}},
        {StartM, C::MustStartOn, 19, {21, 21, 21, 21, 0, 5}},
        {StartM, C::MustStartOn, 20, {21, 21, 21, 21, 0, 5}},
        {StartM, C::MustStartOn, 23, {24, 24, 24, 24, 0, 3}},
        {StartM, C::MustFinishOn, 18, {18, 18, 18, 18, 0, 6}},
        {StartM, C::MustFinishOn, 19, {21, 21, 21, 21, 0, 5}},
        {StartM, C::MustFinishOn, 20, {21, 21, 21, 21, 0, 5}},
        {StartM, C::MustFinishOn, 23, {24, 24, 24, 24, 0, 3}},
        {StartM, C::StartNoLater, 18, {14, 14, 18, 18, 4, 10}},
        {StartM, C::StartNoLater, 19, {14, 14, 21, 21, 5, 10}},
        {StartM, C::StartNoLater, 20, {14, 14, 21, 21, 5, 10}},
        {StartM, C::StartNoLater, 23, {14, 14, 24, 24, 7, 10}},
        {StartM, C::FinishNoLater, 18, {14, 14, 18, 18, 4, 10}},
        {StartM, C::FinishNoLater, 19, {14, 14, 21, 21, 5, 10}},
        {StartM, C::FinishNoLater, 20, {14, 14, 21, 21, 5, 10}},
        {StartM, C::FinishNoLater, 23, {14, 14, 24, 24, 7, 10}},

        {FinishM, C::AsSoonAsPossible, 0, {14, 14, 29, 29, 10, 10}},
        {FinishM, C::AsLateAsPossible, 0, {14, 14, 29, 29, 10, 10}},
        {FinishM, C::StartNoEarlier, 18, {19, 19, 29, 29, 5, 5}},
        {FinishM, C::StartNoEarlier, 19, {21, 21, 29, 29, 5, 5}},
        {FinishM, C::StartNoEarlier, 20, {21, 21, 29, 29, 5, 5}},
        {FinishM, C::StartNoEarlier, 23, {24, 24, 29, 29, 3, 3}},
        {FinishM, C::MustStartOn, 18, {19, 19, 19, 19, 0, 5}},
        {FinishM, C::MustStartOn, 19, {21, 21, 21, 21, 0, 5}},
        {FinishM, C::MustStartOn, 20, {21, 21, 21, 21, 0, 5}},
        {FinishM, C::MustStartOn, 23, {24, 24, 24, 24, 0, 3}},
        {FinishM, C::FinishNoEarlier, 18, {19, 19, 29, 29, 5, 5}},
        {FinishM, C::FinishNoEarlier, 19, {22, 22, 29, 29, 4, 4}},
        {FinishM, C::FinishNoEarlier, 20, {22, 22, 29, 29, 4, 4}},
        {FinishM, C::FinishNoEarlier, 23, {25, 25, 29, 29, 2, 2}},
        {FinishM, C::MustFinishOn, 18, {19, 19, 19, 19, 0, 5}},
        {FinishM, C::MustFinishOn, 19, {22, 22, 22, 22, 0, 4}},
        {FinishM, C::MustFinishOn, 20, {22, 22, 22, 22, 0, 4}},
        {FinishM, C::MustFinishOn, 23, {25, 25, 25, 25, 0, 2}},
        {FinishM, C::StartNoLater, 18, {14, 14, 19, 19, 5, 10}},
        {FinishM, C::StartNoLater, 19, {14, 14, 19, 19, 5, 10}},
        {FinishM, C::StartNoLater, 20, {14, 14, 19, 19, 5, 10}},
        {FinishM, C::StartNoLater, 23, {14, 14, 23, 23, 7, 10}},
        {FinishM, C::FinishNoLater, 18, {14, 14, 19, 19, 5, 10}},
        {FinishM, C::FinishNoLater, 19, {14, 14, 19, 19, 5, 10}},
        {FinishM, C::FinishNoLater, 20, {14, 14, 19, 19, 5, 10}},
        {FinishM, C::FinishNoLater, 23, {14, 14, 23, 23, 7, 10}},
    };
    const Activity::Type kinds[] = {Activity::Task, Activity::StartMilestone,
                                    Activity::FinishMilestone};
    for (const Way& way : kWays) {
        for (const auto& c : cases) {
            const bool moves = c.type == C::StartNoEarlier || c.type == C::FinishNoEarlier ||
                               c.type == C::MustStartOn || c.type == C::MustFinishOn;
            for (const int date : {18, 19, 20, 23})
                for (const bool driven : {false, true}) {
                    // Date 0: the type ignores its date, on each of the days.
                    if ((driven && !moves) || (c.date != 0 && c.date != date))
                        continue;
                    SCOPED_TRACE(::testing::Message()
                                 << way.name << ": kind " << c.kind << ", constraint " << c.type
                                 << " on " << date << (driven ? ", after P" : ""));
                    qvtest::ScheduleBuilder s;
                    s.fiveDay->addNonWork(
                        std::make_shared<schedule::Daily>(may(23).date(), may(24).date(), 1, 1));
                    Activity* p = driven ? s.add("P", 1) : nullptr;
                    Activity* a =
                        s.add(constrained("A", c.kind == X ? 2 : 0, c.type, date, kinds[c.kind]));
                    s.add("L", 10);
                    if (p)
                        s.link(p, a,
                               c.kind == FinishM ? Relationship::FinishToFinish
                                                 : Relationship::FinishToStart,
                               way.lagInHours ? schedule::BaseSpan{0, schedule::Hour} : days(0));
                    ASSERT_EQ(a->predecessors().size(), p ? 1u : 0u);
                    ASSERT_TRUE(runIn(s, way));
                    EXPECT_TRUE(hasDates(a, c.d));
                    EXPECT_EQ(s.manager().latestEarlyFinish(), may(29));
                }
        }
    }
}

// The day every milestone and flag is named by, in the table, the reports
// and the files, under every type on a work day (Friday 18), a Saturday
// (19) and a holiday (Wednesday 23), alone, with L (10 days) ending on 29
// as above: its early and its late moment, each named by one rule. A
// start milestone or flag stands where a day's work starts, and is named by
// that day. A finish milestone or flag is named by the day whose work it
// ends (the day before its moment), unless that day has no work: then, and
// where it waits at the first moment work not yet done may stand (the data
// date, the project start), by the day whose work follows it. "e" marks a
// moment that ends its day's work, "s" one that stands at its start. So
// the moments of the table above are named:
//   Start milestone (14, 18, 21, 24, 29 are all starts of work days): each
//      its own day, s. ASAP, ALAP 14, late 29; SNE, FNE 18, 21, 24, late 29;
//      MSO, MFO 18, 21, 24, late the same; SNL, FNL 14, late 18, 21, 24.
//   Finish milestone:
//      ASAP, ALAP: 14 is the project start, and Sunday 13 has no work:
//          14 s. Late 29: Monday 28 e.
//      SNE 18: 19 is the end of Friday 18: 18 e.  19: 21, Sunday 20 has no
//          work: 21 s.  23: 24, the holiday before it: 24 s.  Late 28 e.
//      MSO the same: 18 e, 21 s, 24 s; late the same as early.
//      FNE 18: 18 e.  19: 22, the end of Monday: 21 e.  23: 25: 24 e.
//          Late 28 e.
//      MFO: early as FNE, late the same as early.
//      SNL, FNL: 14 s; late 19: 18 e, 19: 18 e, 23: 22 e.
// No name is a Saturday, a Sunday or the holiday.
TEST(CpmConstraintTable, EveryMilestoneAndFlagIsNamedByAWorkDay)
{
    using C = Constraint;
    const Named s14{14, false}, s18{18, false}, s21{21, false}, s24{24, false}, s29{29, false};
    const Named e18{18, true}, e21{21, true}, e22{22, true}, e24{24, true}, e28{28, true};
    const struct {
        bool finishSide;
        Constraint::Type type;
        int date;
        Named early, late;
    } cases[] = {
        {false, C::AsSoonAsPossible, 0, s14, s29},
        {false, C::AsLateAsPossible, 0, s14, s29},
        {false, C::StartNoEarlier, 18, s18, s29},
        {false, C::StartNoEarlier, 19, s21, s29},
        {false, C::StartNoEarlier, 23, s24, s29},
        {false, C::FinishNoEarlier, 18, s18, s29},
        {false, C::FinishNoEarlier, 19, s21, s29},
        {false, C::FinishNoEarlier, 23, s24, s29},
        {false, C::MustStartOn, 18, s18, s18},
        {false, C::MustStartOn, 19, s21, s21},
        {false, C::MustStartOn, 23, s24, s24},
        {false, C::MustFinishOn, 18, s18, s18},
        {false, C::MustFinishOn, 19, s21, s21},
        {false, C::MustFinishOn, 23, s24, s24},
        {false, C::StartNoLater, 18, s14, s18},
        {false, C::StartNoLater, 19, s14, s21},
        {false, C::StartNoLater, 23, s14, s24},
        {false, C::FinishNoLater, 18, s14, s18},
        {false, C::FinishNoLater, 19, s14, s21},
        {false, C::FinishNoLater, 23, s14, s24},

        {true, C::AsSoonAsPossible, 0, s14, e28},
        {true, C::AsLateAsPossible, 0, s14, e28},
        {true, C::StartNoEarlier, 18, e18, e28},
        {true, C::StartNoEarlier, 19, s21, e28},
        {true, C::StartNoEarlier, 23, s24, e28},
        {true, C::MustStartOn, 18, e18, e18},
        {true, C::MustStartOn, 19, s21, s21},
        {true, C::MustStartOn, 23, s24, s24},
        {true, C::FinishNoEarlier, 18, e18, e28},
        {true, C::FinishNoEarlier, 19, e21, e28},
        {true, C::FinishNoEarlier, 23, e24, e28},
        {true, C::MustFinishOn, 18, e18, e18},
        {true, C::MustFinishOn, 19, e21, e21},
        {true, C::MustFinishOn, 23, e24, e24},
        {true, C::StartNoLater, 18, s14, e18},
        {true, C::StartNoLater, 19, s14, e18},
        {true, C::StartNoLater, 23, s14, e22},
        {true, C::FinishNoLater, 18, s14, e18},
        {true, C::FinishNoLater, 19, s14, e18},
        {true, C::FinishNoLater, 23, s14, e22},
    };
    const auto named = [](const NamedMoment& n) {
        return ::testing::Message() << n.instant << (n.atDayEnd ? " e" : " s");
    };
    for (const Way& way : kWays) {
        for (const auto& c : cases) {
            const Activity::Type kinds[2] = {
                c.finishSide ? Activity::FinishMilestone : Activity::StartMilestone,
                c.finishSide ? Activity::FinishFlag : Activity::StartFlag};
            for (const Activity::Type kind : kinds)
                for (const int date : {18, 19, 23}) {
                    if (c.date != 0 && c.date != date)
                        continue;
                    SCOPED_TRACE(::testing::Message() << way.name << ": kind " << kind
                                                      << ", constraint " << c.type << " on "
                                                      << date);
                    qvtest::ScheduleBuilder s;
                    s.fiveDay->addNonWork(
                        std::make_shared<schedule::Daily>(may(23).date(), may(24).date(), 1, 1));
                    Activity* a = s.add(constrained("A", 0, c.type, date, kind));
                    s.add("L", 10);
                    ASSERT_TRUE(runIn(s, way));
                    const MilestoneDays days(&s.manager(), may(14));
                    const NamedMoment early = days.milestone(*a, a->earlyStart());
                    const NamedMoment late = days.milestone(*a, a->lateStart());
                    EXPECT_EQ(early.instant.date(), may(c.early.day).date()) << named(early);
                    EXPECT_EQ(early.atDayEnd, c.early.atEnd) << named(early);
                    EXPECT_EQ(late.instant.date(), may(c.late.day).date()) << named(late);
                    EXPECT_EQ(late.atDayEnd, c.late.atEnd) << named(late);
                    // The table's start and finish columns show the same.
                    const ptime current = c.finishSide ? days.last(*a, a->currentLast())
                                                       : days.start(*a, a->currentStart());
                    EXPECT_EQ(current, early.instant);
                }
        }
    }
}

// A milestone not yet reached, with nothing before it, waits at the first
// moment work not yet done may stand: the data date under status on
// current, the project start under status on master (both Monday 14 but
// where a row says otherwise). It is named by that day, never the day
// before it, whether or not the day before has work; one already reached
// at the same moment is named by the day whose work it ended.
//   data date Mon 14 (Sunday 13 no work): at 14, named 14.
//   data date Tue 15 (Monday 14 a work day): at 15, named 15, not 14.
//   data date Sat 19: at Monday 21, named 21.
//   data date Wed 23 (holiday): at Thursday 24, named 24.
//   data date Thu 24 (after the holiday): at 24, named 24.
//   status on master, project start Tue 15: at 15, named 15.
//   after P (1 day, done on Monday 14, so finishing at 15; finish-to-finish
//     into a finish milestone, finish-to-start into a start milestone), data
//     date Tue 15: at 15, not reached: named 15.
//   reached: finished at 15 00:00 (the end of Monday 14): named 14, at the
//     day's end.
// A start milestone in the same place is named by the same day.
TEST(CpmConstraintTable, AMilestoneNotYetReachedIsNamedOnOrAfterTheDataDate)
{
    const struct {
        const char* name;
        int dataDate, projectStart;
        bool onMaster, afterDoneP, reached;
        int moment;
        Named finish;
    } cases[] = {
        {"data date Monday", 14, 14, false, false, false, 14, {14, false}},
        {"data date Tuesday", 15, 14, false, false, false, 15, {15, false}},
        {"data date Saturday", 19, 14, false, false, false, 21, {21, false}},
        {"data date on the holiday", 23, 14, false, false, false, 24, {24, false}},
        {"data date after the holiday", 24, 14, false, false, false, 24, {24, false}},
        {"project start Tuesday", 15, 15, true, false, false, 15, {15, false}},
        {"after work done", 15, 14, false, true, false, 15, {15, false}},
        {"reached", 15, 14, false, false, true, 15, {14, true}},
        // An actual date is the day the user gave, a day off too: reached
        // at Sunday 00:00, a finish milestone ended Saturday's day, a start
        // milestone started on the Sunday.
        {"reached on a day off", 22, 14, false, false, true, 20, {19, true}},
        // Finished where Monday's work starts (ticked finished where it
        // waited): named by that Monday, as it was shown.
        {"reached where Monday's work starts", 22, 14, false, false, true, 21, {21, false}},
    };
    for (const auto& c : cases)
        for (const Activity::Type kind : {Activity::FinishMilestone, Activity::FinishFlag,
                                          Activity::StartMilestone, Activity::StartFlag}) {
            const bool finishSide = kind == Activity::FinishMilestone || kind == Activity::FinishFlag;
            SCOPED_TRACE(::testing::Message() << c.name << ", kind " << kind);
            qvtest::ScheduleBuilder s(may(c.projectStart));
            s.fiveDay->addNonWork(
                std::make_shared<schedule::Daily>(may(23).date(), may(24).date(), 1, 1));
            Activity* p = nullptr;
            if (c.afterDoneP) {
                Activity values = qvtest::ScheduleBuilder::values("P", 1);
                values.setActualStart(may(14));
                values.setActualFinish(may(15));
                p = s.add(values);
            }
            Activity values = qvtest::ScheduleBuilder::values("M", 0, kind);
            if (c.reached)
                values.setActualStart(may(c.moment));
            Activity* m = s.add(values);
            // A finish milestone has no start to link to.
            if (p)
                s.link(p, m,
                       finishSide ? Relationship::FinishToFinish : Relationship::FinishToStart);
            ActivityManager& manager = s.manager();
            manager.setStatusOnMaster(c.onMaster);
            ASSERT_TRUE(manager.schedule(may(c.dataDate)));
            ASSERT_EQ(m->currentStart(), may(c.moment));

            const MilestoneDays days(&manager, may(c.dataDate));
            const NamedMoment n = days.milestone(*m, m->currentStart());
            const Named want = finishSide ? c.finish : Named{c.moment, false};
            EXPECT_EQ(n.instant.date(), may(want.day).date()) << n.instant;
            EXPECT_EQ(n.atDayEnd, want.atEnd);
        }
}

// A start flag that finishes with its predecessor stands where work
// resumes, not at the end of the predecessor's last day; a finish flag
// stands at that end. P (5 days) runs 14 to 19 (Friday 18 its last day)
// and drives each flag finish-to-finish. Start flag: 21, a seed with TF
// w(21, 26) = 5, late 21 + 5 work days = 28. Finish flag: 19, TF w(19,
// 26) = 5, late finishAfter(19, 5) = 26. P: TF 5 + w(19, 19 or 21) = 5.
TEST(CpmConstraintTable, AStartFlagFinishingWithItsPredecessorStandsWhereWorkResumes)
{
    const struct {
        Activity::Type kind;
        Dates flag;
    } cases[] = {
        {Activity::StartFlag, {21, 21, 28, 28, 5, 5}},
        {Activity::FinishFlag, {19, 19, 26, 26, 5, 5}},
    };
    for (const Way& way : kWays) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << way.name << ": type " << c.kind);
            qvtest::ScheduleBuilder s;
            Activity* p = s.add("P", 5);
            Activity* g = s.add("G", 0, c.kind);
            s.add("L", 10);
            s.link(p, g, Relationship::FinishToFinish,
                   way.lagInHours ? schedule::BaseSpan{0, schedule::Hour} : days(0));
            ASSERT_EQ(g->predecessors().size(), 1u);
            ASSERT_TRUE(runIn(s, way));
            EXPECT_TRUE(hasDates(g, c.flag));
            EXPECT_EQ(p->totalFloat(), days(5));
        }
    }
}

// Progress: a constraint never moves actual dates, but a finish constraint
// still caps the float against the end of its day. P (1 day, 14 to 15)
// drives X (2 days, MFO Fri 18), which drives S (1 day); L (10 days) ends
// on 26.
//   Started on Tuesday 15 with 1 day left: X runs from its actual start
//   for its 2 days, 15 to 17; S 17 to 18 with TF w(18, 26) = 6; X's TF
//   min(6, w(17, 19) = 2) = 2, late 17 to 19. P passes to a started
//   successor with no relationship float: TF 2.
//   Finished 14 to 16: its actual dates; S 16 to 17 with TF w(17, 26) = 7;
//   X's TF min(7, w(16, 19) = 3) = 3, late 17 to 19. P: TF 3.
TEST(CpmConstraintTable, AConstraintNeverMovesActualDates)
{
    const struct {
        const char* name;
        bool finished;
        Dates x;
        int predecessorFloat;
        double percent;
    } cases[] = {
        {"started", false, {15, 17, 17, 19, 2, 0}, 2, 50.0},
        {"finished", true, {14, 16, 17, 19, 3, 0}, 3, 100.0},
    };
    for (const Way& way : kWays) {
        if (!way.onMaster)
            continue;
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << way.name << ": " << c.name);
            qvtest::ScheduleBuilder s;
            Activity* p = s.add("P", 1);
            Activity values = constrained("X", 2, Constraint::MustFinishOn, 18);
            if (c.finished) {
                values.setActualStart(may(14));
                values.setActualFinish(may(16));
            } else {
                values.setActualStart(may(15));
                values.setRemainingDuration(days(1));
            }
            Activity* x = s.add(values);
            Activity* succ = s.add("S", 1);
            s.add("L", 10);
            linkIn(s, way, p, x);
            linkIn(s, way, x, succ);
            ASSERT_TRUE(runIn(s, way));

            EXPECT_TRUE(hasDates(x, c.x));
            EXPECT_EQ(x->actualStart(), may(c.finished ? 14 : 15));
            if (c.finished)
                EXPECT_EQ(x->actualFinish(), may(16));
            else
                EXPECT_TRUE(x->actualFinish().is_not_a_date_time());
            EXPECT_EQ(p->totalFloat(), days(c.predecessorFloat));
            EXPECT_DOUBLE_EQ(x->percentComplete(), c.percent);
        }
    }
}

}  // namespace cpmconstraintstest
