// The activity code library: the tree it fills, default names, renames and
// their refusals, moving and deleting (by the button and by the Delete
// key), typing ahead in the sample's codes, spell check, import, and OK as
// one undoable change (Cancel changes nothing).
#include <cctype>
#include <chrono>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/cmdproc.h>
#include <wx/file.h>
#include <wx/textctrl.h>
#include <boost/filesystem/path.hpp>

#include "app/projectdocument.h"
#include "base/text.h"
#include "dialogs/codelibrary.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "projectfile/projectserializer.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "watchdog.h"
#include "widgets/treelistctrl.h"
#include "widgets/treelistmainwindow.h"

namespace codelibrarytest {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using Step = qvtest::ModalScript::Step;

// Queues `step` as the only scripted answer, then opens the library through the application's own
// hook. The step must end by closing the dialog, since the hook call is modal and the checks below
// run after it. The count of one shows that the library came up and that no second modal dialog
// followed it.
void runLibrary(DialogShell& shell, Opened& o, Step step)
{
    qvtest::ModalScript script({std::move(step)});
    shell.app().hooks().showCodeLibrary(*o.view, o.view->getFrameWindow());
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
}

// The cast is to a reference, so a dialog of another type throws std::bad_cast here instead of
// handing a null pointer to the test's next steps.
CodeLibrary& library(wxDialog& dialog)
{
    return dynamic_cast<CodeLibrary&>(dialog);
}

// Column 0 holds the name and column 1 the usage, such as "2 activities" on a value's row; a
// code's own row has an empty usage.
wxString text(CodeLibrary& l, const wxTreeItemId& row, int column = 0)
{
    return l.tree()->GetItemText(row, column);
}

std::vector<wxString> texts(CodeLibrary& l, const std::vector<wxTreeItemId>& rows)
{
    std::vector<wxString> out;
    for (const auto& row : rows)
        out.push_back(text(l, row));
    return out;
}

// The comparison is exact and heeds case. When no row has the name, the returned id is invalid, so
// a test can check with IsOk() that a code is gone. Tests look a code up again by its new name
// after a rename.
wxTreeItemId codeRow(CodeLibrary& l, const wxString& name)
{
    for (const auto& row : l.codeRows())
        if (text(l, row) == name)
            return row;
    return {};
}

// Selects by a direct call, without a mouse event. Clearing first makes the row the sole
// selection, so the button pressed next acts on this row and on nothing left from an earlier step.
void select(CodeLibrary& l, const wxTreeItemId& row)
{
    l.tree()->UnselectAll();
    l.tree()->SelectItem(row);
}

// Types `name` into the in-place editor of the row and presses Enter.
void rename(CodeLibrary& l, const wxTreeItemId& row, const wxString& name)
{
    l.tree()->EditLabel(row, 0);
    wxTextCtrl* editor = l.tree()->GetMainWindow()->GetEditControl();
    // In a helper, ASSERT ends only the helper: the calling test goes on with its next line when
    // no editor opened.
    ASSERT_NE(editor, nullptr);
    editor->SetValue(name);
    dialogtest::sendKey(*editor, wxEVT_CHAR_HOOK, WXK_RETURN);
    // Lets pending events run before the caller looks at the row, the notifier or an editor opened
    // again by a refusal.
    dialogtest::pump();
}

// The editor the refusal opened again, closed with Escape; its text.
wxString closeReopenedEditor(CodeLibrary& l)
{
    wxTextCtrl* editor = l.tree()->GetMainWindow()->GetEditControl();
    // ASSERT cannot be used in a function that returns a value, so a marker stands for a missing
    // editor. An empty string would not do, because the empty name is itself one of the refused
    // names and the comparison would then pass.
    if (!editor)
        return "<no editor>";
    // The text is copied before Escape is sent, as closing the editor may destroy it.
    const wxString shown = editor->GetValue();
    dialogtest::sendKey(*editor, wxEVT_CHAR_HOOK, WXK_ESCAPE);
    dialogtest::pump();
    return shown;
}

// A left press and release at `pos` of the tree's rows, as a click sends
// them.
void clickRows(CodeLibrary& l, const wxPoint& pos)
{
    TreeListMainWindow* rows = l.tree()->GetMainWindow();
    // The events go straight to the rows' handler, so neither the real pointer nor the keyboard
    // focus matters. `pos` is in the client coordinates of the rows' window, and m_leftDown is set
    // for the press but not for the release, as the button's state would be.
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(pos);
        event.SetEventObject(rows);
        event.SetId(rows->GetId());
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        rows->GetEventHandler()->ProcessEvent(event);
    }
}

