// The regions of the bar chart's rows: an activity's bar with its two
// handles, and a relationship line with the pieces it was drawn as. The
// view and the activities are not owned; a region lives for one paint (a
// mouse action may hold a clone a little longer).
#pragma once

#include <memory>
#include <vector>

#include "chart/mouseregions.h"

class Activity;
class VisualizerView;

class MR_BarchartActivity : public MouseRegion {
public:
    // Hit parts; 4 is what isInside records.
    enum Part : int { StartHandle = 1, FinishHandle = 2, Bar = 3, Whole = 4 };

    // The handles and the bar are rectangles or circles, copied. The anchor
    // is the x of the activity's current start and the middle of its row.
    MR_BarchartActivity(const VisualizerView* view, const Activity* activity, double anchorX,
                        double anchorY, const MouseRegion& startHandle,
                        const MouseRegion& finishHandle, const MouseRegion& bar, double z);
    MR_BarchartActivity(const MR_BarchartActivity& other);

    const VisualizerView* view() const { return view_; }
    const Activity* activity() const { return activity_; }
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    const MouseRegion& startHandle() const { return *startHandle_; }
    const MouseRegion& finishHandle() const { return *finishHandle_; }
    const MouseRegion& bar() const { return *bar_; }

    // The finish handle first, unless the activity is a start milestone or
    // start flag (whose finish handle would cover its start), then the
    // start handle, then the bar.
    bool contains(double x, double y) const override;
    bool intersects(const RegionRect& rect) const override;
    // The bar lies in the rectangle.
    bool isInside(const RegionRect& rect) const override;
    // By the part hit: "<id> Start: <start>", "<id> Finish: <last instant>",
    // else "<id> - <description>" or the id alone.
    wxString getTooltip() const override;
    std::unique_ptr<MouseRegion> clone() const override;

private:
    const VisualizerView* view_;
    const Activity* activity_;
    double anchorX_, anchorY_;
    std::unique_ptr<MouseRegion> startHandle_, finishHandle_, bar_;
};

// A relationship line: predecessor and successor (not owned), its type
// (SS 0, SF 1, FS 2, FF 3) and the straight pieces it was drawn as.
class MR_Relationship : public MouseRegion {
public:
    MR_Relationship(const Activity* predecessor, const Activity* successor, int32_t type,
                    std::vector<MR_Line> lines, double z);

    const Activity* predecessor() const { return predecessor_; }
    const Activity* successor() const { return successor_; }
    int32_t relationshipType() const { return type_; }
    const std::vector<MR_Line>& lines() const { return lines_; }

    bool contains(double x, double y) const override;
    bool intersects(const RegionRect& rect) const override;
    // Every piece inside (so a line without pieces lies inside anything).
    bool isInside(const RegionRect& rect) const override;
    // "<predecessor> to <successor> (<type text>)".
    wxString getTooltip() const override;
    std::unique_ptr<MouseRegion> clone() const override;

private:
    const Activity* predecessor_;
    const Activity* successor_;
    int32_t type_;
    std::vector<MR_Line> lines_;
};

// The id, then " Start: " and the current start, or " Finish: " and the
// stored last instant, as the view's project writes dates; shared by the
// bar and node regions.
wxString activityEndTooltip(const VisualizerView* view, const Activity& activity, bool start);
