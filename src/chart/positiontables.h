// Tables of device positions of base-unit boundaries: for one chart origin,
// offset and scale, entry k is the device x of the boundary k base units
// after the chart start. Tables grow on demand and are kept per origin,
// offset and scale, so zooming back and forth and repeated paints reuse
// them.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include <boost/date_time/posix_time/ptime.hpp>

class PositionTables {
public:
    // Returned for a boundary before the chart start.
    static constexpr double kBeforeStart = -1000.0;

    PositionTables() = default;

    // The device x of the boundary `index` base units after `origin`, in
    // the table of (origin, offset, scale); the tables are made as needed.
    double positionAt(int64_t index, const boost::posix_time::ptime& origin, int32_t offset,
                      double scale);

    // The entry of an origin and offset to find without a search: the
    // visualizer's own, set again whenever its origin changes.
    void setCursor(const boost::posix_time::ptime& origin, int32_t offset);

    // Forgets every table (the cursor's entry is made again when used).
    void clear();

    // Tables held, for inspection.
    std::size_t tableCount() const;

private:
    // (special rank, ticks, offset): orders special times apart from real
    // ones, which posix times do not do among themselves.
    using Key = std::tuple<int, int64_t, int32_t>;
    using Tables = std::map<double, std::vector<double>>;

    static Key keyOf(const boost::posix_time::ptime& origin, int32_t offset);
    Tables& entry(const Key& key);

    std::map<Key, Tables> entries_;
    Key cursorKey_{};
    Tables* cursor_ = nullptr;
};
