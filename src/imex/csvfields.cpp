/*
 * Reads the parts of an activity CSV file: it splits a line into numbered fields, tells whether a
 * quoted field runs on past the text read so far, and turns single fields into durations, dates,
 * percentages, amounts, milestone types, constraints and relationships. The splitter and the
 * record scanner follow the same rules for where fields start and quotes close, so a change to one
 * needs the same change in the other. Most value parsers report bad text by throwing
 * std::runtime_error, while a relationship entry that does not fit gives an empty result.
 */
#include "imex/csvfields.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <wx/datetime.h>

#include "base/clock.h"
#include "base/legacytext.h"

namespace qrvimp {

namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Tests ASCII only, so the bytes of an accented letter in UTF-8 are not word characters, whatever
// the locale.
bool isWordChar(char c)
{
    return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isSpaceChar(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Changes only A to Z, so the bytes of other UTF-8 characters come through untouched.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// Removes spaces only; tabs and line breaks at the ends stay.
std::string trimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// Every two double quotes in a row become one, left to right.
std::string undoubleQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        // Skips the second quote of a pair, so that a run of four quotes gives two.
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"')
            ++i;
    }
    return out;
}

// Where the quoted fields of one line close, worked out once for the whole
// line (from the right), so a line of many fields that open a quote and
// never close it is not read again for each of them. Scanning from j, the
// first double quote that is not one of a pair closes the field; without
// one, it closes at the first quote of the last pair, and without a pair
// it does not close.
class QuoteIndex {
public:
    // For each position, lone_ holds the first unpaired quote at or after it and lastPair_ the
    // start of the last pair. The spare entries past the end mean that nothing was found, so
    // looking one or two places ahead needs no bounds check.
    explicit QuoteIndex(std::string_view line) : lone_(line.size() + 2), lastPair_(line.size() + 2)
    {
        const std::size_t n = line.size();
        lone_[n] = lone_[n + 1] = std::string_view::npos;
        lastPair_[n] = lastPair_[n + 1] = std::string_view::npos;
        // Runs from right to left because each entry is built from those to its right.
        for (std::size_t j = n; j-- > 0;) {
            if (line[j] != '"') {
                lone_[j] = lone_[j + 1];
                lastPair_[j] = lastPair_[j + 1];
            } else if (j + 1 < n && line[j + 1] == '"') {
                // A pair is stepped over as a unit, so the answer is the one for the position
                // behind both quotes.
                lone_[j] = lone_[j + 2];
                // A pair further right wins; this one counts only when none follows.
                lastPair_[j] = lastPair_[j + 2] != std::string_view::npos ? lastPair_[j + 2] : j;
            } else {
                // A lone quote closes the field, so pairs behind it no longer matter.
                lone_[j] = j;
                lastPair_[j] = std::string_view::npos;
            }
        }
    }

