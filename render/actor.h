// The node of the retained scene. Actors do not draw their children: every
// actor registers with its stage, which indexes, draws and hit-tests them.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/any.hpp>
#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/weak_ptr.hpp>

#include "render/zpos.h"

namespace quelb {

class Actor;
class Decorator;
class Stage;
class SurfaceBase;

typedef boost::shared_ptr<Actor> ActorPtr;

// What every actor constructor takes.
struct ActorProperties {
    boost::weak_ptr<Stage> stage;
    double x = 0.0;
    double y = 0.0;
    zpos_t z;
    double width = 0.0;
    double height = 0.0;
    double minWidth = 0.0;
    double minHeight = 0.0;

    ActorProperties() = default;
    explicit ActorProperties(const boost::weak_ptr<Stage>& s) : stage(s) {}
};

// The geometry handed to decorators.
struct ActorGeometry {
    double x = 0.0;
    double y = 0.0;
    zpos_t z;
    double minWidth = 0.0;
    double minHeight = 0.0;
    double naturalWidth = 0.0;
    double naturalHeight = 0.0;
    double width = 0.0;
    double height = 0.0;
};

class Actor : public boost::enable_shared_from_this<Actor> {
public:
    typedef boost::signals2::signal<void(const ActorPtr&, double)> ValueSignal;
    typedef boost::signals2::signal<void(const ActorPtr&, const zpos_t&)> DepthSignal;
    typedef boost::signals2::signal<void(const ActorPtr&, double, double, int)> ButtonSignal;
    typedef boost::signals2::signal<void(const ActorPtr&, double, double)> MoveSignal;
    typedef boost::signals2::signal<void(const ActorPtr&)> HoverSignal;
    typedef boost::signals2::signal<void(const ActorPtr&, double, double, double, double)>
        DamageSignal;

    // Signals that can be silenced. Press silences both press signals; Move
    // silences both mouseMoved and mouseLeft.
    enum Notification {
        NotifyX = 1 << 0,
        NotifyY = 1 << 1,
        NotifyZ = 1 << 2,
        NotifyWidth = 1 << 3,
        NotifyHeight = 1 << 4,
        NotifyPress = 1 << 5,
        NotifyRelease = 1 << 6,
        NotifyMove = 1 << 7,
        NotifyEnter = 1 << 8,
        NotifyDamage = 1 << 9,
    };

    explicit Actor(const boost::weak_ptr<Stage>& stage);
    explicit Actor(const ActorProperties& properties);
    virtual ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // The full drawing pass: decorators before, the actor's own drawing
    // (inside a saved state, after the decorators' preparation), decorators
    // after. Returns what draw returned. Throws boost::bad_weak_ptr when the
    // actor is not owned by a shared pointer.
    virtual int render(SurfaceBase& surface);
    // Draws the actor itself; returns the number of items drawn.
    virtual int draw(SurfaceBase& surface) = 0;
    virtual void prepare(SurfaceBase& surface);
    // Called inside the saved drawing state just before draw.
    virtual void transform(SurfaceBase& surface);
    // The actor's shape, or any decorator's, contains the point.
    virtual bool hitTest(double x, double y);
    // The actor's own shape contains the point.
    virtual bool contains(double x, double y) = 0;

    // Geometry as the decorators present it.
    double getX() const;
    double getY() const;
    zpos_t getZ() const;
    double getMinWidth() const;
    double getMinHeight() const;
    double getNaturalWidth() const;
    double getNaturalHeight() const;
    double getWidth() const;
    double getHeight() const;

    // Geometry written through the decorators. Position, depth and size
    // notify on a real change; a minimum may grow the size; the natural
    // size changes nothing else.
    void setX(double x);
    void setY(double y);
    void setZ(const zpos_t& z);
    void setWidth(double width);
    void setHeight(double height);
    void setMinWidth(double minWidth);
    void setMinHeight(double minHeight);
    void setNaturalWidth(double width);
    void setNaturalHeight(double height);
    // setX, setY, setZ, setWidth, setHeight, setMinWidth, setMinHeight from
    // the record, in that order; its stage is ignored.
    void applyProperties(const ActorProperties& properties);

