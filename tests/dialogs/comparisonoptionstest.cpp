// The comparison window (rows, adding, removing, moving, clearing, OK and
// Cancel, display names that would share their bar styles, a layout it
// cannot be built for) and the scheduling options dialog (the exclusive
// pairs, the refused first switch to master, OK and Cancel).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/colorbutton.h"
#include "app/projectdocument.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/updateviewsdialog.h"
#include "dialogtesting.h"
#include "layout/barstylelist.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "project/projectdata.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace comparisonoptionstest {

using boost::gregorian::date;
using boost::posix_time::ptime;
using dialogtest::DialogShell;
using mgmt::Opened;

namespace {

// Passed where a test calls the window's handlers directly. They take the event by non-const
// reference, so a temporary would not do.
wxCommandEvent noEvent;

// Opens a dialog the way a user does, through the frame's menu command. The dialog is modal, so
// this returns only once it has closed; the ModalScript that answers it must therefore exist
// before the call.
void openMenu(Opened& o, int id)
{
    dialogtest::sendMenu(*o.view->getFrameWindow(), id);
    dialogtest::pump();
}

// A project showing "Current" with "Older" and "Oldest" not compared.
Opened comparedProject(DialogShell& shell)
{
    Opened o = mgmt::openProject(shell);
    LayoutData& layout = *o.project->activeLayout();
    layout.setTrackNewest(false);
    // The comparison of the shown storepoint exists already and keeps the name it was made with,
    // so its display name stays "Storepoint 1" in the tests below.
    o.project->shownStorepoint()->setName("Current");
    mgmt::addStorepoint(*o.project, "Older", ptime(date(2024, 2, 1)));
    mgmt::addStorepoint(*o.project, "Oldest", ptime(date(2024, 1, 1)));
    // Clears the mark left by the setup, so that a later isModified() speaks only of what the
    // dialog did.
    layout.setModified(false);
    return o;
}

// Goes from the row's position to its id and then to the control under that heading. Positions
// shift as rows are moved or removed, so the tests look the control up again each time. The row
// must exist.
wxTextCtrl* displayName(ComparisonWnd& window, unsigned row)
{
    FieldListCtrl& list = *window.list();
    return dynamic_cast<wxTextCtrl*>(list.getRow(list.getRowId(row)).getControl("Display Name"));
}

}  // namespace

