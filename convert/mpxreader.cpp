/*
 * Reads an MPX file from a stream into a project, record by record. read() sets defaults, takes
 * separator and code page from the header, then loops: the first field of a line is the record
 * number, record() calls its handler, and skip_line() drops what is left. Handlers pull typed
 * fields in file order and lean on shared state: settings, column tables and the current calendar,
 * resource, task and assignment. A record therefore has to follow the ones it relies on. Links may
 * point forward, so finish() resolves and mirrors them at the end. Bad input is thrown as an
 * error.
 */
#include "convert/mpxreader.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "convert/codepage.h"
#include "convert/limits.h"
#include "convert/moneypunct.h"
#include "convert/mpxcolumns.h"
#include "convert/mpxfields.h"
#include "convert/mpxvalues.h"
#include "convert/numbers.h"
#include "convert/streamguard.h"
#include "convert/timestamp.h"

namespace mpp {

namespace {

// Which task column carries the links, by its field number.
enum class link_column {
    // The values are the field numbers themselves: columns_context() passes the choice on as a
    // plain int.
    none = 0,
    predecessors_by_uid = 74,
    successors_by_uid = 75,
    predecessors_by_id = 70,
    successors_by_id = 71,
};

// Index 0 is Sunday and 6 Saturday, one less than the day numbers in the hours records. Those two
// are left as an empty week_day; the others get 8:00 to 12:00 and 13:00 to 17:00. Each day is
// reset first, so nothing of its earlier content remains.
void set_working_week(calendar& cal)
{
    for (int d = 0; d < 7; ++d) {
        week_day& day = cal.week[d];
        day = week_day{};
        if (d == 0 || d == 6) {
            continue;
        }
        day.working = 1;
        day.count = 2;
        day.times[0] = {duration(8, 0, 0), duration(12, 0, 0)};
        day.times[1] = {duration(13, 0, 0), duration(17, 0, 0)};
    }
}

}  // namespace

// Holds the state of one read and serves for one file: counters, tables and current records are
// not reset by read(). Stream and project are held by reference and must outlive it.
class mpx_reader {
public:
    mpx_reader(std::istream& input, project& target, datetime reference)
        : in_(input), p_(target), reference_(reference)
    {
    }

    void read();

private:
    // Characters and fields.
    int next_char();
    std::string read_raw_field();
    // Conversion comes after the split: separators, quotes and line ends are looked for in the raw
    // bytes, and only the finished field is turned into UTF-8.
    std::string read_field() { return codec_->to_utf8(read_raw_field()); }
    bool next_value(std::string& f);
    void skip_line();

    [[noreturn]] void fail(const std::string& expected_text, const std::string& found) const
    {
        // A value the input ends inside, without the line end every record
        // has, was most likely cut short rather than written wrong: what
        // it was to be says nothing of that.
        if (at_end_ && ended_mid_line_ && !found.empty() && found != "<end of file>") {
            throw format_error::told(
                line_, column_,
                "Format error in line " + std::to_string(line_) + ", column " +
                    std::to_string(column_) + ": the file ends inside a record, in the value '" +
                    limits::shown(found) + "' (where '" + expected_text +
                    "' was expected), without the line end every record has: it may be cut "
                    "short there.");
        }
        throw format_error(line_, column_, expected_text, found);
    }
    // A record out of place or a number that names nothing, told as `what`
    // is: expected and found texts would say nothing of it.
    // A link that names no task of the file.
    [[noreturn]] void fail_missing_task(const task& t, int number, bool predecessor,
                                        const char* kind) const;
    [[noreturn]] void fail_structure(const std::string& what) const
    {
        throw format_error::told(line_, column_,
                                 "Format error in line " + std::to_string(line_) + ", column " +
                                     std::to_string(column_) + ": " + what + ".");
    }
    // The gate for parsed values: a parser's empty result becomes an error naming what was
    // expected and what stood there, so the typed readers assign only values that parsed.
    template <class T>
    T need(const std::optional<T>& v, const char* expected_text, const std::string& f) const
    {
        if (!v) {
            fail(expected_text, f);
        }
        return *v;
    }
    void count_record(std::size_t& count, const char* what);
    // Tells of a record the input ends inside, before all its columns.
    // `kept`: the record was added (not dropped for a unique ID taken).
    void note_cut_record(const std::string& what, std::size_t read, std::size_t declared,
                         bool kept);
    void warn(const std::string& text);
    void note_date(const std::string& text, const mpx::date_notes& notes);
    mpx::column_context columns_context() const;
    std::vector<std::string> extra_cells(std::size_t n);

    // Typed fields: each reads the next field while the line goes on and
    // leaves its target alone when the field is empty.
    void text(std::string& target);
    void integer(int& target);
    void integer(std::int16_t& target);
    void number(double& target);
    void flag(bool& target);
    void percentage(double& target);
    // dur and work differ only in the default format they pass, taken from the project at the
    // moment of reading. A record 11 that comes later does not change lengths already read.
    void dur(duration& target) { duration_of(target, p_.duration_format); }
    void work(duration& target) { duration_of(target, p_.work_format); }
    void duration_of(duration& target, int default_format);
    void amount(money& target);
    void rate(money& amount, int& unit);
    void date(datetime& target);
    void time(duration& target);

    // Records.
    void header();
    void record(int number, const std::string& field);
    void currency_settings_record();
    void default_settings_record();
    void date_time_settings_record();
    void project_header_record();
    void calendar_record(bool of_resource);
    void calendar_hours_record();
    void calendar_exception_record();
    void times(std::array<std::pair<duration, duration>, 5>& pairs, int& stored);
    void resource_table_record(bool by_number);
    void task_table_record(bool by_number);
    void resource_record();
    void task_record();
    void notes_record(std::string& notes);
    void assignment_record();
    void workgroup_record();
    void text_pair_record(std::list<std::shared_ptr<text_pair>>& list, bool first_is_second);
    void finish();

