#include "organize/barpaintindex.h"

#include <algorithm>
#include <cmath>

#include "organize/baritems.h"
#include "organize/codevaluegroup.h"

void BarPaintIndex::clear()
{
    drawn_.clear();
    drawnReach_.clear();
    rowReach_.clear();
    lines_.clear();
    blocks_.clear();
}

void BarPaintIndex::build(const OrganizedActivityCodeValue* root,
                          const std::vector<OrganizedItem*>& rows,
                          const std::vector<const OrganizedBarRelationship*>& lines)
{
    clear();
    using Group = OrganizedActivityCodeValue;

    if (root != nullptr) {
        std::vector<const OrganizedItem*> stack{root};
        while (!stack.empty()) {
            const OrganizedItem* item = stack.back();
            stack.pop_back();
            if (item->kind() != OrganizedItemKind::CodeValueGroup) {
                if (item->kind() == OrganizedItemKind::BarActivity) {
                    const auto& row = static_cast<const OrganizedBarActivity&>(*item);
                    drawn_.push_back({item, static_cast<int64_t>(std::trunc(row.top)),
                                      static_cast<int64_t>(std::trunc(row.height))});
                }
                continue;
            }
            const auto& group = static_cast<const Group&>(*item);
            if (group.parent() && !group.parent()->rolledUp)
                drawn_.push_back({item, group.top, static_cast<int64_t>(std::trunc(group.height))});
            for (auto child = group.children().rbegin(); child != group.children().rend(); ++child)
                stack.push_back(child->get());
            for (auto row = group.activityRows().rbegin(); row != group.activityRows().rend();
                 ++row)
                stack.push_back(row->get());
        }
    }
    drawnReach_.reserve(drawn_.size());
    int64_t reach = INT64_MIN;
    for (const DrawnRow& row : drawn_) {
        reach = std::max(reach, row.top + row.height);
        drawnReach_.push_back(reach);
    }

    rowReach_.reserve(rows.size());
    double rowReach = -HUGE_VAL;
    for (const OrganizedItem* item : rows) {
        double bottom = -HUGE_VAL;
        if (item->kind() == OrganizedItemKind::BarActivity) {
            const auto& row = static_cast<const OrganizedBarActivity&>(*item);
            bottom = row.top + row.height;
        } else if (item->kind() == OrganizedItemKind::CodeValueGroup) {
            const auto& group = static_cast<const Group&>(*item);
            bottom = group.top + std::trunc(group.height);
        }
        rowReach = std::max(rowReach, bottom);
        rowReach_.push_back(rowReach);
    }

    lines_.reserve(lines.size());
    for (const OrganizedBarRelationship* line : lines)
        lines_.push_back({std::min(line->predecessorTop, line->successorTop),
                          std::max(line->predecessorTop, line->successorTop), line});
    for (std::size_t first = 0; first < lines_.size(); first += kBlock) {
        const std::size_t end = std::min(first + kBlock, lines_.size());
        LineSpan block{HUGE_VAL, -HUGE_VAL, nullptr};
        for (std::size_t i = first; i < end; ++i) {
            block.top = std::min(block.top, lines_[i].top);
            block.bottom = std::max(block.bottom, lines_[i].bottom);
        }
        blocks_.push_back(block);
    }
}

std::size_t BarPaintIndex::firstDrawnReaching(int64_t y) const
{
    return static_cast<std::size_t>(std::lower_bound(drawnReach_.begin(), drawnReach_.end(), y) -
                                    drawnReach_.begin());
}

std::size_t BarPaintIndex::firstRowReaching(double y) const
{
    return static_cast<std::size_t>(std::lower_bound(rowReach_.begin(), rowReach_.end(), y) -
                                    rowReach_.begin());
}

void BarPaintIndex::linesMeeting(double top, double bottom,
                                 std::vector<const OrganizedBarRelationship*>& out) const
{
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        if (bottom < blocks_[b].top || top > blocks_[b].bottom)
            continue;
        const std::size_t end = std::min((b + 1) * kBlock, lines_.size());
        for (std::size_t i = b * kBlock; i < end; ++i) {
            if (bottom < lines_[i].top || top > lines_[i].bottom)
                continue;
            out.push_back(lines_[i].line);
        }
    }
}
