// The project window under a user's hands: the sample project opened from
// its file through the document manager (with the "Loading Project"
// progress dialog), then driven by real clicks and keys through the
// toolkit and a window manager. What the keys reach is read where the
// toolkit really holds the keyboard focus.
#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/mdi.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "chart/activityregions.h"
#include "chart/networkregions.h"
#include "command/activityselection.h"
#include "dialogs/loosetextedit.h"
#include "editor/activityeditlogic.h"
#include "editor/editactivity.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "mousefixture.h"
#include "picture.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "realinput.h"
#include "view/customchildframe.h"
#include "view/directvisualtextctrl.h"
#include "view/dockmanager.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"
#include "withdialogs.h"

namespace viewinputtest {

using pvtest::ViewShell;

namespace {

wxString samplePath()
{
    return QV_SAMPLES_DIR "/riverside-clinic.qvx";
}

ViewShell::Options programOptions()
{
    ViewShell::Options options = pvtest::withDialogs();
    options.projectFiles = true;
    return options;
}

template <typename Window>
Window* findIn(wxWindow* window)
{
    if (auto* found = dynamic_cast<Window*>(window))
        return found;
    for (wxWindow* child : window->GetChildren())
        if (Window* found = findIn<Window>(child))
            return found;
    return nullptr;
}

template <typename Window>
Window* findAnywhere()
{
    for (wxWindow* top : wxTopLevelWindows)
        if (Window* found = findIn<Window>(top))
            return found;
    return nullptr;
}

// The program's windows as a user meets them: the main frame maximised and
// active, a project window inside it.
class ProjectWindowInput : public ::testing::Test {
protected:
    ProjectWindowInput() : shell(programOptions()) {}

    void SetUp() override
    {
        QV_REQUIRE_REAL_INPUT();
        main = shell.app().mainFrame();
        ASSERT_NE(main, nullptr);
        shell.putStartPageAside();
        ASSERT_TRUE(qvtest::waitForActive(*main));
    }

    // The sample project, opened as File > Open and the command line open it.
    void openSample()
    {
        document = shell.open(samplePath());
        ASSERT_NE(document, nullptr);
        takeView();
    }

    // A project made by File > New.
    void newProject()
    {
        document = shell.newProject(4);
        ASSERT_NE(document, nullptr);
        takeView();
    }

    void takeView()
    {
        view = ViewShell::viewOf(document);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->getTable(), nullptr);
        ASSERT_TRUE(qvtest::waitForActive(*main));
        qvtest::waitForQuiet();
    }

    // A menu command of the project window, as a click on its item sends it.
    void menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(view->getFrameWindow());
        view->getFrameWindow()->GetEventHandler()->ProcessEvent(event);
        qvtest::waitForQuiet();
    }

    ActivityManager& schedule() { return ViewShell::scheduleOf(document); }
    const Activity* focusedActivity() { return view->getSelection()->focusedActivity(); }
    wxCommandProcessor& history() { return *document->GetCommandProcessor(); }

    // The client point of a bar's body on the canvas, the bar scrolled into
    // sight first.
    wxPoint barBody(const wxString& id)
    {
        ProjectViewVisualWindow& canvas = *view->getVisualWindow();
        view->scrollToActivity(schedule().findActivity(id), true);
        qvtest::waitForQuiet();
        const wxPoint at = pvtest::bodyOf(canvas, id);
        EXPECT_TRUE(wxRect(canvas.GetClientSize()).Contains(at)) << id << " is out of sight";
        return at;
    }

    ViewShell shell;
    MainQuorviaFrame* main = nullptr;
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
};

}  // namespace

