// Mouse regions: the hit areas the chart passes register while they draw,
// so that the window can tell later what lies under the mouse. A window
// keeps one MouseRegionList per paint; the list owns its regions.
//
// The kinds the chart passes register live here: plain and rounded
// rectangles, relationship lines, bar-chart activities and relationships,
// balloon notes and their buttons. The other kinds the view hit-tests derive
// from MouseRegion in the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/gdicmn.h>

class Activity;
class ChartBalloonNote;
class VisualizerView;

class MouseRegion {
public:
    // The kinds of region; the number is what a hit handler switches on.
    enum Kind : int32_t {
        Rectangle = 1,
        RoundedRectangle = 2,
        Line = 5,
        BarchartActivity = 7,
        Relationship = 8,
        ColumnHeader = 9,
        TableCell = 10,
        ActivityCodeGroup = 11,
        BalloonNote = 12,
        BalloonNoteButton = 13,
        DataDate = 14,
    };

    virtual ~MouseRegion() = default;

    int32_t kind() const { return kind_; }
    // Lists test their regions in ascending z.
    double z() const { return z_; }

    // 0 when the point (device units) misses the region, else the part that
    // was hit (1 for a region of one part).
    virtual int hitTest(double x, double y) const = 0;

protected:
    MouseRegion(int32_t kind, double z) : kind_(kind), z_(z) {}
    MouseRegion(const MouseRegion&) = default;
    MouseRegion& operator=(const MouseRegion&) = default;

private:
    int32_t kind_;
    double z_;
};

// An axis-aligned rectangle; its left and top edges are inside, its right
// and bottom edges outside.
class MR_Rectangle : public MouseRegion {
public:
    MR_Rectangle(double x, double y, double width, double height, double z)
        : MR_Rectangle(Rectangle, x, y, width, height, z)
    {
    }

    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }
    bool contains(double px, double py) const;

    int hitTest(double px, double py) const override { return contains(px, py) ? 1 : 0; }

protected:
    MR_Rectangle(int32_t kind, double x, double y, double width, double height, double z)
        : MouseRegion(kind, z), x_(x), y_(y), width_(width), height_(height)
    {
    }

private:
    double x_, y_, width_, height_;
};

// A rectangle whose corners are cut round with the radius: a point in a
// corner square counts only inside the corner's circle.
class MR_RoundedRectangle : public MR_Rectangle {
public:
    MR_RoundedRectangle(double x, double y, double width, double height, double radius, double z)
        : MR_RoundedRectangle(RoundedRectangle, x, y, width, height, radius, z)
    {
    }

    double radius() const { return radius_; }
    bool contains(double px, double py) const;

    int hitTest(double px, double py) const override { return contains(px, py) ? 1 : 0; }

protected:
    MR_RoundedRectangle(int32_t kind, double x, double y, double width, double height,
                        double radius, double z);

private:
    double radius_;
};

// A straight line piece, hit within a tolerance of 2 device units of the
// segment.
class MR_Line : public MouseRegion {
public:
    static constexpr double kTolerance = 2.0;

    MR_Line(const wxRealPoint& from, const wxRealPoint& to, double z)
        : MouseRegion(Line, z), from_(from), to_(to)
    {
    }

    const wxRealPoint& from() const { return from_; }
    const wxRealPoint& to() const { return to_; }
    // Distance from the point to the segment within the tolerance.
    bool near(double px, double py) const;

    int hitTest(double px, double py) const override { return near(px, py) ? 1 : 0; }

private:
    wxRealPoint from_;
    wxRealPoint to_;
};

// An activity's bar in the bar chart with its two handles. The view and the
// activity are not owned; the region lives for one paint.
class MR_BarchartActivity : public MouseRegion {
public:
    enum Part : int { StartHandle = 1, FinishHandle = 2, Bar = 3 };

    MR_BarchartActivity(const VisualizerView* view, const Activity* activity, double anchorX,
                        double anchorY, const MR_Rectangle& startHandle,
                        const MR_Rectangle& finishHandle, const MR_Rectangle& bar, double z);

    const VisualizerView* view() const { return view_; }
    const Activity* activity() const { return activity_; }
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    const MR_Rectangle& startHandle() const { return startHandle_; }
    const MR_Rectangle& finishHandle() const { return finishHandle_; }
    const MR_Rectangle& bar() const { return bar_; }

    // The finish handle (unless the activity is a start milestone or start
    // flag, whose finish handle would cover its start), then the start
    // handle, then the bar.
    int hitTest(double px, double py) const override;

private:
    const VisualizerView* view_;
    const Activity* activity_;
    double anchorX_, anchorY_;
    MR_Rectangle startHandle_, finishHandle_, bar_;
};

// A relationship line of the bar chart: the pieces it was drawn as. The
// activities are not owned.
class MR_Relationship : public MouseRegion {
public:
    MR_Relationship(const Activity* predecessor, const Activity* successor, int32_t type,
                    std::vector<MR_Line> lines, double z);

    const Activity* predecessor() const { return predecessor_; }
    const Activity* successor() const { return successor_; }
    // SS 0, SF 1, FS 2, FF 3.
    int32_t relationshipType() const { return type_; }
    const std::vector<MR_Line>& lines() const { return lines_; }

    int hitTest(double px, double py) const override;

private:
    const Activity* predecessor_;
    const Activity* successor_;
    int32_t type_;
    std::vector<MR_Line> lines_;
};

// The bubble of a balloon note. The note is not owned: the view keeps its
// notes beyond the paint that registered the region.
class MR_BalloonNote : public MR_RoundedRectangle {
public:
    MR_BalloonNote(ChartBalloonNote* note, const MR_RoundedRectangle& area, double z);

    ChartBalloonNote* note() const { return note_; }

private:
    ChartBalloonNote* note_;
};

// One button of a balloon note, named by its style bit (0x100 "Yes" ...).
class MR_BalloonNoteButton : public MR_RoundedRectangle {
public:
    MR_BalloonNoteButton(ChartBalloonNote* note, const MR_RoundedRectangle& area, int32_t button,
                         double z);

    ChartBalloonNote* note() const { return note_; }
    int32_t button() const { return button_; }

private:
    ChartBalloonNote* note_;
    int32_t button_;
};

// The regions of one window, owned. A paint appends; the window sorts once
// the paint is done, and a hit test sorts when nobody did.
class MouseRegionList {
public:
    MouseRegionList() = default;
    MouseRegionList(const MouseRegionList&) = delete;
    MouseRegionList& operator=(const MouseRegionList&) = delete;

    // Takes the region over; null is ignored.
    void add(std::unique_ptr<MouseRegion> region);
    void clear();

    // Ascending z; regions of equal z keep the order they were added in.
    void sort();
    bool isSorted() const { return sorted_; }

    // The region of lowest z that contains the point, and the part hit;
    // null (part 0) when none does.
    const MouseRegion* hitTest(double x, double y, int* part = nullptr);

    std::size_t size() const { return regions_.size(); }
    bool empty() const { return regions_.empty(); }
    const std::vector<std::unique_ptr<MouseRegion>>& regions() const { return regions_; }

private:
    std::vector<std::unique_ptr<MouseRegion>> regions_;
    bool sorted_ = true;
};