    // Stored values: no decorators, no signals.
    double storedX() const { return x_; }
    double storedY() const { return y_; }
    const zpos_t& storedZ() const { return z_; }
    double storedMinWidth() const { return minWidth_; }
    double storedMinHeight() const { return minHeight_; }
    double storedNaturalWidth() const { return naturalWidth_; }
    double storedNaturalHeight() const { return naturalHeight_; }
    double storedWidth() const { return width_; }
    double storedHeight() const { return height_; }
    void setStoredX(double v) { x_ = v; }
    void setStoredY(double v) { y_ = v; }
    void setStoredZ(const zpos_t& v) { z_ = v; }
    void setStoredMinWidth(double v) { minWidth_ = v; }
    void setStoredMinHeight(double v) { minHeight_ = v; }
    void setStoredNaturalWidth(double v) { naturalWidth_ = v; }
    void setStoredNaturalHeight(double v) { naturalHeight_ = v; }
    void setStoredWidth(double v) { width_ = v; }
    void setStoredHeight(double v) { height_ = v; }
    bool isHovered() const { return hovered_; }

    boost::weak_ptr<Stage> getStage() const { return stage_; }

    // Appends a clone of the decorator to the chain; the caller keeps its
    // own object.
    void addDecorator(const Decorator& decorator);

    boost::signals2::connection connectXChanged(const ValueSignal::slot_type& slot);
    boost::signals2::connection connectYChanged(const ValueSignal::slot_type& slot);
    boost::signals2::connection connectZChanged(const DepthSignal::slot_type& slot);
    boost::signals2::connection connectWidthChanged(const ValueSignal::slot_type& slot);
    boost::signals2::connection connectHeightChanged(const ValueSignal::slot_type& slot);
    boost::signals2::connection connectDamaged(const DamageSignal::slot_type& slot);

    // Mouse dispatch from the stage: each emits only when hitTest passes,
    // and reports whether it did.
    bool dispatchMousePressed(double x, double y, int button);
    bool dispatchMousePressedOnTop(double x, double y, int button);
    bool dispatchMouseReleased(double x, double y, int button);
    bool dispatchMouseMoved(double x, double y);
    // Emits mouseEntered or mouseLeft when the state changes, then stores it.
    void setHover(bool inside);
    // Asks the stage to redraw the actor's area.
    void requestRedraw();

    // Silences x, y, z, width, height, press, release, move and damage.
    void suppressNotifications();
    void resumeNotifications();
    void suppress(Notification n) { suppressed_ |= n; }
    void resume(Notification n) { suppressed_ &= ~n; }
    bool isSuppressed(Notification n) const { return (suppressed_ & n) != 0; }

    void setMetadata(const std::string& identifier, const boost::any& value);
    // Throws std::runtime_error for an identifier that has no value.
    boost::any getMetadata(const std::string& identifier) const;

    ValueSignal xChanged;
    ValueSignal yChanged;
    DepthSignal zChanged;
    ValueSignal widthChanged;
    ValueSignal heightChanged;
    ButtonSignal mousePressed;
    ButtonSignal mousePressedOnTop;
    ButtonSignal mouseReleased;
    MoveSignal mouseMoved;
    HoverSignal mouseEntered;
    HoverSignal mouseLeft;
    DamageSignal damaged;

protected:
    typedef std::vector<std::pair<boost::shared_ptr<Decorator>, ActorGeometry>> DecoratedList;
    // One (decorator, geometry) pair per decorator in chain order, each
    // geometry adjusted by that decorator and every one before it.
    DecoratedList decorated() const;

private:
    typedef double (Decorator::*DoubleFilter)(double) const;
    // A value through the get filters, first decorator to last.
    double readThrough(double value, DoubleFilter filter) const;
    // A value through the set filters, last decorator to first.
    double writeThrough(double value, DoubleFilter filter) const;
    void emitValue(ValueSignal& signal, Notification flag, double old);

    boost::weak_ptr<Stage> stage_;
    std::vector<boost::shared_ptr<Decorator>> decorators_;
    std::unordered_map<std::string, boost::any> metadata_;
    double x_ = 0.0;
    double y_ = 0.0;
    zpos_t z_;
    double minWidth_ = 0.0;
    double minHeight_ = 0.0;
    double naturalWidth_ = 0.0;
    double naturalHeight_ = 0.0;
    double width_ = 0.0;
    double height_ = 0.0;
    unsigned suppressed_ = 0;
    bool hovered_ = false;
};

}  // namespace quelb
