// The activity table as the visualizer queues it: the header row, activity
// rows with one line per compared storepoint, group headings with their
// roll-ups, the selection on screen and its absence on paper, and the
// regions the table window hit-tests. The default columns are ID (50),
// Description (200), Original Duration (65), Start (65) and Finish (65);
// rows are 18 units a line.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "canvas.h"
#include "chart/mouseregions.h"
#include "chart/renderoperations.h"
#include "chart/tableregions.h"
#include "chart/textoperations.h"
#include "command/activityselection.h"
#include "layout/codeoption.h"
#include "layout/fontdescription.h"
#include "layout/layoutdata.h"
#include "model/activitycode.h"
#include "model/storepoint.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "render/fontface.h"
#include "render/textmeasure.h"
#include "testenv.h"
#include "visualizerfixture.h"

namespace activitytabletest {

using boost::posix_time::ptime;
using charttest::day;

namespace {

const wxColour kHighlight(51, 102, 204);
const wxColour kHighlightText(255, 255, 254);

// A view with a selection and fixed system colours.
class SelectingView : public charttest::FakeView {
public:
    std::shared_ptr<ActivitySelection> getSelection() const override { return selection; }
    wxColour highlightColour() const override { return kHighlight; }
    wxColour highlightTextColour() const override { return kHighlightText; }

    std::shared_ptr<ActivitySelection> selection;
};

std::vector<int> rgb(const RenderColour& c)
{
    return {c.red, c.green, c.blue};
}

class ActivityTable : public ::testing::Test {
protected:
    ActivityTable() : canvas(480, 200)
    {
        storepoint = project.createStorepoint("Current", true);
        schedule().setStoredProjectStart(day(2024, 1, 1));
        view.project = &project;
        visualizer.setView(&view);
        add("A10", "Design", day(2024, 1, 1), day(2024, 1, 6));
        add("A20", "Build every part of the machine and test it", day(2024, 1, 6),
            day(2024, 1, 16));
        add("A30", "Ship", day(2024, 1, 16), day(2024, 1, 19));
    }

    ActivityManager& schedule() { return *storepoint->activityManager(); }
    LayoutData& layout() { return *project.activeLayout(); }

    void add(const char* id, const char* description, const ptime& start, const ptime& finish)
    {
        Activity a(id, schedule::Day);
        a.setDescription(description);
        a.setCurrentStart(start);
        a.setCurrentFinish(finish);
        schedule().addActivity(a);
    }

    void organize() { ASSERT_TRUE(project.barOrganization().organize()); }

    void select(const char* id, int focusedKind)
    {
        view.selection = std::make_shared<ActivitySelection>(storepoint->getActivityManager());
        const Activity* a = schedule().findActivity(id);
        view.selection->select(a);
        view.selection->focus(a);
        view.selection->setFocusedField(focusedKind, wxString());
    }

    int cells(const wxPoint& at, const wxSize& size, bool screen, int maxColumns = -1)
    {
        return visualizer.renderListCells(canvas.context(), at, size, screen, maxColumns, screen,
                                          regions);
    }

    template <class Operation>
    std::vector<const Operation*> queued(int32_t layer)
    {
        std::vector<const Operation*> out;
        for (const auto& op : visualizer.renderQueue().operations())
            if (const auto* o = dynamic_cast<const Operation*>(op.get()))
                if (o->layer() == layer)
                    out.push_back(o);
        return out;
    }
    // The table text that reads `text`; null when none does.
    const RO_ClippedText* text(const std::string& text)
    {
        for (const RO_ClippedText* t : queued<RO_ClippedText>(1))
            if (t->text() == text)
                return t;
        return nullptr;
    }
    // The queued rectangle of the layer at (x, y); null when none is.
    const RO_Rectangle* rectAt(int32_t layer, double x, double y)
    {
        for (const RO_Rectangle* r : queued<RO_Rectangle>(layer))
            if (r->x() == x && r->y() == y)
                return r;
        return nullptr;
    }
    std::vector<const MR_CLCCell*> cellRegions()
    {
        std::vector<const MR_CLCCell*> out;
        for (const auto& region : regions.regions())
            if (const auto* cell = dynamic_cast<const MR_CLCCell*>(region.get()))
                out.push_back(cell);
        return out;
    }
    // The ids of the rows whose ID cell was queued.
    std::vector<std::string> idsDrawn()
    {
        std::vector<std::string> ids;
        for (const RO_ClippedText* t : queued<RO_ClippedText>(1))
            if (t->x() == 3 && !t->text().empty())
                ids.push_back(t->text());
        return ids;
    }
    void clear()
    {
        visualizer.renderQueue().clear();
        regions.reset();
    }

