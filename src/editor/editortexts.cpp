/*
 * Converts between the values an activity holds and the texts its editor fields show: type names,
 * durations, two-decimal numbers and calendar entries. Each name table is written once, from type
 * to name, and the lookup by name is derived from it, so the two directions agree. The readers
 * take a text whole or return nothing, and the charconv calls keep the locale's decimal separator
 * out of both reading and writing.
 */
#include "editor/editortexts.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calendar/calendar.h"

namespace editortext {

namespace {

// emplace leaves an existing entry alone, so if two keys shared a text only the lower key could be
// found by it. The texts of a table must therefore stay distinct.
template <class Key, class Value>
std::map<Value, Key> reversed(const std::map<Key, Value>& table)
{
    std::map<Value, Key> out;
    for (const auto& [key, value] : table)
        out.emplace(value, key);
    return out;
}

}  // namespace

const std::map<Activity::Type, wxString>& activityTypeNames()
{
    static const std::map<Activity::Type, wxString> names = {
        {Activity::Task, "Task"},
        {Activity::StartMilestone, "Start Milestone"},
        {Activity::FinishMilestone, "Finish Milestone"},
        {Activity::StartFlag, "Start Flag"},
        {Activity::FinishFlag, "Finish Flag"},
        {Activity::Hammock, "Hammock"},
    };
    return names;
}

const std::map<wxString, Activity::Type>& activityTypesByName()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto byName = reversed(activityTypeNames());
    return byName;
}

const std::map<Constraint::Type, wxString>& constraintTypeNames()
{
    static const std::map<Constraint::Type, wxString> names = {
        {Constraint::AsSoonAsPossible, "None"},
        {Constraint::FinishNoEarlier, "Finish no earlier"},
        {Constraint::FinishNoLater, "Finish no later"},
        {Constraint::MustStartOn, "Must start on"},
        {Constraint::MustFinishOn, "Must finish on"},
        {Constraint::StartNoEarlier, "Start no earlier"},
        {Constraint::StartNoLater, "Start no later"},
    };
    return names;
}

const std::map<wxString, Constraint::Type>& constraintTypesByName()
{
    static const auto byName = reversed(constraintTypeNames());
    return byName;
}

wxString durationCountText(const schedule::BaseSpan& span)
{
    return wxString::Format("%d", int(span.count));
}

wxString formatFixed2(double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // A number too long for the buffer, such as 1e70, gives an empty text.
    if (result.ec != std::errc())
        return wxString();
    // to_chars writes no terminator, so result.ptr marks the end. -0.004 arrives here as "-0.00"
    // and leaves as "0.00".
    const std::string text(buffer, result.ptr);
    // Rounding to two places may leave a negative zero.
    return text == "-0.00" ? wxString("0.00") : wxString(text);
}

std::optional<schedule::BaseSpan> readDuration(const wxString& text, schedule::BaseUnit unit)
{
    const std::string bytes = text.ToStdString();
    if (bytes.empty())
        return std::nullopt;
    const char* first = bytes.data();
    const char* last = first + bytes.size();
    // from_chars accepts a minus but no plus, so the plus is stepped over: "+12" reads as 12.
    if (*first == '+')
        ++first;
    int32_t count = 0;
    const auto result = std::from_chars(first, last, count);
    // The number must reach the end of the text and fit 32 bits: "12d" stops at the d and
    // "3000000000" overflows, so both give nothing.
    if (result.ec != std::errc() || result.ptr != last)
        return std::nullopt;
    return schedule::BaseSpan{count, unit};
}

std::optional<double> readNumber(const wxString& text)
{
    const std::string bytes = text.ToStdString();
    if (bytes.empty())
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // "1.5e2" reads as 150, while "1,5" stops at the comma and is refused.
    if (result.ec != std::errc() || result.ptr != bytes.data() + bytes.size())
        return std::nullopt;
    // "nan" and "inf" read as numbers but are no amount: a pasted one is
    // refused like any malformed text (typing them is blocked already).
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

wxString calendarEntryText(bool isDefault, const schedule::Calendar* calendar)
{
    const wxString name = calendar ? wxString::FromUTF8(calendar->getName()) : wxString();
    return isDefault ? "Default (" + name + ")" : name;
}

}  // namespace editortext
