#include "imex/xercalendardata.h"

#include <cstdint>
#include <optional>

#include "imex/xerformat.h"

namespace qrvimp {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNameChar(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x7f';
}

// A header found in the text: where its captured name lies and where the
// text after it begins.
struct Header {
    std::string_view name;
    std::size_t end = 0;
};

// The first "(" digits "||" name "()(" at or after `from`, where the name is
// a run of word characters ("section") or of digits ("weekday").
std::optional<Header> findHeader(std::string_view text, std::size_t from, bool digitsOnly)
{
    for (std::size_t at = text.find('(', from); at != std::string_view::npos;
         at = text.find('(', at + 1)) {
        std::size_t p = at + 1;
        const std::size_t numberBegin = p;
        while (p < text.size() && isDigit(text[p]))
            ++p;
        if (p == numberBegin || text.substr(p, 2) != "||")
            continue;
        p += 2;
        const std::size_t nameBegin = p;
        while (p < text.size() && (digitsOnly ? isDigit(text[p]) : isNameChar(text[p])))
            ++p;
        if (p == nameBegin || text.substr(p, 3) != "()(")
            continue;
        return Header{text.substr(nameBegin, p - nameBegin), p + 3};
    }
    return std::nullopt;
}

// The first "(0||" digits "(d|" digits ")(" at or after `from`.
std::optional<Header> findExceptionHeader(std::string_view text, std::size_t from)
{
    for (std::size_t at = text.find("(0||", from); at != std::string_view::npos;
         at = text.find("(0||", at + 1)) {
        std::size_t p = at + 4;
        const std::size_t indexBegin = p;
        while (p < text.size() && isDigit(text[p]))
            ++p;
        if (p == indexBegin || text.substr(p, 3) != "(d|")
            continue;
        p += 3;
        const std::size_t dayBegin = p;
        while (p < text.size() && isDigit(text[p]))
            ++p;
        if (p == dayBegin || text.substr(p, 2) != ")(")
            continue;
        return Header{text.substr(dayBegin, p - dayBegin), p + 2};
    }
    return std::nullopt;
}

// Everything from `begin` up to the parenthesis that closes the section
// (the whole rest when it is cut short, which is marked).
std::string_view sectionBody(std::string_view text, std::size_t begin, bool& wellFormed)
{
    int depth = 0;
    for (std::size_t p = begin; p < text.size(); ++p) {
        if (text[p] == '(') {
            ++depth;
        } else if (text[p] == ')' && --depth < 0) {
            return text.substr(begin, p - begin);
        }
    }
    wellFormed = false;
    return text.substr(begin);
}

// Whether the entry whose header ends at `at` lists work periods: an entry
// without any closes its list right away. Nothing when the text ends first.
std::optional<bool> entryHasWork(std::string_view body, std::size_t at)
{
    while (at < body.size() && isSpace(body[at]))
        ++at;
    if (at >= body.size())
        return std::nullopt;
    return body[at] != ')';
}

std::optional<int64_t> smallNumber(std::string_view digits)
{
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    int64_t value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

void readWeekdays(std::string_view body, XerCalendar& calendar)
{
    for (std::optional<Header> h = findHeader(body, 0, true); h;
         h = findHeader(body, h->end, true)) {
        const std::optional<int64_t> day = smallNumber(h->name);
        if (!day) {
            calendar.wellFormed = false;
            continue;
        }
        if (*day < 1 || *day > 7)
            continue;
        const std::optional<bool> work = entryHasWork(body, h->end);
        if (!work) {
            calendar.wellFormed = false;
            continue;
        }
        calendar.workDays[std::size_t(*day - 1)] = *work;
    }
}

void readExceptions(std::string_view body, XerCalendar& calendar)
{
    for (std::optional<Header> h = findExceptionHeader(body, 0); h;
         h = findExceptionHeader(body, h->end)) {
        const std::optional<int64_t> number = smallNumber(h->name);
        const std::optional<boost::gregorian::date> day =
            number ? dateOfXerDayNumber(*number) : std::nullopt;
        const std::optional<bool> work = entryHasWork(body, h->end);
        if (!day || !work) {
            calendar.wellFormed = false;
            continue;
        }
        calendar.exceptions.insert({boost::posix_time::ptime(*day), *work});
    }
}

}  // namespace

XerCalendar parseCalendarData(std::string_view text)
{
    XerCalendar calendar;
    // Sections nested in another section are found by the same scan, since
    // each search starts right after the previous header; only the bodies
    // read are stepped over, so that no text is read twice.
    std::size_t from = 0;
    while (const std::optional<Header> h = findHeader(text, from, false)) {
        from = h->end;
        const bool weekdays = h->name == "DaysOfWeek";
        if (!weekdays && h->name != "Exceptions")
            continue;
        const std::string_view body = sectionBody(text, h->end, calendar.wellFormed);
        if (weekdays)
            readWeekdays(body, calendar);
        else
            readExceptions(body, calendar);
        from = h->end + body.size();
    }
    return calendar;
}

}  // namespace qrvimp