// Where a click lands on the row's name, and on its expand button.
wxPoint labelPoint(CodeLibrary& l, const wxTreeItemId& row)
{
    TreeListMainWindow* rows = l.tree()->GetMainWindow();
    // Expanding, collapsing or deleting rows can leave the layout pending; without this call the
    // rectangle and the hit tests could still describe the old positions.
    rows->LayoutIfDirty();
    wxRect rect;
    l.tree()->GetBoundingRect(row, rect);
    const int y = rect.y + rect.height / 2;
    // Walks along the row's middle line from the left edge until the hit test reports this row's
    // label, then steps two pixels further in, off the label's very edge. If the label begins at x
    // = 40, the click goes to x = 42.
    for (int x = 0; x < rows->GetClientSize().x; ++x) {
        int flags = 0, column = -1;
        if (rows->HitTest(wxPoint(x, y), flags, column) == row &&
            (flags & wxTREE_HITTEST_ONITEMLABEL))
            return wxPoint(x + 2, y);
    }
    // Reached when the row's label is not found inside the client area, for example because its
    // code is collapsed. The point lies outside the window, so a click there does not land on the
    // row, and the caller's check of the selection fails.
    return wxPoint(-1, -1);
}

// No scan is needed here, as the rectangle already gives the button's x. A row at y = 20 with a
// height of 18 is clicked at y = 29.
wxPoint buttonPoint(CodeLibrary& l, const wxTreeItemId& row)
{
    l.tree()->GetMainWindow()->LayoutIfDirty();
    wxRect rect;
    l.tree()->GetBoundingRect(row, rect);  // x is where the button is centred
    return wxPoint(rect.x, rect.y + rect.height / 2);
}

// A key typed on the tree's rows the way the toolkit dispatches it: a char
// hook (which travels up to the dialog), then key down and char unless a
// handler took it.
void typeKey(wxWindow& rows, int key)
{
    // Key hook and key down events carry the upper-case code of a letter, while the char event
    // carries the character itself: 'q' is sent as 'Q', 'Q' and then 'q'. The bound of 128 comes
    // first because isalpha is defined only for character values, and the toolkit's codes for
    // special keys can lie far above them.
    const bool letter = key < 128 && std::isalpha(key);
    if (dialogtest::sendKey(rows, wxEVT_CHAR_HOOK, letter ? std::toupper(key) : key))
        return;
    if (dialogtest::sendKey(rows, wxEVT_KEY_DOWN, letter ? std::toupper(key) : key))
        return;
    dialogtest::sendKey(rows, wxEVT_CHAR, key);
}

// A code that does not exist gives a marker list, so that it cannot be mistaken for a code that
// exists but has no values left.
CodeValueList values(const ActivityManager& manager, const wxString& code)
{
    const auto listed = manager.getActivityCode(code);
    return listed ? listed->getValues() : CodeValueList{"<no code>"};
}

// Gives each test a fresh schedule in which Phase is in use: Value 1 on tasks 20 and 30, Value 2
// on task 40, and Value 3 on none. The usage counts 2, 1 and 0, and the checks on which tasks keep
// their value after OK or Undo, rest on this set-up.
class CodeLibraryTest : public ::testing::Test {
protected:
    CodeLibraryTest()
    {
        o = dialogtest::openSchedule(shell);
        for (const char* id : {"20", "30", "40"})
            dialogtest::addTask(o, id, 2);
        o.manager->setCodeValue("20", "Phase", "Value 1");
        o.manager->setCodeValue("30", "Phase", "Value 1");
        o.manager->setCodeValue("40", "Phase", "Value 2");
        // Clears the modified flag that the set-up may have raised, so that a later IsModified()
        // reports only what the dialog did.
        o.document->Modify(false);
    }

    // The order of these members matters: `shell` is built first and destroyed last, and `o` is
    // opened through it.
    DialogShell shell;
    Opened o;
};

}  // namespace

