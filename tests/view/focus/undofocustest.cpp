// Undo and Redo with typing in the activity editor not yet applied keep
// the typing as a step of its own instead of dropping it.
#include <wx/button.h>
#include <wx/textctrl.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "dialogs/predsuccpanel.h"
#include "command/projectviewupdatehints.h"
#include "editfocus.h"
#include "editor/editactivity.h"
#include "model/activitymanager.h"
#include "modalscript.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace undofocustest {

using namespace focustest;

namespace {

struct HistoryKey {
    const char* name;
    int key;
    // Undo first, so that Redo has a step to redo.
    bool undoFirst;
};

}  // namespace

// Ctrl+Z and Ctrl+Y with typing in the editor not yet applied: the typing
// is applied first, so Undo takes back the typing (Redo gives it again)
// and leaves the earlier change; Redo keeps the typing, and the step it
// would have redone goes, as after any new change.
TEST_F(EditFocus, UndoAndRedoKeepTheEditorsTyping)
{
    const HistoryKey keys[] = {
        {"Ctrl+Z", 'Z', false},
        {"Ctrl+Y", 'Y', true},
    };
    for (const HistoryKey& key : keys) {
        SCOPED_TRACE(key.name);
        while (history().CanUndo())
            history().Undo();
        history().ClearCommands();
        const Activity* first = rows(*view).at(1);
        const Activity* second = rows(*view).at(3);
        const wxString firstBefore = first->getDescription();
        const wxString secondBefore = second->getDescription();

        // An earlier change, applied with Return.
        clickDescription(1);
        qvtest::typeText("Roof");
        qvtest::pressKey(WXK_RETURN);
        ASSERT_EQ(first->getDescription(), "Roof");
        if (key.undoFirst) {
            qvtest::pressKey('Z', wxMOD_CONTROL);
            ASSERT_EQ(first->getDescription(), firstBefore);
        }

        // Typing in the editor, not applied.
        clickDescription(3);
        qvtest::typeText("Wall");
        auto* field = dynamic_cast<wxTextCtrl*>(qvtest::realFocus());
        ASSERT_NE(field, nullptr) << qvtest::describeFocus();
        ASSERT_EQ(field->GetValue(), "Wall");
        ASSERT_EQ(second->getDescription(), secondBefore);

        qvtest::pressKey(key.key, wxMOD_CONTROL);
        if (key.undoFirst) {
            // Redo: the typing is kept; the undone change stays undone.
            EXPECT_EQ(second->getDescription(), "Wall");
            EXPECT_EQ(first->getDescription(), firstBefore);
            EXPECT_FALSE(history().CanRedo());
        } else {
            // Undo: the typing goes back, the earlier change stays, and
            // Redo brings the typing again.
            EXPECT_EQ(second->getDescription(), secondBefore);
            EXPECT_EQ(first->getDescription(), "Roof");
            ASSERT_TRUE(history().CanRedo());
            qvtest::pressKey('Y', wxMOD_CONTROL);
            EXPECT_EQ(second->getDescription(), "Wall");
        }
        EXPECT_KEYS_IN(*view);
    }
}

namespace {

// The editor of the project window.
EditActivity& editorOf(ProjectView& view)
{
    auto* editor = dynamic_cast<EditActivity*>(view.getEditor());
    EXPECT_NE(editor, nullptr);
    return *editor;
}

}  // namespace

