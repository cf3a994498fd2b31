// What the network diagram shows besides its nodes and lines: the column of
// line numbers at its left (drawn by the line-number window and, in two
// columns, by the printout), and the loose texts and images the user places
// on the diagram, anchored by a date and a line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include <wx/tokenzr.h>

#include "chart/imageoperation.h"
#include "chart/networkregions.h"
#include "chart/networkscale.h"
#include "chart/renderoperations.h"
#include "chart/schedulevisualizer.h"
#include "chart/textoperations.h"
#include "chart/visualizerview.h"
#include "layout/layoutdata.h"
#include "organize/networkorganization.h"
#include "project/projectdata.h"
#include "render/textmeasure.h"

namespace {

// Each of the three methods here turns layout or project data into operations on the shared render
// queue; nothing is painted directly. They share one vertical scale: the layout's line height is
// brought to the view's zoom (1.0 without a view) as H, and line n lies at n times H. The
// line-number column adds no mouse regions, while loose texts and images add one or more for each
// item they queue. Within the queue a lower layer number ends up in front, so the numbers passed
// decide what covers what, not the order of the calls. A missing layout, or a missing project for
// the line numbers, still counts as success and returns true.
wxColour grey(int level)
{
    return wxColour(level, level, level);
}

RenderPen noPen()
{
    return RenderPen(PenDescription{grey(0), 1, DrawStyle::Transparent});
}

RenderBrush noBrush()
{
    return RenderBrush(BrushDescription{grey(0), DrawStyle::Transparent});
}

RenderBrush greyBrush(int level)
{
    return RenderBrush(BrushDescription{grey(level), DrawStyle::Solid});
}

RenderPen greyPen(int level)
{
    return RenderPen(PenDescription{grey(level), 1, DrawStyle::Solid});
}

const wxFont& numeralFont(int points)
{
    FontDescription font;
    font.face = "Arial";
    font.family = FontFamily::Swiss;
    return networkFontAtPoints(font, points);
}

}  // namespace

// --- Line numbers ----------------------------------------------------------------

