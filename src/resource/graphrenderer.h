// Draws a resource's utilisation under the chart: one bar per day on the
// chart's time axis, the resource's maximum as a step line, the cumulative
// allocation on a second scale, grid lines and labels. The same code draws
// on the screen and on a printed page.
#pragma once

#include <memory>

#include <cairo.h>
#include <wx/font.h>

#include "layout/layoutsettings.h"
#include "resource/graphscale.h"

class ResourceUtilizationData;
class ScheduleVisualizer;

class ResourceGraphRenderer {
public:
    ResourceGraphRenderer();

    void setData(std::shared_ptr<ResourceUtilizationData> data) { data_ = std::move(data); }
    const std::shared_ptr<ResourceUtilizationData>& data() const { return data_; }
    void setSettings(const ResourceGraphSettings& settings) { settings_ = settings; }
    const ResourceGraphSettings& settings() const { return settings_; }
    const wxFont& font() const { return font_; }

    // Draws into the rectangle (in the context's coordinates, which are the
    // chart's); nothing without data or periods. Times are placed by
    // `visualizer`.
    void draw(cairo_t* cr, int x, int y, int width, int height,
              const ScheduleVisualizer& visualizer) const;

    // The layout `draw` uses for the rectangle.
    GraphLayout layoutFor(cairo_t* cr, int x, int y, int width, int height) const;

private:
    struct Period {
        std::size_t index;
        double x0;
        double x1;
    };
    template <typename Visit>
    void forVisiblePeriods(const GraphLayout& layout, const ScheduleVisualizer& visualizer,
                           Visit visit) const;

    void drawGrid(cairo_t* cr, const GraphLayout& layout) const;
    void drawMaximumLine(cairo_t* cr, const GraphLayout& layout,
                         const ScheduleVisualizer& visualizer) const;
    void drawBars(cairo_t* cr, const GraphLayout& layout,
                  const ScheduleVisualizer& visualizer) const;
    void drawAccumulationCurve(cairo_t* cr, const GraphLayout& layout,
                               const ScheduleVisualizer& visualizer) const;
    void drawAxisLabels(cairo_t* cr, const GraphLayout& layout) const;
    void drawLabel(cairo_t* cr, double x, double y, const wxString& text,
                   const wxColour& colour) const;

    std::shared_ptr<ResourceUtilizationData> data_;
    ResourceGraphSettings settings_;
    wxFont font_;
};
