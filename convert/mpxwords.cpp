/*
 * Turns the English and German keywords of MPX fields into the numbers and flags the value parsers
 * work with. Most lookups go through find(), which brings the text into the form key() makes and
 * scans one constant table for an entry equal to the whole of it. not_available() applies key()
 * but compares with spellings of its own, and link_type() matches two raw characters without
 * either helper. An unknown word gives no value, which lets a caller try a number or a first
 * letter instead. The tables stay separate because a word depends on its field: "mo" is Monday
 * among weekdays but a month among duration units.
 */
#include "convert/mpxwords.h"

#include <cstring>

namespace mpp::mpx::words {

namespace {

// A word must already be in the form key() produces: small letters, no blanks at the ends and no
// closing point. An entry such as "Std." could never match, since the text is reduced to "std"
// before the comparison.
struct entry {
    const char* word;  // as key() gives it
    int value;
};

// Scans the table in order, so the first of two equal words would win. The array is taken by
// reference to let its length be deduced, and a new entry needs no count adjusted. Zero is a real
// code in several tables, so callers have to test the optional itself and not the number in it.
template <std::size_t N>
std::optional<int> find(const entry (&table)[N], const std::string& text)
{
    const std::string k = key(text);
    for (const entry& e : table) {
        if (k == e.word) {
            return e.value;
        }
    }
    return std::nullopt;
}

// Weekdays, 0 Sunday. English and German, long and short.
const entry weekdays[] = {
    {"sunday", 0},    {"sun", 0},      {"sonntag", 0},   {"so", 0},       {"monday", 1},
    {"mon", 1},       {"montag", 1},   {"mo", 1},        {"tuesday", 2},  {"tue", 2},
    {"tues", 2},      {"dienstag", 2}, {"di", 2},        {"wednesday", 3}, {"wed", 3},
    {"mittwoch", 3},  {"mi", 3},       {"thursday", 4},  {"thu", 4},      {"thur", 4},
    {"thurs", 4},     {"donnerstag", 4}, {"do", 4},      {"friday", 5},   {"fri", 5},
    {"freitag", 5},   {"fr", 5},       {"saturday", 6},  {"sat", 6},      {"samstag", 6},
    {"sonnabend", 6}, {"sa", 6},
};

// Umlauts are spelled as UTF-8 bytes in their small form, as key() leaves them. A hex escape
// swallows every hex digit after it, so a word with a to f or a digit right behind the umlaut
// needs its literal split, as in "h\xC3\xB6" "chste"; the n and r that follow here end the escape
// by themselves.
const entry months[] = {
    {"january", 1},   {"jan", 1},       {"januar", 1},   {"j\xC3\xA4nner", 1}, {"j\xC3\xA4n", 1},
    {"february", 2},  {"feb", 2},       {"februar", 2},  {"march", 3},         {"mar", 3},
    {"m\xC3\xA4rz", 3}, {"m\xC3\xA4r", 3}, {"mrz", 3},   {"april", 4},         {"apr", 4},
    {"may", 5},       {"mai", 5},       {"june", 6},     {"jun", 6},           {"juni", 6},
    {"july", 7},      {"jul", 7},       {"juli", 7},     {"august", 8},        {"aug", 8},
    {"september", 9}, {"sep", 9},       {"sept", 9},     {"october", 10},      {"oct", 10},
    {"oktober", 10},  {"okt", 10},      {"november", 11}, {"nov", 11},         {"december", 12},
    {"dec", 12},      {"dezember", 12}, {"dez", 12},
};

// The digits are listed as words because parse_flag() has no numeric fallback, unlike the other
// keyword fields.
const entry flags[] = {
    {"true", 1},  {"yes", 1},  {"1", 1},    {"ja", 1},     {"wahr", 1},
    {"false", 0}, {"no", 0},   {"0", 0},    {"nein", 0},   {"falsch", 0},
};

// MPX constraint codes by their names; German as German-language tools
// write them, in the spelling before and after the reform of 1996.
const entry constraints[] = {
    {"as soon as possible", 0},
    {"as late as possible", 1},
    {"finish no earlier than", 2},
    {"finish no later than", 3},
    {"must start on", 4},
    {"must finish on", 5},
    {"start no earlier than", 6},
    {"start no later than", 7},
    {"so fr\xC3\xBCh wie m\xC3\xB6glich", 0},
    {"so sp\xC3\xA4t wie m\xC3\xB6glich", 1},
    {"ende nicht fr\xC3\xBCher als", 2},
    {"ende nicht sp\xC3\xA4ter als", 3},
    {"muss anfangen am", 4},
    {"mu\xC3\x9F anfangen am", 4},
    {"muss enden am", 5},
    {"mu\xC3\x9F enden am", 5},
    {"anfang nicht fr\xC3\xBCher als", 6},
    {"anfang nicht sp\xC3\xA4ter als", 7},
};

// The ten priority names: the six long-standing ones keep their values
// (lowest 100, low 250, medium/normal 500, high 750, highest 900) and the
// finer steps sit between them in order.
const entry priorities[] = {
    {"lowest", 100},
    {"very low", 150},
    {"lower", 200},
    {"low", 250},
    {"medium", 500},
    {"normal", 500},
    {"high", 750},
    {"higher", 800},
    {"very high", 850},
    {"highest", 900},
    {"do not level", 1000},
    {"niedrigste", 100},
    {"sehr niedrig", 150},
    {"niedriger", 200},
    {"niedrig", 250},
    {"mittel", 500},
    {"hoch", 750},
    {"h\xC3\xB6her", 800},
    {"sehr hoch", 850},
    {"h\xC3\xB6" "chste", 900},
    {"nicht abgleichen", 1000},
};

const entry accruals[] = {
    {"start", 0}, {"end", 1}, {"prorated", 2}, {"anfang", 0}, {"ende", 1}, {"anteilig", 2},
};

// The short pair shares codes with the long names: "fixed" equals fixed duration (1) and "not
// fixed" equals fixed units (0).
const entry task_types[] = {
    {"fixed units", 0},     {"fixed duration", 1}, {"fixed work", 2},   {"not fixed", 0},
    {"fixed", 1},           {"feste einheiten", 0}, {"feste dauer", 1}, {"feste arbeit", 2},
    {"nicht fest", 0},      {"fest", 1},
};

// Duration units: format * 2 + elapsed. English marks elapsed time with a
// leading 'e', German with a leading 'f' ("fortlaufend").
constexpr int unit(int format, bool elapsed)
{
    // Packs both parts into one table value, which duration_unit() takes apart again: elapsed days
    // are 2 * 2 + 1 = 5, working months 4 * 2 + 0 = 8.
    return format * 2 + (elapsed ? 1 : 0);
}
const entry duration_units[] = {
    {"m", unit(0, false)},       {"min", unit(0, false)},     {"mins", unit(0, false)},
    {"minute", unit(0, false)},  {"minutes", unit(0, false)}, {"minuten", unit(0, false)},
    {"em", unit(0, true)},       {"emin", unit(0, true)},     {"emins", unit(0, true)},
    {"eminute", unit(0, true)},  {"eminutes", unit(0, true)}, {"fm", unit(0, true)},
    {"fmin", unit(0, true)},     {"fminuten", unit(0, true)},

    {"h", unit(1, false)},       {"hr", unit(1, false)},      {"hrs", unit(1, false)},
    {"hour", unit(1, false)},    {"hours", unit(1, false)},   {"std", unit(1, false)},
    {"stunde", unit(1, false)},  {"stunden", unit(1, false)}, {"eh", unit(1, true)},
    {"ehr", unit(1, true)},      {"ehrs", unit(1, true)},     {"ehour", unit(1, true)},
    {"ehours", unit(1, true)},   {"fh", unit(1, true)},       {"fstd", unit(1, true)},
    {"fstunden", unit(1, true)},

    {"d", unit(2, false)},       {"dy", unit(2, false)},      {"day", unit(2, false)},
    {"days", unit(2, false)},    {"t", unit(2, false)},       {"tg", unit(2, false)},
    {"tag", unit(2, false)},     {"tage", unit(2, false)},    {"ed", unit(2, true)},
    {"eday", unit(2, true)},     {"edays", unit(2, true)},    {"ft", unit(2, true)},
    {"ftg", unit(2, true)},      {"ftag", unit(2, true)},     {"ftage", unit(2, true)},

    {"w", unit(3, false)},       {"wk", unit(3, false)},      {"wks", unit(3, false)},
    {"week", unit(3, false)},    {"weeks", unit(3, false)},   {"wo", unit(3, false)},
    {"woche", unit(3, false)},   {"wochen", unit(3, false)},  {"ew", unit(3, true)},
    {"ewk", unit(3, true)},      {"eweek", unit(3, true)},    {"eweeks", unit(3, true)},
    {"fw", unit(3, true)},       {"fwo", unit(3, true)},      {"fwochen", unit(3, true)},

    {"mo", unit(4, false)},      {"mon", unit(4, false)},     {"mons", unit(4, false)},
    {"month", unit(4, false)},   {"months", unit(4, false)},  {"monat", unit(4, false)},
    {"monate", unit(4, false)},  {"emo", unit(4, true)},      {"emon", unit(4, true)},
    {"emonth", unit(4, true)},   {"emonths", unit(4, true)},  {"fmo", unit(4, true)},
    {"fmon", unit(4, true)},     {"fmonate", unit(4, true)},
};

// Rate units as rate_format codes; "m" is a month, as the MPX writer has it.
const entry rate_units[] = {
    {"", 2},      {"h", 2},     {"hr", 2},    {"hour", 2},   {"std", 2},    {"stunde", 2},
    {"min", 1},   {"minute", 1}, {"d", 3},    {"day", 3},    {"t", 3},      {"tag", 3},
    {"w", 4},     {"wk", 4},    {"week", 4},  {"wo", 4},     {"woche", 4},  {"m", 5},
    {"mo", 5},    {"mon", 5},   {"month", 5}, {"monat", 5},  {"y", 6},      {"yr", 6},
    {"year", 6},  {"j", 6},     {"jahr", 6},
};

}  // namespace

// Normalises a word for comparison: "  Std. " becomes "std". Blanks inside the text are kept as
// they are, so a name with two spaces between its words matches no entry. Text made up of blanks
// alone comes out empty.
std::string key(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    // Points are dropped at the end only, for abbreviations such as "Mo."; a point further in
    // stays, which is why not_available() looks for "n.v" and not "nv" alone.
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '.')) {
        --end;
    }
    std::string k = text.substr(begin, end - begin);
    for (std::size_t i = 0; i < k.size(); ++i) {
        char& c = k[i];
        if (c >= 'A' && c <= 'Z') {
            // Done by hand for A to Z, so the result does not depend on the process locale.
            c = static_cast<char>(c - 'A' + 'a');
        } else if (c == '\xC3' && i + 1 < k.size()) {
            // UTF-8 capitals Ä, Ö, Ü lie 0x20 below their small letters.
            char& next = k[i + 1];
            // For example C3 84 (Ä) becomes C3 A4 (ä). Other characters that start with C3 keep
            // their bytes, among them ß (C3 9F), which has its own spellings in the constraint
            // table.
            if (next == '\x84' || next == '\x96' || next == '\x9C') {
                next = static_cast<char>(next + 0x20);
            }
            // Steps over the second byte, which belongs to the character just handled.
            ++i;
        }
    }
    return k;
}

