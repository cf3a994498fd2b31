// The previews of the formatting pages are drawn the way the chart draws:
// with cairo, through the render queue of the view's schedule visualizer,
// into an off-screen picture that the page then shows.
#pragma once

#include <functional>

#include <cairo.h>
#include <wx/bitmap.h>
#include <wx/colour.h>

class ScheduleVisualizer;

// A `width` by `height` picture filled with `background`, on which `draw`
// queues its operations; the visualizer's queue is then drawn into it, and
// `overlay`, when given, draws on top. Without a visualizer the picture
// holds only the background and the overlay.
wxBitmap drawPreview(int width, int height, const wxColour& background,
                     ScheduleVisualizer* visualizer, const std::function<void(cairo_t*)>& draw,
                     const std::function<void(cairo_t*)>& overlay = {});