// Checks the names and usage counts the tree starts with, then makes two edits and cancels. The
// model, the modified flag and the undo history must all be as they were.
TEST_F(CodeLibraryTest, ShowsEveryCodeWithItsValuesAndUsage)
{
    runLibrary(shell, o, [&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        EXPECT_EQ(l.GetTitle(), "Code Library");
        EXPECT_EQ(texts(l, l.codeRows()),
                  (std::vector<wxString>{"Project", "Phase", "Responsibility", "Area/Location"}));
        const wxTreeItemId phase = codeRow(l, "Phase");
        const auto rows = l.valueRows(phase);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(text(l, rows[0], 1), "2 activities");
        EXPECT_EQ(text(l, rows[1], 1), "1 activities");
        EXPECT_EQ(text(l, rows[2], 1), "0 activities");
        EXPECT_EQ(text(l, phase, 1), "");
        l.tree()->Expand(phase);
        // Edits, then Cancel.
        select(l, rows[0]);
        // This deletes a value that two activities carry. Cancel thus has a change to throw away
        // that would show both in the code's list and on task 20.
        qvtest::pressButton(l, CodeLibrary::ID_DELETE);
        qvtest::pressButton(l, CodeLibrary::ID_ADD_CODE);
        EXPECT_GT(dialogtest::screenshot(l, "code-library.png"), 8u);
        dialogtest::pressAndClose(l, wxID_CANCEL);
    });
    EXPECT_EQ(values(*o.manager, "Phase"), (CodeValueList{"Value 1", "Value 2", "Value 3"}));
    EXPECT_EQ(o.manager->activityCodes().size(), 4u);
    EXPECT_EQ(o.manager->codeValueOf("20", "Phase"), "Value 1");
    EXPECT_FALSE(o.document->IsModified());
    EXPECT_FALSE(o.document->GetCommandProcessor()->CanUndo());
}

// A default name takes the lowest number that is free among its siblings. With New Code 1, 2 and 3
// present, renaming the second to Crew frees the 2, so the next code is New Code 2 and not New
// Code 4.
TEST_F(CodeLibraryTest, DefaultNamesFillTheFirstGap)
{
    runLibrary(shell, o, [&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        // With nothing selected, the first new code goes to the end. Four codes are there already,
        // so the third added one is at index 6.
        l.tree()->UnselectAll();
        for (int i = 0; i < 3; ++i)
            qvtest::pressButton(l, CodeLibrary::ID_ADD_CODE);
        // Each goes after the selected (the last added) code.
        EXPECT_EQ(text(l, l.codeRows()[6]), "New Code 3");
        rename(l, codeRow(l, "New Code 2"), "Crew");
        select(l, codeRow(l, "Phase"));
        qvtest::pressButton(l, CodeLibrary::ID_ADD_CODE);
        // Phase is at index 1 and was selected, so the new code stands right after it at index 2,
        // ahead of the older added codes.
        EXPECT_EQ(text(l, l.codeRows()[2]), "New Code 2");
        // Values count only their own code's rows.
        select(l, codeRow(l, "Crew"));
        qvtest::pressButton(l, CodeLibrary::ID_ADD_VALUE);
        qvtest::pressButton(l, CodeLibrary::ID_ADD_VALUE);
        EXPECT_EQ(texts(l, l.valueRows(codeRow(l, "Crew"))),
                  (std::vector<wxString>{"New Value 1", "New Value 2"}));
        dialogtest::pressAndClose(l, wxID_CANCEL);
    });
}

// Covers three refusals for a value and one for a code, then names that look doubtful but are
// accepted. A refusal must leave the row's name alone, tell the user once and offer the typed text
// again.
TEST_F(CodeLibraryTest, RenamesAreCheckedAndARefusedOneOpensTheEditorAgain)
{
    runLibrary(shell, o, [&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        const wxTreeItemId phase = codeRow(l, "Phase");
        const wxTreeItemId value = l.valueRows(phase)[0];
        struct Case {
            wxString name;
            wxString caption;
            wxString message;
        };
        const Case refused[] = {
            {"<none>", "Could not change Value name",
             "<none> is a reserved name. Please choose a different name"},
            {"", "Could not change Value name",
             "Blank names are not allowed. Please choose a different name"},
            {"Value 2", "Could not change Value name",
             "The name you have chosen is already in use. Please choose a different name"},
        };
        for (const Case& c : refused) {
            // The notifier is emptied for each case, so that a count of one means this rename was
            // refused exactly once.
            shell.notifier.clear();
            rename(l, value, c.name);
            ASSERT_EQ(shell.notifier.messages().size(), 1u) << c.name;
            EXPECT_EQ(shell.notifier.messages()[0].caption, c.caption);
            EXPECT_EQ(shell.notifier.messages()[0].message, c.message);
            EXPECT_EQ(text(l, value), "Value 1");
            // The editor opens again on the name as typed, to be mended.
            EXPECT_EQ(closeReopenedEditor(l), c.name);
        }
        // A code's siblings are the codes.
        shell.notifier.clear();
        rename(l, phase, "Project");
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Could not change Code name");
        // The returned text is of no interest here; the call is made to close the editor before
        // the next rename.
        closeReopenedEditor(l);
        // Another code's value name, another case, and blanks are fine.
        shell.notifier.clear();
        // Value 2 still exists in the same code, so this name passes only because names that
        // differ in case count as different.
        rename(l, value, "value 2");
        rename(l, l.valueRows(codeRow(l, "Project"))[0], "value 2");  // as in Phase
        rename(l, phase, "  ");
        EXPECT_TRUE(shell.notifier.messages().empty());
        EXPECT_EQ(text(l, value), "value 2");
        dialogtest::pressAndClose(l, wxID_CANCEL);
    });
}

