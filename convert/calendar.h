// Calendars of the conversion model.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "convert/values.h"

namespace mpp {

// Working times of one day: pairs 0 to count - 1 of `times` are in use; each
// holds from and to as seconds after midnight.
struct week_day {
    int working = 0;  // a calendar_day code
    std::int16_t count = 0;
    std::array<std::pair<duration, duration>, 5> times{};
};

struct calendar_exception {
    datetime from_date = 0;
    datetime to_date = 0;
    int working = 0;
    std::int16_t count = 0;
    std::array<std::pair<duration, duration>, 5> times{};
};

struct calendar {
    int uid = 0;
    std::string name;
    bool is_base_calendar = false;
    int base_calendar_uid = -1;
    std::array<week_day, 7> week{};  // Sunday first
    std::vector<std::shared_ptr<calendar_exception>> exceptions;
};

}  // namespace mpp
