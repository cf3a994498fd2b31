// The field opened on a network node, closed by Return or Escape, gives
// the keys back to the chart, so the next letter over the node opens it
// again. Every way that moves the chart under the field (the wheel, the
// scroll bar, a zoom, the bar chart) keeps what was typed first.
#include <functional>

#include <gtk/gtk.h>
#include <wx/toolbar.h>

#include "app/commandids.h"
#include "editor/editactivity.h"
#include "editfocus.h"
#include "model/activitymanager.h"
#include "realinput.h"
#include "view/directvisualtextctrl.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace nodefieldfocustest {

using namespace focustest;

namespace {

struct FieldEnd {
    const char* name;
    int key;
    // Whether the node's description is the typing afterwards (else the
    // one it had).
    bool kept;
};

}  // namespace

TEST_F(EditFocus, TheNodeFieldGivesTheKeysBackToTheChart)
{
    menu(*view, viewcmd::ShowNetwork);
    ASSERT_EQ(view->getViewType(), 1);
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    const Activity* node = rows(*view).at(1);
    const wxString id = node->getId();
    const FieldEnd ends[] = {
        {"Return", WXK_RETURN, true},
        {"Escape", WXK_ESCAPE, false},
    };
    for (const FieldEnd& end : ends) {
        SCOPED_TRACE(end.name);
        qvtest::clickAt(canvas, nodeOf(*view, id));
        ASSERT_KEYS_IN(*view, &canvas);
        const wxString before = node->getDescription();
        const wxString typed = wxString("Wall ") + end.name;
        qvtest::typeText(typed.ToStdString());
        ASSERT_NE(view->textEditor(), nullptr);
        ASSERT_EQ(view->textEditor()->GetValue(), typed);
        qvtest::pressKey(end.key);
        EXPECT_EQ(view->textEditor(), nullptr);
        EXPECT_EQ(node->getDescription(), end.kept ? typed : before);
        EXPECT_KEYS_IN(*view, &canvas);
        // The next letter opens the field again, starting with it.
        qvtest::typeText("K");
        ASSERT_NE(view->textEditor(), nullptr) << qvtest::describeFocus();
        EXPECT_EQ(view->textEditor()->GetValue(), "K");
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_KEYS_IN(*view, &canvas);
    }
}

// Text typed into the field on a node, then the chart moved under it: by
// the wheel, a click on its scroll bar, the Zoom tools, and View >
// Barchart by its key and from the menu. The typing is the node's
// description first, as Return would keep it, and the keys are on a
// control of the view shown.
TEST_F(EditFocus, TheNodeFieldsTypingIsKeptWhenTheChartMoves)
{
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    struct Way {
        const char* name;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"the wheel",
         [&] {
             const wxSize client = canvas.GetClientSize();
             qvtest::wheelAt(canvas, wxPoint(client.x / 2, client.y / 2), -1);
         }},
        {"the scroll bar",
         [&] {
             GtkWidget* bar = GTK_WIDGET(canvas.m_scrollBar[wxWindow::ScrollDir_Vert]);
             ASSERT_NE(bar, nullptr);
             qvtest::clickWidget(bar);
         }},
        {"Zoom In", [&] { EXPECT_TRUE(qvtest::clickTool(*main->toolbar(), cmd::ZoomIn)); }},
        {"Zoom Out", [&] { EXPECT_TRUE(qvtest::clickTool(*main->toolbar(), cmd::ZoomOut)); }},
        {"Ctrl+B", [] { qvtest::pressKey('B', wxMOD_CONTROL); }},
        {"View > Barchart", [&] { chooseFromMenuBar(*view, viewcmd::ShowBarChart); }},
    };
    const wxString id = rows(*view).at(1)->getId();
    int n = 0;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        if (view->getViewType() != 1)
            menu(*view, viewcmd::ShowNetwork);
        ASSERT_EQ(view->getViewType(), 1);
        qvtest::clickAt(canvas, nodeOf(*view, id));
        ASSERT_KEYS_IN(*view, &canvas);
        const std::string typed = "Kept " + std::to_string(++n);
        qvtest::typeText(typed);
        ASSERT_NE(view->textEditor(), nullptr);
        ASSERT_EQ(view->textEditor()->GetValue(), typed);
        const std::size_t steps = history().GetCommands().GetCount();
        way.act();
        qvtest::waitForQuiet();
        EXPECT_EQ(view->textEditor(), nullptr);
        EXPECT_EQ(view->activityManager()->findActivity(id)->getDescription(), typed);
        EXPECT_EQ(history().GetCommands().GetCount(), steps + 1);
        EXPECT_KEYS_IN(*view);
    }
}

// View > Barchart chosen from the menu while the activity editor refuses a
// duration it holds and a field on a node holds typing: the user is told
// why, the network and its typing stay, and the View menu marks the
// network, as shown.
TEST_F(EditFocus, ABarchartRefusedLeavesTheNetworkMarked)
{
    menu(*view, viewcmd::ShowNetwork);
    ASSERT_EQ(view->getViewType(), 1);
    if (!view->isPaneShown("ae"))
        view->togglePane("ae");
    const wxString id = rows(*view).at(1)->getId();
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    qvtest::clickAt(canvas, nodeOf(*view, id));
    ASSERT_KEYS_IN(*view, &canvas);
    auto* editor = dynamic_cast<EditActivity*>(view->getEditor());
    ASSERT_NE(editor, nullptr);
    wxTextCtrl& duration = *editor->textControl(EditorText::OriginalDuration);
    clickMiddle(duration);
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText("2.5");
    ASSERT_TRUE(qvtest::waitUntil([&] { return duration.GetValue() == "2.5"; }));
    // The field opened on the node as a letter typed over it opens it.
    view->beginTextEdit(nodeOf(*view, id), wxSize(160, 28),
                        view->activityManager()->findActivity(id), true, false);
    DirectVisualTextCtrl* field = view->textEditor();
    ASSERT_NE(field, nullptr);
    clickMiddle(*field);
    qvtest::typeText("Wall");
    ASSERT_TRUE(qvtest::waitUntil([&] { return field->GetValue() == "Wall"; }))
        << qvtest::describeFocus();
    const std::size_t told = shell->notifier.messages().size();

    chooseFromMenuBar(*view, viewcmd::ShowBarChart);
    EXPECT_TRUE(qvtest::waitUntil([&] { return shell->notifier.messages().size() > told; }))
        << "nothing was said";
    EXPECT_EQ(view->getViewType(), 1);
    EXPECT_EQ(duration.GetValue(), "2.5");
    auto marked = [&](int command) {
        wxMenuItem* item = view->menuBar()->FindItem(command);
        return item && gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(item->GetMenuItem()));
    };
    EXPECT_TRUE(marked(viewcmd::ShowNetwork));
    EXPECT_FALSE(marked(viewcmd::ShowBarChart));
}

}  // namespace nodefieldfocustest
