/*
 * Times paints and draws the resulting figures over the chart. A paint calls startFrame() before
 * its work and finishFrame() after it, which hands the elapsed time to recordFrame(). That keeps
 * the last time, the running total and the frame count, from which overlayText() derives its
 * rates. renderOverlay() executes a frame and the text directly on the context, the frame first so
 * that the text lies on top.
 */
#include "chart/renderstatistics.h"

#include <cstdio>

#include <wx/font.h>

#include "chart/renderoperations.h"
#include "chart/textoperations.h"

namespace {

constexpr double kOverlayWidth = 160;
constexpr double kOverlayHeight = 48;

const wxFont& overlayFont()
{
    // Built on the first overlay drawn and kept for the later ones.
    static const wxFont font(wxFontInfo(7)
                                 .FaceName("Bitstream Vera Sans Mono")
                                 .Family(wxFONTFAMILY_DEFAULT)
                                 .Style(wxFONTSTYLE_NORMAL)
                                 .Weight(wxFONTWEIGHT_NORMAL));
    return font;
}

}  // namespace

RenderStatistics& RenderStatistics::shared()
{
    static RenderStatistics statistics;
    return statistics;
}

void RenderStatistics::startFrame()
{
    started_ = std::chrono::steady_clock::now();
}

void RenderStatistics::finishFrame(int32_t objects)
{
    const auto elapsed = std::chrono::steady_clock::now() - started_;
    recordFrame(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count(), objects);
}

void RenderStatistics::recordFrame(int64_t nanoseconds, int32_t objects)
{
    frames_ += 1;
    total_ += nanoseconds;
    last_ = nanoseconds;
    objects_ = objects;
}

wxString RenderStatistics::overlayText() const
{
    if (frames_ == 0)
        return wxString();
    const int64_t average = total_ / frames_;
    char text[256];
    // A frame of 16,700,000 ns shows as 1e9 / 16700000 = 59.880 fps and 16 ms: the integer
    // division cuts the milliseconds instead of rounding them.
    std::snprintf(text, sizeof text,
                  "%7d rendered objects\n%6.3f instant fps (%lld ms)\n"
                  "%6.3f average fps (%lld ms)\n%7ld frames rendered",
                  static_cast<int>(objects_), 1e9 / static_cast<double>(last_),
                  static_cast<long long>(last_ / 1000000), 1e9 / static_cast<double>(average),
                  static_cast<long long>(average / 1000000), static_cast<long>(frames_));
    return wxString::FromUTF8(text);
}

void RenderStatistics::renderOverlay(cairo_t* context, const wxRealPoint& corner) const
{
    if (frames_ == 0)
        return;
    RenderPen pen;
    pen.colour = {191, 191, 191, 191};
    pen.width = 1;
    pen.strokes = true;
    RenderBrush brush;
    brush.colour = {255, 255, 255, 223};
    brush.fills = true;
    const double left = corner.x - kOverlayWidth;
    const double top = corner.y - kOverlayHeight;
    RO_Rectangle(context, left, top, kOverlayWidth, kOverlayHeight, 0, pen, brush).execute(context);
    // The text starts 5 units inside the frame's left edge, 160 - 155.
    RO_ClippedText(context, corner.x - 155, top, kOverlayWidth, kOverlayHeight, overlayText(), 0,
                   wxALIGN_CENTER_VERTICAL, wxColour(0, 0, 0), overlayFont())
        .execute(context);
}
