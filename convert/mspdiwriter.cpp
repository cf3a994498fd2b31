/*
 * Writes a project model to a stream as MS Project XML. One writer object walks the model section
 * by section, and its element helpers all end in text(), which indents, escapes and leaves out
 * elements with an empty value. Small functions ahead of the class turn the model's codes and
 * units into those of the format, mostly undoing the maps used for reading. Tasks are put in order
 * first, so that predecessors come before the tasks that depend on them, except where links form a
 * loop. The model is read and not changed.
 */
#include "convert/mspdiwriter.h"

#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>

#include "convert/codes.h"
#include "convert/mpxformat.h"
#include "convert/timestamp.h"

namespace mpp {

namespace {

// The default namespace of the root element, which the child elements inherit. A reader that
// respects namespaces matches on this exact text.
const char namespace_name[] = "http://schemas.microsoft.com/project";

// The text as XML character data: the markup characters escaped, control
// characters XML cannot hold left out, and bytes that start no UTF-8
// character written as '?'.
std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "&quot;";
                    break;
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                default:
                    // Tab, line feed and carriage return are the only characters below 0x20 that
                    // XML 1.0 allows; one of the others would make the whole document unreadable
                    // to a parser.
                    if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
                        out.push_back(static_cast<char>(c));
                    }
                    break;
            }
            ++i;
            continue;
        }
        // The lead byte gives the length of the character. Continuation bytes (0x80 to 0xBF),
        // 0xC0, 0xC1 and anything above 0xF4 cannot start one and get length 0.
        std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
        for (std::size_t k = 1; k < n; ++k) {
            // Each further byte must have the form 10xxxxxx. The size test comes first, so a
            // character cut off at the end of the text is not read beyond it.
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                n = 0;
                break;
            }
        }
        if (n == 0) {
            out.push_back('?');
            // Just the one byte is given up, so that whatever follows is examined afresh: the
            // bytes C3 41 become "?A" and the letter survives.
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

// A minute has 60 seconds and ten tenths, hence the division by 6: 90 seconds give 15. The sign is
// taken from the separate flag. Remainders are cut off towards zero, so 5 seconds give 0.
std::int64_t tenths_of_minutes(const duration& d)
{
    return (d.negative ? -d.seconds : d.seconds) / 6;
}

// "LinkLag" counts tenths of the unit of the lag format: of a minute, or of
// a percent for a share of the predecessor's duration (which the model
// keeps in whole percent).
std::int64_t link_lag_tenths(const task_link& link)
{
    if (duration_format::unit(link.lag_format) == duration_format::percent) {
        // For a percent lag the seconds field holds the percentage itself, so 50 percent is
        // written as 500. Dividing by 6 as for a time would give a meaningless number.
        return (link.lag.negative ? -link.lag.seconds : link.lag.seconds) * 10;
    }
    return tenths_of_minutes(link.lag);
}

// Kept as a floating-point value so that parts of a minute are not lost: 90 seconds give 1500.
double thousandths_of_minutes(const duration& d)
{
    return static_cast<double>(d.seconds) * 1000.0 / 60.0;
}

// The lowest 32 bits, as the format's integer elements hold them.
long long as_int32(std::int64_t v)
{
    // Values that fit pass through unchanged; larger ones wrap, so 4294967297 becomes 1. Going
    // through the unsigned type makes it plain that the upper half is dropped.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Undoes mspdi::map_symbol_position. The model's 1 has no case of its own and reaches 0 through
// the default, as does an unknown value.
int mapped_symbol_position(int v)
{
    switch (v) {
        case 0:
            return 1;
        case 2:
            return 3;
        case 3:
            return 2;
        default:
            return 0;
    }
}

int mapped_task_type(int v)
{
    return v == 1 || v == 2 ? v : 0;
}

// Undoes mspdi::map_project_accrual and mspdi::map_task_accrual: 0 and 1 become 1 and 3, and
// everything else becomes 2.
int mapped_accrual(int v)
{
    switch (v) {
        case 0:
            return 1;
        case 1:
            return 3;
        default:
            return 2;
    }
}

// The counterpart of mspdi::map_duration_format, each pair being model code, then XML code. A code
// added to one side needs its partner on the other, or a project read and written again changes
// its units.
int mapped_duration_format(int v)
{
    static const std::pair<int, int> table[] = {
        {0, 3},   {1, 5},   {3, 9},   {4, 11},  {6, 19},  {7, 21},  {16, 35}, {17, 37},
        {18, 39}, {19, 41}, {20, 43}, {22, 51}, {32, 4},  {33, 6},  {34, 8},  {35, 10},
        {36, 12}, {38, 20}, {48, 36}, {49, 38}, {50, 40}, {51, 42}, {52, 44}, {54, 52},
    };
    for (const auto& [from, to] : table) {
        if (from == v) {
            return to;
        }
    }
    // The model's 2 is not in the table because its XML code is this fallback. An unknown code,
    // such as the -1 that reading can give, also ends up here.
    return 7;
}

// Undoes mspdi::map_work_format. The model's 2 takes the default and becomes 3. XML code 6 is not
// produced, since 5 maps to 7.
int mapped_work_format(int v)
{
    switch (v) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 3:
            return 4;
        case 4:
            return 5;
        case 5:
            return 7;
        default:
            return 3;
    }
}

// The inverse of the table in mspdi::map_constraint_type: the model's 2 is written as 6, which
// that table reads back as 2. An unknown value becomes 0, the same as the model's 0.
int mapped_constraint_type(int v)
{
    switch (v) {
        case 1:
            return 1;
        case 2:
            return 6;
        case 3:
            return 7;
        case 4:
            return 2;
        case 5:
            return 3;
        case 6:
            return 4;
        case 7:
            return 5;
        default:
            return 0;
    }
}

// The codes are the same on both sides; anything outside 0 to 3 is written as 2.
int mapped_link_type(int v)
{
    return v == 0 || v == 1 || v == 3 ? v : 2;
}

// Undoes mspdi::map_rate_format: all codes but one are the same on both sides, the model's 6 being
// 8 in the XML. An unknown code becomes 2.
int mapped_rate_format(int v)
{
    switch (v) {
        case 1:
        case 3:
        case 4:
        case 5:
            return v;
        case 6:
            return 8;
        default:
            return 2;
    }
}

// The element name of an extra field: its ASCII letters and digits.
std::string element_name(const std::string& field)
{
    // "Cost Center" gives "CostCenter". A name without any ASCII letter or digit gives an empty
    // string, which callers must test for, since an element cannot go without a name.
    std::string name;
    for (char c : field) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            name.push_back(c);
        }
    }
    return name;
}