// A click on a row gives the table the keys: the arrows move the selection
// and the focused cell, a letter starts editing that cell in the activity
// editor, and Escape brings the keys back to the table.
TEST_F(ProjectWindowInput, TheTableTakesTheKeysInAProjectOpenedFromAFile)
{
    openSample();
    ListControlView& table = *view->getTable();
    const std::vector<const Activity*> rows = view->getOrganization()->getActivities();
    ASSERT_GE(rows.size(), 3u);
    const Activity* first = rows[1];
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, first->getId()));
    ASSERT_EQ(qvtest::realFocus(), &table) << qvtest::describeFocus();
    EXPECT_EQ(wxWindow::FindFocus(), &table);
    EXPECT_EQ(focusedActivity(), first);

    qvtest::pressKey(WXK_DOWN);
    EXPECT_EQ(focusedActivity(), rows[2]);
    qvtest::pressKey(WXK_UP);
    EXPECT_EQ(focusedActivity(), rows[1]);
    const FocusedField description = view->getSelection()->getFocusedField();
    qvtest::pressKey(WXK_RIGHT);
    EXPECT_NE(view->getSelection()->getFocusedField(), description);
    qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_EQ(view->getSelection()->getFocusedField(), description);

    // A letter opens the description in the editor, starting with it.
    const wxString before = first->getDescription();
    qvtest::typeText("Q");
    auto* field = dynamic_cast<wxTextCtrl*>(qvtest::realFocus());
    ASSERT_NE(field, nullptr) << qvtest::describeFocus();
    EXPECT_EQ(field->GetValue(), "Q");
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_EQ(qvtest::realFocus(), &table) << qvtest::describeFocus();
    EXPECT_EQ(first->getDescription(), before);
    EXPECT_EQ(history().GetCommands().GetCount(), 0u);
}

// A click on a bar gives the canvas the keys: Escape in the middle of a
// drag of the bar's end puts the bar back, and F9 schedules.
TEST_F(ProjectWindowInput, TheChartTakesEscapeAndF9AfterAClickOnABar)
{
    openSample();
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    const Activity* steel = schedule().findActivity("A1040");
    ASSERT_NE(steel, nullptr);
    const auto finish = steel->currentFinish();
    const wxPoint body = barBody("A1040");
    qvtest::clickAt(canvas, body);
    ASSERT_EQ(qvtest::realFocus(), &canvas) << qvtest::describeFocus();

    // The finish end dragged to the right, then Escape before the release.
    const wxPoint end = pvtest::finishHandleOf(canvas, "A1040");
    qvtest::moveTo(canvas, end);
    qvtest::pressButton();
    qvtest::moveTo(canvas, end + wxPoint(40, 0));
    qvtest::moveTo(canvas, end + wxPoint(90, 0));
    EXPECT_GT(steel->currentFinish(), finish) << "the drag did not move the finish";
    qvtest::pressKey(WXK_ESCAPE);
    qvtest::releaseButton();
    EXPECT_EQ(steel->currentFinish(), finish);
    EXPECT_EQ(history().GetCommands().GetCount(), 0u);

    EXPECT_FALSE(document->IsModified());
    qvtest::pressKey(WXK_F9);
    EXPECT_TRUE(document->IsModified()) << "F9 did not schedule; " << qvtest::describeFocus();
}

// F9 schedules wherever the keyboard is in the project window: also where
// the toolkit hands the keys to the main frame or to the bar of project
// tabs.
TEST_F(ProjectWindowInput, F9SchedulesWhereverTheKeysAre)
{
    openSample();
    struct Place {
        const char* name;
        std::function<void()> focus;
    };
    const Place places[] = {
        {"the main frame", [this] { main->SetFocus(); }},
        {"the project tabs",
         [this] {
             wxWindow* tabs = main->GetClientWindow();
             qvtest::clickAt(*tabs, wxPoint(20, 8));
         }},
        {"the table",
         [this] {
             ListControlView& table = *view->getTable();
             qvtest::clickAt(table, pvtest::descriptionCellOf(table, "A1010"));
         }},
    };
    for (const Place& place : places) {
        place.focus();
        qvtest::waitForQuiet();
        document->Modify(false);
        qvtest::pressKey(WXK_F9);
        EXPECT_TRUE(document->IsModified())
            << "F9 with the keys in " << place.name << ": " << qvtest::describeFocus();
    }
}