TEST_F(CodeLibraryTest, MovingValuesWithinTheirCode)
{
    runLibrary(shell, o, [&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        const wxTreeItemId phase = codeRow(l, "Phase");
        // Reads the rows afresh on every call, so the result does not depend on row ids taken
        // before a move.
        const auto order = [&] { return texts(l, l.valueRows(phase)); };
        select(l, l.valueRows(phase)[0]);
        EXPECT_FALSE(l.moveUpButton()->IsEnabled());
        EXPECT_TRUE(l.moveDownButton()->IsEnabled());
        qvtest::pressButton(l, CodeLibrary::ID_MOVE_UP);  // the first stays first
        EXPECT_EQ(order(), (std::vector<wxString>{"Value 1", "Value 2", "Value 3"}));
        qvtest::pressButton(l, CodeLibrary::ID_MOVE_DOWN);
        EXPECT_EQ(order(), (std::vector<wxString>{"Value 2", "Value 1", "Value 3"}));
        // The moved row keeps its usage and stays selected.
        EXPECT_EQ(text(l, l.valueRows(phase)[1], 1), "2 activities");
        // Value 1 is at index 1 after the first move. This press takes it to index 2, and the next
        // one finds it last and changes nothing.
        qvtest::pressButton(l, CodeLibrary::ID_MOVE_DOWN);
        qvtest::pressButton(l, CodeLibrary::ID_MOVE_DOWN);  // the last does not move
        EXPECT_EQ(order(), (std::vector<wxString>{"Value 2", "Value 3", "Value 1"}));
        EXPECT_FALSE(l.moveDownButton()->IsEnabled());
        qvtest::pressButton(l, CodeLibrary::ID_MOVE_UP);
        EXPECT_EQ(order(), (std::vector<wxString>{"Value 2", "Value 1", "Value 3"}));
        // A code is never moved.
        select(l, phase);
        EXPECT_FALSE(l.moveUpButton()->IsEnabled());
        // The press is made although a code is selected; Phase must still be the second code
        // afterwards.
        qvtest::pressButton(l, CodeLibrary::ID_MOVE_DOWN);
        EXPECT_EQ(texts(l, l.codeRows())[1], "Phase");
        dialogtest::pressAndClose(l, wxID_OK);
    });
    EXPECT_EQ(values(*o.manager, "Phase"), (CodeValueList{"Value 2", "Value 1", "Value 3"}));
    // A new order of values is a change like any other: OK stores it in the model and a single
    // Undo brings the old order back.
    ASSERT_TRUE(o.document->GetCommandProcessor()->Undo());
    EXPECT_EQ(values(*o.manager, "Phase"), (CodeValueList{"Value 1", "Value 2", "Value 3"}));
}