// Holds references to the stream and the model, so both must outlive it. The only state that
// changes is the depth used for indenting, which stays right as long as each open() is matched by
// a close() with the same name; nothing checks this. Element names go out unescaped, so they must
// already be valid XML names, while values pass through escaped().
class mspdi_writer {
public:
    mspdi_writer(std::ostream& out, const project& model) : out_(out), p_(model) {}

    void write();

private:
    void indent()
    {
        for (int i = 0; i < depth_; ++i) {
            out_ << "  ";
        }
    }
    void open(const char* name)
    {
        indent();
        out_ << '<' << name << ">\n";
        // Raised after the tag is written, so the tag stands at its parent's depth and its
        // children one step further in.
        ++depth_;
    }
    void close(const char* name)
    {
        // Lowered before indenting, so that the closing tag lines up with the opening one.
        --depth_;
        indent();
        out_ << "</" << name << ">\n";
    }
    void text(const char* name, const std::string& value)
    {
        // A missing element stands for a value that is not set. Numbers and flags also come
        // through here but are never empty, so a 0 is written.
        if (value.empty()) {
            return;
        }
        indent();
        out_ << '<' << name << '>' << escaped(value) << "</" << name << ">\n";
    }
    void text(const std::string& name, const std::string& value) { text(name.c_str(), value); }
    void integer(const char* name, long long value) { text(name, std::to_string(value)); }
    // Flags are written as 1 and 0, which parse_boolean accepts along with the words.
    void boolean(const char* name, bool value) { integer(name, value ? 1 : 0); }
    void number(const char* name, double value) { text(name, mpx::format_number(value)); }
    // The model keeps fractions and the document percentages: 0.5 is written as 50.
    void percent(const char* name, double fraction) { number(name, fraction * 100.0); }
    void date_time(const char* name, datetime stamp);
    void time(const char* name, const duration& seconds_after_midnight);
    void span(const char* name, const duration& length);
    void currency(const char* name, money amount);
    void rate(const char* name, money amount, int unit);

    void project_elements();
    void outline_codes();
    void extended_attributes();
    void calendars();
    void working_times(const std::array<std::pair<duration, duration>, 5>& times, int count);
    void tasks();
    // The type needs its namespace here, because inside the class the plain name means this
    // method.
    void task(const mpp::task& t);
    void field_values(const std::vector<extended_attribute_value>& values);
    void resources();
    void assignments();

    std::ostream& out_;
    const project& p_;
    // Starts at 1 because write() puts out the root element itself, without open(), and the first
    // sections belong one step inside it.
    int depth_ = 1;
};

void mspdi_writer::date_time(const char* name, datetime stamp)
{
    // A stamp of 0 means that no date is set. Callers rely on this and pass their dates without a
    // test of their own.
    if (stamp == 0) {
        return;
    }
    const auto f = local_fields_of(stamp);
    // A stamp that cannot be split into calendar fields loses its element rather than getting a
    // made-up date.
    if (!f) {
        return;
    }
    char buffer[64];
    // The form parse_date_time reads, on the local wall clock and with no zone. The padding keeps
    // each part at its fixed width: month 1 is written as "01".
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", f->year, f->month, f->day,
                  f->hour, f->minute, f->second);
    text(name, buffer);
}

void mspdi_writer::time(const char* name, const duration& seconds_after_midnight)
{
    const std::int64_t s = seconds_after_midnight.seconds;
    if (s == 0) {
        return;
    }
    char buffer[64];
    // 30600 seconds give 8 hours and a rest of 1800, so "08:30:00". Hours are not wrapped, so
    // 86400 gives "24:00:00". The casts are there because %lld demands long long, which
    // std::int64_t need not be.
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
    text(name, buffer);
}

void mspdi_writer::span(const char* name, const duration& length)
{
    const std::int64_t s = length.seconds;
    if (s == 0) {
        return;
    }
    char buffer[96];
    // Hours are not gathered into days, so 90000 seconds give "PT25H0M0S". Zero minutes and
    // seconds are still written, because parse_duration wants all three numbers.
    std::snprintf(buffer, sizeof buffer, "PT%lldH%lldM%lldS", static_cast<long long>(s / 3600),
                  static_cast<long long>(s % 3600 / 60), static_cast<long long>(s % 60));
    text(name, buffer);
}

