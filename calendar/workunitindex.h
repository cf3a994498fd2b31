// Numbers the work slots of one base unit of a calendar, lazily and in both
// directions from the calendar's cache origin.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "calendar/baseunit.h"

namespace schedule {

class Calendar;

// Work number 0 is the first work slot at or after raw slot 0 (the slot that
// starts at the cache origin), 1 the next work slot after it, -1 the last
// work slot before it, and so on. Raw slot indices strictly increase with
// the work number.
//
// Every search for a work slot is bounded (see Calendar::kSearchDays); a
// search that finds none answers nullopt and the index remembers that the
// direction is exhausted until the next reset.
class WorkUnitIndex {
public:
    WorkUnitIndex(BaseUnit unit, const Calendar* calendar);

    BaseUnit unit() const { return unit_; }

    // Forgets every entry (the rules changed).
    void reset();

    // The raw slot of work number k, growing the index as needed.
    std::optional<int64_t> at(int64_t k);

    // The work number of raw slot r: its own when r is work; otherwise the
    // work slot before it for r >= 0 and the one after it for r < 0.
    std::optional<int64_t> numberOf(int64_t r);

    // The stored run, for inspection: work numbers from firstNumber() on.
    int64_t firstNumber() const { return -frontCount_; }
    std::size_t size() const { return raw_.size(); }

private:
    bool ensureBuilt();
    bool growForward();
    bool growBackward();
    void requireRoom() const;

    BaseUnit unit_;
    const Calendar* calendar_;
    std::deque<int64_t> raw_;
    int64_t frontCount_ = 0;
    bool buildFailed_ = false;
    bool forwardExhausted_ = false;
    bool backwardExhausted_ = false;
};

}  // namespace schedule
