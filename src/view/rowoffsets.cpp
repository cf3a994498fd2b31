/*
 * Keeps running sums of the row heights, so that a row's top is one lookup and the row at a height
 * a binary search; rows past the summed ones are reckoned from one uniform height.
 */
#include "view/rowoffsets.h"

#include <algorithm>

void RowOffsets::take(const void* owner, uint64_t generation, const std::vector<int>& heights,
                      int beyond)
{
    owner_ = owner;
    generation_ = generation;
    // At least 1, because rowAt() divides by it.
    beyond_ = std::max(beyond, 1);
    tops_.assign(1, 0);
    tops_.reserve(heights.size() + 1);
    for (int h : heights)
        tops_.push_back(tops_.back() + h);
}

int RowOffsets::top(int row) const
{
    if (row <= 0)
        return 0;
    const auto organized = static_cast<int64_t>(tops_.size()) - 1;
    if (row <= organized)
        return static_cast<int>(tops_[static_cast<std::size_t>(row)]);
    return static_cast<int>(tops_.back() + (row - organized) * int64_t{beyond_});
}

int RowOffsets::rowAt(int y, int count) const
{
    if (count <= 0)
        return 0;
    // The first row whose bottom is below y.
    int64_t row = 0;
    // With heights 20 and 30 the tops are 0, 20, 50: y 20 gives row 1, since a row's bottom
    // belongs to the next.
    const auto end = std::upper_bound(tops_.begin() + 1, tops_.end(), int64_t{y});
    if (end != tops_.end())
        row = (end - tops_.begin()) - 1;
    else
        row = static_cast<int64_t>(tops_.size()) - 1 + (int64_t{y} - tops_.back()) / beyond_;
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(row, 0), count - 1));
}