// An activity the editor cannot show as it is (a start at 08:00, a finish
// at noon): chosen and not edited, it offers no Enter or Cancel, and Undo
// and Redo walk the history under it, with the editor shown or hidden, in
// the bar chart and in the network; the keys stay on the table, or on the
// chart. An ID the user empties is refused, and Undo goes on as before.
TEST_F(EditFocus, UndoAndRedoWorkOnAnUneditedActivityWhateverItHolds)
{
    ActivityManager& schedule =
        pvtest::ViewShell::scheduleOf(dynamic_cast<ProjectDocument*>(view->GetDocument()));
    // Row 2 starts at 08:00 and ends at noon; its neighbours are untouched.
    const wxString offDays = rows(*view).at(2)->getId();
    {
        Activity moved(*schedule.findActivity(offDays));
        moved.setCurrentPeriod(moved.currentStart() + boost::posix_time::hours(8),
                               moved.currentFinish() - boost::posix_time::hours(12));
        ASSERT_TRUE(schedule.updateActivity(moved));
        view->updateViews(UpdateMask::RowsUnchanged);
    }
    const wxString changed = rows(*view).at(1)->getId();
    const wxString before = schedule.findActivity(changed)->getDescription();
    EditActivity& editor = editorOf(*view);

    struct Case {
        const char* name;
        bool editorHidden;
        // Chosen as a node of the network, the relationship panes shown.
        bool network;
    };
    for (const Case& c :
         {Case{"the editor shown", false, false}, Case{"the editor hidden", true, false},
          Case{"in the network view", false, true}}) {
        SCOPED_TRACE(c.name);
        // A change to undo, applied with Return.
        clickDescription(1);
        qvtest::typeText("Roof");
        qvtest::pressKey(WXK_RETURN);
        ASSERT_EQ(schedule.findActivity(changed)->getDescription(), "Roof");

        wxWindow* keys = view->getTable();
        if (c.network) {
            qvtest::pressKey('D', wxMOD_CONTROL);
            for (int key : {WXK_F5, WXK_F6})
                qvtest::pressKey(key);
            keys = view->getVisualWindow();
            qvtest::clickAt(*keys, nodeOf(*view, offDays));
        } else {
            clickDescription(2);
        }
        ASSERT_EQ(focusedActivity(*view)->getId(), offDays);
        EXPECT_FALSE(editor.enterButton()->IsEnabled());
        EXPECT_FALSE(editor.cancelButton()->IsEnabled());
        if (c.editorHidden) {
            qvtest::pressKey(WXK_F4);
            ASSERT_TRUE(qvtest::waitUntil([&] { return !view->isPaneShown("ae"); }));
        }
        ASSERT_KEYS_IN(*view, keys);

        qvtest::pressKey('Z', wxMOD_CONTROL);
        EXPECT_EQ(schedule.findActivity(changed)->getDescription(), before);
        EXPECT_KEYS_IN(*view, keys);
        qvtest::pressKey('Y', wxMOD_CONTROL);
        EXPECT_EQ(schedule.findActivity(changed)->getDescription(), "Roof");
        EXPECT_KEYS_IN(*view, keys);
        if (c.editorHidden) {
            qvtest::pressKey(WXK_F4);
            ASSERT_TRUE(qvtest::waitUntil([&] { return view->isPaneShown("ae"); }));
        }
        if (c.network) {
            for (int key : {WXK_F5, WXK_F6})
                qvtest::pressKey(key);
            qvtest::pressKey('B', wxMOD_CONTROL);
        }
    }
    EXPECT_TRUE(shell->notifier.messages().empty());

    // The ID emptied in the editor and applied: refused with its reason
    // (relationships and comparisons find an activity by its ID), the
    // typing kept with the keys in the field. Escape drops it: nothing is
    // left to apply or cancel, and Undo takes back the last change.
    clickDescription(3);
    const wxString id = focusedActivity(*view)->getId();
    wxTextCtrl* idField = editor.textControl(EditorText::Id);
    clickMiddle(*idField);
    ASSERT_KEYS_IN(*view, idField);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::pressKey(WXK_DELETE);
    ASSERT_EQ(idField->GetValue(), "");
    qvtest::pressKey(WXK_RETURN, wxMOD_CONTROL);
    EXPECT_EQ(shell->notifier.messages().size(), 1u);
    EXPECT_TRUE(schedule.hasActivity(id));
    EXPECT_FALSE(schedule.hasActivity(""));
    EXPECT_EQ(idField->GetValue(), "");
    EXPECT_KEYS_IN(*view, idField);
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_EQ(idField->GetValue(), id);
    EXPECT_FALSE(editor.enterButton()->IsEnabled());
    EXPECT_FALSE(editor.cancelButton()->IsEnabled());
    qvtest::pressKey('Z', wxMOD_CONTROL);
    EXPECT_EQ(schedule.findActivity(changed)->getDescription(), before);
    EXPECT_TRUE(schedule.hasActivity(id));
    EXPECT_KEYS_IN(*view);
}

