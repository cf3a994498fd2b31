// What the user types into the activity editor and the task notes pane of
// a real project window is never lost to a click: a press in the table or
// on the chart, a box selection and the keys that step rows apply it first
// as one undoable "Activity Change", notes included. The notes are one of
// the editor's fields (loaded with the activity, dropped by Cancel, saved
// with the rest), and Budget and Billed refuse a pasted "nan" or "inf".
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/projectdocument.h"
#include "chart/networkregions.h"
#include "chart/tableregions.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/tasknotes.h"
#include "dialogtesting.h"
#include "editor/editactivity.h"
#include "layout/column.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "mousefixture.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace editorgesturestest {

namespace {

using pvtest::Pointer;

TaskNotes* findNotes(wxWindow* window)
{
    if (auto* notes = dynamic_cast<TaskNotes*>(window))
        return notes;
    for (wxWindow* child : window->GetChildren())
        if (TaskNotes* found = findNotes(child))
            return found;
    return nullptr;
}

// A new project of four tasks, A10 to A40, each with a description and
// notes, shown in the bar chart with the task notes pane open.
struct Window {
    dialogtest::DialogShell shell;
    dialogtest::Opened o = dialogtest::openSchedule(shell);
    EditActivity* editor = nullptr;
    TaskNotes* notes = nullptr;

    Window()
    {
        for (const char* id : {"A10", "A20", "A30", "A40"}) {
            Activity* a = dialogtest::addTask(o, id, 3, wxString("Pour ") + id);
            Activity changed = *a;
            changed.setNotes(wxString("Notes of ") + id);
            o.manager->updateActivity(changed);
        }
        dialogtest::reschedule(o);
        editor = dynamic_cast<EditActivity*>(o.view->getEditor());
        notes = findNotes(o.view->getFrameWindow());
        dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::TaskNotes);
        dialogtest::pump();
    }
    ~Window() { ActiveMouseAction::reset(); }

    const Activity& activity(const char* id) { return *o.manager->findActivity(id); }
    wxCommandProcessor& commands() { return *o.document->GetCommandProcessor(); }
    std::vector<wxString> history() { return dialogtest::commandNames(o); }
    std::vector<wxString> selected() { return dialogtest::selectedIds(o); }
    // Selects the activities alone, as the find command does, and lets the
    // panes follow.
    void select(std::initializer_list<const char*> ids)
    {
        auto selection = o.view->getSelection();
        selection->clear();
        for (const char* id : ids)
            selection->select(o.manager->findActivity(id));
        o.view->updateViews(UpdateMask::SidePanels | UpdateMask::ViewWindows);
        dialogtest::pump();
    }
    wxTextCtrl& description() { return *editor->textControl(EditorText::Description); }
    // Types into a text field: the field's own text event reaches its
    // handlers as a keystroke's does.
    static void type(wxTextCtrl& field, const wxString& text)
    {
        field.SetFocus();
        field.SetValue(text);
        dialogtest::pump();
    }

    // The client point in the middle of an activity's description cell.
    wxPoint cell(const char* id) { return pvtest::descriptionCellOf(*o.view->getTable(), id); }
    wxPoint bar(const char* id)
    {
        ProjectViewVisualWindow& canvas = *o.view->getVisualWindow();
        pvtest::paint(canvas);
        return pvtest::bodyOf(canvas, id);
    }
    // A point of the canvas under no region: below the last bar.
    wxPoint emptyChart()
    {
        ProjectViewVisualWindow& canvas = *o.view->getVisualWindow();
        pvtest::paint(canvas);
        const wxSize size = canvas.GetClientSize();
        for (int y = size.y - 5; y > 0; y -= 7) {
            const wxPoint at(size.x / 2, y);
            const wxPoint logical = canvas.toLogical(at.x, at.y);
            if (!canvas.regions().find(logical.x, logical.y))
                return at;
        }
        ADD_FAILURE() << "no empty chart space";
        return {};
    }
    wxPoint node(const char* id)
    {
        ProjectViewVisualWindow& canvas = *o.view->getVisualWindow();
        pvtest::paint(canvas);
        for (const auto& region : canvas.regions().regions()) {
            if (region->kind() != MouseRegion::NetworkActivity)
                continue;
            const auto* n = static_cast<const MR_NetworkActivity*>(region.get());
            if (!n->activity() || n->activity()->getId() != id)
                continue;
            const auto& body = static_cast<const MR_Rectangle&>(*n->part(MR_NetworkActivity::Body));
            return canvas.toDevice(static_cast<int>(body.x() + body.width() / 2),
                                   static_cast<int>(body.y() + body.height() / 2));
        }
        ADD_FAILURE() << "no node for " << id;
        return {};
    }
};