    // The closing quote of the field opening at `open`; npos when none.
    std::size_t closing(std::size_t open) const
    {
        // The search starts behind the opening quote. In "a""b",c the field opens at 0, the pair
        // at 2 is skipped and the lone quote at 5 closes it.
        const std::size_t lone = lone_[open + 1];
        return lone != std::string_view::npos ? lone : lastPair_[open + 1];
    }

private:
    std::vector<std::size_t> lone_;
    std::vector<std::size_t> lastPair_;
};

// The whole text as a number, read in the C locale; nothing for an empty
// text, trailing characters or a value that is not finite.
std::optional<double> wholeNumber(const std::string& text)
{
    double value = 0.0;
    if (text.empty() || !wxString::FromUTF8(text.data(), text.size()).ToCDouble(&value) ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

[[noreturn]] void badDate()
{
    throw std::runtime_error("Invalid format for the specified date");
}

}  // namespace

// Fields are numbered from 1, as in CsvMapping. An empty line gives no fields, and "a," gives two,
// the second one empty. Text directly behind a closing quote becomes a field of its own.
CsvFields splitCsvLine(std::string line, char delimiter)
{
    CsvFields fields;
    // Built at the first field that opens with a quote, so a line without one does not pay for it.
    std::optional<QuoteIndex> quotes;
    std::size_t pos = 0;
    int number = 1;
    while (pos < line.size()) {
        // The delimiter ends the field before it; one that begins the line
        // ends an empty first field, which the line's other fields count
        // from (a sheet's first column left empty keeps every other column
        // where it stands).
        if (number > 1 && line[pos] == delimiter)
            ++pos;
        std::string_view text;
        bool matched = false;
        if (pos < line.size() && line[pos] == '"') {
            if (!quotes)
                quotes.emplace(line);
            const std::size_t close = quotes->closing(pos);
            if (close != std::string_view::npos) {
                text = std::string_view(line).substr(pos + 1, close - pos - 1);
                pos = close + 1;
                matched = true;
            }
        }
        // Also reached when a quote opens the field but nothing closes it; the quote is then
        // ordinary text and the field runs to the next delimiter.
        if (!matched) {
            std::size_t end = line.find(delimiter, pos);
            if (end == std::string::npos)
                end = line.size();
            // The delimiter is not consumed here; the next round steps over it. That is how the
            // second field of "a,,b" comes out empty and "b" stays the third.
            text = std::string_view(line).substr(pos, end - pos);
            pos = end;
        }
        // Trimming comes last, so spaces just inside the quotes are removed as well.
        fields[number++] = trimBlanks(undoubleQuotes(text));
    }
    return fields;
}

bool csvRecordIsOpen(std::string_view text, char delimiter)
{
    // Uses a new scanner, so the text has to begin at the start of a record.
    return CsvRecordScanner(delimiter).feed(text);
}

// The state is kept between calls, so a record can be fed in pieces, for example line by line.
// True means that the text fed so far ends inside a quoted field and the record goes on.
bool CsvRecordScanner::feed(std::string_view text)
{
    // The states follow the field splitter: a field starts after one
    // optional delimiter, and a double quote there opens a quoted field
    // that a quote not doubled closes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (state_) {
            // Whether a quote inside a quoted field closes it is known only from the next
            // character, which may arrive with the next call.
            case State::QuoteSeen:
                if (c == '"') {
                    state_ = State::Quoted;
                    break;
                }
                // The quote closed the field; this character starts the next.
                state_ = State::MatchStart;
                [[fallthrough]];
            case State::MatchStart:
                state_ = c == delimiter_ ? State::AfterDelimiter
                         : c == '"'      ? State::Quoted
                                         : State::Plain;
                break;
            // A second delimiter ends an empty field and leaves the scanner behind a delimiter
            // again, where a quote may still open a field.
            case State::AfterDelimiter:
                state_ = c == delimiter_ ? State::AfterDelimiter
                         : c == '"'      ? State::Quoted
                                         : State::Plain;
                break;
            // A quote in the middle of an unquoted field is ordinary text.
            case State::Plain:
                if (c == delimiter_)
                    state_ = State::AfterDelimiter;
                break;
            case State::Quoted:
                if (c == '"')
                    state_ = State::QuoteSeen;
                break;
        }
    }
    // After a quote that may be the closing one the field counts as closed.
    return state_ == State::Quoted;
}