// The amount counts ten-thousandths, so the point goes before the last four digits: 125000 gives
// "12.5000". Working on the digits rather than on a double keeps large amounts exact. Zero is
// written too, as "0.0000".
void mspdi_writer::currency(const char* name, money amount)
{
    if (amount < 0) {
        // The smallest 64-bit value has no positive counterpart, and negating it would overflow.
        // The largest value stands in for it, one ten-thousandth off.
        const money magnitude = amount == INT64_MIN ? INT64_MAX : -amount;
        std::string digits = std::to_string(magnitude);
        // The sign is kept apart so that it does not count as a digit here. An amount of -50 is
        // padded to "00050" and comes out as "-0.0050".
        if (digits.size() < 5) {
            digits.insert(0, 5 - digits.size(), '0');
        }
        text(name,
             "-" + digits.substr(0, digits.size() - 4) + "." + digits.substr(digits.size() - 4));
        return;
    }
    std::string digits = std::to_string(amount);
    // With five digits at least one is left before the point. Without the padding, substr would be
    // asked for a negative count that turns into a huge one.
    if (digits.size() < 5) {
        digits.insert(0, 5 - digits.size(), '0');
    }
    text(name, digits.substr(0, digits.size() - 4) + "." + digits.substr(digits.size() - 4));
}

void mspdi_writer::rate(const char* name, money amount, int unit)
{
    // The document keeps every rate per hour.
    const __int128 a = amount;
    // Both project settings are in seconds. If one is zero or less, a day of 8 hours (28800) or a
    // week of 40 hours (144000) takes its place, which also prevents a division by zero.
    const __int128 day = p_.minutes_per_day.seconds > 0 ? p_.minutes_per_day.seconds : 28800;
    const __int128 week = p_.minutes_per_week.seconds > 0 ? p_.minutes_per_week.seconds : 144000;
    // The same guard for the month, with 20 working days.
    const __int128 month_days = p_.days_per_month > 0 ? p_.days_per_month : 20;
    __int128 per_hour = a;
    switch (unit) {
        case rate_format::per_day:
            // Multiplying before dividing keeps the precision. A rate of 800 a day is held as
            // 8000000; times 3600 and divided by 28800 that is 1000000, so 100 an hour.
            per_hour = a * 3600 / day;
            break;
        case rate_format::per_week:
            per_hour = a * 3600 / week;
            break;
        case rate_format::per_month:
            // By way of the working day: with 8 hours and 20 days, 16000 a month is 800 a day and
            // 100 an hour.
            per_hour = a * 3600 / day / month_days;
            break;
        case rate_format::per_year:
            // By way of the working week and 52 weeks, not twelve months: with 40 hours, 208000 a
            // year is 4000 a week and 100 an hour.
            per_hour = a * 3600 / week / 52;
            break;
        // Other units are written as they stand, which for an hourly rate is already right.
        default:
            break;
    }
    currency(name, static_cast<money>(per_hour));
}

