// The hit regions of the activity table: a column of the header (its body
// and the grip on its right edge), a cell of an activity row, and the
// heading of an activity-code group.
#pragma once

#include <utility>
#include <vector>

#include <wx/string.h>

#include "chart/mouseregions.h"
#include "layout/column.h"

class Activity;

// A header column. The grip is tested before the body, so the strip astride
// the column's right edge resizes rather than moves the column.
class MR_CLCHeader : public MouseRegion {
public:
    enum Part : int { Missed = 0, Body = 1, Grip = 2 };

    MR_CLCHeader(const Column& column, const MR_Rectangle& body, const MR_Rectangle& grip,
                 double z);

    const Column& column() const { return column_; }
    const MR_Rectangle& body() const { return body_; }
    const MR_Rectangle& grip() const { return grip_; }

    int hitTest(double x, double y) const override;

private:
    Column column_;
    MR_Rectangle body_;
    MR_Rectangle grip_;
};

// A cell of an activity row: the row's activity (not owned) in a column.
// The tooltip holds the cell's full text when it does not fit the cell.
class MR_CLCCell : public MouseRegion {
public:
    MR_CLCCell(const Activity* activity, const Column& column, const MR_Rectangle& cell, double z);

    const Activity* activity() const { return activity_; }
    const Column& column() const { return column_; }
    const MR_Rectangle& cell() const { return cell_; }
    const wxString& tooltip() const { return tooltip_; }
    void setTooltip(const wxString& text) { tooltip_ = text; }

    int hitTest(double x, double y) const override { return cell_.contains(x, y) ? 1 : 0; }

private:
    const Activity* activity_;
    Column column_;
    MR_Rectangle cell_;
    wxString tooltip_;
};

// The heading of an activity-code group, named by its path of (code name,
// value name) pairs from the top-level group down.
class MR_CLCActivityCode : public MR_Rectangle {
public:
    using CodePath = std::vector<std::pair<wxString, wxString>>;

    MR_CLCActivityCode(const CodePath& path, double x, double y, double width, double height,
                       double z);

    const CodePath& path() const { return path_; }

private:
    CodePath path_;
};
