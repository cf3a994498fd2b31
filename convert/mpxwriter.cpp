/*
 * Turns a project model into comma-separated MPX records, encoded in the model's code page.
 * write_mpx builds an mpx_writer, whose constructor refuses a code page it cannot encode to, and
 * then calls write(), which sends the parts out one after another. The record class gathers the
 * fields of one line; put() encodes that line and ends it. The resource and task tables are built
 * twice from the model's field sets, first as rows of names and numbers and then as values, so a
 * column keeps its place as long as both loops pick the same fields in the same order.
 */
#include "convert/mpxwriter.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "convert/codepage.h"
#include "convert/mpxfields.h"
#include "convert/mpxformat.h"

namespace mpp {

namespace {

using mpx::field_text;
using mpx::format_currency;
using mpx::format_date;
using mpx::format_duration;
using mpx::format_number;
using mpx::format_percentage;
using mpx::format_rate;
using mpx::format_stated_duration;
using mpx::format_time;

// The loops over the field sets run from 1 up to and including these numbers, which are the
// highest cases of resource_values and task_values. A new field above them needs its limit raised
// as well as a case.
constexpr int last_resource_field = 49;
constexpr int last_task_field = 151;

// The four numbers that stand for a task's predecessors. However many of them a model's field set
// holds, the table gets a single column for them, so both loops in tasks() ask here before
// writing.
bool is_link_field(int number)
{
    return number == 70 || number == 71 || number == 74 || number == 75;
}

// One record: its number, then its fields, each after a comma.
class record {
public:
    // A record without further calls is the bare number: record(72) is written as "72".
    explicit record(int number) : text_(std::to_string(number)) {}

    // An empty value still adds its comma, so the place of a field is the number of calls made
    // before it. Leaving a call out moves the fields after it. Returning the record lets the calls
    // be chained in field order.
    record& text(const std::string& value)
    {
        text_ += ",";
        text_ += field_text(value);
        return *this;
    }
    record& integer(long long value) { return text(std::to_string(value)); }
    record& flag(bool value) { return text(value ? "1" : "0"); }
    record& empty() { return text(std::string()); }

    // The line without its end; put() adds that. The reference is good for as long as the record
    // lives.
    const std::string& str() const { return text_; }

private:
    std::string text_;
};

// Writes one model to one stream. It holds references to both, so neither may go away while the
// writer is in use.
class mpx_writer {
public:
    mpx_writer(std::ostream& out, const project& model)
        : out_(out), p_(model), encoder_(model.code_page)
    {
        // Checked once here, so that put(), notes() and header() can encode without asking again.
        if (!encoder_.ok()) {
            throw std::runtime_error("Export failure: The code page \"" + model.code_page +
                                     "\" cannot be written");
        }
    }

    void write();

private:
    // The whole line is encoded at once, after its fields are joined. The line end is added behind
    // the encoded bytes, and the stream is not flushed.
    void put(const record& r) { out_ << encoder_.from_utf8(r.str()) << '\n'; }
    void notes(int number, const std::string& text);

    void header();
    void settings();
    // The record numbers of a calendar's definition, its weekdays' hours
    // and its exceptions: 20, 25, 26 for a base calendar, 55, 56, 57 for a
    // resource's own.
    struct calendar_records {
        // Written once, with the calendar's name and the working codes of its days.
        int definition;
        // Written seven times, once for each weekday, even for a day without hours.
        int hours;
        // Written once for each exception the calendar holds.
        int exception;
    };
    // Passing one of these two sets to calendar() is what makes the same calendar layout a base
    // calendar or a resource's own.
    static constexpr calendar_records base_calendar_records{20, 25, 26};
    static constexpr calendar_records resource_calendar_records{55, 56, 57};
    void calendar(const mpp::calendar& cal, const calendar_records& records);
    void project_header();
    void resources();
    void tasks();
    // Both value methods add exactly one field to the record for any number, known or not. They
    // write nothing to the stream, so the caller decides when the row is complete.
    void resource_values(record& r, const resource& res, int number) const;
    void task_values(record& r, const task& t, int number) const;
    void assignment(const mpp::assignment& a);

