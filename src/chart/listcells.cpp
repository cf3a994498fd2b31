// The activity table's rows: the pass over the bar-chart organization's
// visible rows, and the activity rows with one line per compared
// storepoint.
#include <algorithm>
#include <cmath>
#include <memory>

#include "chart/listpass.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "chart/textoperations.h"
#include "chart/visualizerview.h"
#include "command/activityselection.h"
#include "layout/drawingresources.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/updateperiod.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "project/projectdata.h"
#include "render/textmeasure.h"

namespace listdrawing {

// Limits the value before the cast, which alone would wrap: 256 would turn into 0 and a bright
// channel into a black one.
unsigned char clampChannel(int v)
{
    return static_cast<unsigned char>(std::clamp(v, 0, 255));
}

RenderBrush solid(const wxColour& colour)
{
    return RenderBrush(BrushDescription{colour, DrawStyle::Solid});
}

RenderPen onePixel(const wxColour& colour)
{
    return RenderPen(PenDescription{colour, 1, DrawStyle::Solid});
}

// Left and unknown alignments give 0, which adds nothing when the callers combine the result with
// the vertical flag.
int32_t alignmentFlag(int32_t alignment)
{
    switch (alignment) {
        case TableCell::Centre:
            return wxALIGN_CENTER_HORIZONTAL;
        case TableCell::Right:
            return wxALIGN_RIGHT;
        default:
            return 0;
    }
}

}  // namespace listdrawing

using namespace listdrawing;

namespace {

constexpr double kCellZ = 10;

// The colours of an activity row, taken from its key line.
struct RowColours {
    RenderBrush brush;
    RenderPen pen;
    wxColour text;
    bool selected = false;
};

// Picks the colours in rising order of precedence: the table's own, then the update period's, then
// the selection's, each overwriting the one before. A null storepoint only rules out the update
// period's colours.
RowColours rowColours(const ListPass& pass, const Activity& activity, const Storepoint* storepoint)
{
    const TableResources& resources = *pass.resources;
    RowColours colours{RenderBrush(resources.cellBrush), RenderPen(resources.cellGridPen),
                       resources.cellTextColour};
    // Both blends below start from the table's own grid colour, so a selected row inside the
    // update period gets the same border as any other selected row.
    const wxColour grid = resources.cellGridPen.colour;
    if (pass.markUpdatePeriod && storepoint && touchesUpdatePeriod(*storepoint, activity)) {
        colours.brush = solid(pass.updatePeriodColour);
        colours.pen = onePixel(listcolours::average(pass.updatePeriodColour, grid));
    }
    // The highlight colours are filled in only for a screen pass, so the screen test must stay in
    // front of their use.
    if (pass.screen && pass.selection && pass.selection->isSelected(&activity)) {
        colours.brush = solid(pass.highlight);
        colours.pen = onePixel(listcolours::average(pass.highlight, grid));
        colours.text = pass.highlightText;
        colours.selected = true;
    }
    return colours;
}

// The field is matched by column kind and also by the column's extra name, since several columns
// can share a kind and differ only in that name.
bool isFocusedCell(const ListPass& pass, const Activity& activity, const Column& column)
{
    if (!pass.screen || !pass.selection || pass.selection->focusedActivity() != &activity)
        return false;
    const FocusedField& field = pass.selection->getFocusedField();
    return field.kind == static_cast<int>(column.kind) && field.name == column.extra;
}

}  // namespace

namespace listcolours {

// Takes the mean of each channel with halves rounded up: 0 and 255 give 127.5, which becomes 128.
wxColour average(const wxColour& a, const wxColour& b)
{
    auto mid = [](int x, int y) { return clampChannel(static_cast<int>((x + y) * 0.5 + 0.5)); };
    return wxColour(mid(a.Red(), b.Red()), mid(a.Green(), b.Green()), mid(a.Blue(), b.Blue()));
}

// Makes a pale tint that keeps the hue's direction: the strongest channel goes to 255, a zero
// channel to 235 and the others in between. For example (200, 100, 0) becomes (255, 245, 235).
wxColour comparisonTint(const wxColour& colour)
{
    const int m = std::max({int(colour.Red()), int(colour.Green()), int(colour.Blue())});
    // Black has no strongest channel to divide by, so it is returned as it is.
    if (m == 0)
        return colour;
    auto tint = [m](int c) { return clampChannel(235 + (20 * c) / m); };
    return wxColour(tint(colour.Red()), tint(colour.Green()), tint(colour.Blue()));
}

// Lifts each channel by 150 up to the limit of 255: black becomes (150, 150, 150), and channels
// from 105 upwards all end at 255.
wxColour greyed(const wxColour& colour)
{
    auto up = [](int c) { return clampChannel(std::min(c + 150, 255)); };
    return wxColour(up(colour.Red()), up(colour.Green()), up(colour.Blue()));
}

}  // namespace listcolours