// In the network a letter typed over the selected node opens the in-place
// editor with it.
TEST_F(ProjectWindowInput, TypingOnASelectedNodeOpensTheInPlaceEditor)
{
    openSample();
    ListControlView& table = *view->getTable();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, "A1010"));
    qvtest::pressKey('D', wxMOD_CONTROL);
    ASSERT_EQ(view->getViewType(), 1);
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    view->scrollToActivity(schedule().findActivity("A1010"), true);
    qvtest::waitForQuiet();
    pvtest::paint(canvas);
    wxPoint node(-1, -1);
    for (const auto& region : canvas.regions().regions()) {
        if (region->kind() != MouseRegion::NetworkActivity)
            continue;
        const auto& found = static_cast<const MR_NetworkActivity&>(*region);
        if (found.activity() && found.activity()->getId() == "A1010") {
            const auto& bar = static_cast<const MR_Rectangle&>(*found.part(MR_NetworkActivity::Body));
            node = canvas.toDevice(int(bar.x() + bar.width() / 2), int(bar.y() + bar.height() / 2));
        }
    }
    ASSERT_TRUE(wxRect(canvas.GetClientSize()).Contains(node));
    qvtest::clickAt(canvas, node);
    ASSERT_EQ(qvtest::realFocus(), &canvas) << qvtest::describeFocus();
    ASSERT_EQ(view->getSelection()->count(), 1u);
    qvtest::typeText("W");
    ASSERT_NE(view->textEditor(), nullptr);
    EXPECT_EQ(qvtest::realFocus(), view->textEditor()) << qvtest::describeFocus();
    qvtest::typeText("all");
    EXPECT_EQ(view->textEditor()->GetValue(), "Wall");
    qvtest::pressKey(WXK_RETURN);
    EXPECT_EQ(schedule().findActivity("A1010")->getDescription(), "Wall");
}

// Tab and Shift+Tab walk the editor's fields in their order and stay in the
// editor, in a project opened from a file and in a new one.
TEST_F(ProjectWindowInput, TabWalksTheActivityEditorsFields)
{
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened from a file" : "a new project");
        if (opened)
            openSample();
        else
            newProject();
        ListControlView& table = *view->getTable();
        const Activity* row = view->getOrganization()->getActivities().at(1);
        auto* editor = dynamic_cast<EditActivity*>(view->getEditor());
        ASSERT_NE(editor, nullptr);
        wxTextCtrl* id = editor->textControl(EditorText::Id);
        wxTextCtrl* description = editor->textControl(EditorText::Description);
        wxTextCtrl* duration = editor->textControl(EditorText::OriginalDuration);
        // A letter typed on the row's description cell takes the keys into
        // the editor's description field.
        qvtest::clickAt(table, pvtest::descriptionCellOf(table, row->getId()));
        qvtest::typeText("K");
        ASSERT_EQ(qvtest::realFocus(), description) << qvtest::describeFocus();
        qvtest::pressKey(WXK_TAB);
        EXPECT_EQ(qvtest::realFocus(), duration) << qvtest::describeFocus();
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_EQ(qvtest::realFocus(), description) << qvtest::describeFocus();
        qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
        EXPECT_EQ(qvtest::realFocus(), id) << qvtest::describeFocus();
        qvtest::pressKey(WXK_TAB);
        EXPECT_EQ(qvtest::realFocus(), description) << qvtest::describeFocus();
        EXPECT_EQ(wxWindow::FindFocus(), description);
        if (opened)
            EXPECT_GT(qvtest::saveWindowPicture(*editor, "activity-editor-tab"), 4u);
        // Escape drops the typing.
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_NE(row->getDescription(), "K");
    }
}

