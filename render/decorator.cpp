/*
 * Paints backgrounds, borders and bevels around an actor, and holds an actor still on screen while
 * its stage scrolls. The painting decorators work in the surface's cairo context between a save
 * and a restore, so their sources and line widths do not leak into what is drawn next. Borders go
 * through the pixel grid helpers, which round in device space and return user coordinates. The
 * scrolling part keeps connections to the stage whose handlers capture the decorator's own
 * address, so copying and destruction must manage them.
 */
#include "render/decorator.h"

#include <cairo.h>
#include <boost/make_shared.hpp>

#include "render/stage.h"
#include "render/surface.h"

namespace quelb {

// --- pixel grid ---------------------------------------------------------

namespace {

// Truncation toward zero, as the grid rules are defined.
double truncated(double v)
{
    // Differs from floor below zero: -1.7 gives -1, not -2. The value has to fit a long long.
    return static_cast<double>(static_cast<long long>(v));
}

}  // namespace

// Rounds in device space and converts back, so the result suits the context's current transform
// only. With no scaling, x = 10.3 becomes 9.5 for a width of 1 and 10 for a width of 2; a width of
// 1.5 counts as 2.
Point snapLinePoint(SurfaceBase& surface, double x, double y, double lineWidth)
{
    cairo_t* cr = surface.context();
    cairo_user_to_device(cr, &x, &y);
    const long long n = static_cast<long long>(lineWidth + 0.5);
    const double offset = n % 2 != 0 ? 0.5 : 0.0;
    x = truncated(x + 0.5) - offset;
    y = truncated(y + 0.5) - offset;
    cairo_device_to_user(cr, &x, &y);
    return {x, y};
}

Point snapPoint(SurfaceBase& surface, double x, double y)
{
    cairo_t* cr = surface.context();
    cairo_user_to_device(cr, &x, &y);
    x = truncated(x + 0.5) - 0.5;
    y = truncated(y + 0.5) - 0.5;
    cairo_device_to_user(cr, &x, &y);
    return {x, y};
}

void snappedRectangle(SurfaceBase& surface, double x, double y, double width, double height)
{
    const Point corner = snapPoint(surface, x, y);
    // Measured from the snapped corner, which keeps the fraction of x out of the size: x = 10.3
    // with width 5.3 runs from 9.5 to 14.5, whereas snapping 15.6 directly would end at 15.5.
    const Point far = snapPoint(surface, corner.x + width, corner.y + height);
    cairo_rectangle(surface.context(), corner.x, corner.y, far.x - corner.x, far.y - corner.y);
}

// --- Glassed, BoxFilled, Bordered, Bevelled ----------------------------

boost::shared_ptr<Decorator> Glassed::clone() const
{
    return boost::make_shared<Glassed>(*this);
}

void Glassed::drawBefore(SurfaceBase& surface, const ActorGeometry& g)
{
    cairo_t* cr = surface.context();
    cairo_save(cr);
    const Colour darker = colour_.darken(0.05);
    const Colour lighter = colour_.lighten(0.01);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(g.x, g.y, g.x, g.y + g.height);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, colour_.r, colour_.g, colour_.b, colour_.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.5, colour_.r, colour_.g, colour_.b, colour_.a);
    // A second stop at 0.5 makes a hard edge at the middle line. Cairo keeps stops at one offset
    // in the order they were added, so this one must follow the flat colour's.
    cairo_pattern_add_color_stop_rgba(gradient, 0.5, darker.r, darker.g, darker.b, darker.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, lighter.r, lighter.g, lighter.b, lighter.a);
    cairo_rectangle(cr, g.x, g.y, g.width, g.height);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

boost::shared_ptr<Decorator> BoxFilled::clone() const
{
    return boost::make_shared<BoxFilled>(*this);
}

void BoxFilled::drawBefore(SurfaceBase& surface, const ActorGeometry& g)
{
    cairo_t* cr = surface.context();
    cairo_save(cr);
    colour_.setSource(surface);
    cairo_rectangle(cr, g.x, g.y, g.width, g.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

boost::shared_ptr<Decorator> Bordered::clone() const
{
    return boost::make_shared<Bordered>(*this);
}

void Bordered::drawAfter(SurfaceBase& surface, const ActorGeometry& g)
{
    cairo_t* cr = surface.context();
    cairo_save(cr);
    colour_.setSource(surface);
    enum Side { Top, Left, Right, Bottom };
    const double widths[] = {top_, left_, right_, bottom_};
    for (int side = Top; side <= Bottom; ++side) {
        const double w = widths[side];
        if (w == 0.0)
            continue;
        // Snapped again for each side because the grid offset depends on that side's width: an
        // edge at 10 goes to 9.5 for width 1 and stays at 10 for width 2.
        const Point p1 = snapLinePoint(surface, g.x, g.y, w);
        const Point p2 = snapLinePoint(surface, g.x + g.width, g.y + g.height, w);
        switch (side) {
            case Top:
                cairo_move_to(cr, p1.x, p1.y);
                cairo_line_to(cr, p2.x, p1.y);
                break;
            case Left:
                cairo_move_to(cr, p1.x, p1.y);
                cairo_line_to(cr, p1.x, p2.y);
                break;
            case Right:
                cairo_move_to(cr, p2.x, p1.y);
                cairo_line_to(cr, p2.x, p2.y);
                break;
            default:
                cairo_move_to(cr, p1.x, p2.y);
                cairo_line_to(cr, p2.x, p2.y);
                break;
        }
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

boost::shared_ptr<Decorator> Bevelled::clone() const
{
    return boost::make_shared<Bevelled>(*this);
}

void Bevelled::drawBefore(SurfaceBase& surface, const ActorGeometry& g)
{
    // The stops are fractions of the size; an empty box would divide by
    // zero and leave the context in an error state for the rest of the
    // render.
    if (!(g.width > 0.0) || !(g.height > 0.0))
        return;
    cairo_t* cr = surface.context();
    cairo_save(cr);
    // With size 2 and height 20, a is 0.1; over the 22 units of the vertical gradient that puts
    // the stop 2.2 units from its start, 1.2 inside the box.
    const double a = size_ / g.height;
    const double b = size_ / g.width;

    cairo_pattern_t* vertical = cairo_pattern_create_linear(g.x, g.y - 1, g.x, g.y + g.height + 1);
    cairo_pattern_add_color_stop_rgb(vertical, 0.0, 0.95, 0.95, 0.95);
    cairo_pattern_add_color_stop_rgb(vertical, a, 0.9, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgb(vertical, 1.0 - a, 0.85, 0.85, 0.85);
    cairo_pattern_add_color_stop_rgb(vertical, 1.0, 0.25, 0.25, 0.25);

    cairo_pattern_t* horizontal = cairo_pattern_create_linear(g.x, g.y, g.x + g.width, g.y);
    cairo_pattern_add_color_stop_rgba(horizontal, 0.0, 0.95, 0.95, 0.95, 0.75);
    cairo_pattern_add_color_stop_rgba(horizontal, b, 0.95, 0.95, 0.95, 0.0);
    cairo_pattern_add_color_stop_rgba(horizontal, 1.0 - b, 0.25, 0.25, 0.25, 0.0);
    cairo_pattern_add_color_stop_rgba(horizontal, 1.0, 0.25, 0.25, 0.25, 0.75);

    cairo_rectangle(cr, g.x - 1, g.y - 1, g.width + 1, g.height + 1);
    cairo_set_source(cr, vertical);
    // Keeps the path for the second fill. The opaque vertical gradient has to go first, or it
    // would cover the side tints.
    cairo_fill_preserve(cr);
    cairo_set_source(cr, horizontal);
    cairo_fill(cr);
    cairo_pattern_destroy(vertical);
    cairo_pattern_destroy(horizontal);
    cairo_restore(cr);
}

// --- StaticPositioned ----------------------------------------------------

StaticPositioned::StaticPositioned(const boost::weak_ptr<Stage>& stage, Actor* actor)
    : stage_(stage), actor_(actor)
{
    connect();
}

// The connections are not copied: they call into `other`, and disconnecting a copied handle would
// cut off the original. The copy connects itself instead.
StaticPositioned::StaticPositioned(const StaticPositioned& other)
    : Decorator(other), stage_(other.stage_), actor_(other.actor_)
{
    connect();
}

StaticPositioned& StaticPositioned::operator=(const StaticPositioned& other)
{
    if (this != &other) {
        disconnect();
        stage_ = other.stage_;
        actor_ = other.actor_;
        connect();
    }
    return *this;
}

// The handlers capture this object and the connection handles do not disconnect on their own, so
// without this a later origin change would call into a destroyed decorator.
StaticPositioned::~StaticPositioned()
{
    disconnect();
}

void StaticPositioned::connect()
{
    const boost::shared_ptr<Stage> stage(stage_);  // throws when the stage is gone
    xConnection_ = stage->connectOriginXChanged([this](double old) { onOriginXMoved(old); });
    yConnection_ = stage->connectOriginYChanged([this](double old) { onOriginYMoved(old); });
}

void StaticPositioned::disconnect()
{
    xConnection_.disconnect();
    yConnection_.disconnect();
}

boost::shared_ptr<Decorator> StaticPositioned::clone() const
{
    return boost::make_shared<StaticPositioned>(*this);
}

void StaticPositioned::prepare(SurfaceBase& surface, const ActorGeometry&)
{
    const boost::shared_ptr<Stage> stage(stage_);
    cairo_translate(surface.context(), stage->getOriginX(), stage->getOriginY());
}

// Only reads are shifted; the set filters pass values through, so a stored 10 stays 10 and reads
// as 210 when the origin is 200.
double StaticPositioned::onGetX(double v) const
{
    return v + boost::shared_ptr<Stage>(stage_)->getOriginX();
}

double StaticPositioned::onGetY(double v) const
{
    return v + boost::shared_ptr<Stage>(stage_)->getOriginY();
}

// Reports a move, since the position read through onGetX follows the origin. Expects the new
// origin to be in place already: for a stored 10 and an origin going from 200 to 250, delta is 50,
// getX() gives 260, and 210, the reading before the scroll, is passed on.
void StaticPositioned::onOriginXMoved(double oldOrigin)
{
    const double delta = boost::shared_ptr<Stage>(stage_)->getOriginX() - oldOrigin;
    if (!actor_->isSuppressed(Actor::NotifyX))
        actor_->xChanged(actor_->shared_from_this(), actor_->getX() - delta);
}

void StaticPositioned::onOriginYMoved(double oldOrigin)
{
    const double delta = boost::shared_ptr<Stage>(stage_)->getOriginY() - oldOrigin;
    if (!actor_->isSuppressed(Actor::NotifyY))
        actor_->yChanged(actor_->shared_from_this(), actor_->getY() - delta);
}

}  // namespace quelb
