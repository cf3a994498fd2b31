/*
 * Finds device positions in two steps, first by origin and offset, then by scale, and extends the
 * table found as far as the boundary asked for. A cursor remembers one first-step entry, so
 * repeated queries for that origin skip the map search. The cursor points into the map, so the two
 * must be cleared together.
 */
#include "chart/positiontables.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace {

constexpr std::size_t kFirstCapacity = 1000;
// Beyond this many boundaries a position is computed, not stored: a chart
// in seconds spanning years would otherwise ask for gigabytes.
constexpr int64_t kMostStored = int64_t{1} << 20;

}  // namespace

PositionTables::Key PositionTables::keyOf(const boost::posix_time::ptime& origin, int32_t offset)
{
    // Special times have no usable tick count, so the rank alone tells them apart; real times take
    // rank 1, between the infinities.
    if (origin.is_special()) {
        const int rank = origin.is_neg_infinity() ? 0 : origin.is_pos_infinity() ? 2 : 3;
        return {rank, 0, offset};
    }
    static const boost::posix_time::ptime epoch(boost::gregorian::date(1970, 1, 1));
    return {1, (origin - epoch).ticks(), offset};
}

PositionTables::Tables& PositionTables::entry(const Key& key)
{
    if (cursor_ && key == cursorKey_)
        return *cursor_;
    return entries_[key];
}

void PositionTables::setCursor(const boost::posix_time::ptime& origin, int32_t offset)
{
    cursorKey_ = keyOf(origin, offset);
    // Entries added later leave this pointer valid, as std::map does not move its elements.
    cursor_ = &entries_[cursorKey_];
}

void PositionTables::clear()
{
    entries_.clear();
    cursor_ = nullptr;
}

std::size_t PositionTables::tableCount() const
{
    std::size_t n = 0;
    for (const auto& e : entries_)
        n += e.second.size();
    return n;
}

double PositionTables::positionAt(int64_t index, const boost::posix_time::ptime& origin,
                                  int32_t offset, double scale)
{
    std::vector<double>& table = entry(keyOf(origin, offset))[scale];
    // With offset 2 and scale 1.5, index 3 reads entry 5, which is 7.5.
    const int64_t i = index + offset;
    if (i >= 0 && i < static_cast<int64_t>(table.size()))
        return table[static_cast<std::size_t>(i)];
    if (table.empty()) {
        table.reserve(kFirstCapacity);
        table.push_back(0.0);
    }
    if (i < 0)
        return kBeforeStart;
    if (i >= kMostStored)
        return static_cast<double>(i) * scale;
    // Working and non-working units are equally wide.
    while (static_cast<int64_t>(table.size()) <= i)
        table.push_back(table.back() + scale);
    return table.back();
}