// Typing the editor refuses holds Undo and Redo back: the user is told
// why, the typing stays as typed with the keys in its field, and nothing
// is undone or redone.
TEST_F(EditFocus, UndoHeldBackByRefusedTypingSaysWhy)
{
    ActivityManager& schedule =
        pvtest::ViewShell::scheduleOf(dynamic_cast<ProjectDocument*>(view->GetDocument()));
    // Two changes, the second undone: one step to undo, one to redo.
    const wxString changed = rows(*view).at(1)->getId();
    clickDescription(1);
    qvtest::typeText("Roof");
    qvtest::pressKey(WXK_RETURN);
    ASSERT_EQ(schedule.findActivity(changed)->getDescription(), "Roof");
    const wxString undone = rows(*view).at(3)->getId();
    const wxString undoneBefore = schedule.findActivity(undone)->getDescription();
    clickDescription(3);
    qvtest::typeText("Wall");
    qvtest::pressKey(WXK_RETURN);
    qvtest::pressKey('Z', wxMOD_CONTROL);
    ASSERT_EQ(schedule.findActivity(undone)->getDescription(), undoneBefore);

    clickDescription(2);
    EditActivity& editor = editorOf(*view);
    wxTextCtrl* duration = editor.textControl(EditorText::OriginalDuration);
    clickMiddle(*duration);
    ASSERT_KEYS_IN(*view, duration);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("2.5");
    ASSERT_EQ(duration->GetValue(), "2.5");
    shell->notifier.clear();

    for (int key : {'Z', 'Y'}) {
        SCOPED_TRACE(key == 'Z' ? "Ctrl+Z" : "Ctrl+Y");
        qvtest::pressKey(key, wxMOD_CONTROL);
        EXPECT_EQ(schedule.findActivity(changed)->getDescription(), "Roof");
        EXPECT_EQ(schedule.findActivity(undone)->getDescription(), undoneBefore);
        EXPECT_EQ(duration->GetValue(), "2.5");
        EXPECT_KEYS_IN(*view, duration);
        ASSERT_EQ(shell->notifier.messages().size(), 1u);
        EXPECT_EQ(shell->notifier.messages()[0].caption, "Activity Editor");
        EXPECT_TRUE(shell->notifier.messages()[0].message.StartsWith(
            "The Original Duration must be a whole number of 0 or more"))
            << shell->notifier.messages()[0].message;
        shell->notifier.clear();
    }
    // Escape drops the typing; Undo then goes on.
    qvtest::pressKey(WXK_ESCAPE);
    qvtest::pressKey('Z', wxMOD_CONTROL);
    EXPECT_NE(schedule.findActivity(changed)->getDescription(), "Roof");
    EXPECT_TRUE(shell->notifier.messages().empty());
    EXPECT_KEYS_IN(*view);
}

namespace {

// The Predecessors pane's grid among the project window's children.
PredSuccGrid* predecessorsGrid(wxWindow& window)
{
    if (auto* panel = dynamic_cast<PredSuccPanel*>(&window))
        if (panel->isPredecessorPanel())
            return panel->grid();
    for (wxWindow* child : window.GetChildren())
        if (PredSuccGrid* grid = predecessorsGrid(*child))
            return grid;
    return nullptr;
}

}  // namespace

// Ctrl+Z and Ctrl+Y in the network view with both relationship panes
// shown: the keys stay where they were, on the chart or in the
// Predecessors grid, and no dialog opens.
TEST_F(EditFocus, UndoAndRedoInTheNetworkLeaveTheKeysWhereTheyWere)
{
    ActivityManager& schedule =
        pvtest::ViewShell::scheduleOf(dynamic_cast<ProjectDocument*>(view->GetDocument()));
    // An activity with predecessors: its Predecessors grid has rows.
    wxString id;
    for (const Activity* a : rows(*view))
        if (!a->predecessors().empty()) {
            id = a->getId();
            break;
        }
    ASSERT_FALSE(id.empty());
    const wxString before = schedule.findActivity(id)->getDescription();

    qvtest::pressKey('D', wxMOD_CONTROL);
    for (int key : {WXK_F5, WXK_F6})
        qvtest::pressKey(key);
    wxWindow* chart = view->getVisualWindow();
    qvtest::clickAt(*chart, nodeOf(*view, id));
    ASSERT_KEYS_IN(*view, chart);
    // A change to undo: a letter over the node opens its field, Return
    // applies it.
    qvtest::typeText("W");
    qvtest::pressKey(WXK_RETURN);
    const wxString after = schedule.findActivity(id)->getDescription();
    ASSERT_NE(after, before);
    ASSERT_KEYS_IN(*view, chart);
    PredSuccGrid* grid = predecessorsGrid(*view->getFrameWindow());
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->IsShownOnScreen());
    ASSERT_GT(grid->GetNumberRows(), 1);

    qvtest::ModalScript script({});
    for (wxWindow* keys : {chart, static_cast<wxWindow*>(grid->GetGridWindow())}) {
        SCOPED_TRACE(keys == chart ? "the chart" : "the Predecessors grid");
        if (keys != chart) {
            const wxRect cell = grid->CellToRect(0, 0);
            qvtest::clickAt(*keys, grid->CalcScrolledPosition(cell.GetPosition()) +
                                       wxPoint(cell.width / 2, cell.height / 2));
        }
        ASSERT_KEYS_IN(*view, keys);
        qvtest::pressKey('Z', wxMOD_CONTROL);
        EXPECT_EQ(schedule.findActivity(id)->getDescription(), before);
        EXPECT_KEYS_IN(*view, keys);
        qvtest::pressKey('Y', wxMOD_CONTROL);
        EXPECT_EQ(schedule.findActivity(id)->getDescription(), after);
        EXPECT_KEYS_IN(*view, keys);
    }
    EXPECT_EQ(script.shown(), 0u);
}

}  // namespace undofocustest
