// A chart paint's worth of render operations (rows of cells, bars, grid
// lines and texts) queued and flushed into a window-sized image, against a
// floor of the same rectangles filled with bare cairo calls in the same
// run. Texts repeat, as cell texts do, so the extents cache is warm after
// the first paint.
#include <string>

#include <benchmark/benchmark.h>
#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

#include "chart/renderoperations.h"
#include "chart/renderqueue.h"
#include "chart/textoperations.h"
#include "render/surface.h"

namespace {

constexpr int kRows = 40;
constexpr int kColumns = 8;

void BM_Floor_BareCairoRectangles(benchmark::State& state)
{
    quelb::image::Surface surface(CAIRO_FORMAT_RGB24, 1200, 900);
    cairo_t* cr = surface.context();
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                cairo_save(cr);
                cairo_rectangle(cr, column * 100, row * 20, 100, 20);
                cairo_set_source_rgb(cr, 0.9, 0.9, 1.0);
                cairo_fill(cr);
                cairo_restore(cr);
            }
        cairo_surface_flush(surface.surface());
    }
}
BENCHMARK(BM_Floor_BareCairoRectangles);

void BM_QueueAndFlush_ChartPaint(benchmark::State& state)
{
    quelb::image::Surface surface(CAIRO_FORMAT_RGB24, 1200, 900);
    cairo_t* cr = surface.context();
    const wxPen grid(wxColour(192, 192, 192), 1);
    const wxPen dotted(wxColour(128, 128, 128), 1, wxPENSTYLE_DOT);
    const wxBrush cell(wxColour(230, 230, 255));
    const wxBrush bar(wxColour(0, 174, 250));
    const wxFont font(wxFontInfo(8).FaceName("Liberation Sans"));
    RenderQueue queue;
    int operations = 0;
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row) {
            const double y = row * 20;
            for (int column = 0; column < kColumns; ++column) {
                const double x = column * 100;
                queue.add<RO_Rectangle>(cr, x, y, 100, 20, 12, *wxTRANSPARENT_PEN, cell);
                queue.add<RO_Rectangle>(cr, x, y, 100, 20, 10, grid, *wxTRANSPARENT_BRUSH);
                queue.add<RO_ClippedText>(cr, x + 3, y, 94, 20,
                                          "Cell " + std::to_string(column + row % 5), 1,
                                          wxALIGN_CENTER_VERTICAL, *wxBLACK, font);
            }
            queue.add<RO_Rectangle>(cr, 850 + row, y + 4, 200, 12, 151, grid, bar);
            queue.add<RO_Text>(cr, 1060, y + 5, "Activity " + std::to_string(row % 7), 130,
                               *wxBLACK, font);
        }
        for (int x = 850; x < 1200; x += 30)
            queue.add<RO_Line>(cr, x, 0, x, 900, 511, dotted);
        operations += queue.flush(cr);
        cairo_surface_flush(surface.surface());
    }
    state.counters["operations"] = benchmark::Counter(operations, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QueueAndFlush_ChartPaint);

}  // namespace