// Walks over sign, digits, point, decimals, white space and unit word in that order, then converts
// the number to whole days. With 5 days a week, "1.5 w" is 7.5 days and becomes 8.
schedule::BaseSpan parseCsvDuration(const std::string& text, const CsvUnits& units)
{
    const auto unparsable = [] {
        throw std::runtime_error("Invalid duration format, unable to parse");
    };
    // [-+]?\d+\.?\d*, white space, a unit word, and nothing else.
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        ++pos;
    const std::size_t digits = pos;
    while (pos < text.size() && isAsciiDigit(text[pos]))
        ++pos;
    // At least one digit must stand before the point, so ".5" is refused. It also means that the
    // number taken below is never empty.
    if (pos == digits)
        unparsable();
    if (pos < text.size() && text[pos] == '.')
        ++pos;
    while (pos < text.size() && isAsciiDigit(text[pos]))
        ++pos;
    std::string number = text.substr(0, pos);
    while (pos < text.size() && isSpaceChar(text[pos]))
        ++pos;
    const std::size_t word = pos;
    while (pos < text.size() && isWordChar(text[pos]))
        ++pos;
    if (pos != text.size())
        unparsable();

    // "5." is accepted and read as "5".
    if (number.back() == '.')
        number.pop_back();
    const std::optional<double> read = wholeNumber(number);
    if (!read)
        unparsable();
    const double v = *read;

    std::string unit = lowerCase(text.substr(word));
    // The letter e in front marks an elapsed unit. It is removed and the rest converted like the
    // plain unit, but an e with nothing behind it is refused.
    const bool elapsed = !unit.empty() && unit[0] == 'e';
    if (elapsed)
        unit.erase(0, 1);

    // Divides by the units in an hour and the hours in a workday: with 8 hours a day, 240 minutes
    // are 240 / (60 * 8) = 0.5 days. The check keeps the division from meeting zero.
    const auto perHours = [&](double hours) {
        if (units.hoursPerDay <= 0)
            throw std::runtime_error(
                "Invalid duration unit: hours, minutes and seconds cannot be converted while "
                "Workday hours is 0");
        return v / (hours * units.hoursPerDay);
    };
    double days = 0.0;
    if (unit.empty()) {
        if (elapsed)
            throw std::runtime_error("Invalid duration unit");
        // A number without a unit counts as days.
        days = v;
    } else if (unit[0] == 'd') {
        // Only the first letter decides, so "d", "day" and "days" are all accepted.
        days = v;
    } else if (unit[0] == 'h') {
        days = perHours(1.0);
    } else if (unit.compare(0, 2, "mi") == 0) {
        // Minutes and months need two letters to be told apart; a bare "m" matches neither and
        // ends in the error below.
        days = perHours(60.0);
    } else if (unit.compare(0, 2, "mo") == 0) {
        // A month is four working weeks, 20 days in a five-day week.
        days = v * 4.0 * units.daysPerWeek;
    } else if (unit[0] == 's') {
        days = perHours(3600.0);
    } else if (unit[0] == 'w') {
        days = v * units.daysPerWeek;
    } else if (unit[0] == 'y') {
        days = v * units.daysPerYear;
    } else {
        throw std::runtime_error("Invalid duration unit");
    }
    // Halves round upward: 2.5 gives 3 and -2.5 gives -2.
    const double count = std::floor(days + 0.5);
    // Must come before the cast, because converting a double that does not fit into int32_t is
    // undefined. Written as a negated test so that a NaN is refused too.
    if (!(std::fabs(count) <= double(std::numeric_limits<int32_t>::max())))
        throw std::runtime_error("Invalid duration: the value is out of range");
    return schedule::BaseSpan(int32_t(count), schedule::Day);
}

boost::posix_time::ptime parseDate(const std::string& text)
{
    // The text "NA", in exactly this form, stands for the current day.
    if (text == "NA")
        return boost::posix_time::ptime(qrv::today());
    wxDateTime date;
    if (!date.ParseDate(qrv::textFromFile(text)) || !date.IsValid())
        badDate();
    int year = date.GetYear();
    // Short years belong to the 2000s: 12 becomes 2012 and 99 becomes 2099.
    if (year < 1000)
        year += 2000;
    // Boost dates cover the years 1400 to 9999 and throw their own exception outside them; this
    // gives the same message as other bad dates.
    if (year < 1400 || year > 9999)
        badDate();
    // wxDateTime counts months from 0, Boost from 1.
    const int month = int(date.GetMonth()) + 1;
    const int day = date.GetDay();
    if (day > boost::gregorian::gregorian_calendar::end_of_month_day(year, month))
        badDate();
    return boost::posix_time::ptime(boost::gregorian::date(year, month, day));
}

