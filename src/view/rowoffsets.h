// The tops of a canvas's rows, summed once for each state of the bar
// chart's rows, so that finding where a row starts, or which row is at a
// height, does not add up every row above it on each scroll and paint.
#pragma once

#include <cstdint>
#include <vector>

class RowOffsets {
public:
    // Whether the sums are those of `owner` at `generation`.
    bool holds(const void* owner, uint64_t generation) const
    {
        return owner_ == owner && owner != nullptr && generation_ == generation;
    }
    // Takes the heights of the organized rows; rows after them are
    // `beyond` tall.
    void take(const void* owner, uint64_t generation, const std::vector<int>& heights, int beyond);
    void clear() { owner_ = nullptr; }

    // The top of `row` (0 for a row before the first).
    int top(int row) const;
    // The row of `count` whose span holds `y`: the first for a y above all,
    // the last (or 0) for a y below all.
    int rowAt(int y, int count) const;

private:
    const void* owner_ = nullptr;
    uint64_t generation_ = 0;
    std::vector<int64_t> tops_{0};  // tops_[i]: top of row i, up to the organized count
    int beyond_ = 1;
};