void click(wxWindow& window, const wxPoint& at, int keys = pvtest::NoKeys)
{
    Pointer pointer(window);
    pointer.press(at, keys);
    pointer.release(at, keys);
    dialogtest::pump();
}

void pressChar(wxWindow& window, int keyCode)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = keyCode;
    event.SetEventObject(&window);
    event.SetId(window.GetId());
    window.GetEventHandler()->ProcessEvent(event);
    dialogtest::pump();
}

bool isRed(const wxStaticText& label)
{
    return label.GetForegroundColour() == wxColour(255, 0, 0);
}

}  // namespace

// --- A gesture applies the editor's pending change --------------------------------------

TEST(EditorGestures, EveryGestureThatMovesTheSelectionAppliesTheTypingFirst)
{
    struct Gesture {
        const char* name;
        // Moves the selection from A20 the way a user does.
        std::function<void(Window&)> act;
        std::vector<wxString> selectedAfter;
        int viewType = 0;
    };
    const std::vector<Gesture> gestures{
        {"click on another row of the table",
         [](Window& w) { click(*w.o.view->getTable(), w.cell("A30")); },
         {"A30"}},
        {"click on another bar",
         [](Window& w) { click(*w.o.view->getVisualWindow(), w.bar("A40")); },
         {"A40"}},
        {"box selection over empty chart space",
         [](Window& w) { click(*w.o.view->getVisualWindow(), w.emptyChart()); },
         {}},
        {"Down in the table",
         [](Window& w) { pressChar(*w.o.view->getTable(), WXK_DOWN); },
         {"A30"}},
        {"Up in the table", [](Window& w) { pressChar(*w.o.view->getTable(), WXK_UP); }, {"A10"}},
        {"click on another node of the network",
         [](Window& w) { click(*w.o.view->getVisualWindow(), w.node("A30")); },
         {"A30"},
         1},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        Window w;
        ASSERT_NE(w.editor, nullptr);
        w.o.view->switchViewType(gesture.viewType);
        dialogtest::pump();
        w.select({"A20"});
        Window::type(w.description(), "Pour the slab of A20");
        ASSERT_TRUE(w.editor->enterButton()->IsEnabled());
        ASSERT_TRUE(w.history().empty());

        gesture.act(w);

        EXPECT_EQ(w.activity("A20").getDescription(), "Pour the slab of A20");
        EXPECT_EQ(w.history(), std::vector<wxString>{"Activity Change"});
        EXPECT_TRUE(w.o.document->IsModified());
        EXPECT_EQ(w.selected(), gesture.selectedAfter);
        // The editor shows what it applied, or the activity now selected.
        EXPECT_FALSE(w.editor->cancelButton()->IsEnabled());

        EXPECT_TRUE(w.commands().Undo());
        EXPECT_EQ(w.activity("A20").getDescription(), "Pour A20");
    }
}

TEST(EditorGestures, AClickWithNothingTypedSubmitsNothing)
{
    Window w;
    w.select({"A20"});
    click(*w.o.view->getTable(), w.cell("A30"));
    click(*w.o.view->getVisualWindow(), w.bar("A40"));
    EXPECT_EQ(w.selected(), std::vector<wxString>{"A40"});
    EXPECT_TRUE(w.history().empty());
    EXPECT_FALSE(w.o.document->IsModified());
}