double parsePercent(const std::string& text)
{
    // Everything from the first percent sign on is dropped, and without a sign the whole text is
    // read. The range is not checked: "150%" gives 150.
    const std::optional<double> value = wholeNumber(text.substr(0, text.find('%')));
    if (!value)
        throw std::runtime_error("Invalid numeric value for the specified percentage");
    return *value;
}

double parseCurrency(const std::string& text)
{
    // An empty field means no cost, but a "$" on its own leaves no number and is refused below.
    if (text.empty())
        return 0.0;
    std::string number;
    // Dollar signs and commas are dropped wherever they stand, so "$1,250.50" is read as 1250.50.
    for (char c : text)
        if (c != '$' && c != ',')
            number.push_back(c);
    const std::optional<double> value = wholeNumber(number);
    if (!value)
        throw std::runtime_error("Invalid currency format");
    return *value;
}

bool isActualDateType(const std::string& text)
{
    // The whole text has to be one of the two words, in any case.
    const std::string lower = lowerCase(text);
    return lower == "actual" || lower == "estimated";
}

Activity::Type parseMilestoneType(const std::string& text)
{
    // Searched in order for a word contained in the text, so the order decides: "Start Milestone"
    // must meet "start" before "milestone", which would make it a finish milestone.
    static const std::pair<const char*, Activity::Type> kWords[] = {
        {"start", Activity::StartMilestone},      {"finish", Activity::FinishMilestone},
        {"milestone", Activity::FinishMilestone}, {"true", Activity::FinishMilestone},
        {"yes", Activity::FinishMilestone},       {"no", Activity::Task},
    };
    const std::string lower = lowerCase(text);
    for (const auto& [word, type] : kWords)
        if (lower.find(word) != std::string::npos)
            return type;
    // Reached by a text holding none of the words, the empty text included.
    throw std::runtime_error("Invalid milestone type");
}

Constraint parseCsvConstraint(const std::string& type, const std::string& date)
{
    // Keys are in lower case, because the type is lowered before the comparison. They have to
    // match as a whole, so "e" and "es" stay apart and their order does not matter.
    static const std::pair<const char*, Constraint::Type> kKeys[] = {
        {"as soon as possible", Constraint::AsSoonAsPossible},
        {"assoonaspossible", Constraint::AsSoonAsPossible},
        {"as late as possible", Constraint::AsLateAsPossible},
        {"aslateaspossible", Constraint::AsLateAsPossible},
        {"finish no earlier than", Constraint::FinishNoEarlier},
        {"finishnoearlier", Constraint::FinishNoEarlier},
        {"ef", Constraint::FinishNoEarlier},
        {"l", Constraint::FinishNoEarlier},
        {"finish no later than", Constraint::FinishNoLater},
        {"finishnolater", Constraint::FinishNoLater},
        {"must start on", Constraint::MustStartOn},
        {"muststarton", Constraint::MustStartOn},
        {"ms", Constraint::MustStartOn},
        {"me", Constraint::MustStartOn},
        {"on", Constraint::MustStartOn},
        {"must finish on", Constraint::MustFinishOn},
        {"mustfinishon", Constraint::MustFinishOn},
        {"mf", Constraint::MustFinishOn},
        {"ml", Constraint::MustFinishOn},
        {"start no earlier than", Constraint::StartNoEarlier},
        {"startnoearlier", Constraint::StartNoEarlier},
        {"es", Constraint::StartNoEarlier},
        {"e", Constraint::StartNoEarlier},
        {"start no later than", Constraint::StartNoLater},
        {"startnolater", Constraint::StartNoLater},
    };
    const std::string lower = lowerCase(type);
    for (const auto& [key, value] : kKeys)
        if (lower == key) {
            Constraint constraint;
            constraint.type = value;
            // An unreadable date throws from parseDate, so no constraint is returned without its
            // date.
            constraint.datetime = parseDate(date);
            return constraint;
        }
    throw std::runtime_error("Invalid format for constraint type");
}

