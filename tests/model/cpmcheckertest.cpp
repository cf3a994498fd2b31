/*
 * Tests the schedule checker that ActivityManager runs, and the explanations that excuse its
 * findings. A test builds a small network through the Schedule helper, runs the checker with
 * chosen limits, and then reads two things: the result per test in CPMResults and the lists of
 * activities the manager keeps per kind of finding. Explanations are stored before a run; the run
 * marks those it uses and takes the excused activities off the lists. The later tests follow these
 * entries when activities are deleted, put back, copied or cleared. Findings and explanations
 * refer to activities by address, which is why so many of the tests work with pointers.
 */
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "base/clock.h"
#include "managercompare.h"
#include "model/activitymanager.h"
#include "model/cpmchecker.h"

namespace cpmcheckertest {

using namespace schedule;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;
using E = ExplanationType;
using R = CPMResultType;

namespace {

// A schedule built from short descriptions. Activities are named in the
// order they are added, which is the order the checker walks them in.
class Schedule {
public:
    // The manager counts in days, as do the lags and the activities made here.
    Schedule() : m(Day) {}

    // The returned pointer is the manager's own activity, looked up by id, and not the local
    // value. The checker's lists and the explanations are keyed by that pointer.
    Activity* add(const std::string& id, Activity::Type type = Activity::Task)
    {
        Activity a(id, Day);
        a.setType(type);
        m.addActivity(a);
        return m.findActivity(id);
    }
    // Each activity linked to the next, so none but the ends is open.
    void chain(const std::vector<Activity*>& activities, int lag = 0)
    {
        // Writing i + 1 on the left keeps an empty list from wrapping round, as size() - 1 would.
        for (std::size_t i = 0; i + 1 < activities.size(); ++i)
            link(activities[i], activities[i + 1], lag);
    }
    // Lags are in days, and links run from the finish of the first to the start of the second.
    void link(Activity* p, Activity* s, int lag = 0)
    {
        Relationship r(p, s);
        r.setType(Relationship::FinishToStart);
        r.setLag({lag, Day});
        ASSERT_EQ(m.relate(r, true), ActivityManager::RelateAdded);
    }
    // The change is made on a copy and handed to updateActivity, so the stored activity is not
    // altered directly. The caller's pointer stays usable afterwards.
    template <typename Change>
    void change(Activity* a, Change change)
    {
        Activity values(*a);
        change(values);
        ASSERT_TRUE(m.updateActivity(values));
    }
    // Works for activities of this manager; ones it does not hold are refused, which would fail
    // the assertion.
    void explain(Activity* a, E type, const char* text = "agreed with the client")
    {
        ASSERT_TRUE(m.addExplanation(a, Explanation(text, type)));
    }
    // Which activities are critical is decided by the ids passed in, so no dates have to be
    // calculated. With the default empty set the percentage is 0, and such a run cannot pass as a
    // whole under the default limits.
    CPMResults run(const CPMParameters& p = {}, std::set<std::string> critical = {})
    {
        CPMResults r;
        m.runCpmChecker(p, r, [critical](const Activity& a) {
            return critical.count(std::string(a.getId().utf8_str())) != 0;
        });
        return r;
    }
    // Ids are returned in list order, so comparisons also check the order of the findings.
    std::vector<std::string> listed(E kind) const
    {
        std::vector<std::string> ids;
        for (const Activity* a : m.findings(kind))
            ids.emplace_back(a->getId().utf8_str());
        return ids;
    }
    // Looking up an explanation that does not exist throws, so this is for activities that were
    // given one of this kind.
    bool used(Activity* a, E kind) const { return m.explanationFor(kind, a).used; }