    void set_default_settings();
    void set_currency_defaults();
    void set_default_settings_defaults();
    void set_date_time_defaults();
    void set_header_defaults();

    std::istream& in_;
    project& p_;
    datetime reference_;
    bool told_inferred_ = false;
    // The comma is a start value only; header() replaces it by the character that follows "MPX".
    char separator_ = ',';
    int line_ = 1;
    int column_ = 0;
    bool end_of_line_ = false;      // the last field ended a line (or the input)
    bool char_ended_line_ = false;  // the last character was a line feed
    bool at_end_ = false;
    bool ended_mid_line_ = false;  // the input ended without a line end
    // A converter exists from the start because header() needs one to show a wrong opening in its
    // error before the code page has been read.
    std::unique_ptr<code_page_converter> codec_ = std::make_unique<code_page_converter>();
    // Calendars and assignments take a number each; resources and tasks take one only when their
    // record states no ID. The first number is 1.
    int next_resource_ = 0;
    int next_task_ = 0;
    int next_calendar_ = 0;
    int next_assignment_ = 0;
    link_column links_ = link_column::none;
    // Dependent records attach to these four: hours and exceptions to the calendar, notes and
    // resource calendars to the resource, notes, recurrence and assignments to the task, workgroup
    // fields to the assignment. Each is null until its first record, which the dependent ones
    // check.
    std::shared_ptr<calendar> current_calendar_;
    std::shared_ptr<resource> current_resource_;
    std::shared_ptr<task> current_task_;
    std::shared_ptr<assignment> current_assignment_;
    std::vector<mpx_field> resource_columns_;
    std::vector<mpx_field> task_columns_;
    // From ID to object, for assignments and for links by ID. With a repeated ID the first object
    // stays, since emplace does not overwrite.
    std::map<int, std::shared_ptr<resource>> resources_by_id_;
    std::map<int, std::shared_ptr<task>> tasks_by_id_;
    std::size_t tasks_made_ = 0;
    std::size_t resources_made_ = 0;
    std::size_t calendars_made_ = 0;
    std::size_t assignments_made_ = 0;
    std::size_t exceptions_made_ = 0;
    std::size_t pairs_made_ = 0;
    std::size_t links_made_ = 0;
    std::size_t extra_cells_made_ = 0;
};

// ---------------------------------------------------------------------------
// Characters and fields

int mpx_reader::next_char()
{
    if (at_end_) {
        return 0;
    }
    // The step to the next line waits until another character is asked for. An error in a line's
    // last field, whose line feed has been read by then, thus still names that line.
    if (char_ended_line_) {
        ++line_;
        column_ = 0;
    }
    int c = in_.get();
    // A 0 byte reads like the end of the input, and so does Ctrl-Z, which
    // ended a file read in text mode where MPX files come from.
    if (c == std::char_traits<char>::eof() || c == 0 || c == 0x1A) {
        at_end_ = true;
        // After a line feed the block above has set column_ back to 0, so a file with a proper
        // last line end gives false here; a character read since then leaves column_ above 0.
        ended_mid_line_ = column_ > 0;
        char_ended_line_ = true;
        return 0;
    }
    // Text mode also turned each CR LF into LF.
    if (c == '\r' && in_.peek() == '\n') {
        c = in_.get();
    }
    ++column_;
    char_ended_line_ = c == '\n';
    return c;
}

// Reads one field, consumes the separator or line end that closes it and records in end_of_line_
// which of the two it was. Blanks around a bare field are dropped, those inside quotes stay. It
// does not look at end_of_line_ beforehand: a caller that must not run on into the next line has
// to do so.
std::string mpx_reader::read_raw_field()
{
    std::string field;
    auto append = [this, &field](int c) {
        if (field.size() >= limits::max_text) {
            fail(limits::at_most(limits::max_text, "characters in a field"), "");
        }
        field.push_back(static_cast<char>(c));
    };
    int c = next_char();
    while (c == ' ' || c == '\t' || c == '\r') {
        c = next_char();
    }
    if (c == separator_ || c == '\n' || c == 0) {
        end_of_line_ = c != separator_;
        return field;
    }
    if (c == '"') {
        // A quote followed by another stands for one quote and the loop goes on; followed by
        // anything else it closes the field, and c is already the character after it. So "a ""b"""
        // gives a "b". Separators and line feeds in here are plain text.
        while (true) {
            c = next_char();
            if (c == 0) {
                fail("\"", "<end of file>");
            }
            if (c == '"') {
                c = next_char();
                if (c != '"') {
                    break;
                }
            }
            append(c);
        }
        // Text between the closing quote and the separator is dropped: "a"b reads as a.
        while (c != separator_ && c != '\n' && c != 0) {
            c = next_char();
        }
        end_of_line_ = c != separator_;
        return field;
    }
    while (c != separator_ && c != '\n' && c != 0) {
        append(c);
        c = next_char();
    }
    end_of_line_ = c != separator_;
    std::size_t n = field.size();
    while (n > 0 && (field[n - 1] == ' ' || field[n - 1] == '\t' || field[n - 1] == '\r')) {
        --n;
    }
    field.resize(n);
    return field;
}

// False covers both a line that is over and an empty field, and either way the caller keeps its
// default. An empty field is still consumed, so those after it keep their places; past the line's
// end nothing is read, so a short record cannot eat into the next one.
bool mpx_reader::next_value(std::string& f)
{
    if (end_of_line_) {
        return false;
    }
    f = read_field();
    return !f.empty();
}

// Does nothing if the record's last field was already read, so a call after each record cannot
// swallow the following line.
void mpx_reader::skip_line()
{
    // Field by field, so that a quoted field holding line feeds is skipped whole.
    while (!end_of_line_) {
        read_raw_field();
    }
}

void mpx_reader::count_record(std::size_t& count, const char* what)
{
    if (++count > limits::max_records) {
        fail(limits::at_most(limits::max_records, what), "");
    }
}

void mpx_reader::note_cut_record(const std::string& what, std::size_t read, std::size_t declared,
                                 bool kept)
{
    // A file cut short ends without a line end in the middle of a record;
    // one that only lacks the last line end holds every column.
    if (!at_end_ || !ended_mid_line_ || read >= declared) {
        return;
    }
    // If a table has 10 columns and the input ends inside the fourth value, read is 4 and the
    // warning says 4 of the 10.
    warn("The file ends inside the record of " + what + ": it holds only " + std::to_string(read) +
         " of the " + std::to_string(declared) +
         " fields its table declares, as a file cut short does; " +
         (kept ? "the others keep their defaults"
               : "it was left out, its unique ID being taken by an earlier record"));
}

// Keeps the list within max_warnings entries, the last one saying that more were left out. Were
// the limit 100, 99 warnings would be stored as they are, the hundredth entry would be the closing
// text, and later ones would be dropped.
void mpx_reader::warn(const std::string& text)
{
    if (p_.warnings.size() + 1 < limits::max_warnings) {
        p_.warnings.push_back({line_, column_, text});
    } else if (p_.warnings.size() + 1 == limits::max_warnings) {
        p_.warnings.push_back({line_, column_, "Further warnings were left out"});
    }
}

// A weekday mismatch is told for each date it occurs in, inferred parts only once per file, with
// the first such text as the example.
void mpx_reader::note_date(const std::string& text, const mpx::date_notes& notes)
{
    if (notes.weekday_mismatch) {
        warn("The weekday of '" + text + "' is not the weekday of its date; the date was kept");
    }
    if (notes.inferred && !told_inferred_) {
        told_inferred_ = true;
        std::string near = "the day of reading";
        if (auto f = local_fields_of(reference_ == 0 ? static_cast<datetime>(std::time(nullptr))
                                                     : reference_)) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", f->year, f->month, f->day);
            near = buffer;
        }
        warn("Dates such as '" + text +
             "' leave out their year, month or day; each was placed at the nearest date to " +
             near + " that matches what is written");
    }
}