// --- Task notes are one of the editor's fields ----------------------------------------

TEST(EditorNotes, NotesFollowTheEditorAndGoWithItsChange)
{
    Window w;
    ASSERT_NE(w.notes, nullptr);
    ASSERT_TRUE(w.o.view->isPaneShown("tasknotes"));
    w.select({"A20"});
    EXPECT_EQ(w.notes->getNotes(), "Notes of A20");
    EXPECT_FALSE(w.editor->enterButton()->IsEnabled());
    EXPECT_FALSE(w.notes->saveButton()->IsEnabled());

    // Typed notes are an edit of the editor: Enter and Cancel are offered.
    Window::type(*w.notes->textControl(), "Check the rebar");
    EXPECT_TRUE(w.editor->enterButton()->IsEnabled());
    EXPECT_TRUE(w.editor->cancelButton()->IsEnabled());
    EXPECT_TRUE(w.notes->saveButton()->IsEnabled());

    // Cancel in the editor drops them too.
    dialogtest::click(w.editor->cancelButton());
    dialogtest::pump();
    EXPECT_EQ(w.notes->getNotes(), "Notes of A20");
    EXPECT_FALSE(w.notes->saveButton()->IsEnabled());
    EXPECT_FALSE(w.editor->cancelButton()->IsEnabled());
    EXPECT_TRUE(w.history().empty());

    // Typed notes and a typed description go with a click on another row,
    // as one change.
    Window::type(w.description(), "Pour the slab");
    Window::type(*w.notes->textControl(), "Check the rebar");
    EXPECT_GT(dialogtest::screenshot(*w.o.view->getFrameWindow(), "editor-notes-typed.png"), 4u);
    click(*w.o.view->getTable(), w.cell("A30"));
    EXPECT_EQ(w.activity("A20").getDescription(), "Pour the slab");
    EXPECT_EQ(w.activity("A20").getNotes(), "Check the rebar");
    EXPECT_EQ(w.history(), std::vector<wxString>{"Activity Change"});
    EXPECT_EQ(w.notes->getNotes(), "Notes of A30");

    ASSERT_TRUE(w.commands().Undo());
    EXPECT_EQ(w.activity("A20").getDescription(), "Pour A20");
    EXPECT_EQ(w.activity("A20").getNotes(), "Notes of A20");
}

TEST(EditorNotes, CtrlReturnInTheEditorAppliesTypedNotes)
{
    Window w;
    w.select({"A20"});
    Window::type(*w.notes->textControl(), "Wet cure seven days");
    EXPECT_TRUE(dialogtest::sendKey(w.description(), wxEVT_KEY_DOWN, WXK_RETURN, false, true));
    dialogtest::pump();
    EXPECT_EQ(w.activity("A20").getNotes(), "Wet cure seven days");
    EXPECT_EQ(w.history(), std::vector<wxString>{"Activity Change"});
    EXPECT_EQ(w.selected(), std::vector<wxString>{"A20"});
    EXPECT_FALSE(w.notes->saveButton()->IsEnabled());
}

TEST(EditorNotes, SaveInThePaneAppliesTheEditorsWholeChange)
{
    Window w;
    w.select({"A20"});
    Window::type(w.description(), "Pour the slab");
    Window::type(*w.notes->textControl(), "Check the rebar");
    qvtest::pressButton(*w.notes, wxID_OK);
    dialogtest::pump();
    EXPECT_EQ(w.activity("A20").getDescription(), "Pour the slab");
    EXPECT_EQ(w.activity("A20").getNotes(), "Check the rebar");
    EXPECT_EQ(w.history(), std::vector<wxString>{"Activity Change"});
    EXPECT_TRUE(w.o.document->IsModified());
    EXPECT_FALSE(w.notes->saveButton()->IsEnabled());
    EXPECT_FALSE(w.editor->enterButton()->IsEnabled());

    // One undo step takes both back.
    ASSERT_TRUE(w.commands().Undo());
    dialogtest::pump();
    EXPECT_EQ(w.activity("A20").getDescription(), "Pour A20");
    EXPECT_EQ(w.activity("A20").getNotes(), "Notes of A20");
    EXPECT_EQ(w.notes->getNotes(), "Notes of A20");
    EXPECT_EQ(w.description().GetValue(), "Pour A20");
}

