// The main frame's toolbar and View menu following the active view, Escape,
// and the editor options command.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "command/projectviewupdatehints.h"
#include "shellfixture.h"

namespace mainframetest {

using shelltest::FakeView;
using shelltest::Shell;

namespace {

const int kPaneTools[] = {23, 24, 25, 26, 27, 28, 72};
const int kDrawTools[] = {143, 144, 145, 146};

// Opens a project and answers its view.
FakeView& openProject(Shell& shell)
{
    shell.start({shell.makeFile("plan.qvx")});
    EXPECT_EQ(shell.views.size(), 1u);
    return *shell.views.back();
}

wxMenu* makeViewMenu()
{
    auto* menu = new wxMenu;
    menu->AppendRadioItem(65, "Bar Chart");
    menu->AppendRadioItem(66, "Network");
    menu->AppendCheckItem(75, "Show Relationships");
    menu->AppendCheckItem(76, "Show Non-driving Relationships");
    for (int id : {71, 77, 67, 68, 69, 72})
        menu->AppendCheckItem(id, wxString::Format("pane %d", id));
    return menu;
}

}  // namespace

TEST(MainFrame, NoProjectDisablesProjectToolsAndPressesEdit)
{
    Shell shell;
    shell.start();
    wxToolBar* tools = shell.frame().toolbar();

    for (int id : kPaneTools) {
        EXPECT_FALSE(tools->GetToolEnabled(id)) << id;
        EXPECT_FALSE(tools->GetToolState(id)) << id;
    }
    for (int id : {141, 142, 96, 97, 143, 144, 145, 146})
        EXPECT_FALSE(tools->GetToolEnabled(id)) << id;
    EXPECT_TRUE(tools->GetToolState(143));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_NEW));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_OPEN));

    // Once the toolbar has asked who answers its tools (as it does when
    // idle), only New and Open are left: the rest need a project.
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    for (int id : {int(wxID_SAVE), 35, 37, 38, 39, int(wxID_UNDO), int(wxID_REDO)})
        EXPECT_FALSE(tools->GetToolEnabled(id)) << id;
    EXPECT_TRUE(tools->GetToolEnabled(wxID_NEW));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_OPEN));
}

TEST(MainFrame, ProjectToolsFollowWhatTheViewAnswers)
{
    Shell shell;
    FakeView& view = openProject(shell);
    wxToolBar* tools = shell.frame().toolbar();

    // A view that does not serve Cut, Copy, Paste, Print, the schedule
    // checker and the drawing tools leaves them off, even where the
    // toolbar's own rules would enable them (a network layout).
    view.viewType = 1;
    shell.frame().updateToolbar(&view);
    EXPECT_TRUE(tools->GetToolEnabled(97));
    EXPECT_TRUE(tools->GetToolEnabled(145));
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    for (int id : {35, 37, 38, 39, 97, 144, 145, 146})
        EXPECT_FALSE(tools->GetToolEnabled(id)) << id;
    // Those it serves stay as the rules set them.
    for (int id : {23, 24, 141, 142, 143})
        EXPECT_TRUE(tools->GetToolEnabled(id)) << id;

    // One that serves Copy decides its state.
    bool canCopy = true;
    view.Bind(
        wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) { event.Enable(canCopy); }, 38);
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    EXPECT_TRUE(tools->GetToolEnabled(38));
    EXPECT_FALSE(tools->GetToolEnabled(37));
    canCopy = false;
    tools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
    EXPECT_FALSE(tools->GetToolEnabled(38));
}

