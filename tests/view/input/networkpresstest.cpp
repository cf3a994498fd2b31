// Presses on the network diagram under a user's hands: a box selection
// that ends over a node keeps what it selected, and a press where a node's
// bar meets its end box belongs to the box, whose actions start there.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include "chart/networkregions.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "menufixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "projecthands.h"
#include "realinput.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace networkpresstest {

namespace {

using hands::ProjectHands;

std::vector<wxString> sorted(std::vector<wxString> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The rectangle a node's parts cover, in chart coordinates.
RegionRect extentOf(const MR_NetworkActivity& node)
{
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (int key = MR_NetworkActivity::Body; key <= MR_NetworkActivity::SecondText; ++key) {
        const auto* part = dynamic_cast<const MR_Rectangle*>(node.part(key));
        if (!part)
            continue;
        left = std::min(left, part->x());
        top = std::min(top, part->y());
        right = std::max(right, part->x() + part->width());
        bottom = std::max(bottom, part->y() + part->height());
    }
    return {left, top, right - left, bottom - top};
}

using NetworkPresses = ProjectHands;

// Four nodes boxed from the empty space above the first, the band released
// over a fifth: the four stay selected.
TEST_F(NetworkPresses, ABoxSelectionReleasedOverANodeKeepsWhatItSelected)
{
    newProject(6);
    // A1 to A4 down the first four lines, A6 (two days, a day after A4)
    // below and right of them on line 6, A5 out of the way on line 8.
    const struct {
        const char* id;
        int line;
    } lines[] = {{"A1", 1}, {"A2", 2}, {"A3", 3}, {"A4", 4}, {"A5", 8}, {"A6", 6}};
    for (const auto& l : lines)
        ASSERT_TRUE(view().activeLayout()->setNetworkLine(l.id, l.line));
    view().updateViews(UpdateMask::RowsChanged | UpdateMask::ReorganizeBoth);
    toNetwork();
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    // The box from above and left of A1 to the middle of A6's bar holds A1
    // to A4 whole.
    const MR_NetworkActivity* first = node("A1");
    const MR_NetworkActivity* over = node("A6");
    ASSERT_TRUE(first && over);
    const RegionRect a1 = extentOf(*first);
    const auto& bar = static_cast<const MR_Rectangle&>(*over->part(MR_NetworkActivity::Body));
    const RegionRect box{a1.x - 8, a1.y - 8, bar.x() + bar.width() / 2 - (a1.x - 8),
                         bar.y() + bar.height() / 2 - (a1.y - 8)};
    const wxPoint from = onCanvas(box.x, box.y);
    const wxPoint to = onCanvas(box.x + box.width, box.y + box.height);
    ASSERT_EQ(canvas.regions().find(box.x, box.y), nullptr) << "the box starts on a region";
    ASSERT_TRUE(over->contains(box.x + box.width, box.y + box.height));
    for (const char* id : {"A1", "A2", "A3", "A4"})
        ASSERT_TRUE(node(id)->isInside(box)) << id << " is not in the box";
    for (const char* id : {"A5", "A6"})
        ASSERT_FALSE(node(id) && node(id)->isInside(box)) << id;
    ASSERT_TRUE(wxRect(canvas.GetClientSize()).Contains(from));
    ASSERT_TRUE(wxRect(canvas.GetClientSize()).Contains(to));

    hands::dragAndRelease(canvas, from, to);
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_EQ(sorted(menutest::selected(view())),
              (std::vector<wxString>{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(qvtest::realFocus(), &canvas) << qvtest::describeFocus();

    // A plain click on a node still selects it alone.
    qvtest::clickAt(canvas, to);
    EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{"A6"});
}

// In the sample's network: the middle of a node's right end box, where the
// bar meets it, starts what the box offers: with the Draw Activity tool a
// new activity after the node, in Edit mode a drag of the node's finish.
TEST_F(NetworkPresses, TheEndBoxOverTheBarStartsTheBoxsActions)
{
    openSample();
    toNetwork();
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    // A task well longer than its boxes, in sight with room on its right.
    const wxString id = "A1040";
    Activity* task = schedule().findActivity(id);
    ASSERT_NE(task, nullptr);
    view().scrollToActivity(task, true);
    showPainted();
    const MR_NetworkActivity* found = node(id);
    ASSERT_NE(found, nullptr);
    const auto& bar = static_cast<const MR_Rectangle&>(*found->part(MR_NetworkActivity::Body));
    const auto& box = static_cast<const MR_Rectangle&>(*found->part(MR_NetworkActivity::FinishHandle));
    ASSERT_GT(bar.width(), 3 * box.width());
    // The box's middle, on the bar's middle line: inside both.
    const double x = box.x() + box.width() / 2;
    const double y = bar.y() + bar.height() / 2;
    ASSERT_TRUE(bar.contains(x, y));
    ASSERT_TRUE(box.contains(x, y));
    const wxPoint press = onCanvas(x, y);
    const wxPoint release = press + wxPoint(60, 0);
    ASSERT_TRUE(wxRect(canvas.GetClientSize()).Contains(release));
    const int lineBefore = view().activeLayout()->networkLines().at(id);
    const auto finishBefore = task->currentFinish();
    const std::size_t count = schedule().activityCount();

    // Draw Activity: a new activity after the node, linked from it.
    menu(viewcmd::ToolDrawActivity);
    ASSERT_EQ(view().currentTool(), 1);
    hands::dragAndRelease(canvas, press, release);
    ASSERT_EQ(schedule().activityCount(), count + 1) << "the press dragged the node";
    ASSERT_EQ(menutest::selected(view()).size(), 1u);
    const Activity* drawn = schedule().findActivity(menutest::selected(view()).front());
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(hasRelationship(task, drawn, Relationship::FinishToStart));
    EXPECT_EQ(view().activeLayout()->networkLines().at(id), lineBefore);
    EXPECT_EQ(qvtest::realFocus(), &canvas) << qvtest::describeFocus();
    ASSERT_TRUE(history().Undo());
    ASSERT_EQ(schedule().activityCount(), count);

    // Edit mode: the same press drags the finish later.
    menu(viewcmd::ToolEdit);
    ASSERT_EQ(view().currentTool(), 0);
    view().scrollToActivity(task, true);
    showPainted();
    ASSERT_EQ(onCanvas(x, y), press);
    hands::dragAndRelease(canvas, press, release);
    EXPECT_GT(task->currentFinish(), finishBefore) << "the press dragged the node";
    EXPECT_EQ(view().activeLayout()->networkLines().at(id), lineBefore);
}

// A node's tooltip names it once, before a click on the node and after
// it: the press, which starts a drag of the node, draws it where it stands
// a second time.
TEST_F(NetworkPresses, ANodesTooltipNamesItOnceAfterAClick)
{
    newProject(3);
    toNetwork();
    showPainted();
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    const MR_NetworkActivity* found = node("A2");
    ASSERT_NE(found, nullptr);
    const auto& bar = static_cast<const MR_Rectangle&>(*found->part(MR_NetworkActivity::Body));
    const wxPoint middle = onCanvas(bar.x() + bar.width() / 2, bar.y() + bar.height() / 2);
    const auto tipAt = [&](const wxPoint& where) {
        qvtest::moveTo(canvas, where);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !canvas.GetToolTipText().empty(); }));
        return canvas.GetToolTipText();
    };
    // A2 has no description: its name alone.
    EXPECT_EQ(tipAt(middle), "Activity A2");
    qvtest::clickAt(canvas, middle);
    ASSERT_TRUE(qvtest::waitUntil(
        [&] { return menutest::selected(view()) == std::vector<wxString>{"A2"}; }));
    // The press dragged the node where it stood: the tip the release shows,
    // the pointer still, and the one after it moves on the node.
    EXPECT_EQ(canvas.GetToolTipText(), "Activity A2");
    showPainted();
    EXPECT_EQ(tipAt(middle + wxPoint(1, 0)), "Activity A2");
}

}  // namespace

}  // namespace networkpresstest