bool ScheduleVisualizer::renderNetworkLineNumbers(cairo_t* context, const wxPoint& origin,
                                                  const wxSize& size, MouseRegionList&,
                                                  int headerHeight, bool allLines,
                                                  bool rightAligned)
{
    const LayoutData* l = layout();
    ProjectData* p = project();
    if (!l || !p)
        return true;
    const double zoom = view_ ? view_->zoom(-1) : 1.0;
    // Kept at 1 or more because the numeral size below divides by it.
    const uint32_t unscaled = std::max<uint32_t>(l->networkLineHeight(), 1);
    const int H = networkLineHeightAt(l->networkLineHeight(), zoom);
    const NetworkOrganization& organization = p->networkOrganization();
    const int64_t L = static_cast<int64_t>(std::trunc(organization.lineCount()));
    const int64_t U = static_cast<int64_t>(std::trunc(organization.extraLines()));
    const int ox = origin.x;
    const int oy = origin.y;
    // One less than the width, so the vertical rule drawn at ox + W still falls inside the column.
    const int W = size.x - 1;
    const int T = std::max(headerHeight, 0);
    // The numeral size follows the ratio of the zoomed to the plain line height and stops at 10.
    // With a plain height of 40, H 40 gives 30 and is cut to 10, H 10 gives 8, and H 9 gives 7,
    // which switches to the sparse numbering below.
    const int s = static_cast<int>(std::min(10.0, std::trunc(30.0 * H / unscaled + 0.5)));

    int64_t first = 0;
    int64_t last = L;
    // Without extra lines the range follows the scroll position, with two lines to spare at either
    // end, and may run past the last line. With oy 400, H 40 and a height of 200 it starts at 8
    // and reaches at least 17. With extra lines it is exactly 0 to L, so no number is given to the
    // rows below the diagram.
    if (U <= 0) {
        first = std::max<int64_t>(0, oy / H - 2);
        last = std::max<int64_t>((int64_t{oy} + size.y) / H + 2, L);
    }

    // Back to front: the area's ground at 193, the paler numbered part at 192, the numbers and the
    // rule at 191, and the header at 190. The header has to keep the lowest number, since numbers
    // scrolled up under it are hidden only by being covered.
    queue_.add<RO_Rectangle>(context, ox, oy, W, size.y, 193, noPen(), greyBrush(236));
    // The extra half line makes this ground end at the separator below the last line: with L 3 and
    // H 40 it is 140 high, and that separator lies at 3 * 40 + 20 = 140 below the header.
    queue_.add<RO_Rectangle>(context, ox, T, W, static_cast<double>(L * H + H / 2), 192, noPen(),
                             greyBrush(246));
    queue_.add<RO_Rectangle>(context, ox, oy, W, T, 190, noPen(), greyBrush(210));
    queue_.add<RO_Line>(context, ox + W, oy, ox + W, int64_t{oy} + size.y, 191, greyPen(210));

    const wxFont& small = numeralFont(8);
    const wxFont& large = numeralFont(std::max(s, 1));
    const int64_t areaBottom = int64_t{oy} + size.y;
    for (int64_t n = first; n <= last; ++n) {
        // A line's centre is at n * H + T, so the separator sits half a line lower, midway to the
        // next one. With n 3, H 40 and T 20 the centre is 140 and the separator 160.
        const int64_t b = n * H + H / 2 + T;
        const wxColour colour = n > L ? grey(150) : grey(50);
        const wxString text = wxString::Format("%lld", static_cast<long long>(n));
        int separator = 0;
        if (s <= 7) {
            if (n % 5 == 0 && n != 0) {
                const wxSize m = quelb::measureText(text, small, context);
                // The text's lower edge is set two units above the centre of the next line. With n
                // 5, H 8, a text height of 11 and T 0, it starts at 35 and ends at 46, around the
                // line's centre at 40.
                queue_.add<RO_Text>(context, ox + W / 2 - m.GetWidth() / 2,
                                    static_cast<double>(n * H + H - m.GetHeight() + T - 2), text,
                                    191, colour, small);
            }
            separator = n % 5 == 0 ? 210 : (n < L ? 235 : 225);
        } else {
            if (n != 0) {
                const wxSize m = quelb::measureText(text, large, context);
                const int x = rightAligned ? ox + W - m.GetWidth() - 3 : ox + 3;
                queue_.add<RO_Text>(context, x, static_cast<double>(n * H - m.GetHeight() / 2 + T),
                                    text, 191, colour, large);
            }
            separator = n < L ? 210 : 200;
        }
        queue_.add<RO_Line>(context, ox, static_cast<double>(b), ox + W, static_cast<double>(b),
                            192, greyPen(separator));
        // Tested after drawing, so the first separator beyond the area is still queued. With
        // allLines set the loop goes on to the last line whatever the visible height.
        if (!allLines && b > areaBottom)
            break;
    }
    return true;
}

// --- Loose texts --------------------------------------------------------------------

