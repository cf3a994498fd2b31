// The chart canvas's mouse handling on the real window (run under xvfb):
// the one action slot, the throttle and the auto-scroll margins, clicks
// that select, the rubber band, panning, the data date, cursors, tooltips,
// keys and the status bar's date.
#include <chrono>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "app/mainstatusbar.h"
#include "app/projectdocument.h"
#include "app/quorviastatusbar.h"
#include "chart/activityregions.h"
#include "chart/datadateregion.h"
#include "chart/networkregions.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"
#include "logcapture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "model/storepoint.h"
#include "mousefixture.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "view/chartactions.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace canvasmousetest {

namespace {

using boost::posix_time::ptime;
using pvtest::Pointer;
using pvtest::ViewShell;

struct Chart {
    ViewShell shell;
    ProjectDocument* document;
    ProjectView* view;
    ProjectViewVisualWindow& canvas;
    ActivityManager& schedule;
    ActivitySelection& selection;
    Pointer pointer;

    explicit Chart(int activities = 8)
        : document(shell.newProject(activities)),
          view(ViewShell::viewOf(document)),
          canvas(*view->getVisualWindow()),
          schedule(ViewShell::scheduleOf(document)),
          selection(*view->getSelection()),
          pointer(canvas)
    {
        pvtest::paint(canvas);
    }
    ~Chart()
    {
        ActiveMouseAction::setLocked(false);
        ActiveMouseAction::reset();
        MouseAction::setClock(nullptr);
    }

