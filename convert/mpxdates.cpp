/*
 * Turns the text of an MPX date or time into a timestamp or a time of day. read_pieces splits the
 * text into groups, scan breaks each group into numbers, separators and trailing letters, and
 * assemble decides which number is year, month, day or week. resolve then fills what is lacking
 * with the candidate nearest to a reference day, and parse_date joins that day with the time that
 * normalize has put on the 24-hour clock. parse_time shares the first and last steps but accepts
 * no date. Each step reports bad text through false or an empty optional.
 */
#include "convert/mpxdates.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include "convert/mpxwords.h"
#include "convert/numbers.h"
#include "convert/timestamp.h"

namespace mpp::mpx {

namespace {

// Day numbers of the proleptic Gregorian calendar, 0 on 1970-01-01.
long days_from_civil(long y, int m, int d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to round down.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 gives the days before it: 0, 31, 61, 92 and so
    // on.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 days lie between March 1 of year 0 and 1970-01-01.
    // For that date era is 4 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

struct civil {
    long year;
    int month;
    int day;
};

civil civil_from_days(long z)
{
    // Undoes days_from_civil step by step, on the same calendar that begins in March.
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // The leap days are taken out before dividing by 365; otherwise the last days of a leap cycle
    // would spill into the next year.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months 1 and 2 were counted to the previous year, so the year goes up by one for them.
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// 0 Sunday to 6 Saturday; 1970-01-01 was a Thursday.
int weekday_of(long days)
{
    // Day 0 gives 4, a Thursday. The remainder is negative before 1970-01-01 and needs the
    // correction: day -5 gives -1, hence 6, a Saturday.
    const long w = (days + 4) % 7;
    return static_cast<int>(w < 0 ? w + 7 : w);
}

int days_in_month(long y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) {
        return 29;
    }
    // The month must be 1 to 12, since it indexes the table unchecked.
    return days[m - 1];
}

// Years beyond these are no schedule's; keeping to them keeps the day
// arithmetic far from any overflow.
constexpr long first_year = 1;
constexpr long last_year = 9999;

bool valid(long y, int m, int d)
{
    // The order matters: days_in_month is reached only once the month is known to be in range.
    return y >= first_year && y <= last_year && m >= 1 && m <= 12 && d >= 1 &&
           d <= days_in_month(y, m);
}

// A two-digit year: below 30 in this century, from 30 in the last.
long full_year(long value)
{
    // 29 becomes 2029, 30 becomes 1930 and 100 becomes 2000, while 101 and above stay as they are.
    // The value decides, not the number of digits.
    if (value < 30) {
        return 2000 + value;
    }
    if (value <= 100) {
        return 1900 + value;
    }
    return value;
}

// One number of a date or time group.
struct number {
    long value = 0;
    // Leading zeros count, so 003 has three digits and is_year takes it for a year.
    int digits = 0;
    bool apostrophe = false;  // '03: a year
    bool week = false;        // W27: a week number
};

struct time_of_day {
    long hour = 0;
    long minute = 0;
    long second = 0;
};

// Which characters separate the numbers of a date and of a time.
struct separators {
    char date;
    char time;

    // The usual separators are accepted beside the file's own. If the file's time separator is a
    // point, that character passes both tests, and read_pieces has to decide from the context.
    bool dates(char c) const { return c == date || c == '/' || c == '.' || c == '-'; }
    bool times(char c) const { return c == time || c == ':'; }
};

// A group of the text between blanks: its numbers, the separators between
// them and the letters after them.
struct scanned {
    // After a successful scan that found numbers, there is one separator fewer than numbers.
    std::vector<number> numbers;
    std::vector<char> between;
    std::string suffix;
};

bool apostrophe_at(const std::string& g, std::size_t i, std::size_t& length)
{
    if (g[i] == '\'' || g[i] == '`') {
        length = 1;
        return true;
    }
    // The typographic apostrophe, U+2019.
    if (g.compare(i, 3, "\xE2\x80\x99") == 0) {
        length = 3;
        return true;
    }
    return false;
}

bool starts_number(const std::string& g, std::size_t i)
{
    // A mark counts only with a digit behind it, so W27 starts a number while Wed stays a word.
    std::size_t n = 0;
    if (i >= g.size()) {
        return false;
    }
    if (apostrophe_at(g, i, n)) {
        return i + n < g.size() && is_digit(g[i + n]);
    }
    if ((g[i] == 'W' || g[i] == 'w') && i + 1 < g.size()) {
        return is_digit(g[i + 1]);
    }
    return is_digit(g[i]);
}

// False when a number is too long to be part of a date.
bool scan(const std::string& g, const separators& seps, scanned& out)
{
    // Reads numbers for as long as a separator joins them: 7/1/03 gives 7, 1 and 3, and 8:00am
    // gives 8 and 0 with the suffix am. A word such as Jul never enters the loop and ends up whole
    // in the suffix.
    std::size_t i = 0;
    while (starts_number(g, i)) {
        number n;
        std::size_t length = 0;
        if (apostrophe_at(g, i, length)) {
            n.apostrophe = true;
            i += length;
        } else if (g[i] == 'W' || g[i] == 'w') {
            n.week = true;
            ++i;
        }
        while (i < g.size() && is_digit(g[i])) {
            // Nine digits are the limit, so the value fits a 32-bit long and the later casts to
            // int lose nothing.
            if (++n.digits > 9) {
                return false;
            }
            n.value = n.value * 10 + (g[i] - '0');
            ++i;
        }
        out.numbers.push_back(n);
        if (i < g.size() && (seps.dates(g[i]) || seps.times(g[i]))) {
            if (starts_number(g, i + 1)) {
                out.between.push_back(g[i]);
                ++i;
                continue;
            }
            // A separator closing the group: the German "14." of a day.
            if (i + 1 == g.size() && seps.dates(g[i])) {
                ++i;
            }
        }
        break;
    }
    out.suffix = g.substr(i);
    return true;
}

// The words of a file's AM or PM: 1 AM, 2 PM, 0 neither.
int half_of_day(const std::string& text, const project& settings)
{
    const std::string k = words::key(text);
    // With the empty key out of the way, an empty AM or PM text in the settings cannot match
    // below.
    if (k.empty()) {
        return 0;
    }
    if (k == words::key(settings.am_text) || k == "am" || k == "a.m") {
        return 1;
    }
    if (k == words::key(settings.pm_text) || k == "pm" || k == "p.m") {
        return 2;
    }
    return 0;
}

// Splits at blanks and commas (commas follow weekdays and days: "Tue Jul 1,
// '03"), keeping commas where they separate the parts of a date.
std::vector<std::string> groups_of(const std::string& text, const separators& seps)
{
    std::vector<std::string> groups;
    std::string current;
    for (char c : text) {
        const bool split = c == ' ' || c == '\t' || (c == ',' && seps.date != ',');
        if (split) {
            // Runs of blanks and blanks at either end produce no empty groups.
            if (!current.empty()) {
                groups.push_back(current);
                current.clear();
            }
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) {
        groups.push_back(current);
    }
    return groups;
}

// Everything the groups of a text hold.
struct pieces {
    std::optional<int> weekday;
    std::optional<int> month;
    std::vector<number> numbers;  // of the date, in text order
    bool has_time = false;
    time_of_day time;
    int half = 0;
};

bool set_time(pieces& p, const scanned& s)
{
    // A time needs two or three numbers, so 8am is refused, and so is a second time in the same
    // text.
    if (p.has_time || s.numbers.size() < 2 || s.numbers.size() > 3) {
        return false;
    }
    for (const number& n : s.numbers) {
        // Only the form is checked here; normalize checks the ranges later.
        if (n.apostrophe || n.week || n.digits > 2) {
            return false;
        }
    }
    p.has_time = true;
    p.time.hour = s.numbers[0].value;
    p.time.minute = s.numbers[1].value;
    p.time.second = s.numbers.size() == 3 ? s.numbers[2].value : 0;
    return true;
}

// Reads the groups into pieces; false when a group is none of a weekday, a
// month, a date, a time or an AM or PM text. `time_only` reads a group that
// could be either as a time.
bool read_pieces(const std::string& text, const project& settings, bool time_only, pieces& p)
{
    // Only the first character of a separator setting counts, and an empty setting falls back to
    // the usual one.
    separators seps{settings.date_separator.empty() ? '/' : settings.date_separator[0],
                    settings.time_separator.empty() ? ':' : settings.time_separator[0]};
    const std::vector<std::string> groups = groups_of(text, seps);
    if (groups.empty()) {
        return false;
    }
    const int format = settings.date_format;
    const bool format_without_date = format == 11 || format == 14;
    bool date_seen = false;
    for (std::size_t gi = 0; gi < groups.size(); ++gi) {
        const std::string& g = groups[gi];
        scanned s;
        if (!scan(g, seps, s)) {
            return false;
        }
        if (s.numbers.empty()) {
            if (const int half = half_of_day(g, settings)) {
                // An AM or PM word must follow its time and may come only once: "8:00 AM" passes,
                // "AM 8:00" and "8:00am PM" do not.
                if (!p.has_time || p.half != 0) {
                    return false;
                }
                p.half = half;
            } else if (auto w = words::weekday(g); w && !p.weekday && !time_only) {
                p.weekday = w;
            } else if (auto m = words::month(g); m && !p.month && !time_only) {
                p.month = m;
                date_seen = true;
            } else {
                return false;
            }
            continue;
        }
        int half = 0;
        if (!s.suffix.empty()) {
            // The only letters allowed behind a number are those of AM or PM, so 1st is refused.
            half = half_of_day(s.suffix, settings);
            if (half == 0) {
                return false;
            }
        }
        bool time_separated = false;
        bool date_separated = false;
        for (char c : s.between) {
            const bool t = seps.times(c);
            const bool d = seps.dates(c);
            // Only a character that belongs to one kind alone settles the question; one that
            // serves both leaves both flags false.
            time_separated = time_separated || (t && !d);
            date_separated = date_separated || (d && !t);
        }
        bool is_time = half != 0 || time_separated;
        if (!is_time && !date_separated && !s.between.empty()) {
            // Both separators are the same character: "08.00".
            const bool am_pm_follows =
                gi + 1 < groups.size() && half_of_day(groups[gi + 1], settings) != 0;
            // In "01.07.03 08.00" with points for both, the first group finds no date before it
            // and becomes the date; the second finds one and becomes the time.
            is_time = time_only || date_seen || format_without_date || am_pm_follows;
        }
        // A lone number has no separator and so is no time here: parse_time refuses "8" and
        // "0800".
        if (time_only && !is_time) {
            return false;
        }
        if (is_time) {
            if (!set_time(p, s)) {
                return false;
            }
            p.half = half;
            continue;
        }
        // Numbers gather across groups in text order, so "Jul 1, '03" arrives in assemble as 1 and
        // '03. The separators are forgotten from here on.
        p.numbers.insert(p.numbers.end(), s.numbers.begin(), s.numbers.end());
        date_seen = true;
    }
    return true;
}

bool is_year(const number& n)
{
    // '03 is a year by its mark, 2003 by its length and 45 by its value, as no day goes beyond 31.
    // A bare 03 is undecided and left to the date order.
    return n.apostrophe || n.digits >= 3 || n.value > 31;
}

// The date's year, month and day as far as the text gives them.
struct partial_date {
    std::optional<long> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<long> week;
    std::optional<int> week_day;  // 1 Monday to 7 Sunday
};

bool assemble(const pieces& p, int order, partial_date& d)
{
    // Week numbers are taken out first, so the remaining numbers keep their order wherever the
    // week stood.
    std::vector<number> plain;
    for (const number& n : p.numbers) {
        if (n.week) {
            if (d.week) {
                return false;
            }
            d.week = n.value;
        } else {
            plain.push_back(n);
        }
    }
    auto year_of = [](const number& n) { return full_year(n.value); };
    if (d.week) {
        // W27/2 or 2/W27, then the year.
        if (p.month || plain.empty() || plain.size() > 2 || plain[0].apostrophe) {
            return false;
        }
        // W27/2/03 gives week 27, day 2 (Tuesday) and year 2003. The ranges of week and day are
        // checked in week_date.
        d.week_day = static_cast<int>(plain[0].value);
        if (plain.size() == 2) {
            d.year = year_of(plain[1]);
        }
        return true;
    }
    if (p.month) {
        d.month = p.month;
        if (plain.empty() || plain.size() > 2) {
            return false;
        }
        if (plain.size() == 1) {
            // A month with a year alone, such as "July 2003", names no day and is refused.
            if (is_year(plain[0])) {
                return false;
            }
            d.day = static_cast<int>(plain[0].value);
            return true;
        }
        // "July 1, 2003", "1 July 2003", "Jul 1 '03"; a year is marked by its
        // apostrophe or its size, else it stands where the date order puts it.
        std::size_t year_at = order == 2 ? 0 : 1;
        // The look of the numbers decides only when exactly one of them is plainly a year. In "Jul
        // 1 03" neither is, so order 0 takes the second as the year, 2003.
        if (is_year(plain[0]) != is_year(plain[1])) {
            year_at = is_year(plain[0]) ? 0 : 1;
        }
        d.year = year_of(plain[year_at]);
        d.day = static_cast<int>(plain[1 - year_at].value);
        return true;
    }
    for (const number& n : plain) {
        // Only a year may be longer than two digits or carry an apostrophe.
        if ((n.apostrophe || n.digits > 2) && plain.size() != 3) {
            return false;
        }
    }
    if (plain.size() == 3) {
        long a = plain[0].value;
        long b = plain[1].value;
        long c = plain[2].value;
        // A first number with three or more digits or an apostrophe is the year in any order, as
        // in 2003-07-01. Otherwise 1/7/03 is January 7, 2003 in order 0, 1 July 2003 in order 1
        // and 2001-07-03 in order 2.
        if (plain[0].digits >= 3 || plain[0].apostrophe || order == 2) {
            d.year = year_of(plain[0]);
            d.month = static_cast<int>(b);
            d.day = static_cast<int>(c);
        } else if (order == 1) {
            d.day = static_cast<int>(a);
            d.month = static_cast<int>(b);
            d.year = year_of(plain[2]);
        } else {
            d.month = static_cast<int>(a);
            d.day = static_cast<int>(b);
            d.year = year_of(plain[2]);
        }
        return true;
    }
    if (plain.size() == 2) {
        // "1/31": month and day, in the order of the date order's first two.
        const bool day_first = order == 1;
        d.day = static_cast<int>(plain[day_first ? 0 : 1].value);
        d.month = static_cast<int>(plain[day_first ? 1 : 0].value);
        return true;
    }
    if (plain.size() == 1) {
        d.day = static_cast<int>(plain[0].value);
    }
    // No number at all is accepted too: the text then holds only a weekday or a time, and resolve
    // supplies the day. Four or more numbers are refused.
    return plain.size() <= 1;
}

// The nearest date to `reference` among those `candidates` offers.
class nearest {
public:
    nearest(long reference, std::optional<int> weekday) : reference_(reference), weekday_(weekday)
    {
    }
    void offer(long y, int m, int d)
    {
        // Days that do not exist drop out here, so February 29 is offered only in leap years and
        // the 31st only in long months.
        if (valid(y, m, d)) {
            offer_days(days_from_civil(y, m, d));
        }
    }
    void offer_days(long days)
    {
        if (weekday_ && weekday_of(days) != *weekday_) {
            return;
        }
        const long distance = days > reference_ ? days - reference_ : reference_ - days;
        // Of two dates equally far away the later wins: with the reference on the 10th, the 12th
        // beats the 8th.
        if (!best_ || distance < distance_ || (distance == distance_ && days > *best_)) {
            best_ = days;
            distance_ = distance;
        }
    }
    std::optional<long> best() const { return best_; }

private:
    long reference_;
    std::optional<int> weekday_;
    std::optional<long> best_;
    long distance_ = 0;
};

std::optional<long> week_date(long year, long week, int week_day)
{
    // The year stays one inside the valid range because the first or last week can reach into a
    // neighbouring year.
    if (year < first_year + 1 || year > last_year - 1 || week < 1 || week > 53 || week_day < 1 ||
        week_day > 7) {
        return std::nullopt;
    }
    const long january_first = days_from_civil(year, 1, 1);
    // Week 1 is the one that holds January 1. In 2003 that is a Wednesday, (3 + 6) % 7 is 2, and
    // the week starts on December 30, 2002; week 27, day 2 is then 182 + 1 days later, July 1.
    const long monday = january_first - (weekday_of(january_first) + 6) % 7;
    return monday + (week - 1) * 7 + (week_day - 1);
}

// The day number of the date, filling what the text left out from the
// reference.
std::optional<long> resolve(const partial_date& d, std::optional<int> weekday,
                            const civil& reference, date_notes& notes)
{
    const long ref = days_from_civil(reference.year, reference.month, reference.day);
    if (d.week) {
        if (d.year) {
            return week_date(*d.year, *d.week, *d.week_day);
        }
        // Without a year, the same week is tried in the year before, of and after the reference,
        // and the nearest day wins.
        nearest n(ref, std::nullopt);
        for (long y = reference.year - 1; y <= reference.year + 1; ++y) {
            if (auto days = week_date(y, *d.week, *d.week_day)) {
                n.offer_days(*days);
            }
        }
        notes.inferred = true;
        return n.best();
    }
    // A complete date is taken as written, without a look at the weekday; parse_date compares the
    // two afterwards.
    if (d.year && d.month && d.day) {
        if (!valid(*d.year, *d.month, *d.day)) {
            return std::nullopt;
        }
        return days_from_civil(*d.year, *d.month, *d.day);
    }
    notes.inferred = true;
    nearest n(ref, weekday);
    // With the reference at 2003-12-20, "1/5" becomes 2004-01-05, which is nearer than the same
    // day of 2003.
    if (d.month && d.day) {
        // A weekday repeats on a date within 28 years.
        for (long y = reference.year - 30; y <= reference.year + 30; ++y) {
            n.offer(y, *d.month, *d.day);
        }
    } else if (d.day) {
        for (int k = -36; k <= 36; ++k) {
            // Counting months from year 0 carries over year ends: January 2003 is 24036, one month
            // back is 24035, and that splits into 2002 and month 12. A weekday, if given, also
            // limits which of the months fit.
            const long months = reference.year * 12 + (reference.month - 1) + k;
            n.offer(months / 12, static_cast<int>(months % 12) + 1, *d.day);
        }
    } else if (weekday) {
        // These seven days hold each weekday exactly once, so one of them always matches.
        for (long k = -3; k <= 3; ++k) {
            n.offer_days(ref + k);
        }
    } else {
        // Only a time was given, so it is placed on the reference day.
        return ref;
    }
    return n.best();
}

// Hours on the 12-hour clock become those of the day.
bool normalize(time_of_day& t, int half)
{
    // 12 AM becomes hour 0, 12 PM stays 12 and 1 PM becomes 13. An hour above 12 with AM or PM is
    // refused, and so is 24:00 by the last check.
    if (half == 1) {
        if (t.hour > 12) {
            return false;
        }
        if (t.hour == 12) {
            t.hour = 0;
        }
    } else if (half == 2) {
        if (t.hour > 12) {
            return false;
        }
        if (t.hour < 12) {
            t.hour += 12;
        }
    }
    return t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

civil reference_day(datetime reference)
{
    // Without a reference the current day is used, so an incomplete date can then come out
    // differently from one day to another.
    if (reference == 0) {
        reference = static_cast<datetime>(std::time(nullptr));
    }
    // The margin of 40 years keeps the candidates of resolve, up to 30 years away, inside the
    // valid years, and its month count positive. A reference outside it, or one without local
    // fields, gives way to a fixed day.
    if (auto f = local_fields_of(reference); f && f->year >= first_year + 40 &&
                                             f->year <= last_year - 40) {
        return {f->year, f->month, f->day};
    }
    return {2000, 1, 1};
}

}  // namespace

std::optional<datetime> parse_date(const std::string& text, const project& settings,
                                   datetime reference, date_notes* notes)
{
    // A text for "not available" is a success with the value 0, not an error, and leaves the notes
    // untouched.
    if (words::not_available(text)) {
        return datetime{0};
    }
    pieces p;
    if (!read_pieces(text, settings, false, p)) {
        return std::nullopt;
    }
    if (!p.weekday && !p.month && p.numbers.empty() && !p.has_time) {
        return std::nullopt;
    }
    partial_date d;
    if (!assemble(p, settings.date_order, d)) {
        return std::nullopt;
    }
    // A text without a time keeps the zeros of time_of_day, which means midnight.
    time_of_day t = p.time;
    if (!normalize(t, p.half)) {
        return std::nullopt;
    }
    date_notes found;
    const auto days = resolve(d, p.weekday, reference_day(reference), found);
    if (!days) {
        return std::nullopt;
    }
    // A weekday that contradicts the date does not reject the text: the date stands and the caller
    // is told through the notes.
    if (p.weekday && weekday_of(*days) != *p.weekday) {
        found.weekday_mismatch = true;
    }
    const civil c = civil_from_days(*days);
    local_fields f;
    f.year = static_cast<int>(c.year);
    f.month = c.month;
    f.day = c.day;
    f.hour = static_cast<int>(t.hour);
    f.minute = static_cast<int>(t.minute);
    f.second = static_cast<int>(t.second);
    const auto stamp = make_local_timestamp(f);
    if (!stamp) {
        return std::nullopt;
    }
    // The notes are written only on success and replace what was there, so a caller that gathers
    // them over several dates has to merge them itself.
    if (notes != nullptr) {
        *notes = found;
    }
    return *stamp;
}

std::optional<duration> parse_time(const std::string& text, const project& settings)
{
    pieces p;
    if (!read_pieces(text, settings, true, p) || !p.has_time || !p.numbers.empty()) {
        return std::nullopt;
    }
    time_of_day t = p.time;
    if (!normalize(t, p.half)) {
        return std::nullopt;
    }
    duration result;
    // Seconds since midnight, at most 86399: "5:30 PM" gives 17 * 3600 + 30 * 60 = 63000.
    result.seconds = t.hour * 3600 + t.minute * 60 + t.second;
    return result;
}

}  // namespace mpp::mpx
