// The hit regions of the activity table: a column of the header (its body
// and the grip astride its right edge), a cell of an activity row, and the
// heading of an activity-code group.
#pragma once

#include <utility>
#include <vector>

#include <wx/string.h>

#include "chart/mouseregions.h"
#include "layout/column.h"

class Activity;

// A header column. The grip is tested before the body, so the strip astride
// the column's right edge resizes rather than moves the column. A copy
// starts with no part hit.
class MR_CLCHeader : public MouseRegion {
public:
    enum Part : int { Missed = 0, Body = 1, Grip = 2, Whole = 3 };

    MR_CLCHeader(const Column& column, const MR_Rectangle& body, const MR_Rectangle& grip,
                 double z);
    MR_CLCHeader(const MR_CLCHeader& other);

    const Column& column() const { return column_; }
    const MR_Rectangle& body() const { return body_; }
    const MR_Rectangle& grip() const { return grip_; }

    bool contains(double x, double y) const override;
    bool intersects(const RegionRect& rect) const override;
    // Body and grip both inside.
    bool isInside(const RegionRect& rect) const override;
    std::unique_ptr<MouseRegion> clone() const override;

private:
    Column column_;
    MR_Rectangle body_;
    MR_Rectangle grip_;
};

// A cell of an activity row: the row's activity (not owned) in a column.
// The tooltip holds the cell's full text when it does not fit the cell. A
// copy starts with no part hit.
class MR_CLCCell : public MouseRegion {
public:
    MR_CLCCell(const Activity* activity, const Column& column, const MR_Rectangle& cell, double z);
    MR_CLCCell(const MR_CLCCell& other);

    const Activity* activity() const { return activity_; }
    const Column& column() const { return column_; }
    const MR_Rectangle& cell() const { return cell_; }
    void setTooltip(const wxString& text) { tooltip_ = text; }

    bool contains(double x, double y) const override { return record(cell_.contains(x, y)); }
    bool intersects(const RegionRect& rect) const override
    {
        return record(cell_.intersects(rect));
    }
    bool isInside(const RegionRect& rect) const override { return record(cell_.isInside(rect)); }
    wxString getTooltip() const override { return tooltip_; }
    std::unique_ptr<MouseRegion> clone() const override;

private:
    bool record(bool hit) const
    {
        setHitPart(hit ? 1 : 0);
        return hit;
    }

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
    std::unique_ptr<MouseRegion> clone() const override
    {
        return std::make_unique<MR_CLCActivityCode>(*this);
    }

private:
    CodePath path_;
};