    charttest::Canvas canvas;
    ProjectData project;
    StorepointPtr storepoint;
    SelectingView view;
    ScheduleVisualizer visualizer;
    MouseRegionList regions;
};

TEST_F(ActivityTable, HeaderRowOfCaptionedCellsWithGrips)
{
    const TableManager& table = layout().tableManager();
    EXPECT_EQ(visualizer.renderListHeader(canvas.context(), wxSize(480, 30), regions, table), 1);

    const auto boxes = queued<RO_Rectangle>(10);
    std::vector<std::vector<double>> geometry;
    for (const RO_Rectangle* r : boxes)
        geometry.push_back({r->x(), r->y(), r->width(), r->height()});
    // The (empty) indent of the group levels, then the columns.
    EXPECT_EQ(geometry, (std::vector<std::vector<double>>{{0, 0, 0, 30},
                                                          {0, 0, 50, 30},
                                                          {50, 0, 200, 30},
                                                          {250, 0, 65, 30},
                                                          {315, 0, 65, 30},
                                                          {380, 0, 65, 30}}));
    EXPECT_EQ(rgb(boxes[1]->brush().colour), (std::vector<int>{236, 236, 236}));

    const RO_ClippedText* duration = text("Original\nDuration");
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->x(), 250);
    EXPECT_EQ(duration->clipWidth(), 65);
    EXPECT_EQ(duration->clipHeight(), 30);
    EXPECT_EQ(duration->alignment(), wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    EXPECT_EQ(rgb(duration->colour()), (std::vector<int>{115, 115, 115}));
    // Two lines in the box.
    EXPECT_EQ(duration->layout(canvas.context()).size(), 2u);

    // Each column's grip strip astride its right edge wins over the bodies.
    struct Hit {
        double x;
        ColumnKind kind;
        int part;
    };
    const Hit hits[] = {
        {25, ColumnKind::Id, 1},
        {47.9, ColumnKind::Id, 1},
        {48, ColumnKind::Id, 2},
        {51, ColumnKind::Id, 2},
        {52, ColumnKind::Id, 2},  // both edges of the grip belong to it
        {52.5, ColumnKind::Description, 1},
        {249, ColumnKind::Description, 2},
        {444, ColumnKind::CurrentFinish, 2},
    };
    for (const Hit& h : hits) {
        const auto* header = dynamic_cast<const MR_CLCHeader*>(regions.find(h.x, 10));
        ASSERT_NE(header, nullptr) << h.x;
        EXPECT_EQ(header->column().kind, h.kind) << h.x;
        EXPECT_EQ(header->hitPart(), h.part) << h.x;
        EXPECT_EQ(header->kind(), 9);
    }
    EXPECT_EQ(regions.find(447.5, 10), nullptr);
}

TEST_F(ActivityTable, RowsCellsAndTheirRegions)
{
    organize();
    EXPECT_EQ(cells({0, 0}, {480, 200}, true), 1);

    EXPECT_EQ(idsDrawn(), (std::vector<std::string>{"A10", "A20", "A30"}));
    const RO_ClippedText* id = text("A20");
    ASSERT_NE(id, nullptr);
    // Inside the cell by 3 units each side, centred vertically in its line;
    // one comparison only, so not bold.
    EXPECT_EQ(id->x(), 3);
    EXPECT_EQ(id->y(), 18);
    EXPECT_EQ(id->clipWidth(), 44);
    EXPECT_EQ(id->clipHeight(), 18);
    EXPECT_EQ(id->alignment(), wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    const TableResources& resources = view.resources.table;
    EXPECT_EQ(id->fontFace(), quelb::fontFaceForWxFont(makeWxFont(resources.cellFont)));
    const RO_ClippedText* design = text("Design");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->x(), 53);
    EXPECT_EQ(design->alignment(), wxALIGN_CENTER_VERTICAL);

    // Every cell: border, background, region; in the default colours.
    const RO_Rectangle* border = rectAt(10, 50, 18);
    const RO_Rectangle* background = rectAt(12, 50, 18);
    ASSERT_NE(border, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(border->width(), 200);
    EXPECT_EQ(border->height(), 18);
    EXPECT_FALSE(border->brush().fills);
    EXPECT_EQ(rgb(border->pen().colour), (std::vector<int>{192, 192, 192}));
    EXPECT_FALSE(background->pen().strokes);
    EXPECT_EQ(rgb(background->brush().colour), (std::vector<int>{255, 255, 255}));
    EXPECT_TRUE(queued<RO_Rectangle>(11).empty());

    const auto regionsOfCells = cellRegions();
    ASSERT_EQ(regionsOfCells.size(), 15u);
    const auto* hit = dynamic_cast<const MR_CLCCell*>(regions.find(120, 20));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->kind(), 10);
    EXPECT_EQ(hit->hitPart(), 1);
    EXPECT_EQ(hit->activity(), schedule().findActivity("A20"));
    EXPECT_EQ(hit->column().kind, ColumnKind::Description);
    EXPECT_EQ(hit->cell().width(), 201);
    EXPECT_EQ(hit->cell().height(), 19);
    EXPECT_EQ(hit->getZ(), 10);
    // Only a text wider than the cell less 5 units gets a tooltip.
    EXPECT_EQ(hit->getTooltip(), "Build every part of the machine and test it");
    const auto* short1 = dynamic_cast<const MR_CLCCell*>(regions.find(120, 5));
    ASSERT_NE(short1, nullptr);
    EXPECT_TRUE(short1->getTooltip().empty());
}

TEST_F(ActivityTable, SelectionAndFocusShowOnScreenOnly)
{
    organize();
    select("A20", static_cast<int>(ColumnKind::Description));

    EXPECT_EQ(cells({0, 0}, {480, 200}, true), 1);
    const RO_Rectangle* background = rectAt(12, 250, 18);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(rgb(background->brush().colour), (std::vector<int>{51, 102, 204}));
    // The pen halfway between highlight and grid: (51+192)/2 rounded...
    EXPECT_EQ(rgb(rectAt(10, 250, 18)->pen().colour), (std::vector<int>{122, 147, 198}));
    EXPECT_EQ(rgb(text("A20")->colour()), (std::vector<int>{255, 255, 254}));
    EXPECT_EQ(rgb(text("A10")->colour()), (std::vector<int>{0, 0, 0}));
    // The focus frame inside the focused cell only.
    const auto frames = queued<RO_Rectangle>(11);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->x(), 51);
    EXPECT_EQ(frames[0]->y(), 19);
    EXPECT_EQ(frames[0]->width(), 198);
    EXPECT_EQ(frames[0]->height(), 16);
    EXPECT_EQ(rgb(frames[0]->pen().colour), (std::vector<int>{255, 255, 254}));
    EXPECT_FALSE(frames[0]->brush().fills);
    clear();