// The record of changes is measured against what the library held when it opened. Things added and
// deleted in one visit cancel out, while deletions of older codes and values are listed.
TEST_F(CodeLibraryTest, DeletingRecordsWhatExistedAtOpening)
{
    runLibrary(shell, o, [&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        // An added code with a value leaves no trace.
        select(l, codeRow(l, "Area/Location"));
        qvtest::pressButton(l, CodeLibrary::ID_ADD_CODE);
        // The value goes into the code just added, because that code is now selected. Had it gone
        // to Area/Location, the three deletions below would not empty that code.
        qvtest::pressButton(l, CodeLibrary::ID_ADD_VALUE);
        select(l, codeRow(l, "New Code 1"));
        qvtest::pressButton(l, CodeLibrary::ID_DELETE);
        // The Delete key on the tree deletes like the button.
        const wxTreeItemId project = codeRow(l, "Project");
        select(l, project);
        dialogtest::sendKey(*l.tree()->GetMainWindow(), wxEVT_CHAR, WXK_DELETE);
        EXPECT_FALSE(codeRow(l, "Project").IsOk());
        // The last value of a code: no visible selection, no moving.
        const wxTreeItemId area = codeRow(l, "Area/Location");
        // Index 2 is Value 3 and index 0 is then Value 1. The third press selects nothing itself
        // and relies on the selection having moved to Value 2. The deletions are recorded in this
        // order, not in the order of the tree.
        select(l, l.valueRows(area)[2]);
        qvtest::pressButton(l, CodeLibrary::ID_DELETE);
        select(l, l.valueRows(area)[0]);
        qvtest::pressButton(l, CodeLibrary::ID_DELETE);
        qvtest::pressButton(l, CodeLibrary::ID_DELETE);
        EXPECT_TRUE(l.valueRows(area).empty());
        // The tree may still report a selection, such as its root item, when no value is left. The
        // check fails only if the reported row is other than the root and is also marked as
        // selected.
        EXPECT_FALSE(l.tree()->GetSelection().IsOk() &&
                     l.tree()->GetSelection() != l.tree()->GetRootItem() &&
                     l.tree()->IsSelected(l.tree()->GetSelection()));
        EXPECT_FALSE(l.moveUpButton()->IsEnabled());
        EXPECT_FALSE(l.moveDownButton()->IsEnabled());

        const CodeLibraryChanges changes = l.changes();
        EXPECT_EQ(changes.deletedCodes, (std::vector<wxString>{"Project"}));
        // Only Area/Location has an entry: Project was deleted whole, so its values are not listed
        // one by one.
        ASSERT_EQ(changes.deletedValues.size(), 1u);
        EXPECT_EQ(changes.deletedValues.at("Area/Location"),
                  (std::vector<wxString>{"Value 3", "Value 1", "Value 2"}));
        EXPECT_TRUE(changes.addedCodes.empty());
        dialogtest::pressAndClose(l, wxID_OK);
    });
    EXPECT_FALSE(o.manager->hasActivityCode("Project"));
    // A code that has lost all its values stays in the schedule with an empty list.
    EXPECT_TRUE(o.manager->getActivityCode("Area/Location")->getValues().empty());
    EXPECT_TRUE(o.document->IsModified());
}

namespace {

// Asks for both signs, the row the tree reports and the row's own selected state, since the first
// alone does not show that the row is marked.
bool showsSelected(CodeLibrary& l, const wxTreeItemId& row)
{
    return l.tree()->GetSelection() == row && l.tree()->IsSelected(row);
}

// Clicks rows and deletes them with the Delete key, as a user would.
void deleteByKey(CodeLibrary& l)
{
    TreeListMainWindow* rows = l.tree()->GetMainWindow();
    const wxTreeItemId area = codeRow(l, "Area/Location");
    // The code must be expanded first, as the rows of its values can be found and clicked only
    // while they are shown.
    clickRows(l, buttonPoint(l, area));
    ASSERT_TRUE(l.tree()->IsExpanded(area));
    ASSERT_EQ(texts(l, l.valueRows(area)),
              (std::vector<wxString>{"Value 1", "Value 2", "Value 3"}));

    // The last value: the selection goes to the value before it.
    clickRows(l, labelPoint(l, l.valueRows(area)[2]));
    ASSERT_TRUE(showsSelected(l, l.valueRows(area)[2]));
    // Sends the key through the whole sequence of events, so a handler in the dialog that takes
    // the key hook is exercised too, unlike a bare char event sent to the rows.
    typeKey(*rows, WXK_DELETE);
    ASSERT_EQ(texts(l, l.valueRows(area)), (std::vector<wxString>{"Value 1", "Value 2"}));
    EXPECT_TRUE(showsSelected(l, l.valueRows(area)[1]))
        << "selected: " << text(l, l.tree()->GetSelection());
    // Value 2 is now the last of two, so it can go up but not down.
    EXPECT_TRUE(l.moveUpButton()->IsEnabled());
    EXPECT_FALSE(l.moveDownButton()->IsEnabled());

    // Pressed again, the key deletes what it selected, down to the only
    // value, which leaves no visible row selected.
    typeKey(*rows, WXK_DELETE);
    ASSERT_EQ(texts(l, l.valueRows(area)), (std::vector<wxString>{"Value 1"}));
    EXPECT_TRUE(showsSelected(l, l.valueRows(area)[0]));
    typeKey(*rows, WXK_DELETE);
    EXPECT_TRUE(l.valueRows(area).empty());
    const wxTreeItemId selected = l.tree()->GetSelection();
    EXPECT_FALSE(selected.IsOk() && selected != l.tree()->GetRootItem() &&
                 l.tree()->IsSelected(selected))
        << "selected: " << text(l, selected);
    EXPECT_FALSE(l.moveUpButton()->IsEnabled());
    EXPECT_FALSE(l.moveDownButton()->IsEnabled());

    // The last code: the selection goes to the code before it.
    clickRows(l, labelPoint(l, area));
    ASSERT_TRUE(showsSelected(l, area));
    typeKey(*rows, WXK_DELETE);
    EXPECT_EQ(texts(l, l.codeRows()),
              (std::vector<wxString>{"Project", "Phase", "Responsibility"}));
    EXPECT_TRUE(showsSelected(l, codeRow(l, "Responsibility")))
        << "selected: " << text(l, l.tree()->GetSelection());
    EXPECT_GT(dialogtest::screenshot(l, "code-library-delete-key.png"), 8u);

    const CodeLibraryChanges changes = l.changes();
    EXPECT_EQ(changes.deletedCodes, (std::vector<wxString>{"Area/Location"}));
    // The three values were deleted singly before their code was, and yet they are no longer
    // listed.
    EXPECT_EQ(changes.deletedValues.count("Area/Location"), 0u);  // they go with the code
}

}  // namespace

