// The balloon note operation: a speech bubble over the chart with a title, a
// wrapped text and a row of buttons, placed beside the point it refers to
// with a pointer from its edge to that point. Made during the balloon pass;
// its constructor lays the bubble out, places it and registers the hit
// regions of the bubble (z 100) and of each button (z 99, so buttons win).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <cairo.h>
#include <wx/font.h>
#include <wx/string.h>

#include "chart/renderoperation.h"

class ChartBalloonNote;
class MouseRegionList;

// Lines of a text broken greedily at a maximum width. The width is always
// the maximum width; the height is one line step of the font per line.
struct WrappedText {
    std::vector<std::string> lines;  // UTF-8
    double width = 0;
    double height = 0;
};

// Words are split at any run of spaces, tabs, carriage returns and line
// feeds. A word that does not fit starts a new line, even after an empty
// one, so a word wider than the maximum follows an empty first line. Lines
// keep the space after each word but the last. Measured through the extents
// cache on `context` (or the library's measuring context when null).
WrappedText wrapText(const wxString& text, double maxWidth, cairo_t* context,
                     cairo_font_face_t* face, double size);

// Draws the lines one under the other, stepped by the font's line height,
// the first line's ascent starting at (x, y).
void drawWrappedText(const std::vector<std::string>& lines, double x, double y, cairo_t* context,
                     cairo_font_face_t* face, double size);

// Where the pointer leaves the bubble.
enum class BalloonTail : int32_t {
    None = 0,
    TopCentre = 1,
    TopRight = 2,
    TopLeft = 3,
    Right = 4,
    BottomCentre = 5,
    BottomRight = 6,
    BottomLeft = 7,
    Left = 8,
};

class RO_BalloonNote : public RenderOperation {
public:
    // Placements, each with the tail it gives.
    enum Placement : int32_t {
        AboveCentred = 1,    // tail BottomCentre
        AboveRightward = 2,  // the bubble extends right of the target; BottomLeft
        AboveLeftward = 3,   // BottomRight
        RightOf = 4,         // Left
        BelowCentred = 5,    // TopCentre
        BelowRightward = 6,  // TopLeft
        BelowLeftward = 7,   // TopRight
        LeftOf = 8,          // Right
    };

    struct Button {
        int32_t x;
        int32_t y;
        wxString label;
        double labelWidth;  // whole units
        int32_t bit;
    };

    // The text wraps at 350 units.
    static constexpr double kTextWidth = 350.0;

    // Lays out, places and registers the regions in `regions` (none when
    // null). The note is not owned and must outlive the regions; its mask
    // gets the above bit when it has no placement bit. The target is cut
    // toward zero to whole units. The margin is also the corner radius.
    RO_BalloonNote(cairo_t* creator, ChartBalloonNote* note, double targetX, double targetY,
                   int32_t margin, int32_t gap, int32_t layer, const wxFont& bodyFont,
                   const wxFont& titleFont, MouseRegionList* regions, const RenderPen& pen,
                   const RenderBrush& brush);

    // The placement the mask asks for first: above (and right or left),
    // below (and right or left), right, left.
    static int32_t preferredPlacement(int32_t mask);

    // Tries the placements in turn from `preferred` (1 to 8), nine tries in
    // all, and takes the first that keeps the bubble right of device x 1 and
    // below device y 1 (only the left and top edges of the chart bound it).
    // False, with the bubble at (0, 0) and no tail, when none does.
    bool placeBalloon(int32_t preferred);

    // Adds the button of style bit `bit` with its left edge at `x` and its
    // region; returns the next button's x.
    double addButton(cairo_t* context, const wxString& label, int32_t bit, double x,
                     MouseRegionList* regions);

    int32_t x() const { return x_; }
    int32_t y() const { return y_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t targetX() const { return targetX_; }
    int32_t targetY() const { return targetY_; }
    BalloonTail tail() const { return tail_; }
    int32_t titleHeight() const { return titleHeight_; }
    double buttonsHeight() const { return buttonsHeight_; }
    double buttonsWidth() const { return buttonsWidth_; }
    const WrappedText& text() const { return text_; }
    const std::vector<Button>& buttons() const { return buttons_; }
    ChartBalloonNote* note() const { return note_; }

protected:
    void draw(cairo_t* context) const override;
    // The bubble and the target its tail points at.
    std::optional<RenderBox> box() const override
    {
        RenderBox box = RenderBox::around(x_, y_, double(x_) + width_, double(y_) + height_);
        box.left = std::min<double>(box.left, targetX_);
        box.right = std::max<double>(box.right, targetX_);
        box.top = std::min<double>(box.top, targetY_);
        box.bottom = std::max<double>(box.bottom, targetY_);
        return box;
    }

private:
    bool tryPlacement(int32_t placement);
    void outline(cairo_t* context) const;
    void drawButton(cairo_t* context, const Button& button) const;

    int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    int32_t targetX_, targetY_;
    int32_t margin_;
    int32_t gap_;
    double buttonsHeight_ = 0;
    double buttonsWidth_ = 0;
    ChartBalloonNote* note_;
    RenderPen pen_;
    RenderBrush brush_;
    std::vector<Button> buttons_;
    int32_t titleHeight_ = 0;
    std::string title_;
    WrappedText text_;
    cairo_font_face_t* bodyFace_;
    double bodySize_;
    cairo_font_face_t* titleFace_;
    double titleSize_;
    BalloonTail tail_ = BalloonTail::None;
};
