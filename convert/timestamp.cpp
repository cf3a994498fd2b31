#include "convert/timestamp.h"

#include <climits>
#include <ctime>

namespace mpp {

std::optional<datetime> make_local_timestamp(const local_fields& f)
{
    if (f.year < INT_MIN + 1900) {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    // Let the zone decide: a daylight-saving flag forced off would read a
    // summer wall-clock time as standard time, an hour late.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return static_cast<datetime>(t);
}

std::optional<local_fields> local_fields_of(datetime stamp)
{
    const std::time_t t = static_cast<std::time_t>(stamp);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr || tm.tm_year > INT_MAX - 1900) {
        return std::nullopt;
    }
    local_fields f;
    f.year = tm.tm_year + 1900;
    f.month = tm.tm_mon + 1;
    f.day = tm.tm_mday;
    f.hour = tm.tm_hour;
    f.minute = tm.tm_min;
    f.second = tm.tm_sec;
    return f;
}

}  // namespace mpp