bool ScheduleVisualizer::renderNetworkLooseTexts(cairo_t* context, MouseRegionList& regions)
{
    const LayoutData* l = layout();
    if (!l)
        return true;
    const double zoom = view_ ? view_->zoom(-1) : 1.0;
    const int H = networkLineHeightAt(l->networkLineHeight(), zoom);
    const int selected = view_ ? view_->selectedLooseText() : -1;
    const bool printing = view_ && view_->isPrinting();
    for (const auto& [id, text] : l->looseTexts()) {
        // A text read from a file may lack its date: there is nowhere to
        // put it.
        if (!text || text->date.is_special())
            continue;
        const double x = std::trunc(timeToDevice(text->date));
        // The product is taken in 64 bits so that a large line number cannot overflow int. The
        // text's top edge, not its middle, lies on the line's position.
        const double y0 = static_cast<double>(int64_t{text->line} * H);
        FontDescription face = text->font;
        // The zoomed size is kept between 1 and 10000 points: 12 points at zoom 0.05 would
        // truncate to 0 and become 1.
        const wxFont& font = networkFontAtPoints(
            face, static_cast<int>(std::clamp(std::trunc(face.points * zoom), 1.0, 10000.0)));
        // Every line is as high as the font's letters reach, whatever its
        // own ink: the measurer gives a line's ink, which a space or a line
        // of small letters would shrink.
        const int lineHeight = quelb::measureText("Mg", font, context).GetHeight();
        double y = y0;
        double blockWidth = 0;
        double blockHeight = 0;
        // This mode also returns empty pieces, including one after a trailing line break, so blank
        // lines the user typed still take up room.
        wxStringTokenizer pieces(text->text(), "\n", wxTOKEN_RET_EMPTY_ALL);
        while (pieces.HasMoreTokens()) {
            wxString piece = pieces.GetNextToken();
            // An empty line keeps its height.
            if (piece.empty())
                piece = " ";
            const wxSize m = quelb::measureText(piece, font, context);
            queue_.add<RO_Text>(context, x, y, piece, 190, text->colour(), font);
            blockWidth = std::max<double>(blockWidth, m.GetWidth());
            // Block height and y advance by the same truncated step, so the frame and the regions
            // fit the lines as drawn. A line height of 15 adds 14.25, giving 14 after the first
            // line and 28 after the second.
            blockHeight = std::trunc(blockHeight + 0.95 * lineHeight);
            y = std::trunc(y + 0.95 * lineHeight);
        }
        if (id == selected && !printing) {
            const wxColour highlight = view_ ? view_->highlightColour() : wxColour(51, 136, 170);
            queue_.add<RO_Rectangle>(context, x - 4, y0 - 4, blockWidth + 8, blockHeight + 8, 190,
                                     RenderPen(PenDescription{highlight, 4, DrawStyle::Solid}),
                                     noBrush());
        }
        // Two regions for each text, selected or not: the outer one has the bounds of the
        // selection frame, four units beyond the block, and the inner one covers the block alone
        // with a lower layer number. The last argument tells them apart.
        regions.add(std::make_unique<MR_NetworkLooseText>(x - 4, y0 - 4, blockWidth + 8,
                                                          blockHeight + 8, 191.0, id, true));
        regions.add(std::make_unique<MR_NetworkLooseText>(x, y0, blockWidth, blockHeight, 190.0, id,
                                                          false));
    }
    return true;
}

// --- Loose images -------------------------------------------------------------------

