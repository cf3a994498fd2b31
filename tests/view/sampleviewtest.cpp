// The shipped sample project in the real project view: the table shows the
// bar organization's rows beside the chart's bars, both follow scrolling and
// zooming, an edit made through a command reaches the windows by its update
// hint, and pictures of the bar chart and the network view are kept.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/splitter.h>
#include <wx/utils.h>

#include "app/commandids.h"
#include "app/mainquorviaframe.h"
#include "app/projectdocument.h"
#include "app/quorviaapp.h"
#include "base/clock.h"
#include "base/notifier.h"
#include "chart/activityregions.h"
#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "command/activitymanipcommand.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "layout/timescale.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "picture.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "render/stage.h"
#include "tempdir.h"
#include "testenv.h"
#include "view/customchildframe.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/visualwindow.h"

namespace sampleviewtest {

namespace {

const char* const kSample = QV_SAMPLES_DIR "/riverside-clinic.qvx";

// The application with the real project view and the real project file
// reader, in a temporary home, on a fixed day of the sample's update period.
class SampleShell : public pvtest::ViewShell {
public:
    SampleShell() : ViewShell(Options{boost::gregorian::date(2025, 5, 19), true}) {}

    ProjectDocument* openSample() { return open(wxString::FromUTF8(kSample)); }
};

// One row of the table or of the organization: an activity row (its
// identifier) or a group heading (its value), at its top in chart units.
struct ShownRow {
    wxString activity;
    wxString heading;
    int top = 0;

    bool operator==(const ShownRow& o) const
    {
        return activity == o.activity && heading == o.heading && top == o.top;
    }
};

std::ostream& operator<<(std::ostream& out, const ShownRow& row)
{
    if (!row.heading.empty())
        return out << "[" << row.heading.utf8_str() << "]@" << row.top;
    return out << row.activity.utf8_str() << "@" << row.top;
}

std::vector<ShownRow> organizedRows(const ActivityCodeBarOrganization& organization)
{
    std::vector<ShownRow> rows;
    for (const OrganizedItem* item : organization.getRows()) {
        if (item->kind() == OrganizedItemKind::BarActivity) {
            const auto& row = static_cast<const OrganizedBarActivity&>(*item);
            rows.push_back({row.activity()->getId(), "", static_cast<int>(std::trunc(row.top))});
        } else if (item->kind() == OrganizedItemKind::CodeValueGroup) {
            const auto& group = static_cast<const OrganizedActivityCodeValue&>(*item);
            rows.push_back({"", group.getValueName(), group.top});
        }
    }
    return rows;
}

// What one paint of the table shows: its rows by top, and the height of
// each activity row.
struct TablePaint {
    std::map<int, ShownRow> rows;
    std::map<wxString, int> rowHeights;
};

TablePaint paintTable(ListControlView& table)
{
    table.renderToBuffer();
    TablePaint paint;
    auto add = [&paint](const ShownRow& row) {
        auto [at, added] = paint.rows.emplace(row.top, row);
        if (!added && !(at->second == row))
            ADD_FAILURE() << "two rows at " << row.top << ": " << at->second << " and " << row;
    };
    for (const auto& region : table.regions().regions()) {
        if (region->kind() == MouseRegion::TableCell) {
            const auto& cell = static_cast<const MR_CLCCell&>(*region);
            const int top = static_cast<int>(cell.cell().y());
            add({cell.activity()->getId(), "", top});
            // The cell reaches one pixel into the next row.
            paint.rowHeights[cell.activity()->getId()] = static_cast<int>(cell.cell().height()) - 1;
        } else if (region->kind() == MouseRegion::ActivityCodeGroup) {
            const auto& group = static_cast<const MR_CLCActivityCode&>(*region);
            EXPECT_FALSE(group.path().empty());
            if (!group.path().empty())
                add({"", group.path().back().second, static_cast<int>(group.y())});
        }
    }
    return paint;
}

// The bars the canvas draws in one paint, by activity.
std::map<wxString, const MR_BarchartActivity*> paintBars(ProjectViewVisualWindow& canvas)
{
    canvas.renderToBuffer();
    std::map<wxString, const MR_BarchartActivity*> bars;
    for (const auto& region : canvas.regions().regions())
        if (region->kind() == MouseRegion::BarchartActivity) {
            const auto* bar = static_cast<const MR_BarchartActivity*>(region.get());
            bars.emplace(bar->activity()->getId(), bar);
        }
    return bars;
}

void scroll(ProjectViewVisualWindow& canvas, wxEventType type, int orientation, int position = 0)
{
    wxScrollWinEvent event(type, position, orientation);
    event.SetEventObject(&canvas);
    canvas.GetEventHandler()->ProcessEvent(event);
    pvtest::pump();
}

void sendMenu(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
    pvtest::pump();
}

// What `window` shows, saved as a PNG; answers the number of colours (up to
// 64), which tells a picture from a failed grab.
std::size_t saveScreenshot(wxWindow& window, const std::string& name)
{
    return qvtest::saveWindowPicture(window, name);
}

// The pixels of a rectangle (table coordinates) of the table's back buffer.
std::vector<uint32_t> tablePixels(ListControlView& table, const MR_Rectangle& area)
{
    const VisibleRect visible = table.prepareBuffer();
    table.renderToBuffer();
    cairo_surface_t* buffer = table.buffer();
    const int stride = cairo_image_surface_get_stride(buffer);
    const unsigned char* data = cairo_image_surface_get_data(buffer);
    const int x0 = std::max(static_cast<int>(area.x()) - visible.xOffset, 0);
    const int y0 = std::max(static_cast<int>(area.y()) - visible.yOffset, 0);
    const int x1 = std::min(static_cast<int>(area.x() + area.width()) - visible.xOffset,
                            cairo_image_surface_get_width(buffer));
    const int y1 = std::min(static_cast<int>(area.y() + area.height()) - visible.yOffset,
                            cairo_image_surface_get_height(buffer));
    std::vector<uint32_t> pixels;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, data + y * stride + x * 4, 4);
            pixels.push_back(pixel);
        }
    return pixels;
}