// Opens the window twice on the same project: first adding and renaming, then Cancel, which must
// leave no trace; then a longer run of changes ended with OK.
TEST(ComparisonWindow, EditsACopyAndOkWritesIt)
{
    DialogShell shell;
    Opened o = comparedProject(shell);
    LayoutData& layout = *o.project->activeLayout();
    // A copy, to compare with the layout's list after Cancel.
    const LayoutData::Comparisons before = layout.comparisons();
    ASSERT_EQ(before.size(), 1u);

    {
        // This script has a block of its own, so it is gone before the next one is set up for the
        // second opening.
        qvtest::ModalScript cancel({[&](wxDialog& dialog) {
            auto& window = dynamic_cast<ComparisonWnd&>(dialog);
            window.storepointChoice()->SetSelection(0);
            window.onAdd(noEvent);
            displayName(window, 0)->SetValue("Renamed");
            qvtest::pressButton(window, wxID_CANCEL);
        }});
        openMenu(o, viewcmd::CompareStorepoints);
    }
    EXPECT_EQ(layout.comparisons(), before);
    EXPECT_FALSE(layout.isModified());

    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& window = dynamic_cast<ComparisonWnd&>(dialog);
        FieldListCtrl& list = *window.list();
        // One row again: the one added before Cancel was not remembered.
        ASSERT_EQ(list.getRowCount(), 1u);
        auto* active = dynamic_cast<wxStaticText*>(list.getRow(list.getRowId(0)).getControl("Active"));
        EXPECT_EQ(active->GetLabel(), "Active");
        auto* keyColour = dynamic_cast<ColorButton*>(list.getRow(list.getRowId(0)).getControl("Color"));
        EXPECT_FALSE(keyColour->IsEnabled());
        EXPECT_EQ(keyColour->GetId(), 12001);
        // With only the key row in the list, none of these four buttons may be used.
        for (int id : {10004, 10005, 10006, 10007})
            EXPECT_FALSE(window.button(id)->IsEnabled()) << id;
        // Oldest first.
        ASSERT_EQ(window.storepointChoice()->GetCount(), 2u);
        EXPECT_EQ(window.storepointChoice()->GetString(0), "Oldest");

        window.storepointChoice()->SetSelection(1);  // Older
        window.onAdd(noEvent);
        // Adding "Older" took it out of the choice, so "Oldest" is the only entry left, still at
        // index 0.
        window.storepointChoice()->SetSelection(0);  // Oldest
        window.onAdd(noEvent);
        // Both storepoints are in the list now, so nothing is left to choose or to add.
        EXPECT_FALSE(window.storepointChoice()->IsEnabled());
        EXPECT_FALSE(window.button(10003)->IsEnabled());
        // New rows go to the end, so the order is the key row, "Older", "Oldest".
        ASSERT_EQ(window.workingList().size(), 3u);
        EXPECT_EQ(window.workingList()[1].name(), "Older");
        EXPECT_EQ(window.workingList()[1].colour(), window.defaultColour());
        EXPECT_TRUE(window.button(10006)->IsEnabled());  // the new row is selected

        // The key row moves but cannot be removed.
        list.selectRow(list.getRowId(0));
        // The buttons are brought up to date for row 0 by hand, before their state is read.
        window.updateButtons(0);
        EXPECT_FALSE(window.button(10006)->IsEnabled());
        // The handler is called directly, past the disabled button, and must itself leave the key
        // row alone.
        window.onRemove(noEvent);
        EXPECT_EQ(window.workingList().size(), 3u);
        window.onMoveDown(noEvent);
        // The key row has changed places with "Older", so the order is now "Older", key, "Oldest".
        // The row numbers used below count from this.
        EXPECT_EQ(window.workingList()[1].storepoint, o.project->shownStorepoint());

        // Remove "Oldest": it is offered again.
        list.selectRow(list.getRowId(2));
        window.onRemove(noEvent);
        EXPECT_EQ(window.storepointChoice()->GetCount(), 1u);

        // Row 0 is "Older" after the move. Its name is emptied just before OK, so the text has to
        // be read from the control when the window closes.
        displayName(window, 0)->SetValue("");
        qvtest::saveScreenshot(window, "comparisons.png");
        qvtest::pressButton(window, wxID_OK);
    }});
    openMenu(o, viewcmd::CompareStorepoints);
    // Three rows less "Oldest", which was removed.
    ASSERT_EQ(layout.comparisonCount(), 2u);
    EXPECT_EQ(layout.comparisons()[0].name(), "");  // emptied names are kept empty
    EXPECT_EQ(layout.comparisons()[1].storepoint, o.project->shownStorepoint());
    EXPECT_TRUE(layout.isModified());
    // The compared storepoint got its comparison styles.
    EXPECT_NO_THROW(layout.comparisonBar(layout.comparisons()[0], "Bar Activity"));
}

