// Renaming cells in place: the begin and end events and what they steer,
// the second click that opens the editor, Enter and Escape kept from a
// dialog's buttons, and an editor reopened from the end-edit handler.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "widgets/treelistheaderwindow.h"
#include "widgetstest.h"

namespace treelisteditortest {

using wtest::TreeFrame;
using wtest::TreeRecorder;

namespace {

struct Editing : TreeFrame {
    Editing()
    {
        a = add(root, "A", "Alpha", "10");
        b = add(root, "B", "Beta", "20");
        layout();
    }
    wxTextCtrl* editor() const { return rows()->GetEditControl(); }
    wxTreeItemId a, b;
};

const wtest::Recorded* lastEnd(const TreeRecorder& events)
{
    const wtest::Recorded* last = nullptr;
    for (const auto& e : events.events)
        if (e.type == wxEVT_TREE_END_LABEL_EDIT)
            last = &e;
    return last;
}

}  // namespace

TEST(TreeListEditor, EnterStoresAndEscapeCancels)
{
    Editing f;
    TreeRecorder events(f.tree);
    f.tree->EditLabel(f.a, 1);
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->GetValue(), "Alpha");
    ASSERT_EQ(events.count(wxEVT_TREE_BEGIN_LABEL_EDIT), 1u);
    EXPECT_EQ(events.events[0].number, 1);

    f.editor()->SetValue("Alef");
    wtest::typeKey(f.editor(), WXK_RETURN);
    EXPECT_EQ(f.editor(), nullptr);
    EXPECT_EQ(f.tree->GetItemText(f.a, 1), "Alef");
    const wtest::Recorded* end = lastEnd(events);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->item, f.a);
    EXPECT_EQ(end->label, "Alef");
    EXPECT_EQ(end->number, 1);
    EXPECT_FALSE(end->cancelled);

    // Escape: the end event carries the start text, cancelled; nothing stored.
    f.tree->EditLabel(f.a, 1);
    f.editor()->SetValue("Aleph");
    wtest::typeKey(f.editor(), WXK_ESCAPE);
    EXPECT_EQ(f.editor(), nullptr);
    EXPECT_EQ(f.tree->GetItemText(f.a, 1), "Alef");
    end = lastEnd(events);
    EXPECT_TRUE(end->cancelled);
    EXPECT_EQ(end->label, "Alef");

    // Enter without a change also counts as cancelled.
    f.tree->EditLabel(f.a);  // the main column
    EXPECT_EQ(f.editor()->GetValue(), "A");
    wtest::typeKey(f.editor(), WXK_RETURN);
    EXPECT_TRUE(lastEnd(events)->cancelled);
    EXPECT_EQ(lastEnd(events)->number, 0);
    wtest::pump();  // the closed editors go at idle time
}

TEST(TreeListEditor, EventHandlersSteerWhatIsStored)
{
    Editing f;
    // A vetoed begin event opens nothing.
    auto vetoBegin = [](wxTreeEvent& e) { e.Veto(); };
    f.tree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, vetoBegin);
    f.tree->EditLabel(f.a, 1);
    EXPECT_EQ(f.editor(), nullptr);
    f.tree->Unbind(wxEVT_TREE_BEGIN_LABEL_EDIT, vetoBegin);

    // A vetoed end event keeps the old text.
    auto vetoEnd = [](wxTreeEvent& e) { e.Veto(); };
    f.tree->Bind(wxEVT_TREE_END_LABEL_EDIT, vetoEnd);
    f.tree->EditLabel(f.a, 1);
    f.editor()->SetValue("refused");
    wtest::typeKey(f.editor(), WXK_RETURN);
    EXPECT_EQ(f.tree->GetItemText(f.a, 1), "Alpha");
    f.tree->Unbind(wxEVT_TREE_END_LABEL_EDIT, vetoEnd);

    // A handler that changes the label and the column stores that text there.
    auto redirect = [](wxTreeEvent& e) {
        e.SetLabel(e.GetLabel().Upper());
        e.SetInt(2);
    };
    f.tree->Bind(wxEVT_TREE_END_LABEL_EDIT, redirect);
    f.tree->EditLabel(f.a, 1);
    f.editor()->SetValue("moved");
    wtest::typeKey(f.editor(), WXK_RETURN);
    EXPECT_EQ(f.tree->GetItemText(f.a, 1), "Alpha");
    EXPECT_EQ(f.tree->GetItemText(f.a, 2), "MOVED");
    f.tree->Unbind(wxEVT_TREE_END_LABEL_EDIT, redirect);

    // Losing the focus accepts what was typed.
    f.tree->EditLabel(f.b, 1);
    f.editor()->SetValue("Bet");
    wxFocusEvent lost(wxEVT_KILL_FOCUS, f.editor()->GetId());
    lost.SetEventObject(f.editor());
    f.editor()->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(f.editor(), nullptr);
    EXPECT_EQ(f.tree->GetItemText(f.b, 1), "Bet");
    wtest::pump();
}

