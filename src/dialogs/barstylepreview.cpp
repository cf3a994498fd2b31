/*
 * Turns a bar style into bitmaps for buttons and grid cells by handing drawing steps to the
 * chart's visualizer. Both render functions work out positions first, then pass lambdas to
 * drawPreview, which supplies the cairo context. A part button goes through labelOf to tell label
 * parts from bar parts, while a grid cell goes through a name lookup and naturalBarHeight to find
 * its scale. The style and the visualizer are borrowed, so both must stay alive while a picture is
 * made.
 */
#include "dialogs/barstylepreview.h"

#include <algorithm>
#include <cmath>

#include <glog/logging.h>
#include <wx/dc.h>
#include <wx/settings.h>

#include "chart/schedulevisualizer.h"
#include "dialogs/previewbitmap.h"
#include "render/textmeasure.h"

namespace {

// The box a marker is centred in, cut to whole units.
wxRect markerBox(double x, double y, double width, double height)
{
    // Position and size are cut separately and towards zero: x 7.5 with width 15 covers 7 to 22.
    return wxRect(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)),
                  static_cast<int>(std::trunc(width)), static_cast<int>(std::trunc(height)));
}

}  // namespace

const BarTextInfo* labelOf(const BarDrawingInfo& style, BarStylePart part)
{
    // The cast picks the overload below, so the part-to-label table exists once. That overload
    // only takes an address, and the result becomes const again on return.
    return labelOf(const_cast<BarDrawingInfo&>(style), part);
}

BarTextInfo* labelOf(BarDrawingInfo& style, BarStylePart part)
{
    switch (part) {
        case BarStylePart::TopLeftText:
            return &style.topLeftText;
        case BarStylePart::TopCenterText:
            return &style.topCenterText;
        case BarStylePart::TopRightText:
            return &style.topRightText;
        case BarStylePart::MiddleLeftText:
            return &style.middleLeftText;
        case BarStylePart::MiddleRightText:
            return &style.middleRightText;
        case BarStylePart::BottomLeftText:
            return &style.bottomLeftText;
        case BarStylePart::BottomCenterText:
            return &style.bottomCenterText;
        case BarStylePart::BottomRightText:
            return &style.bottomRightText;
        // None, both endpoints and the centre bar end here. renderPartPreview relies on the null
        // to go on to its bar drawing.
        default:
            return nullptr;
    }
}

wxBitmap renderPartPreview(ScheduleVisualizer* visualizer, const BarDrawingInfo* style,
                           BarStylePart part, const wxSize& size, int leftEndpointWidth,
                           bool selected)
{
    // A size of zero or less still gives a picture of at least one by one.
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    const auto draw = [&](cairo_t* context) {
        if (!style)
            return;
        const int bar = style->bar.height;
        // Whole-number halves keep the bar on whole units: height 25 and bar 10 give 12 - 5 = 7.
        const double barTop = h / 2 - bar / 2;
        if (const BarTextInfo* label = labelOf(*style, part)) {
            const wxString text = wxString::FromUTF8(barLabelFieldName(label->field));
            if (label->field == BarLabelField::None || text.empty())
                return;
            const wxSize extent = quelb::measureText(text, makeWxFont(label->font), context);
            const double y = h / 2 - extent.y / 2;
            // Labels right of the bar start 5 units in from the left edge.
            double x = 5;
            switch (part) {
                case BarStylePart::TopLeftText:
                case BarStylePart::MiddleLeftText:
                case BarStylePart::BottomLeftText:
                    // Labels left of the bar end 5 units before the right edge: width 80 and text
                    // 50 give 25. Text wider than the button gets a negative x and loses its
                    // beginning, not its end.
                    x = w - extent.x - 5;
                    break;
                case BarStylePart::TopCenterText:
                case BarStylePart::BottomCenterText:
                    x = leftEndpointWidth / 2;
                    break;
                default:
                    break;
            }
            visualizer->queueBarLabel(context, {x, y}, *label, text);
            return;
        }
        switch (part) {
            case BarStylePart::LeftEndpoint:
                visualizer->queueActivityEndpoint(context, style->leftEndpoint, wxRect(0, 0, w, h),
                                                  false);
                // The bar starts in the middle, under the symbol, and runs out of the picture: at
                // width 60 it spans 30 to 100, so its far end is not seen.
                visualizer->queueActivityBar(context, w + 10, {double(w / 2), barTop}, style->bar);
                break;
            case BarStylePart::CenterBar:
                // Starting 5 units before the left edge and ending 5 past the right one keeps both
                // ends of the bar out of sight.
                visualizer->queueActivityBar(context, w + 10, {-5.0, barTop}, style->bar);
                break;
            case BarStylePart::RightEndpoint:
                visualizer->queueActivityEndpoint(context, style->rightEndpoint, wxRect(0, 0, w, h),
                                                  false);
                // Mirror of the left endpoint: at width 60 the bar spans -30 to 30 and ends in the
                // middle.
                visualizer->queueActivityBar(context, w, {double(-(w / 2)), barTop}, style->bar);
                break;
            default:
                break;
        }
    };
    const auto frame = [&](cairo_t* context) {
        if (!selected)
            return;
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        cairo_set_source_rgb(context, highlight.Red() / 255.0, highlight.Green() / 255.0,
                             highlight.Blue() / 255.0);
        cairo_set_line_width(context, 2);
        // The 2-unit line is centred on this rectangle, so it covers units 2 to 4 from each edge.
        cairo_rectangle(context, 3, 3, w - 6, h - 6);
        cairo_stroke(context);
    };
    return drawPreview(w, h, *wxWHITE, visualizer, draw, frame);
}

