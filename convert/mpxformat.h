// The texts of MPX fields as the writer puts them down: the inverse of the
// reader's value rules (convert/mpxvalues.h), in the project's settings.
// Every text is UTF-8; the writer narrows whole lines to the file's code
// page.
#pragma once

#include <string>
#include <vector>

#include "convert/project.h"

namespace mpp::mpx {

// A field as it stands after its comma: quoted, with every double quote
// doubled, when it holds a comma, a double quote, a line break or blanks at
// either end (which the reader would drop); else bare. Cut at its first NUL.
std::string field_text(const std::string& text);

// The C notation with at most six significant digits, no exponent: 8, 0.5.
std::string format_number(double value);
// A fraction of the model (1.0 is 100 %) as a percentage: "50%"; 0 is "0".
std::string format_percentage(double fraction);
// An amount with the project's symbol and separators; the fraction is cut
// to the number of decimal digits, not rounded: 12345678 is "$1,234.56".
std::string format_currency(money amount, const currency_settings& currency);
// The amount and its unit: "$80.00/h"; empty for unit 0.
std::string format_rate(money amount, int unit, const currency_settings& currency);
// A length in the unit of a duration format code ("5d", "2.5h", "1w");
// elapsed time in elapsed units ("3ed"); empty for 0.
std::string format_duration(const duration& length, int format_code, const project& settings);
// The same, but 0 as "0" and the unit letter ("0d"): for a value whose
// absence means something else, a slack the task states.
std::string format_stated_duration(const duration& length, int format_code,
                                   const project& settings);
// The local date of a time stamp in the project's date order and
// separator, without leading zeros: "3/5/2012"; empty when unset.
std::string format_date(datetime stamp, const project& settings);
// Seconds after midnight on the project's clock: "8:00", "1:30 PM".
std::string format_time(const duration& time, const project& settings);
// The constraint name of a code; "As soon as possible" for unknown codes.
std::string constraint_text(int type);
// "3FS,5SS+1": the links' task numbers, types and lags in days.
std::string format_links(const std::vector<task_link>& links, const project& settings);

}  // namespace mpp::mpx
