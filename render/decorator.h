// Decorators change how an actor looks or where it seems to be without
// subclassing it: every read of a property passes through the chain's get
// filters, every write through its set filters, and every drawing pass lets
// each decorator draw before the actor, prepare the context for the actor's
// own drawing, and draw after it. An actor keeps its own clone of each
// decorator it is given.
#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/weak_ptr.hpp>

#include "render/actor.h"
#include "render/colour.h"

namespace quelb {

class Stage;
class SurfaceBase;

class Decorator {
public:
    virtual ~Decorator() = default;

    virtual boost::shared_ptr<Decorator> clone() const = 0;
    virtual void drawBefore(SurfaceBase&, const ActorGeometry&) {}
    virtual void drawAfter(SurfaceBase&, const ActorGeometry&) {}
    virtual void prepare(SurfaceBase&, const ActorGeometry&) {}
    virtual bool hitTest(const ActorGeometry&, double, double) { return false; }

    virtual double onGetX(double v) const { return v; }
    virtual double onGetY(double v) const { return v; }
    virtual zpos_t onGetZ(const zpos_t& v) const { return v; }
    virtual double onGetMinWidth(double v) const { return v; }
    virtual double onGetMinHeight(double v) const { return v; }
    virtual double onGetNaturalWidth(double v) const { return v; }
    virtual double onGetNaturalHeight(double v) const { return v; }
    virtual double onGetWidth(double v) const { return v; }
    virtual double onGetHeight(double v) const { return v; }

    virtual double onSetX(double v) const { return v; }
    virtual double onSetY(double v) const { return v; }
    virtual zpos_t onSetZ(const zpos_t& v) const { return v; }
    virtual double onSetMinWidth(double v) const { return v; }
    virtual double onSetMinHeight(double v) const { return v; }
    virtual double onSetNaturalWidth(double v) const { return v; }
    virtual double onSetNaturalHeight(double v) const { return v; }
    virtual double onSetWidth(double v) const { return v; }
    virtual double onSetHeight(double v) const { return v; }
};

// A glass-like gradient under the actor: the upper half flat, the lower
// half a little darker at the middle line and brightening to the bottom.
class Glassed : public Decorator {
public:
    explicit Glassed(const Colour& colour) : colour_(colour) {}
    boost::shared_ptr<Decorator> clone() const override;
    void drawBefore(SurfaceBase& surface, const ActorGeometry& g) override;

private:
    Colour colour_;
};

// A flat fill under the actor.
class BoxFilled : public Decorator {
public:
    explicit BoxFilled(const Colour& colour) : colour_(colour) {}
    boost::shared_ptr<Decorator> clone() const override;
    void drawBefore(SurfaceBase& surface, const ActorGeometry& g) override;

private:
    Colour colour_;
};

// Lines along the four sides, over the actor, each centred on its edge and
// snapped to the pixel grid; a side of width 0 is not drawn.
class Bordered : public Decorator {
public:
    Bordered(double top, double left, double right, double bottom, const Colour& colour)
        : top_(top), left_(left), right_(right), bottom_(bottom), colour_(colour)
    {
    }
    Bordered(double width, const Colour& colour) : Bordered(width, width, width, width, colour) {}
    boost::shared_ptr<Decorator> clone() const override;
    void drawAfter(SurfaceBase& surface, const ActorGeometry& g) override;

private:
    double top_, left_, right_, bottom_;
    Colour colour_;
};

// Keeps an actor fixed on screen while the stage's origin scrolls: its
// scene position follows the origin and its own drawing cancels the
// origin's translation. `actor` must be the actor the decorator is added
// to. Fails with boost::bad_weak_ptr once the stage is gone.
class StaticPositioned : public Decorator {
public:
    StaticPositioned(const boost::weak_ptr<Stage>& stage, Actor* actor);
    StaticPositioned(const StaticPositioned& other);
    StaticPositioned& operator=(const StaticPositioned& other);
    ~StaticPositioned() override;

    boost::shared_ptr<Decorator> clone() const override;
    void prepare(SurfaceBase& surface, const ActorGeometry& g) override;
    double onGetX(double v) const override;
    double onGetY(double v) const override;

    void onOriginXMoved(double oldOrigin);
    void onOriginYMoved(double oldOrigin);

private:
    void connect();
    void disconnect();

    boost::weak_ptr<Stage> stage_;
    Actor* actor_;
    boost::signals2::connection xConnection_;
    boost::signals2::connection yConnection_;
};

// A raised look: light along the top and left, dark along the bottom and
// right, with edges about `size` units deep. Drawn under the actor; an
// empty geometry draws nothing.
class Bevelled : public Decorator {
public:
    explicit Bevelled(double size) : size_(size) {}
    boost::shared_ptr<Decorator> clone() const override;
    void drawBefore(SurfaceBase& surface, const ActorGeometry& g) override;

private:
    double size_;
};

// Pixel-grid helpers.
struct Point {
    double x;
    double y;
};

// Moves a point so that a line of width `lineWidth` through it lands on
// whole device pixels: odd widths along pixel centres, even ones along
// pixel edges.
Point snapLinePoint(SurfaceBase& surface, double x, double y, double lineWidth);
// Moves a point to the pixel centre half a pixel before the nearest pixel
// edge (10.3 gives 9.5, 10.6 gives 10.5).
Point snapPoint(SurfaceBase& surface, double x, double y);
// Appends a rectangle whose corners are snapped as by snapPoint; suits a
// one-unit stroke.
void snappedRectangle(SurfaceBase& surface, double x, double y, double width, double height);

}  // namespace quelb
