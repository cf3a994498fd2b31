// Dragging an end of an activity's bar (or, in the network diagram, a
// node's connector): the start end (MA_ActivityDragLeft) or the finish end
// (MA_ActivityDragRight). While the pointer stays in the activity's row
// band the drag moves that date, changing the model provisionally; a
// release submits one activity change, and a drag abandoned (Escape, lost
// capture) puts the activity back. Once the pointer leaves the band, or
// Ctrl is held (Shift keeps the date mode), the drag draws a relationship
// instead: released over another activity's end it links the dragged
// activity, as predecessor, to that end.
//
// Start flags, finish flags and hammocks never link; their ends only move
// dates.
#pragma once

#include <wx/cursor.h>

#include "model/activity.h"
#include "model/relationship.h"
#include "view/mouseaction.h"

class ProjectViewVisualWindow;

class MA_ActivityDrag : public MouseAction {
public:
    ~MA_ActivityDrag() override;

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

    // What the chart draws while linking.
    double bandTop() const { return bandTop_; }
    double bandBottom() const { return bandBottom_; }
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    int pointerX() const { return pointerX_; }
    int pointerY() const { return pointerY_; }
    bool linkMode() const { return linkMode_; }
    bool overTarget() const { return overTarget_; }
    bool relationshipMade() const { return relationshipMade_; }
    bool committed() const { return committed_; }
    bool cannotLink() const { return cannotLink_; }
    const Activity& saved() const { return saved_; }
    const Activity& changed() const { return changed_; }
    bool dragsStart() const { return type() == ActivityDragLeft; }

    // The relationship type of a link from the dragged end to the target's
    // end: the dragged activity is always the predecessor.
    static Relationship::Type linkType(bool fromStart, bool toStart);

protected:
    // `region` is the bar or node pressed; its anchor is the activity's
    // start as drawn.
    MA_ActivityDrag(ProjectView* view, int type, const Activity* activity,
                    const wxMouseEvent& press, const MouseRegion& region);

private:
    // The steps of one event; each answers the hint bits it needs.
    int dateStep(int x);
    int moveStart(const boost::posix_time::ptime& t);
    int moveFinish(const boost::posix_time::ptime& t);
    int hoverStep(const MouseRegion* region);
    void linkRelease(const MouseRegion* region);
    void commit();
    // The target's end under the pointer: 1 start, 2 finish, 0 none.
    int targetEnd(const MouseRegion* region, const Activity** target) const;
    // The model's activity, null when the schedule no longer holds it.
    Activity* held() const;
    void restoreSaved();
    // The lower limit of dragged dates.
    boost::posix_time::ptime dataDate() const;

    double offsetX_ = 0, offsetY_ = 0;
    double bandTop_ = 0, bandBottom_ = 0;
    double anchorX_ = 0, anchorY_ = 0;
    int pointerX_ = 0, pointerY_ = 0;
    bool linkMode_ = false;
    const Activity* activity_;
    Activity saved_;
    Activity changed_;
    wxCursor linkCursor_;
    bool relationshipMade_ = false;
    bool overTarget_ = false;
    bool committed_ = false;
    ProjectViewVisualWindow* canvas_ = nullptr;
    bool cannotLink_ = false;
};

class MA_ActivityDragLeft : public MA_ActivityDrag {
public:
    MA_ActivityDragLeft(ProjectView* view, const Activity* activity, const wxMouseEvent& press,
                        const MouseRegion& region);
};

class MA_ActivityDragRight : public MA_ActivityDrag {
public:
    MA_ActivityDragRight(ProjectView* view, const Activity* activity, const wxMouseEvent& press,
                         const MouseRegion& region);
};
