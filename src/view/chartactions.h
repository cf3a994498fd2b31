// The chart canvas's other mouse actions: dragging the proposed data date
// while the project is in update mode, selecting activities with a rubber
// band, and panning with the middle button. Box selection and panning work
// in both view types.
#pragma once

#include <memory>
#include <vector>

#include <wx/gdicmn.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "view/mouseaction.h"

class Activity;
class Storepoint;

// Moves the proposed data date of the shown storepoint to the end of the
// unit under the pointer. The date follows the pointer in the model while
// the button is held; the release makes the move one undoable step. A drag
// dropped before it (Escape) leaves the date where it stands, also as one
// step.
class MA_DataDateDrag : public MouseAction {
public:
    MA_DataDateDrag(ProjectView* view, const wxMouseEvent& press, const MouseRegion& region);
    ~MA_DataDateDrag() override;

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;
    bool released() const { return released_; }

private:
    void commit();

    std::weak_ptr<Storepoint> storepoint_;
    boost::posix_time::ptime original_;
    bool released_ = false;
};

// The rubber band: selects the activities lying wholly inside it. With
// Ctrl each activity inside toggles against the selection at the press;
// with Ctrl or Shift the selection at the press is kept.
class MA_BoxSelect : public MouseAction {
public:
    // `press` in chart coordinates.
    MA_BoxSelect(ProjectView* view, const wxRealPoint& press, bool control, bool shift);

    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

    // The band in chart coordinates, and whether the release came.
    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }
    bool finished() const { return finished_; }

private:
    double anchorX_, anchorY_;
    double cornerX_, cornerY_;
    double x_, y_;
    double width_ = 0, height_ = 0;
    bool control_, shift_;
    std::vector<const Activity*> initial_;
    bool finished_ = false;
};

// Pans the canvas by whole columns and rows while the middle button is
// held.
class MA_MiddleClick : public MouseAction {
public:
    MA_MiddleClick(ProjectView* view, const wxMouseEvent& press);

    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

private:
    int lastX_, lastY_;
};