mpx::column_context mpx_reader::columns_context() const
{
    // links_ is copied at the time of the call, so a context has to be made after the task table
    // record that chose the link column.
    return mpx::column_context{p_, reference_, static_cast<int>(links_)};
}

std::vector<std::string> mpx_reader::extra_cells(std::size_t n)
{
    // The total over the file is what counts: 50 extra columns over 2000 tasks are 100000 cells,
    // though neither number is large by itself. The check stands before the vector is built.
    extra_cells_made_ += n;
    if (extra_cells_made_ > limits::max_extra_cells) {
        fail(limits::at_most(limits::max_extra_cells, "extra text cells"), "");
    }
    return std::vector<std::string>(n);
}

// ---------------------------------------------------------------------------
// Typed fields

void mpx_reader::text(std::string& target)
{
    std::string f;
    if (next_value(f)) {
        target = f;
    }
}

void mpx_reader::integer(int& target)
{
    std::string f;
    if (next_value(f)) {
        target = need(mpx::parse_integer(f), mpx::expected::integer, f);
    }
}

void mpx_reader::integer(std::int16_t& target)
{
    // Starting from the present value makes an empty field write back what was there.
    int v = target;
    integer(v);
    target = static_cast<std::int16_t>(v);
}

void mpx_reader::number(double& target)
{
    std::string f;
    if (next_value(f)) {
        target = need(mpx::parse_number(f, p_), mpx::expected::number, f);
    }
}

void mpx_reader::flag(bool& target)
{
    std::string f;
    if (next_value(f)) {
        target = need(mpx::parse_flag(f), mpx::expected::flag, f);
    }
}

void mpx_reader::percentage(double& target)
{
    std::string f;
    if (next_value(f)) {
        target = need(mpx::parse_percentage(f, p_), mpx::expected::percentage, f);
    }
}

void mpx_reader::duration_of(duration& target, int default_format)
{
    std::string f;
    if (next_value(f)) {
        target = need(mpx::parse_duration(f, default_format, p_), mpx::expected::duration, f);
    }
}

void mpx_reader::amount(money& target)
{
    std::string f;
    if (next_value(f)) {
        target = need(mpx::parse_money(f, p_.currency), mpx::expected::money, f);
    }
}

void mpx_reader::rate(money& amount, int& unit)
{
    std::string f;
    if (next_value(f)) {
        // Amount and unit change together or not at all, so an amount from the file is not joined
        // to a default unit.
        const auto r = need(mpx::parse_rate(f, p_.currency), mpx::expected::rate, f);
        amount = r.amount;
        unit = r.unit;
    }
}

void mpx_reader::date(datetime& target)
{
    std::string f;
    if (next_value(f)) {
        // The notes are used only once the text has parsed. "NA" is a value here, unlike an empty
        // field: it sets the target to 0.
        mpx::date_notes notes;
        target = need(mpx::parse_date(f, p_, reference_, &notes), mpx::expected::date, f);
        note_date(f, notes);
    }
}

void mpx_reader::time(duration& target)
{
    std::string f;
    if (next_value(f)) {
        target = need(mpx::parse_time(f, p_), mpx::expected::time, f);
    }
}

// ---------------------------------------------------------------------------
// Settings

void mpx_reader::set_default_settings()
{
    // Runs before anything is read, so a file that lacks a settings record still gives a complete
    // project. Each settings record calls its own group again before reading. header() later
    // writes over the code page, and over the version if one is stated.
    set_currency_defaults();
    set_default_settings_defaults();
    set_date_time_defaults();
    set_header_defaults();
    p_.version_major = 4;
    p_.version_minor = 0;
    p_.code_page = "1252";
}