// Collects all that the row and heading methods need in one ListPass, then walks the
// organization's rows from the top and hands each to the method for its kind. These only queue
// operations and add mouse regions. The result is 1 in every case, also when there is no project,
// layout or view and nothing is queued.
int ScheduleVisualizer::renderListCells(cairo_t* context, const wxPoint& position,
                                        const wxSize& size, bool screenCulling, int maxColumns,
                                        bool screen, MouseRegionList& regions)
{
    ProjectData* p = project();
    const LayoutData* l = layout();
    if (!p || !l || !view_)
        return 1;
    ActivityCodeBarOrganization& organization = p->barOrganization();

    ListPass pass;
    pass.context = context;
    pass.position = position;
    pass.size = size;
    pass.maxColumns = maxColumns;
    pass.screen = screen;
    pass.regions = &regions;
    pass.layout = l;
    pass.table = &l->tableManager();
    pass.shown = l->shownCodeOptions();
    pass.columns = l->tableManager().columns();
    // Room for one step of nest padding per shown code level: three levels with a padding of 10
    // shift the columns by 30.
    pass.indent = l->tableManager().nestPadding() * static_cast<int>(pass.shown.size());
    pass.totalWidth = l->tableManager().totalWidth(pass.shown.size());
    pass.lineHeight = organization.laneHeight();
    pass.resources = &view_->tableResources();
    pass.cellFont = makeWxFont(pass.resources->cellFont);
    pass.boldFont = makeWxFont(pass.resources->boldCellFont);
    // Off screen the selection and highlight members keep their defaults, so code that reads them
    // has to test the screen flag first.
    if (screen) {
        pass.selection = view_->getSelection();
        pass.highlight = view_->highlightColour();
        pass.highlightText = view_->highlightTextColour();
    }
    const SightLines lines = l->getSightlines();
    // Rows are marked only while the project is updating and the data date line is shown as well.
    pass.markUpdatePeriod = p->isUpdating() && lines.dataDateShown;
    pass.updatePeriodColour = lines.lightDataDateColour();
    const ActivityManager* manager = activityManager();
    // Used only to size the count box of rolled-up headings; without a manager it is 0.
    pass.activityTotal = manager ? manager->activityCount() : 0;

    const double top = position.y;
    const double bottom = position.y + size.y;
    // Rows that end above the area are passed over unseen.
    const std::vector<OrganizedItem*>& rows = organization.getRows();
    // Lets a long table start near the visible area instead of testing each row from the
    // beginning. An area of negative height starts at row 0 instead.
    const std::size_t first = size.y >= 0 ? organization.paintIndex().firstRowReaching(top) : 0;
    for (std::size_t k = first; k < rows.size(); ++k) {
        const OrganizedItem* item = rows[k];
        if (item->kind() == OrganizedItemKind::BarActivity) {
            const auto& row = static_cast<const OrganizedBarActivity&>(*item);
            // On screen rows are culled by their tops; a page takes only
            // whole rows.
            const double edge = screenCulling ? row.top : row.top + row.height;
            // Ending the loop here relies on the rows being ordered from top to bottom. With an
            // area from 0 to 100, a row at 90 of height 20 has the edge 90 on screen and is drawn,
            // but 110 on a page, where it ends the pass.
            if (edge > bottom)
                break;
            if (edge < top)
                continue;
            renderListActivityRow(pass, row);
        } else if (item->kind() == OrganizedItemKind::CodeValueGroup) {
            const auto& group = static_cast<const OrganizedActivityCodeValue&>(*item);
            // A group's band runs behind all its rows, so the test uses its whole height: a
            // heading that has scrolled out above is still drawn while its band reaches into the
            // area.
            if (group.top + std::trunc(group.height) < top)
                continue;
            // A group below the area is passed over without ending the loop; the next activity row
            // past the bottom does that.
            if (group.top <= bottom)
                renderListCodeHeading(pass, group);
        }
    }
    return 1;
}

