// Where the bar chart's rows and relationship lines lie, kept beside the
// bar organization's items so that a paint (and the table beside it) finds
// what meets the visible band without walking the whole chart: the cost of
// a paint follows the rows on screen, not the size of the project.
//
// Built by the organization whenever it places its rows; the pointers are
// valid as long as its items are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class OrganizedActivityCodeValue;
class OrganizedBarRelationship;
class OrganizedItem;

class BarPaintIndex {
public:
    // A row as the chart draws it: a group (its whole height) or an
    // activity row (a hidden one inside a rolled-up group too), with its
    // top and height truncated.
    struct DrawnRow {
        const OrganizedItem* item;
        int64_t top;
        int64_t height;
    };

    void clear();
    // `root` the group tree (null: no rows), `rows` the visible rows in
    // display order, `lines` the relationship lines in item order.
    void build(const OrganizedActivityCodeValue* root, const std::vector<OrganizedItem*>& rows,
               const std::vector<const OrganizedBarRelationship*>& lines);

    // The rows in drawing order, top to bottom: a group's heading row (when
    // its parent is expanded), its activity rows (those of a rolled-up
    // group too, which are drawn in the group's summary row), then its
    // sub-groups.
    const std::vector<DrawnRow>& drawnRows() const { return drawn_; }
    // The first drawn row from which one may end at or below `y`: every row
    // before it ends above (top + height < y).
    std::size_t firstDrawnReaching(int64_t y) const;
    // The same for the organization's visible rows (display order): every
    // row before the index ends above `y` (an activity row at top +
    // height, a group at top + its whole height truncated).
    std::size_t firstRowReaching(double y) const;
    // Appends, in item order, the lines whose vertical span (from the
    // higher of their two rows' tops to the lower) meets [top, bottom].
    void linesMeeting(double top, double bottom,
                      std::vector<const OrganizedBarRelationship*>& out) const;

private:
    struct LineSpan {
        double top;
        double bottom;
        const OrganizedBarRelationship* line;
    };
    // Lines are looked at a block at a time: a block whose lines all miss
    // the band is passed over whole.
    static constexpr std::size_t kBlock = 64;

    std::vector<DrawnRow> drawn_;
    // Largest bottom so far, by position: never decreasing, so searchable.
    std::vector<int64_t> drawnReach_;
    std::vector<double> rowReach_;
    std::vector<LineSpan> lines_;
    std::vector<LineSpan> blocks_;  // the span of each block of lines
};
