// Dragging bar ends on the real chart canvas (run under xvfb): every
// finished drag is one undoable command, Escape puts everything back, the
// dates are held to the data date and to the other end, and a drag out of
// the row (or with Ctrl) links two activities by the ends it leaves and
// reaches.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include "app/embeddedgraphics.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "chart/activityregions.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/storepoint.h"
#include "mousefixture.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "view/activitydrag.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace bardragtest {

namespace {

using boost::posix_time::ptime;
using pvtest::Pointer;
using pvtest::ViewShell;

ptime day(int d)
{
    return ptime(boost::gregorian::date(2024, 3, d));
}

// A project of six chained activities (A1 of 2 days from Monday 4 March,
// then 3, 4, 5, 1, 2 days) on its canvas, painted.
struct BarChart {
    ViewShell shell;
    ProjectDocument* document = shell.newProject(6);
    ProjectView* view = ViewShell::viewOf(document);
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    ActivityManager& schedule = ViewShell::scheduleOf(document);
    Pointer pointer{canvas};

    BarChart() { pvtest::paint(canvas); }
    ~BarChart() { ActiveMouseAction::reset(); }

    const Activity& activity(const char* id) { return *schedule.findActivity(id); }
    // A device x `units` base units right of a client point's.
    static wxPoint right(const wxPoint& p, int units) { return p + wxPoint(6 * units, 0); }
};

TEST(BarDrag, FinishEndDragIsOneUndoableCommand)
{
    BarChart chart;
    const Activity before = chart.activity("A1");
    ASSERT_EQ(before.currentStart(), day(4));
    ASSERT_EQ(before.currentFinish(), day(6));  // two work days
    const std::size_t commands = pvtest::commandCount(chart.document);

    // Three days (18 units) right: the finish moves to the end of Friday,
    // and while the button is down the model shows the provisional date.
    const wxPoint from = pvtest::finishHandleOf(chart.canvas, "A1");
    chart.pointer.press(from);
    ASSERT_EQ(ActiveMouseAction::get()->type(), MouseAction::ActivityDragRight);
    chart.pointer.moveTo(BarChart::right(from, 3));
    EXPECT_EQ(chart.activity("A1").currentFinish(), day(9));
    chart.pointer.release(BarChart::right(from, 3));

    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_EQ(pvtest::commandCount(chart.document), commands + 1);
    EXPECT_EQ(chart.activity("A1").currentFinish(), day(9));
    EXPECT_EQ(chart.activity("A1").currentStart(), day(4));
    EXPECT_EQ(chart.activity("A1").duration(), (schedule::BaseSpan{5, schedule::Day}));
    EXPECT_TRUE(chart.document->IsModified());

    chart.document->GetCommandProcessor()->Undo();
    EXPECT_EQ(chart.activity("A1").currentFinish(), day(6));
    EXPECT_EQ(chart.activity("A1").duration(), before.duration());
}

TEST(BarDrag, EscapeOrALostCaptureRestoresEveryValueAndAddsNoCommand)
{
    BarChart chart;
    const Activity before = chart.activity("A2");
    const std::size_t commands = pvtest::commandCount(chart.document);
    const wxPoint from = pvtest::startHandleOf(chart.canvas, "A2");
    chart.pointer.press(from);
    chart.pointer.moveTo(BarChart::right(from, 1));
    ASSERT_NE(chart.activity("A2").currentStart(), before.currentStart());

    pvtest::pressKey(chart.canvas, WXK_ESCAPE);
    EXPECT_FALSE(ActiveMouseAction::get());
    const Activity& after = chart.activity("A2");
    EXPECT_EQ(after.currentStart(), before.currentStart());
    EXPECT_EQ(after.currentFinish(), before.currentFinish());
    EXPECT_EQ(after.duration(), before.duration());
    EXPECT_EQ(after.remainingDuration(), before.remainingDuration());
    EXPECT_EQ(after.atCompletionDuration(), before.atCompletionDuration());
    // The release that follows finds no action and starts nothing.
    chart.pointer.release(BarChart::right(from, 1));
    EXPECT_EQ(pvtest::commandCount(chart.document), commands);

    // A lost capture drops the drag the same way.
    pvtest::paint(chart.canvas);
    chart.pointer.press(from);
    chart.pointer.moveTo(BarChart::right(from, 2));
    wxMouseCaptureLostEvent lost(chart.canvas.GetId());
    chart.canvas.GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_EQ(chart.activity("A2").currentStart(), before.currentStart());
    EXPECT_EQ(pvtest::commandCount(chart.document), commands);

    // Escape in the main frame drops the current view's drag as well.
    pvtest::paint(chart.canvas);
    chart.pointer.press(from);
    chart.pointer.moveTo(BarChart::right(from, 2));
    ASSERT_TRUE(ActiveMouseAction::get());
    EXPECT_TRUE(chart.shell.app().mainFrame()->cancelMouseAction());
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_EQ(chart.activity("A2").currentStart(), before.currentStart());
    EXPECT_FALSE(chart.shell.app().mainFrame()->cancelMouseAction());
    EXPECT_EQ(pvtest::commandCount(chart.document), commands);
}

TEST(BarDrag, DatesStayWithinTheDataDateAndTheOtherEnd)
{
    BarChart chart;
    // A2 runs Wednesday 6 to Saturday 9 (three days).
    ASSERT_EQ(chart.activity("A2").currentStart(), day(6));
    ASSERT_EQ(chart.activity("A2").currentFinish(), day(9));

    // The start end dragged far past the finish stops at its last instant.
    const wxPoint start = pvtest::startHandleOf(chart.canvas, "A2");
    chart.pointer.press(start);
    chart.pointer.moveTo(BarChart::right(start, 10));
    EXPECT_EQ(chart.activity("A2").currentStart(), day(9) - boost::posix_time::microseconds(1));
    // ... and dragged before the data date (Monday 4) stops at it.
    chart.pointer.moveTo(BarChart::right(start, -5));
    EXPECT_EQ(chart.activity("A2").currentStart(), day(4));
    pvtest::pressKey(chart.canvas, WXK_ESCAPE);

    // The finish end dragged onto or before the start gives one day after
    // the start.
    pvtest::paint(chart.canvas);
    const wxPoint finish = pvtest::finishHandleOf(chart.canvas, "A2");
    chart.pointer.press(finish);
    chart.pointer.moveTo(BarChart::right(finish, -4));
    EXPECT_EQ(chart.activity("A2").currentFinish(), day(7));
    chart.pointer.release(BarChart::right(finish, -4));
    EXPECT_EQ(chart.activity("A2").currentFinish(), day(7));
    EXPECT_EQ(chart.activity("A2").duration(), (schedule::BaseSpan{1, schedule::Day}));
}

TEST(BarDrag, ReleasingWithoutMovingSubmitsNothing)
{
    BarChart chart;
    const std::size_t commands = pvtest::commandCount(chart.document);
    const wxPoint finish = pvtest::finishHandleOf(chart.canvas, "A3");
    chart.pointer.press(finish);
    chart.pointer.moveTo(finish);
    chart.pointer.release(finish);
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_EQ(pvtest::commandCount(chart.document), commands);
}

TEST(BarDrag, LinksByTheEndsItLeavesAndReaches)
{
    BarChart chart;
    const std::size_t commands = pvtest::commandCount(chart.document);
    Activity* a1 = chart.schedule.findActivity("A1");
    Activity* a4 = chart.schedule.findActivity("A4");
    Activity* a5 = chart.schedule.findActivity("A5");

    // Ctrl links at once, even within the row: finish of A1 to start of A4.
    const wxPoint from = pvtest::finishHandleOf(chart.canvas, "A1");
    const wxPoint target = pvtest::startHandleOf(chart.canvas, "A4");
    chart.pointer.press(from, pvtest::Ctrl);
    chart.pointer.moveTo(target, pvtest::Ctrl);
    const auto drag = std::dynamic_pointer_cast<MA_ActivityDrag>(ActiveMouseAction::get());
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->linkMode());
    EXPECT_TRUE(drag->overTarget());
    EXPECT_TRUE(drag->getCursor().IsSameAs(EmbeddedGraphics::cur_tie_fs));
    chart.pointer.release(target, pvtest::Ctrl);
    EXPECT_TRUE(hasRelationship(a1, a4, Relationship::FinishToStart));
    EXPECT_EQ(pvtest::commandCount(chart.document), commands + 1);

