// Boxes lay their children out end to end along a main axis; they never
// draw them (the stage draws every actor). The layout is written once
// against an abstract pair of axes; VBox makes the vertical axis the main
// one.
#pragma once

#include <vector>

#include <boost/signals2/connection.hpp>

#include "render/actor.h"
#include "render/group.h"

namespace quelb {

class Box : public Actor, public Group {
public:
    struct Entry {
        ActorPtr child;
        Placement placement;
        bool included = true;
        boost::signals2::connection mainConnection;
        boost::signals2::connection crossConnection;
    };

    explicit Box(const boost::weak_ptr<Stage>& stage);
    explicit Box(const ActorProperties& properties);
    // Cuts the connections to the children, so a child that outlives the
    // box never reaches it.
    ~Box() override;

    int draw(SurfaceBase& surface) override;
    bool contains(double x, double y) override;
    void transform(SurfaceBase& surface) override;

    void add(const ActorPtr& child, const Placement& placement) override;
    void remove(const ActorPtr& child) override;
    bool insert(const ActorPtr& child, const ActorPtr& before, const Placement& placement) override;
    void clear() override;

    // Takes a child out of the layout without removing it: it keeps its
    // entry, place and size but takes no space and no share of the box
    // until included again. Each answers whether it changed anything
    // (false for an actor that is not a child or already in that state).
    bool exclude(const ActorPtr& child);
    bool include(const ActorPtr& child);

    // The minimum-size pass, then the layout pass.
    void relayout();
    // Sets the box's minimum sizes from its children's; this may grow the
    // box, which lays it out again before this pass goes on.
    void updateMinimumSize();
    // Places and sizes every included child from the box's current
    // geometry.
    void layoutChildren();
    void onChildSizeChanged();

    // Of the included children.
    int totalProportion() const { return totalProportion_; }
    double fixedMainTotal() const { return fixedMainTotal_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Axis operations, applied both to children and to the box itself.
    struct AxisPoint {
        double x;
        double y;
    };
    struct AxisSize {
        double width;
        double height;
    };
    virtual AxisPoint pointFromAxes(double main, double cross) const = 0;
    virtual AxisSize sizeFromAxes(double main, double cross) const = 0;
    virtual double mainSize(const Actor& actor) const = 0;
    virtual double minMainSize(const Actor& actor) const = 0;
    virtual double naturalMainSize(const Actor& actor) const = 0;
    virtual double mainPosition(const Actor& actor) const = 0;
    virtual double crossPosition(const Actor& actor) const = 0;
    virtual void setMainPosition(Actor& actor, double value) = 0;
    virtual void setMainSize(Actor& actor, double value) = 0;
    virtual boost::signals2::connection connectMainSizeChanged(Actor& actor) = 0;
    virtual void setMinMainSize(Actor& actor, double value) = 0;
    virtual double crossSize(const Actor& actor) const = 0;
    virtual double minCrossSize(const Actor& actor) const = 0;
    virtual void setCrossPosition(Actor& actor, double value) = 0;
    virtual void setCrossSize(Actor& actor, double value) = 0;
    virtual boost::signals2::connection connectCrossSizeChanged(Actor& actor) = 0;
    virtual void setMinCrossSize(Actor& actor, double value) = 0;
    virtual int crossAlignment(const Placement& p) const = 0;
    virtual double mainMarginBefore(const Placement& p) const = 0;
    virtual double mainMarginAfter(const Placement& p) const = 0;
    virtual double crossMarginBefore(const Placement& p) const = 0;
    virtual double crossMarginAfter(const Placement& p) const = 0;
    virtual void onWidthChanged() = 0;
    virtual void onHeightChanged() = 0;

protected:
    // Main extent of a child with its margins: current, and at its minimum.
    double mainExtent(size_t entry) const;
    double minMainExtent(size_t entry) const;
    double minCrossExtent(size_t entry) const;
    // The placement's depth rule.
    static bool placesAbove(const Placement& p) { return p.flags == 0; }
    static bool placesLevel(const Placement& p) { return p.flags == 1; }
    static bool placesBelow(const Placement& p) { return p.flags == 2; }

private:
    void connectSelf();
    Entry makeEntry(const ActorPtr& child, const Placement& placement);

    std::vector<Entry> entries_;
    int totalProportion_ = 0;
    double fixedMainTotal_ = 0.0;
};

// A box whose main axis is vertical: children are stacked top to bottom;
// `top` and `bottom` are the main margins, `left` and `right` the cross
// margins, and `horizontal` the cross alignment.
class VBox : public Box {
public:
    explicit VBox(const boost::weak_ptr<Stage>& stage) : Box(stage) {}
    explicit VBox(const ActorProperties& properties) : Box(properties) {}

    AxisPoint pointFromAxes(double main, double cross) const override { return {cross, main}; }
    AxisSize sizeFromAxes(double main, double cross) const override { return {cross, main}; }
    double mainSize(const Actor& a) const override { return a.getHeight(); }
    double minMainSize(const Actor& a) const override { return a.getMinHeight(); }
    double naturalMainSize(const Actor& a) const override { return a.getNaturalHeight(); }
    double mainPosition(const Actor& a) const override { return a.getY(); }
    double crossPosition(const Actor& a) const override { return a.getX(); }
    void setMainPosition(Actor& a, double v) override { a.setY(v); }
    void setMainSize(Actor& a, double v) override { a.setHeight(v); }
    boost::signals2::connection connectMainSizeChanged(Actor& a) override;
    void setMinMainSize(Actor& a, double v) override { a.setMinHeight(v); }
    double crossSize(const Actor& a) const override { return a.getWidth(); }
    double minCrossSize(const Actor& a) const override { return a.getMinWidth(); }
    void setCrossPosition(Actor& a, double v) override { a.setX(v); }
    void setCrossSize(Actor& a, double v) override { a.setWidth(v); }
    boost::signals2::connection connectCrossSizeChanged(Actor& a) override;
    void setMinCrossSize(Actor& a, double v) override { a.setMinWidth(v); }
    int crossAlignment(const Placement& p) const override { return p.horizontal; }
    double mainMarginBefore(const Placement& p) const override { return p.top; }
    double mainMarginAfter(const Placement& p) const override { return p.bottom; }
    double crossMarginBefore(const Placement& p) const override { return p.left; }
    double crossMarginAfter(const Placement& p) const override { return p.right; }
    void onWidthChanged() override { relayout(); }
    void onHeightChanged() override { relayout(); }
};

}  // namespace quelb
