// A named work calendar: non-work rules plus the caches that make work-time
// arithmetic cheap.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/signals2/connection.hpp>

#include "calendar/baseunit.h"
#include "calendar/nonwork.h"
#include "calendar/realcache.h"
#include "calendar/timerange.h"
#include "calendar/timespan.h"
#include "calendar/workmask.h"
#include "calendar/workunitindex.h"
#include "calendar/workweeks.h"

namespace schedule {

// Time is counted in slots of a base unit u on a grid laid from the cache
// origin O (midnight of the time the first query asked about): slot r runs
// from O + {r, u} up to O + {r + 1, u}. The slot of a time is the one that
// holds it. Seconds to days always fall on the midnight grid, so answers in
// those units do not depend on O; week, month and year slots are counted
// from O.
//
// Queries fill the caches, so a calendar must not be queried from two
// threads at once even through const references.
class Calendar : public std::enable_shared_from_this<Calendar> {
public:
    // A search for work time gives up after this many days (400 years) and
    // the query reports that the calendar has no work time.
    static constexpr int64_t kSearchDays = 146097;
    // Upper bound on the slots one unit's cached work flags, or its work
    // index, may hold (a query needing more raises std::length_error).
    static constexpr int64_t kMaxCachedSlots = int64_t(1) << 27;

    explicit Calendar(const std::string& name);
    // A new calendar with the other's name and clones of its rules.
    Calendar(const Calendar& other);
    // Takes the other's name and clones of its rules (equal rules collapse
    // into one); this calendar keeps its identity and cache origin.
    Calendar& operator=(const Calendar& other);
    virtual ~Calendar();

    std::string getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // In the order added.
    const std::vector<std::shared_ptr<NonWork>>& rules() const { return rules_; }

    // False when the same rule object, or an equal rule, is already listed.
    // The calendar follows later edits of the rule through its change
    // signal.
    bool addNonWork(const std::shared_ptr<NonWork>& rule);
    // Removes that very rule object; false when absent.
    bool removeNonWork(const std::shared_ptr<NonWork>& rule);
    // Removes every rule that covers the span; true when any was removed.
    bool removeNonWorkIn(const TimeSpan& span);

    // True when a rule whose unit is at least `unit` covers the span. Rules
    // are day rules, so week, month and year slots are always work.
    bool isNonWork(const TimeSpan& span, BaseUnit unit) const;
    bool isWork(const TimeSpan& span, BaseUnit unit) const { return !isNonWork(span, unit); }

    // Drops everything that depends on the rules.
    void invalidateCaches();

    // Work arithmetic. Results are slot boundaries of the grid in the span's
    // unit. A time that is unset or infinite is returned unchanged. When no
    // work slot is found within kSearchDays (a calendar without work time)
    // the result is not-a-date-time and the failure is logged. A result
    // outside the years 1400 to 9999 raises the date library's range error,
    // a count of more than kMaxCachedSlots std::length_error, a unit outside
    // the seven std::range_error.
    //
    // The start of the n-th work slot after the work slot reached from t
    // (n = 0: that slot; n < 0: before it). The slot reached from t is the
    // first from which a whole unit of work is available at or after t.
    boost::posix_time::ptime addWork(const boost::posix_time::ptime& t, const BaseSpan& n) const;
    // The exclusive end of the slot addWork reaches.
    boost::posix_time::ptime addWorkEnd(const boost::posix_time::ptime& t, const BaseSpan& n) const;
    // The last microsecond of the slot addWork reaches.
    boost::posix_time::ptime addWorkLastCore(const boost::posix_time::ptime& t,
                                             const BaseSpan& n) const;
    // Where n units of work starting at t finish (exclusive); t when n is 0.
    boost::posix_time::ptime finishAfter(const boost::posix_time::ptime& t,
                                         const BaseSpan& n) const;
    // finishAfter less one microsecond; t when n is 0.
    boost::posix_time::ptime lastAfter(const boost::posix_time::ptime& t, const BaseSpan& n) const;
    boost::posix_time::ptime nextWorkStart(const boost::posix_time::ptime& t, BaseUnit unit) const;
    boost::posix_time::ptime nextWorkEnd(const boost::posix_time::ptime& t, BaseUnit unit) const;

    // One flag per slot (1 work) from the slot holding the earlier of start
    // and finish up to, not including, the slot holding the later; the
    // mask's origin is the earlier time itself. Empty for unset times.
    WorkMask workMask(const TimeRange& range) const;
    // The number of work slots of workMask, negative when finish precedes
    // start. Raises std::length_error when the range holds more than
    // kMaxCachedSlots slots.
    BaseSpan workDuration(const TimeRange& range) const;
    // workDuration of the range from start to finish in the unit.
    BaseSpan workBetween(const boost::posix_time::ptime& start,
                         const boost::posix_time::ptime& finish, BaseUnit unit) const;

    // For a scheduler that counts days itself: when this calendar answers
    // day arithmetic from its table of work weeks (the caches are built,
    // the rules count whole days, some day of the week is work), the table,
    // grown to hold at least the absolute days [fromDay, toDay) (see
    // WorkWeeks). On the table's days its answers in days are those of
    // addWork, finishAfter and workBetween. Null when the table does not
    // serve or cannot reach the days. The table is shared, not copied: what
    // the calendar worked out once serves every activity on it.
    std::shared_ptr<const WorkWeeks> workWeeks(int64_t fromDay, int64_t toDay) const;
    // The table as it stands, for inspection; null before any use.
    std::shared_ptr<const WorkWeeks> currentWorkWeeks() const { return weeks_; }