TEST_F(CodeLibraryTest, TheDeleteKeyMovesTheSelectionAsTheButtonDoes)
{
    runLibrary(shell, o, [&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        deleteByKey(l);
        dialogtest::pressAndClose(l, wxID_CANCEL);
    });
    EXPECT_EQ(o.manager->activityCodes().size(), 4u);
}

namespace {

// The sample's code library as a new user tried it: Phase expanded, its
// first value clicked, Area and Responsibility left collapsed, then "q"
// typed (no row starts with it); then Phase collapsed over the clicked row
// and "q" typed again. Each search must end after one pass over the rows.
void typeAhead(CodeLibrary& l)
{
    TreeListMainWindow* rows = l.tree()->GetMainWindow();
    // The sample has its own set of codes, so the steps below do not depend on the fixture's
    // schedule. ASSERT stops here if the sample ever differs.
    ASSERT_EQ(texts(l, l.codeRows()), (std::vector<wxString>{"Phase", "Area", "Responsibility"}));
    const wxTreeItemId phase = codeRow(l, "Phase");
    clickRows(l, buttonPoint(l, phase));
    ASSERT_TRUE(l.tree()->IsExpanded(phase));
    const wxTreeItemId preconstruction = l.valueRows(phase)[0];
    ASSERT_EQ(text(l, preconstruction), "Preconstruction");
    clickRows(l, labelPoint(l, preconstruction));
    // The clicked row becomes the current one as well as the selected one; the later checks show
    // that a search without a match leaves it so.
    ASSERT_EQ(rows->GetCurrentItem(), preconstruction);
    EXPECT_FALSE(l.tree()->IsExpanded(codeRow(l, "Area")));
    EXPECT_FALSE(l.tree()->IsExpanded(codeRow(l, "Responsibility")));
    {
        // A search that never ends would hang the whole run, so a watchdog limits it to ten
        // seconds. The braces end its life right after the key, and the later steps are not timed.
        qvtest::Watchdog watchdog("Typing \"q\" in the sample's code library",
                                  std::chrono::seconds(10));
        typeKey(*rows, 'q');
    }
    EXPECT_EQ(rows->GetCurrentItem(), preconstruction);
    EXPECT_TRUE(showsSelected(l, preconstruction));

    // Collapsing Phase hides the current row. The second search therefore starts with a current
    // row that is not on show, and must still end and leave that row current.
    clickRows(l, buttonPoint(l, phase));
    ASSERT_FALSE(l.tree()->IsExpanded(phase));
    {
        qvtest::Watchdog watchdog("Typing \"q\" with the clicked row collapsed",
                                  std::chrono::seconds(10));
        typeKey(*rows, 'q');
    }
    EXPECT_EQ(rows->GetCurrentItem(), preconstruction);
    EXPECT_GT(dialogtest::screenshot(l, "code-library-sample.png"), 8u);
}

}  // namespace

TEST(CodeLibrarySample, TypingAheadEndsAfterOnePassOverTheRows)
{
    // Uses the sample project read from its file and opens the library by its menu command, where
    // runLibrary calls the hook directly.
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ASSERT_NE(document, nullptr);
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        typeAhead(l);
        dialogtest::pressAndClose(l, wxID_CANCEL);
    }});
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::CodeLibrary);
    dialogtest::pump();
    EXPECT_EQ(script.shown(), 1u);
    EXPECT_FALSE(document->IsModified());
}

