// Render operations: the small drawing steps into which the charts and the
// activity table are queued during a paint, drawn afterwards in layer order
// by a RenderQueue. The shape, text and image kinds live in their own files.
#pragma once

#include <cstdint>
#include <optional>

#include <cairo.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>

#include "layout/pendescription.h"

// An 8-bit RGBA colour, handed to cairo as each channel / 255.
struct RenderColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    // An invalid (null) colour gives opaque black.
    static RenderColour of(const wxColour& colour);
    void setSource(cairo_t* context) const;
};

// What an operation needs of a pen, taken when the operation is made.
// Operations keep this small value instead of a pointer to the caller's
// pen, so a pen made on the fly (makeWxPen) or released before the flush is
// safe. A null pen, a pen of the transparent style (the stock transparent
// pen or any other) and a pen whose colour is null do not stroke.
struct RenderPen {
    RenderColour colour;
    int width = 0;
    wxPenStyle style = wxPENSTYLE_SOLID;
    bool strokes = false;

    // Implicit, so that a toolkit pen or a layout's pen description is
    // handed to an operation's constructor as it is.
    RenderPen() = default;
    RenderPen(const wxPen& pen);
    RenderPen(const PenDescription& pen);
};

// What an operation needs of a brush. A null brush, a brush of the
// transparent style and a brush whose colour is null do not fill; every
// other style (hatches included) fills solid with the brush's colour.
struct RenderBrush {
    RenderColour colour;
    bool fills = false;

    RenderBrush() = default;
    RenderBrush(const wxBrush& brush);
    RenderBrush(const BrushDescription& brush);
};

// Outline coordinates on the pixel grid: the integer part (toward zero) of
// v + 0.5, less 0.5 for an odd pen width, so odd strokes cover whole pixels
// around pixel centres and even strokes meet pixel edges.
double snapToPixel(double v, int penWidth);

// A device coordinate cut toward zero to a whole 32-bit value. Values
// beyond +-2^30 (a far date at a fine unit) are held there, which leaves
// room for the sums that placing and drawing make, and not-a-number gives 0.
std::int32_t wholeDeviceUnits(double v);

// Source colour, line width and the dash pattern of the pen's style, in
// device units: dot (w, w), long dash (5w, w), short dash (3w, w), dot dash
// (w, w, 3w, w), solid none. Other styles leave the dashes as they are, and
// so does a dashed pen of width 0 (cairo refuses an all-zero pattern).
void applyPenToCairo(const RenderPen& pen, cairo_t* context);
// The length after which applyPenToCairo's dash pattern repeats: 0 for a
// solid pen, -1 where it leaves the dashes as they are.
double dashPeriod(const RenderPen& pen);

// A box in the coordinates an operation is drawn in.
struct RenderBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    // Of the two corners in either order.
    static RenderBox around(double x1, double y1, double x2, double y2);
    bool meets(const RenderBox& other) const;
};

// Cairo keeps device coordinates in 24 bits of whole units: a shape reaching
// further than about 8.4 million units from the paint's origin wraps round
// and is drawn somewhere else (a bar running on for centuries at the full
// scale drawn backwards over the chart, a line put where it does not
// belong). What an operation draws is therefore cut to the paint's clip
// widened by `margin` (room for pens, caps and antialiasing), given here in
// the context's user coordinates, before cairo is given it.
RenderBox clipReach(cairo_t* context, double margin = 64.0);
// The part [low, high] of the stretch between `from` and `to` (either
// order, kept) that lies inside it; false when none does.
bool cutSpan(double& from, double& to, double low, double high);

class RenderOperation {
public:
    // `creator` is the context of the pass that made the operation; it is
    // kept for reference only, never drawn into.
    RenderOperation(cairo_t* creator, std::int32_t layer) : creator_(creator), layer_(layer) {}
    virtual ~RenderOperation() = default;
    RenderOperation(const RenderOperation&) = delete;
    RenderOperation& operator=(const RenderOperation&) = delete;

    std::int32_t layer() const { return layer_; }
    cairo_t* creationContext() const { return creator_; }

    // Draws between cairo_save and cairo_restore on a fresh path, so nothing
    // the operation does to the context (clip, source, dashes) outlives it.
    // An operation whose box lies wholly beyond the clip's reach is not
    // drawn: it would not show, and far enough off cairo would put it in
    // sight.
    void execute(cairo_t* context) const;

    // Greater layers first: they are drawn first and lie further back.
    static bool layerLess(const RenderOperation* a, const RenderOperation* b)
    {
        return a->layer_ > b->layer_;
    }

protected:
    virtual void draw(cairo_t* context) const = 0;
    // What the operation may paint, pens aside; none when it cannot tell.
    virtual std::optional<RenderBox> box() const { return std::nullopt; }

private:
    cairo_t* creator_;
    std::int32_t layer_;
};