// Writes the settings that belong to the project as a whole, directly under the root. They come
// from two places: the descriptive part in p_.info and the scheduling defaults in the project
// itself. Codes go through the mapped functions, because the model's numbers differ from those of
// the format.
void mspdi_writer::project_elements()
{
    const project_info& i = p_.info;
    text("UID", i.uid);
    text("Name", i.title);
    // The title, not the comments: readers (ours among them) take this
    // element for the project's title, so comments written here would come
    // back as the title of the project the file is imported into.
    text("Title", i.title);
    text("Subject", i.subject);
    text("Category", i.category);
    text("Company", i.company);
    text("Manager", i.manager);
    text("Author", i.author);
    date_time("CreationDate", i.creation_date);
    integer("Revision", i.revision);
    // The model keeps the opposite flag, hence the negation.
    boolean("ScheduleFromStart", !i.schedule_from_finish);
    date_time("StartDate", i.start_date);
    date_time("FinishDate", i.finish_date);
    integer("FYStartDate", p_.fiscal_year_start_month);
    integer("CriticalSlackLimit", p_.critical_slack_limit);
    integer("CurrencyDigits", p_.currency.digits);
    text("CurrencySymbol", p_.currency.symbol);
    integer("CurrencySymbolPosition", mapped_symbol_position(p_.currency.symbol_position));
    // The project names its calendar by name while the document refers to it by UID. If the name
    // is not found or its entry holds no calendar, 0 is written.
    int calendar_uid = 0;
    const auto base = p_.calendars.find(i.calendar_name);
    if (base != p_.calendars.end() && base->second) {
        calendar_uid = base->second->uid;
    }
    integer("CalendarUID", calendar_uid);
    time("DefaultStartTime", p_.default_start_time);
    time("DefaultFinishTime", p_.default_finish_time);
    // Kept in seconds in the model: 28800 is written as 480.
    integer("MinutesPerDay", p_.minutes_per_day.seconds / 60);
    integer("MinutesPerWeek", p_.minutes_per_week.seconds / 60);
    integer("DaysPerMonth", p_.days_per_month);
    integer("DefaultTaskType", mapped_task_type(p_.default_task_type));
    integer("DefaultFixedCostAccrual", mapped_accrual(p_.default_fixed_cost_accrual));
    // The amount is converted to a rate per hour, so the unit passed here must be the one the
    // amount is kept in.
    rate("DefaultStandardRate", p_.default_standard_rate, p_.default_standard_rate_format);
    rate("DefaultOvertimeRate", p_.default_overtime_rate, p_.default_overtime_rate_format);
    integer("DurationFormat", mapped_duration_format(p_.duration_format));
    integer("WorkFormat", mapped_work_format(p_.work_format));
    boolean("EditableActualCosts", p_.editable_actual_costs);
    boolean("HonorConstraints", p_.honor_constraints);
    boolean("EarnedValueMethod", p_.earned_value_method);
    boolean("InsertedProjectsLikeSummary", p_.inserted_projects_like_summary);
    boolean("MultipleCriticalPaths", p_.multiple_critical_paths);
    boolean("NewTasksEffortDriven", p_.new_tasks_effort_driven);
    boolean("NewTasksEstimated", p_.new_tasks_estimated);
    // Spelt as the format's schema and its readers (ours among them) spell
    // it; an element named otherwise would be ignored and the flag lost.
    boolean("SplitsInProgressTasks", p_.split_in_progress_tasks);
    boolean("SpreadActualCost", p_.spread_actual_cost);
    boolean("SpreadPercentComplete", p_.spread_percent_complete);
    boolean("TaskUpdatesResource", p_.task_updates_resource);
    boolean("FiscalYearStart", p_.fiscal_year_start);
    integer("WeekStartDay", p_.week_start_day);
    boolean("MoveCompletedEndsBack", p_.move_completed_ends_back);
    boolean("MoveRemainingStartsBack", p_.move_remaining_starts_back);
    boolean("MoveRemainingStartsForward", p_.move_remaining_starts_forward);
    boolean("MoveCompletedEndsForward", p_.move_completed_ends_forward);
    integer("BaselineForEarnedValue", p_.baseline_for_earned_value);
    boolean("AutoAddNewResourcesAndTasks", p_.auto_add_new_resources_and_tasks);
    date_time("StatusDate", i.status_date);
    date_time("CurrentDate", i.current_date);
    boolean("MicrosoftProjectServerURL", i.not_published);
    boolean("Autolink", p_.autolink);
    boolean("NewTaskStartDate", p_.new_task_start_date);
    boolean("DefaultTaskEVMethod", p_.default_task_ev_method);
    integer("ProjectExternallyEdited", 1);
}

// The outer element is written even when there are no codes, while the inner lists of values and
// masks appear only if they have entries. The values form a tree: each one names its parent by ID,
// so the IDs must go out unchanged.
void mspdi_writer::outline_codes()
{
    open("OutlineCodes");
    for (const auto& entry : p_.info.outline_codes) {
        const outline_code& c = *entry.second;
        open("OutlineCode");
        text("FieldID", c.field_id);
        text("FieldName", c.field_name);
        text("Alias", c.alias);
        text("PhoneticAlias", c.phonetic_alias);
        if (!c.values.empty()) {
            open("Values");
            for (const outline_code_value& v : c.values) {
                open("Value");
                integer("ValueID", v.value_id);
                integer("ParentValueID", v.parent_value_id);
                // This inner element has the same name as the one around it; a reader tells them
                // apart by their depth.
                text("Value", v.value);
                text("Description", v.description);
                close("Value");
            }
            close("Values");
        }
        boolean("Enterprise", c.enterprise);
        integer("EnterpriseOutlineCodeAlias", c.enterprise_outline_code_alias);
        boolean("ResourceSubstitutionEnabled", c.resource_substitution_enabled);
        boolean("LeafOnly", c.leaf_only);
        boolean("AllLevelsRequired", c.all_levels_required);
        boolean("OnlyTableValuesAllowed", c.only_table_values_allowed);
        if (!c.masks.empty()) {
            open("Masks");
            for (const outline_code_mask& m : c.masks) {
                open("Mask");
                integer("Level", m.level);
                integer("Type", m.type);
                integer("Length", m.length);
                text("Separator", m.separator);
                close("Mask");
            }
            close("Masks");
        }
        close("OutlineCode");
    }
    close("OutlineCodes");
}

// Describes the custom fields. The values that tasks, resources and assignments hold for them are
// written by field_values, which refers back to these entries by field ID.
void mspdi_writer::extended_attributes()
{
    open("ExtendedAttributes");
    for (const auto& entry : p_.info.extended_attributes) {
        const extended_attribute& a = *entry.second;
        open("ExtendedAttribute");
        text("FieldID", a.field_id);
        text("FieldName", a.field_name);
        text("Alias", a.alias);
        text("PhoneticAlias", a.phonetic_alias);
        integer("RollupType", a.rollup_type);
        // A formula wins over a rollup: if both flags are set, 1 is written.
        integer("CalculationType", a.uses_formula ? 1 : a.uses_rollup ? 2 : 0);
        text("Formula", a.formula);
        boolean("RestrictValues", a.restrict_values);
        boolean("AppendNewValues", a.append_new_values);
        integer("Default", a.default_value);
        if (!a.value_list.empty()) {
            open("ValueList");
            for (const value_list_entry& v : a.value_list) {
                open("Value");
                integer("ID", v.id);
                text("Value", v.value);
                text("Description", v.description);
                close("Value");
            }
            close("ValueList");
        }
        close("ExtendedAttribute");
    }
    close("ExtendedAttributes");
}

