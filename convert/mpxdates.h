// Dates and times of day in MPX files, in every form record 12 can declare.
//
// A date is written in the file's date format (record 12's date format
// code, 0 to 20) and date order, with its date and time separators and its
// AM and PM texts: "7/1/03", "Tue 7/1/03 8:00 AM", "July 1, 2003",
// "1 July 2003 14:30", "Jul 1 '03", "Di 01.07.03 08:00", "2003-07-01",
// "W27/2/03". The reader takes every form whatever code the file declares;
// the code only settles a group that could be a date or a time ("08.00"
// where both separators are dots).
//
// Forms without a year (or without a month, or with a weekday alone) are
// placed at the nearest date to a reference that matches what is written,
// weekday included; week forms ("W27/2": week 27, day 2) count weeks from
// Monday, week 1 holding 1 January.
#pragma once

#include <optional>
#include <string>

#include "convert/project.h"

namespace mpp::mpx {

// What a date text left to the reader.
struct date_notes {
    // Its year, month or day was not written and came from the reference.
    bool inferred = false;
    // It names a weekday its date does not fall on; the date stands.
    bool weekday_mismatch = false;
};

// A date with an optional weekday and time of day, on the local wall clock;
// a date without a time is that day's 00:00. "NA" and "NV" give 0 (not
// given). `reference` (0: now) is where dates lacking parts are placed.
std::optional<datetime> parse_date(const std::string& text, const project& settings,
                                   datetime reference = 0, date_notes* notes = nullptr);

// A time of day: hours, the time separator (or ':'), minutes, optionally
// seconds, and the file's AM or PM text: seconds after midnight.
std::optional<duration> parse_time(const std::string& text, const project& settings);

}  // namespace mpp::mpx