void mpx_reader::set_currency_defaults()
{
    p_.currency = currency_settings{};
}

// Record 11 has fields for only some of these; the rest keep the values given here.
void mpx_reader::set_default_settings_defaults()
{
    p_.duration_format = 2;
    p_.work_format = 2;
    p_.default_task_type = 0;
    p_.default_fixed_cost_accrual = 2;
    p_.days_per_month = 20;
    p_.baseline_for_earned_value = 0;
    p_.critical_slack_limit = 0;
    p_.default_standard_rate = 0;
    p_.default_standard_rate_format = 2;
    p_.default_overtime_rate = 0;
    p_.default_overtime_rate_format = 2;
    p_.task_updates_resource = true;
    p_.split_in_progress_tasks = true;
    p_.auto_add_new_resources_and_tasks = true;
    p_.autolink = true;
    p_.honor_constraints = true;
    p_.inserted_projects_like_summary = false;
    p_.default_task_ev_method = false;
    p_.earned_value_method = false;
    p_.editable_actual_costs = false;
    p_.move_completed_ends_back = false;
    p_.move_completed_ends_forward = false;
    p_.move_remaining_starts_back = false;
    p_.move_remaining_starts_forward = false;
    p_.multiple_critical_paths = false;
    p_.new_tasks_effort_driven = true;
    p_.new_tasks_estimated = true;
    p_.new_task_start_date = false;
    p_.spread_actual_cost = false;
    p_.spread_percent_complete = false;
    p_.minutes_per_day = duration(8, 0, 0);
    p_.minutes_per_week = duration(40, 0, 0);
}

// The date and time parsers take separators, date order and AM and PM texts from the project, so
// these must be set even if record 12 is missing. default_finish_time has no field in that record
// and stays 17:00.
void mpx_reader::set_date_time_defaults()
{
    p_.date_order = 0;
    p_.time_format = 0;
    p_.week_start_day = 0;
    p_.fiscal_year_start_month = 1;
    p_.fiscal_year_start = false;
    p_.default_start_time = duration(8, 0, 0);
    p_.default_finish_time = duration(17, 0, 0);
    p_.date_separator = "/";
    p_.time_separator = ":";
    p_.am_text = "AM";
    p_.pm_text = "PM";
    p_.date_format = 0;
    p_.bar_text_date_format = 0;
}

void mpx_reader::set_header_defaults()
{
    project_info& info = p_.info;
    info.calendar_name = "Standard";
    info.start_date = info.finish_date = 0;
    info.baseline_start = info.baseline_finish = 0;
    info.actual_start = info.actual_finish = 0;
    info.status_date = info.creation_date = 0;
    for (duration* d :
         {&info.start_variance, &info.finish_variance, &info.duration, &info.baseline_duration,
          &info.actual_duration, &info.work, &info.baseline_work, &info.actual_work}) {
        d->seconds = 0;
    }
    info.percent_complete = info.work_percent_complete = 0;
    info.cost = info.baseline_cost = info.actual_cost = 0;
    info.revision = 0;
    info.not_published = false;
}

// Reset first, so that a field left empty takes the general default and not the value of an
// earlier record 10. Amounts are parsed with the settings in force when they are met, so this
// record has to come before those holding money.
void mpx_reader::currency_settings_record()
{
    set_currency_defaults();
    currency_settings& c = p_.currency;
    text(c.symbol);
    integer(c.symbol_position);
    integer(c.digits);
    text(c.thousands_separator);
    text(c.decimal_separator);
}

void mpx_reader::default_settings_record()
{
    set_default_settings_defaults();
    double hours_per_day = 8;
    double hours_per_week = 40;
    integer(p_.duration_format);
    std::string f;
    if (next_value(f)) {
        p_.default_task_type = need(mpx::parse_task_type(f), mpx::expected::integer, f);
    }
    integer(p_.work_format);
    number(hours_per_day);
    number(hours_per_week);
    rate(p_.default_standard_rate, p_.default_standard_rate_format);
    rate(p_.default_overtime_rate, p_.default_overtime_rate_format);
    flag(p_.task_updates_resource);
    flag(p_.split_in_progress_tasks);
    for (double hours : {hours_per_day, hours_per_week}) {
        // A day of more than a million years is no working day.
        if (!(std::fabs(hours) < 1e10)) {
            fail(mpx::expected::number, std::to_string(hours));
        }
    }
    // The added half turns a cut to whole seconds into rounding: 0.3333 hours are 1199.88 seconds,
    // which with the half cut down to 1200 and not 1199.
    p_.minutes_per_day = duration(hours_per_day * 3600 + 0.5);
    p_.minutes_per_week = duration(hours_per_week * 3600 + 0.5);
}

void mpx_reader::date_time_settings_record()
{
    set_date_time_defaults();
    int start_minutes = 480;
    bool twenty_four_hours = false;
    integer(p_.date_order);
    flag(twenty_four_hours);
    integer(start_minutes);
    text(p_.date_separator);
    text(p_.time_separator);
    text(p_.am_text);
    text(p_.pm_text);
    integer(p_.date_format);
    integer(p_.bar_text_date_format);
    p_.time_format = twenty_four_hours ? 1 : 0;
    p_.default_start_time = duration();
    // Widened before the multiplication, so that a large minute count cannot overflow an int.
    p_.default_start_time.seconds = std::int64_t{start_minutes} * 60;
}