// Each change OK writes is one step of the project's history: the project
// shows it is changed and offers Save, Undo puts the list and its bar
// styles back as they were, Redo brings the change again. OK with nothing
// changed marks nothing.
TEST(ComparisonWindow, OkWithAChangeMarksTheProjectAndUndoes)
{
    DialogShell shell;
    Opened o = comparedProject(shell);
    LayoutData& layout = *o.project->activeLayout();
    const StorepointPtr current = o.project->shownStorepoint();
    StorepointPtr older, oldest;
    // The storepoints are found by name, as the helper that made the project returns only the
    // project. The test stops if either is missing.
    for (const StorepointPtr& s : o.project->storepointSet()) {
        if (s->getName() == "Older")
            older = s;
        if (s->getName() == "Oldest")
            oldest = s;
    }
    ASSERT_TRUE(older && oldest);
    // The shown storepoint (its comparison named as the storepoint was
    // when it was made) and "Older" compared, in that order.
    layout.addComparison(older);
    // The comparison was added to the layout without the dialog, so its bar styles have to be made
    // here, before the styles are copied as the state Undo must bring back.
    layout.syncComparisonBars();
    const wxColour colour = layout.comparisons()[1].colour();
    const LayoutData::Comparisons start = layout.comparisons();
    // auto makes a copy here, even if styles() returns a reference, so later changes to the layout
    // do not reach it.
    const auto startStyles = layout.bars().styles();
    wxCommandProcessor& history = *o.document->GetCommandProcessor();

    using Window = ComparisonWnd;
    // Each case has a name for the trace, the change to make in the open window, and the
    // storepoints and display names expected after OK, in order.
    const struct {
        const char* change;
        std::function<void(Window&)> make;
        std::vector<std::pair<StorepointPtr, wxString>> after;  // by hand
    } cases[] = {
        {"nothing", [](Window&) {}, {{current, "Storepoint 1"}, {older, "Older"}}},
        {"rename",
         [](Window& w) { displayName(w, 1)->SetValue("Before the change"); },
         {{current, "Storepoint 1"}, {older, "Before the change"}}},
        {"add",
         [](Window& w) {
             w.storepointChoice()->SetSelection(0);  // Oldest
             w.onAdd(noEvent);
         },
         {{current, "Storepoint 1"}, {older, "Older"}, {oldest, "Oldest"}}},
        {"remove",
         [](Window& w) {
             w.list()->selectRow(w.list()->getRowId(1));
             w.onRemove(noEvent);
         },
         {{current, "Storepoint 1"}}},
        {"move up",
         [](Window& w) {
             w.list()->selectRow(w.list()->getRowId(1));
             w.onMoveUp(noEvent);
         },
         {{older, "Older"}, {current, "Storepoint 1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case starts from the same list, which holds only because the case before ended with
        // an Undo.
        ASSERT_EQ(layout.comparisons(), start);
        // Undo and Redo in the case before may have marked the document, so it is set back to
        // unchanged and saved. Otherwise the checks after OK would prove nothing.
        o.document->Modify(false);
        o.document->SetDocumentSaved(true);
        ASSERT_FALSE(dialogtest::saveOffered(*o.view));
        // The last Undo went back to the start of the history. A change still waiting to be redone
        // does no harm, since the next command drops it.
        ASSERT_FALSE(history.CanUndo());
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            c.make(dynamic_cast<Window&>(dialog));
            qvtest::pressButton(dialog, wxID_OK);
        }});
        openMenu(o, viewcmd::CompareStorepoints);
        ASSERT_EQ(script.shown(), 1u);
        std::vector<std::pair<StorepointPtr, wxString>> now;
        for (const Comparison& entry : layout.comparisons())
            now.emplace_back(entry.storepoint, entry.name());
        EXPECT_EQ(now, c.after);
        // The name is a plain char pointer, so it is made a string to compare its text and not its
        // address.
        const bool changed = std::string(c.change) != "nothing";
        EXPECT_EQ(o.document->IsModified(), changed);
        EXPECT_EQ(dialogtest::saveOffered(*o.view), changed);
        EXPECT_EQ(dialogtest::showsChanged(*o.view), changed);
        EXPECT_EQ(history.CanUndo(), changed);
        // With nothing changed there is no command, and the Undo below would fail.
        if (!changed)
            continue;
        // The comparisons other than the key one must have their styles, including one just added
        // or renamed.
        for (const Comparison& entry : layout.comparisons())
            if (entry.storepoint != current)
                EXPECT_NO_THROW(layout.comparisonBar(entry, "Bar Activity"))
                    << entry.name();
        // Copied before Undo, so that Redo can be held to exactly this list.
        const LayoutData::Comparisons after = layout.comparisons();
        ASSERT_TRUE(history.Undo());
        EXPECT_EQ(layout.comparisons(), start);
        EXPECT_EQ(layout.bars().styles(), startStyles);
        ASSERT_TRUE(history.Redo());
        EXPECT_EQ(layout.comparisons(), after);
        // Takes the redone change back, leaving the list ready for the next case.
        ASSERT_TRUE(history.Undo());
    }
    // The colour of "Older" has come through all the changes and undos, the removal included.
    EXPECT_EQ(layout.comparisons()[1].colour(), colour);
}

