// Mouse regions: the hit areas the drawing passes register while a window
// paints, so that the window can tell later what lies under the mouse. A
// region is plain geometry plus references to the model objects it stands
// for; it never draws. A window keeps one MouseRegionList, resets it before
// each paint and sorts it once the paint is done; the list owns its
// regions.
//
// This header holds the base, the five plain shapes and the list. The
// regions of activities and relationships (activityregions.h), of the
// activity table (tableregions.h), of balloon notes (balloonregions.h), of
// the data date (datadateregion.h) and of the network diagram
// (networkregions.h) derive from MouseRegion in the same way.
//
// Coordinates are the drawing coordinates of the window that owns the list
// (device units, scroll offset included, y growing downwards). Every edge
// of a rectangle belongs to it; a triangle's edges do not.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/string.h>

struct RegionPoint {
    double x = 0;
    double y = 0;
};

// The top-left corner and the size; both ends of each axis are inside.
struct RegionRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool contains(double px, double py) const
    {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    // Touching counts.
    bool overlaps(const RegionRect& q) const
    {
        return q.x + q.width >= x && x + width >= q.x && q.y + q.height >= y && y + height >= q.y;
    }
    // This rectangle lies wholly in q.
    bool liesIn(const RegionRect& q) const
    {
        return q.y <= y && q.x <= x && q.x + q.width >= x + width && q.y + q.height >= y + height;
    }
};

class MouseRegion {
public:
    // The kind of a region; the number is what the mouse handlers switch on.
    enum Kind : int32_t {
        Rectangle = 1,
        RoundedRectangle = 2,
        Circle = 3,
        Triangle = 4,
        Line = 5,
        NetworkActivity = 6,
        BarchartActivity = 7,
        Relationship = 8,
        ColumnHeader = 9,
        TableCell = 10,
        ActivityCodeGroup = 11,
        BalloonNote = 12,
        BalloonNoteButton = 13,
        DataDate = 14,
        NetworkCodeHeading = 15,
        NetworkLooseText = 16,
        NetworkLooseImage = 17,
        NetworkLooseImageSizer = 18,
    };

    virtual ~MouseRegion() = default;

    int32_t kind() const { return kind_; }
    // Lists test their regions in ascending z: a lower z lies on top.
    double getZ() const { return z_; }

    // The region and the rectangle overlap.
    virtual bool intersects(const RegionRect& rect) const = 0;
    // The point lies in the region: the hit test.
    virtual bool contains(double x, double y) const = 0;
    // The region lies wholly inside the rectangle.
    virtual bool isInside(const RegionRect& rect) const = 0;
    virtual wxString getTooltip() const { return {}; }
    // A heap copy of the same class, sub-regions copied deeply.
    virtual std::unique_ptr<MouseRegion> clone() const = 0;

    // Which part of a compound region the last test hit (0: none). The
    // tests of compound regions record it; plain shapes leave it at 0.
    int hitPart() const { return hitPart_; }

protected:
    MouseRegion(int32_t kind, double z) : kind_(kind), z_(z) {}
    MouseRegion(const MouseRegion&) = default;
    MouseRegion& operator=(const MouseRegion&) = default;

    void setHitPart(int part) const { hitPart_ = part; }

private:
    int32_t kind_;
    double z_;
    // Changed by the const tests: a test is a query, the part a by-product.
    mutable int hitPart_ = 0;
};

class MR_Rectangle : public MouseRegion {
public:
    MR_Rectangle(double x, double y, double width, double height, double z)
        : MR_Rectangle(Rectangle, x, y, width, height, z)
    {
    }

    double x() const { return rect_.x; }
    double y() const { return rect_.y; }
    double width() const { return rect_.width; }
    double height() const { return rect_.height; }
    const RegionRect& rect() const { return rect_; }

    bool intersects(const RegionRect& q) const override { return rect_.overlaps(q); }
    bool contains(double px, double py) const override { return rect_.contains(px, py); }
    bool isInside(const RegionRect& q) const override { return rect_.liesIn(q); }
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_Rectangle>(x(), y(), width(), height(), getZ());
    }

protected:
    // For the kinds that are rectangles with something more.
    MR_Rectangle(int32_t kind, double x, double y, double width, double height, double z)
        : MouseRegion(kind, z), rect_{x, y, width, height}
    {
    }

private:
    RegionRect rect_;
};