TEST(EditorNotes, SeveralSelectedDisableThePaneAndTheEditorsDelete)
{
    Window w;
    w.select({"A20", "A30"});
    EXPECT_EQ(w.notes->getNotes(), "");
    EXPECT_FALSE(w.notes->textControl()->IsEnabled());
    EXPECT_FALSE(w.notes->saveButton()->IsEnabled());
    EXPECT_FALSE(w.notes->discardButton()->IsEnabled());
    // Delete is enabled in itself but sits in the disabled panel.
    EXPECT_TRUE(w.editor->deleteButton()->IsThisEnabled());
    EXPECT_FALSE(w.editor->deleteButton()->IsEnabled());
    EXPECT_GT(dialogtest::screenshot(*w.o.view->getFrameWindow(), "editor-notes-two-selected.png"),
              4u);

    w.select({"A30"});
    EXPECT_TRUE(w.notes->textControl()->IsEnabled());
    EXPECT_EQ(w.notes->getNotes(), "Notes of A30");
    EXPECT_TRUE(w.editor->deleteButton()->IsEnabled());
    EXPECT_TRUE(w.description().IsEnabled());
}

// --- Budget and Billed refuse what is no amount ---------------------------------------

TEST(EditorAmounts, PastedNanAndInfAreRefusedLikeMalformedNumbers)
{
    struct Case {
        EditorText field;
        EditorLabel label;
        const char* pasted;
    };
    const std::vector<Case> cases{
        {EditorText::Budget, EditorLabel::Budget, "nan"},
        {EditorText::Budget, EditorLabel::Budget, "inf"},
        {EditorText::Billed, EditorLabel::Billed, "-inf"},
        {EditorText::Billed, EditorLabel::Billed, "NaN"},
        {EditorText::Billed, EditorLabel::Billed, "12,5"},  // malformed, for comparison
    };
    Window w;
    w.select({"A20"});
    const double budget = w.activity("A20").totalCost();
    const double billed = w.activity("A20").billed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        wxTextCtrl& field = *w.editor->textControl(c.field);
        // Paste replaces the selected text, past the field's key filter.
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(c.pasted));
        wxTheClipboard->Close();
        field.SetFocus();
        field.SelectAll();
        field.Paste();
        for (int i = 0; i < 20 && field.GetValue() != c.pasted; ++i) {
            wxMilliSleep(10);
            dialogtest::pump();
        }
        ASSERT_EQ(field.GetValue(), c.pasted);

        EXPECT_TRUE(isRed(*w.editor->label(c.label)));
        EXPECT_FALSE(w.editor->enterButton()->IsEnabled());
        EXPECT_TRUE(w.editor->cancelButton()->IsEnabled());
        if (c.field == EditorText::Budget && std::string(c.pasted) == "nan")
            dialogtest::screenshot(*w.editor, "editor-budget-nan.png");
        // Ctrl+Return applies nothing.
        dialogtest::sendKey(field, wxEVT_KEY_DOWN, WXK_RETURN, false, true);
        dialogtest::pump();
        EXPECT_TRUE(w.history().empty());
        EXPECT_EQ(w.activity("A20").totalCost(), budget);
        EXPECT_EQ(w.activity("A20").billed(), billed);
        dialogtest::click(w.editor->cancelButton());
        dialogtest::pump();
    }
}

}  // namespace editorgesturestest
