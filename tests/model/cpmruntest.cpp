// The CPM run against dates worked out by hand on the "5 Day" calendar
// (Saturdays and Sundays off) in days; 2012-05-14 is a Monday. Finishes
// are exclusive: a task whose last work day is Friday 18 finishes on
// Saturday 19 at 00:00.
#include <gtest/gtest.h>

#include "base/notifier.h"
#include "base/text.h"
#include "logcapture.h"
#include "managercompare.h"
#include "projectdatescan.h"
#include "schedulebuilder.h"

namespace cpmruntest {

using boost::posix_time::ptime;
using qvtest::days;
using qvtest::may;
using schedule::BaseSpan;

namespace {

const char* const kLoopText =
    "A loop has been detected in your schedule at the activity\n"
    "you intended to be the project's starting activity. Due to\n"
    "the nature of this loop, the relationship causing the loop\n"
    "can't be determined. Realtime scheduling has been turned\n"
    "off if it was on. You can turn it back on in the Schedule menu.";

::testing::AssertionResult hasEarlyDates(const Activity* a, const ptime& start, const ptime& finish)
{
    if (a->earlyStart() == start && a->earlyFinish() == finish)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << a->getId() << " early " << a->earlyStart() << " .. " << a->earlyFinish()
           << ", expected " << start << " .. " << finish;
}

class CpmRun : public ::testing::Test {
protected:
    CpmRun() : guard(notifier) {}

    // A (3d) -> B (2d) -> C (1d), and D (1d) after A, all finish-to-start.
    void buildWorkedChain(BaseSpan lagAB = days(0))
    {
        A = s.add("A", 3);
        B = s.add("B", 2);
        C = s.add("C", 1);
        D = s.add("D", 1);
        s.link(A, B, Relationship::FinishToStart, lagAB);
        s.link(B, C);
        s.link(A, D);
    }

    ActivityManager& m() { return s.manager(); }