// The mended fault: a value deleted from a code that is renamed in the same
// visit leaves the activities that carried it.
TEST_F(CodeLibraryTest, OkIsOneUndoableChangeAndDeletedValuesLeaveRenamedCodes)
{
    runLibrary(shell, o, [&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        const wxTreeItemId phase = codeRow(l, "Phase");
        select(l, l.valueRows(phase)[0]);  // Value 1, on two activities
        qvtest::pressButton(l, CodeLibrary::ID_DELETE);
        rename(l, phase, "Stage");
        // Row 0 is the former Value 2, since the first value is gone. "Value 1" is now both a
        // deleted value and the new name of a living one, so OK must not confuse the two: tasks 20
        // and 30 lose their value, while task 40 keeps its own under the new name.
        rename(l, l.valueRows(phase)[0], "Value 1");  // the deleted one's name
        select(l, phase);
        qvtest::pressButton(l, CodeLibrary::ID_ADD_VALUE);
        const CodeLibraryChanges changes = l.changes();
        // Added and deleted values are filed under the code's new name, Stage, while the renames
        // are looked up by the old name, Phase.
        EXPECT_EQ(changes.deletedValues.at("Stage"), (std::vector<wxString>{"Value 1"}));
        EXPECT_EQ(changes.addedValues.at("Stage"), (std::vector<wxString>{"New Value 1"}));
        EXPECT_EQ(changes.codeRenames.at("Phase"), "Stage");
        dialogtest::pressAndClose(l, wxID_OK);
    });
    ActivityManager& m = *o.manager;
    EXPECT_FALSE(m.hasActivityCode("Phase"));
    EXPECT_EQ(values(m, "Stage"), (CodeValueList{"Value 1", "Value 3", "New Value 1"}));
    EXPECT_EQ(m.codeValueOf("20", "Stage"), unassignedCodeValue);
    EXPECT_EQ(m.codeValueOf("30", "Stage"), unassignedCodeValue);
    // The renamed value keeps its carrier.
    EXPECT_EQ(m.codeValueOf("40", "Stage"), "Value 1");
    EXPECT_TRUE(o.document->IsModified());

    wxCommandProcessor& commands = *o.document->GetCommandProcessor();
    EXPECT_EQ(commands.GetCurrentCommand()->GetName(), "Activity Codes modification");
    // One Undo must restore the code's name, its values and what the tasks carried. That CanUndo()
    // is false afterwards shows that OK had added just one step.
    ASSERT_TRUE(commands.Undo());
    EXPECT_EQ(values(m, "Phase"), (CodeValueList{"Value 1", "Value 2", "Value 3"}));
    EXPECT_EQ(m.codeValueOf("20", "Phase"), "Value 1");
    EXPECT_EQ(m.codeValueOf("40", "Phase"), "Value 2");
    EXPECT_FALSE(commands.CanUndo());
}

// Pressing OK is not a change in itself: with nothing edited, no command is stored and the
// document stays unmodified.
TEST_F(CodeLibraryTest, OkWithoutChangesAddsNoUndoStep)
{
    runLibrary(shell, o, [&](wxDialog& dialog) { dialogtest::pressAndClose(dialog, wxID_OK); });
    EXPECT_FALSE(o.document->GetCommandProcessor()->CanUndo());
    EXPECT_FALSE(o.document->IsModified());
}

TEST_F(CodeLibraryTest, SpellCheckWalksEveryNameAndChecksCorrections)
{
    // Declared outside the dialog step, as the checker keeps a reference to it and the list must
    // outlive the dialog.
    std::vector<wxString> asked;
    runLibrary(shell, o, [&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        // Without an engine.
        shell.notifier.clear();
        l.spellCheck();
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Spell Checker");
        EXPECT_EQ(shell.notifier.messages()[0].message,
                  "There was a problem initializing the spell check engine\nMake sure the "
                  "dictionaries are installed");

        // The checker answers in one of three ways: the same text keeps the name, another text is
        // tried as a rename, and nullopt stops the walk.
        l.setSpellChecker([&asked](const wxString& t) -> std::optional<wxString> {
            asked.push_back(t);
            if (t == "Phase")
                return wxString("Phaze");
            // A correction to a sibling's name is refused like a typed one.
            if (t == "Value 3")
                return wxString("Value 1");
            return t;
        });
        shell.notifier.clear();
        l.spellCheck();
        // Values first, then their code.
        ASSERT_GE(asked.size(), 8u);
        EXPECT_EQ(asked[0], "Value 1");
        EXPECT_EQ(asked[3], "Project");
        EXPECT_EQ(asked[7], "Phase");
        // Four codes with three values each give 12 + 4 = 16 questions. Indexes 0 to 2 are
        // Project's values, 3 is Project, 4 to 6 are Phase's values and 7 is Phase. The full count
        // also shows that a refused correction does not end the walk.
        EXPECT_EQ(asked.size(), 16u);
        EXPECT_TRUE(codeRow(l, "Phaze").IsOk());
        EXPECT_EQ(text(l, l.valueRows(codeRow(l, "Phaze"))[2]), "Value 3");
        ASSERT_FALSE(shell.notifier.messages().empty());
        EXPECT_EQ(shell.notifier.messages().front().caption, "Could not change Value name");
        EXPECT_EQ(shell.notifier.messages().back().message, "Spelling check finished.");
        EXPECT_EQ(shell.notifier.messages().back().caption, "Message");

        // Stopped at the third name: the corrections before it stay.
        int calls = 0;
        // The first two names become "Value 1s" and "Value 2s", and the third call stops the walk
        // before Value 3 is touched. A stopped walk tells the user nothing, not even that it
        // finished.
        l.setSpellChecker([&calls](const wxString& t) -> std::optional<wxString> {
            if (++calls == 3)
                return std::nullopt;
            return t + "s";
        });
        shell.notifier.clear();
        l.spellCheck();
        EXPECT_TRUE(shell.notifier.messages().empty());
        EXPECT_EQ(text(l, l.valueRows(l.codeRows()[0])[0]), "Value 1s");
        EXPECT_EQ(text(l, l.valueRows(l.codeRows()[0])[2]), "Value 3");
        dialogtest::pressAndClose(l, wxID_CANCEL);
    });
}

