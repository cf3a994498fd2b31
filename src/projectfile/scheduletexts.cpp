/*
 * Converts schedule enumerations, durations and units to the texts of a file and back.
 * Enumerations go through tables in which a text's position is the enumeration's numeric value.
 * Durations are tried first with a small hand-written scan, and what that declines goes to the
 * model's stream operator, which accepts or rejects it. Where the format depends on the file's
 * version, hasIsoTexts picks the current or the old parser.
 */
#include "projectfile/scheduletexts.h"

#include <array>
#include <ios>
#include <locale>
#include <map>
#include <optional>
#include <sstream>

#include "layout/unitword.h"
#include "layout/valueerror.h"
#include "layout/xmltext.h"
#include "model/spantext.h"

namespace {

// Positions must follow Activity::Type: FinishMilestone stands at 2, so value 2 is written as that
// word and the word is read back as Activity::Type(2). Reordering only one side changes what saved
// files mean. The two tables below depend on their enumerations in the same way.
constexpr std::array<const char*, 6> kActivityTypes = {
    "Task", "StartMilestone", "FinishMilestone", "StartFlag", "FinishFlag", "Hammock"};

constexpr std::array<const char*, 8> kConstraintTypes = {
    "AsSoonAsPossible", "AsLateAsPossible", "FinishNoEarlier", "FinishNoLater",
    "MustStartOn",      "MustFinishOn",     "StartNoEarlier",  "StartNoLater"};

constexpr std::array<const char*, 4> kRelationshipTypes = {"StartToStart", "StartToFinish",
                                                           "FinishToStart", "FinishToFinish"};

template <std::size_t N>
int indexOf(const std::array<const char*, N>& texts, std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == texts[i])
            return static_cast<int>(i);
    return -1;
}

// The range test runs on the signed number, so a negative value and one past the end both give the
// empty text; for the six activity types, 6 is already outside.
template <std::size_t N>
std::string textAt(const std::array<const char*, N>& texts, int value)
{
    return value >= 0 && value < static_cast<int>(N) ? texts[value] : "";
}

}  // namespace

std::string activityTypeText(Activity::Type type)
{
    return textAt(kActivityTypes, type);
}

Activity::Type activityTypeFromText(std::string_view text)
{
    const int found = indexOf(kActivityTypes, text);
    return found < 0 ? Activity::Task : Activity::Type(found);
}

std::string constraintTypeText(Constraint::Type type)
{
    return textAt(kConstraintTypes, type);
}

Constraint::Type constraintTypeFromText(std::string_view text)
{
    const int found = indexOf(kConstraintTypes, text);
    return found < 0 ? Constraint::AsSoonAsPossible : Constraint::Type(found);
}

Constraint::Type legacyConstraintTypeFromText(std::string_view text, bool mandatory)
{
    static const std::map<std::string, Constraint::Type, std::less<>> names = {
        {"NoConstraint", Constraint::AsSoonAsPossible},
        {"EarlyConstraint", Constraint::StartNoEarlier},
        {"LateConstraint", Constraint::FinishNoEarlier},
    };
    const auto found = names.find(text);
    const Constraint::Type type =
        found == names.end() ? Constraint::AsSoonAsPossible : found->second;
    // Mandatory affects only the two dated kinds: "EarlyConstraint" gives StartNoEarlier and then
    // MustStartOn, while "NoConstraint" stays as soon as possible.
    if (mandatory && type == Constraint::StartNoEarlier)
        return Constraint::MustStartOn;
    if (mandatory && type == Constraint::FinishNoEarlier)
        return Constraint::MustFinishOn;
    return type;
}

std::string relationshipTypeText(Relationship::Type type)
{
    return textAt(kRelationshipTypes, type);
}

Relationship::Type relationshipTypeFromText(std::string_view text)
{
    const int found = indexOf(kRelationshipTypes, text);
    return found < 0 ? Relationship::StartToStart : Relationship::Type(found);
}

std::string spanText(const schedule::BaseSpan& span)
{
    std::ostringstream out;
    // Keeps a global locale from putting grouping marks into the count, as in "1,000 days".
    out.imbue(std::locale::classic());
    out << span;
    return out.str();
}

namespace {

// The shape every writer uses, "<count> <unit word>" with a count of at
// most nine digits, read without a stream; nothing for any other text,
// which the stream rules then read or reject.
std::optional<schedule::BaseSpan> plainSpanText(std::string_view text)
{
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t first = i;
    int32_t count = 0;
    // Nine digits reach at most 999999999, which fits int32_t with either sign. A tenth digit ends
    // the loop and then fails the test for a blank, leaving the text to the stream.
    for (; i < text.size() && i - first < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
        count = count * 10 + (text[i] - '0');
    if (i == first || i >= text.size() || text[i] != ' ')
        return std::nullopt;
    const auto unit = plainUnitWord(text.substr(i + 1));
    if (!unit)
        return std::nullopt;
    // The value of first is 1 just when a minus was skipped: "-12 days" arrives here with count 12
    // and becomes -12 days.
    return schedule::BaseSpan(first == 1 ? -count : count, *unit);
}

}  // namespace

schedule::BaseSpan parseSpanText(std::string_view text)
{
    if (const auto span = plainSpanText(text))
        return *span;
    // The whole text must be one span: no blanks in front, nothing after.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in.unsetf(std::ios::skipws);
    schedule::BaseSpan span;
    in >> span;
    // The fail bit has to be tested first, because get() at the end of the text sets it too. Any
    // character get() still finds, such as a trailing blank, rejects the text.
    if (in.fail() || in.get() != std::char_traits<char>::eof())
        throw ValueConversionError(conversionMessage("not a duration", text));
    return span;
}

schedule::BaseSpan parseOldSpanText(std::string_view text)
{
    return parseBaseSpan(textFromFile(text));
}

schedule::BaseSpan parseSpanForVersion(std::string_view text, const QuorviaVersion& version)
{
    return hasIsoTexts(version) ? parseSpanText(text) : parseOldSpanText(text);
}

std::string baseUnitText(schedule::BaseUnit unit)
{
    return unitWordText(unit);
}

schedule::BaseUnit parseBaseUnitForVersion(std::string_view text, const QuorviaVersion& version)
{
    if (hasIsoTexts(version))
        return parseUnitWord(text);
    return baseUnitFromWord(textFromFile(text));
}
