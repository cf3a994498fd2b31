// A switch of what the project window shows (the view type, a drawing tool
// of the toolbar) clears the selection, and so empties the Text Editor and
// the activity's panes. The keys a user typed into the Text Editor, floating
// as a window of its own or docked in the project window, then go to the
// view shown, and the project window is the active one: they are not left
// in the emptied editor, where the next key would do nothing.
#include <functional>
#include <string>

#include <wx/aui/framemanager.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "editfocus.h"
#include "view/dockmanager.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace viewswitchfocustest {

using namespace focustest;

namespace {

wxWindow* textEditorOf(ProjectView& view)
{
    return view.getDockManager()->GetPane("loosetext").window;
}

// A spot of the chart clear of the nodes and of the floating editor: low
// on its right, past the project's finish.
wxPoint clearSpot(ProjectView& view, int n)
{
    const wxSize client = view.getVisualWindow()->GetClientSize();
    return wxPoint(client.x - 60 - 90 * n, client.y - 50);
}

// The Text Editor's field for the text itself: its many-lined one.
wxTextCtrl* textOf(wxWindow& editor)
{
    for (wxWindow* child : editor.GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && text->IsMultiLine())
            return text;
        if (wxTextCtrl* inner = textOf(*child))
            return inner;
    }
    return nullptr;
}

}  // namespace

TEST_F(EditFocus, AViewSwitchTakesTheKeysFromTheEmptiedTextEditor)
{
    // A new loose text drawn with the Draw Text tool on the chart, and
    // typed into in the Text Editor that opens on it.
    auto drawAndType = [&](const wxPoint& at) {
        if (view->getViewType() != 1)
            menu(*view, viewcmd::ShowNetwork);
        ASSERT_EQ(view->getViewType(), 1);
        ASSERT_TRUE(qvtest::clickTool(*main->toolbar(), cmd::ToolDrawText));
        qvtest::waitForQuiet();
        qvtest::clickAt(*view->getVisualWindow(), at);
        wxWindow* editor = textEditorOf(*view);
        ASSERT_NE(editor, nullptr);
        wxTextCtrl* text = textOf(*editor);
        ASSERT_NE(text, nullptr);
        ASSERT_TRUE(qvtest::waitUntil([&] { return text->IsShownOnScreen(); }));
        // The user clicks into the text where it has not taken the keys.
        if (qvtest::realFocus() != text)
            clickMiddle(*text);
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == text; }))
            << qvtest::describeFocus();
        qvtest::typeText("Gate");
        ASSERT_TRUE(text->GetValue().EndsWith("Gate")) << text->GetValue();
    };
    struct Case {
        const char* name;
        bool docked;
        std::function<void()> act;
        int viewType;
    };
    const Case cases[] = {
        {"View > Barchart over the floating editor", false,
         [&] { chooseFromMenuBar(*view, viewcmd::ShowBarChart); }, 0},
        {"the Edit tool over the floating editor", false,
         [&] { EXPECT_TRUE(qvtest::clickTool(*main->toolbar(), cmd::ToolEdit)); }, 1},
        {"Ctrl+B in the docked editor", true, [] { qvtest::pressKey('B', wxMOD_CONTROL); }, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.docked) {
            DockManager& dock = *view->getDockManager();
            dock.GetPane("loosetext").Dock().Right();
            dock.Update();
            qvtest::waitForQuiet();
        }
        drawAndType(clearSpot(*view, n++));
        if (HasFatalFailure())
            return;
        c.act();
        qvtest::waitForQuiet();
        EXPECT_EQ(view->getViewType(), c.viewType);
        wxWindow* home =
            c.viewType == 1 ? static_cast<wxWindow*>(view->getVisualWindow()) : view->getTable();
        EXPECT_KEYS_IN(*view, home);
    }
}

}  // namespace viewswitchfocustest