struct OpenSample {
    ProjectDocument* document = nullptr;
    ProjectView* view = nullptr;
    ActivityCodeBarOrganization* organization = nullptr;
};

OpenSample openSample(SampleShell& shell)
{
    OpenSample open;
    open.document = shell.openSample();
    if (!open.document)
        return open;
    open.view = pvtest::ViewShell::viewOf(open.document);
    if (open.view)
        open.organization =
            dynamic_cast<ActivityCodeBarOrganization*>(open.view->getOrganization());
    return open;
}

TEST(SampleView, TableRowsAreTheOrganizationsRowsAndFollowTheCanvasDown)
{
    SampleShell shell;
    const OpenSample open = openSample(shell);
    ASSERT_NE(open.view, nullptr);
    ASSERT_NE(open.organization, nullptr);
    EXPECT_TRUE(shell.notifier.messages().empty());
    ProjectView& view = *open.view;
    ASSERT_EQ(view.getViewType(), 0);
    ListControlView* table = view.getTable();
    ProjectViewVisualWindow* canvas = view.getVisualWindow();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(canvas, nullptr);
    ASSERT_GT(table->GetClientSize().GetHeight(), 50);

    // The sample groups its 45 activities by phase, in the order of the
    // phase code's values, each activity under the heading of its own phase.
    const std::vector<ShownRow> expected = organizedRows(*open.organization);
    const ActivityManager& schedule = *view.activityManager();
    ASSERT_EQ(schedule.activityCount(), 45u);
    const std::vector<wxString> phases = {"Preconstruction", "Sitework", "Foundations",
                                          "Structure",       "Envelope", "MEP Rough-in",
                                          "Interiors",       "Closeout"};
    std::vector<wxString> headings;
    wxString phase;
    int activityRows = 0;
    for (const ShownRow& row : expected) {
        if (!row.heading.empty()) {
            headings.push_back(row.heading);
            phase = row.heading;
            continue;
        }
        ++activityRows;
        EXPECT_EQ(schedule.codeValueOf(row.activity, "Phase"), phase) << row;
    }
    EXPECT_EQ(headings, phases);
    EXPECT_EQ(activityRows, 45);

    // Page by page down the canvas: the table draws at the canvas's offset,
    // its first activity row is the first one at or below that offset, and
    // every bar sits in the middle of its table row.
    scroll(*canvas, wxEVT_SCROLLWIN_TOP, wxVERTICAL);
    ASSERT_EQ(canvas->firstRow(), 0);
    std::map<int, ShownRow> seen;
    int pages = 0;
    int previousFirst = -1;
    while (canvas->firstRow() != previousFirst && pages < 40) {
        SCOPED_TRACE("first row " + std::to_string(canvas->firstRow()));
        previousFirst = canvas->firstRow();
        ++pages;
        const int offset = canvas->verticalOffset();
        EXPECT_EQ(offset, canvas->rowTop(canvas->firstRow()));
        EXPECT_EQ(table->prepareBuffer().yOffset, offset);

        const TablePaint paint = paintTable(*table);
        const auto bars = paintBars(*canvas);
        const auto firstBelow = std::find_if(
            expected.begin(), expected.end(),
            [offset](const ShownRow& row) { return !row.activity.empty() && row.top >= offset; });
        const auto firstShown =
            std::find_if(paint.rows.begin(), paint.rows.end(),
                         [](const auto& entry) { return !entry.second.activity.empty(); });
        if (firstBelow != expected.end()) {
            ASSERT_NE(firstShown, paint.rows.end());
            EXPECT_EQ(firstShown->second, *firstBelow);
        }
        for (const auto& [top, row] : paint.rows) {
            seen.emplace(top, row);
            if (row.activity.empty())
                continue;
            const auto bar = bars.find(row.activity);
            // The table may reach a few pixels lower, beside the canvas's
            // scroll bar.
            if (top >= offset + canvas->GetClientSize().GetHeight())
                continue;
            ASSERT_NE(bar, bars.end()) << row;
            const int height = paint.rowHeights.at(row.activity);
            EXPECT_DOUBLE_EQ(bar->second->anchorY(), top + height / 2) << row;
            EXPECT_GE(static_cast<const MR_Rectangle&>(bar->second->bar()).y(), top) << row;
            EXPECT_LE(static_cast<const MR_Rectangle&>(bar->second->bar()).y() +
                          static_cast<const MR_Rectangle&>(bar->second->bar()).height(),
                      top + height)
                << row;
        }
        scroll(*canvas, wxEVT_SCROLLWIN_PAGEDOWN, wxVERTICAL);
    }
    EXPECT_GT(pages, 2);
    std::vector<ShownRow> shown;
    for (const auto& entry : seen)
        shown.push_back(entry.second);
    EXPECT_EQ(shown, expected);

    // Sideways: the timescale moves with the canvas.
    scroll(*canvas, wxEVT_SCROLLWIN_THUMBTRACK, wxHORIZONTAL, 12);
    EXPECT_EQ(canvas->firstColumn(), 12);
    EXPECT_EQ(canvas->horizontalOffset(), 12 * ProjectViewVisualWindow::kColumnWidth);
    ASSERT_NE(view.getTimescale(), nullptr);
    EXPECT_DOUBLE_EQ(view.getTimescale()->getStage()->getOriginX(), canvas->horizontalOffset());
    scroll(*canvas, wxEVT_SCROLLWIN_LINEUP, wxHORIZONTAL);
    EXPECT_EQ(canvas->firstColumn(), 11);
    EXPECT_DOUBLE_EQ(view.getTimescale()->getStage()->getOriginX(), canvas->horizontalOffset());
    // Scrolling is no change to the project.
    EXPECT_FALSE(view.activeLayout()->isModified());
}