void mpx_reader::project_header_record()
{
    set_header_defaults();
    // The fields are told apart by position alone, so an added or moved call shifts all that
    // follow. Dates, lengths and amounts are parsed with the settings read so far, which is why
    // records 10 to 12 belong before this one.
    project_info& info = p_.info;
    text(info.title);
    text(info.company);
    text(info.manager);
    text(info.calendar_name);
    date(info.start_date);
    date(info.finish_date);
    flag(info.schedule_from_finish);
    date(info.current_date);
    text(info.comments);
    amount(info.cost);
    amount(info.baseline_cost);
    amount(info.actual_cost);
    work(info.work);
    work(info.baseline_work);
    work(info.actual_work);
    percentage(info.work_percent_complete);
    dur(info.duration);
    dur(info.baseline_duration);
    dur(info.actual_duration);
    percentage(info.percent_complete);
    date(info.baseline_start);
    date(info.baseline_finish);
    date(info.actual_start);
    date(info.actual_finish);
    dur(info.start_variance);
    dur(info.finish_variance);
    text(info.subject);
    text(info.author);
    text(info.keywords);
}

// ---------------------------------------------------------------------------
// Calendars

void mpx_reader::calendar_record(bool of_resource)
{
    if (of_resource && !current_resource_) {
        fail_structure("a resource calendar (record 55) stands before any resource");
    }
    count_record(calendars_made_, "calendars");
    auto cal = std::make_shared<calendar>();
    cal->uid = ++next_calendar_;
    cal->name = "Standard";
    cal->is_base_calendar = !of_resource;
    cal->base_calendar_uid = -1;
    set_working_week(*cal);
    if (of_resource) {
        // The base is found by the name the resource gave, among the base calendars already read.
        // A name not there leaves -1, and it is not looked up again when such a calendar comes
        // later.
        auto base = p_.calendars.find(current_resource_->base_calendar_name);
        if (base != p_.calendars.end()) {
            cal->base_calendar_uid = base->second->uid;
        }
    }
    text(cal->name);
    // Seven flags from Sunday on; an empty one keeps the standard week set above.
    for (week_day& day : cal->week) {
        integer(day.working);
    }
    if (of_resource) {
        current_resource_->calendar = cal;
    } else {
        p_.calendars.emplace(cal->name, cal);
    }
    current_calendar_ = cal;
}

// Takes from and to times until the line is over. Both halves are read before either is judged, so
// an empty time spoils its own pair and not the pairing of the rest. Only three complete pairs are
// stored, though the array has room for five; later ones are still parsed, and a bad time among
// them still fails.
void mpx_reader::times(std::array<std::pair<duration, duration>, 5>& pairs, int& stored)
{
    while (!end_of_line_) {
        std::string from_text;
        std::string to_text;
        duration from;
        duration to;
        const bool has_from = next_value(from_text);
        if (has_from) {
            from = need(mpx::parse_time(from_text, p_), mpx::expected::time, from_text);
        }
        const bool has_to = next_value(to_text);
        if (has_to) {
            to = need(mpx::parse_time(to_text, p_), mpx::expected::time, to_text);
        }
        if (has_from && has_to && stored < 3) {
            pairs[stored++] = {from, to};
        }
    }
}

void mpx_reader::calendar_hours_record()
{
    if (!current_calendar_) {
        fail_structure("the hours of a calendar day (record 25 or 56) stand before any calendar");
    }
    std::string f;
    int day = 0;
    if (next_value(f)) {
        day = need(mpx::parse_integer(f), mpx::expected::integer, f);
    }
    // 0 stands for a day left out as well as for a written 0. The separator or line end is
    // reported as what was found, since there may be no text to show.
    if (day == 0) {
        fail(mpx::expected::integer, end_of_line_ ? "<end of line>" : std::string(1, separator_));
    }
    if (day < 1 || day > 7) {
        fail_structure("the calendar day " + std::to_string(day) +
                       " is no day of the week (1 Sunday to 7 Saturday)");
    }
    week_day& wd = current_calendar_->week[day - 1];
    // Works on a copy so that a record without a complete pair leaves the day's hours alone. If a
    // day has 8:00 to 12:00 and 13:00 to 17:00 and the record gives only 9:00 to 15:00, the first
    // slot changes and count becomes 1; the old second slot stays in the array, beyond the count.
    auto pairs = wd.times;
    int stored = 0;
    times(pairs, stored);
    if (stored > 0) {
        wd.times = pairs;
        wd.count = static_cast<std::int16_t>(stored);
    }
}

void mpx_reader::calendar_exception_record()
{
    if (!current_calendar_) {
        fail_structure("a calendar exception (record 26 or 57) stands before any calendar");
    }
    count_record(exceptions_made_, "calendar exceptions");
    auto ex = std::make_shared<calendar_exception>();
    date(ex->from_date);
    date(ex->to_date);
    // With the end date left out the exception covers its first day alone.
    if (ex->to_date == 0) {
        ex->to_date = ex->from_date;
    }
    integer(ex->working);
    int stored = 0;
    times(ex->times, stored);
    ex->count = static_cast<std::int16_t>(stored);
    current_calendar_->exceptions.push_back(ex);
}

// ---------------------------------------------------------------------------
// Tables of columns

