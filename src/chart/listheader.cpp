// The activity table's header row: the indent over the group levels, then
// one captioned cell per column with its move and resize region.
#include <memory>

#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "chart/textoperations.h"
#include "chart/visualizerview.h"
#include "layout/drawingresources.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"

namespace {

// Lower layers are painted over higher ones, so a caption on layer 1 stays visible over its cell's
// filled rectangle on layer 10.
constexpr int32_t kHeaderLayer = 10;
constexpr int32_t kHeaderTextLayer = 1;
constexpr double kColumnZ = 5;
constexpr double kBodyZ = 10;
// In region lists the lower z lies on top. The grip's 5 is less than the body's 10 because the two
// rectangles overlap at a column's right edge.
constexpr double kGripZ = 5;
// The grip is this wide, centred on the column's right edge.
constexpr double kGripWidth = 4;

int32_t horizontalFlags(int32_t alignment)
{
    switch (alignment) {
        case TableManager::HCentre:
            return wxALIGN_CENTER_HORIZONTAL;
        case TableManager::HRight:
            return wxALIGN_RIGHT;
        // Zero is the left alignment of wxWidgets, and it leaves the vertical flag unchanged when
        // the two are combined.
        default:
            return 0;
    }
}

int32_t verticalFlags(int32_t alignment)
{
    switch (alignment) {
        case TableManager::VCentre:
            return wxALIGN_CENTER_VERTICAL;
        case TableManager::VBottom:
            return wxALIGN_BOTTOM;
        default:
            return 0;
    }
}

}  // namespace

int ScheduleVisualizer::codeIndent(int level) const
{
    const LayoutData* l = layout();
    return l ? level * l->tableManager().nestPadding() : 0;
}

int ScheduleVisualizer::renderListHeader(cairo_t* context, const wxSize& headerSize,
                                         MouseRegionList& regions, const TableManager& table)
{
    const TableResources& resources =
        view_ ? view_->tableResources() : DrawingResources::builtIn().table;
    const RenderPen pen(resources.headerLinePen);
    const RenderBrush brush(BrushDescription{table.backgroundColour(), DrawStyle::Solid});
    const wxFont font = makeWxFont(table.font());
    const double height = headerSize.y;

    const LayoutData* l = layout();
    const std::size_t levels = l ? l->shownCodeOptions().size() : 0;
    // One padding per shown code, matching ListPass::indent: three codes at a padding of 10 start
    // the first column at 30.
    const int indent = table.nestPadding() * static_cast<int>(levels);
    queue_.add<RO_Rectangle>(context, 0, 0, indent, height, kHeaderLayer, pen, brush);

    const int32_t flags =
        horizontalFlags(table.horizontalAlignment()) | verticalFlags(table.verticalAlignment());
    double x = indent;
    for (const ViewableColumn& column : table.columns()) {
        queue_.add<RO_Rectangle>(context, x, 0, column.width, height, kHeaderLayer, pen, brush);
        queue_.add<RO_ClippedText>(context, x, 0, column.width, height, column.name,
                                   kHeaderTextLayer, flags, table.fontColour(), font, 1);
        // For a column at 100 with a width of 80 the grip runs from 178 to 182, two units into the
        // next column. Adding leaves the list unsorted.
        regions.add(std::make_unique<MR_CLCHeader>(
            column.column, MR_Rectangle(x, 0, column.width, height, kBodyZ),
            MR_Rectangle(x + column.width - kGripWidth / 2, 0, kGripWidth, height, kGripZ),
            kColumnZ));
        // Cutting to whole units repeats the step in ListPass::forEachVisibleColumn; the two must
        // change together or captions drift off their cells. From 20, a width of 50.5 leads to 70.
        x = static_cast<double>(static_cast<int64_t>(x + column.width));
    }
    return 1;
}
