/*
 * Judges an XER date by its four leading year digits alone and supplies the note for a year that
 * no schedule holds.
 */
#include "imex/xerdaterange.h"

#include <string>

#include "calendar/scheduleyears.h"

bool xerDateOutsideScheduleYears(std::string_view text)
{
    // Four digits of the year, then the month after a hyphen.
    if (text.size() < 5 || text[4] != '-')
        return false;
    int year = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        year = year * 10 + (text[i] - '0');
    }
    return !schedule::isScheduleYear(year);
}

const char* xerDateOutsideScheduleYearsNote()
{
    // Static, so the pointer returned stays valid after the call; the text is put together once.
    static const std::string note =
        "lies outside the years " + std::to_string(schedule::kFirstScheduleYear) + " to " +
        std::to_string(schedule::kLastScheduleYear) + " that a schedule holds and is left out";
    return note.c_str();
}