    qvtest::ScheduleBuilder s;
    qrv::RecordingNotifier notifier;
    qrv::ScopedNotifier guard;
    Activity *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;
};

}  // namespace

TEST_F(CpmRun, WorkedChainEarlyAndLateDatesFloatsAndLongestPath)
{
    buildWorkedChain();
    qvtest::LogCapture log;
    ASSERT_TRUE(m().schedule(may(14)));

    EXPECT_TRUE(hasEarlyDates(A, may(14), may(17)));
    EXPECT_TRUE(hasEarlyDates(B, may(17), may(19)));
    EXPECT_TRUE(hasEarlyDates(C, may(21), may(22)));
    EXPECT_TRUE(hasEarlyDates(D, may(17), may(18)));
    EXPECT_EQ(m().latestEarlyFinish(), may(22));
    EXPECT_EQ(m().earliestEarlyStart(), may(14));

    const struct {
        const Activity* a;
        int freeFloat, totalFloat;
        ptime lateStart, lateFinish;
        bool longestPath;
    } expected[] = {
        {A, 0, 0, may(14), may(17), true},
        {B, 0, 0, may(17), may(19), true},
        {C, 0, 0, may(21), may(22), true},
        {D, 2, 2, may(21), may(22), false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(qrv::toUtf8(e.a->getId()));
        EXPECT_EQ(e.a->freeFloat(), days(e.freeFloat));
        EXPECT_EQ(e.a->totalFloat(), days(e.totalFloat));
        EXPECT_EQ(e.a->lateStart(), e.lateStart);
        EXPECT_EQ(e.a->lateFinish(), e.lateFinish);
        EXPECT_EQ(e.a->isOnLongestPath(), e.longestPath);
        // The finish makes the early dates current.
        EXPECT_EQ(e.a->currentStart(), e.a->earlyStart());
        EXPECT_EQ(e.a->currentFinish(), e.a->earlyFinish());
        EXPECT_EQ(e.a->atCompletionDuration(), e.a->duration());
    }
    EXPECT_EQ(m().scheduledCount(), 4);
    EXPECT_EQ(m().projectStart(), may(14));
    EXPECT_EQ(m().projectFinish(), may(22));
    // One seed and three relationships.
    EXPECT_TRUE(log.contains("Schedule complexity: 4"));
    EXPECT_TRUE(notifier.messages().empty());
}

TEST_F(CpmRun, LagMovesTheSuccessorInWorkDays)
{
    buildWorkedChain(days(2));
    ASSERT_TRUE(m().schedule(may(14)));
    EXPECT_TRUE(hasEarlyDates(B, may(21), may(23)));
    EXPECT_TRUE(hasEarlyDates(C, may(23), may(24)));
}

TEST_F(CpmRun, EmptyScheduleCompletes)
{
    qvtest::LogCapture log;
    EXPECT_TRUE(m().schedule(may(14)));
    EXPECT_TRUE(log.contains("Schedule complexity: 0"));
    EXPECT_EQ(log.count(google::GLOG_ERROR), 0u);
    EXPECT_TRUE(notifier.messages().empty());
}

// P (5 days: Monday 14 to Saturday 19) drives S (2 days).
TEST(CpmRelationships, EveryTypeWithPositiveZeroAndNegativeLags)
{
    const struct {
        Relationship::Type type;
        int lag;
        int start, finish;
    } cases[] = {
        {Relationship::FinishToStart, 0, 21, 23},
        {Relationship::FinishToStart, 2, 23, 25},
        {Relationship::FinishToStart, -2, 17, 19},
        {Relationship::StartToStart, 0, 14, 16},
        {Relationship::StartToStart, 2, 16, 18},
        // Thursday 10 lies before the project start, which bounds it.
        {Relationship::StartToStart, -2, 14, 16},
        {Relationship::FinishToFinish, 0, 17, 19},
        // Two days of work after P's finish (Monday 21 and Tuesday 22)
        // finish at Wednesday 23 00:00; S's two days are those, so it
        // starts Monday 21, where the work counted back from its finish
        // begins (not at the end of Friday 18 where the count stops).
        {Relationship::FinishToFinish, 2, 21, 23},
        {Relationship::FinishToFinish, -1, 16, 18},
        {Relationship::StartToFinish, 5, 17, 19},
        {Relationship::StartToFinish, 3, 15, 17},
        {Relationship::StartToFinish, 0, 14, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " lag " << c.lag);
        qvtest::ScheduleBuilder s;
        Activity* p = s.add("P", 5);
        Activity* succ = s.add("S", 2);
        s.link(p, succ, c.type, days(c.lag));
        ASSERT_TRUE(s.manager().schedule(may(14)));
        EXPECT_TRUE(hasEarlyDates(p, may(14), may(19)));
        EXPECT_TRUE(hasEarlyDates(succ, may(c.start), may(c.finish)));
    }
}

TEST(CpmRelationships, TheLaterStartOfTwoPredecessorsWins)
{
    qvtest::ScheduleBuilder s;
    Activity* shortOne = s.add("P1", 1);
    Activity* longOne = s.add("P2", 4);
    Activity* x = s.add("X", 1);
    s.link(longOne, x);
    s.link(shortOne, x);
    ASSERT_TRUE(s.manager().schedule(may(14)));
    EXPECT_TRUE(hasEarlyDates(x, may(18), may(19)));
    EXPECT_EQ(shortOne->freeFloat(), days(3));
    EXPECT_EQ(longOne->freeFloat(), days(0));
}

// With the project starting on Saturday 12, nothing starts before Monday
// 14, not even a milestone whose predecessor puts it at the end of Friday.
TEST(CpmRelationships, NothingStartsBeforeTheFirstWorkTimeOfTheProject)
{
    qvtest::ScheduleBuilder s(may(12));
    Activity* a = s.add("A", 2);
    Activity* m = s.add("M", 0, Activity::FinishMilestone);
    s.link(a, m, Relationship::FinishToFinish, days(-2));
    ASSERT_TRUE(s.manager().schedule(may(12)));
    EXPECT_TRUE(hasEarlyDates(a, may(14), may(16)));
    EXPECT_TRUE(hasEarlyDates(m, may(14), may(14)));
}

TEST(CpmConstraints, EveryTypeOnAnActivityWithoutPredecessors)
{
    const struct {
        Constraint::Type type;
        int date;
        int start, finish;
    } cases[] = {
        {Constraint::AsSoonAsPossible, 0, 14, 16},
        {Constraint::StartNoEarlier, 16, 16, 18},
        {Constraint::StartNoEarlier, 11, 14, 16},
        {Constraint::FinishNoEarlier, 18, 17, 19},
        {Constraint::MustStartOn, 22, 22, 24},
        // Must-constraints hold even before the project start.
        {Constraint::MustStartOn, 11, 11, 15},
        {Constraint::MustFinishOn, 18, 17, 19},
        {Constraint::FinishNoLater, 15, 14, 16},
        {Constraint::StartNoLater, 11, 14, 16},
        {Constraint::AsLateAsPossible, 22, 14, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "constraint " << c.type << " on " << c.date);
        qvtest::ScheduleBuilder s;
        Activity values = qvtest::ScheduleBuilder::values("X", 2);
        values.setConstraint(Constraint(c.type, c.date ? may(c.date) : ptime()));
        Activity* x = s.add(values);
        ASSERT_TRUE(s.manager().schedule(may(14)));
        EXPECT_TRUE(hasEarlyDates(x, may(c.start), may(c.finish)));
    }
}

// P (3 days, Monday 14 to Thursday 17) drives X (2 days) finish-to-start.
TEST(CpmConstraints, EveryTypeOnADrivenActivity)
{
    const struct {
        Constraint::Type type;
        int date;
        int start, finish;
    } cases[] = {
        {Constraint::StartNoEarlier, 23, 23, 25},
        {Constraint::StartNoEarlier, 15, 17, 19},
        {Constraint::FinishNoEarlier, 25, 24, 26},
        {Constraint::FinishNoEarlier, 16, 17, 19},
        // The predecessor is ignored while the activity has not started.
        {Constraint::MustStartOn, 22, 22, 24},
        {Constraint::MustStartOn, 15, 15, 17},
        // The end of Friday 18 is Saturday 19; two work days back from it
        // start on Thursday 17, as without a predecessor.
        {Constraint::MustFinishOn, 18, 17, 19},
        {Constraint::FinishNoLater, 16, 17, 19},
        {Constraint::StartNoLater, 16, 17, 19},
        {Constraint::AsLateAsPossible, 16, 17, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "constraint " << c.type << " on " << c.date);
        qvtest::ScheduleBuilder s;
        Activity* p = s.add("P", 3);
        Activity values = qvtest::ScheduleBuilder::values("X", 2);
        values.setConstraint(Constraint(c.type, may(c.date)));
        Activity* x = s.add(values);
        s.link(p, x);
        ASSERT_TRUE(s.manager().schedule(may(14)));
        EXPECT_TRUE(hasEarlyDates(x, may(c.start), may(c.finish)));
    }
}

// P (3 days) drives X (2 days) to Thursday 17 and Friday 18, with or
// without a constraint that names no day, must-constraints included.
TEST(CpmConstraints, AConstraintWithoutADateConstrainsNothing)
{
    for (const Constraint::Type type :
         {Constraint::StartNoEarlier, Constraint::FinishNoEarlier, Constraint::FinishNoLater,
          Constraint::StartNoLater, Constraint::MustStartOn, Constraint::MustFinishOn}) {
        SCOPED_TRACE(::testing::Message() << "constraint " << type);
        qvtest::ScheduleBuilder s;
        Activity* p = s.add("P", 3);
        Activity values = qvtest::ScheduleBuilder::values("X", 2);
        values.setConstraint(Constraint(type, ptime()));
        Activity* x = s.add(values);
        s.link(p, x);
        ASSERT_TRUE(s.manager().schedule(may(14)));
        EXPECT_TRUE(hasEarlyDates(x, may(17), may(19)));
        EXPECT_EQ(x->totalFloat(), days(0));
    }
}

// Float caps of finish and start constraints: Z (3 days) alone ends the
// logic at Thursday 17; A (2 days, last work day Tuesday 15) -> B (1 day)
// has two days to spare before the project finish, Saturday 19 (set by C,
// 5 days). A finish constraint counts the whole of its day, on a driven
// path as at the end of the logic: A finishing on Tuesday 15 meets a
// constraint of that day with no float; one of Wednesday 16 leaves it the
// work up to Thursday 17, one day.
TEST(CpmConstraints, FinishAndStartConstraintsCapTheTotalFloat)
{
    const struct {
        const char* on;
        Constraint::Type type;
        int date;
        int totalFloat;
        int lateStart, lateFinish;
    } cases[] = {
        {"A", Constraint::AsSoonAsPossible, 0, 2, 16, 18},
        {"A", Constraint::FinishNoLater, 15, 0, 14, 16},
        {"A", Constraint::FinishNoLater, 16, 1, 15, 17},
        {"A", Constraint::StartNoLater, 15, 1, 15, 17},
        {"A", Constraint::FinishNoLater, 18, 2, 16, 18},
        // At the end of the logic the last day allowed is Tuesday 15, one
        // before Z's early last day.
        {"Z", Constraint::FinishNoLater, 15, -1, 11, 16},
        {"Z", Constraint::FinishNoLater, 17, 1, 15, 18},
        {"Z", Constraint::StartNoLater, 11, -1, 11, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.on << " constraint " << c.type << " on " << c.date);
        qvtest::ScheduleBuilder s;
        const auto make = [&](const char* id, int duration) {
            Activity values = qvtest::ScheduleBuilder::values(id, duration);
            if (std::string(id) == c.on && c.date)
                values.setConstraint(Constraint(c.type, may(c.date)));
            return s.add(values);
        };
        Activity* a = make("A", 2);
        Activity* b = make("B", 1);
        make("C", 5);
        Activity* z = make("Z", 3);
        s.link(a, b);
        ASSERT_TRUE(s.manager().schedule(may(14)));
        const Activity* x = std::string(c.on) == "A" ? a : z;
        EXPECT_EQ(x->totalFloat(), days(c.totalFloat));
        EXPECT_EQ(x->lateStart(), may(c.lateStart));
        EXPECT_EQ(x->lateFinish(), may(c.lateFinish));
    }
}

// Progress with the data date on Wednesday 16:
// X (4 days) started Monday 14 with 3 days left; Y (2 days, after X)
// started Tuesday 15 with 1 day left; F (1 day) finished on Monday 14;
// Z (1 day) follows F; W (2 days) stands alone; V (2 days) follows X.
TEST(CpmProgress, StartedAndFinishedActivitiesUnderBothStatusModes)
{
    const struct {
        const char* mode;
        bool onMaster, retainedLogic;
        int x[2], y[2], z[2], w[2], v[2];
    } cases[] = {
        {"status on master", true, true, {14, 18}, {15, 17}, {15, 16}, {14, 16}, {18, 22}},
        {"on current, retained logic",
         false,
         true,
         {14, 19},
         {15, 22},
         {16, 17},
         {16, 18},
         {21, 23}},
        {"on current, progress override",
         false,
         false,
         {14, 19},
         {15, 17},
         {16, 17},
         {16, 18},
         {21, 23}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        qvtest::ScheduleBuilder s;
        Activity xv = qvtest::ScheduleBuilder::values("X", 4);
        xv.setActualStart(may(14));
        xv.setRemainingDuration(days(3));
        Activity yv = qvtest::ScheduleBuilder::values("Y", 2);
        yv.setActualStart(may(15));
        yv.setRemainingDuration(days(1));
        Activity fv = qvtest::ScheduleBuilder::values("F", 1);
        fv.setActualStart(may(14));
        fv.setActualFinish(may(15));
        Activity* x = s.add(xv);
        Activity* y = s.add(yv);
        Activity* f = s.add(fv);
        Activity* z = s.add("Z", 1);
        Activity* w = s.add("W", 2);
        Activity* v = s.add("V", 2);
        s.link(x, y);
        s.link(f, z);
        s.link(x, v);
        ActivityManager& m = s.manager();
        m.setStatusOnMaster(c.onMaster);
        m.setRetainedLogic(c.retainedLogic);
        ASSERT_TRUE(m.schedule(may(16)));
        EXPECT_TRUE(hasEarlyDates(x, may(c.x[0]), may(c.x[1])));
        EXPECT_TRUE(hasEarlyDates(y, may(c.y[0]), may(c.y[1])));
        EXPECT_TRUE(hasEarlyDates(f, may(14), may(15)));
        EXPECT_TRUE(hasEarlyDates(z, may(c.z[0]), may(c.z[1])));
        EXPECT_TRUE(hasEarlyDates(w, may(c.w[0]), may(c.w[1])));
        EXPECT_TRUE(hasEarlyDates(v, may(c.v[0]), may(c.v[1])));
    }
}

// Work ahead of plan: A (10 days) started Monday 14 and has 2 days left
// on Wednesday 16. Its finish is two work days after the data date,
// Wednesday 16 and Thursday 17, so Friday 18; the plan's ten days from its
// start (to Saturday 26) are no floor under status on current. The same A
// after a finished predecessor finishes the same day, whatever the status
// rule for logic.
TEST(CpmProgress, WorkAheadOfPlanFinishesAfterItsRemainingDuration)
{
    const struct {
        const char* mode;
        bool retainedLogic, withPredecessor;
    } cases[] = {
        {"retained logic, no predecessor", true, false},
        {"retained logic, finished predecessor", true, true},
        {"progress override, no predecessor", false, false},
        {"progress override, finished predecessor", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        qvtest::ScheduleBuilder s;
        Activity av = qvtest::ScheduleBuilder::values("A", 10);
        av.setActualStart(may(14));
        av.setRemainingDuration(days(2));
        Activity* a = s.add(av);
        if (c.withPredecessor) {
            Activity pv = qvtest::ScheduleBuilder::values("P", 1);
            pv.setActualStart(may(11));
            pv.setActualFinish(may(12));
            s.link(s.add(pv), a);
        }
        ActivityManager& m = s.manager();
        m.setStatusOnMaster(false);
        m.setRetainedLogic(c.retainedLogic);
        ASSERT_TRUE(m.schedule(may(16)));
        EXPECT_TRUE(hasEarlyDates(a, may(14), may(18)));
    }
}

// Under status on current with retained logic, S (3d) gets the same start,
// Wednesday 16, from A (2d) by finish-to-start and from C (5d, finishing
// Saturday 19) by finish-to-finish. Its finish is that of its start,
// Saturday 19, in either listing order; the finish-to-start candidate
// counted by addWork, Monday 21, must not win when it happens to be last.
TEST(CpmProgress, AnUnstartedActivityTakesItsFinishFromItsStart)
{
    for (const bool aListedFirst : {true, false}) {
        SCOPED_TRACE(aListedFirst ? "A listed first" : "C listed first");
        qvtest::ScheduleBuilder s;
        Activity* a = aListedFirst ? s.add("A", 2) : nullptr;
        Activity* c = s.add("C", 5);
        if (!a)
            a = s.add("A", 2);
        Activity* succ = s.add("S", 3);
        s.link(a, succ);
        s.link(c, succ, Relationship::FinishToFinish);
        ActivityManager& m = s.manager();
        m.setStatusOnMaster(false);
        m.setRetainedLogic(true);
        ASSERT_TRUE(m.schedule(may(14)));
        EXPECT_TRUE(hasEarlyDates(succ, may(16), may(19)));
    }
}

TEST(CpmProgress, AFinishedActivityPassesItsActualDatesOn)
{
    qvtest::ScheduleBuilder s;
    Activity* p = s.add("P", 3);
    Activity fv = qvtest::ScheduleBuilder::values("F", 2);
    // Finished early, before its predecessor's planned finish.
    fv.setActualStart(may(14));
    fv.setActualFinish(may(16));
    Activity* f = s.add(fv);
    Activity* q = s.add("Q", 1);
    s.link(p, f);
    s.link(f, q);
    ASSERT_TRUE(s.manager().schedule(may(14)));
    EXPECT_TRUE(hasEarlyDates(f, may(14), may(16)));
    EXPECT_TRUE(hasEarlyDates(q, may(16), may(17)));
}

TEST(CpmBackward, RelationshipFloatAndTheLongestPath)
{
    // A successor already started: zero relationship float across the gap.
    {
        qvtest::ScheduleBuilder s;
        Activity* p = s.add("P", 1);
        Activity sv = qvtest::ScheduleBuilder::values("S", 2);
        sv.setActualStart(may(17));
        Activity* succ = s.add(sv);
        s.link(p, succ);
        ASSERT_TRUE(s.manager().schedule(may(14)));
        EXPECT_TRUE(hasEarlyDates(succ, may(17), may(19)));
        EXPECT_EQ(p->freeFloat(), days(0));
        EXPECT_EQ(p->totalFloat(), days(0));
    }
    // A lag in hours on activities in days: its count is taken as it is.
    {
        qvtest::ScheduleBuilder s;
        Activity* p = s.add("P", 1);
        Activity* succ = s.add("S", 2);
        s.link(p, succ, Relationship::FinishToStart, BaseSpan{2, schedule::Hour});
        ASSERT_TRUE(s.manager().schedule(may(14)));
        EXPECT_TRUE(hasEarlyDates(succ, may(15, 2), may(17)));
        EXPECT_EQ(p->freeFloat(), days(-2));
    }
    // Two activities end the logic at the project finish.
    {
        qvtest::ScheduleBuilder s;
        Activity* x = s.add("X", 3);
        Activity* y = s.add("Y", 3);
        Activity* lone = s.add("L", 1);
        ASSERT_TRUE(s.manager().schedule(may(14)));
        for (const Activity* a : {x, y}) {
            EXPECT_TRUE(a->isOnLongestPath());
            EXPECT_EQ(a->totalFloat(), days(0));
            EXPECT_EQ(a->lateStart(), a->earlyStart());
            EXPECT_EQ(a->lateFinish(), a->earlyFinish());
        }
        EXPECT_FALSE(lone->isOnLongestPath());
        EXPECT_EQ(lone->totalFloat(), days(2));
    }
}

// A (1 day) drives B (3 days), which ends at the project finish, and C
// (1 day), whose constraint gives it negative float. Whichever successor is
// visited first, the driving chain Z -> A -> B is flagged.
TEST(CpmBackward, ADrivingChainToTheFinishIsFlaggedWhateverTheOrder)
{
    for (const bool bListedFirst : {true, false}) {
        for (const auto order : {ActivityManager::RelaxationOrder::DepthFirst,
                                 ActivityManager::RelaxationOrder::Topological}) {
            SCOPED_TRACE(::testing::Message() << bListedFirst << " " << int(order));
            qvtest::ScheduleBuilder s;
            Activity* z = s.add("Z", 1);
            Activity* a = s.add("A", 1);
            Activity cv = qvtest::ScheduleBuilder::values("C", 1);
            cv.setConstraint(Constraint(Constraint::FinishNoLater, may(14)));
            Activity* b = bListedFirst ? s.add("B", 3) : nullptr;
            Activity* c = s.add(cv);
            if (!b)
                b = s.add("B", 3);
            s.link(z, a);
            s.link(a, bListedFirst ? b : c);
            s.link(a, bListedFirst ? c : b);
            s.manager().setRelaxationOrder(order);
            ASSERT_TRUE(s.manager().schedule(may(14)));
            EXPECT_TRUE(b->isOnLongestPath());
            EXPECT_TRUE(a->isOnLongestPath());
            EXPECT_TRUE(z->isOnLongestPath());
            EXPECT_FALSE(c->isOnLongestPath());
            EXPECT_EQ(a->totalFloat(), days(-2));
            EXPECT_EQ(z->totalFloat(), days(-2));
        }
    }
}

TEST_F(CpmRun, LoopsAreLoggedReportedAndNeverRunForever)
{
    const struct {
        const char* name;
        std::vector<std::string> unhit;
    } cases[] = {
        {"closed loop",
         {"Unhit Activity: L1 (1 predecessors; 1 successors)",
          "Unhit Activity: L2 (1 predecessors; 1 successors)"}},
        {"loop behind a start",
         {"Unhit Activity: L1 (2 predecessors; 1 successors; hit predecessors: S )",
          "Unhit Activity: L2 (1 predecessors; 2 successors)"}},
        {"self relationship",
         {"Unhit Activity: L1 (2 predecessors; 2 successors; hit "
          "predecessors: S )"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::ScheduleBuilder b;
        Activity* start = b.add("S", 2);
        Activity* l1 = b.add("L1", 2);
        Activity* after = b.add("Y", 1);
        const std::string name = c.name;
        if (name == "self relationship") {
            b.link(start, l1);
            Relationship self(l1, l1);
            self.setType(Relationship::FinishToStart);
            l1->addSuccessor(self);
            l1->addPredecessor(self);
            b.link(l1, after);
        } else {
            Activity* l2 = b.add("L2", 3);
            if (name == "loop behind a start")
                b.link(start, l1);
            b.link(l1, l2, Relationship::FinishToStart, days(0), false);
            b.link(l2, l1, Relationship::FinishToStart, days(0), false);
            if (name == "loop behind a start")
                b.link(l2, after);
        }
        b.link(start, after);

        qvtest::LogCapture log;
        notifier.clear();
        ActivityManager& m = b.manager();
        EXPECT_FALSE(m.schedule(may(14)));
        for (const std::string& line : c.unhit)
            EXPECT_TRUE(log.contains(line, google::GLOG_ERROR)) << line;
        EXPECT_EQ(log.count(google::GLOG_ERROR), c.unhit.size());
        ASSERT_EQ(notifier.messages().size(), 1u);
        EXPECT_EQ(notifier.messages()[0].caption, "Loop Detected");
        EXPECT_EQ(notifier.messages()[0].message, kLoopText);
        // Reached activities have fresh early dates; nothing else changed.
        EXPECT_TRUE(hasEarlyDates(start, may(14), may(16)));
        EXPECT_TRUE(hasEarlyDates(after, may(16), may(17)));
        EXPECT_TRUE(after->currentStart().is_not_a_date_time());
        EXPECT_FALSE(start->isOnLongestPath());
        EXPECT_EQ(m.scheduledCount(), 0);
    }
}

TEST(CpmHammocks, SpanTheActivitiesTheyAreRelatedTo)
{
    // Links to the hammock from the worked chain A (14 to 17) -> B -> C
    // (21 to 22).
    const struct {
        const char* name;
        bool fromA;
        Relationship::Type aType;
        bool fromC;
        Relationship::Type cType;
        bool onMaster;
        int start, finish, duration;
    } cases[] = {
        {"start to start, finish to finish", true, Relationship::StartToStart, true,
         Relationship::FinishToFinish, true, 14, 22, 6},
        {"start side only: the project finish", true, Relationship::StartToStart, false,
         Relationship::Unset, true, 14, 22, 6},
        {"finish side only: the project start", false, Relationship::Unset, true,
         Relationship::FinishToFinish, true, 14, 22, 6},
        // On current the chain starts on the data date, Wednesday 16.
        {"finish side only: the data date", false, Relationship::Unset, true,
         Relationship::FinishToFinish, false, 16, 24, 6},
        // C's finish offered as the start and A's start as the finish.
        {"swapped", true, Relationship::StartToFinish, true, Relationship::FinishToStart, true, 14,
         22, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvtest::ScheduleBuilder s;
        Activity* a = s.add("A", 3);
        Activity* b = s.add("B", 2);
        Activity* cc = s.add("C", 1);
        Activity hv = qvtest::ScheduleBuilder::values("H", 1, Activity::Hammock);
        hv.setTotalFloat(days(7));
        Activity* h = s.add(hv);
        s.link(a, b);
        s.link(b, cc);
        if (c.fromA)
            s.link(a, h, c.aType);
        if (c.fromC)
            s.link(cc, h, c.cType);
        ActivityManager& m = s.manager();
        m.setStatusOnMaster(c.onMaster);
        ASSERT_TRUE(m.schedule(may(16)));
        EXPECT_TRUE(hasEarlyDates(h, may(c.start), may(c.finish)));
        EXPECT_EQ(h->duration(), days(c.duration));
        // Hammocks take no part in the backward pass.
        EXPECT_EQ(h->totalFloat(), days(7));
        // C's only successor is the hammock: it still ends the logic.
        EXPECT_TRUE(cc->isOnLongestPath());
        EXPECT_EQ(cc->totalFloat(), days(0));
        EXPECT_EQ(a->totalFloat(), days(0));
    }
}

// The hammock still holds the dates of the run before while the project
// finish is taken; the finish must come from the activities themselves.
TEST(CpmHammocks, TheProjectFinishNeverComesFromAHammock)
{
    qvtest::ScheduleBuilder s;
    Activity* a = s.add("A", 3);
    Activity* b = s.add("B", 2);
    Activity* c = s.add("C", 1);
    Activity* h = s.add("H", 1, Activity::Hammock);
    s.link(a, b);
    s.link(b, c);
    s.link(a, h, Relationship::StartToStart);
    s.link(c, h, Relationship::FinishToFinish);
    ActivityManager& m = s.manager();
    ASSERT_TRUE(m.schedule(may(14)));
    EXPECT_TRUE(hasEarlyDates(h, may(14), may(22)));

    Activity shorter(*b);
    shorter.setDuration(days(1));
    m.updateActivity(shorter);
    ASSERT_TRUE(m.schedule(may(14)));
    EXPECT_TRUE(hasEarlyDates(c, may(18), may(19)));
    EXPECT_EQ(m.latestEarlyFinish(), may(19));
    EXPECT_EQ(c->totalFloat(), days(0));
    EXPECT_TRUE(c->isOnLongestPath());
    EXPECT_TRUE(hasEarlyDates(h, may(14), may(19)));
}

// A first schedule moves every activity, and the date indexes are laid out
// anew; a hammock's dates are set after the other passes copied theirs.
// The project's dates and later edits then agree with a scan.
TEST(CpmHammocks, AFirstScheduleLeavesTheProjectDatesAsAScanFindsThem)
{
    const auto scan = qvtest::scanProjectDate;
    for (const bool withHammock : {false, true}) {
        SCOPED_TRACE(withHammock ? "with a hammock" : "without a hammock");
        qvtest::ScheduleBuilder s;
        // The hammock first, so that it is not the last one finished.
        Activity* h = withHammock ? s.add("H", 1, Activity::Hammock) : nullptr;
        Activity* a = s.add("A", 3);
        Activity* b = s.add("B", 2);
        Activity* c = s.add("C", 1);
        s.link(a, b);
        s.link(b, c);
        if (h) {
            s.link(a, h, Relationship::StartToStart);
            s.link(c, h, Relationship::FinishToFinish);
        }
        ActivityManager& m = s.manager();
        ASSERT_TRUE(m.projectFinish().is_not_a_date_time());
        ASSERT_TRUE(m.schedule(may(14)));
        if (h)
            EXPECT_TRUE(hasEarlyDates(h, may(14), may(22)));
        EXPECT_EQ(m.projectStart(), may(14));
        EXPECT_EQ(m.projectFinish(), may(22));

        // Each entry is found where the new layout put it.
        Activity longer(*b);
        longer.setDuration(days(4));
        ASSERT_TRUE(m.updateActivity(longer));
        ASSERT_TRUE(m.schedule(may(14)));
        EXPECT_EQ(m.projectFinish(), may(24));
        EXPECT_EQ(m.projectFinish(), scan(m, false));
        ASSERT_TRUE(m.deleteActivity("A"));
        EXPECT_EQ(m.projectStart(), scan(m, true));
        EXPECT_EQ(m.projectFinish(), scan(m, false));
        ASSERT_TRUE(m.deleteActivity("C"));
        EXPECT_EQ(m.projectStart(), scan(m, true));
        EXPECT_EQ(m.projectFinish(), scan(m, false));
    }
}

TEST_F(CpmRun, ProgressOnScheduleRecordsWorkAsPlanned)
{
    buildWorkedChain();
    ASSERT_TRUE(m().schedule(may(14)));

    // A date inside A.
    ActivityManager inside(m());
    inside.progressOnSchedule(may(16));
    const Activity* a = inside.findActivity("A");
    EXPECT_EQ(a->actualStart(), may(14));
    EXPECT_FALSE(a->isFinished());
    EXPECT_EQ(a->remainingDuration(), days(1));
    EXPECT_FALSE(inside.findActivity("B")->isStarted());

    // Friday 18: A finished as planned, B half done, C untouched.
    ActivityManager later(m());
    later.progressOnSchedule(may(18));
    a = later.findActivity("A");
    const Activity* b = later.findActivity("B");
    EXPECT_TRUE(a->isFinished());
    EXPECT_EQ(a->actualStart(), may(14));
    EXPECT_EQ(a->actualFinish(), may(17));
    EXPECT_EQ(b->actualStart(), may(17));
    EXPECT_EQ(b->remainingDuration(), days(1));
    EXPECT_FALSE(later.findActivity("C")->isStarted());

    // B's current finish moved past its early finish: by the early dates
    // no work is left, so it finishes at its current finish.
    ActivityManager moved(m());
    Activity values(*moved.findActivity("B"));
    values.setCurrentFinish(may(23));
    moved.updateActivity(values);
    moved.progressOnSchedule(may(21));
    b = moved.findActivity("B");
    EXPECT_TRUE(b->isFinished());
    EXPECT_EQ(b->actualFinish(), may(23));
    EXPECT_EQ(b->remainingDuration().count, 0);
}

// Activities added after the last run (automatic scheduling off) have no
// early dates: their progress counts from their current dates, and one
// without those keeps its remaining duration.
TEST_F(CpmRun, ProgressOnScheduleOfActivitiesNoRunHasDated)
{
    buildWorkedChain();
    ASSERT_TRUE(m().schedule(may(14)));
    // Tuesday 15 to Tuesday 22: five work days (15 to 18, 21).
    Activity e = qvtest::ScheduleBuilder::values("E", 5);
    e.setCurrentStart(may(15));
    e.setCurrentFinish(may(22));
    s.add(e);
    // Only a start.
    Activity f = qvtest::ScheduleBuilder::values("F", 4);
    f.setCurrentStart(may(16));
    s.add(f);
    ASSERT_TRUE(m().findActivity("E")->earlyStart().is_not_a_date_time());

    // Friday 18 at 00:00: 15 to 17 done, 18 and 21 left.
    m().progressOnSchedule(may(18));
    const Activity* progressed = m().findActivity("E");
    EXPECT_EQ(progressed->actualStart(), may(15));
    EXPECT_FALSE(progressed->isFinished());
    EXPECT_EQ(progressed->remainingDuration(), days(2));
    const Activity* started = m().findActivity("F");
    EXPECT_EQ(started->actualStart(), may(16));
    EXPECT_FALSE(started->isFinished());
    EXPECT_EQ(started->remainingDuration(), days(4));

    // Past its current finish it is finished there.
    m().progressOnSchedule(may(23));
    EXPECT_TRUE(progressed->isFinished());
    EXPECT_EQ(progressed->actualFinish(), may(22));
}

TEST_F(CpmRun, ACopyCarriesTheRunState)
{
    buildWorkedChain();
    m().setStatusOnMaster(false);
    m().setRetainedLogic(false);
    ASSERT_TRUE(m().schedule(may(14)));
    const ActivityManager copy(m());
    EXPECT_TRUE(qvtest::sameManager(m(), copy));
    EXPECT_FALSE(copy.isStatusOnMaster());
    EXPECT_FALSE(copy.isRetainedLogic());
}

}  // namespace cpmruntest