    // Leaving the row links without Ctrl: start of A1 to finish of A5 is
    // start-to-finish, the dragged activity being the predecessor.
    pvtest::paint(chart.canvas);
    chart.pointer.drag(pvtest::startHandleOf(chart.canvas, "A1"),
                       pvtest::finishHandleOf(chart.canvas, "A5"));
    EXPECT_TRUE(hasRelationship(a1, a5, Relationship::StartToFinish));
    EXPECT_EQ(pvtest::commandCount(chart.document), commands + 2);

    // Released over its own bar it makes nothing, and over empty chart space
    // too in this program, which installs no relationship dialog (the
    // program's dialog: viewmenustest); the dates stay.
    pvtest::paint(chart.canvas);
    const Activity before = chart.activity("A3");
    const wxPoint a3 = pvtest::finishHandleOf(chart.canvas, "A3");
    chart.pointer.drag(a3, a3 + wxPoint(0, 200), pvtest::Ctrl);
    chart.pointer.drag(a3, pvtest::bodyOf(chart.canvas, "A3"), pvtest::Ctrl);
    EXPECT_EQ(pvtest::commandCount(chart.document), commands + 2);
    EXPECT_EQ(chart.activity("A3").currentFinish(), before.currentFinish());
}

TEST(BarDrag, ShiftKeepsDateModeAndFlagsNeverLink)
{
    BarChart chart;
    // Shift: outside the row the drag still moves the date.
    const wxPoint finish = pvtest::finishHandleOf(chart.canvas, "A1");
    chart.pointer.press(finish, pvtest::Shift);
    chart.pointer.moveTo(BarChart::right(finish, 1) + wxPoint(0, 60), pvtest::Shift);
    auto drag = std::dynamic_pointer_cast<MA_ActivityDrag>(ActiveMouseAction::get());
    ASSERT_TRUE(drag);
    EXPECT_FALSE(drag->linkMode());
    EXPECT_EQ(chart.activity("A1").currentFinish(), day(7));
    pvtest::pressKey(chart.canvas, WXK_ESCAPE);

    // A start flag's ends only move dates.
    Activity flag = chart.activity("A6");
    flag.setType(Activity::StartFlag);
    chart.schedule.updateActivity(flag);
    chart.view->updateViews(0x180c);
    pvtest::paint(chart.canvas);
    const std::size_t commands = pvtest::commandCount(chart.document);
    chart.pointer.press(pvtest::startHandleOf(chart.canvas, "A6"), pvtest::Ctrl);
    chart.pointer.moveTo(pvtest::startHandleOf(chart.canvas, "A1"), pvtest::Ctrl);
    drag = std::dynamic_pointer_cast<MA_ActivityDrag>(ActiveMouseAction::get());
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->cannotLink());
    EXPECT_FALSE(drag->linkMode());
    pvtest::pressKey(chart.canvas, WXK_ESCAPE);
    EXPECT_EQ(pvtest::commandCount(chart.document), commands);
}