// The added row is moved above the key row before clearing. The key comparison is then second, so
// Clear has to find it by what it is and not by its place at the top.
TEST(ComparisonWindow, ClearKeepsOnlyTheKeyComparison)
{
    DialogShell shell;
    Opened o = comparedProject(shell);
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& window = dynamic_cast<ComparisonWnd&>(dialog);
        window.storepointChoice()->SetSelection(0);
        window.onAdd(noEvent);
        window.list()->selectRow(window.list()->getRowId(1));
        window.onMoveUp(noEvent);
        window.onClear(noEvent);
        ASSERT_EQ(window.workingList().size(), 1u);
        EXPECT_EQ(window.workingList()[0].storepoint, o.project->shownStorepoint());
        // The selection was on a row that is gone, so it must end up on the one that is left.
        EXPECT_EQ(window.list()->getSelectedRowId(), window.list()->getRowId(0));
        qvtest::pressButton(window, wxID_OK);
    }});
    openMenu(o, viewcmd::CompareStorepoints);
    EXPECT_EQ(o.project->activeLayout()->comparisonCount(), 1u);
}

// Adds two storepoints that are both named "Baseline" and presses OK twice: once with the names
// alike, once after one has been changed.
TEST(ComparisonWindow, TwoComparisonsUnderOneDisplayNameAreRefused)
{
    DialogShell shell;
    Opened o = comparedProject(shell);
    // Storepoint names may repeat; their comparisons would share styles.
    for (const StorepointPtr& s : o.project->storepointSet())
        if (s != o.project->shownStorepoint())
            s->setName("Baseline");
    LayoutData& layout = *o.project->activeLayout();
    const LayoutData::Comparisons before = layout.comparisons();
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& window = dynamic_cast<ComparisonWnd&>(dialog);
        window.storepointChoice()->SetSelection(0);
        window.onAdd(noEvent);
        // Index 0 again, but another storepoint: the first add took its own out of the choice.
        window.storepointChoice()->SetSelection(0);
        window.onAdd(noEvent);
        qvtest::pressButton(window, wxID_OK);  // refused: the window stays
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_TRUE(shell.notifier.messages()[0].message.Contains("Baseline"));
        // The refusal comes before anything is written, so the layout still has its old list.
        EXPECT_EQ(layout.comparisons(), before);
        // Rows 1 and 2 are the two added ones. Renaming one of them is enough for the next OK to
        // go through.
        displayName(window, 2)->SetValue("Baseline (January)");
        qvtest::pressButton(window, wxID_OK);
    }});
    openMenu(o, viewcmd::CompareStorepoints);
    ASSERT_EQ(layout.comparisonCount(), 3u);
    // With different display names, the two comparisons have separate styles for the same bar.
    EXPECT_NE(layout.comparisonBar(layout.comparisons()[1], "Bar Activity"),
              layout.comparisonBar(layout.comparisons()[2], "Bar Activity"));
}

TEST(ComparisonWindow, ALayoutWithoutTheStandardBarIsReportedNotThrown)
{
    DialogShell shell;
    Opened o = comparedProject(shell);
    // The bars are emptied before the window is asked for, so it cannot be built.
    o.project->activeLayout()->bars().clear();
    // An empty script: no dialog is expected, and the count below confirms that none was shown.
    // The user gets a message instead.
    qvtest::ModalScript script({});
    openMenu(o, viewcmd::CompareStorepoints);
    EXPECT_EQ(script.shown(), 0u);
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_EQ(shell.notifier.messages()[0].caption, "Comparisons");
}

