/*
 * Composes a picture in memory from layers, the background, the visualizer's queue and the
 * overlay, and turns it into a wxBitmap.
 */
#include "dialogs/previewbitmap.h"

#include <algorithm>

#include <wx/image.h>

#include "chart/schedulevisualizer.h"
#include "layout/imagesurface.h"

wxBitmap drawPreview(int width, int height, const wxColour& background,
                     ScheduleVisualizer* visualizer, const std::function<void(cairo_t*)>& draw,
                     const std::function<void(cairo_t*)>& overlay)
{
    // A width or height below 1 becomes 1, so 0 by 40 is drawn as 1 by 40.
    width = std::max(width, 1);
    height = std::max(height, 1);
    CairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_t* context = cairo_create(surface.get());
    cairo_set_source_rgb(context, background.Red() / 255.0, background.Green() / 255.0,
                         background.Blue() / 255.0);
    cairo_paint(context);
    if (visualizer) {
        // Keeps what `draw` sets on the context, such as a clip, from the overlay.
        cairo_save(context);
        draw(context);
        visualizer->flushRenderQueue(context);
        cairo_restore(context);
    }
    if (overlay)
        overlay(context);
    cairo_destroy(context);
    cairo_surface_flush(surface.get());
    wxImage image;
    createImageFromCairoSurface(image, surface.get());
    return wxBitmap(image);
}
