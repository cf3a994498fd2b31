// The words MPX files are written with, in English and in German: the
// languages whose files the reader takes in full. A file of another
// language reads where it writes numbers; its words are refused.
//
// Each lookup takes the text as the file gives it (UTF-8), ignores the case
// of letters (A to Z and the German umlauts), blanks around it and dots
// after it, and gives nothing for a word it does not know.
#pragma once

#include <optional>
#include <string>

namespace mpp::mpx::words {

// The text in lower case, without surrounding blanks and trailing dots.
std::string key(const std::string& text);

// 0 Sunday to 6 Saturday: "Tue", "Tuesday", "Di", "Dienstag".
std::optional<int> weekday(const std::string& text);
// 1 to 12: "Jan", "January", "Mär", "März".
std::optional<int> month(const std::string& text);
// "NA" and "NV": a date that is not given.
bool not_available(const std::string& text);
// "Yes", "True", "1", "Ja", "Wahr" and their opposites.
std::optional<bool> flag(const std::string& text);
// A constraint code: "Must Start On", "Muss anfangen am".
std::optional<int> constraint(const std::string& text);
// 100 ("Lowest") to 900 ("Highest") in steps of 100, 1000 "Do Not Level".
std::optional<int> priority(const std::string& text);
// An accrual code: "Start", "End", "Prorated", "Anfang", "Ende", "Anteilig".
std::optional<int> accrual(const std::string& text);
// A task type: 0 fixed units (not fixed), 1 fixed duration, 2 fixed work.
std::optional<int> task_type(const std::string& text);

// The unit after a duration's number: "d", "ed", "t", "ft", "Std.".
struct time_unit {
    int format = 2;  // a duration_format unit: 0 minutes to 4 months
    bool elapsed = false;
};
std::optional<time_unit> duration_unit(const std::string& text);
// The unit after a rate's '/': a rate_format code; an empty unit is hours.
std::optional<int> rate_unit(const std::string& text);
// The two letters of a link type ("FS", "EA"): a link_type code. Case
// counts: these are codes, not words.
std::optional<int> link_type(char first, char second);

}  // namespace mpp::mpx::words