TEST(TreeListEditor, ASecondClickOnTheCurrentRowOpensTheEditorAfterAMoment)
{
    Editing f;
    TreeRecorder events(f.tree);
    wxTimer& timer = f.rows()->RenameTimer();
    const wxPoint label = f.labelPoint(f.a);
    wtest::click(f.rows(), label);  // selects and makes it current
    EXPECT_FALSE(timer.IsRunning());
    wtest::click(f.rows(), label);  // the second click
    EXPECT_TRUE(timer.IsRunning());
    // A double click within the moment stops it.
    wtest::mouse(f.rows(), wxEVT_LEFT_DCLICK, label);
    EXPECT_FALSE(timer.IsRunning());

    // Not in a column that is not editable.
    wtest::click(f.rows(), f.cellPoint(f.a, 1));
    EXPECT_FALSE(timer.IsRunning());
    f.tree->SetColumnEditable(1);
    wtest::click(f.rows(), f.cellPoint(f.a, 1));
    ASSERT_TRUE(timer.IsRunning());
    timer.Stop();
    timer.Notify();  // what the timer does when the moment is over
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->GetValue(), "Alpha");
    EXPECT_EQ(events.events.back().type, wxEVT_TREE_BEGIN_LABEL_EDIT);
    EXPECT_EQ(events.events.back().number, 1);
    wtest::typeKey(f.editor(), WXK_ESCAPE);
    wtest::pump();
}

TEST(TreeListEditor, EnterAndEscapeStayWithTheEditorInADialog)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "dialog");
    auto* tree =
        new TreeListCtrl(dialog, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxTR_HIDE_ROOT);
    tree->AddColumn("Code", 200, wxALIGN_LEFT, -1, true, true);
    const wxTreeItemId row = tree->AppendItem(tree->AddRoot(""), "A");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(tree, 1, wxEXPAND);
    sizer->Add(dialog->CreateButtonSizer(wxOK | wxCANCEL));
    dialog->SetSizerAndFit(sizer);
    dialog->Show();
    int pressed = 0;
    dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++pressed; });
    wtest::pump();

    // The dialog itself answers Escape with Cancel: the check that the test
    // drives keys the way the toolkit does.
    EXPECT_TRUE(wtest::typeKey(tree->GetMainWindow(), WXK_ESCAPE));
    EXPECT_EQ(pressed, 1);
    pressed = 0;

    tree->EditLabel(row);
    wxTextCtrl* editor = tree->GetMainWindow()->GetEditControl();
    ASSERT_NE(editor, nullptr);
    editor->SetValue("B");
    wtest::typeKey(editor, WXK_RETURN);
    EXPECT_EQ(tree->GetItemText(row), "B");
    tree->EditLabel(row);
    editor = tree->GetMainWindow()->GetEditControl();
    ASSERT_NE(editor, nullptr);
    editor->SetValue("C");
    wtest::typeKey(editor, WXK_ESCAPE);
    EXPECT_EQ(tree->GetItemText(row), "B");
    EXPECT_EQ(pressed, 0);  // neither OK nor Cancel
    EXPECT_TRUE(dialog->IsShown());
    dialog->Destroy();
    wtest::pump();
}

TEST(TreeListEditor, TheEndEditHandlerCanOpenTheEditorAgain)
{
    // As the code library does: a refused name reopens the editor.
    Editing f;
    TreeRecorder events(f.tree);
    int ends = 0;
    f.tree->Bind(wxEVT_TREE_END_LABEL_EDIT, [&](wxTreeEvent& e) {
        if (++ends == 1) {
            e.Veto();
            f.tree->EditLabel(f.b, 1);
        }
        e.Skip();
    });
    f.tree->EditLabel(f.a, 1);
    f.rows()->GetEditControl()->SetValue("bad");
    wtest::typeKey(f.editor(), WXK_RETURN);
    EXPECT_EQ(f.tree->GetItemText(f.a, 1), "Alpha");
    wtest::pump();  // the editor reopens once the old one has gone

    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->GetValue(), "Beta");
    f.editor()->SetValue("Better");
    wtest::typeKey(f.editor(), WXK_RETURN);
    EXPECT_EQ(f.tree->GetItemText(f.b, 1), "Better");
    std::vector<wxTreeItemId> endedRows;
    for (const auto& e : events.events)
        if (e.type == wxEVT_TREE_END_LABEL_EDIT)
            endedRows.push_back(e.item);
    EXPECT_EQ(endedRows, (std::vector<wxTreeItemId>{f.a, f.b}));
    wtest::pump();
}