    // On paper: the same rows in their plain colours, no frame.
    EXPECT_EQ(cells({0, 0}, {480, 200}, false), 1);
    EXPECT_EQ(rgb(rectAt(12, 250, 18)->brush().colour), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(rgb(text("A20")->colour()), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(queued<RO_Rectangle>(11).empty());
}

TEST_F(ActivityTable, UpdatePeriodTintsTheRowsThatTouchIt)
{
    storepoint->dataDate = day(2024, 1, 8);
    storepoint->proposedDataDate = day(2024, 1, 12);
    project.setUpdating(true);
    organize();

    EXPECT_EQ(cells({0, 0}, {480, 200}, true), 1);
    // The data-date colour 110, 170, 110 lightened by 100.
    EXPECT_EQ(rgb(rectAt(12, 0, 18)->brush().colour), (std::vector<int>{210, 255, 210}));
    EXPECT_EQ(rgb(rectAt(10, 0, 18)->pen().colour), (std::vector<int>{201, 224, 201}));
    EXPECT_EQ(rgb(rectAt(12, 0, 0)->brush().colour), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(rgb(rectAt(12, 0, 36)->brush().colour), (std::vector<int>{255, 255, 255}));
    clear();

    // Selection wins over the update period; outside update mode no tint.
    select("A20", 0);
    EXPECT_EQ(cells({0, 0}, {480, 200}, true), 1);
    EXPECT_EQ(rgb(rectAt(12, 0, 18)->brush().colour), (std::vector<int>{51, 102, 204}));
    clear();
    project.setUpdating(false);
    EXPECT_EQ(cells({0, 0}, {480, 200}, false), 1);
    EXPECT_EQ(rgb(rectAt(12, 0, 18)->brush().colour), (std::vector<int>{255, 255, 255}));
}

TEST_F(ActivityTable, ScreenCullsByTopsAndPaperTakesWholeRows)
{
    add("A40", "Close", day(2024, 1, 19), day(2024, 1, 20));
    organize();
    // Rows at 0, 18, 36 and 54; the area ends at 45.
    cells({0, 0}, {480, 45}, true);
    EXPECT_EQ(idsDrawn(), (std::vector<std::string>{"A10", "A20", "A30"}));
    clear();
    cells({0, 0}, {480, 45}, false);
    EXPECT_EQ(idsDrawn(), (std::vector<std::string>{"A10", "A20"}));
    clear();
    // On screen a row whose top lies above the area is left out.
    cells({0, 20}, {480, 200}, true);
    EXPECT_EQ(idsDrawn(), (std::vector<std::string>{"A30", "A40"}));
    clear();

    // Columns: scrolled to x 260 and 100 wide, only Original Duration and
    // Start meet the area; with a limit of two columns none of these.
    cells({260, 0}, {100, 200}, true);
    std::vector<ColumnKind> kinds;
    for (const MR_CLCCell* cell : cellRegions())
        if (cell->activity() == schedule().findActivity("A10"))
            kinds.push_back(cell->column().kind);
    EXPECT_EQ(kinds,
              (std::vector<ColumnKind>{ColumnKind::OriginalDuration, ColumnKind::CurrentStart}));
    clear();
    cells({0, 0}, {480, 200}, false, 2);
    EXPECT_EQ(cellRegions().size(), 2u * 4u);
}

TEST_F(ActivityTable, ComparedStorepointsTakeALineEach)
{
    StorepointPtr baseline = project.createChildStorepoint("Baseline", storepoint);
    ASSERT_TRUE(baseline->activityManager()->deleteActivity("A30"));
    ASSERT_TRUE(layout().addComparison(baseline));
    layout().comparisons().back().setColour(wxColour(200, 100, 0));
    layout().syncComparisonBars();
    TableManager table = layout().tableManager();
    ASSERT_TRUE(table.moveColumnAfter(
        ViewableColumn(Column(ColumnKind::Storepoint), "Storepoint", 80), Column::end()));
    layout().setTableManager(table);
    organize();

    EXPECT_EQ(cells({0, 0}, {560, 200}, true), 1);
    // Two lines a row: rows at 0, 36 and 72. The ID shows bold on the key
    // line only; the storepoint column names each line's comparison.
    const TableResources& resources = view.resources.table;
    const RO_ClippedText* id = text("A20");
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->y(), 36);
    EXPECT_EQ(id->fontFace(), quelb::fontFaceForWxFont(makeWxFont(resources.boldCellFont)));
    std::vector<std::pair<double, std::string>> storepointCells;
    for (const RO_ClippedText* t : queued<RO_ClippedText>(1))
        if (t->x() == 448)
            storepointCells.emplace_back(t->y(), t->text());
    EXPECT_EQ(
        storepointCells,
        (std::vector<std::pair<double, std::string>>{
            {0, "Current"}, {18, "Baseline"}, {36, "Current"}, {54, "Baseline"}, {72, "Current"}}));
    for (const RO_ClippedText* t : queued<RO_ClippedText>(1))
        if (t->x() == 3 && (t->y() == 18 || t->y() == 54))
            EXPECT_EQ(t->text(), "");

    // The second line's bands in the comparison's tint; the key line's cells
    // span both lines.
    const RO_Rectangle* band = rectAt(11, 50, 54);
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->width(), 201);
    EXPECT_EQ(band->height(), 19);
    EXPECT_FALSE(band->pen().strokes);
    EXPECT_EQ(rgb(band->brush().colour), (std::vector<int>{255, 245, 235}));
    EXPECT_EQ(rectAt(12, 50, 36)->height(), 36);
    // A30 is missing from the baseline: its second line stays empty.
    EXPECT_EQ(rectAt(11, 50, 90), nullptr);
    EXPECT_NE(rectAt(12, 50, 72), nullptr);
    // Regions for key lines only.
    EXPECT_EQ(cellRegions().size(), 3u * 6u);
}

class ActivityTableGroups : public ActivityTable {
protected:
    ActivityTableGroups()
    {
        add("A40", "Close", day(2024, 1, 19), day(2024, 1, 20));
        ActivityCode phase("Phase");
        phase.setValues({"Plan", "Make"});
        schedule().addActivityCode(phase);
        layout().syncCodeOptions();
        schedule().setCodeValue("A10", "Phase", "Plan");
        schedule().setCodeValue("A20", "Phase", "Make");
        schedule().setCodeValue("A30", "Phase", "Make");
        layout().collapseGroup({{"Phase", "Make"}});
    }

