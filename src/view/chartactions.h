// The chart canvas's other mouse actions: dragging the proposed data date
// while the project is in update mode, selecting activities with a rubber
// band, and panning with the middle button. Box selection and panning work
// in both view types.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

#include "view/mouseaction.h"

class Activity;

// Moves the proposed data date to the end of the unit under the pointer.
// The change is made in the model directly; a cancelled drag keeps the last
// date shown.
class MA_DataDateDrag : public MouseAction {
public:
    MA_DataDateDrag(ProjectView* view, const wxMouseEvent& press, const MouseRegion& region);

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;
    bool released() const { return released_; }

private:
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