    const Activity* activity(const char* id) { return schedule.findActivity(id); }
    std::vector<wxString> selected()
    {
        std::vector<wxString> ids;
        for (const Activity* a : selection)
            ids.push_back(a->getId());
        return ids;
    }
};

// An action that does nothing but can be told apart.
class Probe : public MouseAction {
public:
    explicit Probe(ProjectView* view, std::function<void()> onEvent = {}, bool stays = false)
        : MouseAction(view, 99), onEvent_(std::move(onEvent)), stays_(stays)
    {
    }
    bool staysActive() const override { return stays_; }
    ~Probe() override { ++destroyed; }
    bool onMouse(wxMouseEvent&, const MouseRegion*) override
    {
        ++events;
        if (onEvent_)
            onEvent_();
        return false;
    }
    int events = 0;
    static int destroyed;

private:
    std::function<void()> onEvent_;
    bool stays_;
};
int Probe::destroyed = 0;

TEST(MouseActionSlot, HoldsOneActionAndRefusesASecond)
{
    Chart chart(2);
    Probe::destroyed = 0;
    auto first = std::make_shared<Probe>(chart.view);
    EXPECT_TRUE(ActiveMouseAction::set(first, ActiveMouseAction::Table));
    EXPECT_FALSE(
        ActiveMouseAction::set(std::make_shared<Probe>(chart.view), ActiveMouseAction::BarChart));
    EXPECT_EQ(Probe::destroyed, 1);  // the refused one went at once
    EXPECT_EQ(ActiveMouseAction::get(), first);
    EXPECT_EQ(ActiveMouseAction::state(), ActiveMouseAction::Table);

    // A press on the chart while the table holds an action is not given
    // to it and starts nothing.
    const wxPoint bar = pvtest::finishHandleOf(chart.canvas, "A1");
    chart.pointer.press(bar);
    EXPECT_EQ(first->events, 0);
    EXPECT_EQ(ActiveMouseAction::get(), first);
    // The first event of the chart with no button down ends it all the
    // same.
    chart.pointer.release(bar);
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_EQ(ActiveMouseAction::state(), ActiveMouseAction::None);

    first.reset();
    EXPECT_EQ(Probe::destroyed, 2);
    ActiveMouseAction::set(std::make_shared<Probe>(chart.view), ActiveMouseAction::BarChart);
    ActiveMouseAction::setLocked(true);
    EXPECT_FALSE(ActiveMouseAction::reset());
    EXPECT_TRUE(ActiveMouseAction::get());
    ActiveMouseAction::setLocked(false);
    EXPECT_TRUE(ActiveMouseAction::reset());
    EXPECT_EQ(Probe::destroyed, 3);
}

TEST(MouseActionSlot, ThrottleAndAutoScrollMargins)
{
    Chart chart(80);
    auto at = std::chrono::steady_clock::time_point{} + std::chrono::seconds(10);
    MouseAction::setClock([&at] { return at; });
    Probe probe(chart.view);
    EXPECT_FALSE(probe.throttle());  // 0 ms since the action began
    at += std::chrono::milliseconds(120);
    EXPECT_FALSE(probe.throttle());
    at += std::chrono::milliseconds(1);
    EXPECT_TRUE(probe.throttle());
    at += std::chrono::milliseconds(60);
    EXPECT_FALSE(probe.throttle());  // two steps closer than 121 ms

    const int width = chart.canvas.GetClientSize().GetWidth();
    chart.canvas.scrollToUnits(0, 5);
    auto pointerAt = [](int x, int y) {
        wxMouseEvent event(wxEVT_MOTION);
        event.SetPosition(wxPoint(x, y));
        return event;
    };
    EXPECT_EQ(probe.autoScrollHorizontal(pointerAt(31, 100), 0x204), 0);
    EXPECT_EQ(chart.canvas.firstColumn(), 5);
    EXPECT_EQ(probe.autoScrollHorizontal(pointerAt(30, 100), 0x204), 0x204);
    EXPECT_EQ(chart.canvas.firstColumn(), 4);
    EXPECT_EQ(probe.autoScrollHorizontal(pointerAt(width - 31, 100), 0x204), 0);
    EXPECT_EQ(probe.autoScrollHorizontal(pointerAt(width - 30, 100), 0x204), 0x204);
    EXPECT_EQ(chart.canvas.firstColumn(), 5);
    EXPECT_EQ(probe.autoScrollVertical(pointerAt(100, 30), 0x484), 0x484);
    EXPECT_EQ(chart.canvas.firstRow(), 0);  // already at the top
}

TEST(MouseActionSlot, NestedCanvasEventsAreRefused)
{
    Chart chart(3);
    qvtest::LogCapture log;
    const Activity before = *chart.activity("A1");
    ProjectViewVisualWindow& canvas = chart.canvas;
    const wxPoint bar = pvtest::startHandleOf(canvas, "A1");
    // An action that, like a dialog it might open, makes the canvas
    // handle an event while it is handling one.
    ActiveMouseAction::set(std::make_shared<Probe>(
                               chart.view,
                               [&] {
                                   Pointer nested(canvas);
                                   nested.press(bar);
                               },
                               true),
                           ActiveMouseAction::BarChart);
    Pointer(canvas).moveTo(bar);
    EXPECT_TRUE(log.contains("Re-entry attempt in ProjectViewVisualWindow::onMouse() blocked.",
                             google::GLOG_ERROR));
    EXPECT_EQ(ActiveMouseAction::get()->type(), 99);  // the nested press started nothing
    EXPECT_EQ(chart.activity("A1")->currentStart(), before.currentStart());
}

TEST(CanvasClicks, SelectToggleAndRange)
{
    Chart chart;
    // A plain click selects the bar's activity alone.
    chart.pointer.press(pvtest::bodyOf(chart.canvas, "A3"));
    chart.pointer.release(pvtest::bodyOf(chart.canvas, "A3"));
    EXPECT_EQ(chart.selected(), (std::vector<wxString>{"A3"}));
    EXPECT_EQ(chart.selection.focusedActivity(), chart.activity("A3"));

    // Shift selects the rows from the focused one to the clicked one, and
    // the focus stays.
    pvtest::paint(chart.canvas);
    chart.pointer.press(pvtest::bodyOf(chart.canvas, "A6"), pvtest::Shift);
    chart.pointer.release(pvtest::bodyOf(chart.canvas, "A6"), pvtest::Shift);
    EXPECT_EQ(chart.selected(), (std::vector<wxString>{"A3", "A4", "A5", "A6"}));
    EXPECT_EQ(chart.selection.focusedActivity(), chart.activity("A3"));

    // Ctrl on a selected bar deselects it without moving the focus; on an
    // unselected one it adds it and focuses it.
    pvtest::paint(chart.canvas);
    chart.pointer.press(pvtest::bodyOf(chart.canvas, "A5"), pvtest::Ctrl);
    chart.pointer.release(pvtest::bodyOf(chart.canvas, "A5"), pvtest::Ctrl);
    EXPECT_EQ(chart.selected(), (std::vector<wxString>{"A3", "A4", "A6"}));
    EXPECT_EQ(chart.selection.focusedActivity(), chart.activity("A3"));
    chart.pointer.press(pvtest::bodyOf(chart.canvas, "A1"), pvtest::Ctrl);
    chart.pointer.release(pvtest::bodyOf(chart.canvas, "A1"), pvtest::Ctrl);
    EXPECT_EQ(chart.selected(), (std::vector<wxString>{"A3", "A4", "A6", "A1"}));
    EXPECT_EQ(chart.selection.focusedActivity(), chart.activity("A1"));

    // Shift with nothing selected changes nothing.
    chart.selection.clear();
    chart.pointer.press(pvtest::bodyOf(chart.canvas, "A2"), pvtest::Shift);
    chart.pointer.release(pvtest::bodyOf(chart.canvas, "A2"), pvtest::Shift);
    EXPECT_TRUE(chart.selected().empty());

    // A click on empty space drops the selection.
    chart.selection.select(chart.activity("A2"));
    pvtest::paint(chart.canvas);
    chart.pointer.press(wxPoint(600, 400));
    chart.pointer.release(wxPoint(600, 400));
    EXPECT_TRUE(chart.selected().empty());
}

TEST(BoxSelect, SelectsWhatLiesInsideAndShowsTheBand)
{
    Chart chart;
    const wxPoint a2 = pvtest::bodyOf(chart.canvas, "A2");
    const wxPoint a4 = pvtest::finishHandleOf(chart.canvas, "A4");
    // From empty space left above A2 to right below A4: A2, A3, A4.
    const wxPoint from(2, a2.y - 12);
    const wxPoint to(a4.x + 20, a4.y + 9);
    chart.pointer.press(from);
    chart.pointer.moveTo(to);
    auto box = std::dynamic_pointer_cast<MA_BoxSelect>(ActiveMouseAction::get());
    ASSERT_TRUE(box);
    EXPECT_EQ(chart.selected(), (std::vector<wxString>{"A2", "A3", "A4"}));
    // Drawn downward: the first activity found has the focus.
    EXPECT_EQ(chart.selection.focusedActivity(), chart.activity("A2"));
    pvtest::paint(chart.canvas);
    pvtest::saveBuffer(chart.canvas, "box-select-in-progress.png");
    chart.pointer.release(to);
    EXPECT_TRUE(box->finished());
    EXPECT_FALSE(ActiveMouseAction::get());

    // Drawn upward from below: the last one found has the focus.
    pvtest::paint(chart.canvas);
    chart.pointer.drag(to, from);
    EXPECT_EQ(chart.selected().size(), 3u);
    EXPECT_EQ(chart.selection.focusedActivity(), chart.activity("A4"));

    // With Ctrl each activity inside toggles against the selection at the
    // press: A5 and A6 selected before, the box over A4 to A6.
    chart.selection.clear();
    chart.selection.select(chart.activity("A1"));
    chart.selection.select(chart.activity("A5"));
    chart.selection.select(chart.activity("A6"));
    pvtest::paint(chart.canvas);
    const wxPoint a6 = pvtest::finishHandleOf(chart.canvas, "A6");
    chart.pointer.drag(wxPoint(2, a4.y - 9), wxPoint(a6.x + 20, a6.y + 9), pvtest::Ctrl);
    EXPECT_EQ(chart.selected(), (std::vector<wxString>{"A1", "A4"}));
}

TEST(BoxSelect, TheBandIsDrawnInTheHighlightColour)
{
    Chart chart;
    chart.pointer.press(wxPoint(300, 200));
    chart.pointer.moveTo(wxPoint(500, 320));
    pvtest::paint(chart.canvas);
    const unsigned inside = pvtest::pixelAt(chart.canvas, 400, 260);
    const unsigned outside = pvtest::pixelAt(chart.canvas, 400, 350);
    EXPECT_NE(inside, outside);
    chart.pointer.release(wxPoint(500, 320));
    pvtest::paint(chart.canvas);
    EXPECT_EQ(pvtest::pixelAt(chart.canvas, 400, 260), outside);
}

TEST(MiddleClick, PansByWholeColumnsAndRows)
{
    Chart chart(60);
    chart.canvas.scrollToUnits(10, 10);
    chart.pointer.press(wxPoint(300, 200), pvtest::NoKeys, wxMOUSE_BTN_MIDDLE);
    ASSERT_EQ(ActiveMouseAction::get()->type(), MouseAction::MiddleClick);
    // Less than a column (15 units) and a row moves nothing.
    chart.pointer.moveTo(wxPoint(290, 195));
    EXPECT_EQ(chart.canvas.firstColumn(), 10);
    EXPECT_EQ(chart.canvas.firstRow(), 10);
    // Two columns left pans two columns right; upward past a row pans down.
    chart.pointer.moveTo(wxPoint(270, 150));
    EXPECT_EQ(chart.canvas.firstColumn(), 12);
    EXPECT_GT(chart.canvas.firstRow(), 10);
    // Never before the first column.
    chart.pointer.moveTo(wxPoint(700, 150));
    EXPECT_EQ(chart.canvas.firstColumn(), 0);
    chart.pointer.release(wxPoint(700, 150), pvtest::NoKeys, wxMOUSE_BTN_MIDDLE);
    EXPECT_FALSE(ActiveMouseAction::get());
}

TEST(DataDateDrag, MovesTheProposedDataDateWhileUpdating)
{
    Chart chart(4);
    ProjectData& project = *chart.document->getProject();
    Storepoint& storepoint = *project.activeLayout()->storepoint();
    storepoint.dataDate = ptime(boost::gregorian::date(2024, 3, 4));
    storepoint.proposedDataDate = ptime(boost::gregorian::date(2024, 3, 11));
    project.setUpdating(true);
    SightLines lines = project.activeLayout()->getSightlines();
    lines.dataDateShown = true;
    project.activeLayout()->setSightLines(lines);
    pvtest::paint(chart.canvas);

    const MouseRegion* strip = nullptr;
    for (const auto& region : chart.canvas.regions().regions())
        if (region->kind() == MouseRegion::DataDate)
            strip = region.get();
    ASSERT_NE(strip, nullptr);
    const auto& rect = static_cast<const MR_Rectangle&>(*strip);
    const wxPoint at = chart.canvas.toDevice(static_cast<int>(rect.x() + 1), 300);
    // The strip's own cursor.
    chart.pointer.moveTo(at);
    EXPECT_EQ(chart.canvas.lastHoverCursor(), CanvasCursor::SizeWE);

    const std::size_t commands = pvtest::commandCount(chart.document);
    chart.document->Modify(false);
    chart.pointer.press(at);
    ASSERT_EQ(ActiveMouseAction::get()->type(), MouseAction::DataDateDrag);
    EXPECT_FALSE(chart.document->IsModified());
    // Two days (12 units) right: the end of the day under the pointer.
    chart.pointer.moveTo(at + wxPoint(12, 0));
    EXPECT_EQ(storepoint.proposedDataDate, ptime(boost::gregorian::date(2024, 3, 13)));
    EXPECT_EQ(storepoint.dataDate, ptime(boost::gregorian::date(2024, 3, 4)));
    // Escape drops the drag where it stands: the date stays, as one step of
    // the history once the key's event is over.
    pvtest::pressKey(chart.canvas, WXK_ESCAPE);
    EXPECT_FALSE(ActiveMouseAction::get());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(storepoint.proposedDataDate, ptime(boost::gregorian::date(2024, 3, 13)));
    EXPECT_EQ(pvtest::commandCount(chart.document), commands + 1);
    EXPECT_TRUE(chart.document->IsModified());
    wxCommandProcessor& history = *chart.document->GetCommandProcessor();
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(storepoint.proposedDataDate, ptime(boost::gregorian::date(2024, 3, 11)));

    // Released, the move is one step too.
    chart.pointer.press(at);
    chart.pointer.moveTo(at + wxPoint(12, 0));
    chart.pointer.release(at + wxPoint(12, 0));
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_EQ(storepoint.proposedDataDate, ptime(boost::gregorian::date(2024, 3, 13)));
    EXPECT_EQ(pvtest::commandCount(chart.document), commands + 1);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(storepoint.proposedDataDate, ptime(boost::gregorian::date(2024, 3, 11)));
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(storepoint.proposedDataDate, ptime(boost::gregorian::date(2024, 3, 13)));
    project.setUpdating(false);
}

TEST(CanvasCursors, ByRegionToolAndUpdateMode)
{
    Activity task("A1", schedule::Day);
    const MR_BarchartActivity bar(nullptr, &task, 0, 0, MR_Rectangle(-4, 0, 8, 8, 0),
                                  MR_Rectangle(16, 0, 8, 8, 0), MR_Rectangle(0, 0, 20, 8, 0), 0);
    MR_NetworkActivity::Parts parts;
    for (int key = 1; key <= 5; ++key)
        parts[key] = std::make_unique<MR_Rectangle>(key * 100, 0, 10, 10, 0);
    const MR_NetworkActivity node(nullptr, &task, 0, 0, parts, 0);
    const MR_DataDate strip(0, 0, 3, 10, 0);
    const MR_NetworkLooseImageSizer sizer({0, 0}, {10, 0}, {0, 10}, 0, 7, 1);
    using C = CanvasCursor;
    using S = ProjectViewVisualWindow::HoverState;
    auto hover = [](const MouseRegion* region, double x, double y, S state) {
        if (region)
            region->contains(x, y);
        return ProjectViewVisualWindow::hoverCursor(region, state);
    };
    const S edit{0, 0, false};
    const S updating{0, 0, true};
    const S drawActivity{1, 1, false};
    const S drawImage{1, 3, false};
    EXPECT_EQ(hover(&strip, 1, 1, updating), C::SizeWE);
    EXPECT_EQ(hover(&strip, 1, 1, edit), C::Unchanged);
    EXPECT_EQ(hover(&bar, 0, 4, edit), C::SizeWE);   // start handle
    EXPECT_EQ(hover(&bar, 20, 4, edit), C::SizeWE);  // finish handle
    EXPECT_EQ(hover(&bar, 10, 4, edit), C::Arrow);   // body
    EXPECT_EQ(hover(&node, 105, 5, S{1, 0}), C::SizeNS);
    EXPECT_EQ(hover(&node, 205, 5, S{1, 0}), C::SizeWE);
    EXPECT_EQ(hover(&node, 405, 5, S{1, 0}), C::NetworkText);
    EXPECT_EQ(hover(&node, 305, 5, drawActivity), C::NetworkActivityFS);
    EXPECT_EQ(hover(&node, 105, 5, drawActivity), C::SizeNS);
    EXPECT_EQ(hover(&node, 105, 5, drawImage), C::Unchanged);
    EXPECT_EQ(hover(&sizer, 2, 2, drawImage), C::SizeNESW);
    EXPECT_EQ(hover(nullptr, 0, 0, drawActivity), C::NetworkActivity);
    EXPECT_EQ(hover(nullptr, 0, 0, drawImage), C::NetworkImage);
    EXPECT_EQ(hover(nullptr, 0, 0, edit), C::Arrow);
}

TEST(CanvasHover, TooltipsCursorAndTheDateInTheStatusBar)
{
    Chart chart;
    auto* bar = dynamic_cast<QuorviaStatusBar*>(mainStatusBar());
    ASSERT_NE(bar, nullptr);
    const auto shownDate = [bar] {
        return bar->isCursorDateShown() ? bar->dateText()->GetLabel() : wxString();
    };

    const wxPoint body = pvtest::bodyOf(chart.canvas, "A2");
    chart.pointer.moveTo(body);
    EXPECT_EQ(chart.canvas.tooltipText(), "A2");
    EXPECT_EQ(chart.canvas.lastHoverCursor(), CanvasCursor::Arrow);
    chart.pointer.moveTo(pvtest::finishHandleOf(chart.canvas, "A2"));
    EXPECT_EQ(chart.canvas.lastHoverCursor(), CanvasCursor::SizeWE);
    EXPECT_TRUE(chart.canvas.tooltipText().StartsWith("A2 Finish: "));

    // The date under the pointer: A2's finish handle lies on Saturday 9
    // March, its body on Wednesday 6 or Thursday 7.
    EXPECT_TRUE(chart.view->isCursorDateShown());
    const ProjectData& project = *chart.document->getProject();
    EXPECT_EQ(shownDate(), project.formatDate(ptime(boost::gregorian::date(2024, 3, 9))));
    chart.pointer.leave();
    EXPECT_FALSE(chart.view->isCursorDateShown());
    EXPECT_EQ(shownDate(), "");
    // Coming back over the same day shows it again.
    chart.pointer.moveTo(pvtest::finishHandleOf(chart.canvas, "A2"));
    EXPECT_EQ(shownDate(), project.formatDate(ptime(boost::gregorian::date(2024, 3, 9))));

    // Away from every region the tooltip goes.
    chart.pointer.moveTo(wxPoint(700, 420));
    EXPECT_EQ(chart.canvas.tooltipText(), "");
}

// A finish milestone's end names the day the table names it by: made one
// and scheduled, A1 waits at the data date, where Monday 4 March 2024's
// work starts, and is named by that Monday, not by Sunday 3 March.
TEST(CanvasHover, AMilestonesEndNamesTheTablesDay)
{
    Chart chart(1);
    Activity m = *chart.activity("A1");
    m.setType(Activity::FinishMilestone);
    ASSERT_TRUE(chart.schedule.updateActivity(m));
    chart.view->updateViews(UpdateMask::Reschedule | UpdateMask::RowsChanged);
    pvtest::pump();
    const ptime monday(boost::gregorian::date(2024, 3, 4));
    ASSERT_EQ(chart.activity("A1")->currentFinish(), monday);
    const ProjectData& project = *chart.document->getProject();
    EXPECT_EQ(activityEndTooltip(chart.view, *chart.activity("A1"), false),
              "A1 Finish: " + project.formatDate(monday));
}

TEST(CanvasKeys, ArrowsAndPagesGoOnWithoutScrolling)
{
    Chart chart(80);
    chart.canvas.scrollToUnits(5, 5);
    for (const int key : {WXK_RIGHT, WXK_LEFT, WXK_DOWN, WXK_UP, WXK_PAGEDOWN, WXK_PAGEUP,
                          WXK_NUMPAD_DOWN, WXK_NUMPAD_PAGEDOWN}) {
        SCOPED_TRACE(key);
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = key;
        down.SetEventObject(&chart.canvas);
        // Skipped: the key goes on, and the chart stays where it was.
        EXPECT_FALSE(chart.canvas.GetEventHandler()->ProcessEvent(down));
        EXPECT_EQ(chart.canvas.firstColumn(), 5);
        EXPECT_EQ(chart.canvas.firstRow(), 5);
    }
    // Escape with nothing held changes nothing.
    pvtest::pressKey(chart.canvas, WXK_ESCAPE);
    EXPECT_FALSE(ActiveMouseAction::get());
}

}  // namespace

}  // namespace canvasmousetest