// Queues one line per compared storepoint. The key line, that of the row's own storepoint, also
// supplies the borders, the background and the mouse regions for the full height of the row; the
// other lines add only a band and their texts.
void ScheduleVisualizer::renderListActivityRow(const ListPass& pass,
                                               const OrganizedBarActivity& row)
{
    const Activity* key = row.activity();
    if (row.hidden || !key)
        return;
    const RowColours colours = rowColours(pass, *key, row.storepoint().get());
    const double rowY = std::trunc(row.top);
    const double rowHeight = std::trunc(row.height);
    const auto& comparisons = pass.layout->comparisons();
    const bool several = comparisons.size() > 1;

    for (std::size_t i = 0; i < comparisons.size(); ++i) {
        const Comparison& comparison = comparisons[i];
        const Activity* activity = row.activityIn(comparison.storepoint);
        // The line of a storepoint without this activity stays blank. The lines after it do not
        // move up, because their position comes from the index: with a row at 100 and lines of 20,
        // index 2 is at 140 regardless.
        if (!activity)
            continue;
        const bool keyLine = comparison.storepoint == row.storepoint();
        const double lineY = std::trunc(rowY + static_cast<double>(i) * pass.lineHeight);
        // In a selected row the other lines take the highlight too, so their storepoint tints give
        // way to it.
        const RenderBrush band = colours.selected
                                     ? colours.brush
                                     : solid(listcolours::comparisonTint(comparison.colour()));

        pass.forEachVisibleColumn([&](double x, const ViewableColumn& column, std::size_t) {
            TableCell cell = pass.table->cellText(column, comparison.storepoint, *activity);
            // The id is the same for all lines, so it appears once, on the key line, and in bold
            // when there are other lines to tell it from.
            if (column.column.kind == ColumnKind::Id) {
                if (!keyLine)
                    cell.text.clear();
                else if (several)
                    cell.bold = true;
            }
            // The name comes from the comparison and replaces whatever text the table gave for
            // this column.
            if (column.column.kind == ColumnKind::Storepoint)
                cell.text = comparison.name();

            if (keyLine) {
                if (isFocusedCell(pass, *key, column.column)) {
                    queue_.add<RO_Rectangle>(pass.context, x, rowY, column.width, rowHeight,
                                             kBorderLayer, colours.pen, RenderBrush());
                    // The focused cell gets a second frame one unit inside the first, in the
                    // highlight's text colour so that it stands out from the highlight fill.
                    queue_.add<RO_Rectangle>(pass.context, x + 1, rowY + 1, column.width - 2,
                                             rowHeight - 2, kBandLayer,
                                             onePixel(pass.highlightText), RenderBrush());
                } else {
                    queue_.add<RO_Rectangle>(pass.context, x, rowY, column.width, rowHeight,
                                             kBorderLayer, colours.pen, RenderBrush());
                }
                // Starts at the row's top and not at the line's, so the cell is filled for its
                // full height even when the key storepoint is not the first one compared.
                queue_.add<RO_Rectangle>(pass.context, x, rowY, column.width, rowHeight,
                                         kBackgroundLayer, RenderPen(), colours.brush);
            } else {
                // One unit wider and higher than the cell, so that neighbouring bands overlap and
                // leave no seam.
                queue_.add<RO_Rectangle>(pass.context, x, lineY, column.width + 1,
                                         pass.lineHeight + 1, kBandLayer, RenderPen(), band);
            }

            const wxColour text = cell.dimmed ? listcolours::greyed(colours.text) : colours.text;
            const wxFont& font = cell.bold ? pass.boldFont : pass.cellFont;
            // The text keeps 3 units clear on either side: a column 100 wide leaves 94 for it, and
            // the rest is clipped.
            queue_.add<RO_ClippedText>(
                pass.context, x + 3, lineY, column.width - 6, pass.lineHeight, cell.text,
                kTextLayer, alignmentFlag(cell.alignment) | wxALIGN_CENTER_VERTICAL, text, font, 1);

            // One region per cell is enough, since it covers the full row height and thus all the
            // storepoints' lines.
            if (keyLine) {
                auto region = std::make_unique<MR_CLCCell>(
                    key, column.column,
                    MR_Rectangle(x, rowY, column.width + 1, rowHeight + 1, kCellZ), kCellZ);
                // Measured in the font the text is drawn with, as bold runs wider, and against the
                // cairo context when there is one.
                const wxSize extent = pass.context
                                          ? quelb::measureText(cell.text, font, pass.context)
                                          : quelb::measureText(cell.text, font);
                // Only a text too long for its column gets a tooltip: at a width of 100, one of 96
                // does and one of 95 does not.
                if (extent.x > column.width - 5)
                    region->setTooltip(cell.text);
                pass.regions->add(std::move(region));
            }
        });
    }
}