// The width of an activity's bar less its closing pixel, in device units.
double barSpan(ProjectViewVisualWindow& canvas, const wxString& id)
{
    const auto bars = paintBars(canvas);
    const auto bar = bars.find(id);
    if (bar == bars.end()) {
        ADD_FAILURE() << "no bar for " << id.utf8_str();
        return -1;
    }
    return static_cast<const MR_Rectangle&>(bar->second->bar()).width() - 1;
}

double daysOf(const Activity& activity)
{
    return (activity.currentFinish() - activity.currentStart()).total_seconds() / 86400.0;
}

TEST(SampleView, ZoomScalesTheBarsAndMarksTheLayout)
{
    SampleShell shell;
    const OpenSample open = openSample(shell);
    ASSERT_NE(open.view, nullptr);
    ProjectView& view = *open.view;
    ProjectViewVisualWindow& canvas = *view.getVisualWindow();
    const ActivityManager& schedule = *view.activityManager();
    // A twenty-day task near the top of the chart.
    const Activity* permit = schedule.findActivity("A1020");
    ASSERT_NE(permit, nullptr);
    view.scrollToActivity(permit, true);
    pvtest::pump();
    const double days = daysOf(*permit);
    ASSERT_GT(days, 0);

    struct Step {
        int command;
        double zoom;
    };
    // The sample opens at full size; the toolbar steps by 1.5 and stops at
    // the limits.
    const Step steps[] = {{cmd::ZoomOut, 1 / 1.5},
                          {cmd::ZoomOut, 1 / 2.25},
                          {cmd::ZoomIn, 1 / 1.5},
                          {cmd::ZoomIn, 1.0},
                          {cmd::ZoomIn, 1.0}};
    ASSERT_DOUBLE_EQ(view.getZoom(), 1.0);
    EXPECT_DOUBLE_EQ(barSpan(canvas, "A1020"), days * ScheduleVisualizer::kFullScale);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.zoom);
        const bool moves = std::abs(step.zoom - view.getZoom()) > 1e-9;
        view.activeLayout()->setModified(false);
        sendMenu(shell.app().mainFrame(), step.command);
        EXPECT_DOUBLE_EQ(view.getZoom(), step.zoom);
        EXPECT_DOUBLE_EQ(view.getVisualizer()->getDeviceUnitsPerBaseUnit(),
                         step.zoom * ScheduleVisualizer::kFullScale);
        EXPECT_EQ(view.activeLayout()->isModified(), moves);
        EXPECT_NEAR(barSpan(canvas, "A1020"), days * step.zoom * ScheduleVisualizer::kFullScale,
                    1e-6);
    }
}

