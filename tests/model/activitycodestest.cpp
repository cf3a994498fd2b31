/*
 * Exercises how ActivityManager keeps three things in step: the codes with their listed values,
 * the values carried under an activity identifier, and the index from a (code, value) pair to its
 * carriers. Most tests start from CodedSchedule, edit the manager and read the result back from
 * both the identifier side and the index side, because an edit that reached one of them alone
 * would otherwise go unnoticed. Answers are turned into space-separated text, so their order is
 * checked along with their content. Two wider tests close the set: one undoes a chain of edits
 * from answers gathered on the way, the other compares the manager with a plain map after each of
 * 3000 random steps.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.h"
#include "logcapture.h"
#include "managercompare.h"
#include "model/activitymanager.h"

namespace activitycodestest {

// Readable failures; internal linkage keeps it from meeting another test's.
static void PrintTo(const wxString& s, std::ostream* out)
{
    *out << '"' << qrv::toUtf8(s) << '"';
}

namespace {

using CodeValues = ActivityManager::CodeValues;
using CodeValueLists = ActivityManager::CodeValueLists;
using Pair = ActivityManager::CodeValuePair;

// Keeps the order given, so comparing the text also checks the order; no activities give an empty
// text. The pointers are followed unchecked, so the list must hold no null.
std::string idsOf(const std::vector<const Activity*>& activities)
{
    std::string out;
    for (const Activity* a : activities)
        out += (out.empty() ? "" : " ") + qrv::toUtf8(a->getId());
    return out;
}

// Reads a copy of the code in the order the code lists its values, which is not sorted: Phase
// gives "Design Build Test".
std::string valuesOf(const ActivityManager& m, const wxString& code)
{
    std::string out;
    for (const wxString& v : m.copyActivityCode(code).getValues())
        out += (out.empty() ? "" : " ") + qrv::toUtf8(v);
    return out;
}

// Phase lists Design, Build, Test; Area North, South; Crew nothing.
//   A1  Phase=Build Area=North
//   A2  Phase=Build Area=South
//   A10 Phase=Build
//   B1  Phase=Test  Area=North Crew=<none>
struct CodedSchedule {
    // The activities go in out of text order, so a sorted answer must come from the manager and
    // not from insertion. The values are listed before any activity takes one; otherwise
    // setCodeValues would append them in order of use and Build would come before Design.
    CodedSchedule()
    {
        for (const char* id : {"A2", "B1", "A10", "A1"})
            m.addActivity(Activity(id, schedule::Day));
        m.addActivityCode("Phase");
        m.addActivityCode("Area");
        m.addActivityCode("Crew");
        for (const char* v : {"Design", "Build", "Test"})
            m.addActivityCodeValue("Phase", v);
        m.addActivityCodeValue("Area", "North");
        m.addActivityCodeValue("Area", "South");
        m.setCodeValues("A1", {{"Phase", "Build"}, {"Area", "North"}});
        m.setCodeValues("A2", {{"Phase", "Build"}, {"Area", "South"}});
        m.setCodeValues("A10", {{"Phase", "Build"}});
        m.setCodeValues("B1", {{"Phase", "Test"}, {"Area", "North"}, {"Crew", "<none>"}});
    }
    ActivityManager m{schedule::Day};
};

TEST(ActivityCodes, CodeListOperations)
{
    CodedSchedule s;
    ActivityManager& m = s.m;
    // A name already held is refused, whether it comes as text or as a finished code. Names are
    // compared with case, so "phase" becomes a second code beside "Phase" while "PHASE" stays
    // unknown.
    EXPECT_FALSE(m.addActivityCode("Phase"));
    EXPECT_TRUE(m.addActivityCode("phase"));
    EXPECT_FALSE(m.addActivityCode(ActivityCode("Area")));
    EXPECT_TRUE(m.hasActivityCode("phase"));
    EXPECT_FALSE(m.hasActivityCode("PHASE"));
    EXPECT_EQ(m.getActivityCode("Nothing"), nullptr);

    // A copy, not the held code.
    ActivityCode copy = m.copyActivityCode("Phase");
    copy.addValue("Extra");
    EXPECT_EQ(valuesOf(m, "Phase"), "Design Build Test");
    // An unknown name gives a nameless code here, where getActivityCode gives a null pointer.
    EXPECT_EQ(m.copyActivityCode("Nothing").getName(), "");

    EXPECT_FALSE(m.addActivityCodeValue("Nothing", "X"));
    // An activity may carry the reserved text, but a code may not list it.
    EXPECT_FALSE(m.addActivityCodeValue("Phase", "<none>"));
    EXPECT_TRUE(m.addActivityCodeValue("Crew", "C1"));

    std::vector<wxString> names;
    CodeValueLists lists;
    m.listActivityCodes(names, lists);
    // The names come in the order the codes were added, so the late "phase" stands last.
    EXPECT_EQ(names, (std::vector<wxString>{"Phase", "Area", "Crew", "phase"}));
    // A code without values has no entry.
    EXPECT_EQ(lists, (CodeValueLists{{"Phase", {"Design", "Build", "Test"}},
                                     {"Area", {"North", "South"}},
                                     {"Crew", {"C1"}}}));

    // Unknown keys are ignored; the answer holds what was replaced.
    const CodeValueLists before = m.setActivityCodeValues({{"Area", {"East"}}, {"Nowhere", {"Y"}}});
    EXPECT_EQ(before, (CodeValueLists{{"Area", {"North", "South"}}}));
    EXPECT_EQ(m.codeValues("Area"), (CodeValueList{"East"}));
    // Activities keep values their code no longer lists.
    EXPECT_EQ(m.codeValueOf("A1", "Area"), "North");

    // The capture has to exist before the look-up whose error it is to see. An unknown code gives
    // an empty list and an error in the log, not an exception.
    qvtest::LogCapture log;
    EXPECT_TRUE(m.codeValues("Nothing").empty());
    EXPECT_TRUE(log.contains("Code \"Nothing\" not found while trying to retrieve values",
                             google::GLOG_ERROR));
}

TEST(ActivityCodes, SettingValuesKeepsTheIndex)
{
    CodedSchedule s;
    ActivityManager& m = s.m;

    // A code that does not exist: false, but stored and indexed.
    EXPECT_FALSE(m.setCodeValue("A1", "Ghost", "G"));
    // Storing does not depend on the code being known, so the false above tells only that no
    // code's list grew.
    EXPECT_EQ(m.codeValueOf("A1", "Ghost"), "G");
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Ghost", "G"})), "A1");

    // New to the code: true, and the code lists it.
    EXPECT_TRUE(m.setCodeValue("A10", "Area", "West"));
    EXPECT_EQ(valuesOf(m, "Area"), "North South West");
    // A second value moves the activity between the pairs.
    EXPECT_FALSE(m.setCodeValue("A10", "Area", "North"));
    EXPECT_EQ(m.codeValuesOf("A10"), (CodeValues{{"Phase", "Build"}, {"Area", "North"}}));
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Area", "West"})), "");
    // A10 got the value last but stands between A1 and B1: carriers come in identifier order, not
    // in order of assignment.
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Area", "North"})), "A1 A10 B1");

    // A known activity without the code and an identifier nobody holds give the same text, so this
    // answer cannot tell the two apart.
    EXPECT_EQ(m.codeValueOf("A10", "Crew"), "<unassigned>");
    EXPECT_EQ(m.codeValueOf("Z9", "Crew"), "<unassigned>");
    EXPECT_TRUE(m.hasCodeValue("B1", "Crew"));
    EXPECT_TRUE(m.hasCodeValue("B1", "Crew", "<none>"));
    EXPECT_FALSE(m.hasCodeValue("B1", "Crew", "<None>"));
    EXPECT_FALSE(m.hasCodeValue("A1", "Crew"));
    // Asking for certain codes narrows the answer to those B1 carries; the unknown code is
    // dropped, not reported as <unassigned>.
    EXPECT_EQ(m.codeValuesOf("B1", {"Crew", "Phase", "Nothing"}),
              (CodeValues{{"Phase", "Test"}, {"Crew", "<none>"}}));

    // Activities that have or had values, by identifier: one whose values
    // were all removed is there with none.
    m.addActivity(Activity("C1", schedule::Day));
    // C1 never had a value and gets no entry, and the null pointer is passed over, so these four
    // inputs give two results.
    const std::vector<const Activity*> some{m.findActivity("B1"), m.findActivity("A10"),
                                            m.findActivity("C1"), nullptr};
    m.clearCodeValues("A10");
    EXPECT_FALSE(m.hasCodeValue("A10", "Phase"));
    const auto byId = m.codeValuesOfActivities(some);
    EXPECT_EQ(byId, (std::map<wxString, CodeValues>{
                        {"A10", {}},
                        {"B1", {{"Phase", "Test"}, {"Area", "North"}, {"Crew", "<none>"}}}}));

    m.removeCodeValue("B1", "Area");
    m.removeCodeValue("B1", "Nothing");
    // Of the earlier A1 A10 B1, A10 was cleared and B1 has just lost Area. Removing a code that B1
    // does not carry changed nothing.
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Area", "North"})), "A1");
}

TEST(ActivityCodes, SetIfKnownAndAssign)
{
    CodedSchedule s;
    ActivityManager& m = s.m;
    struct Case {
        const char* id;
        const char* code;
        bool stored;
    };
    // Both the code and the activity must exist: Ghost fails on the code and Z9 on the identifier.
    // Plain setCodeValue would store the value in either case.
    for (const Case& c :
         {Case{"A1", "Crew", true}, Case{"A1", "Ghost", false}, Case{"Z9", "Crew", false}}) {
        SCOPED_TRACE(std::string(c.id) + " " + c.code);
        EXPECT_EQ(m.setCodeValueIfKnown(c.id, c.code, "C7"), c.stored);
        // The state must agree with the answer, so a refused call may not leave a value behind.
        EXPECT_EQ(m.hasCodeValue(c.id, c.code), c.stored);
    }

    // Only values that a listed code took are reported; all are stored.
    const CodeValues added = m.assignCodeValues(
        "A2", {{"Phase", "Build"}, {"Area", "Up"}, {"Crew", "<none>"}, {"Ghost", "G"}});
    EXPECT_EQ(added, (CodeValues{{"Area", "Up"}}));
    EXPECT_EQ(m.codeValuesOf("A2"),
              (CodeValues{{"Phase", "Build"}, {"Area", "Up"}, {"Crew", "<none>"}, {"Ghost", "G"}}));
    EXPECT_EQ(valuesOf(m, "Area"), "North South Up");
    EXPECT_EQ(valuesOf(m, "Crew"), "C7");

    // The same values again are new to nothing.
    EXPECT_TRUE(m.assignCodeValues("A10", {{"Area", "Up"}}).empty());
    EXPECT_TRUE(m.setCodeValues("A10", {{"Area", "Down"}, {"Ghost", "H"}}) ==
                (CodeValues{{"Area", "Down"}}));
}

TEST(ActivityCodes, ValuesInLayoutOrder)
{
    ActivityManager m(schedule::Day);
    m.addActivity(Activity("A1", schedule::Day));
    m.addActivity(Activity("A2", schedule::Day));
    std::vector<ActivityCodeRef> refs;
    for (const char* name : {"Phase", "Area", "Crew"}) {
        m.addActivityCode(name);
        // The reference is bound to the held code object and not to its name, which lets the
        // rename further down show through it.
        refs.emplace_back(m.getActivityCode(name));
    }
    m.setCodeValues("A1", {{"Phase", "Build"}, {"Area", "<none>"}, {"Crew", "C1"}});
    m.setCodeValues("A2", {{"Phase", "Build"}, {"Crew", "C1"}});

    using Pairs = std::vector<Pair>;
    EXPECT_EQ(m.codeValuesInOrder("A1", refs, true),
              (Pairs{{"Phase", "Build"}, {"Area", "<none>"}}));
    EXPECT_EQ(m.codeValuesInOrder("A1", refs, false),
              (Pairs{{"Phase", "Build"}, {"Area", "<none>"}, {"Crew", "C1"}}));
    // <unassigned> does not end the answer: A2 has no Area and its Crew still follows.
    EXPECT_EQ(m.codeValuesInOrder("A2", refs, true),
              (Pairs{{"Phase", "Build"}, {"Area", "<unassigned>"}, {"Crew", "C1"}}));
    // An identifier nobody holds gets one <unassigned> pair for each reference, not an empty
    // answer.
    EXPECT_EQ(
        m.codeValuesInOrder("Z9", refs, true),
        (Pairs{{"Phase", "<unassigned>"}, {"Area", "<unassigned>"}, {"Crew", "<unassigned>"}}));

    // References follow a renamed code; one whose code is gone keeps its
    // last name.
    m.renameActivityCodes({{"Phase", "Stage"}});
    m.removeActivityCode("Crew");
    // Removing Crew also took A2's C1 away. The third reference has no code left but still yields
    // a pair, so the answer keeps its three places.
    EXPECT_EQ(m.codeValuesInOrder("A2", refs, true),
              (Pairs{{"Stage", "Build"}, {"Area", "<unassigned>"}, {"Crew", "<unassigned>"}}));
}

TEST(ActivityCodes, CarriersInIdentifierTextOrder)
{
    CodedSchedule s;
    ActivityManager& m = s.m;
    // B1 moves over from Test, so it counts among the carriers of Build below.
    m.setCodeValue("B1", "Phase", "Build");
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // 1 would be read as part of \x84.
    const wxString umlaut = wxString::FromUTF8(
        "\xc3\x84"
        "1");
    m.addActivity(Activity(umlaut, schedule::Day));
    m.setCodeValue(umlaut, "Phase", "Build");
    // The value is stored before the activity exists. Values are kept by identifier, so a1 is
    // found as a carrier once it is added.
    m.setCodeValue("a1", "Phase", "Build");
    m.addActivity(Activity("a1", schedule::Day));
    // By the UTF-8 bytes: capitals, small letters, then beyond ASCII.
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Phase", "Build"})),
              "A1 A10 A2 B1 a1 \xc3\x84"
              "1");
    // Deleting an activity takes its values out of the index as well, so neither of these two may
    // appear in the last look-up of this test.
    m.deleteActivity("a1");
    m.deleteActivity(umlaut);
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Phase", "Nothing"})), "");

    // An identifier no activity holds is logged and left out.
    m.setCodeValue("A0", "Phase", "Build");
    qvtest::LogCapture log;
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Phase", "Build"})), "A1 A10 A2 B1");
    EXPECT_TRUE(log.contains("Invalid activity 'A0' while looking up matching coded activities.",
                             google::GLOG_ERROR));
}

TEST(ActivityCodes, MatchingAHeadingPath)
{
    CodedSchedule s;
    ActivityManager& m = s.m;
    // One activity must satisfy all pairs of a path, whatever their order. Phase=Build gives A1
    // A10 A2 and Area=North gives A1 B1, so together they leave A1. Two values of the same code
    // can never hold at once, and an empty path matches nobody instead of everybody.
    struct Case {
        std::vector<Pair> path;
        const char* expected;
    };
    // A value nobody carries matches nobody; "<unassigned>" stands for
    // carrying no value of the code.
    const Case cases[] = {
        {{{"Phase", "Build"}, {"Area", "North"}}, "A1"},
        {{{"Phase", "Build"}, {"Area", "East"}}, ""},
        {{{"Area", "East"}, {"Phase", "Build"}}, ""},
        {{{"Phase", "Build"}, {"Area", "<unassigned>"}}, "A10"},
        {{{"Crew", "<unassigned>"}}, "A1 A10 A2"},
        {{{"Crew", "<unassigned>"}, {"Area", "North"}}, "A1"},
        {{{"Area", "North"}, {"Phase", "Test"}, {"Crew", "<none>"}}, "B1"},
        {{{"Area", "North"}, {"Phase", "Design"}, {"Crew", "<none>"}}, ""},
        {{{"Phase", "Test"}, {"Area", "South"}, {"Area", "North"}}, ""},
        {{{"Phase", "Design"}, {"Area", "North"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // The path is spelled out as the trace, for example "Phase=Build Area=North ", so a
        // failure names the row it came from.
        std::string trace;
        for (const Pair& p : c.path)
            trace += qrv::toUtf8(p.first) + "=" + qrv::toUtf8(p.second) + " ";
        SCOPED_TRACE(trace);
        EXPECT_EQ(idsOf(m.activitiesMatchingCodes(c.path)), c.expected);
    }

    // Once the last carrier of a value leaves it, the value matches nobody
    // as before: neither the value's past nor the code's old name counts.
    m.setCodeValue("A1", "Area", "East");
    m.setCodeValue("A1", "Area", "West");
    // B1 was the last carrier of North. From here North and East have no carriers, and West has A1
    // and B1.
    m.setCodeValue("B1", "Area", "West");
    EXPECT_EQ(idsOf(m.activitiesMatchingCodes({{"Phase", "Build"}, {"Area", "North"}})), "");
    EXPECT_EQ(idsOf(m.activitiesMatchingCodes({{"Phase", "Build"}, {"Area", "East"}})), "");
    // B1 carries West too, but its Phase is Test, so the path leaves A1.
    EXPECT_EQ(idsOf(m.activitiesMatchingCodes({{"Phase", "Build"}, {"Area", "West"}})), "A1");
    m.renameActivityCodes({{"Area", "Zone"}});
    EXPECT_EQ(idsOf(m.activitiesMatchingCodes({{"Phase", "Build"}, {"Area", "West"}})), "");
    EXPECT_EQ(idsOf(m.activitiesMatchingCodes({{"Phase", "Build"}, {"Zone", "West"}})), "A1");
}

TEST(ActivityCodes, RenamingCodesMovesTheValues)
{
    CodedSchedule s;
    ActivityManager& m = s.m;
    const CodeRenames reverse = m.renameActivityCodes({{"Phase", "Stage"}, {"Nothing", "X"}});
    // The answer maps new names back to old ones, so passing it to the same call undoes the
    // rename. It holds only renames that took place; Nothing is no code and has no entry.
    EXPECT_EQ(reverse, (CodeRenames{{"Stage", "Phase"}}));
    // A renamed code keeps its place in the list.
    EXPECT_EQ(m.activityCodes()[0]->getName(), "Stage");
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Stage", "Build"})), "A1 A10 A2");
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Phase", "Build"})), "");
    EXPECT_EQ(m.codeValueOf("B1", "Stage"), "Test");
    EXPECT_FALSE(m.hasCodeValue("B1", "Phase"));

    // A swap exchanges the values in one call.
    EXPECT_EQ(m.renameActivityCodes({{"Stage", "Area"}, {"Area", "Stage"}}),
              (CodeRenames{{"Area", "Stage"}, {"Stage", "Area"}}));
    // A1 carried Stage=Build and Area=North. Were the two renames applied one after the other,
    // moving Build to Area would overwrite North before it had moved.
    EXPECT_EQ(m.codeValuesOf("A1"), (CodeValues{{"Area", "Build"}, {"Stage", "North"}}));
    EXPECT_EQ(m.codeValuesOf("A10"), (CodeValues{{"Area", "Build"}}));
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Stage", "North"})), "A1 B1");
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Area", "North"})), "");
    // The value list travels with its code: what is now called Area is the code that began as
    // Phase.
    EXPECT_EQ(valuesOf(m, "Area"), "Design Build Test");

    // Names that are not codes move nothing, even when activities carry
    // values under them.
    m.setCodeValue("A2", "Ghost", "G");
    EXPECT_TRUE(m.renameActivityCodes({{"Ghost", "Crew"}}).empty());
    EXPECT_EQ(m.codeValueOf("A2", "Ghost"), "G");
}

TEST(ActivityCodes, RenamingValuesMovesTheCarriers)
{
    CodedSchedule s;
    ActivityManager& m = s.m;
    const CodeRenames reverse =
        m.renameCodeValues("Phase", {{"Build", "Construct"}, {"Test", "Build"}});
    // Both renames look at the texts as they were before the call. B1 goes from Test to Build and
    // stops there; it is not carried on to Construct.
    EXPECT_EQ(reverse, (CodeRenames{{"Build", "Test"}, {"Construct", "Build"}}));
    // The new texts take the places of the old ones, so the list is not reordered.
    EXPECT_EQ(valuesOf(m, "Phase"), "Design Construct Build");
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Phase", "Construct"})), "A1 A10 A2");
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Phase", "Build"})), "B1");
    // Other codes with the same value texts are not touched.
    m.setCodeValue("A1", "Area", "Test");
    // Build is B1's value alone by now, so this call changes B1 and leaves A1 at Construct.
    m.renameCodeValues("Phase", {{"Build", "Test"}});
    EXPECT_EQ(m.codeValueOf("A1", "Area"), "Test");
    EXPECT_EQ(m.codeValueOf("A1", "Phase"), "Construct");
    EXPECT_EQ(m.codeValueOf("B1", "Phase"), "Test");
}

TEST(ActivityCodes, RemovingCodesAndValues)
{
    CodedSchedule s;
    ActivityManager& m = s.m;

    // A value nobody carries leaves the list only.
    EXPECT_EQ(m.removeActivityCodeValue("Phase", "Design"), "Design");
    EXPECT_EQ(valuesOf(m, "Phase"), "Build Test");
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Phase", "Build"})), "A1 A10 A2");

    // Removing a listed value also strips it from its carriers, unlike setActivityCodeValues,
    // which replaces the list and leaves the carriers alone.
    EXPECT_EQ(m.removeActivityCodeValue("Area", "North"), "North");
    EXPECT_EQ(valuesOf(m, "Area"), "South");
    EXPECT_FALSE(m.hasCodeValue("A1", "Area"));
    EXPECT_FALSE(m.hasCodeValue("B1", "Area"));
    EXPECT_TRUE(m.hasCodeValue("A2", "Area"));

    // Without a code the carriers still lose the value.
    m.setCodeValue("A1", "Ghost", "G");
    // The answer names what left a code's list. It is empty here although A1 did lose its value,
    // so it cannot be used to tell whether carriers changed.
    EXPECT_EQ(m.removeActivityCodeValue("Ghost", "G"), "");
    EXPECT_FALSE(m.hasCodeValue("A1", "Ghost"));

    const ActivityCode removed = m.removeActivityCode("Phase");
    EXPECT_EQ(removed.getName(), "Phase");
    // The returned code holds the list as it stood at removal: Design had already gone.
    EXPECT_EQ(removed.getValues(), (CodeValueList{"Build", "Test"}));
    EXPECT_FALSE(m.hasActivityCode("Phase"));
    EXPECT_FALSE(m.hasCodeValue("A10", "Phase"));
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Phase", "Build"})), "");

    m.setCodeValue("A2", "Ghost", "G");
    const ActivityCode none = m.removeActivityCode("Ghost");
    EXPECT_EQ(none.getName(), "");
    EXPECT_TRUE(none.getValues().empty());
    EXPECT_FALSE(m.hasCodeValue("A2", "Ghost"));
    // Area and Crew are left; Ghost was never among the codes, so removing it took none away.
    EXPECT_EQ(m.activityCodes().size(), 2u);
}

TEST(ActivityCodes, ValuesFollowTheActivity)
{
    CodedSchedule s;
    ActivityManager& m = s.m;
    // A value the code no longer lists: a new identifier must not add it.
    m.setActivityCodeValues({{"Area", {"South"}}});
    // Stale values under an identifier nobody holds.
    m.setCodeValue("C5", "Crew", "Old");

    const Activity* a1 = m.findActivity("A1");
    // The edit is made on a copy, because the manager finds the activity by its old identifier and
    // must move the index entries itself.
    Activity renamed(*a1);
    renamed.setId("C5");
    // The old identifier given by reference to the activity's own field.
    ASSERT_TRUE(m.updateActivity(renamed, a1->getId()));
    // The held object is updated in place, so pointers taken before the change stay good.
    EXPECT_EQ(m.findActivity("C5"), a1);
    // The moved values replace what was stored under C5; merging would have left Crew=Old among
    // them.
    EXPECT_EQ(m.codeValuesOf("C5"), (CodeValues{{"Phase", "Build"}, {"Area", "North"}}));
    EXPECT_TRUE(m.codeValuesOf("A1").empty());
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Area", "North"})), "B1 C5");
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Crew", "Old"})), "");
    EXPECT_EQ(valuesOf(m, "Area"), "South");

    // Refused updates move nothing.
    renamed.setId("A2");
    // Another activity already holds A2, so the whole update is refused.
    EXPECT_FALSE(m.updateActivity(renamed, "C5"));
    EXPECT_EQ(m.codeValueOf("C5", "Area"), "North");

    ASSERT_TRUE(m.deleteActivity("C5"));
    EXPECT_TRUE(m.codeValuesOf("C5").empty());
    EXPECT_EQ(idsOf(m.activitiesWithCodeValue({"Area", "North"})), "B1");

    // A later activity of a cleared identifier starts without values.
    m.clearActivityIndexes();
    // This clearing keeps the codes and drops what is carried, both by identifier and by pair;
    // clearActivitiesAndCodes below drops the codes too.
    EXPECT_EQ(m.activityCodes().size(), 3u);
    EXPECT_TRUE(m.codeAssignments().empty());
    EXPECT_TRUE(m.codeValueIndex().empty());
    m.addActivity(Activity("B1", schedule::Day));
    EXPECT_TRUE(m.codeValuesOf("B1").empty());

    m.clearActivitiesAndCodes();
    EXPECT_TRUE(m.activityCodes().empty());
    EXPECT_EQ(m.count(), 0u);
}

TEST(ActivityCodes, DeepCopyHasItsOwnCodes)
{
    CodedSchedule s;
    ActivityManager copy(s.m);
    EXPECT_TRUE(qvtest::sameManager(s.m, copy));
    EXPECT_TRUE(qvtest::sharesNothing(s.m, copy));

    // One edit goes straight to a code object and one through the manager. The original may show
    // neither, which needs separate code objects as well as separate maps.
    copy.getActivityCode("Phase")->setName("Stage");
    copy.setCodeValue("A1", "Area", "South");
    EXPECT_EQ(s.m.activityCodes()[0]->getName(), "Phase");
    EXPECT_EQ(s.m.codeValueOf("A1", "Area"), "North");
    const auto differences = qvtest::managerDifferences(s.m, copy);
    EXPECT_EQ(differences.size(), 4u) << ::testing::PrintToString(differences);
}

// What a code-library edit and its undo do with the answers of the
// operations: after the undo the schedule equals the one before.
TEST(ActivityCodes, AnswersSufficeToUndo)
{
    CodedSchedule s;
    ActivityManager& m = s.m;
    m.setCodeValue("A2", "Crew", "C1");
    // A deep copy, so none of the edits below reach it.
    const ActivityManager before(m);

    // Do.
    const CodeRenames codeBack = m.renameActivityCodes({{"Phase", "Area"}, {"Area", "Phase"}});
    // After the swap the former Phase is called Area, so Build is looked for there; in the same
    // way Phase below means the former Area.
    const CodeRenames valueBack = m.renameCodeValues("Area", {{"Build", "Make"}});
    // Carriers and list must be read before the removal, which wipes both. The carriers here are
    // A1 and B1.
    const std::vector<const Activity*> carriers = m.activitiesWithCodeValue({"Phase", "North"});
    const CodeValueList phaseValues = m.codeValues("Phase");
    const wxString removedValue = m.removeActivityCodeValue("Phase", "North");
    std::vector<wxString> codeOrder;
    m.listActivityCodeNames(codeOrder);
    std::map<wxString, wxString> crewCarriers;
    for (const auto& [id, values] : m.codeAssignments())
        if (values.count("Crew"))
            crewCarriers[id] = values.at("Crew");
    const ActivityCode removedCode = m.removeActivityCode("Crew");
    m.addActivityCode("Shift");
    const CodeValues a10Before = m.codeValuesOf("A10");
    // Test is already listed by the code now called Area, so added holds Shift=Night alone.
    const CodeValues added = m.assignCodeValues("A10", {{"Shift", "Night"}, {"Area", "Test"}});
    const CodeValueLists listsBefore = m.setActivityCodeValues({{"Area", {"Test", "Make"}}});
    // Shows that the edits changed something; without this the final comparison could pass on a
    // schedule that never moved.
    ASSERT_FALSE(qvtest::sameManager(before, m));

    // Undo, in reverse order.
    m.setActivityCodeValues(listsBefore);
    // Clearing first drops Shift=Night, which the earlier values do not mention.
    m.clearCodeValues("A10");
    m.assignCodeValues("A10", a10Before);
    for (const auto& [code, value] : added)
        m.removeActivityCodeValue(code, value);
    m.removeActivityCode("Shift");
    std::vector<ActivityCode> codes;
    // Rebuilds the list as Area, Phase, Crew: the removed code returns to its old place and the
    // others are copied as they stand now.
    for (const wxString& name : codeOrder)
        codes.push_back(name == removedCode.getName() ? removedCode : m.copyActivityCode(name));
    // The names were read before the removal, so Crew is found and nothing is appended in this
    // run; a code missing from the order would go last.
    if (std::find(codeOrder.begin(), codeOrder.end(), removedCode.getName()) == codeOrder.end())
        codes.push_back(removedCode);
    // Crew must be a code again before its carriers get their values back. Its list already holds
    // C1, so setting the values adds nothing to it.
    m.setActivityCodes(codes);
    for (const auto& [id, value] : crewCarriers)
        m.setCodeValue(id, removedCode.getName(), value);
    // The list goes back before the carriers do. In the other order setCodeValue would append
    // North behind South and the old order would be lost.
    m.setActivityCodeValues({{"Phase", phaseValues}});
    for (const Activity* a : carriers)
        m.setCodeValue(a->getId(), "Phase", removedValue);
    // Values before codes, the reverse of the way in: valueBack applies to the code called Area,
    // and that name is right only until the codes are renamed back.
    m.renameCodeValues("Area", valueBack);
    m.renameActivityCodes(codeBack);
    EXPECT_TRUE(qvtest::sameManager(before, m));
}

// Random edits against a plain model of who carries what: the index must
// answer exactly what a scan of the model answers.
TEST(ActivityCodes, IndexAgreesWithAScanThroughRandomEdits)
{
    using Model = std::map<wxString, CodeValues>;
    // B2 and Z9 start without activities, so edits also fall on identifiers nobody holds.
    const std::vector<wxString> pool{"A1", "A2", "A10", "B1", "B2", "Z9"};
    const std::vector<wxString> values{"Build", "Test", "<none>", "x"};
    ActivityManager m(schedule::Day);
    // What each identifier carries, including identifiers without an activity, because the manager
    // stores values for those too.
    Model model;
    // The identifiers that have an activity at the moment.
    std::set<wxString> held;
    std::vector<wxString> codes{"Phase", "Area", "Crew"};
    for (const wxString& c : codes)
        m.addActivityCode(c);
    for (const char* id : {"A1", "A2", "A10", "B1"}) {
        m.addActivity(Activity(id, schedule::Day));
        held.insert(id);
    }
    // The fixed seed repeats the same run with one standard library; distributions and shuffle may
    // draw differently in another.
    std::mt19937 rng(20240611);
    // Returns a copy, which the calls on a temporary list rely on. The list must not be empty,
    // since size() - 1 would wrap around.
    const auto pick = [&rng](const auto& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    };
    // The current code names plus Ghost, which is never a code here, so edits under an unknown
    // code are drawn as well.
    const auto codeNames = [&codes] {
        std::vector<wxString> names = codes;
        names.push_back("Ghost");
        return names;
    };
    // Counts up and never back, so a fresh name cannot meet one used earlier.
    int freshName = 0;
    // Identifiers without activities are logged on every look-up.
    struct Quiet {
        Quiet() : level(FLAGS_minloglevel) { FLAGS_minloglevel = google::GLOG_FATAL; }
        // A failed ASSERT returns from the test at once, so restoring the level is left to the
        // destructor.
        ~Quiet() { FLAGS_minloglevel = level; }
        int level;
    } quiet;

    for (int step = 0; step < 3000; ++step) {
        const wxString id = pick(pool);
        // Setting a value has three of the ten draws and the other edits one each. Whatever is
        // drawn is applied to the manager and to the model, and then both are compared in full.
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
            case 0:
            case 1:
            case 2: {
                const wxString code = pick(codeNames()), value = pick(values);
                m.setCodeValue(id, code, value);
                // Recorded without a condition: the manager stores the value even when the
                // activity or the code is unknown.
                model[id][code] = value;
                break;
            }
            case 3: {
                const wxString code = pick(codeNames());
                m.removeCodeValue(id, code);
                // This may leave an empty entry in the model, which compares like a missing one
                // and adds nothing to the totals.
                model[id].erase(code);
                break;
            }
            case 4:
                m.clearCodeValues(id);
                model.erase(id);
                break;
            case 5: {
                // A permutation of some codes, part of them onto fresh names.
                std::vector<wxString> from, to;
                for (const wxString& c : codes)
                    if (rng() % 2)
                        from.push_back(c);
                to = from;
                // Shuffling the chosen names keeps the targets distinct and clear of the codes not
                // chosen, so no two codes end up with one name. Phase and Area may, for example,
                // become Area and N1.
                std::shuffle(to.begin(), to.end(), rng);
                for (wxString& t : to)
                    if (rng() % 3 == 0)
                        t = wxString::Format("N%d", ++freshName);
                CodeRenames renames;
                for (std::size_t i = 0; i < from.size(); ++i)
                    renames[from[i]] = to[i];
                m.renameActivityCodes(renames);
                // Each name is looked up once under its old text, so a swap is not followed round
                // in a circle.
                for (wxString& c : codes)
                    if (renames.count(c))
                        c = renames[c];
                // Values move only for identifiers that have an activity; those under other
                // identifiers stay where they were.
                for (const wxString& h : held) {
                    CodeValues& now = model[h];
                    CodeValues moved;
                    for (const auto& [o, n] : renames)
                        if (now.count(o))
                            moved[n] = now[o];
                    // Old names are erased after all values were collected and before any is
                    // written. In a swap, writing first would let this loop erase the values just
                    // moved.
                    for (const auto& r : renames)
                        now.erase(r.first);
                    for (const auto& [c, v] : moved)
                        now[c] = v;
                }
                break;
            }
            case 6: {
                const wxString code = pick(codeNames());
                // The draws may rename a text to itself, or name the same old text twice.
                CodeRenames renames{{pick(values), pick(values)}, {pick(values), pick(values)}};
                m.renameCodeValues(code, renames);
                for (const wxString& h : held) {
                    CodeValues& now = model[h];
                    // A single look-up from the old text: with Build to Test and Test to x, a
                    // carrier of Build ends at Test.
                    if (now.count(code) && renames.count(now[code]))
                        now[code] = renames[now[code]];
                }
                break;
            }
            case 7: {
                const wxString code = pick(codeNames()), value = pick(values);
                m.removeActivityCodeValue(code, value);
                // As with renames, a value stored under an identifier without an activity is not
                // touched.
                for (const wxString& h : held)
                    if (model[h].count(code) && model[h][code] == value)
                        model[h].erase(code);
                break;
            }
            case 8: {
                const wxString to = pick(pool);
                // The move needs an activity to rename and a free target. Drawing the same
                // identifier twice ends here too, and the comparison below still runs.
                if (!held.count(id) || held.count(to))
                    break;
                Activity update(*m.findActivity(id));
                update.setId(to);
                ASSERT_TRUE(m.updateActivity(update, id));
                held.erase(id);
                held.insert(to);
                // Replaces whatever was stored under the target while nobody held it.
                model[to] = model[id];
                model.erase(id);
                break;
            }
            case 9:
                if (held.count(id)) {
                    ASSERT_TRUE(m.deleteActivity(id));
                    held.erase(id);
                    model.erase(id);
                } else {
                    // The new activity takes over values already stored under its identifier, so
                    // the model stays as it is.
                    m.addActivity(Activity(id, schedule::Day));
                    held.insert(id);
                }
                break;
        }

        // Covers the whole pool, so values under identifiers without an activity are compared too.
        for (const wxString& x : pool)
            ASSERT_EQ(m.codeValuesOf(x), model[x]) << "step " << step << " " << x;
        for (const wxString& code : codeNames())
            for (const wxString& value : values) {
                std::string expected;
                // Only held identifiers are expected, because the look-up leaves out those without
                // an activity.
                for (const wxString& x : held)  // std::set: text order
                    if (model[x].count(code) && model[x][code] == value)
                        expected += (expected.empty() ? "" : " ") + qrv::toUtf8(x);
                ASSERT_EQ(idsOf(m.activitiesWithCodeValue({code, value})), expected)
                    << "step " << step;
            }
        // The totals catch what the look-ups cannot show, such as an entry left under an old code
        // name or for an identifier nobody holds. Each carried value must have exactly one index
        // entry.
        std::size_t carried = 0, indexed = 0;
        for (const auto& [x, vs] : model)
            carried += vs.size();
        for (const auto& [pair, ids] : m.codeValueIndex()) {
            // A pair must leave the index together with its last carrier.
            ASSERT_FALSE(ids.empty());
            indexed += ids.size();
        }
        ASSERT_EQ(indexed, carried) << "step " << step;
    }
}

}  // namespace

}  // namespace activitycodestest