    // The heading groups in row order.
    std::vector<const OrganizedActivityCodeValue*> groups()
    {
        std::vector<const OrganizedActivityCodeValue*> out;
        for (const OrganizedItem* row : project.barOrganization().getRows())
            if (row->kind() == OrganizedItemKind::CodeValueGroup)
                out.push_back(static_cast<const OrganizedActivityCodeValue*>(row));
        return out;
    }
};

TEST_F(ActivityTableGroups, HeadingsRollUpsAndTheirRegions)
{
    organize();
    const auto heads = groups();
    ASSERT_EQ(heads.size(), 3u);  // Plan, Make (rolled up), no value
    const OrganizedActivityCodeValue& plan = *heads[0];
    const OrganizedActivityCodeValue& make = *heads[1];
    ASSERT_TRUE(make.rolledUp);
    const int total = layout().tableManager().totalWidth(1);
    ASSERT_EQ(total, 451);
    const CodeOption option = layout().shownCodeOptions().front();
    const wxColour colour = option.colour();
    ASSERT_EQ(colour, wxColour(180, 231, 24));

    EXPECT_EQ(cells({0, 0}, {480, 400}, true), 1);

    // Level 0: background and border over the whole group.
    const RO_Rectangle* back = rectAt(1000, 0, plan.top);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), total - 1);
    EXPECT_EQ(back->height(), std::trunc(plan.height));
    EXPECT_EQ(rgb(back->brush().colour), (std::vector<int>{180, 231, 24}));
    const RO_Rectangle* edge = rectAt(500, 0, plan.top);
    ASSERT_NE(edge, nullptr);
    EXPECT_FALSE(edge->brush().fills);
    EXPECT_LT(edge->pen().colour.green, 231);

