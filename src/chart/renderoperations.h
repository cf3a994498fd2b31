// The geometric render operations: lines, rectangles, rounded rectangles,
// circles and triangles. Fills use the unsnapped geometry; outlines are
// snapped to the pixel grid by the pen's width (lines and rectangles) and
// stroke solid, except lines, which follow the pen's dash style.
#pragma once

#include <cstdint>

#include <wx/gdicmn.h>

#include "chart/renderoperation.h"

class RO_Line : public RenderOperation {
public:
    RO_Line(cairo_t* creator, double x1, double y1, double x2, double y2, std::int32_t layer,
            const RenderPen& pen);

    double x1() const { return x1_; }
    double y1() const { return y1_; }
    double x2() const { return x2_; }
    double y2() const { return y2_; }
    const RenderPen& pen() const { return pen_; }

protected:
    void draw(cairo_t* context) const override;
    std::optional<RenderBox> box() const override { return RenderBox::around(x1_, y1_, x2_, y2_); }

private:
    double x1_, y1_, x2_, y2_;
    RenderPen pen_;
};

class RO_Rectangle : public RenderOperation {
public:
    RO_Rectangle(cairo_t* creator, double x, double y, double width, double height,
                 std::int32_t layer, const RenderPen& pen, const RenderBrush& brush);
    RO_Rectangle(cairo_t* creator, const wxRect& rect, std::int32_t layer, const RenderPen& pen,
                 const RenderBrush& brush);

    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }
    const RenderPen& pen() const { return pen_; }
    const RenderBrush& brush() const { return brush_; }

protected:
    void draw(cairo_t* context) const override;
    std::optional<RenderBox> box() const override;
    // The rectangle between the corners cut to the clip's reach; false when
    // none of it lies there.
    static bool cutRectangle(cairo_t* context, double& x0, double& y0, double& x1, double& y1);

private:
    double x_, y_, width_, height_;
    RenderPen pen_;
    RenderBrush brush_;
};

class RO_RoundedRectangle : public RO_Rectangle {
public:
    RO_RoundedRectangle(cairo_t* creator, double x, double y, double width, double height,
                        std::int32_t radius, std::int32_t layer, const RenderPen& pen,
                        const RenderBrush& brush);

    std::int32_t radius() const { return radius_; }

protected:
    void draw(cairo_t* context) const override;

private:
    // The outline from (x, y), cut to the clip's reach; false when nothing
    // of it lies there.
    bool path(cairo_t* context, double x, double y) const;

    std::int32_t radius_;
};

// A circle in the square whose top-left corner is (x, y) and whose side is
// twice the radius.
class RO_Circle : public RenderOperation {
public:
    RO_Circle(cairo_t* creator, double x, double y, double radius, std::int32_t layer,
              const RenderPen& pen, const RenderBrush& brush);

    double x() const { return x_; }
    double y() const { return y_; }
    double radius() const { return radius_; }

protected:
    void draw(cairo_t* context) const override;
    std::optional<RenderBox> box() const override;

private:
    double x_, y_, radius_;
    RenderPen pen_;
    RenderBrush brush_;
};

class RO_Triangle : public RenderOperation {
public:
    RO_Triangle(cairo_t* creator, double x1, double y1, double x2, double y2, double x3, double y3,
                std::int32_t layer, const RenderPen& pen, const RenderBrush& brush);
    // Equilateral with side `side` around (cx, cy), apex up.
    RO_Triangle(cairo_t* creator, double cx, double cy, int side, std::int32_t layer,
                const RenderPen& pen, const RenderBrush& brush);
    // The same triangle turned about its centre by `degrees` (clockwise on
    // screen), each vertex offset rounded to whole units.
    RO_Triangle(cairo_t* creator, double cx, double cy, int side, double degrees,
                std::int32_t layer, const RenderPen& pen, const RenderBrush& brush);

    wxRealPoint point(int i) const { return {xs_[i], ys_[i]}; }

protected:
    void draw(cairo_t* context) const override;
    std::optional<RenderBox> box() const override;

private:
    double xs_[3];
    double ys_[3];
    RenderPen pen_;
    RenderBrush brush_;
};
