// The codes the conversion model keeps: always the MPX numbers, whatever
// format a file came from.
#pragma once

namespace mpp {

// Duration format: the low four bits give the unit; 16 marks an estimated
// value and 32 an elapsed one (34 is elapsed days).
namespace duration_format {
constexpr int minutes = 0;
constexpr int hours = 1;
constexpr int days = 2;
constexpr int weeks = 3;
constexpr int months = 4;
constexpr int percent = 6;
constexpr int none = 7;
constexpr int estimated = 16;
constexpr int elapsed = 32;

constexpr int unit(int code)
{
    return code & 15;
}
constexpr bool is_estimated(int code)
{
    return (code & estimated) != 0;
}
constexpr bool is_elapsed(int code)
{
    return (code & elapsed) != 0;
}
}  // namespace duration_format

namespace work_format {
constexpr int minutes = 0;
constexpr int hours = 1;
constexpr int days = 2;
constexpr int weeks = 3;
constexpr int months = 4;
constexpr int years = 5;
}  // namespace work_format

// Also the unit of an MPX rate: hour 2 to year 6 match the base units.
namespace rate_format {
constexpr int per_minute = 1;
constexpr int per_hour = 2;
constexpr int per_day = 3;
constexpr int per_week = 4;
constexpr int per_month = 5;
constexpr int per_year = 6;
}  // namespace rate_format

namespace accrual {
constexpr int start = 0;
constexpr int end = 1;
constexpr int prorated = 2;
}  // namespace accrual

namespace constraint_type {
constexpr int as_soon_as_possible = 0;
constexpr int as_late_as_possible = 1;
constexpr int finish_no_earlier_than = 2;
constexpr int finish_no_later_than = 3;
constexpr int must_start_on = 4;
constexpr int must_finish_on = 5;
constexpr int start_no_earlier_than = 6;
constexpr int start_no_later_than = 7;
}  // namespace constraint_type

// Where the currency symbol stands: 0 "1$", 1 "$1", 2 "1 $", 3 "$ 1".
namespace symbol_position {
constexpr int after = 0;
constexpr int before = 1;
constexpr int after_with_space = 2;
constexpr int before_with_space = 3;
}  // namespace symbol_position

namespace link_type {
constexpr int finish_finish = 0;
constexpr int finish_start = 1;
constexpr int start_finish = 2;
constexpr int start_start = 3;
}  // namespace link_type

namespace calendar_day {
constexpr int non_working = 0;
constexpr int working = 1;
constexpr int as_base = 2;
}  // namespace calendar_day

}  // namespace mpp