    // The heading and the rows behind the indent of one level.
    const RO_ClippedText* planText = text("Plan");
    ASSERT_NE(planText, nullptr);
    EXPECT_EQ(planText->x(), 20);
    EXPECT_EQ(planText->alignment(), wxALIGN_CENTER_VERTICAL);
    EXPECT_EQ(text("A10")->x(), 8);
    // The unassigned value in italics, in the colour between the option's
    // colour and its black text.
    const RO_ClippedText* noValue = text("No value assigned");
    ASSERT_NE(noValue, nullptr);
    EXPECT_EQ(noValue->fontFace(), quelb::fontFaceForWxFont(makeWxFont(option.italicFont())));
    EXPECT_EQ(rgb(noValue->colour()), (std::vector<int>{90, 115, 12}));
    EXPECT_EQ(text("<unassigned>"), nullptr);

    // The rolled-up group: its box and plus, its count, no rows of its own.
    const double h = make.headingHeight;
    const int half = static_cast<int>(h) / 2;
    const auto boxes = queued<RO_RoundedRectangle>(4);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->x(), 5);
    EXPECT_EQ(boxes[0]->y(), make.top + half - 4);
    EXPECT_EQ(rgb(boxes[0]->brush().colour), (std::vector<int>{230, 247, 178}));
    EXPECT_EQ(queued<RO_Line>(3).size(), 2u);
    EXPECT_EQ(text("A20"), nullptr);
    const RO_ClippedText* count = text("2 activities");
    ASSERT_NE(count, nullptr);
    // Four activities in the storepoint: laid out in the width of 80.
    const wxSize widest = quelb::measureText("80 activities", makeWxFont(option.smallFont()));
    EXPECT_EQ(count->clipWidth(), widest.GetWidth());
    EXPECT_EQ(count->x(), total - widest.GetWidth() - 1);

    // Its summary line: durations summed up, identifiers and descriptions
    // not, in a shade between the cell colour and the option colour.
    const double lineTop = make.top + static_cast<int>(h);
    const RO_Rectangle* idCell = rectAt(12, 5, lineTop);
    ASSERT_NE(idCell, nullptr);
    EXPECT_EQ(rgb(idCell->brush().colour), (std::vector<int>{225, 245, 162}));
    EXPECT_EQ(rgb(rectAt(10, 5, lineTop)->pen().colour), (std::vector<int>{120, 154, 16}));
    EXPECT_EQ(rgb(rectAt(12, 255, lineTop)->brush().colour), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(rgb(rectAt(10, 255, lineTop)->pen().colour), (std::vector<int>{45, 57, 6}));
    const RO_ClippedText* sum = nullptr;
    for (const RO_ClippedText* t : queued<RO_ClippedText>(1))
        if (t->x() == 253 && t->y() == lineTop)
            sum = t;
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->clipWidth(), 60);
    EXPECT_EQ(sum->clipHeight(), 20);
    EXPECT_EQ(sum->text(),
              layout()
                  .tableManager()
                  .groupCellText(ColumnKind::OriginalDuration,
                                 {schedule().findActivity("A20"), schedule().findActivity("A30")})
                  .text.ToStdString());
    for (const RO_ClippedText* t : queued<RO_ClippedText>(1))
        EXPECT_FALSE(t->x() == 3 && t->y() == lineTop) << t->text();

    // One group region per heading, named by its path.
    std::vector<const MR_CLCActivityCode*> codeRegions;
    for (const auto& region : regions.regions())
        if (const auto* r = dynamic_cast<const MR_CLCActivityCode*>(region.get()))
            codeRegions.push_back(r);
    ASSERT_EQ(codeRegions.size(), 3u);
    const MR_CLCActivityCode& makeRegion = *codeRegions[1];
    EXPECT_EQ(makeRegion.kind(), 11);
    EXPECT_EQ(makeRegion.path(), (MR_CLCActivityCode::CodePath{{"Phase", "Make"}}));
    EXPECT_EQ(makeRegion.x(), 0);
    EXPECT_EQ(makeRegion.y(), make.top);
    EXPECT_EQ(makeRegion.width(), total + 2);
    EXPECT_EQ(makeRegion.height(), std::trunc(make.height) + 1);
    EXPECT_EQ(makeRegion.getZ(), 1000);
}