bool ScheduleVisualizer::renderNetworkLooseImages(cairo_t* context, MouseRegionList& regions)
{
    const LayoutData* l = layout();
    if (!l)
        return true;
    const double zoom = view_ ? view_->zoom(-1) : 1.0;
    const int H = networkLineHeightAt(l->networkLineHeight(), zoom);
    const int selected = view_ ? view_->selectedLooseImage() : -1;
    const bool printing = view_ && view_->isPrinting();
    const MouseFeedback feedback = view_ ? view_->mouseFeedback() : MouseFeedback();
    const RenderPen sizerPen(PenDescription{wxColour(51, 136, 170), 1, DrawStyle::Solid});
    const RenderBrush sizerBrush(BrushDescription{wxColour(51, 136, 170), DrawStyle::Solid});

    for (const auto& [id, image] : l->looseImages()) {
        // Without a usable source picture there is nothing to scale, and a special date has no
        // place on the time axis.
        if (!image || !image->sourceImage().IsOk() || image->date.is_special())
            continue;
        const double x = timeToDevice(image->date);
        const double y = static_cast<double>(int64_t{image->line} * H);
        const wxImage scaled = image->scaledImage(zoom);
        // A failed scaling gives a size of zero rather than skipping the image, so the code below
        // must cope with empty rectangles.
        const double w = scaled.IsOk() ? scaled.GetWidth() : 0;
        const double h = scaled.IsOk() ? scaled.GetHeight() : 0;
        double xs = x, ys = y, ws = w, hs = h;
        if (id == selected) {
            if (feedback.imageResize) {
                // One amount serves both sides: the picture keeps its
                // proportions.
                const double d = feedback.imageResize->amount;
                // The corner opposite the dragged one stays put. For corner 0 with x 200, w 100
                // and d 10, the left edge moves to 210 and the width drops to 90, so the right
                // edge remains at 300. A positive amount shrinks at the left corners (0 and 2) and
                // enlarges at the right ones (1 and 3).
                switch (feedback.imageResize->corner) {
                    case 0:
                        xs = x + d, ys = y + d, ws = w - d, hs = h - d;
                        break;
                    case 1:
                        ys = y - d, ws = w + d, hs = h + d;
                        break;
                    case 2:
                        xs = x + d, ws = w - d, hs = h - d;
                        break;
                    case 3:
                        ws = w + d, hs = h + d;
                        break;
                    default:
                        break;
                }
            }
            if (!printing)
                queue_.add<RO_Rectangle>(context, xs - 1, ys - 1, ws + 2, hs + 2, 399,
                                         RenderPen(PenDescription{grey(0), 1, DrawStyle::Dot}),
                                         noBrush());
            // A corner's number has the meaning it has in the switch above. The drawn triangle has
            // legs of 6 units, the one that takes the mouse legs of 12, so the handle is easier to
            // catch than it looks.
            struct Handle {
                int corner;
                RegionPoint drawn[3];
                RegionPoint hit[3];
            };
            const double r = xs + ws;
            const double b = ys + hs;
            const Handle handles[] = {
                {0,
                 {{xs - 3, ys - 3}, {xs - 3, ys + 3}, {xs + 3, ys - 3}},
                 {{xs - 6, ys - 6}, {xs - 6, ys + 6}, {xs + 6, ys - 6}}},
                {2,
                 {{xs - 3, b + 2}, {xs - 3, b - 4}, {xs + 3, b + 2}},
                 {{xs - 6, b + 5}, {xs - 6, b - 7}, {xs + 6, b + 5}}},
                {1,
                 {{r + 3, ys - 3}, {r + 3, ys + 3}, {r - 3, ys - 3}},
                 {{r + 6, ys - 6}, {r + 6, ys + 6}, {r - 6, ys - 6}}},
                {3,
                 {{r + 3, b + 2}, {r + 3, b - 4}, {r - 3, b + 2}},
                 {{r + 6, b + 5}, {r + 6, b - 7}, {r - 6, b + 5}}},
            };
            for (const Handle& handle : handles) {
                // Printing leaves out the handles' triangles, but their mouse regions are still
                // added.
                if (!printing)
                    queue_.add<RO_Triangle>(context, handle.drawn[0].x, handle.drawn[0].y,
                                            handle.drawn[1].x, handle.drawn[1].y, handle.drawn[2].x,
                                            handle.drawn[2].y, 399, sizerPen, sizerBrush);
                regions.add(std::make_unique<MR_NetworkLooseImageSizer>(
                    handle.hit[0], handle.hit[1], handle.hit[2], 399.0, id, handle.corner));
            }
        }
        // Uses the resized bounds, so the region follows the outline during a drag. Its layer,
        // 400, is one above the handles' 399, which keeps the handles in front where they overlap
        // the picture.
        regions.add(std::make_unique<MR_NetworkLooseImage>(xs, ys, ws, hs, 400.0, id, true, view_));
        // While a resize is in progress the picture keeps its size; the
        // outline and the handles show the new one.
        if (cairo_surface_t* surface = image->surface(zoom))
            queue_.add<RO_Image>(context, surface, x, y, w, h, 400);
    }
    return true;
}
