// The bevelled look of the bar chart: centre bars and endpoint symbols drawn
// as three nested shapes, a dark rim, a light rim and the body colour. Both
// operations copy what they need of the bar style when they are made, so the
// style may change or go before the flush.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/gdicmn.h>

#include "chart/renderoperation.h"
#include "layout/barstyle.h"

// The rim colours derived from one base colour in HSL space; all opaque.
struct BarShades {
    RenderColour dark;    // rim of a centre bar
    RenderColour darker;  // rim of an endpoint symbol: dark less 19 per channel
    RenderColour light;   // inner rim of both: light plus 19 per channel

    // The base colour's alpha is ignored.
    static BarShades of(const RenderColour& base);
};

// The centre bar: a 1-unit dark rim, a 1-unit light rim and the body, each
// covering whole pixels of the outer rectangle (x, y, width, height).
class RO_ActivityBar : public RenderOperation {
public:
    // A bar without a body brush, or with a null colour, draws nothing.
    RO_ActivityBar(cairo_t* creator, const BarInfo& bar, std::int32_t x, std::int32_t y,
                   std::int32_t width, std::int32_t height, std::int32_t layer);

    // Empty for a bar that draws nothing.
    const std::optional<RenderColour>& bodyColour() const { return body_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

protected:
    void draw(cairo_t* context) const override;
    std::optional<RenderBox> box() const override
    {
        return RenderBox::around(x_, y_, double(x_) + width_, double(y_) + height_);
    }

private:
    std::optional<RenderColour> body_;
    std::int32_t x_, y_, width_, height_;
};

// An endpoint symbol (rectangle, circle, triangle or inverted triangle) of
// the endpoint's effective size, placed about the centre of the target
// rectangle. Only vector symbols are drawn; bitmap and text symbols, and a
// symbol without a body colour, queue an operation that draws nothing.
//
// A circle's size is set by the height alone while its left edge is placed
// by the width, so a symbol wider than high sits left of the centre.
class RO_ActivityEndpoint : public RenderOperation {
public:
    RO_ActivityEndpoint(cairo_t* creator, const BarEndpointInfo& endpoint, std::int32_t x,
                        std::int32_t y, std::int32_t width, std::int32_t height,
                        std::int32_t layer);
    RO_ActivityEndpoint(cairo_t* creator, const BarEndpointInfo& endpoint, const wxRect& target,
                        std::int32_t layer);

    const BarEndpointInfo& endpoint() const { return endpoint_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

protected:
    void draw(cairo_t* context) const override;
    std::optional<RenderBox> box() const override;

private:
    void drawTriangles(cairo_t* context, int height, double direction, const BarShades& shades,
                       const RenderColour& base) const;

    BarEndpointInfo endpoint_;
    std::int32_t x_, y_, width_, height_;
};