void mpx_reader::resource_table_record(bool by_number)
{
    // A new table replaces the old one completely for the records after it. Resources already read
    // keep the texts they have until finish() fits their number to the last table.
    resource_columns_.clear();
    p_.resource_field_names.clear();
    p_.resource_fields.reset();
    while (!end_of_line_) {
        const std::string f = read_field();
        // An empty column is refused, which includes the one after a trailing separator at the end
        // of the line.
        if (f.empty()) {
            fail("<field>", "");
        }
        const mpx_field_def* def = nullptr;
        std::string name = f;
        if (by_number) {
            def = find_mpx_resource_field(need(mpx::parse_integer(f), mpx::expected::integer, f));
            // A number we do not know keeps its column as extra text, named
            // by the number, so that the columns after it stay in place.
            if (def != nullptr) {
                name = def->name;
            }
        } else {
            def = find_mpx_resource_field(f);
        }
        if (resource_columns_.size() >= limits::max_columns) {
            fail(limits::at_most(limits::max_columns, "columns"), f);
        }
        if (def != nullptr && def->supported) {
            resource_columns_.push_back({name, def->number, -1});
            p_.resource_fields.set(def->number);
        } else {
            // Columns the table knows but does not support come here along with unknown ones. The
            // name is pushed first, so its index is the size less one: the first extra column gets
            // 0.
            p_.resource_field_names.push_back(name);
            resource_columns_.push_back(
                {name, 0, static_cast<int>(p_.resource_field_names.size()) - 1});
        }
    }
    // ID and Unique ID count as present even if the table leaves them out, since resource_record()
    // gives each resource both.
    p_.resource_fields.set(40);
    p_.resource_fields.set(49);
}

void mpx_reader::task_table_record(bool by_number)
{
    task_columns_.clear();
    p_.task_field_names.clear();
    p_.task_fields.reset();
    while (!end_of_line_) {
        const std::string f = read_field();
        if (f.empty()) {
            fail("<field>", "");
        }
        const mpx_field_def* def = nullptr;
        std::string name = f;
        if (by_number) {
            def = find_mpx_task_field(need(mpx::parse_integer(f), mpx::expected::integer, f));
            if (def != nullptr) {
                name = def->name;
            }
        } else {
            def = find_mpx_task_field(f);
        }
        if (task_columns_.size() >= limits::max_columns) {
            fail(limits::at_most(limits::max_columns, "columns"), f);
        }
        if (def != nullptr && def->supported) {
            task_columns_.push_back({name, def->number, -1});
            p_.task_fields.set(def->number);
        } else {
            p_.task_field_names.push_back(name);
            task_columns_.push_back({name, 0, static_cast<int>(p_.task_field_names.size()) - 1});
        }
    }
    p_.task_fields.set(90);
    p_.task_fields.set(98);
    // When a table holds several link columns one is chosen: unique IDs before IDs, and within
    // each predecessors before successors. With columns 70 and 75 present it is 75. finish()
    // derives the opposite direction from the chosen one.
    if (p_.task_fields.test(74)) {
        links_ = link_column::predecessors_by_uid;
    } else if (p_.task_fields.test(75)) {
        links_ = link_column::successors_by_uid;
    } else if (p_.task_fields.test(70)) {
        links_ = link_column::predecessors_by_id;
    } else if (p_.task_fields.test(71)) {
        links_ = link_column::successors_by_id;
    } else {
        links_ = link_column::none;
    }
}

// ---------------------------------------------------------------------------
// Resources

void mpx_reader::resource_record()
{
    count_record(resources_made_, "resources");
    auto r = std::make_shared<resource>();
    r->extra_text = extra_cells(p_.resource_field_names.size());
    std::size_t read = 0;
    for (const mpx_field& column : resource_columns_) {
        std::string f;
        // A line may hold fewer values than the table has columns; the rest keep their defaults.
        if (end_of_line_) {
            break;
        }
        ++read;
        if (next_value(f)) {
            if (const char* bad = mpx::set_resource_column(*r, column, f, columns_context())) {
                fail(bad, f);
            }
        }
    }
    // -1 marks a number not given. The ID is settled first because the unique ID falls back to it:
    // the first resource with neither gets 1 for both.
    if (r->id == -1) {
        r->id = ++next_resource_;
    }
    if (r->uid == -1) {
        r->uid = r->id;
    }
    // A taken unique ID leaves the earlier resource in the project. The new object still becomes
    // the current one, so notes and a calendar that follow go to it and do not overwrite those of
    // the earlier resource.
    const bool kept = p_.resources.emplace(r->uid, r).second;
    note_cut_record(r->name.empty() ? "a resource" : "resource \"" + r->name + "\"", read,
                    resource_columns_.size(), kept);
    resources_by_id_.emplace(r->id, r);
    current_resource_ = r;
}

void mpx_reader::notes_record(std::string& notes)
{
    std::string f;
    if (next_value(f)) {
        // Notes stand on one line: line feeds are written as 0x7F.
        for (char& c : f) {
            if (c == '\x7F') {
                c = '\n';
            }
        }
        notes = f;
    }
}

// ---------------------------------------------------------------------------
// Tasks

void mpx_reader::task_record()
{
    count_record(tasks_made_, "tasks");
    auto t = std::make_shared<task>();
    t->extra_text = extra_cells(p_.task_field_names.size());
    bool fixed = false;
    const mpx::column_context context = columns_context();
    std::size_t read = 0;
    for (const mpx_field& column : task_columns_) {
        std::string f;
        if (end_of_line_) {
            break;
        }
        ++read;
        if (next_value(f)) {
            // Fresh for each value, so that remarks on one date are not told again for the next
            // field.
            mpx::date_notes notes;
            if (const char* bad = mpx::set_task_column(*t, column, f, context, fixed, notes)) {
                fail(bad, f);
            }
            note_date(f, notes);
        }
    }
    // Counts the links as written; the opposite ones finish() adds are not part of this tally.
    links_made_ += t->predecessors.size() + t->successors.size();
    if (links_made_ > limits::max_links) {
        fail(limits::at_most(limits::max_links, "task links"), "");
    }
    // Applied after the loop, so it makes no difference where the column that raises the flag
    // stands.
    if (fixed) {
        t->type = 1;
    }
    if (t->id == -1) {
        t->id = ++next_task_;
    }
    if (t->uid == -1) {
        t->uid = t->id;
    }
    // As with resources, the first holder of a unique ID stays in the project, while this object
    // still takes the notes and assignments that follow. If a link by ID finds the dropped task,
    // its unique ID leads on to the task that was kept.
    const bool kept = p_.tasks.emplace(t->uid, t).second;
    note_cut_record(t->name.empty() ? "a task" : "task \"" + t->name + "\"", read,
                    task_columns_.size(), kept);
    tasks_by_id_.emplace(t->id, t);
    current_task_ = t;
}

