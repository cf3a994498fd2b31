/*
 * Checks how the visualizer turns bars, endpoints, labels, network nodes, balloon notes and mouse
 * feedback into render operations, and how the frame statistics word their overlay. The visualizer
 * tests pass a null drawing context, because they read the queued operations back and paint
 * nothing. Operations are fetched by their place in the queue, so the order of queueing matters
 * and tests clear the queue before they start counting anew. The statistics test stands apart: it
 * uses no fixture and paints on a real canvas.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "canvas.h"
#include "chart/balloonnoteoperation.h"
#include "chart/baroperations.h"
#include "chart/mouseregions.h"
#include "chart/networknode.h"
#include "chart/renderoperations.h"
#include "chart/renderstatistics.h"
#include "chart/textoperations.h"
#include "layout/barstyle.h"
#include "layout/fontdescription.h"
#include "layout/layoutdata.h"
#include "layout/nodedateoptions.h"
#include "logcapture.h"
#include "model/defaultcalendars.h"
#include "model/storepoint.h"
#include "model/treeaccount.h"
#include "render/textmeasure.h"
#include "visualizerfixture.h"

namespace visualizerhelperstest {

using charttest::day;
using charttest::TestNote;

namespace {

class Helpers : public charttest::VisualizerFixture {
protected:
    // The index counts operations of all types, not only the one asked for. A wrong type or an
    // index past the end gives null, so tests assert the pointer before they use it where the type
    // is in question.
    template <class Operation>
    const Operation* queued(std::size_t i)
    {
        const auto& ops = visualizer.renderQueue().operations();
        return i < ops.size() ? dynamic_cast<const Operation*>(ops[i].get()) : nullptr;
    }
    std::size_t queuedCount() { return visualizer.renderQueue().size(); }
};

// A solid blue bar 8 units high. That height is used unless the caller passes one of its own.
BarInfo rectangleBar()
{
    BarInfo bar(BarShape::Rectangle);
    bar.setBody(BrushDescription{wxColour(0, 0, 255), DrawStyle::Solid});
    bar.setHeight(8);
    return bar;
}

TEST_F(Helpers, BarsAreQueuedAtWholeUnitsOnlyForRectangles)
{
    // A bar without a shape counts as handled: the call succeeds but queues nothing.
    EXPECT_TRUE(visualizer.queueActivityBar(nullptr, 30, {10.9, 20.7}, BarInfo(BarShape::None)));
    EXPECT_EQ(queuedCount(), 0u);

    EXPECT_TRUE(visualizer.queueActivityBar(nullptr, 30, {10.9, 20.7}, rectangleBar()));
    // The explicit layer 151 and height 4 replace the 150 and the bar's own 8 seen in the call
    // before. The x of -3.5 becomes -3, so positions are cut toward zero and not rounded down.
    EXPECT_TRUE(visualizer.queueActivityBar(nullptr, 12, {-3.5, 0}, rectangleBar(), 151, 4));
    const auto* bar = queued<RO_ActivityBar>(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->x(), 10);
    EXPECT_EQ(bar->y(), 20);
    EXPECT_EQ(bar->width(), 30);
    EXPECT_EQ(bar->height(), 8);
    EXPECT_EQ(bar->layer(), 150);
    const auto* centre = queued<RO_ActivityBar>(1);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->x(), -3);
    EXPECT_EQ(centre->height(), 4);
    EXPECT_EQ(centre->layer(), 151);

    // A date far out at a fine unit lies beyond 32 bits of device units.
    visualizer.renderQueue().clear();
    // Converting a double that does not fit into an integer is undefined in C++, so positions are
    // limited first. 1e12 is held at 2 to the power 30, which still leaves room to add a width
    // within 32 bits, and a NaN becomes 0.
    visualizer.queueActivityBar(nullptr, 30, {1e12, std::nan("")}, rectangleBar());
    EXPECT_EQ(queued<RO_ActivityBar>(0)->x(), 1 << 30);
    EXPECT_EQ(queued<RO_ActivityBar>(0)->y(), 0);
}

// On "5 Day", a finish milestone where Monday's work starts after the
// weekend ends no work: its labels name Monday 8 January 2024, as the table does, not the
// Sunday before.
TEST_F(Helpers, BarTextNamesAMilestoneByItsWorkDay)
{
    storepoint->dataDate = day(2024, 1, 1);
    const auto calendars = createDefaultCalendars();
    for (const auto& c : calendars)
        schedule().addCalendar(c);
    schedule().setDefaultCalendar(calendars[0]);
    ASSERT_EQ(calendars[0]->getName(), "5 Day");
    // Start and finish are the same instant, midnight on Monday 8 Jan. Showing the last day inside
    // the activity, as for a task, would give Sunday 7 Jan.
    Activity* m = addActivity("M", day(2024, 1, 8), day(2024, 1, 8), Activity::FinishMilestone);
    ASSERT_NE(m, nullptr);
    // The late dates are set separately because the LateFinish label reads them and not the
    // current ones.
    m->setLateStart(day(2024, 1, 8));
    m->setLateFinish(day(2024, 1, 8));
    ASSERT_EQ(project.activeLayout()->storepoint(), storepoint.get());
    EXPECT_EQ(visualizer.barText(BarLabelField::EarlyFinish, m),
              project.formatDate(day(2024, 1, 8)));
    EXPECT_EQ(visualizer.barText(BarLabelField::LateFinish, m),
              project.formatDate(day(2024, 1, 8)));
}

// The network diagram's finish date of the same milestone names Monday 8
// January too.
TEST_F(Helpers, ANetworkNodeDateNamesAMilestoneByItsWorkDay)
{
    storepoint->dataDate = day(2024, 1, 1);
    const auto calendars = createDefaultCalendars();
    for (const auto& c : calendars)
        schedule().addCalendar(c);
    schedule().setDefaultCalendar(calendars[0]);
    Activity* m = addActivity("M", day(2024, 1, 8), day(2024, 1, 8), Activity::FinishMilestone);
    ASSERT_NE(m, nullptr);
    // Only the finish date is switched on, so the node should carry two texts and the list
    // compared at the end can be exact.
    NodeDateOptions shown;
    shown.shown = true;
    project.activeLayout()->setFinishNodeDateOptions(m, shown);
    // The node is described by hand, without a diagram having been laid out. The milestone flag is
    // set here as well as the type on the activity.
    NetworkNodeInfo info;
    info.activity = m;
    info.milestone = true;
    info.startWidth = info.startHeight = info.finishWidth = info.finishHeight = 20;
    ASSERT_TRUE(visualizer.renderNetworkNode(nullptr, false, nullptr, info));
    // Other operations of the node are skipped, so only the texts and their order are checked.
    std::vector<wxString> texts;
    for (const auto& op : visualizer.renderQueue().operations())
        if (const auto* text = dynamic_cast<const RO_Text*>(op.get()))
            texts.push_back(text->text());
    // The identifier, then the date.
    EXPECT_EQ(texts, (std::vector<wxString>{"M", project.formatDate(day(2024, 1, 8))}));
}

TEST_F(Helpers, LoweredEndpointsLieOverTheOthers)
{
    BarEndpointInfo endpoint(BarFillKind::Vector);
    visualizer.queueActivityEndpoint(nullptr, endpoint, wxRect(0, 0, 12, 12), false);
    visualizer.queueActivityEndpoint(nullptr, endpoint, wxRect(0, 0, 12, 12), true);
    ASSERT_EQ(queuedCount(), 2u);
    EXPECT_EQ(queued<RO_ActivityEndpoint>(0)->layer(), 120);
    // The lowered endpoint gets the smaller number, 118 against 120. layerLess puts 120 first, so
    // higher layers are painted earlier and the smaller number ends up on top.
    EXPECT_EQ(queued<RO_ActivityEndpoint>(1)->layer(), 118);
    EXPECT_TRUE(
        RenderOperation::layerLess(queued<RO_ActivityEndpoint>(0), queued<RO_ActivityEndpoint>(1)));
}

TEST_F(Helpers, LabelsGetABackingOneUnitLargerThanTheText)
{
    BarTextInfo label(BarLabelField::Id);
    label.setColour(wxColour(200, 0, 0));
    // An empty text reports false and queues neither the label nor its backing.
    EXPECT_FALSE(visualizer.queueBarLabel(nullptr, {50, 20}, label, wxString()));
    EXPECT_EQ(queuedCount(), 0u);

    ASSERT_TRUE(visualizer.queueBarLabel(nullptr, {50, 20}, label, "A1010"));
    ASSERT_EQ(queuedCount(), 2u);
    const auto* text = queued<RO_Text>(0);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "A1010");
    EXPECT_EQ(text->layer(), 130);
    EXPECT_EQ(text->colour().red, 200);

    // Measured with the label's own font, so the backing's size can be checked without fixed text
    // extents. The assertion after it keeps a failed measurement of 0 from passing unnoticed.
    const wxSize size = quelb::measureText("A1010", makeWxFont(label.font));
    ASSERT_GT(size.x, 0);
    const auto* backing = queued<RO_Rectangle>(1);
    ASSERT_NE(backing, nullptr);
    // The backing is queued after the text but has the higher layer, 155 against 130, so it still
    // lies beneath it.
    EXPECT_EQ(backing->layer(), 155);
    // One unit of margin on each side: the text at 50, 20 gives a backing at 49, 19 that is 2
    // units wider and higher than the text.
    EXPECT_EQ(backing->x(), 49);
    EXPECT_EQ(backing->y(), 19);
    EXPECT_EQ(backing->width(), size.x + 2);
    EXPECT_EQ(backing->height(), size.y + 2);
    EXPECT_FALSE(backing->pen().strokes);
    EXPECT_EQ(backing->brush().colour.alpha, 200);
}

TEST_F(Helpers, BarTextShowsEachFieldOfTheActivity)
{
    Activity* a = addActivity("A10", day(2024, 1, 11), day(2024, 1, 21));
    a->setDescription("Pour footings");
    a->setLateStart(day(2024, 1, 15));
    a->setLateFinish(day(2024, 1, 25));
    a->setTotalCost(1234.5);
    a->setBilled(99.5, true);
    a->setFreeFloat({3, schedule::Day});
    a->setTotalFloat({-2, schedule::Day});
    a->setDuration({10, schedule::Day});
    a->setAtCompletionDuration({10, schedule::Day});
    TreeAccount account(0.0, "Concrete", -1, 0);
    schedule().addOrUpdateCostAccount(account);
    // The activity keeps just the account's id, and the label looks up the title under it. An id
    // without an account, like 4711 further down, gives an empty text.
    a->setCostAccount(account.id);
    auto calendar = std::make_shared<schedule::Calendar>("Night shift");
    schedule().addCalendar(calendar);
    schedule().setActivityCalendar(a, calendar);

    struct Case {
        BarLabelField field;
        wxString text;
    };
    // The finishes are stored as exclusive, so 21 Jan is shown as 20 Jan and the late finish of 25
    // Jan as 24 Jan. Starts are shown as they are.
    const Case cases[] = {
        {BarLabelField::None, ""},
        {BarLabelField::Id, "A10"},
        {BarLabelField::Description, "Pour footings"},
        {BarLabelField::EarlyStart, project.formatDate(day(2024, 1, 11))},
        {BarLabelField::LateStart, project.formatDate(day(2024, 1, 15))},
        // Finishes show the last day inside the activity.
        {BarLabelField::EarlyFinish, project.formatDate(day(2024, 1, 20))},
        {BarLabelField::LateFinish, project.formatDate(day(2024, 1, 24))},
        {BarLabelField::ActivityType, "Task"},
        {BarLabelField::BudgetedCost, "$1,234.50"},
        {BarLabelField::CostToDate, "$99.50"},
        {BarLabelField::Calendar, "Night shift"},
        {BarLabelField::CostAccount, "Concrete"},
        {BarLabelField::FreeFloat, "3"},
        {BarLabelField::TotalFloat, "-2"},
        {BarLabelField::OriginalDuration, "10"},
        {BarLabelField::RemainingDuration, "10"},
        {BarLabelField::PercentComplete, "0.00"},
    };
    // Makes sure that the date format tells neighbouring days apart. If it did not, the finish
    // checks below could pass with the wrong day.
    EXPECT_NE(project.formatDate(day(2024, 1, 20)), project.formatDate(day(2024, 1, 21)));
    for (const Case& c : cases)
        EXPECT_EQ(visualizer.barText(c.field, a), c.text) << static_cast<int>(c.field);

    a->setType(Activity::FinishFlag);
    EXPECT_EQ(visualizer.barText(BarLabelField::ActivityType, a), "FinishFlag");
    a->setCostAccount(4711);
    EXPECT_EQ(visualizer.barText(BarLabelField::CostAccount, a), "");

    // The capture starts only here, so messages from the calls above do not count.
    qvtest::LogCapture log;
    // A missing activity is an ordinary case and gives an empty text without a log line, whereas
    // an unknown field also gives an empty text but logs an error.
    EXPECT_EQ(visualizer.barText(BarLabelField::Id, nullptr), "");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(visualizer.barText(static_cast<BarLabelField>(17), a), "");
    EXPECT_TRUE(log.contains("Unknown bar text type", google::GLOG_ERROR));
}

class BalloonPass : public Helpers {
protected:
    // The project's list takes ownership of the note. The raw pointer is taken before the move, as
    // the unique_ptr is null afterwards, and it may be used while the list holds the note.
    TestNote* addNote(int32_t mask = 0)
    {
        auto note = std::make_unique<TestNote>(mask, "Loop Detected", "A loop.");
        TestNote* made = note.get();
        project.balloonNotes().add(std::move(note));
        return made;
    }
    MouseRegionList regions;
};

TEST_F(BalloonPass, QueuesPlacedUnansweredNotesAtTheirAnchors)
{
    TestNote* shown = addNote();
    // These two notes fail one condition each, being placed and not yet answered, so only the
    // first note may be queued.
    addNote()->placed = false;
    addNote()->answered = true;
    // A note of the list that the chart cannot draw is passed over.
    project.balloonNotes().add(std::make_unique<BN_CPM>("A1", 0));

    EXPECT_TRUE(visualizer.renderBalloonNotes(nullptr, regions, 0, project.balloonNotes()));
    ASSERT_EQ(queuedCount(), 1u);
    const auto* balloon = queued<RO_BalloonNote>(0);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->note(), shown);
    EXPECT_EQ(balloon->layer(), 100);
    EXPECT_EQ(balloon->targetX(), 400);
    EXPECT_EQ(balloon->targetY(), 300);
    // Margin 5 and gap 25.
    EXPECT_EQ(balloon->width(), 365);
    // The balloon stands above its target: its lower edge is 25 units over the anchor's y of 300.
    EXPECT_EQ(balloon->y(), 300 - 25 - balloon->height());
    EXPECT_EQ(regions.size(), 1u);

    // View type 2 still succeeds but adds nothing, so the count stays at the 1 from the call
    // before.
    EXPECT_TRUE(visualizer.renderBalloonNotes(nullptr, regions, 2, project.balloonNotes()));
    EXPECT_EQ(queuedCount(), 1u);
}

TEST_F(BalloonPass, NetworkAnchorsAreLinesAtTheZoomedLineHeight)
{
    project.activeLayout()->setNetworkLineHeight(40);
    view.zooms[VisualizerView::Network] = 0.5;
    TestNote* onLine = addNote();
    TestNote* unplaced = addNote();
    // A negative line does not hide the note. It is moved below the diagram and still queued,
    // hence two operations.
    unplaced->networkAnchor = {400, -1};

    visualizer.renderBalloonNotes(nullptr, regions, 1, project.balloonNotes());
    ASSERT_EQ(queuedCount(), 2u);
    EXPECT_EQ(queued<RO_BalloonNote>(0)->note(), onLine);
    EXPECT_EQ(queued<RO_BalloonNote>(0)->targetY(), 60);
    // Below the highest line (none in a diagram never organized):
    // 20 * (0 + 1 + 2).
    EXPECT_EQ(queued<RO_BalloonNote>(1)->targetY(), 60);
}

class Feedback : public Helpers {};

TEST_F(Feedback, BoxSelectionShowsOnlyInItsOwnViewWhileDragged)
{
    charttest::FakeView other;
    BoxSelectionFeedback box;
    // The box belongs to another view first, then to this view but finished, and at last to this
    // view and still being dragged. Only the last may draw, so the queue can stay uncleared
    // between the steps.
    box.view = &other;
    box.x = 10, box.y = 20, box.width = 30, box.height = 40;
    box.highlight = wxColour(51, 102, 255);
    view.feedback.boxSelection = box;
    visualizer.renderInteractionFeedback(nullptr, {0, 0}, {100, 100});
    EXPECT_EQ(queuedCount(), 0u);

    // The feedback holds its own copy of the box, so the change is made there and not on the local
    // variable.
    view.feedback.boxSelection->view = &view;
    view.feedback.boxSelection->finished = true;
    visualizer.renderInteractionFeedback(nullptr, {0, 0}, {100, 100});
    EXPECT_EQ(queuedCount(), 0u);

    view.feedback.boxSelection->finished = false;
    visualizer.renderInteractionFeedback(nullptr, {0, 0}, {100, 100});
    ASSERT_EQ(queuedCount(), 1u);
    const auto* rect = queued<RO_Rectangle>(0);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->layer(), 110);
    EXPECT_EQ(rect->x(), 10);
    EXPECT_EQ(rect->height(), 40);
    EXPECT_EQ(rect->pen().colour.blue, 255);
    EXPECT_EQ(rect->pen().colour.alpha, 200);
    // Three quarters of the way to white: (51 + 765) / 4 = 204, ...
    EXPECT_EQ(rect->brush().colour.red, 204);
    // Green is (102 + 765) / 4 = 216.75, cut to 216. Blue is (255 + 765) / 4 = 255 and so keeps
    // its value.
    EXPECT_EQ(rect->brush().colour.green, 216);
    EXPECT_EQ(rect->brush().colour.blue, 255);
    EXPECT_EQ(rect->brush().colour.alpha, 96);
}

TEST_F(Feedback, ActivityDragDrawsADottedLineAndTheAnchorRowEdges)
{
    ActivityDragFeedback drag;
    drag.dragActive = true;
    drag.validTarget = true;
    drag.anchorX = 100, drag.anchorY = 50;
    drag.currentX = 180.5, drag.currentY = 90.25;
    drag.rowEdge1 = 41.9, drag.rowEdge2 = 59.2;
    view.feedback.activityDrag = drag;
    visualizer.renderInteractionFeedback(nullptr, {0, 0}, {100, 100});
    // The dotted line from the anchor to the pointer comes first, then the upper and the lower
    // edge of the anchor's row.
    ASSERT_EQ(queuedCount(), 3u);
    const auto* line = queued<RO_Line>(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->layer(), 100);
    // The end at the pointer keeps its fraction, while the row edges below are cut to whole units:
    // 41.9 to 41 and 59.2 to 59.
    EXPECT_EQ(line->x2(), 180.5);
    EXPECT_EQ(line->pen().width, 2);
    EXPECT_EQ(line->pen().style, wxPENSTYLE_DOT);
    EXPECT_EQ(line->pen().colour.green, 255);
    EXPECT_EQ(line->pen().colour.red, 0);
    const auto* top = queued<RO_Line>(1);
    // The edge marks run from 10 units left of the anchor's x of 100 to 7 units right of it.
    EXPECT_EQ(top->x1(), 90);
    EXPECT_EQ(top->x2(), 107);
    EXPECT_EQ(top->y1(), 41);
    EXPECT_EQ(queued<RO_Line>(2)->y1(), 59);
    visualizer.renderQueue().clear();

    // An invalid target turns the line from green to red, and the line is still drawn.
    view.feedback.activityDrag->validTarget = false;
    visualizer.renderDragFeedback(nullptr);
    EXPECT_EQ(queued<RO_Line>(0)->pen().colour.red, 255);
    visualizer.renderQueue().clear();

    // Suppressing the feedback hides the line and the edge marks although the drag is still
    // active.
    view.feedback.activityDrag->suppressed = true;
    visualizer.renderDragFeedback(nullptr);
    EXPECT_EQ(queuedCount(), 0u);
}

TEST(RenderStatistics, OverlayReportsFramesOnceThereAreSome)
{
    RenderStatistics statistics;
    charttest::Canvas canvas(200, 60);
    // Before the first frame the object count is -1 and the text is empty, so drawing the overlay
    // must leave the canvas untouched.
    EXPECT_EQ(statistics.objects(), -1);
    EXPECT_EQ(statistics.overlayText(), "");
    statistics.renderOverlay(canvas.context(), {195, 55});
    EXPECT_FALSE(canvas.paintedOutside(0, 0, 0, 0));

    // Times are in nanoseconds: 20,000,000 are 20 ms, which makes 50 frames a second.
    statistics.recordFrame(20'000'000, 1234);
    EXPECT_EQ(statistics.overlayText(),
              "   1234 rendered objects\n50.000 instant fps (20 ms)\n"
              "50.000 average fps (20 ms)\n      1 frames rendered");
    // The instant rate uses the last frame alone, 1000 / 30 = 33.333. The average comes from the
    // total time, 50 ms over 2 frames or 25 ms each, so 40, and is not the mean of the two rates.
    // The object count is that of the last frame.
    statistics.recordFrame(30'000'000, 10);
    EXPECT_EQ(statistics.totalTime(), 50'000'000);
    EXPECT_EQ(statistics.lastFrameTime(), 30'000'000);
    EXPECT_EQ(statistics.overlayText(),
              "     10 rendered objects\n33.333 instant fps (30 ms)\n"
              "40.000 average fps (25 ms)\n      2 frames rendered");

    // The point 195, 55 is the lower right corner of the overlay, which grows to the left and
    // upward from it. The last check allows paint one unit beyond that corner.
    statistics.renderOverlay(canvas.context(), {195, 55});
    EXPECT_TRUE(canvas.painted(100, 30));
    EXPECT_FALSE(canvas.paintedOutside(34, 6, 196, 56));
}

}  // namespace

}  // namespace visualizerhelperstest