// The first unstarted task in row order.
const Activity* unstartedTask(const Organization& organization)
{
    for (const Activity* activity : organization.getActivities())
        if (activity->getType() == Activity::Task && activity->isNotStarted() &&
            activity->duration().count > 0)
            return activity;
    return nullptr;
}

TEST(SampleView, CommandsReachTheWindowsThroughTheirHints)
{
    SampleShell shell;
    const OpenSample open = openSample(shell);
    ASSERT_NE(open.view, nullptr);
    ProjectView& view = *open.view;
    ProjectViewVisualWindow& canvas = *view.getVisualWindow();
    ListControlView& table = *view.getTable();
    ActivityManager& schedule = *view.activityManager();
    wxCommandProcessor& commands = *open.document->GetCommandProcessor();
    view.setAutoScheduling(true);

    const Activity* task = unstartedTask(*open.organization);
    ASSERT_NE(task, nullptr);
    const wxString id = task->getId();
    view.scrollToActivity(task, true);
    pvtest::pump();

    // The description: the table's cell repaints with the new text.
    const std::shared_ptr<Storepoint> shown = view.project()->shownStorepoint();
    const TableManager& columns = view.activeLayout()->tableManager();
    const MR_CLCCell* cell = nullptr;
    table.renderToBuffer();
    for (const auto& region : table.regions().regions())
        if (region->kind() == MouseRegion::TableCell) {
            const auto* c = static_cast<const MR_CLCCell*>(region.get());
            if (c->activity() == task && c->column().kind == ColumnKind::Description)
                cell = c;
        }
    ASSERT_NE(cell, nullptr) << "the sample's table shows descriptions";
    const MR_Rectangle area = cell->cell();
    const Column description = cell->column();
    const std::vector<uint32_t> before = tablePixels(table, area);

    Activity renamed(*task);
    renamed.setDescription("Renamed by the view test");
    auto* rename = new ActivityManipCommand(*task, &view);
    rename->setChangedActivity(renamed);
    std::vector<int> served;
    view.setUpdateObserver([&served](int bit) { served.push_back(bit); });
    ASSERT_TRUE(commands.Submit(rename));
    pvtest::pump();
    EXPECT_NE(std::find(served.begin(), served.end(), 0x4), served.end());
    EXPECT_EQ(std::find(served.begin(), served.end(), 0x1), served.end());
    task = schedule.findActivity(id);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(columns.cellText(description, shown, *task).text, "Renamed by the view test");
    EXPECT_NE(tablePixels(table, area), before);

    // The duration: five more working days reschedule the task through the
    // hint, and its bar grows by the days its finish moved.
    const double spanBefore = barSpan(canvas, id);
    const auto finishBefore = task->currentFinish();
    Activity longer(*task);
    const schedule::BaseSpan duration{task->duration().count + 5, task->duration().unit};
    longer.setDuration(duration);
    longer.setAtCompletionDuration(duration);
    ASSERT_TRUE(longer.setRemainingDuration(duration));
    auto* lengthen = new ActivityManipCommand(*task, &view);
    lengthen->setChangedActivity(longer);
    served.clear();
    ASSERT_TRUE(commands.Submit(lengthen));
    pvtest::pump();
    ASSERT_FALSE(served.empty());
    EXPECT_EQ(served.front(), 0x1);
    EXPECT_EQ(served.back(), 0x400);
    task = schedule.findActivity(id);
    ASSERT_NE(task, nullptr);
    const double movedDays = (task->currentFinish() - finishBefore).total_seconds() / 86400.0;
    EXPECT_GE(movedDays, 5.0);
    const double scale = view.getVisualizer()->getDeviceUnitsPerBaseUnit();
    EXPECT_NEAR(barSpan(canvas, id), spanBefore + movedDays * scale, 1e-6);

    // Undone, the bar and the text are as they were.
    served.clear();
    ASSERT_TRUE(commands.Undo());
    ASSERT_TRUE(commands.Undo());
    pvtest::pump();
    view.setUpdateObserver(nullptr);
    EXPECT_FALSE(served.empty());
    task = schedule.findActivity(id);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->currentFinish(), finishBefore);
    EXPECT_NEAR(barSpan(canvas, id), spanBefore, 1e-6);
    EXPECT_EQ(tablePixels(table, area), before);
}

