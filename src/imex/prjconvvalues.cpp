#include "imex/prjconvvalues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include "calendar/timerange.h"
#include "convert/timestamp.h"

namespace {

constexpr std::int64_t kSecondsPerExportDay = 8 * 3600;
constexpr std::int64_t kSecondsPerElapsedDay = 24 * 3600;

// The last occurrence of one of `tags` in `text` that is followed by a
// value on its line: where the tag starts, and where its value ends.
struct TagPlace {
    std::size_t tag = std::string::npos;
    std::size_t valueStart = 0;
    std::size_t valueEnd = 0;
};

TagPlace lastTag(const std::wstring& text, std::initializer_list<const wchar_t*> tags)
{
    TagPlace best;
    for (const wchar_t* tag : tags) {
        const std::wstring t(tag);
        for (std::size_t at = text.rfind(t); at != std::wstring::npos;
             at = at == 0 ? std::wstring::npos : text.rfind(t, at - 1)) {
            const std::size_t value = at + t.size();
            if (value < text.size() && text[value] != L'\n') {
                if (best.tag == std::string::npos || at > best.tag) {
                    best.tag = at;
                    best.valueStart = value;
                    const std::size_t end = text.find(L'\n', value);
                    best.valueEnd = end == std::wstring::npos ? text.size() : end;
                }
                break;
            }
        }
    }
    return best;
}

// The notes around a tag line: before it, and after its value. A tag on
// the last line takes the empty line before it along, the one the other
// side of the round trip put there, so that notes do not grow a blank line
// with every export and import.
std::wstring withoutTag(const std::wstring& text, const TagPlace& place)
{
    std::size_t start = place.tag;
    if (place.valueEnd == text.size() && start >= 2 && text.compare(start - 2, 2, L"\n\n") == 0)
        start -= 2;
    return text.substr(0, start) + text.substr(place.valueEnd);
}

}  // namespace

namespace qrvimp {

std::optional<boost::posix_time::ptime> localTimeOf(mpp::datetime stamp)
{
    if (stamp == 0)
        return std::nullopt;
    const std::optional<mpp::local_fields> f = mpp::local_fields_of(stamp);
    if (!f || f->year < 1400 || f->year > 9999)
        return std::nullopt;
    try {
        return boost::posix_time::ptime(boost::gregorian::date(f->year, f->month, f->day),
                                        boost::posix_time::hours(f->hour) +
                                            boost::posix_time::minutes(f->minute) +
                                            boost::posix_time::seconds(f->second));
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::optional<schedule::BaseSpan> daysOf(const mpp::duration& length,
                                         std::int64_t secondsPerDay)
{
    if (secondsPerDay < 1)
        return std::nullopt;
    std::int64_t seconds = length.seconds;
    if (length.negative)
        seconds = -seconds;
    // A day of the file's own length, 7.5 hours say: cut to whole hours
    // first, 150 hours would count 21 days of 7 hours instead of 20.
    const std::int64_t days = seconds / (length.elapsed ? kSecondsPerElapsedDay : secondsPerDay);
    if (days > std::numeric_limits<int32_t>::max() || days < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return schedule::BaseSpan(int32_t(days), schedule::Day);
}

std::optional<double> dayCountOf(const mpp::duration& length, std::int64_t secondsPerDay)
{
    if (!daysOf(length, secondsPerDay))
        return std::nullopt;
    const double seconds = double(length.negative ? -length.seconds : length.seconds);
    return seconds / double(length.elapsed ? kSecondsPerElapsedDay : secondsPerDay);
}

schedule::BaseSpan keepingItsDay(const schedule::BaseSpan& days, const mpp::duration& length)
{
    if (days.count == 0 && length.seconds > 0 && !length.negative)
        return schedule::BaseSpan(1, days.unit);
    return days;
}

int hoursPerDayOf(const mpp::duration& secondsPerDay)
{
    const std::int64_t hours = secondsPerDay.seconds / 60 / 60;
    if (hours < 1)
        return 0;
    // No working day is that long; the bound keeps the count an int.
    return int(std::min<std::int64_t>(hours, 1000000));
}

boost::posix_time::ptime dataDateOfStatus(const boost::posix_time::ptime& status,
                                          const mpp::duration& dayEnd)
{
    if (status.is_special())
        return status;
    const boost::posix_time::ptime day(status.date());
    const std::int64_t end =
        dayEnd.seconds > 0 && dayEnd.seconds <= kSecondsPerElapsedDay ? dayEnd.seconds
                                                                      : kSecondsPerElapsedDay;
    // On the last day the calendar holds its work stays to do: there is no
    // next day's start.
    if (status - day < boost::posix_time::seconds(end) ||
        status.date() >= boost::gregorian::date(9999, 12, 31))
        return day;
    return day + boost::gregorian::days(1);
}

wxString wxOf(const std::string& utf8)
{
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

std::string utf8Of(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

std::optional<IdentifierNotes> takeQuorviaId(const wxString& notes)
{
    const std::wstring text = notes.ToStdWstring();
    const TagPlace place = lastTag(text, {L"Quorvia ID: "});
    if (place.tag == std::string::npos)
        return std::nullopt;
    IdentifierNotes result;
    result.identifier = wxString(text.substr(place.valueStart, place.valueEnd - place.valueStart));
    result.notes = wxString(withoutTag(text, place));
    return result;
}

}  // namespace qrvimp

namespace qrvexp {

mpp::datetime stampOf(const boost::posix_time::ptime& t)
{
    if (t.is_special())
        return 0;
    const boost::gregorian::date d = t.date();
    const boost::posix_time::time_duration time = t.time_of_day();
    mpp::local_fields f;
    f.year = d.year();
    f.month = d.month();
    f.day = d.day();
    f.hour = int(time.hours());
    f.minute = int(time.minutes());
    f.second = int(time.seconds());
    return mpp::make_local_timestamp(f).value_or(0);
}

mpp::duration lengthOf(const boost::posix_time::ptime& t, const schedule::BaseSpan& span)
{
    std::int64_t days = 0;
    if (span.unit == schedule::Day) {
        days = span.count;
    } else if (!t.is_special()) {
        try {
            days = schedule::unitsBetween(t, schedule::operator+(t, span), schedule::Day);
        } catch (const std::exception&) {
            days = 0;
        }
    }
    mpp::duration length;
    length.seconds = days * kSecondsPerExportDay;
    return length;
}

mpp::money moneyOf(double amount)
{
    if (std::isnan(amount))
        return 0;
    constexpr double kLimit = 9.2e14;
    if (amount >= kLimit)
        return std::numeric_limits<mpp::money>::max();
    if (amount <= -kLimit)
        return std::numeric_limits<mpp::money>::min();
    return mpp::money(std::trunc(amount * 10000.0));
}

wxString notesWithIdentifier(const wxString& notes, const wxString& identifier)
{
    std::wstring text = notes.ToStdWstring();
    const TagPlace place = lastTag(text, {L"XML ID: ", L"MPX ID: "});
    if (place.tag != std::string::npos)
        text = withoutTag(text, place);
    wxString result(text);
    if (!result.empty())
        result += "\n\n";
    return result + "Quorvia ID: " + identifier;
}

}  // namespace qrvexp
