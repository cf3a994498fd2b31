// The mouse actions of the activity table and its column headers:
// selecting a run of rows by dragging over the cells, widening a column by
// dragging its header's right edge, and moving a column by dragging its
// header. They change the selection and the layout directly; none submits
// a command and none restores anything when cancelled.
#pragma once

#include "layout/column.h"
#include "view/mouseaction.h"

class Activity;
class MR_CLCHeader;
class wxMouseEvent;

// Selects the rows from the anchor to the row under the pointer.
class MA_CLCDragSelect : public MouseAction {
public:
    MA_CLCDragSelect(ProjectView* view, const Activity* anchor);

    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;
    const Activity* anchor() const { return anchor_; }

private:
    const Activity* anchor_;
};

// Widens or narrows a column with the pointer, between 10 and 500 units.
class MA_CLCHeaderStretch : public MouseAction {
public:
    MA_CLCHeaderStretch(ProjectView* view, const wxMouseEvent& press, const MR_CLCHeader& header);

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

private:
    Column column_;
    double startX_ = 0;
    double startWidth_ = 0;
};

// Moves a column one place left or right whenever the pointer passes the
// middle of its neighbour.
class MA_CLCHeaderMove : public MouseAction {
public:
    MA_CLCHeaderMove(ProjectView* view, const wxMouseEvent& press, const MR_CLCHeader& header);

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

private:
    Column column_;
};