std::optional<int> weekday(const std::string& text)
{
    return find(weekdays, text);
}

std::optional<int> month(const std::string& text)
{
    return find(months, text);
}

bool not_available(const std::string& text)
{
    const std::string k = key(text);
    return k == "na" || k == "nv" || k == "n/a" || k == "n.v" || k == "n.a";
}

std::optional<bool> flag(const std::string& text)
{
    // Tests whether a word was found, not its value: "Nein" finds 0 and must come back as false,
    // not as no value.
    if (auto v = find(flags, text)) {
        return *v != 0;
    }
    return std::nullopt;
}

std::optional<int> constraint(const std::string& text)
{
    return find(constraints, text);
}

std::optional<int> priority(const std::string& text)
{
    return find(priorities, text);
}

std::optional<int> accrual(const std::string& text)
{
    return find(accruals, text);
}

std::optional<int> task_type(const std::string& text)
{
    return find(task_types, text);
}

// "ftage" finds 5, which splits into format 5 / 2 = 2 and elapsed from the remainder 1. When no
// word fits, duration_in() falls back to reading the unit's first letters.
std::optional<time_unit> duration_unit(const std::string& text)
{
    if (auto v = find(duration_units, text)) {
        return time_unit{*v / 2, (*v % 2) != 0};
    }
    return std::nullopt;
}

// The table need not hold every ending: for "hours" there is no entry, and parse_rate() then
// decides by the first letter, h, which gives the same code as "hour".
std::optional<int> rate_unit(const std::string& text)
{
    return find(rate_units, text);
}

// Capitals are required, as the characters are compared unchanged. parse_links() passes the two
// characters straight after the task number, so "4EA+2t" gives 'E', 'A' and type 1, while a blank
// after the 4 or a lone letter matches no pair and the list is rejected.
std::optional<int> link_type(char first, char second)
{
    static const struct {
        char a;
        char b;
        int type;
    } types[] = {
        {'F', 'F', 0}, {'F', 'S', 1}, {'S', 'F', 2}, {'S', 'S', 3},
        // German: Ende and Anfang.
        {'E', 'E', 0}, {'E', 'A', 1}, {'A', 'E', 2}, {'A', 'A', 3},
    };
    for (const auto& t : types) {
        if (t.a == first && t.b == second) {
            return t.type;
        }
    }
    return std::nullopt;
}

}  // namespace mpp::mpx::words