void mspdi_writer::working_times(const std::array<std::pair<duration, duration>, 5>& times,
                                 int count)
{
    open("WorkingTimes");
    // The count comes from the model and is held to the five slots of the array, so a larger one
    // does not read past its end. With a count of zero the outer element is still written, empty.
    for (int k = 0; k < count && k < static_cast<int>(times.size()); ++k) {
        open("WorkingTime");
        time("FromTime", times[static_cast<std::size_t>(k)].first);
        time("ToTime", times[static_cast<std::size_t>(k)].second);
        close("WorkingTime");
    }
    close("WorkingTimes");
}

// Writes for each calendar first its weekdays and then its dated exceptions, both as WeekDay
// elements in one list. They differ in the day type and in the period that an exception carries.
void mspdi_writer::calendars()
{
    open("Calendars");
    for (const auto& entry : p_.calendars) {
        const calendar& c = *entry.second;
        open("Calendar");
        integer("UID", c.uid);
        text("Name", c.name);
        boolean("IsBaseCalendar", c.is_base_calendar);
        integer("BaseCalendarUID", c.base_calendar_uid);
        open("WeekDays");
        for (int d = 0; d < 7; ++d) {
            const week_day& day = c.week[static_cast<std::size_t>(d)];
            // A day that follows the base calendar is left out altogether. Writing it with a
            // working flag would turn it into a setting of its own.
            if (day.working == calendar_day::as_base) {
                continue;
            }
            open("WeekDay");
            // The array counts from 0 and the document from 1, so index 0 is written as day 1.
            integer("DayType", d + 1);
            boolean("DayWorking", day.working == calendar_day::working);
            working_times(day.times, day.count);
            close("WeekDay");
        }
        for (const auto& ex : c.exceptions) {
            open("WeekDay");
            // Day type 0 marks a dated exception. It belongs to no weekday, and the period below
            // says when it holds.
            integer("DayType", 0);
            boolean("DayWorking", ex->working != 0);
            open("TimePeriod");
            date_time("FromDate", ex->from_date);
            date_time("ToDate", ex->to_date);
            close("TimePeriod");
            working_times(ex->times, ex->count);
            close("WeekDay");
        }
        close("WeekDays");
        close("Calendar");
    }
    close("Calendars");
}

// Shared by tasks, resources and assignments. The entries go straight into the element that is
// open at the time, with no list element around them, so an empty vector writes nothing.
void mspdi_writer::field_values(const std::vector<extended_attribute_value>& values)
{
    for (const extended_attribute_value& v : values) {
        open("ExtendedAttribute");
        integer("UID", v.uid);
        integer("FieldID", v.field_id);
        text("Value", v.value);
        text("ValueID", v.value_id);
        integer("DurationFormat", mapped_duration_format(v.duration_format));
        close("ExtendedAttribute");
    }
}