// ---------------------------------------------------------------------------
// Assignments and lists

void mpx_reader::assignment_record()
{
    if (!current_task_) {
        fail_structure("a resource assignment (record 75) stands before any task");
    }
    count_record(assignments_made_, "assignments");
    auto a = std::make_shared<assignment>();
    a->uid = ++next_assignment_;
    a->task_uid = current_task_->uid;
    int resource_id = 0;
    integer(resource_id);
    percentage(a->units);
    work(a->work);
    work(a->baseline_work);
    work(a->actual_work);
    work(a->overtime_work);
    amount(a->cost);
    amount(a->baseline_cost);
    amount(a->actual_cost);
    date(a->start);
    date(a->finish);
    dur(a->delay);
    integer(a->resource_uid);
    // A unique ID in the last field wins over the ID in the first. Otherwise the ID is turned into
    // the unique ID, which works only for resources that stand before the assignment. An ID of -1
    // leaves the assignment without a resource.
    if (a->resource_uid == -1 && resource_id != -1) {
        auto it = resources_by_id_.find(resource_id);
        if (it == resources_by_id_.end()) {
            fail_structure("a resource assignment names resource " + std::to_string(resource_id) +
                           ", and the file holds no resource of that ID");
        }
        a->resource_uid = it->second->uid;
    }
    current_task_->assignments.emplace(a->resource_uid, a);
    current_assignment_ = a;
}

void mpx_reader::workgroup_record()
{
    if (!current_assignment_) {
        fail_structure(
            "the workgroup fields of an assignment (record 76) stand before any "
            "assignment");
    }
    assignment& a = *current_assignment_;
    integer(a.message_uid);
    flag(a.confirmed);
    flag(a.response_pending);
    date(a.update_start);
    date(a.update_finish);
    integer(a.schedule_uid);
}

// The pair is stored before its texts are read and stays even if both are empty. Record 80 gives
// the second text first, record 81 the first; the flag swaps where the two fields go.
void mpx_reader::text_pair_record(std::list<std::shared_ptr<text_pair>>& list, bool first_is_second)
{
    count_record(pairs_made_, "project names and links");
    auto pair = std::make_shared<text_pair>();
    list.push_back(pair);
    text(first_is_second ? pair->second : pair->first);
    text(first_is_second ? pair->first : pair->second);
}

// ---------------------------------------------------------------------------
// The file

void mpx_reader::header()
{
    std::string magic;
    int c = next_char();
    // A byte-order mark says the file is UTF-8, whatever the header says.
    bool utf8 = false;
    // 0xEF alone is no mark: the next two bytes must complete EF BB BF, or the file is refused as
    // not beginning with MPX. An input that ends too soon fails the same comparison.
    if (c == 0xEF) {
        std::string mark(1, static_cast<char>(c));
        for (int i = 0; i < 2 && (c = next_char()) != 0; ++i) {
            mark.push_back(static_cast<char>(c));
        }
        if (mark != "\xEF\xBB\xBF") {
            fail("MPX", codec_->to_utf8(mark));
        }
        utf8 = true;
        c = next_char();
    }
    // The loop ends with c on the third letter and reads no further, so the next call gives the
    // separator: "MPX;" makes it a semicolon.
    for (int i = 0; i < 3 && c != 0; ++i) {
        magic.push_back(static_cast<char>(c));
        if (i < 2) {
            c = next_char();
        }
    }
    if (magic != "MPX") {
        fail("MPX", codec_->to_utf8(magic));
    }
    c = next_char();
    if (c == 0) {
        fail(",", "<end of file>");
    }
    separator_ = static_cast<char>(c);
    end_of_line_ = c == '\n';

    // The program's name is turned into UTF-8 once the code page is known.
    std::string application = end_of_line_ ? std::string() : read_raw_field();
    std::string version;
    std::string code_page;
    if (next_value(version)) {
        // "4.0", or "4,0" where the decimal separator is a comma.
        const std::size_t dot = version.find_first_of(".,");
        const std::string major = version.substr(0, dot);
        const std::string minor = dot == std::string::npos ? version : version.substr(dot + 1);
        // "4.0" is cut into 4 and 0. A version with a comma arrives whole only if it is quoted or
        // the separator is another character.
        p_.version_major = static_cast<std::int16_t>(leading_int(major));
        p_.version_minor = static_cast<std::int16_t>(leading_int(minor));
    }
    next_value(code_page);
    // "ANSI" is the Windows code page of the West; files without a code
    // page were read in the system's, which we take to be the same.
    if (code_page.empty() || ascii_lower(code_page) == "ansi") {
        code_page = "1252";
    }
    // Stands after the default, so that the mark overrides whatever was read, and before the
    // converter is made.
    if (utf8) {
        code_page = "65001";
    }
    // From here on fields are decoded with the file's own code page.
    codec_ = std::make_unique<code_page_converter>(code_page);
    if (!codec_->ok()) {
        fail("<code page>", code_page);
    }
    p_.code_page = ascii_lower(code_page) == "mac" ? "10000" : code_page;
    if (!application.empty()) {
        p_.application = codec_->to_utf8(application);
    }
    skip_line();
}

