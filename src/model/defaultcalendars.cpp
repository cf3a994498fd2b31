/*
 * Builds three calendars that differ only in the weekly non-work days added to each, and returns
 * them in a fixed order.
 */
#include "model/defaultcalendars.h"

#include "calendar/calendar.h"
#include "calendar/nonwork.h"

namespace {

constexpr uint16_t kSunday = 0;
constexpr uint16_t kSaturday = 6;

}  // namespace

std::vector<std::shared_ptr<schedule::Calendar>> createDefaultCalendars()
{
    // Each calendar gets InternalWeekly objects of its own; the Sunday one is not shared.
    auto fiveDay = std::make_shared<schedule::Calendar>("5 Day");
    fiveDay->addNonWork(std::make_shared<schedule::InternalWeekly>(kSunday));
    fiveDay->addNonWork(std::make_shared<schedule::InternalWeekly>(kSaturday));
    auto sixDay = std::make_shared<schedule::Calendar>("6 Day");
    sixDay->addNonWork(std::make_shared<schedule::InternalWeekly>(kSunday));
    auto sevenDay = std::make_shared<schedule::Calendar>("7 Day");
    return {fiveDay, sixDay, sevenDay};
}
