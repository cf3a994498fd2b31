// The chart canvas's context menus (run under xvfb): what they offer for
// the bar, the relationship line or the empty space under the pointer, the
// context they leave in the view, and the relationship deletion they lead
// to as one undoable command. Items whose command the view does not serve
// yet are disabled.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>

#include "app/projectdocument.h"
#include "chart/activityregions.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "mousefixture.h"
#include "projectviewfixture.h"
#include "view/listheaderwindow.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace {

using pvtest::Pointer;
using pvtest::ViewShell;

struct Menus {
    ViewShell shell;
    ProjectDocument* document = shell.newProject(5);
    ProjectView* view = ViewShell::viewOf(document);
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    ActivityManager& schedule = ViewShell::scheduleOf(document);
    Pointer pointer{canvas};

    Menus()
    {
        canvas.setShowMenus(false);
        pvtest::paint(canvas);
    }
    ~Menus() { ActiveMouseAction::reset(); }

    wxMenu& rightClick(const wxPoint& at)
    {
        pointer.press(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
        pointer.release(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
        EXPECT_NE(canvas.lastMenu(), nullptr);
        return *canvas.lastMenu();
    }
    // The labels of the top-level items, "-" for separators.
    static std::vector<wxString> labels(wxMenu& menu)
    {
        std::vector<wxString> out;
        for (const wxMenuItem* item : menu.GetMenuItems())
            out.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
        return out;
    }
    // A client point on the drawn relationship from `from` to `to`.
    wxPoint onLine(const char* from, const char* to)
    {
        for (const auto& region : canvas.regions().regions()) {
            if (region->kind() != MouseRegion::Relationship)
                continue;
            const auto& line = static_cast<const MR_Relationship&>(*region);
            if (line.predecessor()->getId() == from && line.successor()->getId() == to &&
                !line.lines().empty()) {
                const MR_Line& piece = line.lines().front();
                return canvas.toDevice(static_cast<int>((piece.from().x + piece.to().x) / 2),
                                       static_cast<int>((piece.from().y + piece.to().y) / 2));
            }
        }
        ADD_FAILURE() << "no line " << from << " to " << to;
        return {};
    }
};

const std::vector<wxString> kCommonBarChart = {"C&ut\tCtrl+X",
                                               "&Copy\tCtrl+C",
                                               "&Paste\tCtrl+V",
                                               "&Delete\tDelete",
                                               "-",
                                               "&Link Selection",
                                               "&Unlink Selection",
                                               "-",
                                               "Hide Activity Editor",
                                               "Switch to Network View"};

TEST(ChartMenus, BarBodyHandleAndEmptySpace)
{
    Menus m;
    // The bar body offers the task notes before the common part.
    wxMenu& body = m.rightClick(pvtest::bodyOf(m.canvas, "A2"));
    std::vector<wxString> expected = {"View Tasks Notes...", "-"};
    expected.insert(expected.end(), kCommonBarChart.begin(), kCommonBarChart.end());
    EXPECT_EQ(Menus::labels(body), expected);
    EXPECT_EQ(m.view->contextActivity(), m.schedule.findActivity("A2"));
    EXPECT_TRUE(body.IsEnabled(72));
    EXPECT_TRUE(body.IsEnabled(66));
    EXPECT_TRUE(body.IsEnabled(71));
    // Nothing selected: cut, copy, delete, link and unlink off; paste on.
    for (int id : {37, 38, 41, 49, 54})
        EXPECT_FALSE(body.IsEnabled(id)) << id;
    EXPECT_TRUE(body.IsEnabled(39));

    // On the start handle: no task notes, but the context activity is set.
    wxMenu& handle = m.rightClick(pvtest::startHandleOf(m.canvas, "A4"));
    EXPECT_EQ(Menus::labels(handle), kCommonBarChart);
    EXPECT_EQ(m.view->contextActivity(), m.schedule.findActivity("A4"));

    // Empty space: the common part only.
    EXPECT_EQ(Menus::labels(m.rightClick(wxPoint(600, 400))), kCommonBarChart);

    // The item sends its command to the view: the editor pane goes.
    ASSERT_TRUE(m.view->isPaneShown("ae"));
    wxCommandEvent hide(wxEVT_MENU, 71);
    hide.SetEventObject(&m.canvas);
    m.canvas.GetEventHandler()->ProcessEvent(hide);
    EXPECT_FALSE(m.view->isPaneShown("ae"));
    EXPECT_EQ(Menus::labels(m.rightClick(wxPoint(600, 400)))[8], "Show Activity Editor");
}

TEST(ChartMenus, OneRelationshipOffersLagAndDeletion)
{
    Menus m;
    Activity* a2 = m.schedule.findActivity("A2");
    Activity* a3 = m.schedule.findActivity("A3");
    const std::size_t commands = pvtest::commandCount(m.document);
    wxMenu& menu = m.rightClick(m.onLine("A2", "A3"));
    const std::vector<wxString> labels = Menus::labels(menu);
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels[0], "Edit Relationship...");
    EXPECT_EQ(labels[1], "Lag (A2 to A3) To...");
    EXPECT_EQ(labels[2], "Delete Relationship (A2 to A3)");
    EXPECT_EQ(labels[3], "-");
    // The dialogs of editing and of the lag come later: disabled.
    EXPECT_FALSE(menu.IsEnabled(20));
    EXPECT_FALSE(menu.IsEnabled(22));
    EXPECT_TRUE(menu.IsEnabled(21));
    ASSERT_TRUE(m.view->contextRelationship());
    EXPECT_EQ(m.view->contextRelationships().size(), 1u);

    // Choosing the deletion: one undoable command.
    wxCommandEvent remove(wxEVT_MENU, 21);
    remove.SetEventObject(&m.canvas);
    m.canvas.GetEventHandler()->ProcessEvent(remove);
    EXPECT_FALSE(hasRelationship(a2, a3, Relationship::FinishToStart));
    EXPECT_EQ(pvtest::commandCount(m.document), commands + 1);
    m.document->GetCommandProcessor()->Undo();
    EXPECT_TRUE(hasRelationship(a2, a3, Relationship::FinishToStart));
}

TEST(ChartMenus, CrossingRelationshipsOfferOnlyEditing)
{
    Menus m;
    // A second line from A1's finish runs down beside the first.
    Relationship extra(m.schedule.findActivity("A1"), m.schedule.findActivity("A3"));
    extra.setType(Relationship::FinishToStart);
    m.schedule.relate(extra, true);
    m.view->updateViews(UpdateMask::RowsChanged);
    pvtest::paint(m.canvas);
    // A point where both lines, and nothing above them, lie.
    wxPoint shared(-1, -1);
    for (const auto& region : m.canvas.regions().regions()) {
        if (region->kind() != MouseRegion::Relationship)
            continue;
        for (const MR_Line& piece : static_cast<const MR_Relationship&>(*region).lines())
            for (double t = 0.1; t < 1 && shared.x < 0; t += 0.1) {
                const int x =
                    static_cast<int>(piece.from().x + t * (piece.to().x - piece.from().x));
                const int y =
                    static_cast<int>(piece.from().y + t * (piece.to().y - piece.from().y));
                const MouseRegion* top = m.canvas.regions().find(x, y);
                if (top && top->kind() == MouseRegion::Relationship &&
                    m.canvas.regions().findAll(x, y, MouseRegion::Relationship).size() == 2)
                    shared = m.canvas.toDevice(x, y);
            }
    }
    ASSERT_GE(shared.x, 0);
    const std::vector<wxString> labels = Menus::labels(m.rightClick(shared));
    EXPECT_EQ(labels[0], "Edit Relationships...");
    EXPECT_EQ(labels[1], "-");
    EXPECT_EQ(m.view->contextRelationships().size(), 2u);
    EXPECT_FALSE(m.view->contextRelationship());
}

TEST(ChartMenus, NetworkMenu)
{
    Menus m;
    m.view->switchViewType(1);
    m.view->getSelection()->select(m.schedule.findActivity("A1"));
    m.view->getSelection()->select(m.schedule.findActivity("A2"));
    const std::vector<wxString> labels = Menus::labels(m.rightClick(wxPoint(300, 300)));
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels[labels.size() - 4], "Switch to Barchart View");
    EXPECT_EQ(labels[labels.size() - 2], "Collapse Selected Lines");
    EXPECT_EQ(labels.back(), "Group Selected by Activity Codes");
    // The network's line commands are the view's (networklinecommandstest).
    EXPECT_TRUE(m.canvas.lastMenu()->IsEnabled(155));
    EXPECT_TRUE(m.canvas.lastMenu()->IsEnabled(158));
    EXPECT_TRUE(m.canvas.lastMenu()->IsEnabled(65));
    m.view->switchViewType(0);
}

}  // namespace
