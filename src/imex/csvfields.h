// The text grammar of the activity CSV import: how a line is cut into
// fields and how a field's text becomes a duration, a date, a percentage,
// an amount, a date type, an activity type, a constraint or a list of
// relationships. Every conversion returns its value or throws
// std::runtime_error with the message the import shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "calendar/baseunit.h"
#include "model/activity.h"
#include "model/constraint.h"

namespace qrvimp {

// The fields of one line by number, counting from 1.
using CsvFields = std::unordered_map<int, std::string>;

// Cuts a line at `delimiter`. A field that starts with a double quote
// right after the delimiter (or at the start of the line) runs to the
// matching closing quote and may hold the delimiter and line breaks; two
// double quotes in a row stand for one in any field; blanks (not tabs)
// around a field are removed. A line that begins with the delimiter loses
// its empty first field (",a" is the one field "a"). An empty line has no
// fields. Never throws.
CsvFields splitCsvLine(std::string line, char delimiter);

// True when the text ends inside a quoted field, so the record goes on
// on the next line of the file.
bool csvRecordIsOpen(std::string_view text, char delimiter);

// The same, fed a record piece by piece, so a long record is read once.
class CsvRecordScanner {
public:
    explicit CsvRecordScanner(char delimiter) : delimiter_(delimiter) {}
    // Reads on; true while the record so far ends inside a quoted field.
    bool feed(std::string_view text);

private:
    enum class State { MatchStart, AfterDelimiter, Plain, Quoted, QuoteSeen };
    char delimiter_;
    State state_ = State::MatchStart;
};

// How durations in hours, weeks, months and years turn into work days.
struct CsvUnits {
    int hoursPerDay = 8;
    int daysPerWeek = 5;
    int daysPerYear = 260;
};

// A number with an optional unit word ("5", "5d", "12h", "2w", "1mo",
// "1y", "480 minutes", "3ed"), in whole work days rounded half up. Throws
// "Invalid duration format, unable to parse", "Invalid duration unit", or,
// for hours, minutes and seconds while the workday has 0 hours and for
// counts beyond the range of a duration, a message that says so.
schedule::BaseSpan parseCsvDuration(const std::string& text, const CsvUnits& units);

// "NA" is today; any other text is read by the toolkit's free-form date
// reader (3/14/2012, 14 March 2012, today) at 00:00, a time after the date
// dropped; years below 1000 are 2000 later (3/14/12 is 2012). Throws
// "Invalid format for the specified date".
boost::posix_time::ptime parseDate(const std::string& text);

// The number before the first "%": 50%, 50 and 0.5 as written. Throws
// "Invalid numeric value for the specified percentage".
double parsePercent(const std::string& text);

// The number left after removing every "$" and ","; the empty text is 0.
// Throws "Invalid currency format".
double parseCurrency(const std::string& text);

// "actual" or "estimated" in any letter case.
bool isActualDateType(const std::string& text);

// The first word the text holds, in any letter case: "start" a start
// milestone; "finish", "milestone", "true", "yes" a finish milestone; "no"
// a task. Throws "Invalid milestone type".
Activity::Type parseMilestoneType(const std::string& text);

// A constraint type by its name ("start no earlier than",
// "StartNoEarlier", "es", ... in any letter case) and its date (parseDate).
// Throws "Invalid format for constraint type" or the date's message.
Constraint parseCsvConstraint(const std::string& type, const std::string& date);

// One entry of a Predecessors or Successors field: "10", "10FS",
// "20SS+2d", "10FS 5", "10 5d".
struct CsvRelationshipEntry {
    std::string id;
    std::string type;  // "SS", "SF", "FS", "FF" or empty
    std::string lag;   // for parseCsvDuration; empty for no lag
};

// The entries of a list, separated by commas, blanks around them removed.
// Entries hold letters, digits, "+", "-", "." and white space; another
// character ends the list with an empty entry (which is invalid).
std::vector<std::string> splitRelationshipList(std::string_view list);
// Nothing when the entry does not fit the grammar.
std::optional<CsvRelationshipEntry> parseRelationshipEntry(std::string_view entry);

}  // namespace qrvimp
