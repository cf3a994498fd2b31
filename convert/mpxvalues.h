// The value rules of MPX fields. Each gives no value when the text breaks
// its rule; the reader then reports the rule's expected text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/project.h"

namespace mpp::mpx {

// Expected texts of the format errors, one per rule.
namespace expected {
constexpr const char* integer = "<integer>";
constexpr const char* number = "<number>";
constexpr const char* flag = "<boolean>";
constexpr const char* constraint = "<constraint>";
constexpr const char* percentage = "<percentage>";
constexpr const char* duration = "<duration>";
constexpr const char* money = "<currency>";
constexpr const char* rate = "<rate>";
constexpr const char* time = "<time>";
constexpr const char* date = "<date>";
constexpr const char* links = "<dependency list>";
}  // namespace expected

std::optional<int> parse_integer(const std::string& text);
std::optional<double> parse_number(const std::string& text);
// "true", "yes", "1", "false", "no", "0" in any case.
std::optional<bool> parse_flag(const std::string& text);
// "As Soon As Possible" ... "Start No Later Than" in any case: a constraint code.
std::optional<int> parse_constraint(const std::string& text);
// "Highest" 900 ... "Lowest" 100 in any case, else an integer.
std::optional<std::int16_t> parse_priority(const std::string& text);
// A number, or a number and '%' (divided by 100).
std::optional<double> parse_percentage(const std::string& text);
// A number, 'e' for elapsed, and a unit letter ("m", "h", "d", "w", "mo");
// without a unit the default duration format code gives it.
std::optional<duration> parse_duration(const std::string& text, int default_format,
                                       const project& settings);
// An amount with the project's currency symbol and separators, in
// ten-thousandths.
std::optional<money> parse_money(const std::string& text, const currency_settings& currency);

struct rate_value {
    money amount = 0;
    int unit = 2;  // a rate_format code: hour 2 to year 6
};
// An amount, then optionally '/' and a unit letter (h, d, w, m, y).
std::optional<rate_value> parse_rate(const std::string& text, const currency_settings& currency);
// Hour, time separator, minutes, and the AM or PM text: seconds after midnight.
std::optional<duration> parse_time(const std::string& text, const project& settings);
// Three numbers in the project's date order and separator, or "NA" (0).
std::optional<datetime> parse_date(const std::string& text, const project& settings);
// "3,4FF,5SS+2d": task numbers with an optional type and lag.
std::optional<std::vector<task_link>> parse_links(const std::string& text, const project& settings);

}  // namespace mpp::mpx
