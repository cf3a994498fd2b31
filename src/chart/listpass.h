// What one pass over the activity table's rows reads, gathered once by
// ScheduleVisualizer::renderListCells and handed to the row renderers, and
// the colour arithmetic the rows share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <cairo.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "chart/renderoperations.h"
#include "layout/codeoption.h"
#include "layout/column.h"
#include "layout/layoutdata.h"

class ActivitySelection;
class MouseRegionList;
class Storepoint;
class TableManager;
struct TableResources;

struct ListPass {
    cairo_t* context = nullptr;
    // The visible area in table coordinates.
    wxPoint position;
    wxSize size;
    // -1 for every column.
    int maxColumns = -1;
    // On screen: selection colours and the focus frame.
    bool screen = true;
    MouseRegionList* regions = nullptr;

    const LayoutData* layout = nullptr;
    const TableManager* table = nullptr;
    std::vector<CodeOption> shown;
    std::vector<ViewableColumn> columns;
    // Where the activity columns start: one nest padding per shown option.
    int indent = 0;
    int totalWidth = 0;
    // One line per comparison.
    double lineHeight = 18.0;

    const TableResources* resources = nullptr;
    wxFont cellFont;
    wxFont boldFont;
    std::shared_ptr<ActivitySelection> selection;
    wxColour highlight;
    wxColour highlightText;
    // Rows whose activity touches the update period are tinted in this
    // colour while the project is in update mode with the data date shown.
    bool markUpdatePeriod = false;
    wxColour updatePeriodColour;
    // Activities in the layout's storepoint: the widest roll-up count.
    std::size_t activityTotal = 0;

    int right() const { return position.x + size.x; }
    int bottom() const { return position.y + size.y; }

    // Calls f(x, column, index) for each column that lies in the visible
    // columns, left to right from the indent; x steps by whole units.
    template <class F>
    void forEachVisibleColumn(F&& f) const
    {
        double x = indent;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (maxColumns >= 0 && static_cast<int>(i) >= maxColumns)
                break;
            if (x >= right())
                break;
            const ViewableColumn& column = columns[i];
            if (x + column.width >= position.x)
                f(x, column, i);
            x = static_cast<double>(static_cast<int64_t>(x + column.width));
        }
    }
};

// What the table's rows and group headings draw with alike.
namespace listdrawing {

// Layers, bottom to top.
constexpr int32_t kBackgroundLayer = 12;
constexpr int32_t kBandLayer = 11;
constexpr int32_t kBorderLayer = 10;
constexpr int32_t kTextLayer = 1;

unsigned char clampChannel(int v);
RenderBrush solid(const wxColour& colour);
RenderPen onePixel(const wxColour& colour);
// A cell's alignment as text flags.
int32_t alignmentFlag(int32_t alignment);

}  // namespace listdrawing

namespace listcolours {

// Each channel the integer part of (a + b) / 2 + 0.5; opaque.
wxColour average(const wxColour& a, const wxColour& b);
// The band of a compared storepoint: with m the brightest channel, each
// channel 235 + 20 * c / m in whole numbers; black stays black.
wxColour comparisonTint(const wxColour& colour);
// Each channel plus 150, at most 255.
wxColour greyed(const wxColour& colour);

}  // namespace listcolours
