/*
 * Pastes bundles copied from a source schedule into a separate target schedule and checks what
 * arrives, under which names, and what undo takes away again. A command works out the pasted
 * identifiers and the network lines while it is being constructed, so several tests read them
 * before anything is done. Activities, links, codes, calendars, resources and lines are then
 * checked in the target after the command has run. Tests that go through expectCycle see the
 * pasted state afterwards, and one more Undo returns them to the target as it was.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/range/size.hpp>

#include "bundlesource.h"
#include "command/bundlexml.h"
#include "command/pasteactivitycommand.h"
#include "command/pastenames.h"
#include "commandfixture.h"
#include "model/relationshipqueries.h"

namespace pasteactivitycommandtest {

namespace {

using qvtest::BundleSource;
using qvtest::CommandTest;
using R = Relationship;

// Sets the four options that decide identifiers; the remaining ones, such as merging and copying,
// keep the defaults of PasteOptions unless a test changes them.
PasteOptions optionsFor(PasteOptions::Behaviour behaviour, const wxString& text = "",
                        uint32_t number = 10, bool prefix = true)
{
    PasteOptions options;
    options.behaviour = behaviour;
    options.text = text;
    options.number = number;
    options.prefix = prefix;
    return options;
}

// The inherited manager and view are the target; source is a second schedule to copy from. Some
// tests hand the bundle over directly and others send it through the written form first.
class Paste : public CommandTest {
protected:
    // The bundle as the clipboard carries it: written and read back.
    static ActivityBundle throughClipboard(const ActivityBundle& bundle)
    {
        // ASSERT macros return without a value and cannot be used in a function that returns one,
        // so a failed read is reported and the test goes on with whatever was read.
        ActivityBundle read;
        wxString error;
        EXPECT_TRUE(readBundle(writeBundle(bundle), read, error)) << error;
        return read;
    }

    // Sorted, so that a comparison does not depend on the order in which the selection yields its
    // activities.
    std::vector<wxString> selectedIds() const
    {
        std::vector<wxString> ids;
        for (const Activity* a : *view.selection)
            ids.push_back(a->getId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    BundleSource source;
};

TEST_F(Paste, IdentifiersFollowTheChosenBehaviour)
{
    // One row: the identifiers the target holds, those copied, the options, and the identifiers
    // expected in the order of copying.
    struct Case {
        const char* what;
        std::vector<wxString> held;    // in the target
        std::vector<wxString> copied;  // in the bundle
        PasteOptions options;
        std::vector<wxString> expected;
    };
    // In the first row A10 finds A10 to A50 taken and lands on A60, an offset of 50. A20 gets the
    // same offset and becomes A70, so the spacing of the copied activities survives. A prefix goes
    // before the whole identifier (P and A10 give PA10), while a suffix goes between the letters
    // and the number (A, X and 10 give AX10).
    const std::vector<Case> cases = {
        {"auto number keeps the offset the first needed",
         {"A10", "A20", "A30", "A40", "A50"},
         {"A10", "A20"},
         optionsFor(PasteOptions::AutoNumber),
         {"A60", "A70"}},
        {"suffix", {}, {"A10"}, optionsFor(PasteOptions::PrefixSuffix, "X", 10, false), {"AX10"}},
        {"suffix taken",
         {"AX10"},
         {"A10"},
         optionsFor(PasteOptions::PrefixSuffix, "X", 10, false),
         {"AX20"}},
        {"prefix", {}, {"A10"}, optionsFor(PasteOptions::PrefixSuffix, "P"), {"PA10"}},
        {"auto-increment skips numbers in use",
         {"B100"},
         {"A10", "A20", "A30"},
         optionsFor(PasteOptions::AutoIncrement, "B100", 5),
         {"B105", "B110", "B115"}},
        {"auto-increment from a text without digits",
         {},
         {"A10", "A20"},
         optionsFor(PasteOptions::AutoIncrement, "Z", 10),
         {"Z10", "Z20"}},
        {"add to identifier",
         {"A10"},
         {"A10"},
         optionsFor(PasteOptions::AddToId, "", 1000),
         {"A1010"}},
        {"merge keeps identifiers",
         {"A10"},
         {"A10", "C5"},
         optionsFor(PasteOptions::Merge),
         {"A10", "C5"}},
        // "A5" followed by 10 spells the target's "A510", which is not
        // overwritten.
        {"a prefix ending in a digit never takes another's identifier",
         {"A510"},
         {"A10"},
         optionsFor(PasteOptions::PrefixSuffix, "5", 10, false),
         {"A520"}},
    };
    // The rows share one fixture, so each round first empties the target and then fills it with
    // its own activities.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The activities are listed into a separate vector first, so the loop does not walk a
        // container that the deletions change.
        std::vector<const Activity*> all;
        manager().listActivities(all);
        for (const Activity* a : all)
            manager().deleteActivity(a->getId());
        for (const wxString& id : c.held)
            add(id);
        // A new source for each row, since A10 occurs in nearly all of them.
        BundleSource from;
        for (const wxString& id : c.copied)
            from.add(id);
        // Run directly and not through the processor: the next row clears the target outside any
        // history, and a stored command would then refer to a schedule that is gone.
        PasteActivityCommand command(from.copy(c.copied), c.options, &view);
        // Checked before Do, because the identifiers are settled by the constructor.
        EXPECT_EQ(c.expected, command.pastedIds());
        ASSERT_TRUE(command.Do());
        for (const wxString& id : c.expected)
            EXPECT_TRUE(manager().hasActivity(id)) << id;
        // A merge overwrites instead of adding. Its single row holds A10 and copies A10 and C5,
        // which gives 1 + 2 - 1 = 2 activities. The 1 is the number of shared identifiers in that
        // row, so a further merge row with another overlap needs another count.
        EXPECT_EQ(
            c.held.size() + c.copied.size() - (c.options.behaviour == PasteOptions::Merge ? 1 : 0),
            manager().activityCount());
    }
}

TEST_F(Paste, EverythingChosenIsPastedAndUndoneExactly)
{
    // A10 is taken in the target, which moves the whole bundle on by 10: A10, A20 and A30 arrive
    // as A20, A30 and A40.
    add("A10");
    source.add("A10", 3);
    source.add("A20", 4);
    source.add("A30", 2);
    source.link("A10", "A20", R::FinishToStart, 1);
    source.link("A10", "A30", R::StartToStart);
    // The code Phase exists on both sides but its value Design only in the source; Zone exists
    // only in the source. The paste therefore has to add a value to one code and create the other.
    source.manager.addActivityCode("Phase");
    source.manager.setCodeValue("A10", "Phase", "Design");
    source.manager.setCodeValue("A20", "Zone", "North");
    source.manager.setActivityCalendar(source.manager.findActivity("A20"),
                                       source.calendar("Night", {15}));
    source.assign("A30", source.resource("Crane"), 3);
    manager().addActivityCode("Phase");
    manager().addActivityCodeValue("Phase", "Build");

    // Sent through the written form, so codes, calendar, resource, links and lines all have to
    // survive writing and reading. A30 is given no network line.
    auto* command = new PasteActivityCommand(
        throughClipboard(source.copy({"A10", "A20", "A30"}, {{"A10", 2}, {"A20", 3}})),
        optionsFor(PasteOptions::AutoNumber), &view);
    EXPECT_EQ("Paste Activities", command->GetName());
    expectCycle(command);

    // From here on the copied A20 is the target's A30 and the copied A30 is its A40, so the
    // expectations below are shifted by one step against the source.
    ASSERT_EQ((std::vector<wxString>{"A20", "A30", "A40"}), command->pastedIds());
    const Activity* a20 = manager().findActivity("A20");
    const Activity* a30 = manager().findActivity("A30");
    const Activity* a40 = manager().findActivity("A40");
    EXPECT_EQ(schedule::BaseSpan(3, schedule::Day), a20->duration());
    EXPECT_TRUE(hasRelationship(a20, a30, R::FinishToStart));
    EXPECT_TRUE(hasRelationship(a20, a40, R::StartToStart));
    EXPECT_EQ("Design", manager().codeValueOf("A20", "Phase"));
    EXPECT_TRUE(manager().hasActivityCode("Zone"));
    EXPECT_EQ("North", manager().codeValueOf("A30", "Zone"));
    // Night is new to the target; A30 is on it.
    ASSERT_TRUE(manager().findCalendar("Night"));
    EXPECT_EQ(manager().findCalendar("Night"), manager().calendarOf(a30));
    const auto crane = manager().resourceLibrary().findResource("Crane");
    ASSERT_TRUE(crane);
    ASSERT_EQ(1, boost::size(manager().resourceLibrary().assignmentsOfActivity(a40)));
    EXPECT_EQ(3.0, manager().resourceLibrary().assignmentsOfActivity(a40).begin()->allocation);
    // Lines after the highest in use (none): 2 and 3 become 1 and 2.
    EXPECT_EQ((NetworkLineMap{{"A20", 1}, {"A30", 2}}), view.lines.map());
    EXPECT_EQ((std::vector<wxString>{"A20", "A30", "A40"}), selectedIds());

    // One mask for each pass of the cycle: done, undone, redone, undone, redone. The passes that
    // put activities in give 0x580c and those that take them out 0x180c.
    EXPECT_EQ((std::vector<int>{0x580c, 0x180c, 0x580c, 0x180c, 0x580c}), masks());
    // The order is part of the check: the progress display is hidden before the code options are
    // synchronised and the view is rebuilt.
    EXPECT_EQ("show progress", view.events[0]);
    EXPECT_EQ("progress range 6", view.events[1]);
    EXPECT_EQ("progress text Pasting (activities)", view.events[2]);
    EXPECT_EQ("progress text Pasting (relationships)", view.events[3]);
    EXPECT_EQ("hide progress", view.events[4]);
    EXPECT_EQ("sync code options", view.events[5]);
    EXPECT_EQ("refresh codes, rebuild", view.events[6]);
    EXPECT_EQ(5, view.progress);

    // Night, Crane and Zone came with the paste and so leave with it, as do the network lines.
    ASSERT_TRUE(processor.Undo());
    EXPECT_FALSE(manager().findCalendar("Night"));
    EXPECT_FALSE(manager().resourceLibrary().findResource("Crane"));
    EXPECT_FALSE(manager().hasActivityCode("Zone"));
    EXPECT_TRUE(view.lines.map().empty());
}

// An account is kept only if its id and its name both match in the target; otherwise the activity
// falls back to the root, 0.
TEST_F(Paste, AnActivityKeepsItsCostAccountOnlyWhereTheTargetHoldsTheSameAccount)
{
    // The source's accounts: 1 "Misc - Project", 2 "05 Metals", 3 "09 Finishes".
    source.manager.addCostAccount(0, "05 Metals", 0);
    // Ids follow the order of adding, so this account has to come second on both sides to be
    // number 3 in each. Changing the order would change what the rows below test.
    source.manager.addCostAccount(0, "09 Finishes", 0);
    // The target's: 1 "Misc - Project", 2 "Category 1", 3 "09 Finishes".
    manager().addCostAccount(0, "Category 1", 0);
    manager().addCostAccount(0, "09 Finishes", 0);
    struct Case {
        const char* id;
        int32_t account;   // in the source
        int32_t expected;  // in the target after the paste
    };
    const Case cases[] = {
        {"A1040", 2, 0},   // id 2 names another account there: unassigned
        {"A1050", 3, 3},   // the same id and name: kept
        {"A1060", 0, 0},   // the root is everywhere
        {"A1070", 99, 0},  // no account in the source either
        {"A1080", 1, 1},   // "Misc - Project" in both
    };
    std::vector<wxString> ids;
    for (const Case& c : cases) {
        source.add(c.id)->setCostAccount(c.account);
        ids.push_back(c.id);
    }
    // The target is empty, so merging keeps the identifiers and each row can be looked up under
    // its own id.
    auto* command = new PasteActivityCommand(throughClipboard(source.copy(ids)),
                                             optionsFor(PasteOptions::Merge), &view);
    expectCycle(command);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const Activity* pasted = manager().findActivity(c.id);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->getCostAccount(), c.expected);
    }

    // Copied and pasted within one schedule, every account stays.
    const Activity* a1050 = manager().findActivity("A1050");
    // The bundle now comes from the target itself. A1050 is taken there, so auto numbering finds a
    // new identifier, which is read from the command below.
    auto* again = new PasteActivityCommand(
        throughClipboard(bundleActivities(manager(), {a1050}, NetworkLineMap())),
        optionsFor(PasteOptions::AutoNumber), &view);
    expectCycle(again);
    ASSERT_EQ(again->pastedIds().size(), 1u);
    EXPECT_EQ(manager().findActivity(again->pastedIds()[0])->getCostAccount(), 3);
}

// The overwritten A10 has a predecessor, a code value, an assignment, a calendar and a network
// line. The bundle brings none of these, only a duration of 9 days, so undo has to restore them
// from what the command kept.
TEST_F(Paste, MergeOverwritesAndUndoBringsBackAllThatWasAttached)
{
    add("A10");
    add("B10");
    link("B10", "A10", R::FinishToStart, 2);
    manager().addActivityCode("Phase");
    manager().setCodeValue("A10", "Phase", "Build");
    auto pump =
        std::make_shared<Resource>("Pump", Resource::NonLabor, "h", 1, schedule::Day, 8, 9, 0);
    manager().resourceLibrary().addResource(pump);
    manager().resourceLibrary().addAssignment({manager().findActivity("A10"), pump,
                                               ResourceAssignment::Base, 2,
                                               ResourceAssignment::End});
    // Needs a fixture with at least three calendars.
    manager().setActivityCalendar(manager().findActivity("A10"), manager().calendars()[2]);
    view.lines.set("A10", 7);
    view.lines.set("B10", 1);

    source.add("A10", 9);
    auto* command =
        new PasteActivityCommand(source.copy({"A10"}), optionsFor(PasteOptions::Merge), &view);
    // The name is singular for one activity and plural for several.
    EXPECT_EQ("Paste Activity", command->GetName());
    // Taken after the command is constructed, because construction alone can already give lines to
    // selected activities. This is the state undo has to return to.
    const NetworkLineMap linesBefore = view.lines.map();
    expectCycle(command);

    // Looked up after the cycle, since overwriting and undoing may leave another object under the
    // same identifier.
    const Activity* pasted = manager().findActivity("A10");
    EXPECT_EQ(schedule::BaseSpan(9, schedule::Day), pasted->duration());
    EXPECT_TRUE(pasted->predecessors().empty());
    EXPECT_TRUE(manager().usesDefaultCalendar(pasted));
    // The code itself stays in the target; a pasted activity without a value for it reads as
    // unassigned.
    EXPECT_EQ("<unassigned>", manager().codeValueOf("A10", "Phase"));

    ASSERT_TRUE(processor.Undo());
    // The whole schedule is compared by the cycle; the layout's lines too.
    EXPECT_EQ(linesBefore, view.lines.map());
    EXPECT_EQ(manager().calendars()[2], manager().calendarOf(manager().findActivity("A10")));
}

// Covers how a calendar or resource finds its place in the target: joined with an identical one
// when merging is on, or put in under the next free name when its name is taken.
TEST_F(Paste, CalendarsAndResourcesMergeOrTakeFreeNames)
{
    // Night2 and Night 3 are both taken, so the source's Night2, which has another holiday, has to
    // count on to Night 4.
    manager().addCalendar(qvtest::calendarWithHolidays("Night2", {21}));
    manager().addCalendar(qvtest::calendarWithHolidays("Night 3", {22}));
    manager().addCalendar(qvtest::calendarWithHolidays("Same", {23}));
    auto crane2 =
        std::make_shared<Resource>("Crane 2", Resource::Labor, "h", 8, schedule::Hour, 1, 50, 0);
    manager().resourceLibrary().addResource(crane2);
    manager().resourceLibrary().addResource(
        std::make_shared<Resource>("Crane", Resource::Labor, "h", 8, schedule::Hour, 1, 50, 0));

    source.add("N1");
    source.add("N2");
    source.add("N3");
    source.add("N4");
    source.add("N5");
    source.manager.setActivityCalendar(source.manager.findActivity("N1"),
                                       source.calendar("Night2", {15}));
    // The working time of the target's "Same" under another name: not
    // identical, so never merged into it.
    source.manager.setActivityCalendar(source.manager.findActivity("N2"),
                                       source.calendar("Copy", {23}));
    // A calendar named like the standard one but with a holiday.
    source.manager.setActivityCalendar(source.manager.findActivity("N3"),
                                       source.calendar("5 Day", {16}));
    // The target's "Same" itself: name and working time.
    source.manager.setActivityCalendar(source.manager.findActivity("N5"),
                                       source.calendar("Same", {23}));
    source.assign("N1", source.resource("Crane 2", 50));  // equal to the target's
    source.assign("N2", source.resource("Crane", 70));    // different

    // The calendar names are those of the pasted N1, N2, N3 and N5. N4 is left out because it
    // stays on the default calendar and is checked by itself.
    struct Case {
        bool merge;
        std::vector<std::string> n1n2n3n5;
        wxString crane2, crane;
    };
    // Only the identical pairs react to the option: Same is joined or becomes Same 1, and Crane 2
    // is joined or becomes Crane 3. Night2, 5 Day and Crane differ from their namesakes and are
    // renamed in both rounds, while Copy is a free name and stays.
    for (const Case& c :
         {Case{true, {"Night 4", "Copy", "5 Day 1", "Same"}, "Crane 2", "Crane 1"},
          Case{false, {"Night 4", "Copy", "5 Day 1", "Same 1"}, "Crane 3", "Crane 1"}}) {
        SCOPED_TRACE(c.merge ? "merging" : "not merging");
        // Adding 1000 turns N1 into N1001, so the pasted activities have fixed identifiers to look
        // up in both rounds.
        PasteOptions options = optionsFor(PasteOptions::AddToId, "", 1000);
        options.mergeCalendars = c.merge;
        options.mergeResources = c.merge;
        auto* command =
            new PasteActivityCommand(source.copy({"N1", "N2", "N3", "N4", "N5"}), options, &view);
        expectCycle(command);
        std::vector<std::string> names;
        for (const char* id : {"N1001", "N1002", "N1003", "N1005"})
            names.push_back(manager().calendarOf(manager().findActivity(id))->getName());
        EXPECT_EQ(c.n1n2n3n5, names);
        EXPECT_TRUE(manager().usesDefaultCalendar(manager().findActivity("N1004")));
        // Reads the first assignment without testing for one, so it may be asked only about
        // activities that have an assignment.
        const auto resourceOf = [this](const char* id) {
            return manager()
                .resourceLibrary()
                .assignmentsOfActivity(manager().findActivity(id))
                .begin()
                ->resource->getName();
        };
        EXPECT_EQ(c.crane2, resourceOf("N1001"));
        EXPECT_EQ(c.crane, resourceOf("N1002"));
        // Without this the second round would find the names of the first already taken and count
        // on past them.
        ASSERT_TRUE(processor.Undo());
    }
}

// The base is the highest line among the selected activities, here 4, and not the highest in use,
// 7. The bundle's lowest line, 3, goes to 5 and the gap is kept, so 5 goes to 7. T50 and T70
// already have those lines, which does not push the pasted ones further.
TEST_F(Paste, NetworkLinesStartAfterTheHighestSelectedLine)
{
    for (int line = 1; line <= 7; ++line) {
        const wxString id = wxString::Format("T%d", line * 10);
        add(id);
        view.lines.set(id, line);
        if (line <= 4)
            selection().select(manager().findActivity(id));
    }
    source.add("X1");
    source.add("X2");
    source.add("X3");
    // X3 has no line in the bundle and must have none after the paste.
    auto* command =
        new PasteActivityCommand(source.copy({"X1", "X2", "X3"}, {{"X1", 3}, {"X2", 5}}),
                                 optionsFor(PasteOptions::Merge), &view);
    EXPECT_EQ((NetworkLineMap{{"X1", 5}, {"X2", 7}}), command->networkLines());
    expectCycle(command);
    EXPECT_EQ(5, view.lines.map().at("X1"));
    EXPECT_EQ(7, view.lines.map().at("X2"));
    EXPECT_FALSE(view.lines.has("X3"));
}

TEST_F(Paste, SelectedActivitiesWithoutALineTakeOneEachBeforeTheBase)
{
    // T10 and T20 on lines 1 and 2; T30 and T40, selected with T10, have
    // none: they are given 3 and 4, so the base is 4 and the bundle's lines
    // 3 and 5 land on 5 and 7.
    for (const char* id : {"T10", "T20", "T30", "T40"})
        add(id);
    view.lines.set("T10", 1);
    view.lines.set("T20", 2);
    for (const char* id : {"T10", "T30", "T40"})
        selection().select(manager().findActivity(id));
    source.add("X1");
    source.add("X2");
    auto* command = new PasteActivityCommand(source.copy({"X1", "X2"}, {{"X1", 3}, {"X2", 5}}),
                                             optionsFor(PasteOptions::Merge), &view);
    EXPECT_EQ((NetworkLineMap{{"X1", 5}, {"X2", 7}}), command->networkLines());
    // Read before anything is done: constructing the command is enough to give the two their
    // lines. Sorted, because which of them gets 3 is left open.
    std::vector<int32_t> given = {view.lines.map().at("T30"), view.lines.map().at("T40")};
    std::sort(given.begin(), given.end());
    EXPECT_EQ((std::vector<int32_t>{3, 4}), given);
    expectCycle(command);
}

// The source has a link, a code value, a calendar and an assignment, and each of them has its
// option switched off, so none may reach the target.
TEST_F(Paste, UncheckedOptionsPasteActivitiesAlone)
{
    source.add("A10");
    source.add("A20");
    source.link("A10", "A20");
    source.manager.setCodeValue("A10", "Phase", "Design");
    source.manager.setActivityCalendar(source.manager.findActivity("A10"),
                                       source.calendar("Night", {15}));
    source.assign("A10", source.resource("Crane"));
    PasteOptions options = optionsFor(PasteOptions::Merge);
    options.copyRelationships = false;
    options.applyActivityCodes = false;
    options.copyCalendars = false;
    options.copyResourceAssignments = false;
    expectCycle(new PasteActivityCommand(source.copy({"A10", "A20"}), options, &view));
    EXPECT_TRUE(manager().findActivity("A10")->successors().empty());
    EXPECT_TRUE(manager().codeValuesOf("A10").empty());
    EXPECT_FALSE(manager().findCalendar("Night"));
    EXPECT_TRUE(manager().resourceLibrary().resources().empty());
    // With relationships left out the range is just the two activities, and the text for the
    // relationships never appears.
    EXPECT_EQ("progress range 2", view.events[1]);
    EXPECT_EQ(view.events.end(), std::find(view.events.begin(), view.events.end(),
                                           "progress text Pasting (relationships)"));
}

// A redo must not overwrite an activity that took one of its identifiers in the meantime, even
// though the command was made with the merge option.
TEST_F(Paste, AnIdentifierTakenOutsideTheHistoryIsLeftAlone)
{
    source.add("A10");
    source.add("A20");
    source.link("A10", "A20");
    ASSERT_TRUE(processor.Submit(new PasteActivityCommand(source.copy({"A10", "A20"}),
                                                          optionsFor(PasteOptions::Merge), &view)));
    ASSERT_TRUE(processor.Undo());
    add("A20", 11);  // outside the history
    // A20 now belongs to someone else, so only A10 is put back, without the link to A20, and only
    // A10 is selected.
    ASSERT_TRUE(processor.Redo());
    EXPECT_TRUE(manager().hasActivity("A10"));
    EXPECT_TRUE(manager().findActivity("A20")->predecessors().empty());
    EXPECT_EQ((std::vector<wxString>{"A10"}), selectedIds());
    // Undo removes what the last redo put in and nothing more. The duration of 11 days shows that
    // the A20 still there is the one added by hand.
    ASSERT_TRUE(processor.Undo());
    EXPECT_FALSE(manager().hasActivity("A10"));
    ASSERT_TRUE(manager().hasActivity("A20"));
    EXPECT_EQ(schedule::BaseSpan(11, schedule::Day), manager().findActivity("A20")->duration());
}

TEST_F(Paste, NothingToPasteIsRefused)
{
    // An empty bundle makes Do fail, so the processor keeps no entry and the document stays
    // unmodified.
    EXPECT_FALSE(processor.Submit(new PasteActivityCommand(ActivityBundle(), {}, &view)));
    EXPECT_FALSE(modified());
}

}  // namespace

}  // namespace pasteactivitycommandtest