TEST_F(CodeLibraryTest, ImportMergesNamesAndRefusesAnUnreadableFile)
{
    qvtest::TempDir folder;
    const std::string path = qrv::toUtf8(folder.at("other.qvx"));
    {
        ProjectData other;
        const auto storepoint = other.createStorepoint("Base", true);
        ActivityManager& m = *storepoint->activityManager();
        // The other project shares Phase and Value 2 with the open schedule and brings one new
        // value and one new code, so that the import has both names to match and names to add.
        m.addActivityCode(ActivityCode("Phase"));
        for (const char* v : {"Value 2", "Commissioning"})
            m.addActivityCodeValue("Phase", v);
        m.addActivityCode(ActivityCode("Crew"));
        m.addActivityCodeValue("Crew", "Night");
        ProjectSerializer writer(other);
        ASSERT_TRUE(writer.save(boost::filesystem::path(path)));
    }
    const std::string emptyPath = qrv::toUtf8(folder.at("empty.qvx"));
    {
        ProjectData empty;  // no storepoint at all
        ProjectSerializer writer(empty);
        ASSERT_TRUE(writer.save(boost::filesystem::path(emptyPath)));
    }
    const wxString junk = folder.at("junk.qvx");
    {
        // The braces close the file before the import reads it.
        wxFile file(junk, wxFile::write);
        file.Write("not a project");
    }
    runLibrary(shell, o, [&](wxDialog& dialog) {
        CodeLibrary& l = library(dialog);
        shell.notifier.clear();
        EXPECT_FALSE(l.importFile(junk));
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        EXPECT_EQ(shell.notifier.messages()[0].caption, "Import Codes");
        EXPECT_EQ(l.codeRows().size(), 4u);
        shell.notifier.clear();
        EXPECT_FALSE(l.importFile(qrv::fromUtf8(emptyPath)));
        ASSERT_EQ(shell.notifier.messages().size(), 1u);
        // Only the end of the message is compared, so the test does not depend on how it begins.
        EXPECT_TRUE(shell.notifier.messages()[0].message.EndsWith(
            "holds no schedule to import codes from."));
        EXPECT_EQ(l.codeRows().size(), 4u);

        ASSERT_TRUE(l.importFile(qrv::fromUtf8(path)));
        EXPECT_EQ(
            texts(l, l.codeRows()),
            (std::vector<wxString>{"Project", "Phase", "Responsibility", "Area/Location", "Crew"}));
        const wxTreeItemId phase = codeRow(l, "Phase");
        // Value 2 is matched and not doubled, Commissioning is added at the end, and Crew goes
        // after the last code. The matched value keeps its count of one activity, and the new one
        // starts with none.
        EXPECT_EQ(texts(l, l.valueRows(phase)),
                  (std::vector<wxString>{"Value 1", "Value 2", "Value 3", "Commissioning"}));
        EXPECT_EQ(text(l, l.valueRows(phase)[1], 1), "1 activities");
        EXPECT_EQ(text(l, l.valueRows(phase)[3], 1), "0 activities");
        dialogtest::pressAndClose(l, wxID_OK);
    });
    EXPECT_EQ(values(*o.manager, "Phase"),
              (CodeValueList{"Value 1", "Value 2", "Value 3", "Commissioning"}));
    EXPECT_EQ(values(*o.manager, "Crew"), (CodeValueList{"Night"}));
}

}  // namespace codelibrarytest