// Writes one task with everything that hangs on it: links to predecessors, custom field values,
// baselines and outline codes. Unset dates, zero durations and empty texts drop out inside the
// helpers, so most lines need no test; the explicit tests mark values where zero has a meaning of
// its own.
void mspdi_writer::task(const mpp::task& t)
{
    open("Task");
    integer("UID", t.uid);
    integer("ID", t.id);
    text("Name", t.name);
    integer("Type", mapped_task_type(t.type));
    boolean("IsNull", false);
    date_time("CreateDate", t.created);
    text("Contact", t.contact);
    text("WBS", t.wbs);
    text("OutlineNumber", t.outline_number);
    text("OutlineLevel", t.outline_level);
    integer("Priority", t.priority);
    date_time("Start", t.start);
    date_time("Finish", t.finish);
    span("Duration", t.duration);
    // The same code for every task, and the one mapped_duration_format falls back to. The
    // baselines below write the format kept in the model instead.
    integer("DurationFormat", 7);
    span("Work", t.work);
    boolean("EffortDriven", t.effort_driven);
    // Either sign is enough: the flag itself or a recurrence number other than zero.
    boolean("Recurring", t.recurring || t.recurrence_number != 0);
    boolean("OverAllocated", t.overallocated);
    boolean("Estimated", t.estimated);
    boolean("Milestone", t.milestone);
    boolean("Summary", t.summary);
    boolean("Critical", t.critical);
    date_time("EarlyStart", t.early_start);
    date_time("EarlyFinish", t.early_finish);
    date_time("LateStart", t.late_start);
    date_time("LateFinish", t.late_finish);
    number("StartVariance", thousandths_of_minutes(t.start_variance));
    number("FinishVariance", thousandths_of_minutes(t.finish_variance));
    number("WorkVariance", thousandths_of_minutes(t.work_variance));
    // A slack the task does not state is left out, not written as 0.
    if (t.free_slack_stated) {
        // Slack can be negative, and tenths_of_minutes keeps its sign: minus one hour is written
        // as -600.
        integer("FreeSlack", as_int32(tenths_of_minutes(t.free_slack)));
    }
    if (t.total_slack_stated) {
        integer("TotalSlack", as_int32(tenths_of_minutes(t.total_slack)));
    }
    currency("FixedCost", t.fixed_cost);
    integer("FixedCostAccrual", mapped_accrual(t.fixed_cost_accrual));
    percent("PercentComplete", t.percent_complete);
    percent("PercentWorkComplete", t.percent_work_complete);
    currency("Cost", t.cost);
    currency("OvertimeCost", t.overtime_cost);
    span("OvertimeWork", t.overtime_work);
    date_time("ActualStart", t.actual_start);
    date_time("ActualFinish", t.actual_finish);
    span("ActualDuration", t.actual_duration);
    currency("ActualCost", t.actual_cost);
    currency("ActualOvertimeCost", t.actual_overtime_cost);
    span("ActualWork", t.actual_work);
    span("ActualOvertimeWork", t.actual_overtime_work);
    span("RegularWork", t.regular_work);
    span("RemainingDuration", t.remaining_duration);
    currency("RemainingCost", t.remaining_cost);
    span("RemainingWork", t.remaining_work);
    currency("RemainingOvertimeCost", t.remaining_overtime_cost);
    span("RemainingOvertimeWork", t.remaining_overtime_work);
    integer("ConstraintType", mapped_constraint_type(t.constraint_type));
    // Only a task on a calendar of its own names one; the others follow
    // the project's.
    const int calendar_uid = t.calendar ? t.calendar->uid : t.calendar_uid;
    if (calendar_uid >= 0) {
        integer("CalendarUID", calendar_uid);
    }
    date_time("ConstraintDate", t.constraint_date);
    date_time("Deadline", t.deadline);
    boolean("LevelAssignments", t.level_assignments);
    boolean("LevelingCanSplit", t.leveling_can_split);
    integer("LevelingDelay", as_int32(tenths_of_minutes(t.leveling_delay)));
    text("Notes", t.notes);
    boolean("HideBar", t.hide_bar);
    boolean("Rollup", t.rollup);
    percent("PhysicalPercentComplete", t.physical_percent_complete);
    boolean("EarnedValueMethod", t.earned_value_method);
    // Names and texts belong together by index, but the two lists may differ in length, so the
    // loop ends with the shorter one.
    for (std::size_t k = 0; k < p_.task_field_names.size() && k < t.extra_text.size(); ++k) {
        if (!t.extra_text[k].empty()) {
            const std::string name = element_name(p_.task_field_names[k]);
            // An extra field may itself be called CalendarUID. It is skipped if that element was
            // written above, as the task would otherwise carry it twice; if not, the field's text
            // supplies it.
            if (!name.empty() && !(name == "CalendarUID" && calendar_uid >= 0)) {
                text(name, t.extra_text[k]);
            }
        }
    }
    for (const task_link& link : t.predecessors) {
        open("PredecessorLink");
        integer("PredecessorUID", link.task_uid);
        integer("Type", mapped_link_type(link.type));
        boolean("CrossProject", link.cross_project);
        text("CrossProjectName", link.cross_project_name);
        // The lag and the format after it belong together: link_lag_tenths picks its scale by the
        // same lag_format, so changing one without the other would alter the meaning of the
        // number.
        integer("LinkLag", as_int32(link_lag_tenths(link)));
        integer("LagFormat", mapped_duration_format(link.lag_format));
        close("PredecessorLink");
    }
    field_values(t.extended_attributes);
    for (const auto& entry : t.baselines) {
        const task_baseline& b = *entry.second;
        open("Baseline");
        integer("Number", b.number);
        boolean("Interim", b.interim);
        date_time("Start", b.start);
        date_time("Finish", b.finish);
        span("Duration", b.duration);
        integer("DurationFormat", mapped_duration_format(b.duration_format));
        boolean("EstimatedDuration", b.estimated_duration);
        span("Work", b.work);
        currency("Cost", b.cost);
        currency("BCWS", b.bcws);
        currency("BCWP", b.bcwp);
        close("Baseline");
    }
    for (const outline_code_ref& code : t.outline_codes) {
        open("OutlineCode");
        integer("UID", code.uid);
        text("FieldID", code.field_id);
        integer("ValueID", code.value_id);
        close("OutlineCode");
    }
    close("Task");
}

void mspdi_writer::tasks()
{
    open("Tasks");
    // Predecessors come first as far as the links allow. Empty entries have been dropped by the
    // ordering, so each pointer can be followed.
    for (const auto& t : mspdi_task_order(p_)) {
        task(*t);
    }
    close("Tasks");
}

