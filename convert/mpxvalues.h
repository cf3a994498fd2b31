// The value rules of MPX fields. Each gives no value when the text breaks
// its rule; the reader then reports the rule's expected text.
//
// Numbers are written in the file's notation: record 10 declares the
// decimal separator (a point or a comma) and the thousands separator, which
// may stand between groups of three digits. Words are English or German
// (convert/mpxwords.h); every keyword field also takes its number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "convert/mpxdates.h"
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
// A number with the file's decimal and thousands separators ("8,5"), else
// in the C notation.
std::optional<double> parse_number(const std::string& text, const project& settings);
// "Yes", "No", "True", "False", "1", "0", "Ja", "Nein" in any case.
std::optional<bool> parse_flag(const std::string& text);
// A constraint name ("Must Start On", "Muss anfangen am") or code 0 to 7.
std::optional<int> parse_constraint(const std::string& text);
// A priority name ("Lowest" 100 ... "Highest" 900, "Do Not Level" 1000,
// "Mittel" 500), else an integer.
std::optional<std::int16_t> parse_priority(const std::string& text);
// "Start", "End", "Prorated" (and German) as accrual codes, else an integer.
std::optional<int> parse_accrual(const std::string& text);
// "Fixed Units", "Fixed Duration", "Fixed Work" (and German), else an integer.
std::optional<int> parse_task_type(const std::string& text);
// A number, or a number and '%' (divided by 100): in the C notation when
// it reads so ("3.125%"), else in the file's ("55,5%").
std::optional<double> parse_percentage(const std::string& text, const project& settings);
// A number and a unit ("2d", "10,5t", "3ed", "2ft", "1d?"), the number in
// the file's notation ("1.200h"), else in the C notation ("2.5d"); without
// a unit the default duration format code gives it. Work time counts the
// file's day and week; elapsed time counts days of 24 hours, weeks of 7
// days and months of 30 days.
std::optional<duration> parse_duration(const std::string& text, int default_format,
                                       const project& settings);
// An amount with the project's currency symbol and separators, in
// ten-thousandths; a leading '-' or parentheses make it negative.
std::optional<money> parse_money(const std::string& text, const currency_settings& currency);

struct rate_value {
    money amount = 0;
    int unit = 2;  // a rate_format code
};
// An amount, then optionally '/' and a unit ("h", "d", "w", "m", "y",
// "min", "Std", "Tag").
std::optional<rate_value> parse_rate(const std::string& text, const currency_settings& currency);
// "3,4FF,5SS+2d" or "3;4EE;5AA+2t": task numbers with an optional type and
// lag. Links are separated by ';', and by ',' where the decimal separator
// is not a comma.
std::optional<std::vector<task_link>> parse_links(const std::string& text, const project& settings);

}  // namespace mpp::mpx