// A rectangle whose corners are cut round with the radius (held to half the
// shorter side): a point in a corner square counts only within the corner's
// circle.
class MR_RoundedRectangle : public MR_Rectangle {
public:
    MR_RoundedRectangle(double x, double y, double width, double height, double radius, double z);

    double radius() const { return radius_; }

    bool intersects(const RegionRect& q) const override;
    bool contains(double px, double py) const override;
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_RoundedRectangle>(x(), y(), width(), height(), radius_, getZ());
    }

private:
    double radius_;
};

class MR_Circle : public MouseRegion {
public:
    MR_Circle(double centreX, double centreY, double radius, double z)
        : MouseRegion(Circle, z), centre_{centreX, centreY}, radius_(radius)
    {
    }

    const RegionPoint& centre() const { return centre_; }
    double radius() const { return radius_; }

    bool intersects(const RegionRect& q) const override;
    bool contains(double px, double py) const override;
    bool isInside(const RegionRect& q) const override;
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_Circle>(centre_.x, centre_.y, radius_, getZ());
    }

private:
    RegionPoint centre_;
    double radius_;
};

// A triangle; points on its edges, and every point of a degenerate one, lie
// outside.
class MR_Triangle : public MouseRegion {
public:
    MR_Triangle(const RegionPoint& a, const RegionPoint& b, const RegionPoint& c, double z)
        : MR_Triangle(Triangle, a, b, c, z)
    {
    }

    const RegionPoint& a() const { return a_; }
    const RegionPoint& b() const { return b_; }
    const RegionPoint& c() const { return c_; }

    bool intersects(const RegionRect& q) const override;
    bool contains(double px, double py) const override;
    bool isInside(const RegionRect& q) const override;
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_Triangle>(a_, b_, c_, getZ());
    }

protected:
    MR_Triangle(int32_t kind, const RegionPoint& a, const RegionPoint& b, const RegionPoint& c,
                double z)
        : MouseRegion(kind, z), a_(a), b_(b), c_(c)
    {
    }

private:
    RegionPoint a_, b_, c_;
};

// A straight line piece, hit within 2 device units of the segment (counted
// in whole units, rounded up), never beyond its ends.
class MR_Line : public MouseRegion {
public:
    static constexpr double kTolerance = 2.0;

    MR_Line(const RegionPoint& from, const RegionPoint& to, double z)
        : MouseRegion(Line, z), from_(from), to_(to)
    {
    }

    const RegionPoint& from() const { return from_; }
    const RegionPoint& to() const { return to_; }

    // The segment crosses one of the rectangle's edges; a segment lying
    // wholly inside crosses none.
    bool intersects(const RegionRect& q) const override;
    bool contains(double px, double py) const override;
    bool isInside(const RegionRect& q) const override;
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_Line>(from_, to_, getZ());
    }

private:
    RegionPoint from_;
    RegionPoint to_;
};

// Whether the segments ab and cd cross: the ends of each do not lie strictly
// on one side of the line through the other (an end on that line counts),
// and they are not parallel.
bool segmentsCross(const RegionPoint& a, const RegionPoint& b, const RegionPoint& c,
                   const RegionPoint& d);

// The regions of one window, owned. A paint appends; the window sorts once
// the paint is done. The searches go in list order and do not sort.
class MouseRegionList {
public:
    MouseRegionList() = default;
    MouseRegionList(const MouseRegionList&) = delete;
    MouseRegionList& operator=(const MouseRegionList&) = delete;

    // Takes the region over; false (nothing changes) for null.
    bool add(std::unique_ptr<MouseRegion> region);
    // Deletes every region.
    void reset();

    // Ascending z; regions of equal z keep the order they were added in.
    void sort();
    bool isSorted() const { return sorted_; }

    // The first region in list order that contains the point and, unless
    // `kind` is 0, is of that kind; null when none. Every region tested on
    // the way has had its hit part set.
    MouseRegion* find(double x, double y, int32_t kind = 0) const;
    // Every such region, in list order; the list keeps them.
    std::vector<MouseRegion*> findAll(double x, double y, int32_t kind = 0) const;
    std::vector<MouseRegion*> findAllIntersecting(const RegionRect& rect, int32_t kind = 0) const;
    std::vector<MouseRegion*> findAllInside(const RegionRect& rect, int32_t kind = 0) const;

    std::size_t size() const { return regions_.size(); }
    bool empty() const { return regions_.empty(); }
    const std::vector<std::unique_ptr<MouseRegion>>& regions() const { return regions_; }

private:
    std::vector<std::unique_ptr<MouseRegion>> regions_;
    bool sorted_ = false;
};