TEST(SampleView, ScreenshotsOfTheBarChartAndTheNetworkView)
{
    SampleShell shell;
    const OpenSample open = openSample(shell);
    ASSERT_NE(open.view, nullptr);
    ProjectView& view = *open.view;
    wxWindow& top = *view.getFrameWindow();
    EXPECT_GT(saveScreenshot(top, "view_barchart.png"), 8u);

    view.getVisualWindow()->setFirstRow(3, 0);
    view.switchViewType(1);
    pvtest::pump();
    EXPECT_EQ(view.getViewType(), 1);
    EXPECT_FALSE(view.getBarSplitterWindow()->IsSplit());
    EXPECT_GT(view.getVisualWindow()->renderToBuffer(), 0);
    // The canvas shows the diagram: the nodes on the first lines, the lines
    // between them and the phases' headings, each with its region, and in
    // the back buffer the nodes' coloured bars.
    std::map<int, std::size_t> kinds;
    for (const auto& region : view.getVisualWindow()->regions().regions())
        ++kinds[region->kind()];
    EXPECT_GE(kinds[MouseRegion::NetworkActivity], 8u);
    EXPECT_GE(kinds[MouseRegion::Relationship], 5u);
    EXPECT_GE(kinds[MouseRegion::NetworkCodeHeading], 2u);
    cairo_surface_t* buffer = view.getVisualWindow()->buffer();
    cairo_surface_flush(buffer);
    const unsigned char* data = cairo_image_surface_get_data(buffer);
    const int stride = cairo_image_surface_get_stride(buffer);
    int coloured = 0;
    for (int y = 0; y < cairo_image_surface_get_height(buffer); ++y)
        for (int x = 0; x < cairo_image_surface_get_width(buffer); ++x) {
            const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            const int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
            // Saturated: the bars, not the grey and pale grid.
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 120 ? 1 : 0;
        }
    EXPECT_GT(coloured, 500);
    EXPECT_GT(saveScreenshot(top, "view_network.png"), 8u);

    // Back in the bar chart, the table is beside the canvas at the canvas's
    // row again.
    view.switchViewType(0);
    pvtest::pump();
    EXPECT_TRUE(view.getBarSplitterWindow()->IsSplit());
    EXPECT_EQ(view.getVisualWindow()->firstRow(), 3);
    EXPECT_EQ(view.getTable()->prepareBuffer().yOffset, view.getVisualWindow()->verticalOffset());
    EXPECT_TRUE(shell.notifier.messages().empty());
}

}  // namespace

}  // namespace sampleviewtest
