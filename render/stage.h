// The root of a retained scene. The stage holds its direct children with
// their placements, keeps the transform between device units (pixels of
// the target surface) and scene units, indexes every actor of the scene in
// an R-tree, turns geometry changes into damage, renders damaged areas in
// depth order, dispatches mouse input and runs tweens.
#pragma once

#include <array>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "render/actor.h"
#include "render/colour.h"
#include "render/group.h"
#include "render/rtree.h"

namespace quelb {

class StatusActor;
class SurfaceBase;
class Tween;

// A device rectangle to redraw.
struct DamageRect {
    double left;
    double top;
    double right;
    double bottom;
};

class Stage : public Group, public boost::enable_shared_from_this<Stage> {
public:
    typedef boost::shared_ptr<Stage> Ptr;
    typedef boost::signals2::signal<void(const Ptr&, double, double, int)> ButtonSignal;
    typedef boost::signals2::signal<void(const Ptr&, double, double)> MoveSignal;
    typedef boost::signals2::signal<void(const Ptr&)> CaptureLostSignal;
    typedef boost::signals2::signal<void(double)> OriginSignal;
    typedef RTree<Actor*, double, 2, double, 8, 4> Index;

    explicit Stage(const Colour& background);
    // Cuts every connection the stage made on actors, so actors that
    // outlive it never call into it.
    virtual ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Children. Adding neither registers nor invalidates: actors register
    // themselves at the next render.
    void add(const ActorPtr& child, const Placement& placement) override;
    void remove(const ActorPtr& child) override;
    bool insert(const ActorPtr& child, const ActorPtr& before, const Placement& placement) override;
    void clear() override;

    // Device size.
    virtual double width() const = 0;
    virtual double height() const = 0;
    // Asks for a scene rectangle to be redrawn.
    virtual void invalidate(double x, double y, double width, double height) = 0;
    virtual void captureMouse() = 0;
    virtual void releaseMouse() = 0;
    virtual void startTweenTimer() {}
    virtual void stopTweenTimer() {}

    // Places every child again, in order.
    void relayout();

    // Transform: device = (scene - origin) * scale.
    void setScale(double scaleX, double scaleY);
    // Relays out and emits onOriginXChanged with the old value, when it
    // changes.
    void setOriginX(double x);
    boost::signals2::connection connectOriginXChanged(const OriginSignal::slot_type& slot);
    boost::signals2::connection connectOriginYChanged(const OriginSignal::slot_type& slot);
    double getOriginX() const { return originX_; }
    double getOriginY() const { return originY_; }
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    bool showsDamage() const { return showDamage_; }
    double deviceToSceneX(double x) const { return x / scaleX_ + originX_; }
    double deviceToSceneY(double y) const { return y / scaleY_ + originY_; }
    double sceneToDeviceX(double x) const { return (x - originX_) * scaleX_; }
    double sceneToDeviceY(double y) const { return (y - originY_) * scaleY_; }
    // Applies the transform to the surface's context, skipping identities.
    void applyTransform(SurfaceBase& surface);

    // Registration, driven by actors.
    void enqueueActor(Actor* actor);
    void registerPendingActors();
    void registerActor(Actor* actor);
    void unregisterActor(Actor* actor);

    // Paints the background over the context's clip and draws every actor
    // that meets one of the device rectangles, back to front.
    void render(SurfaceBase& surface, const std::vector<DamageRect>& damage);
    void renderAll(SurfaceBase& surface);

    // Mouse input in device units.
    void mouseDown(double x, double y, int button);
    void mouseUp(double x, double y, int button);
    void mouseMove(double x, double y);
    void mouseCaptureLost();

    // Tweens.
    void addTween(const boost::shared_ptr<Tween>& tween);
    // One tick at `now` milliseconds.
    void advanceTweens(double now);
    size_t tweenCount() const { return tweens_.size(); }

    // The frame-statistics overlay in the bottom-right corner.
    void showStatus();
    boost::shared_ptr<StatusActor> getStatusActor() const { return statusActor_; }

    // Statistics: damage rectangles of the last render, refresh requests
    // since the last render, actors drawn by the last render, registered
    // actors.
    int damagedRectangleCount() const { return damagedRectangleCount_; }
    int refreshCount() const { return refreshCount_; }
    int drawTotal() const { return drawTotal_; }
    size_t registeredActorCount() const { return registrations_.size(); }

    // The actors whose indexed rectangles meet the scene rectangle, back to
    // front (lower depth first, then lower address).
    std::vector<Actor*> actorsIn(double left, double top, double right, double bottom) const;

    ButtonSignal onMouseDown;
    ButtonSignal onBackgroundMouseDown;
    ButtonSignal onMouseUp;
    MoveSignal onMouseMove;
    CaptureLostSignal onMouseCaptureLost;
    OriginSignal onOriginXChanged;
    OriginSignal onOriginYChanged;

protected:
    void countRefresh() { ++refreshCount_; }

private:
    struct ChildEntry {
        ActorPtr actor;
        Placement placement;
        boost::signals2::connection widthConnection;
        boost::signals2::connection heightConnection;
    };

    struct TweenEntry {
        boost::shared_ptr<Tween> tween;
        bool hasBase = false;
        double baseTime = 0.0;
        bool started = false;
        double startTime = 0.0;
    };

    // The six connections to an actor's signals and the rectangle under
    // which it is indexed. Removing by the indexed rectangle always finds
    // the entry, even after a change made while the actor's notifications
    // were silenced.
    struct Registration {
        std::array<boost::signals2::connection, 6> connections;
        Index::Rect indexed;
    };

    ChildEntry makeEntry(const ActorPtr& child, const Placement& placement);
    void placeHorizontally(size_t entry);
    void placeVertically(size_t entry);
    void onChildWidthChanged(const ActorPtr& actor);
    void onChildHeightChanged(const ActorPtr& actor);
    void onActorGeometryChanged(const ActorPtr& actor);
    void onActorZChanged(const ActorPtr& actor);
    void onActorDamaged(double x, double y, double width, double height);
    static Index::Rect currentRect(const Actor& actor);
    // Indexed actors meeting any of the scene areas, back to front, each once.
    std::vector<Actor*> depthOrdered(const std::vector<Index::Rect>& areas) const;
    static std::vector<boost::weak_ptr<Actor>> weakly(const std::vector<Actor*>& actors);

    std::vector<ChildEntry> children_;
    Index index_;
    std::unordered_map<Actor*, Registration> registrations_;
    std::vector<Actor*> pending_;
    std::unordered_set<Actor*> hovered_;
    std::list<TweenEntry> tweens_;
    Colour background_;
    double originX_ = 0.0;
    double originY_ = 0.0;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    bool showDamage_ = false;
    int damagedRectangleCount_ = 0;
    int refreshCount_ = 0;
    int drawTotal_ = 0;
    boost::shared_ptr<StatusActor> statusActor_;
};

// An off-screen stage of a given size. It neither refreshes nor captures,
// and it never ticks: tweens added to it wait forever.
class MemoryStage : public Stage {
public:
    explicit MemoryStage(const Colour& background) : Stage(background) {}

    // Stores the size, then relays out.
    void setSize(int width, int height);

    double width() const override { return width_; }
    double height() const override { return height_; }
    void invalidate(double, double, double, double) override {}
    void captureMouse() override {}
    void releaseMouse() override {}

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace quelb