    // Grows the cached work flags of the range's unit over the range.
    void ensureMaskCovers(const TimeRange& range) const;
    // A fresh mask with origin range.start and range.realUnits flags, flag i
    // testing the unit that starts i units after range.start (not a slot of
    // the grid).
    WorkMask computeMask(const TimeRange& range) const;

    // Cache inspection.
    bool cachesBuilt() const { return built_; }
    // Not-a-date-time until the first query.
    const boost::posix_time::ptime& cacheOrigin() const { return cacheOrigin_; }
    // Null until the first query.
    const RealStartCache* startCache(BaseUnit unit) const;
    const RealLastCache* lastCache(BaseUnit unit) const;
    const WorkUnitIndex* workIndex(BaseUnit unit) const;
    // A copy of the cached work flags of the unit, its origin at the start
    // of its first slot; empty after an invalidation.
    WorkMask cachedMask(BaseUnit unit) const;

private:
    friend class WorkUnitIndex;

    struct FlagCache {
        int64_t first = 0;  // raw slot of the first flag
        std::deque<uint8_t> flags;
        // One more entry than flags: entry i minus entry j is the number of
        // work flags from j up to i, so durations need no count.
        std::deque<int32_t> running;
    };
    struct DayMemo {
        boost::gregorian::date day{boost::gregorian::not_a_date_time};
        BaseUnit unit = Day;
        bool nonWork = false;
    };

    void refreshCaches(const boost::posix_time::ptime& t) const;
    void clearDerived() const;

    // Grid arithmetic (caches built).
    int64_t slotOf(const boost::posix_time::ptime& t, BaseUnit unit) const;
    boost::posix_time::ptime slotStart(int64_t r, BaseUnit unit) const;
    // Whether the rules make the date non-work in units up to a day;
    // remembered for the last date asked.
    bool ruleDateIsNonWork(const boost::gregorian::date& d, BaseUnit unit) const;
    // The same, read from the cached day flags once the caches are built.
    bool dateIsNonWork(const boost::gregorian::date& d, BaseUnit unit) const;
    bool slotIsNonWork(int64_t r, BaseUnit unit) const;
    // The first work slot from r on in `direction` (+1 or -1), r included,
    // looking no farther than kSearchDays.
    std::optional<int64_t> findWorkSlot(int64_t r, int direction, BaseUnit unit) const;
    // The first time from t on, in steps of one unit, from which a whole
    // unit of work is available; bounded like findWorkSlot.
    std::optional<boost::posix_time::ptime> skipNonWork(const boost::posix_time::ptime& t,
                                                        BaseUnit unit) const;
    struct RuleSummary {
        bool everyWeekdayOff = false;       // no day is ever work
        bool onlyDayRules = true;           // every rule counts whole days
        BaseUnit largestRuleUnit = Second;  // slots of larger units are all work
        bool hasRules = false;
    };
    const RuleSummary& ruleSummary() const;
    // The raw slot addWork reaches; nullopt (logged) when there is none.
    std::optional<int64_t> workSlot(const boost::posix_time::ptime& t, BaseUnit unit,
                                    int64_t n) const;
    void logNoWork(const boost::posix_time::ptime& t, BaseUnit unit) const;

    // The table of work weeks answers units up to a day on a built calendar
    // whose rules are whole days; everything else (and anything the table
    // does not reach) takes the general way, which gives the same answers.
    bool tableServes(BaseUnit unit) const;
    // The raw slot addWork(t, {n, unit}) reaches; nullopt when the table
    // cannot tell.
    std::optional<int64_t> tableWorkSlot(const boost::posix_time::ptime& t, BaseUnit unit,
                                         int64_t n) const;
    // The work slots from the slot holding lo up to the slot holding hi.
    std::optional<int64_t> tableWorkCount(const boost::posix_time::ptime& lo,
                                          const boost::posix_time::ptime& hi, BaseUnit unit) const;
    // Makes the table hold the absolute days; false when they lie outside
    // the days it may hold.
    bool tableCovers(int64_t fromDay, int64_t toDay) const;
    // Weeks [fromWeek, toWeek) of a new table, filled from the rules: the
    // weekly rules give every week's pattern, the other rules take away
    // their occurrences one by one.
    void fillWeeks(int64_t fromWeek, int64_t toWeek, uint16_t* masks) const;
    // Whether every slot of the unit is work (no rule reaches that unit).
    bool everySlotWorks(BaseUnit unit) const;
    boost::posix_time::ptime fixedSlotStart(int64_t r, BaseUnit unit) const;

    // Grows a unit's cached flags to cover raw slots [lo, hi).
    void growFlags(BaseUnit unit, int64_t lo, int64_t hi) const;
    // The cached flags' slots for the range, lo <= hi.
    std::pair<int64_t, int64_t> coverRange(const TimeRange& range) const;

    std::string name_;
    std::vector<std::shared_ptr<NonWork>> rules_;
    // One per entry of rules_; dropping an entry disconnects its rule.
    std::vector<boost::signals2::scoped_connection> ruleConnections_;

    mutable bool built_ = false;
    mutable boost::posix_time::ptime cacheOrigin_;
    mutable std::vector<RealStartCache> startCaches_;
    mutable std::vector<RealLastCache> lastCaches_;
    mutable std::vector<WorkUnitIndex> workIndexes_;
    mutable std::array<FlagCache, 7> masks_;
    mutable DayMemo dayMemo_;
    mutable std::optional<RuleSummary> ruleSummary_;
    // The absolute day number of the cache origin.
    mutable int64_t originDay_ = 0;
    mutable std::shared_ptr<const WorkWeeks> weeks_;
};

}  // namespace schedule