// Writes each resource with its own figures first, then custom values, baselines, outline codes,
// availability and rate tables. Costs go out as they are, while rates are brought to an hourly
// amount.
void mspdi_writer::resources()
{
    open("Resources");
    for (const auto& entry : p_.resources) {
        const resource& r = *entry.second;
        open("Resource");
        integer("UID", r.uid);
        integer("ID", r.id);
        text("Name", r.name);
        integer("Type", r.type);
        text("Initials", r.initials);
        text("Phonetics", r.phonetics);
        text("NTAccount", r.nt_account);
        text("MaterialLabel", r.material_label);
        text("Code", r.code);
        text("Group", r.group);
        text("EmailAddress", r.email_address);
        number("MaxUnits", r.max_units);
        number("PeakUnits", r.peak_units);
        boolean("OverAllocated", r.overallocated);
        date_time("AvailableFrom", r.available_from);
        date_time("AvailableTo", r.available_to);
        date_time("Start", r.start);
        date_time("Finish", r.finish);
        boolean("CanLevel", r.can_level);
        integer("AccrueAt", mapped_accrual(r.accrue_at));
        span("Work", r.work);
        span("RegularWork", r.regular_work);
        span("OvertimeWork", r.overtime_work);
        span("ActualWork", r.actual_work);
        span("RemainingWork", r.remaining_work);
        span("ActualOvertimeWork", r.actual_overtime_work);
        span("RemainingOvertimeWork", r.remaining_overtime_work);
        percent("PercentWorkComplete", r.percent_work_complete);
        // The amount goes out per hour whatever its unit; the format element after it still names
        // the unit the model uses.
        rate("StandardRate", r.standard_rate, r.standard_rate_format);
        integer("StandardRateFormat", mapped_rate_format(r.standard_rate_format));
        currency("Cost", r.cost);
        rate("OvertimeRate", r.overtime_rate, r.overtime_rate_format);
        integer("OvertimeRateFormat", mapped_rate_format(r.overtime_rate_format));
        currency("OvertimeCost", r.overtime_cost);
        currency("CostPerUse", r.cost_per_use);
        currency("ActualCost", r.actual_cost);
        currency("ActualOvertimeCost", r.actual_overtime_cost);
        currency("RemainingCost", r.remaining_cost);
        currency("RemainingOvertimeCost", r.remaining_overtime_cost);
        number("WorkVariance", thousandths_of_minutes(r.work_variance));
        currency("CostVariance", r.cost_variance);
        // Without a calendar of its own a resource gets no element here, rather than a UID that
        // might belong to some calendar.
        if (r.calendar) {
            integer("CalendarUID", r.calendar->uid);
        }
        text("Notes", r.notes);
        boolean("IsGeneric", r.is_generic);
        boolean("IsInactive", r.is_inactive);
        for (std::size_t k = 0; k < p_.resource_field_names.size() && k < r.extra_text.size();
             ++k) {
            // Matched by index like the extra fields of tasks. An empty text is passed over, and
            // so is a field whose name leaves nothing usable for an element.
            if (!r.extra_text[k].empty()) {
                const std::string name = element_name(p_.resource_field_names[k]);
                if (!name.empty()) {
                    text(name, r.extra_text[k]);
                }
            }
        }
        field_values(r.extended_attributes);
        for (const auto& b : r.baselines) {
            open("Baseline");
            integer("Number", b.second->number);
            span("Work", b.second->work);
            currency("Cost", b.second->cost);
            currency("BCWS", b.second->bcws);
            currency("BCWP", b.second->bcwp);
            close("Baseline");
        }
        for (const outline_code_ref& code : r.outline_codes) {
            open("OutlineCode");
            integer("UID", code.uid);
            text("FieldID", code.field_id);
            integer("ValueID", code.value_id);
            close("OutlineCode");
        }
        // This list and the rates below are written even when empty, unlike the inner lists of
        // outline codes.
        open("AvailabilityPeriods");
        for (const availability_period& a : r.availability) {
            open("AvailabilityPeriod");
            date_time("AvailableFrom", a.from);
            date_time("AvailableTo", a.to);
            number("AvailableUnits", a.units);
            close("AvailabilityPeriod");
        }
        close("AvailabilityPeriods");
        open("Rates");
        // Written with its namespace because the plain name means the rate() method here. Each
        // entry is converted by its own two units, which may differ from those of the resource.
        for (const mpp::rate& rt : r.rates) {
            open("Rate");
            date_time("RatesFrom", rt.from);
            date_time("RatesTo", rt.to);
            integer("RateTable", rt.rate_table);
            rate("StandardRate", rt.standard_rate, rt.standard_rate_format);
            integer("StandardRateFormat", mapped_rate_format(rt.standard_rate_format));
            rate("OvertimeRate", rt.overtime_rate, rt.overtime_rate_format);
            integer("OvertimeRateFormat", mapped_rate_format(rt.overtime_rate_format));
            currency("CostPerUse", rt.cost_per_use);
            close("Rate");
        }
        close("Rates");
        close("Resource");
    }
    close("Resources");
}