    // Durations are written in the project's unit, not in a unit of the task or assignment they
    // come from.
    std::string dur(const duration& d) const { return format_duration(d, p_.duration_format, p_); }
    // A slack the task states, 0 as "0d": an empty field states none.
    std::string stated_dur(const duration& d) const
    {
        return format_stated_duration(d, p_.duration_format, p_);
    }
    // Work has its own unit in the settings, so it must not go through dur().
    std::string work(const duration& d) const { return format_duration(d, p_.work_format, p_); }
    std::string money_text(money amount) const { return format_currency(amount, p_.currency); }
    std::string date(datetime stamp) const { return format_date(stamp, p_); }

    std::ostream& out_;
    const project& p_;
    code_page_encoder encoder_;
};

// Writes a note as a record of its own, always in quotes, and so builds the line by hand instead
// of through record. With number 71, the text a"b, a line feed and c give 71,"a""b, the byte 0x7F
// and c".
void mpx_writer::notes(int number, const std::string& text)
{
    // The text ends at its first zero byte. Without one, find gives npos and substr takes the
    // whole text.
    const std::string cut = text.substr(0, text.find('\0'));
    // An empty note gets no record at all, not an empty one.
    if (cut.empty()) {
        return;
    }
    // Notes stand on one line: line feeds are written as 0x7F.
    std::string line = std::to_string(number) + ",\"";
    // Going byte by byte is fine for UTF-8: a line feed or a quote is a single byte below 0x80,
    // which does not occur inside a longer character.
    for (char c : cut) {
        if (c == '\n') {
            line.push_back('\x7F');
        } else if (c == '"') {
            line += "\"\"";
        } else {
            line.push_back(c);
        }
    }
    line.push_back('"');
    out_ << encoder_.from_utf8(line) << '\n';
}

// The two version parts are printed as unsigned 16-bit numbers, so neither can come out with a
// minus sign in front.
void mpx_writer::header()
{
    // The header has no record number: its first field is the word itself.
    std::string line = "MPX," + field_text(p_.application) + "," +
                       std::to_string(static_cast<std::uint16_t>(p_.version_major)) + "." +
                       std::to_string(static_cast<std::uint16_t>(p_.version_minor)) + "," +
                       field_text(p_.code_page);
    out_ << encoder_.from_utf8(line) << '\n';
}

// Writes the currency, default and date settings. The later records are formatted with these same
// values, which tell a reader of the file which symbols, separators and units to expect.
void mpx_writer::settings()
{
    const currency_settings& c = p_.currency;
    put(record(10)
            .text(c.symbol)
            .integer(c.symbol_position)
            .integer(c.digits)
            .text(c.thousands_separator)
            .text(c.decimal_separator));
    // The day and week lengths are kept in seconds and written in hours. The division is done in
    // double so that parts of an hour survive: 28800 gives 8 and 27000 gives 7.5. The task type
    // becomes a yes or no, 1 for type 1 and 0 for the others.
    put(record(11)
            .integer(p_.duration_format)
            .integer(p_.default_task_type == 1 ? 1 : 0)
            .integer(p_.work_format)
            .text(format_number(static_cast<double>(p_.minutes_per_day.seconds) / 3600))
            .text(format_number(static_cast<double>(p_.minutes_per_week.seconds) / 3600))
            .text(format_rate(p_.default_standard_rate, p_.default_standard_rate_format, c))
            .text(format_rate(p_.default_overtime_rate, p_.default_overtime_rate_format, c))
            .flag(p_.task_updates_resource)
            .flag(p_.split_in_progress_tasks));
    // The start time is written as whole minutes after midnight: 28800 seconds give 480. Any time
    // format other than 0 is written as 1.
    put(record(12)
            .integer(p_.date_order)
            .flag(p_.time_format != 0)
            .integer(p_.default_start_time.seconds / 60)
            .text(p_.date_separator)
            .text(p_.time_separator)
            .text(p_.am_text)
            .text(p_.pm_text)
            .integer(p_.date_format)
            .integer(p_.bar_text_date_format));
}

// Writes the definition first, then the seven weekday records, then the exceptions. The weekday
// and exception records do not name their calendar, so they have to follow its definition
// directly.
void mpx_writer::calendar(const mpp::calendar& cal, const calendar_records& records)
{
    record head(records.definition);
    head.text(cal.name);
    for (const week_day& day : cal.week) {
        head.integer(day.working);
    }
    put(head);
    for (int d = 0; d < 7; ++d) {
        const week_day& day = cal.week[static_cast<std::size_t>(d)];
        record hours(records.hours);
        // Weekdays are numbered from 1 in the file and from 0 in the model, so week[0] is written
        // as day 1.
        hours.integer(d + 1);
        // The count comes from the model and may be larger than the array, so both limits are
        // checked. Each period adds two fields, its start and its end.
        for (int i = 0; i < day.count && i < static_cast<int>(day.times.size()); ++i) {
            hours.text(format_time(day.times[static_cast<std::size_t>(i)].first, p_));
            hours.text(format_time(day.times[static_cast<std::size_t>(i)].second, p_));
        }
        put(hours);
    }
    for (const auto& ex : cal.exceptions) {
        // Empty entries in the list are passed over.
        if (!ex) {
            continue;
        }
        record r(records.exception);
        // A single day ends later that day; MPX writes no time, so it is
        // written as the one day it is.
        const std::string from = date(ex->from_date);
        const std::string to = date(ex->to_date);
        r.text(from);
        // The second date is left empty when both stamps are equal or when they differ but format
        // to the same text, as 00:00 and 23:59 of one day do in a date without time. The field
        // itself remains, so the working flag stays in third place.
        r.text(ex->to_date == ex->from_date || to == from ? std::string() : to);
        r.integer(ex->working);
        for (int i = 0; i < ex->count && i < static_cast<int>(ex->times.size()); ++i) {
            r.text(format_time(ex->times[static_cast<std::size_t>(i)].first, p_));
            r.text(format_time(ex->times[static_cast<std::size_t>(i)].second, p_));
        }
        put(r);
    }
}

// The fields have no names here; their order alone gives them meaning. A value that is not set
// must still be written as a field.
void mpx_writer::project_header()
{
    const project_info& i = p_.info;
    put(record(30)
            .text(i.title)
            .text(i.company)
            .text(i.manager)
            .text(i.calendar_name)
            .text(date(i.start_date))
            .text(date(i.finish_date))
            .flag(i.schedule_from_finish)
            .text(date(i.current_date))
            .text(i.comments)
            .text(money_text(i.cost))
            .text(money_text(i.baseline_cost))
            .text(money_text(i.actual_cost))
            .text(work(i.work))
            .text(work(i.baseline_work))
            .text(work(i.actual_work))
            // The format's "% Work Complete" stands here; leaving it out
            // would move every later field one place.
            .text(format_percentage(i.work_percent_complete))
            .text(dur(i.duration))
            .text(dur(i.baseline_duration))
            .text(dur(i.actual_duration))
            .text(format_percentage(i.percent_complete))
            .text(date(i.baseline_start))
            .text(date(i.baseline_finish))
            .text(date(i.actual_start))
            .text(date(i.actual_finish))
            .text(dur(i.start_variance))
            .text(dur(i.finish_variance))
            .text(i.subject)
            .text(i.author)
            .text(i.keywords));
}

// Gives the value for one column of the resource table. The numbers are those resources() writes
// into record 41, so a case has to match the column announced there.
void mpx_writer::resource_values(record& r, const resource& res, int number) const
{
    const currency_settings& c = p_.currency;
    switch (number) {
        case 1:
            r.text(res.name);
            break;
        case 2:
            r.text(res.initials);
            break;
        case 3:
            r.text(res.group);
            break;
        case 4:
            r.text(res.code);
            break;
        // The notes appear here as a column if the field set asks for it, and apart from that as
        // record 51 after the row.
        case 10:
            r.text(res.notes);
            break;
        case 11:
            r.text(res.email_address);
            break;
        case 20:
            r.text(work(res.work));
            break;
        case 21:
            r.text(work(res.baseline_work));
            break;
        case 22:
            r.text(work(res.actual_work));
            break;
        case 23:
            r.text(work(res.remaining_work));
            break;
        case 24:
            r.text(work(res.overtime_work));
            break;
        case 25:
            r.text(work(res.work_variance));
            break;
        case 26:
            r.text(format_percentage(res.percent_work_complete));
            break;
        case 30:
            r.text(money_text(res.cost));
            break;
        case 31:
            r.text(money_text(res.baseline_cost));
            break;
        case 32:
            r.text(money_text(res.actual_cost));
            break;
        case 33:
            r.text(money_text(res.remaining_cost));
            break;
        case 34:
            r.text(money_text(res.cost_variance));
            break;
        case 40:
            r.integer(res.id);
            break;
        case 41:
            r.text(format_percentage(res.max_units));
            break;
        case 42:
            r.text(format_rate(res.standard_rate, res.standard_rate_format, c));
            break;
        case 43:
            r.text(format_rate(res.overtime_rate, res.overtime_rate_format, c));
            break;
        case 44:
            r.text(money_text(res.cost_per_use));
            break;
        case 45:
            r.integer(res.accrue_at);
            break;
        case 46:
            r.flag(res.overallocated);
            break;
        case 47:
            r.text(format_percentage(res.peak_units));
            break;
        case 48:
            r.text(res.base_calendar_name);
            break;
        case 49:
            r.integer(res.uid);
            break;
        default:
            // A column without a value of the model: the field is still
            // there, so that the later ones keep their places.
            r.empty();
            break;
    }
}

// Gives the value for one column of the task table, as resource_values does for resources. The
// caller must leave out repeated link fields before calling.
void mpx_writer::task_values(record& r, const task& t, int number) const
{
    switch (number) {
        case 1:
            r.text(t.name);
            break;
        case 2:
            r.text(t.wbs);
            break;
        case 3:
            r.text(t.outline_level);
            break;
        case 14:
            r.text(t.notes);
            break;
        case 15:
            r.text(t.contact);
            break;
        case 20:
            r.text(work(t.work));
            break;
        case 21:
            r.text(work(t.baseline_work));
            break;
        case 22:
            r.text(work(t.actual_work));
            break;
        case 23:
            r.text(work(t.remaining_work));
            break;
        case 24:
            r.text(work(t.work_variance));
            break;
        case 26:
            r.text(format_percentage(t.percent_work_complete));
            break;
        case 30:
            r.text(money_text(t.cost));
            break;
        case 31:
            r.text(money_text(t.baseline_cost));
            break;
        case 32:
            r.text(money_text(t.actual_cost));
            break;
        case 33:
            r.text(money_text(t.remaining_cost));
            break;
        case 34:
            r.text(money_text(t.cost_variance));
            break;
        case 35:
            r.text(money_text(t.fixed_cost));
            break;
        case 40:
            r.text(dur(t.duration));
            break;
        case 41:
            r.text(dur(t.baseline_duration));
            break;
        case 42:
            r.text(dur(t.actual_duration));
            break;
        case 43:
            r.text(dur(t.remaining_duration));
            break;
        case 44:
            r.text(format_percentage(t.percent_complete));
            break;
        case 45:
            r.text(dur(t.duration_variance));
            break;
        case 50:
            r.text(date(t.start));
            break;
        case 51:
            r.text(date(t.finish));
            break;
        case 52:
            r.text(date(t.early_start));
            break;
        case 53:
            r.text(date(t.early_finish));
            break;
        case 54:
            r.text(date(t.late_start));
            break;
        case 55:
            r.text(date(t.late_finish));
            break;
        case 56:
            r.text(date(t.baseline_start));
            break;
        case 57:
            r.text(date(t.baseline_finish));
            break;
        case 58:
            r.text(date(t.actual_start));
            break;
        case 59:
            r.text(date(t.actual_finish));
            break;
        case 66:
            r.text(dur(t.start_variance));
            break;
        case 67:
            r.text(dur(t.finish_variance));
            break;
        case 68:
            r.text(date(t.constraint_date));
            break;
        // Whichever of the four numbers comes first in the field set brings the whole list of
        // predecessors; tasks() skips the others.
        case 70:
        case 71:
        case 74:
        case 75:
            r.text(mpx::format_links(t.predecessors, p_));
            break;
        // The model's type has several codes, but this column is a flag that is set for type 1
        // alone.
        case 80:
            r.flag(t.type == 1);
            break;
        case 81:
            r.flag(t.milestone);
            break;
        case 82:
            r.flag(t.critical);
            break;
        case 83:
            r.flag(t.marked);
            break;
        case 84:
            r.flag(t.rollup);
            break;
        case 90:
            r.integer(t.id);
            break;
        case 91:
            r.text(mpx::constraint_text(t.constraint_type));
            break;
        case 92:
            r.text(dur(t.leveling_delay));
            break;
        // An unknown slack and a slack of zero are different statements: the first is an empty
        // field, the second a written zero. The flag tells them apart, since the duration is 0 in
        // both cases.
        case 93:
            if (t.free_slack_stated) {
                r.text(stated_dur(t.free_slack));
            } else {
                r.empty();
            }
            break;
        case 94:
            if (t.total_slack_stated) {
                r.text(stated_dur(t.total_slack));
            } else {
                r.empty();
            }
            break;
        case 95:
            r.integer(t.priority);
            break;
        case 98:
            r.integer(t.uid);
            break;
        case 123:
            r.flag(t.hide_bar);
            break;
        case 135:
            r.flag(t.confirmed);
            break;
        case 136:
            r.flag(t.update_needed);
            break;
        case 150:
            r.text(date(t.stop));
            break;
        case 151:
            r.text(date(t.resume));
            break;
        default:
            r.empty();
            break;
    }
}

// Writes the table's column names and numbers, then for each resource its row, its note and its
// own calendar.
void mpx_writer::resources()
{
    record names(40);
    record numbers(41);
    for (int n = 1; n <= last_resource_field; ++n) {
        if (!p_.resource_fields.test(static_cast<std::size_t>(n))) {
            continue;
        }
        const mpx_field_def* row = find_mpx_resource_field(n);
        // A field number without a definition is named by its digits, so the name row keeps its
        // column.
        names.text(row ? row->name : std::to_string(n));
        numbers.integer(n);
    }
    // Columns beyond the numbered fields. Their values come from extra_text in the same order,
    // after the numbered ones.
    for (const std::string& name : p_.resource_field_names) {
        names.text(name);
        if (const mpx_field_def* row = find_mpx_resource_field(name)) {
            numbers.integer(row->number);
        }
    }
    put(names);
    put(numbers);

    for (const auto& entry : p_.resources) {
        const resource& res = *entry.second;
        record r(50);
        // Has to pick the same numbers in the same order as the loop that wrote the column names.
        for (int n = 1; n <= last_resource_field; ++n) {
            if (p_.resource_fields.test(static_cast<std::size_t>(n))) {
                resource_values(r, res, n);
            }
        }
        for (const std::string& extra : res.extra_text) {
            r.text(extra);
        }
        put(r);
        // The note and the calendar carry no resource ID, so they belong to the resource row just
        // written and must come before the next one.
        notes(51, res.notes);
        if (res.calendar) {
            calendar(*res.calendar, resource_calendar_records);
        }
    }
}

// Writes the link between the task row above it and a resource. The record does not name the task,
// so it must follow that row.
void mpx_writer::assignment(const mpp::assignment& a)
{
    // The model refers to the resource by unique ID, while the record starts with its ID. An
    // assignment whose resource is not in the model is left out.
    const auto res = p_.resources.find(a.resource_uid);
    if (res == p_.resources.end()) {
        return;
    }
    put(record(75)
            .integer(res->second->id)
            .text(format_percentage(a.units))
            .text(work(a.work))
            .text(work(a.baseline_work))
            .text(work(a.actual_work))
            .text(work(a.overtime_work))
            .text(money_text(a.cost))
            .text(money_text(a.baseline_cost))
            .text(money_text(a.actual_cost))
            .text(date(a.start))
            .text(date(a.finish))
            .text(dur(a.delay))
            .integer(a.resource_uid));
    // The message record follows its assignment, and is written only if there is a message ID
    // other than 0.
    if (a.message_uid != 0) {
        put(record(76)
                .integer(a.message_uid)
                .flag(a.confirmed)
                .flag(a.response_pending)
                .text(date(a.update_start))
                .text(date(a.update_finish))
                .integer(a.schedule_uid));
    }
}

// Writes the task table as resources() writes its own, with the predecessor fields folded into one
// column, and puts the recurrence and the assignments behind each row.
void mpx_writer::tasks()
{
    record names(60);
    record numbers(61);
    bool links_written = false;
    for (int n = 1; n <= last_task_field; ++n) {
        if (!p_.task_fields.test(static_cast<std::size_t>(n))) {
            continue;
        }
        // With fields 70 and 74 both set, 70 writes the column under the number 74, and 74 itself
        // is then skipped.
        if (is_link_field(n)) {
            // The links are one column, named and numbered once.
            if (links_written) {
                continue;
            }
            links_written = true;
            names.text("Predecessors");
            numbers.integer(74);
            continue;
        }
        const mpx_field_def* row = find_mpx_task_field(n);
        names.text(row ? row->name : std::to_string(n));
        numbers.integer(n);
    }
    for (const std::string& name : p_.task_field_names) {
        names.text(name);
        if (const mpx_field_def* row = find_mpx_task_field(name)) {
            numbers.integer(row->number);
        }
    }
    put(names);
    put(numbers);

    for (const auto& entry : p_.tasks) {
        const task& t = *entry.second;
        record r(70);
        // Starts afresh for each task. It has to skip the same fields as links_written did above,
        // or the values would slip out from under their names.
        bool links_done = false;
        for (int n = 1; n <= last_task_field; ++n) {
            if (!p_.task_fields.test(static_cast<std::size_t>(n))) {
                continue;
            }
            if (is_link_field(n)) {
                if (links_done) {
                    continue;
                }
                links_done = true;
            }
            task_values(r, t, n);
        }
        for (const std::string& extra : t.extra_text) {
            r.text(extra);
        }
        put(r);
        notes(71, t.notes);
        // A recurrence number is written if there is one. A task that is merely marked as
        // recurring gets the record without a number.
        if (t.recurrence_number != 0) {
            put(record(72).integer(t.recurrence_number));
        } else if (t.recurring) {
            put(record(72));
        }
        for (const auto& a : t.assignments) {
            if (a.second) {
                assignment(*a.second);
            }
        }
    }
}

// Settings go out before the records formatted by them, and calendars before the project header
// and the resources that name them.
void mpx_writer::write()
{
    header();
    settings();
    for (const auto& entry : p_.calendars) {
        if (entry.second) {
            calendar(*entry.second, base_calendar_records);
        }
    }
    project_header();
    resources();
    tasks();
    // Here the second half of the pair is written first; the client links below are written first
    // half first.
    for (const auto& pair : p_.project_names) {
        put(record(80).text(pair->second).text(pair->first));
    }
    for (const auto& pair : p_.client_links) {
        put(record(81).text(pair->first).text(pair->second));
    }
}

}  // namespace

// Building the writer may throw, and this happens before write() sends the first byte.
void write_mpx(std::ostream& output, const project& model)
{
    mpx_writer writer(output, model);
    writer.write();
}

}  // namespace mpp