// Every way of showing or hiding the resource graph leaves the toolbar's
// toggle telling whether it is shown.
TEST_F(ProjectWindowInput, TheGraphToolFollowsEveryToggle)
{
    openSample();
    wxToolBar& tools = *main->toolbar();
    ListControlView& table = *view->getTable();
    qvtest::clickAt(table, pvtest::descriptionCellOf(table, "A1010"));
    ASSERT_FALSE(view->isResourceGraphShown());
    ASSERT_FALSE(tools.GetToolState(cmd::ToggleResourceGraph));

    qvtest::pressKey('G', wxMOD_CONTROL);
    EXPECT_TRUE(view->isResourceGraphShown());
    EXPECT_TRUE(tools.GetToolState(cmd::ToggleResourceGraph));
    qvtest::pressKey('G', wxMOD_CONTROL);
    EXPECT_FALSE(view->isResourceGraphShown());
    EXPECT_FALSE(tools.GetToolState(cmd::ToggleResourceGraph));

    // The View menu's item, as a click on it.
    qvtest::pressKey('G', wxMOD_CONTROL);
    ASSERT_TRUE(view->isResourceGraphShown());
    menu(viewcmd::ResourceGraph);
    EXPECT_FALSE(view->isResourceGraphShown());
    EXPECT_FALSE(tools.GetToolState(cmd::ToggleResourceGraph));
    menu(viewcmd::ResourceGraph);
    EXPECT_TRUE(view->isResourceGraphShown());
    EXPECT_TRUE(tools.GetToolState(cmd::ToggleResourceGraph));
}

namespace {

// The network of the sample with the pointer tool for texts: each click
// on an empty place draws a text, which the floating Text Editor then
// shows.
class TextEditorInput : public ProjectWindowInput {
protected:
    void SetUp() override
    {
        ProjectWindowInput::SetUp();
        if (HasFatalFailure())
            return;
        openSample();
        if (HasFatalFailure())
            return;
        menu(viewcmd::ShowNetwork);
        ASSERT_EQ(view->getViewType(), 1);
        canvas = view->getVisualWindow();
        layout = view->activeLayout();
    }

    // An empty place in the left half of the canvas (the editor floats over
    // the right).
    wxPoint emptyPlace(int nth)
    {
        pvtest::paint(*canvas);
        const wxSize size = canvas->GetClientSize();
        for (int y = 60 + nth * 70; y < size.y - 20; y += 10)
            for (int x = 60; x < size.x / 2 - 60; x += 20) {
                const wxPoint logical = canvas->toLogical(x, y);
                bool free = true;
                for (int dy : {-12, 0, 12})
                    for (int dx : {-30, 0, 60})
                        if (canvas->regions().find(logical.x + dx, logical.y + dy))
                            free = false;
                if (free)
                    return wxPoint(x, y);
            }
        ADD_FAILURE() << "no empty place on the chart";
        return {};
    }

    // Insert > Text, then a click on an empty place: the new text's id.
    int drawText(int nth)
    {
        menu(viewcmd::InsertText);
        qvtest::clickAt(*canvas, emptyPlace(nth));
        editor = findAnywhere<LooseTextEdit>();
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(view->isPaneShown("loosetext"));
        EXPECT_EQ(history().GetCurrentCommand()->GetName(), "Insert text");
        EXPECT_TRUE(
            qvtest::waitUntil([this] { return qvtest::realFocus() == editor->textControl(); }))
            << "the new text's editor has no keys; " << qvtest::describeFocus();
        return view->selectedLooseText();
    }

    // A click on a text shows it in the editor.
    void clickText(int id)
    {
        pvtest::paint(*canvas);
        for (const auto& region : canvas->regions().regions()) {
            if (region->kind() != MouseRegion::NetworkLooseText)
                continue;
            const auto& text = static_cast<const MR_NetworkLooseText&>(*region);
            if (text.looseTextId() != id || text.flag())
                continue;
            qvtest::clickAt(*canvas, canvas->toDevice(int(text.x() + text.width() / 2),
                                                      int(text.y() + text.height() / 2)));
            EXPECT_TRUE(
                qvtest::waitUntil([this] { return qvtest::realFocus() == editor->textControl(); }))
                << "the text's editor has no keys; " << qvtest::describeFocus();
            return;
        }
        ADD_FAILURE() << "text " << id << " is not on the chart";
    }

    wxString textOf(int id) { return layout->looseText(id).text(); }

    // Edit > Undo and Edit > Redo of the project window.
    void undo() { menu(wxID_UNDO); }
    void redo() { menu(wxID_REDO); }

    ProjectViewVisualWindow* canvas = nullptr;
    LayoutData* layout = nullptr;
    LooseTextEdit* editor = nullptr;
};

}  // namespace