// Clicks through the options in one opening, as the refusal of master depends on what was clicked
// before. The project starts with status on current and retained logic.
TEST(SchedulingOptions, PairsStayExclusiveAndTheFirstSwitchToMasterIsRefused)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    LayoutData& layout = *o.project->activeLayout();
    o.project->setStatusOnCurrent(true);
    o.project->setRetainedLogic(true);
    layout.setModified(false);

    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& options = dynamic_cast<UpdateViewsDialog&>(dialog);
        EXPECT_EQ(options.GetId(), 11200);
        EXPECT_TRUE(options.statusOnCurrentButton()->GetValue());
        EXPECT_TRUE(options.logicPanel()->IsEnabled());
        EXPECT_TRUE(options.retainedLogicButton()->GetValue());
        // The first switch to master is refused; the second goes through.
        dialogtest::click(options.statusOnMasterButton());
        EXPECT_TRUE(options.statusOnCurrentButton()->GetValue());
        EXPECT_FALSE(options.statusOnMasterButton()->GetValue());
        // The refused click changes nothing else either: the logic panel goes with status on
        // current, which still holds.
        EXPECT_TRUE(options.logicPanel()->IsEnabled());
        dialogtest::click(options.statusOnMasterButton());
        EXPECT_TRUE(options.statusOnMasterButton()->GetValue());
        EXPECT_FALSE(options.statusOnCurrentButton()->GetValue());
        EXPECT_FALSE(options.logicPanel()->IsEnabled());
        // Back to current first, which enables the logic panel again for the next click.
        dialogtest::click(options.statusOnCurrentButton());
        dialogtest::click(options.progressOverrideButton());
        EXPECT_FALSE(options.retainedLogicButton()->GetValue());
        // The box starts off, so one click turns it on. The undo at the end shows it off again.
        dialogtest::click(options.workRemainingBox());
        qvtest::saveScreenshot(options, "schedulingoptions.png");
        qvtest::pressButton(options, wxID_OK);
    }});
    openMenu(o, viewcmd::SchedulingOptions);
    EXPECT_TRUE(layout.statusOnCurrent());
    EXPECT_FALSE(layout.statusOnMaster());
    EXPECT_TRUE(layout.progressOverride());
    EXPECT_FALSE(layout.retainedLogic());
    EXPECT_TRUE(layout.workRemaining());
    EXPECT_TRUE(layout.isModified());
    // The options are kept in the project file: a change of them is a
    // change of the project, one step of its history.
    EXPECT_TRUE(o.document->IsModified());
    // One Undo takes back the logic and the remaining work together. Status was on current before
    // and after, so it is the same on both sides.
    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    EXPECT_TRUE(layout.statusOnCurrent());
    EXPECT_TRUE(layout.retainedLogic());
    EXPECT_FALSE(layout.workRemaining());
}

// Opened with status on master, the dialog lets the first click back to master through, unlike the
// test above, where the project opens on current.
TEST(SchedulingOptions, OpenedOnMasterSwitchesAtOnceAndCancelWritesNothing)
{
    DialogShell shell;
    Opened o = mgmt::openProject(shell);
    LayoutData& layout = *o.project->activeLayout();
    o.project->setStatusOnMaster(true);
    layout.setModified(false);
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto& options = dynamic_cast<UpdateViewsDialog&>(dialog);
        EXPECT_FALSE(options.logicPanel()->IsEnabled());
        dialogtest::click(options.statusOnCurrentButton());
        EXPECT_TRUE(options.logicPanel()->IsEnabled());
        dialogtest::click(options.statusOnMasterButton());
        EXPECT_TRUE(options.statusOnMasterButton()->GetValue());
        // Leaves the dialog on current, different from the project, so that Cancel has a change to
        // drop.
        dialogtest::click(options.statusOnCurrentButton());
        qvtest::pressButton(options, wxID_CANCEL);
    }});
    openMenu(o, viewcmd::SchedulingOptions);
    EXPECT_TRUE(layout.statusOnMaster());
    EXPECT_FALSE(layout.isModified());
}

}  // namespace comparisonoptionstest