// Called with the number already consumed; the handler goes on with the second field of the same
// line. An unknown number ends the read with an error, it is not skipped.
void mpx_reader::record(int number, const std::string& field)
{
    switch (number) {
        // Blank lines come here as well, since read() takes an empty first field as 0.
        case 0:
            break;
        case 10:
            currency_settings_record();
            break;
        case 11:
            default_settings_record();
            break;
        case 12:
            date_time_settings_record();
            break;
        case 20:
            calendar_record(false);
            break;
        // Base and resource calendars share the hours and exception handlers, which work on the
        // calendar read last, whichever kind it is.
        case 25:
        case 56:
            calendar_hours_record();
            break;
        case 26:
        case 57:
            calendar_exception_record();
            break;
        case 30:
            project_header_record();
            break;
        case 40:
            resource_table_record(false);
            break;
        case 41:
            resource_table_record(true);
            break;
        case 50:
            resource_record();
            break;
        case 51:
            if (!current_resource_) {
                fail_structure("resource notes (record 51) stand before any resource");
            }
            notes_record(current_resource_->notes);
            break;
        case 55:
            calendar_record(true);
            break;
        case 60:
            task_table_record(false);
            break;
        case 61:
            task_table_record(true);
            break;
        case 70:
            task_record();
            break;
        case 71:
            if (!current_task_) {
                fail_structure("task notes (record 71) stand before any task");
            }
            notes_record(current_task_->notes);
            break;
        case 72:
            // The recurrence itself is not read: its occurrences follow as
            // tasks of their own.
            if (!current_task_) {
                fail_structure("a task recurrence (record 72) stands before any task");
            }
            current_task_->recurring = true;
            break;
        case 75:
            assignment_record();
            break;
        case 76:
            workgroup_record();
            break;
        case 80:
            text_pair_record(p_.project_names, true);
            break;
        case 81:
            text_pair_record(p_.client_links, false);
            break;
        default:
            fail("<record type>", field);
    }
}

void mpx_reader::fail_missing_task(const task& t, int number, bool predecessor,
                                   const char* kind) const
{
    throw format_error::told(line_, column_,
                             "Task " + std::to_string(t.id) +
                                 (t.name.empty() ? "" : " \"" + limits::shown(t.name) + "\"") +
                                 " names task " + std::to_string(number) + " (by " + kind +
                                 ") as its " + (predecessor ? "predecessor" : "successor") +
                                 ", and the file holds no task of that " + kind +
                                 ": it may be cut short before it.");
}

// Does what needs the whole file. The order is fixed: links by ID are first turned into unique
// IDs, because the second step, which mirrors each link in the task at its other end, looks tasks
// up by unique ID. With no link column both steps are left out.
void mpx_reader::finish()
{
    // Links by ID name tasks by their row numbers; the model keys by unique ID.
    if (links_ == link_column::predecessors_by_id || links_ == link_column::successors_by_id) {
        const bool preds = links_ == link_column::predecessors_by_id;
        for (auto& entry : p_.tasks) {
            for (task_link& link : preds ? entry.second->predecessors : entry.second->successors) {
                auto it = tasks_by_id_.find(link.task_uid);
                if (it == tasks_by_id_.end()) {
                    fail_missing_task(*entry.second, link.task_uid, preds, "ID");
                }
                // Until here task_uid holds an ID: if the task with ID 7 has unique ID 12, a link
                // to 7 becomes one to 12.
                link.task_uid = it->second->uid;
            }
        }
    }
    if (links_ != link_column::none) {
        const bool preds =
            links_ == link_column::predecessors_by_id || links_ == link_column::predecessors_by_uid;
        for (auto& entry : p_.tasks) {
            task& t = *entry.second;
            const std::vector<task_link>& given = preds ? t.predecessors : t.successors;
            // Index, not iterators: a task linked to itself grows its own other list.
            for (std::size_t i = 0; i < given.size(); ++i) {
                const task_link link = given[i];
                auto other = p_.tasks.find(link.task_uid);
                if (other == p_.tasks.end()) {
                    fail_missing_task(t, link.task_uid, preds, "unique ID");
                }
                // If task 5 names 3 as its predecessor, task 3 gets 5 as a successor with the same
                // type and lag.
                task_link derived;
                derived.task_uid = t.uid;
                derived.type = link.type;
                derived.lag = link.lag;
                derived.lag_format = 2;
                (preds ? other->second->successors : other->second->predecessors)
                    .push_back(derived);
            }
        }
    }
    // A later table record may have changed the number of extra columns;
    // every record keeps one text per name so that nobody reads past its end.
    for (auto& entry : p_.tasks) {
        entry.second->extra_text.resize(p_.task_field_names.size());
    }
    for (auto& entry : p_.resources) {
        entry.second->extra_text.resize(p_.resource_field_names.size());
    }
    // Made at the end, when no record can change the currency settings any more.
    p_.money_locale = money_locale_for(p_.currency);
}

void mpx_reader::read()
{
    stream_exception_guard guard(in_);
    set_default_settings();
    header();
    int last = 0;
    // After a last line feed the loop runs once more, finds an empty field and takes it as record
    // 0, so last is 0 and the warning below stays out. In a file cut inside record 30 last stays
    // 30.
    while (!at_end_) {
        const std::string f = read_field();
        const int number = f.empty() ? 0 : need(mpx::parse_integer(f), mpx::expected::integer, f);
        record(number, f);
        skip_line();
        last = number;
    }
    // Every record ends with a line end. A task or resource record tells
    // itself what it lacks (note_cut_record); of any other the rest is
    // unknown. Blanks after the last line end are no record.
    if (ended_mid_line_ && last != 0 && last != 50 && last != 70) {
        warn("The file ends inside record " + std::to_string(last) +
             ", without the line end every record has: it may be cut short there, and the "
             "record incomplete");
    }
    guard.restore();
    finish();
}

// The project is filled directly, so after an exception it holds whatever was read up to then,
// with its links not yet resolved or mirrored in full.
void read_mpx(std::istream& input, project& target, datetime reference)
{
    mpx_reader reader(input, target, reference);
    reader.read();
}

}  // namespace mpp