// The new text's editor floats over the chart's right side (not over the
// menus at the screen's corner), holds the keyboard and takes the typing;
// its Delete button works.
TEST_F(TextEditorInput, TheEditorFloatsBesideTheChartAndTakesTheTyping)
{
    const int id = drawText(0);
    ASSERT_NE(id, -1);
    ASSERT_EQ(qvtest::realFocus(), editor->textControl()) << qvtest::describeFocus();
    wxWindow* floating = wxGetTopLevelParent(editor);
    ASSERT_NE(floating, main);
    EXPECT_TRUE(canvas->GetScreenRect().Contains(floating->GetScreenRect()))
        << "the editor floats at " << floating->GetScreenPosition().x << ","
        << floating->GetScreenPosition().y << ", the chart lies at "
        << canvas->GetScreenPosition().x << "," << canvas->GetScreenPosition().y;

    qvtest::typeText("Gate");
    EXPECT_EQ(textOf(id), "Gate");
    EXPECT_GT(qvtest::saveWindowPicture(*main, "text-editor-beside-chart"), 4u);

    wxWindow* remove = editor->FindWindow(LooseTextEdit::ID_DELETE);
    ASSERT_NE(remove, nullptr);
    qvtest::clickAt(*remove, wxPoint(remove->GetClientSize().x / 2, remove->GetClientSize().y / 2));
    EXPECT_FALSE(layout->hasLooseText(id));
    EXPECT_EQ(history().GetCurrentCommand()->GetName(), "Delete text");
}

// Undo with typing pending takes the typing back first: the typing becomes
// its own step, which Redo gives back, and what was done before stays.
TEST_F(TextEditorInput, UndoTakesPendingTypingBackFirst)
{
    const int a = drawText(0);
    const int b = drawText(1);
    ASSERT_NE(a, b);
    wxWindow* remove = editor->FindWindow(LooseTextEdit::ID_DELETE);
    qvtest::clickAt(*remove, wxPoint(remove->GetClientSize().x / 2, remove->GetClientSize().y / 2));
    ASSERT_FALSE(layout->hasLooseText(b));

    clickText(a);
    ASSERT_EQ(qvtest::realFocus(), editor->textControl()) << qvtest::describeFocus();
    qvtest::typeText("North");
    ASSERT_EQ(textOf(a), "North");

    undo();
    EXPECT_EQ(textOf(a), "Text");
    EXPECT_FALSE(layout->hasLooseText(b));
    qvtest::waitForQuiet();
    EXPECT_TRUE(history().CanRedo());
    redo();
    EXPECT_EQ(textOf(a), "North");
    EXPECT_FALSE(layout->hasLooseText(b));
    undo();
    undo();
    EXPECT_TRUE(layout->hasLooseText(b));
    EXPECT_EQ(textOf(a), "Text");
}

// Typing kept with Enter is one step; typing pending after it is the next.
TEST_F(TextEditorInput, UndoAndRedoKeepTheTypingAfterAnEnter)
{
    const int a = drawText(0);
    qvtest::typeText("Gate");
    qvtest::pressKey(WXK_RETURN);
    ASSERT_EQ(textOf(a), "Gate");
    ASSERT_FALSE(view->isPaneShown("loosetext"));
    EXPECT_EQ(history().GetCurrentCommand()->GetName(), "Change text");

    clickText(a);
    ASSERT_EQ(qvtest::realFocus(), editor->textControl()) << qvtest::describeFocus();
    qvtest::pressKey(WXK_END);
    qvtest::typeText(" house");
    ASSERT_EQ(textOf(a), "Gate house");

    undo();
    qvtest::waitForQuiet();
    EXPECT_EQ(textOf(a), "Gate");
    EXPECT_EQ(editor->textControl()->GetValue(), "Gate");
    redo();
    qvtest::waitForQuiet();
    EXPECT_EQ(textOf(a), "Gate house");
    EXPECT_EQ(editor->textControl()->GetValue(), "Gate house");
}

}  // namespace viewinputtest