// An editor opened with text of its own (a name the user typed and is
// to mend) shows it; Enter, even with it untouched, ends the edit with it,
// since it is not the cell's text; Escape keeps the cell's text.
TEST(TreeListEditor, AnEditorOpenedWithTypedTextEndsWithIt)
{
    Editing f;
    TreeRecorder events(f.tree);
    f.tree->EditLabel(f.a, 1, "Alpha 2");
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_EQ(f.editor()->GetValue(), "Alpha 2");
    wtest::typeKey(f.editor(), WXK_RETURN);
    const wtest::Recorded* end = lastEnd(events);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->item, f.a);
    EXPECT_FALSE(end->cancelled);
    EXPECT_EQ(end->label, "Alpha 2");
    EXPECT_EQ(f.tree->GetItemText(f.a, 1), "Alpha 2");
    wtest::pump();

    f.tree->EditLabel(f.b, 1, "Beta 2");
    ASSERT_NE(f.editor(), nullptr);
    wtest::typeKey(f.editor(), WXK_ESCAPE);
    end = lastEnd(events);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->item, f.b);
    EXPECT_TRUE(end->cancelled);
    EXPECT_EQ(f.tree->GetItemText(f.b, 1), "Beta");
    wtest::pump();
}

TEST(TreeListEditor, OpeningAnotherEditorClosesTheFirstWithItsOwnRow)
{
    Editing f;
    TreeRecorder events(f.tree);
    f.tree->EditLabel(f.a, 1);
    f.tree->EditLabel(f.b, 1);
    const wtest::Recorded* end = lastEnd(events);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->item, f.a);
    EXPECT_TRUE(end->cancelled);
    ASSERT_NE(f.editor(), nullptr);
    f.editor()->SetValue("Bravo");
    wtest::typeKey(f.editor(), WXK_RETURN);
    EXPECT_EQ(f.tree->GetItemText(f.b, 1), "Bravo");
    wtest::pump();
}

TEST(TreeListEditor, DeletingARowOrTheTreeClosesTheEditor)
{
    Editing f;
    TreeRecorder events(f.tree);
    f.tree->EditLabel(f.a, 1);
    f.editor()->SetValue("typed");
    f.tree->Delete(f.b);  // any row
    EXPECT_EQ(f.editor(), nullptr);
    ASSERT_NE(lastEnd(events), nullptr);
    EXPECT_TRUE(lastEnd(events)->cancelled);
    EXPECT_EQ(f.tree->GetItemText(f.a, 1), "Alpha");

    // A handler that deletes the edited row: nothing is stored anywhere.
    f.tree->Bind(wxEVT_TREE_END_LABEL_EDIT, [&](wxTreeEvent& e) {
        f.tree->Delete(e.GetItem());
        e.Skip();
    });
    f.tree->EditLabel(f.a, 1);
    f.editor()->SetValue("gone");
    wtest::typeKey(f.editor(), WXK_RETURN);
    EXPECT_EQ(f.tree->GetCount(), 0u);
    wtest::pump();
}

TEST(TreeListEditor, DestroyedWithAnEditorOpenSendsNothing)
{
    Editing f;
    int ends = 0;
    f.tree->Bind(wxEVT_TREE_END_LABEL_EDIT, [&](wxTreeEvent&) { ++ends; });
    f.tree->EditLabel(f.a);
    ASSERT_NE(f.editor(), nullptr);
    f.tree->Destroy();
    EXPECT_EQ(ends, 0);
}

TEST(TreeListEditor, SitsOverItsCellAndWidensUpToTheRightBorder)
{
    Editing f;
    // Column 2 is right-aligned; with column 1 hidden it starts where 1 did.
    f.tree->SetColumnShown(1, false);
    f.layout();
    f.tree->EditLabel(f.a, 2);
    ASSERT_NE(f.editor(), nullptr);
    EXPECT_TRUE(f.editor()->HasFlag(wxTE_RIGHT));
    EXPECT_EQ(f.editor()->GetPosition().x, f.tree->GetHeaderWindow()->ColumnStart(2) - 2);
    wtest::typeKey(f.editor(), WXK_ESCAPE);

    f.tree->SetColumnAlignment(2, wxALIGN_CENTRE);
    f.tree->EditLabel(f.a, 2);
    EXPECT_TRUE(f.editor()->HasFlag(wxTE_CENTRE));
    EXPECT_EQ(f.editor()->GetPosition().x, f.tree->GetHeaderWindow()->ColumnStart(2) - 3);

    // Typing a long text widens the editor to the border, never beyond.
    const int before = f.editor()->GetSize().x;
    f.editor()->SetValue(wxString('W', 200));
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = 'W';
    up.SetEventObject(f.editor());
    f.editor()->GetEventHandler()->ProcessEvent(up);
    const wxRect rect = f.editor()->GetRect();
    EXPECT_GT(rect.width, before);
    EXPECT_EQ(rect.GetRight() + 1, f.rows()->GetClientSize().x);
    wtest::typeKey(f.editor(), WXK_ESCAPE);
    wtest::pump();
}

}  // namespace treelisteditortest