// Cuts the list at commas and trims spaces: "A10FS+2d, A20" gives "A10FS+2d" and "A20". Empty
// entries are kept, so a trailing comma adds one.
std::vector<std::string> splitRelationshipList(std::string_view list)
{
    const auto allowed = [](char c) {
        return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
               c == '-' || c == '.' || isSpaceChar(c);
    };
    std::vector<std::string> entries;
    std::size_t pos = 0;
    while (pos < list.size()) {
        // Remembered to notice a round that moved nowhere, which would otherwise repeat without
        // end.
        const std::size_t start = pos;
        if (list[pos] == ',')
            ++pos;
        const std::size_t begin = pos;
        while (pos < list.size() && allowed(list[pos]))
            ++pos;
        std::string_view entry = list.substr(begin, pos - begin);
        const std::size_t first = entry.find_first_not_of(' ');
        entry = first == std::string_view::npos
                    ? std::string_view()
                    : entry.substr(first, entry.find_last_not_of(' ') - first + 1);
        entries.emplace_back(entry);
        // A character that no entry may hold gives an empty entry and
        // would give the same one again.
        if (pos == start)
            break;
    }
    return entries;
}

// Matches the pattern by hand, trying the choices in the order a regular expression would.
// "A10FS+2d" gives A10, FS and "+2d". Type and lag come back empty when the entry has none.
std::optional<CsvRelationshipEntry> parseRelationshipEntry(std::string_view entry)
{
    // (\w*\d+)(SS|SF|FS|FF)?\s?([-+]?\d+.*)? as a whole, the identifier as
    // long as the rest allows.
    std::size_t wordRun = 0;
    // The identifier cannot reach past the first character that is not a word character, so the
    // search starts from there.
    while (wordRun < entry.size() && isWordChar(entry[wordRun]))
        ++wordRun;
    const std::size_t lastLineFeed = entry.rfind('\n');
    // The lag's ".*" takes no line feed.
    const auto lagFits = [&](std::size_t at) {
        // Any line feed at or behind the start of the lag rules the lag out.
        if (lastLineFeed != std::string_view::npos && lastLineFeed >= at)
            return false;
        if (at < entry.size() && (entry[at] == '-' || entry[at] == '+'))
            ++at;
        return at < entry.size() && isAsciiDigit(entry[at]);
    };
    // Goes from the longest identifier to the shortest, so "A105" is one identifier and not A10
    // with a lag of 5.
    for (std::size_t idEnd = wordRun; idEnd > 0; --idEnd) {
        if (!isAsciiDigit(entry[idEnd - 1]))
            continue;
        const std::string_view rest = entry.substr(idEnd);
        std::string_view types[2];
        int typeCount = 0;
        const std::string_view head = rest.substr(0, 2);
        // Only capital letters form a type.
        if (head == "SS" || head == "SF" || head == "FS" || head == "FF")
            types[typeCount++] = head;
        // The empty type comes second, so the letters are taken as a type whenever the rest of the
        // entry allows it.
        types[typeCount++] = std::string_view();
        for (int t = 0; t < typeCount; ++t) {
            const std::size_t afterType = idEnd + types[t].size();
            // Tries to take one white space character before the lag first, then none.
            for (int blank = 1; blank >= 0; --blank) {
                if (blank && !(afterType < entry.size() && isSpaceChar(entry[afterType])))
                    continue;
                const std::size_t lagAt = afterType + std::size_t(blank);
                // The entry must be used up here: either nothing is left, or what is left reads as
                // a lag.
                if (lagAt == entry.size() || lagFits(lagAt))
                    return CsvRelationshipEntry{std::string(entry.substr(0, idEnd)),
                                                std::string(types[t]),
                                                std::string(entry.substr(lagAt))};
            }
        }
    }
    return std::nullopt;
}

}  // namespace qrvimp
