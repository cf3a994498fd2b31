// The two previews of a bar style on the Bars page, drawn by the chart's
// own render operations so that they look as the chart draws: one part of
// a style as placed on a bar (the page's part buttons), and a whole bar
// shrunk to fit a row (the cell renderer of the style list).
#pragma once

#include <functional>

#include <wx/bitmap.h>
#include <wx/grid.h>

#include "layout/barstyle.h"

class ScheduleVisualizer;

// The parts of a style a user can pick, numbered as the page's buttons.
enum class BarStylePart : int {
    None = 0,
    TopLeftText = 1,
    TopCenterText = 2,
    TopRightText = 3,
    MiddleLeftText = 4,
    LeftEndpoint = 5,
    CenterBar = 6,
    RightEndpoint = 7,
    MiddleRightText = 8,
    BottomLeftText = 9,
    BottomCenterText = 10,
    BottomRightText = 11,
};
constexpr int kBarStylePartCount = 11;

// The label of a label part; null for the other parts.
const BarTextInfo* labelOf(const BarDrawingInfo& style, BarStylePart part);
BarTextInfo* labelOf(BarDrawingInfo& style, BarStylePart part);

// The picture of one part button, `size` its drawing area: the part of
// `style` (none without a style) on white, and a frame in the selection
// colour when `selected`. `leftEndpointWidth` is the width of the left end
// button, under whose middle centre labels start.
wxBitmap renderPartPreview(ScheduleVisualizer* visualizer, const BarDrawingInfo* style,
                           BarStylePart part, const wxSize& size, int leftEndpointWidth,
                           bool selected);

// The height at which a style's whole bar is drawn unscaled: the centre
// bar's height plus an eighth, raised to the taller end symbol.
int naturalBarHeight(const BarDrawingInfo& style);

// The picture of a whole bar in a cell of `size` on `background`, shrunk
// (never enlarged) to the cell's height.
wxBitmap renderBarPreview(ScheduleVisualizer* visualizer, const BarDrawingInfo& style,
                          const wxSize& size, const wxColour& background);

// Draws the "Appearance" cells of the style list: each row's style (found
// by the name in column 0) as a whole bar.
class GridCellBarRenderer : public wxGridCellRenderer {
public:
    // The style of a name; null when there is none.
    using StyleLookup = std::function<const BarDrawingInfo*(const wxString& name)>;

    GridCellBarRenderer(ScheduleVisualizer* visualizer, StyleLookup lookup);

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
    wxGridCellRenderer* Clone() const override;

private:
    ScheduleVisualizer* visualizer_;
    StyleLookup lookup_;
};
