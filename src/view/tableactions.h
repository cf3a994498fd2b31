// The mouse actions of the activity table and its column headers:
// selecting a run of rows by dragging over the cells, widening a column by
// dragging its header's right edge, and moving a column by dragging its
// header. The header drags show the columns in the layout as they go; the
// release makes the change one undoable step, and so does a drag dropped
// before it (Escape), which leaves the columns as they stand.
#pragma once

#include <optional>

#include "layout/column.h"
#include "layout/tablemanager.h"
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
    ~MA_CLCHeaderStretch() override;

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

private:
    Column column_;
    double startX_ = 0;
    double startWidth_ = 0;
    // The columns at the press.
    std::optional<TableManager> before_;
    bool committed_ = false;
};

// Moves a column one place left or right whenever the pointer passes the
// middle of its neighbour.
class MA_CLCHeaderMove : public MouseAction {
public:
    MA_CLCHeaderMove(ProjectView* view, const wxMouseEvent& press, const MR_CLCHeader& header);
    ~MA_CLCHeaderMove() override;

    wxCursor getCursor() const override;
    bool onMouse(wxMouseEvent& event, const MouseRegion* region) override;

private:
    Column column_;
    // The columns at the press.
    std::optional<TableManager> before_;
    bool committed_ = false;
};