int naturalBarHeight(const BarDrawingInfo& style)
{
    const int bar = style.bar.height;
    // The eighth is a whole-number division: 20 gives 22, and heights below 8 gain nothing. The
    // floor of 0 keeps a negative height out of the scale computed from this.
    int natural = std::max(bar + bar / 8, 0);
    natural = std::max(natural, style.leftEndpoint.effectiveSize().y);
    natural = std::max(natural, style.rightEndpoint.effectiveSize().y);
    return natural;
}

wxBitmap renderBarPreview(ScheduleVisualizer* visualizer, const BarDrawingInfo& style,
                          const wxSize& size, const wxColour& background)
{
    const int natural = naturalBarHeight(style);
    // Rows lower than the bar shrink it; it is never enlarged.
    const double s = natural == 0 ? 1.0 : std::min(1.0, double(size.y) / natural);
    // The cell's size in unscaled drawing units: a 100 by 20 cell with natural height 40 has scale
    // 0.5 and becomes 200 by 40. A cell height of zero would make the scale zero here, so callers
    // must rule it out.
    const double W = size.x / s;
    const double H = size.y / s;
    const int bar = style.bar.height;
    // Each end gets an eighth of the cell's width, or its symbol's width if larger: a cell 100
    // wide gives 12, and a symbol of 16 raises that to 16.
    const double leftW = std::max<double>(size.x / 8, style.leftEndpoint.effectiveSize().x);
    const double rightW = std::max<double>(size.x / 8, style.rightEndpoint.effectiveSize().x);
    const auto draw = [&](cairo_t* context) {
        cairo_scale(context, s, s);
        // The box is centred on the bar's start: with a left width of 16 it spans 8 to 24 around
        // 16.
        visualizer->queueActivityEndpoint(context, style.leftEndpoint,
                                          markerBox(leftW / 2, 0, leftW, H), false);
        visualizer->queueActivityBar(context, static_cast<int>(std::trunc(W - leftW - rightW)),
                                     {std::trunc(leftW), std::trunc(H / 2 - bar / 2)}, style.bar);
        // This box is centred one cell pixel before the bar's end. Unscaled, with width 100 and
        // both ends 16, the bar spans 16 to 84 and the box 75 to 91.
        visualizer->queueActivityEndpoint(
            context, style.rightEndpoint,
            markerBox((size.x - 1) / s - rightW / 2 - rightW, 0, rightW, H), false);
    };
    return drawPreview(size.x, size.y, background, visualizer, draw);
}

GridCellBarRenderer::GridCellBarRenderer(ScheduleVisualizer* visualizer, StyleLookup lookup)
    : visualizer_(visualizer), lookup_(std::move(lookup))
{
}

void GridCellBarRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect,
                               int row, int, bool)
{
    // The style is looked up on each paint and the pointer is not kept, so edits to the style list
    // cannot leave a stale one behind here.
    const BarDrawingInfo* style = lookup_ ? lookup_(grid.GetCellValue(row, 0)) : nullptr;
    if (!style) {
        LOG(ERROR) << "Bar grid cell render failed because the bar could not be found in the "
                      "ProjectManager";
        return;
    }
    // Also keeps a zero height away from the division by the scale in renderBarPreview.
    if (rect.width <= 0 || rect.height <= 0)
        return;
    dc.DrawBitmap(renderBarPreview(visualizer_, *style, rect.GetSize(), attr.GetBackgroundColour()),
                  rect.GetTopLeft());
}

wxSize GridCellBarRenderer::GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int)
{
    // A fixed size is enough because the bar is fitted to whatever cell it gets.
    return wxSize(50, 20);
}

wxGridCellRenderer* GridCellBarRenderer::Clone() const
{
    // The grid's reference counting takes over the new renderer. It shares the visualizer pointer
    // and holds its own copy of the lookup.
    return new GridCellBarRenderer(visualizer_, lookup_);
}