// The assignments are reached through the tasks that hold them but written as one flat list, tied
// to task and resource by their UIDs. They follow the order of the model's task map, not the
// predecessor order used for the Tasks section.
void mspdi_writer::assignments()
{
    open("Assignments");
    for (const auto& entry : p_.tasks) {
        for (const auto& pair : entry.second->assignments) {
            const assignment& a = *pair.second;
            open("Assignment");
            integer("UID", a.uid);
            integer("TaskUID", a.task_uid);
            integer("ResourceUID", a.resource_uid);
            percent("PercentWorkComplete", a.percent_work_complete);
            currency("ActualCost", a.actual_cost);
            date_time("ActualFinish", a.actual_finish);
            currency("ActualOvertimeCost", a.actual_overtime_cost);
            span("ActualOvertimeWork", a.actual_overtime_work);
            date_time("ActualStart", a.actual_start);
            span("ActualWork", a.actual_work);
            currency("ACWP", a.acwp);
            boolean("Confirmed", a.confirmed);
            currency("Cost", a.cost);
            integer("CostRateTable", a.cost_rate_table);
            currency("CostVariance", a.cost_variance);
            number("CV", a.cv);
            // Delays are whole tenths of a minute while the variances are thousandths, so the two
            // helpers must not be swapped: one hour is 600 here and 60000 there.
            integer("Delay", as_int32(tenths_of_minutes(a.delay)));
            date_time("Finish", a.finish);
            number("FinishVariance", thousandths_of_minutes(a.finish_variance));
            text("Hyperlink", a.hyperlink);
            text("HyperlinkAddress", a.hyperlink_address);
            text("HyperlinkSubAddress", a.hyperlink_sub_address);
            number("WorkVariance", thousandths_of_minutes(a.work_variance));
            boolean("HasFixedRateUnits", a.has_fixed_rate_units);
            boolean("FixedMaterial", a.fixed_material);
            integer("LevelingDelay", as_int32(tenths_of_minutes(a.leveling_delay)));
            boolean("LinkedFields", a.linked_fields);
            boolean("Milestone", a.milestone);
            text("Notes", a.notes);
            boolean("Overallocated", a.overallocated);
            currency("OvertimeCost", a.overtime_cost);
            span("OvertimeWork", a.overtime_work);
            span("RegularWork", a.regular_work);
            currency("RemainingCost", a.remaining_cost);
            currency("RemainingOvertimeCost", a.remaining_overtime_cost);
            span("RemainingOvertimeWork", a.remaining_overtime_work);
            span("RemainingWork", a.remaining_work);
            boolean("ResponsePending", a.response_pending);
            date_time("Start", a.start);
            date_time("Stop", a.stop);
            date_time("Resume", a.resume);
            number("StartVariance", thousandths_of_minutes(a.start_variance));
            number("Units", a.units);
            boolean("UpdateNeeded", a.update_needed);
            number("VAC", a.vac);
            span("Work", a.work);
            integer("WorkContour", a.work_contour);
            currency("BCWS", a.bcws);
            currency("BCWP", a.bcwp);
            field_values(a.extended_attributes);
            // Unlike those of a resource, these baselines also carry start and finish dates.
            for (const auto& b : a.baselines) {
                open("Baseline");
                integer("Number", b.second->number);
                date_time("Start", b.second->start);
                date_time("Finish", b.second->finish);
                span("Work", b.second->work);
                currency("Cost", b.second->cost);
                currency("BCWS", b.second->bcws);
                currency("BCWP", b.second->bcwp);
                close("Baseline");
            }
            close("Assignment");
        }
    }
    close("Assignments");
}

// The root element is written by hand because it carries the namespace and stands at depth 0.
// Calendars and field definitions come before the tasks and resources that refer to them, and
// assignments come last, as they name both by UID. Failed writes show only in the state of the
// caller's stream.
void mspdi_writer::write()
{
    out_ << "<?xml version=\"1.0\"?>\n";
    out_ << "<Project xmlns=\"" << namespace_name << "\">\n";
    project_elements();
    outline_codes();
    extended_attributes();
    calendars();
    tasks();
    resources();
    assignments();
    out_ << "</Project>\n";
}

}  // namespace

// Walks the predecessor links depth first and places a task once its predecessors are placed.
// Starting points are taken by rising key, so the result does not depend on the container's order.
// If task 1 depends on 3 and task 2 on nothing, the order is 3, 1, 2. Links are looked up among
// the map's keys, so each key must be the UID of its task.
std::vector<std::shared_ptr<task>> mspdi_task_order(const project& model)
{
    // Holds the tasks not yet placed. A task leaves it when it enters the result, which is what
    // keeps it from being placed twice.
    std::map<int, std::shared_ptr<task>> pending;
    for (const auto& entry : model.tasks) {
        if (entry.second) {
            pending.emplace(entry.first, entry.second);
        }
    }
    std::vector<std::shared_ptr<task>> order;
    order.reserve(pending.size());
    // The tasks on the way from the task being placed to the one whose
    // predecessors are looked at now: a link back to one of them closes a
    // loop and is not followed.
    std::unordered_set<int> on_path;
    // One level of the walk: the task and the link to look at next, so that the search resumes
    // where it left off after a predecessor is done.
    struct frame {
        int uid;
        std::size_t next_link;
    };
    // An explicit stack instead of recursion, so a very long chain of tasks uses heap memory and
    // not the call stack.
    std::vector<frame> stack;
    while (!pending.empty()) {
        stack.push_back({pending.begin()->first, 0});
        on_path.insert(pending.begin()->first);
        while (!stack.empty()) {
            frame& top = stack.back();
            // The lookup cannot fail, because a task on the stack stays in pending until it is
            // placed.
            const task& t = *pending.at(top.uid);
            bool descended = false;
            while (top.next_link < t.predecessors.size()) {
                // The index moves on before the link is tested, so each link is followed at most
                // once and the loop comes to an end.
                const int before = t.predecessors[top.next_link++].task_uid;
                // A UID that is not pending has been placed or is not in the model. With tasks 1
                // and 2 depending on each other, the walk goes from 1 to 2, ignores the link back
                // to 1, and places 2, then 1. A task linked to itself is passed over the same way.
                if (pending.count(before) != 0 && on_path.count(before) == 0) {
                    on_path.insert(before);
                    // This may move the stack's memory and leave top dangling, so the loop is left
                    // at once and the outer one fetches the new top.
                    stack.push_back({before, 0});
                    descended = true;
                    break;
                }
            }
            if (descended) {
                continue;
            }
            // Copied out first, as pop_back() ends the life of the frame that top refers to.
            const int done = top.uid;
            stack.pop_back();
            on_path.erase(done);
            // The pointer must be taken over before the entry is erased on the next line.
            order.push_back(pending.at(done));
            pending.erase(done);
        }
    }
    return order;
}

void write_mspdi(std::ostream& output, const project& model)
{
    // The writer keeps references to both arguments and lives just for this call.
    mspdi_writer writer(output, model);
    writer.write();
}

}  // namespace mpp
