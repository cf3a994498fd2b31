// Commands of a project window that reach the activity editor and the
// dialogs, driven as the user drives them: Insert > Unrelated Activity, which
// opens a network line of its own only where network lines are seen, and
// the network node's "Show Node Date...", whose dialog starts from its own
// 9-point font rather than the desktop's.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "app/fontbutton.h"
#include "app/projectdocument.h"
#include "chart/networkregions.h"
#include "command/activityselection.h"
#include "dialogs/nodedateoptionsdlg.h"
#include "layout/fontdescription.h"
#include "layout/layoutdata.h"
#include "layout/nodedateoptions.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "mousefixture.h"
#include "project/projectdata.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace windowcommandstest {

namespace {

// A new project with three tasks A10 to A30 added, in the bar chart.
struct Window {
    dialogtest::DialogShell shell;
    dialogtest::Opened o = dialogtest::openSchedule(shell);

    Window()
    {
        for (const char* id : {"A10", "A20", "A30"})
            dialogtest::addTask(o, id, 3, wxString("Pour ") + id);
        dialogtest::reschedule(o);
    }
    ~Window() { ActiveMouseAction::reset(); }

    wxWindow& frame() { return *o.view->getFrameWindow(); }
    LayoutData& layout() { return *o.document->getProject()->activeLayout(); }
    void menu(int id)
    {
        dialogtest::sendMenu(frame(), id);
        dialogtest::pump();
    }
    const Activity* focused() { return o.view->getSelection()->focusedActivity(); }
    wxString lastCommand()
    {
        const wxCommand* command = o.document->GetCommandProcessor()->GetCurrentCommand();
        return command ? command->GetName() : wxString();
    }

    // The client point in the middle of a part of an activity's node.
    wxPoint nodePart(const wxString& id, int part)
    {
        ProjectViewVisualWindow& canvas = *o.view->getVisualWindow();
        pvtest::paint(canvas);
        for (const auto& region : canvas.regions().regions()) {
            if (region->kind() != MouseRegion::NetworkActivity)
                continue;
            const auto* node = static_cast<const MR_NetworkActivity*>(region.get());
            if (!node->activity() || node->activity()->getId() != id)
                continue;
            const auto* shape = dynamic_cast<const MR_Rectangle*>(node->part(part));
            if (!shape)
                break;
            return canvas.toDevice(static_cast<int>(shape->x() + shape->width() / 2),
                                   static_cast<int>(shape->y() + shape->height() / 2));
        }
        ADD_FAILURE() << "no part " << part << " of node " << id;
        return {};
    }
};

}  // namespace

// The Insert menu's Unrelated Activity makes an activity linked to nothing;
// in the network diagram it goes on a new line below the last, in the bar
// chart it is given no line (the network places it as it places every
// activity without one).
TEST(InsertMenu, UnrelatedActivityOpensANetworkLineOnlyInTheNetwork)
{
    const struct {
        const char* name;
        bool network;
    } cases[] = {{"bar chart", false}, {"network", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        if (c.network)
            w.menu(viewcmd::ShowNetwork);
        ASSERT_EQ(w.o.view->getViewType(), c.network ? 1 : 0);
        const int32_t lastLine = w.layout().maxNetworkLine();
        const std::size_t lines = w.layout().networkLines().size();
        const std::size_t activities = w.o.manager->activityCount();
        w.o.view->getSelection()->clear();
        w.menu(viewcmd::UnrelatedActivity);

        const Activity* made = w.focused();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(w.o.manager->activityCount(), activities + 1);
        EXPECT_TRUE(made->predecessors().empty());
        EXPECT_TRUE(made->successors().empty());
        EXPECT_EQ(w.lastCommand(), "Create Related Activity");
        const auto& map = w.layout().networkLines();
        const auto line = map.find(made->getId());
        if (c.network) {
            ASSERT_NE(line, map.end());
            EXPECT_EQ(line->second, lastLine + 1);
        } else {
            EXPECT_EQ(line, map.end());
            EXPECT_EQ(map.size(), lines);
            EXPECT_EQ(w.layout().maxNetworkLine(), lastLine);
        }
    }
}

// "Show Node Date..." on a node's start handle opens the node date options
// with the program's own starting font: 9 points of the default family, no
// face of its own; OK gives that font to the node's start date.
TEST(NodeDates, TheOptionsStartFromTheirOwnNinePointFont)
{
    NodeDateOptionsDialog::resetRemembered();
    Window w;
    w.menu(viewcmd::ShowNetwork);
    ProjectViewVisualWindow& canvas = *w.o.view->getVisualWindow();
    canvas.setShowMenus(false);
    const wxPoint handle = w.nodePart("A20", MR_NetworkActivity::StartHandle);
    pvtest::Pointer pointer(canvas);
    pointer.press(handle, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
    pointer.release(handle, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
    wxMenu* menu = canvas.lastMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->FindItem(viewcmd::StartNodeDate), nullptr);
    EXPECT_EQ(menu->GetLabelText(viewcmd::StartNodeDate), "Show Node Date...");

    qvtest::ModalScript script({[](wxDialog& dialog) {
        auto& d = dynamic_cast<NodeDateOptionsDialog&>(dialog);
        EXPECT_EQ(d.GetTitle(), "Start Node Date Options");
        ASSERT_NE(d.fontButton()->font, nullptr);
        const wxFont& font = *d.fontButton()->font;
        EXPECT_EQ(font.GetPointSize(), 9);
        EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
        EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
        EXPECT_FALSE(font.GetUnderlined());
        EXPECT_EQ(d.fontButton()->textColour, *wxBLACK);
        EXPECT_EQ(d.preview()->GetFont().GetPointSize(), 9);
        EXPECT_GT(dialogtest::screenshot(d, "node-date-options.png"), 4u);
        d.alignmentBox()->SetStringSelection("Bottom");
        dialogtest::pressAndClose(d, wxID_OK);
    }});
    wxCommandEvent choose(wxEVT_MENU, viewcmd::StartNodeDate);
    choose.SetEventObject(&canvas);
    canvas.GetEventHandler()->ProcessEvent(choose);
    dialogtest::pump();
    ASSERT_EQ(script.shown(), 1u);

    const NodeDateOptions options =
        w.layout().startNodeDateOptions(w.o.manager->findActivity("A20"));
    EXPECT_TRUE(options.shown);
    EXPECT_EQ(options.alignment, NodeDateOptions::Bottom);
    FontDescription expected;
    expected.face = "";
    expected.points = 9;
    expected.family = FontFamily::Default;
    expected.style = FontStyle::Normal;
    expected.weight = FontWeight::Normal;
    expected.underline = false;
    ASSERT_TRUE(options.font.has_value());
    EXPECT_TRUE(*options.font == expected);
    EXPECT_EQ(options.foreground, *wxBLACK);
    EXPECT_TRUE(w.o.document->IsModified());

    // The date shown is one step of the history: Undo takes it away, Redo
    // shows it again.
    wxCommandProcessor& history = *w.o.document->GetCommandProcessor();
    const Activity* a20 = w.o.manager->findActivity("A20");
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(w.layout().startNodeDateOptions(a20) == NodeDateOptions::defaults());
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(w.layout().startNodeDateOptions(a20) == options);
}

}  // namespace windowcommandstest