TEST_F(ActivityTableGroups, HeaderIndentAndThePaintedTable)
{
    StorepointPtr baseline = project.createChildStorepoint("Baseline", storepoint);
    ASSERT_TRUE(layout().addComparison(baseline));
    layout().comparisons().back().setColour(wxColour(200, 100, 0));
    layout().syncComparisonBars();
    select("A10", static_cast<int>(ColumnKind::Description));
    organize();

    charttest::Canvas header(460, 30);
    cairo_set_source_rgb(header.context(), 1, 1, 1);
    cairo_paint(header.context());
    visualizer.renderListHeader(header.context(), wxSize(460, 30), regions,
                                layout().tableManager());
    const RO_Rectangle* indent = rectAt(10, 0, 0);
    ASSERT_NE(indent, nullptr);
    EXPECT_EQ(indent->width(), 5);
    EXPECT_NE(rectAt(10, 5, 0), nullptr);
    visualizer.flushRenderQueue(header.context());

    charttest::Canvas body(460, 220);
    cairo_set_source_rgb(body.context(), 1, 1, 1);
    cairo_paint(body.context());
    visualizer.renderListCells(body.context(), {0, 0}, {460, 220}, true, -1, true, regions);
    EXPECT_GT(visualizer.flushRenderQueue(body.context()), 0);

    charttest::Canvas page(460, 250);
    cairo_t* cr = page.context();
    cairo_set_source_surface(cr, header.surface(), 0, 0);
    cairo_paint(cr);
    cairo_set_source_surface(cr, body.surface(), 0, 30);
    cairo_paint(cr);
    const std::string path = qvtest::artifactDir() + "/activity_table.png";
    ASSERT_EQ(cairo_surface_write_to_png(page.surface(), path.c_str()), CAIRO_STATUS_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace

}  // namespace activitytabletest
