// The value rules and code maps of MS Project XML elements. Each rule gives
// no value when the text breaks it; the reader then reports the rule's
// expected text.
#pragma once

#include <optional>
#include <string>

#include "convert/values.h"

namespace mpp::mspdi {

namespace expected {
constexpr const char* integer = "<integer>";
constexpr const char* boolean = "<boolean>";
constexpr const char* number = "<number>";
constexpr const char* currency = "<currency>";
constexpr const char* time = "<time>";
constexpr const char* date_time = "<time>";
constexpr const char* duration = "<duration>";
}  // namespace expected

// The whole text as a 32-bit integer; an empty text is 0.
std::optional<int> parse_integer(const std::string& text);
// "true", "yes", "1", "false", "no", "0" in any case.
std::optional<bool> parse_boolean(const std::string& text);
// The whole text as a number; an empty text is 0.
std::optional<double> parse_number(const std::string& text);
// "12.5", "-7": digits, a '.', and up to four decimals that count.
std::optional<money> parse_currency(const std::string& text);
// "08:30:00": seconds after midnight.
std::optional<duration> parse_time(const std::string& text);
// "2012-01-05T08:00:00" on the local wall clock, whatever its year.
std::optional<datetime> parse_date_time(const std::string& text);
// "PT8H30M0S".
std::optional<duration> parse_duration(const std::string& text);

// MS Project XML codes to the model's MPX codes.
int map_duration_format(int code);
int map_work_format(int code);
int map_rate_format(int code);
int map_symbol_position(int code);
int map_project_accrual(int code);
int map_task_accrual(int code);
int map_resource_accrual(int code);
// Empty for a code outside 0 to 7.
std::optional<int> map_constraint_type(int code);

}  // namespace mpp::mspdi