TEST(BarDrag, LinkLineIsDrawnWhileLinking)
{
    BarChart chart;
    const wxPoint from = pvtest::finishHandleOf(chart.canvas, "A2");
    const wxPoint over = pvtest::startHandleOf(chart.canvas, "A5");
    chart.pointer.press(from, pvtest::Ctrl);
    chart.pointer.moveTo(over, pvtest::Ctrl);
    pvtest::paint(chart.canvas);
    pvtest::saveBuffer(chart.canvas, "bar-drag-link-line.png");
    // The line runs from the anchor to the pointer in green over a target.
    const wxPoint middle = (from + over) / 2;
    bool green = false;
    for (int dx = -3; dx <= 3 && !green; ++dx)
        for (int dy = -3; dy <= 3 && !green; ++dy)
            green = pvtest::isGreenish(pvtest::pixelAt(chart.canvas, middle.x + dx, middle.y + dy));
    EXPECT_TRUE(green);
    pvtest::pressKey(chart.canvas, WXK_ESCAPE);
}

TEST(BarDrag, LinkTypesByTheTwoEnds)
{
    EXPECT_EQ(MA_ActivityDrag::linkType(true, true), Relationship::StartToStart);
    EXPECT_EQ(MA_ActivityDrag::linkType(true, false), Relationship::StartToFinish);
    EXPECT_EQ(MA_ActivityDrag::linkType(false, true), Relationship::FinishToStart);
    EXPECT_EQ(MA_ActivityDrag::linkType(false, false), Relationship::FinishToFinish);
}

}  // namespace

}  // namespace bardragtest