    ActivityManager m;
};

using Ids = std::vector<std::string>;

TEST(CpmCheckerNames, BothDirections)
{
    const std::vector<std::pair<E, const char*>> kinds = {
        {E::NoExplanation, "No Explanation"},
        {E::OpenStart, "Open Start"},
        {E::OpenFinish, "Open Finish"},
        {E::ExcessiveDuration, "Excessive Duration"},
        {E::ExcessiveLag, "Excessive Lag"},
        {E::ExcessiveTotalFloat, "Excessive Total Float"},
        {E::ExcessiveFreeFloat, "Excessive Free Float"},
        {E::NonExemptConstraint, "Non-Exempt Constraint"},
    };
    // The same table is read both ways, so a name that is spelled differently in the two functions
    // would fail.
    for (const auto& [kind, name] : kinds) {
        EXPECT_EQ(explanationTypeName(kind), name);
        EXPECT_EQ(explanationTypeOf(name), kind) << name;
    }
    // The lookup is case-sensitive and turns anything it does not know, the empty text included,
    // into NoExplanation.
    for (const char* unknown : {"open finish", "Constraint", ""})
        EXPECT_EQ(explanationTypeOf(unknown), E::NoExplanation) << unknown;
    // The kinds end at 7, so 8 has no name and gives an empty text.
    EXPECT_EQ(explanationTypeName(static_cast<E>(8)), "");

    const std::vector<std::pair<R, const char*>> results = {
        {R::Failed, "Failed"}, {R::Passed, "Passed"}, {R::Explained, "Explained"}};
    for (const auto& [result, name] : results) {
        EXPECT_EQ(cpmResultTypeName(result), name);
        EXPECT_EQ(cpmResultTypeOf(name), result);
    }
    // An unknown result name counts as Failed, so a misspelled word cannot turn into a pass.
    EXPECT_EQ(cpmResultTypeOf("passed"), R::Failed);
}

TEST(CpmChecker, DefaultsOfTheRecords)
{
    const CPMParameters p;
    // Compared as one vector, a mismatch prints the whole set of limits.
    EXPECT_EQ((std::vector<int>{p.openstart, p.openfin, p.excessfloat, p.excesstotalfloat,
                                p.excessdur, p.perclow, p.perchigh, p.constraints, p.excesslag}),
              (std::vector<int>{1, 1, 45, 45, 45, 10, 25, 1, 30}));
    const CPMResults r;
    // Before a run everything reads as failed and the run date is unset, so a record that was not
    // filled in cannot be taken for a pass.
    EXPECT_TRUE(r.dateran.is_not_a_date_time());
    EXPECT_FALSE(r.checkerPassed);
    EXPECT_EQ(r.parameters, p);
    for (R result : {r.openstart, r.openfinish, r.duration, r.lag, r.totalfloat, r.freefloat,
                     r.constraints, r.percentcritical})
        EXPECT_EQ(result, R::Failed);
}

// Open starts against the allowance of one: the first is exempt from the
// list, and the list itself may hold one more before the test fails.
TEST(CpmChecker, OpenStartAllowance)
{
    struct Case {
        int open;                 // activities without predecessors
        std::set<int> explained;  // their numbers (1-based) with an explanation
        R result;
        Ids listedAfter;
        std::set<int> usedAfter;
    };
    // With three open starts A1 is exempt and A2 and A3 are listed, one more than allowed, so the
    // test fails. Explaining A3 brings the list down to one and the result to Explained. With four
    // open starts, one explanation still leaves two listed, which is a failure, but that
    // explanation is marked as used and its activity leaves the list.
    const std::vector<Case> cases = {
        {1, {}, R::Passed, {}, {}},
        {2, {}, R::Passed, {"A2"}, {}},
        {3, {}, R::Failed, {"A2", "A3"}, {}},
        // The exempt first activity's explanation counts for nothing.
        {3, {1}, R::Failed, {"A2", "A3"}, {}},
        {3, {3}, R::Explained, {"A2"}, {3}},
        // Walking stops once enough are explained: A4's flag stays clear,
        // yet A4 leaves the list with the other explained ones.
        {4, {2, 3, 4}, R::Explained, {}, {2, 3}},
        {4, {4}, R::Failed, {"A2", "A3"}, {4}},
    };
    for (const Case& c : cases) {
        Schedule s;
        // Kept in the order of adding, which decides who is exempt: the first one is.
        std::vector<Activity*> open;
        for (int i = 1; i <= c.open; ++i)
            open.push_back(s.add("A" + std::to_string(i)));
        // One shared successor keeps the open finishes out of the picture.
        Activity* end = s.add("Z1");
        for (Activity* a : open)
            s.link(a, end);
        // The table counts from 1 and the vector from 0.
        for (int i : c.explained)
            s.explain(open[i - 1], E::OpenStart);

        const CPMResults r = s.run();
        const std::string name = std::to_string(c.open) + " open starts";
        EXPECT_EQ(r.openstart, c.result) << name;
        EXPECT_EQ(r.openfinish, R::Passed) << name;
        EXPECT_EQ(s.listed(E::OpenStart), c.listedAfter) << name;
        // A stored explanation survives the run either way; what differs is its used flag.
        for (int i : c.explained)
            EXPECT_EQ(s.used(open[i - 1], E::OpenStart), c.usedAfter.count(i) != 0)
                << name << ", A" << i;
    }
}

TEST(CpmChecker, OpenFinishesAndConstraintsUseTheirOwnAllowances)
{
    Schedule s;
    // The single activity without a predecessor falls under the default allowance of one, so open
    // starts pass without being listed.
    Activity* start = s.add("A1");
    std::vector<Activity*> ends;
    for (int i = 1; i <= 4; ++i) {
        ends.push_back(s.add("B" + std::to_string(i)));
        s.link(start, ends.back());
        s.change(ends.back(), [](Activity& a) {
            a.setConstraint(
                Constraint(Constraint::StartNoEarlier, time_from_string("2012-03-05 08:00:00")));
        });
    }
    CPMParameters p;
    // The two allowances differ from each other and from the default, so a mix-up would change the
    // lists. With three constraints allowed, B1 to B3 are exempt and B4 is listed, one against a
    // limit of three.
    p.openfin = 2;
    p.constraints = 3;
    const CPMResults r = s.run(p);
    // Four open finishes: two exempt, two listed, passing at two.
    EXPECT_EQ(r.openfinish, R::Passed);
    EXPECT_EQ(s.listed(E::OpenFinish), (Ids{"B3", "B4"}));
    EXPECT_EQ(r.constraints, R::Passed);
    EXPECT_EQ(s.listed(E::NonExemptConstraint), (Ids{"B4"}));
    EXPECT_EQ(r.openstart, R::Passed);
}

// Thresholds that allow nothing: every finding needs an explanation. Each
// threshold is passed exactly at its value and exceeded by one.
TEST(CpmChecker, ZeroAllowanceTests)
{
    Schedule s;
    Activity* a = s.add("A10");
    Activity* b = s.add("A20");
    Activity* c = s.add("A30");
    Activity* d = s.add("A40");
    // A lag of 30 equals the limit and passes, while 31 exceeds it. The finding is recorded on the
    // predecessor, A20.
    s.link(a, b, 30);
    s.link(b, c, 31);
    s.link(b, d, 40);  // a second long lag lists A20 once only
    s.link(c, d);
    // A10 sits exactly on the limit of 45 in three tests and must not appear in any of their
    // lists.
    s.change(a, [](Activity& x) {
        x.setDuration({45, Day});
        x.setFreeFloat({45, Day});
        x.setTotalFloat({45, Day});
    });
    // Counts only: units do not matter.
    s.change(c, [](Activity& x) {
        x.setDuration({46, Hour});
        x.setFreeFloat({46, Week});
        x.setTotalFloat({46, Day});
    });
    // The second excessive total float is there so that explaining one of them is not enough later
    // on.
    s.change(d, [](Activity& x) { x.setTotalFloat({90, Day}); });

    CPMResults r = s.run();
    EXPECT_EQ(s.listed(E::ExcessiveLag), (Ids{"A20"}));
    EXPECT_EQ(s.listed(E::ExcessiveDuration), (Ids{"A30"}));
    EXPECT_EQ(s.listed(E::ExcessiveFreeFloat), (Ids{"A30"}));
    EXPECT_EQ(s.listed(E::ExcessiveTotalFloat), (Ids{"A30", "A40"}));
    // There is no allowance here, so a single listed activity is enough to fail each of these
    // tests.
    for (R result : {r.lag, r.duration, r.freefloat, r.totalfloat})
        EXPECT_EQ(result, R::Failed);
    EXPECT_FALSE(r.checkerPassed);

    s.explain(b, E::ExcessiveLag);
    s.explain(c, E::ExcessiveDuration);
    s.explain(c, E::ExcessiveFreeFloat);
    s.explain(c, E::ExcessiveTotalFloat);
    // An explanation of another kind does not excuse the finding.
    s.explain(d, E::ExcessiveDuration);
    // The checker has to run again, because results and lists are not updated when an explanation
    // is added.
    r = s.run();
    EXPECT_EQ(r.lag, R::Explained);
    EXPECT_EQ(r.duration, R::Explained);
    EXPECT_EQ(r.freefloat, R::Explained);
    // A30's float is excused but A40 has none for this kind, so the test fails. A30 leaves the
    // list all the same and its explanation is marked as used.
    EXPECT_EQ(r.totalfloat, R::Failed);
    EXPECT_TRUE(s.used(b, E::ExcessiveLag));
    EXPECT_TRUE(s.used(c, E::ExcessiveTotalFloat));
    // A40's duration was not a finding, so the explanation stored for it stays unused.
    EXPECT_FALSE(s.used(d, E::ExcessiveDuration));
    EXPECT_EQ(s.listed(E::ExcessiveLag), Ids{});
    EXPECT_EQ(s.listed(E::ExcessiveTotalFloat), (Ids{"A40"}));
}

TEST(CpmChecker, FlagsAndHammocksAreNeverFindingsButCountInThePercentage)
{
    Schedule s;
    std::vector<Activity*> tasks;
    for (int i = 1; i <= 8; ++i)
        tasks.push_back(s.add("T" + std::to_string(i)));
    // The chain leaves T1 and T8 as the open ends, one each, which the default allowances cover.
    s.chain(tasks);
    // F1 gets a constraint and a float far above the limit, and F2 and H1 have no links at all. As
    // tasks they would turn up in several lists.
    Activity* flag = s.add("F1", Activity::StartFlag);
    s.add("F2", Activity::FinishFlag);
    s.add("H1", Activity::Hammock);
    s.change(flag, [](Activity& x) {
        x.setConstraint(
            Constraint(Constraint::MustStartOn, time_from_string("2012-03-05 08:00:00")));
        x.setTotalFloat({100, Day});
    });
    // 2 of 11: 18 %. Counting only the tasks would give 25 %, a failure.
    const CPMResults r = s.run({}, {"T1", "T2", "F1"});
    // F1 is named critical too but adds just to the number of activities: counting it as critical
    // would make 3 of 11, or 27 %, which is above the limit of 25.
    EXPECT_EQ(s.m.percentCritical(), 18);
    EXPECT_EQ(r.percentcritical, R::Passed);
    for (int k = 1; k <= kFindingKinds; ++k)
        EXPECT_EQ(s.listed(static_cast<E>(k)), Ids{}) << k;
    EXPECT_TRUE(r.checkerPassed);
}

// Percent critical must lie strictly between the limits; the percentage is
// truncated (1 of 7 is 14).
TEST(CpmChecker, PercentCriticalLimits)
{
    struct Case {
        int activities, critical, percent;
        R result;
    };
    // The default limits are 10 and 25. Exactly 10 and exactly 25 fail, while 11 and 24 pass. With
    // 1 of 7 the quotient 14.28 is cut to 14.
    for (const Case& c : std::vector<Case>{{10, 1, 10, R::Failed},
                                           {100, 11, 11, R::Passed},
                                           {7, 1, 14, R::Passed},
                                           {100, 24, 24, R::Passed},
                                           {4, 1, 25, R::Failed},
                                           {3, 0, 0, R::Failed}}) {
        Schedule s;
        std::vector<Activity*> all;
        std::set<std::string> critical;
        for (int i = 1; i <= c.activities; ++i) {
            all.push_back(s.add("A" + std::to_string(i)));
            // The first activities of the chain are the critical ones; which ones they are has no
            // influence on the percentage.
            if (i <= c.critical)
                critical.insert("A" + std::to_string(i));
        }
        // Linking them in a row keeps the other tests passing, so the overall result below depends
        // on the percentage alone.
        s.chain(all);
        const CPMResults r = s.run({}, critical);
        const std::string name = std::to_string(c.critical) + " of " + std::to_string(c.activities);
        EXPECT_EQ(s.m.percentCritical(), c.percent) << name;
        EXPECT_EQ(r.percentcritical, c.result) << name;
        EXPECT_EQ(r.checkerPassed, c.result == R::Passed) << name;
    }
}

TEST(CpmChecker, EmptyScheduleFailsOnlyThePercentage)
{
    const qrv::FixedClock clock(time_from_string("2013-04-05 06:07:08.5"));
    // The fixed clock has to be in place before the run, because the run takes its date from it.
    const qrv::ScopedClock installed(clock);
    Schedule s;
    CPMParameters p;
    p.perclow = -1;  // 0 would lie inside, but there is no percentage at all
    const CPMResults r = s.run(p);
    // The run date is kept in whole seconds, so the half second is cut off.
    EXPECT_EQ(r.dateran, time_from_string("2013-04-05 06:07:08"));
    // The result carries the limits it was made with, which lets it be read later without them.
    EXPECT_EQ(r.parameters, p);
    EXPECT_EQ(r.percentcritical, R::Failed);
    EXPECT_FALSE(r.checkerPassed);
    for (R result :
         {r.openstart, r.openfinish, r.duration, r.lag, r.totalfloat, r.freefloat, r.constraints})
        EXPECT_EQ(result, R::Passed);
}

TEST(CpmChecker, EachRunStartsFromEmptyLists)
{
    Schedule s;
    Activity* a = s.add("A1");
    Activity* b = s.add("A2");
    s.add("A3");
    // None of the three is linked, so A1 is exempt and the other two are listed.
    s.run();
    EXPECT_EQ(s.listed(E::OpenStart), (Ids{"A2", "A3"}));
    // A2 now has a predecessor. If the second run added to the old lists, A2 would still be there
    // and A3 would appear twice.
    s.link(a, b);
    s.run();
    EXPECT_EQ(s.listed(E::OpenStart), (Ids{"A3"}));
}

TEST(Explanations, StoreAndLookUp)
{
    Schedule s;
    Activity* a = s.add("A1");
    Activity* b = s.add("A2");

    Explanation first("late permit", E::OpenStart);
    // The flag normally comes from a run. Setting it here shows that storing an explanation does
    // not reset it.
    first.used = true;  // stored as given
    EXPECT_TRUE(s.m.addExplanation(a, first));
    EXPECT_TRUE(s.m.addExplanation(a, Explanation("long pour", E::ExcessiveDuration)));
    EXPECT_TRUE(s.m.addExplanation(b, Explanation("first try", E::OpenStart)));
    // There is one explanation per activity and kind, so the later text replaces the earlier one,
    // while other kinds of the same activity are separate.
    EXPECT_TRUE(s.m.addExplanation(b, Explanation("second try", E::OpenStart)));  // overwrites
    // The kinds that can be explained are 1 to 7; these values lie just outside and one is
    // negative.
    for (int bad : {0, 8, -1})
        EXPECT_FALSE(s.m.addExplanation(a, Explanation("x", static_cast<E>(bad)))) << bad;
    // The stranger has the same id as A1 but is a different object. It is refused because the
    // manager looks for its own activity and not for a matching id.
    Activity stranger("A1", Day);
    EXPECT_FALSE(s.m.addExplanation(&stranger, Explanation("x", E::OpenStart)));
    EXPECT_FALSE(s.m.addExplanation(nullptr, Explanation("x", E::OpenStart)));

    EXPECT_EQ(s.m.explanationFor(E::OpenStart, a), first);
    EXPECT_EQ(s.m.explanationFor(E::OpenStart, b).text, "second try");
    EXPECT_TRUE(s.m.isExplained(E::ExcessiveDuration, a));
    EXPECT_FALSE(s.m.isExplained(E::ExcessiveDuration, b));
    // Asking whether something is explained is harmless for an invalid kind and gives false,
    // whereas explanationFor throws.
    EXPECT_FALSE(s.m.isExplained(E::NoExplanation, a));

    // Turns the exception into its text, so that an invalid kind and a missing explanation can be
    // told apart; no exception gives a text of its own.
    const auto message = [&](E type, const Activity* x) {
        try {
            s.m.explanationFor(type, x);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message(E::NoExplanation, a), "invalid explanation type requested");
    EXPECT_EQ(message(static_cast<E>(8), a), "invalid explanation type requested");
    EXPECT_EQ(message(E::OpenFinish, a), "no explanation for requested activity");

    // The kinds are merged into one multimap with an entry per explanation: two for A1 and one for
    // A2, since the overwritten one is gone.
    const auto all = s.m.allExplanations();
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(all.count(a), 2u);
    // A multiset makes the comparison independent of the order in which the entries come back.
    std::multiset<std::string> kindsOfA;
    for (auto [it, end] = all.equal_range(a); it != end; ++it)
        kindsOfA.insert(std::string(explanationTypeName(it->second.type).utf8_str()));
    EXPECT_EQ(kindsOfA, (std::multiset<std::string>{"Excessive Duration", "Open Start"}));

    // The new set replaces everything stored before, A1's entries included, and an entry of kind
    // NoExplanation is skipped.
    s.m.replaceExplanations({{b, Explanation("only this", E::OpenFinish)},
                             {b, Explanation("ignored", E::NoExplanation)}});
    EXPECT_EQ(s.m.allExplanations().size(), 1u);
    EXPECT_EQ(s.m.explanationFor(E::OpenFinish, b).text, "only this");
    EXPECT_FALSE(s.m.isExplained(E::OpenStart, a));
}

// A schedule with findings of several kinds and explanations, checked.
struct CheckedSchedule : Schedule {
    // The expected state after the run: A10, A20 and A30 are open starts, of which A10 is exempt
    // and A20 explained, so A30 is listed. The lag of 40 lists A10. A30 has a successor, so its
    // open finish explanation is stored but not used. The run comes last, because the lists
    // reflect the network at that moment.
    CheckedSchedule()
    {
        a = add("A10");
        b = add("A20");
        c = add("A30");
        d = add("A40");
        e = add("A50");
        link(a, d, 40);
        link(c, d);
        link(d, e);
        change(b, [](Activity& x) { x.setDuration({50, Day}); });
        explain(b, E::OpenStart);
        explain(b, E::ExcessiveDuration, "curing time");
        explain(c, E::OpenFinish);
        run();
    }
    Activity *a, *b, *c, *d, *e;
};

TEST(Explanations, DeletingAnActivityDropsItsEntriesAndUndoPutsThemBack)
{
    CheckedSchedule s;
    ASSERT_EQ(s.listed(E::OpenStart), (Ids{"A30"}));
    ASSERT_EQ(s.listed(E::ExcessiveLag), (Ids{"A10"}));
    // A copy of the full manager, taken after the run, is the state that undo has to reproduce.
    const ActivityManager before(s.m);

    // A20 has explanations and C30 stays listed; delete A30, listed and
    // explained, in the middle of the index.
    const Activity* doomed = s.c;
    // The stored activity goes away with the deletion, so its values are saved first. The pointer
    // `doomed` is used for comparing addresses only and must not be followed after the deletion.
    const Activity values(*s.c);
    CheckerEntries removed;
    // The second argument collects what the checker held for the activity, so that it can be
    // handed back later.
    ASSERT_TRUE(s.m.deleteActivity("A30", &removed));
    for (int k = 1; k <= kFindingKinds; ++k) {
        const auto kind = static_cast<E>(k);
        for (const Activity* x : s.m.findings(kind))
            EXPECT_NE(x, doomed);
        EXPECT_EQ(s.m.explanations(kind).count(doomed), 0u);
    }
    // A20's two explanations remain out of three.
    EXPECT_EQ(s.m.allExplanations().size(), 2u);
    // The arrays start at 0 while the kinds start at 1, so kind k is found at k - 1.
    EXPECT_TRUE(removed.listPlaces[0].has_value());    // open starts
    ASSERT_TRUE(removed.explanations[1].has_value());  // open finishes
    EXPECT_EQ(removed.explanations[1]->type, E::OpenFinish);

    // Undo: the activity comes back under a new address with its link.
    Activity* back = const_cast<Activity*>(s.m.addActivity(values));
    Relationship r(back, s.m.findActivity("A40"));
    r.setType(Relationship::FinishToStart);
    ASSERT_EQ(s.m.relate(r, false), ActivityManager::RelateAdded);
    // This has to follow the adding, since the entries are attached to the new address. An
    // activity that merely has equal values but is not in the manager is refused.
    EXPECT_TRUE(s.m.restoreCheckerEntries(back, removed));
    Activity stranger(values);
    EXPECT_FALSE(s.m.restoreCheckerEntries(&stranger, removed));

    // The re-added activity now lists last; the rest must agree with the
    // state before.
    std::vector<std::string> differences = qvtest::managerDifferences(before, s.m);
    // rfind with position 0 matches at the very start of the line only, which makes it a prefix
    // test.
    differences.erase(
        std::remove_if(differences.begin(), differences.end(),
                       [](const std::string& line) { return line.rfind("listing #", 0) == 0; }),
        differences.end());
    EXPECT_EQ(differences, std::vector<std::string>{});
    // A30 is back on the list even though the checker has not run again.
    EXPECT_EQ(s.listed(E::OpenStart), (Ids{"A30"}));
}

TEST(Explanations, RestoreKeepsThePlaceInTheList)
{
    Schedule s;
    for (int i = 1; i <= 5; ++i)
        s.add("A" + std::to_string(i));
    s.run();
    ASSERT_EQ(s.listed(E::OpenStart), (Ids{"A2", "A3", "A4", "A5"}));
    const Activity values(*s.m.findActivity("A3"));
    CheckerEntries removed;
    ASSERT_TRUE(s.m.deleteActivity("A3", &removed));
    EXPECT_EQ(s.listed(E::OpenStart), (Ids{"A2", "A4", "A5"}));
    // The saved place puts A3 between A2 and A4; simply appending it would give A2, A4, A5, A3.
    ASSERT_TRUE(s.m.restoreCheckerEntries(s.m.addActivity(values), removed));
    EXPECT_EQ(s.listed(E::OpenStart), (Ids{"A2", "A3", "A4", "A5"}));
    // Restoring twice does not list it twice.
    ASSERT_TRUE(s.m.restoreCheckerEntries(s.m.findActivity("A3"), removed));
    EXPECT_EQ(s.listed(E::OpenStart), (Ids{"A2", "A3", "A4", "A5"}));

    // Nothing to hand back for an activity the checker never named.
    CheckerEntries none;
    // A1 was the exempt open start and open finish and has no explanation, so there is nothing to
    // collect for it.
    ASSERT_TRUE(s.m.deleteActivity("A1", &none));
    EXPECT_TRUE(none.empty());
}

TEST(Explanations, DeepCopyCarriesFindingsAndExplanations)
{
    CheckedSchedule s;
    const ActivityManager copy(s.m);
    // Equal contents and shared objects are checked separately: a copy that still pointed to the
    // original's activities could pass the first check.
    EXPECT_TRUE(qvtest::sameManager(s.m, copy));
    EXPECT_TRUE(qvtest::sharesNothing(s.m, copy));
    EXPECT_EQ(copy.percentCritical(), s.m.percentCritical());
    // The copy's explanations are its own.
    const Activity* b = copy.findActivity("A20");
    EXPECT_EQ(copy.explanationFor(E::ExcessiveDuration, b).text, "curing time");
    // The used flag set by the run is copied along with the text.
    EXPECT_TRUE(copy.explanationFor(E::ExcessiveDuration, b).used);
}

TEST(Explanations, ClearingTheActivitiesDropsTheirEntries)
{
    CheckedSchedule s;
    ASSERT_FALSE(s.m.allExplanations().empty());
    // Findings and explanations name activities by address, so they have to go when the activities
    // do; otherwise they would refer to objects the manager no longer holds.
    s.m.clearActivityIndexes();
    EXPECT_TRUE(s.m.allExplanations().empty());
    for (int k = 1; k <= kFindingKinds; ++k)
        EXPECT_TRUE(s.m.findings(static_cast<E>(k)).empty()) << k;
}

}  // namespace

}  // namespace cpmcheckertest