TEST(MainFrame, ToolbarFollowsView)
{
    Shell shell;
    FakeView& view = openProject(shell);
    wxToolBar* tools = shell.frame().toolbar();

    struct Case {
        int viewType;
        int tool;
        bool drawToolsEnabled;
    };
    for (const Case& c :
         {Case{0, 2, false}, Case{1, 2, true}, Case{1, 0, true}, Case{0, 3, false}}) {
        SCOPED_TRACE(testing::Message() << "view type " << c.viewType << " tool " << c.tool);
        view.viewType = c.viewType;
        view.tool = c.tool;
        view.shownPanes = {"ae", "succ"};
        view.resourceGraph = true;
        shell.frame().updateToolbar(&view);

        for (int id : kDrawTools)
            EXPECT_EQ(tools->GetToolEnabled(id), c.drawToolsEnabled) << id;
        EXPECT_TRUE(tools->GetToolState(143 + c.tool));
        EXPECT_TRUE(tools->GetToolState(23));
        EXPECT_FALSE(tools->GetToolState(24));
        EXPECT_TRUE(tools->GetToolState(26));
        EXPECT_TRUE(tools->GetToolState(28));
        for (int id : {23, 24, 25, 26, 27, 28, 72, 141, 142})
            EXPECT_TRUE(tools->GetToolEnabled(id)) << id;
    }

    // A tool number outside the four leaves the pressed tool as it was.
    view.tool = 7;
    shell.frame().updateToolbar(&view);
    EXPECT_TRUE(tools->GetToolState(146));

    // CPM Check is off while checking; Spell Check waits for the dictionary.
    view.checking = true;
    shell.frame().updateToolbar(&view);
    EXPECT_FALSE(tools->GetToolEnabled(97));
    EXPECT_FALSE(tools->GetToolEnabled(96));
    shell.frame().setSpellingReady(true);
    shell.frame().updateToolbar(&view);
    EXPECT_TRUE(tools->GetToolEnabled(96));
}

TEST(MainFrame, ViewMenuFollowsLayout)
{
    Shell shell;
    FakeView& view = openProject(shell);
    std::unique_ptr<wxMenu> menu(makeViewMenu());
    view.menu = menu.get();

    struct Case {
        bool relationships;
        bool nonDriving;
        bool itemEnabled;
        bool itemChecked;
    };
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false},
                          Case{false, true, false, false}, Case{false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.relationships << c.nonDriving);
        view.relationships = c.relationships;
        view.nonDriving = c.nonDriving;
        view.viewType = 1;
        view.shownPanes = {"pred", "tasknotes"};
        shell.frame().updateToolbar(&view);
        EXPECT_EQ(menu->IsChecked(75), c.relationships);
        EXPECT_EQ(menu->IsEnabled(76), c.itemEnabled);
        EXPECT_EQ(menu->IsChecked(76), c.itemChecked);
        EXPECT_TRUE(menu->IsChecked(66));
        EXPECT_TRUE(menu->IsChecked(67));
        EXPECT_TRUE(menu->IsChecked(72));
        EXPECT_FALSE(menu->IsChecked(71));
    }
    view.menu = nullptr;
}

TEST(MainFrame, ClosingLastProjectResetsTools)
{
    Shell shell;
    FakeView& view = openProject(shell);
    view.shownPanes = {"ae"};
    shell.frame().updateToolbar(&view);
    ASSERT_TRUE(shell.frame().toolbar()->GetToolState(23));

    shell.docs().CloseDocuments(true);
    shelltest::pump();
    EXPECT_FALSE(shell.frame().toolbar()->GetToolState(23));
    EXPECT_FALSE(shell.frame().toolbar()->GetToolEnabled(23));
}

TEST(MainFrame, EscapeDropsOnlyTheCurrentViewsAction)
{
    Shell shell;
    FakeView& view = openProject(shell);
    view.Activate(true);
    const int before = view.updates;

    EXPECT_FALSE(shell.frame().cancelMouseAction());
    EXPECT_EQ(view.updates, before);

    view.hasMouseAction = true;
    EXPECT_TRUE(shell.frame().cancelMouseAction());
    EXPECT_EQ(view.updates, before + 1);
    EXPECT_EQ(view.lastHint, UpdateMask::ViewWindows);
    EXPECT_FALSE(view.hasMouseAction);
}

TEST(MainFrame, EditorOptionsAreStoredAndRefreshDocuments)
{
    Shell shell;
    FakeView& view = openProject(shell);
    const int before = view.updates;

    EditorOptionValues values;
    values.row2 = false;
    values.buttons = false;
    shell.frame().applyEditorOptions(values, &view);

    EXPECT_EQ(view.updates, before + 1);
    EXPECT_EQ(view.lastHint, UpdateMask::RowsUnchanged);
    EXPECT_EQ(MainQuorviaFrame::storedEditorOptions(), values);
    // The settings file was written: a new run reads the same.
    shell.stop();
    shell.start();
    EXPECT_EQ(MainQuorviaFrame::storedEditorOptions(), values);
}

}  // namespace mainframetest
