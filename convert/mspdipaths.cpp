// The element paths of MS Project XML the reader knows, and what each does.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "convert/codes.h"
#include "convert/limits.h"
#include "convert/mspdistate.h"
#include "convert/mspdivalues.h"

namespace mpp {

namespace {

using namespace mspdi;

// ---------------------------------------------------------------------------
// Value rules: parse(reader, text) gives the value or fails the read.

namespace rule {

// Turns a parser's "no value" into a failed read, so that the rules below can return plain values.
// The text names what was expected and goes into the failure.
template <class T>
T need(mspdi_reader& r, const std::optional<T>& v, const char* expected_text)
{
    // fail() must not return: the line after this block reads the optional without checking it
    // again.
    if (!v) {
        r.fail(expected_text);
    }
    return *v;
}

// The rules share one shape, a static parse taking the reader and the text, so that set<> can take
// any of them as a template argument. This one takes the text unchanged and cannot fail.
struct text {
    static std::string parse(mspdi_reader&, const std::string& t) { return t; }
};
// The base of several other rules: integer16, byte, minutes and mapped all parse through it, so
// they accept the same texts and fail with the same message.
struct integer {
    static int parse(mspdi_reader& r, const std::string& t)
    {
        return need(r, parse_integer(t), expected::integer);
    }
};
// Parsed as an int and then narrowed to the width of the model's field.
struct integer16 {
    static std::int16_t parse(mspdi_reader& r, const std::string& t)
    {
        return static_cast<std::int16_t>(integer::parse(r, t));
    }
};
// Narrowed like integer16, for fields such as the first day of the week.
struct byte {
    static std::uint8_t parse(mspdi_reader& r, const std::string& t)
    {
        return static_cast<std::uint8_t>(integer::parse(r, t));
    }
};
struct boolean {
    static bool parse(mspdi_reader& r, const std::string& t)
    {
        return need(r, parse_boolean(t), expected::boolean);
    }
};
// For elements that state the opposite of the model's flag: a true "schedulefromstart" sets
// schedule_from_finish to false.
struct negated {
    static bool parse(mspdi_reader& r, const std::string& t) { return !boolean::parse(r, t); }
};
// The working state of a day is an int and not a bool, because start_calendar gives it a third
// value, 2, which this rule does not produce.
struct working {
    static int parse(mspdi_reader& r, const std::string& t) { return boolean::parse(r, t) ? 1 : 0; }
};
// Also used where the file gives units as a plain number; percentages of 0 to 100 go through
// set_percent instead.
struct number {
    static double parse(mspdi_reader& r, const std::string& t)
    {
        return need(r, parse_number(t), expected::number);
    }
};
struct currency {
    static money parse(mspdi_reader& r, const std::string& t)
    {
        return need(r, parse_currency(t), expected::currency);
    }
};
// A time of day, held as a duration.
struct time {
    static duration parse(mspdi_reader& r, const std::string& t)
    {
        return need(r, parse_time(t), expected::time);
    }
};
struct date_time {
    static datetime parse(mspdi_reader& r, const std::string& t)
    {
        return need(r, parse_date_time(t), expected::date_time);
    }
};
// The length of work or of a task, in the file's text form for durations. Elements that hold a
// bare count of minute parts have handlers of their own further down.
struct span {
    static duration parse(mspdi_reader& r, const std::string& t)
    {
        return need(r, parse_duration(t), expected::duration);
    }
};
// A count of minutes.
struct minutes {
    static duration parse(mspdi_reader& r, const std::string& t)
    {
        duration d;
        // Widened to 64 bits before multiplying, so a large count of minutes cannot overflow an
        // int. A day of 480 minutes becomes 28800 seconds.
        d.seconds = std::int64_t{integer::parse(r, t)} * 60;
        return d;
    }
};
// Reads an integer and passes it through one of the code tables, for fields whose numbers in the
// XML differ from the model's. The table is a template argument, so each use is a function of its
// own that fits the handler type.
template <int (*Map)(int)>
struct mapped {
    static int parse(mspdi_reader& r, const std::string& t) { return Map(integer::parse(r, t)); }
};

}  // namespace rule

// ---------------------------------------------------------------------------
// The record a path belongs to.

namespace of {

// The types in this namespace answer one question for the handlers: which object does a value go
// into now? Those that return the address of a member give a pointer that is never null. Those
// that return get() of a shared pointer may give null, and the handlers check for that.
struct project {
    static mpp::project* get(mspdi_reader& r) { return r.target; }
};
struct info {
    static project_info* get(mspdi_reader& r) { return &r.target->info; }
};
struct currency {
    static currency_settings* get(mspdi_reader& r) { return &r.target->currency; }
};
// For values that are kept on the reader itself rather than in the model, such as the project's
// calendar ID.
struct reader {
    static mspdi_reader* get(mspdi_reader& r) { return &r; }
};
// The calendar opened last. It stays set after its end element until the next one opens, as do the
// current task, resource and assignment.
struct calendar {
    static mpp::calendar* get(mspdi_reader& r) { return r.current_calendar.get(); }
};
// One state serves both the weekdays and the exceptions of a calendar; start_weekday clears it for
// either.
struct day {
    static mspdi_reader::day_state* get(mspdi_reader& r) { return &r.day; }
};
struct attribute {
    static extended_attribute* get(mspdi_reader& r) { return r.attribute.get(); }
};
// Held by value: the reader reuses this one entry, and the end handler puts a copy into the list.
struct list_entry {
    static value_list_entry* get(mspdi_reader& r) { return &r.list_entry; }
};
struct code {
    static outline_code* get(mspdi_reader& r) { return r.code.get(); }
};
struct code_value {
    static outline_code_value* get(mspdi_reader& r) { return &r.code_value; }
};
struct mask {
    static outline_code_mask* get(mspdi_reader& r) { return &r.mask; }
};
// Shared by the custom field values of tasks, resources and assignments. Where the finished value
// goes is decided by the end handler for its path.
struct field_value {
    static extended_attribute_value* get(mspdi_reader& r) { return &r.field_value; }
};
// Shared by tasks and resources in the same way as field_value.
struct code_ref {
    static outline_code_ref* get(mspdi_reader& r) { return &r.code_ref; }
};
struct task {
    static mpp::task* get(mspdi_reader& r) { return r.current_task.get(); }
};
// The link being read. Its lag is not complete until end_link has run.
struct link {
    static task_link* get(mspdi_reader& r) { return &r.link; }
};
struct task_baseline {
    static mpp::task_baseline* get(mspdi_reader& r) { return r.current_task_baseline.get(); }
};
struct resource {
    static mpp::resource* get(mspdi_reader& r) { return r.current_resource.get(); }
};
struct resource_baseline {
    static mpp::resource_baseline* get(mspdi_reader& r)
    {
        return r.current_resource_baseline.get();
    }
};
struct period {
    static availability_period* get(mspdi_reader& r) { return &r.period; }
};
// One row of a resource's rate table, not the resource's own standard and overtime rates, which go
// through of::resource.
struct rate {
    static mpp::rate* get(mspdi_reader& r) { return &r.rate_row; }
};
struct assignment {
    static mpp::assignment* get(mspdi_reader& r) { return r.current_assignment.get(); }
};
struct assignment_baseline {
    static mpp::assignment_baseline* get(mspdi_reader& r)
    {
        return r.current_assignment_baseline.get();
    }
};

}  // namespace of

// ---------------------------------------------------------------------------
// Handlers of value elements.

template <class Of, auto Member, class Rule>
void set(mspdi_reader& r, const std::string& t)
{
    // The text is parsed only if there is a record to take it, so without one even a malformed
    // text passes unnoticed. The record, the member and the rule are all template arguments, which
    // lets one line in the table describe a plain element.
    if (auto* record = Of::get(r)) {
        record->*Member = Rule::parse(r, t);
    }
}

// Tenths of minutes (lags, slack, delays) into the seconds of a duration;
// its flags stay.
template <class Of, auto Member>
void set_tenths_of_minutes(mspdi_reader& r, const std::string& t)
{
    // Only the seconds are replaced. At 6 seconds to a tenth of a minute, 4800 tenths are 480
    // minutes or 28800 seconds.
    if (auto* record = Of::get(r)) {
        const int tenths = rule::integer::parse(r, t);
        (record->*Member).seconds = units::seconds_from_tenths_of_minutes(tenths);
    }
}

// A task's slack, in tenths of minutes, and that the file states it: an
// element without text states nothing.
template <auto Member, auto Stated>
void set_slack(mspdi_reader& r, const std::string& t)
{
    if (t.empty()) {
        return;
    }
    // The value goes in first. If the text is not an integer the read fails here, and the slack is
    // not marked as stated.
    set_tenths_of_minutes<of::task, Member>(r, t);
    if (auto* record = of::task::get(r)) {
        record->*Stated = true;
    }
}

// Thousandths of minutes (variances) into a plain duration of seconds.
template <class Of, auto Member>
void set_thousandths_of_minutes(mspdi_reader& r, const std::string& t)
{
    // Unlike the tenths above, this takes a number that may have a fraction, and it starts from a
    // fresh duration, so flags set earlier are cleared. At 60000 thousandths to the hour, 480000
    // are 8 hours.
    if (auto* record = Of::get(r)) {
        const double thousandths = rule::number::parse(r, t);
        record->*Member = duration();
        (record->*Member).seconds = units::seconds_from_thousandths_of_minutes(thousandths);
    }
}

// A percentage of 0 to 100 as the model's fraction.
template <class Of, auto Member>
void set_percent(mspdi_reader& r, const std::string& t)
{
    if (auto* record = Of::get(r)) {
        // Read as a number and not as an integer, so that a text such as 37.5 keeps its half.
        const double percent = rule::number::parse(r, t);
        record->*Member = units::fraction_from_percent(percent);
    }
}

// A flag that only marks a record: a text other than a boolean is read as
// false rather than refusing the file for it.
bool marked(const std::string& t)
{
    return parse_boolean(t).value_or(false);
}

// Keeps the raw text of an element the model has no field for. The index must be one of the 17
// places start_task makes, 0 to 16, since the access is not checked. The MPX writer puts these
// places out in order as extra columns, so changing an index moves a column.
template <int Index>
void task_extra(mspdi_reader& r, const std::string& t)
{
    if (r.current_task) {
        r.current_task->extra_text[Index] = t;
    }
}

// The raw text stays in its extra column; the marks are the model's own.
void task_is_null(mspdi_reader& r, const std::string& t)
{
    // Place 12 of the task's extra texts is filled here and not by a table row of its own.
    task_extra<12>(r, t);
    if (r.current_task) {
        r.current_task->is_null = marked(t);
    }
}

// Keeps no raw text, unlike task_is_null. The MPX writer uses the mark to add a recurrence record
// to the task.
void task_recurring(mspdi_reader& r, const std::string& t)
{
    if (r.current_task) {
        r.current_task->recurring = marked(t);
    }
}

// Resolved to the calendar once the whole document is read.
void task_calendar(mspdi_reader& r, const std::string& t)
{
    task_extra<3>(r, t);
    if (r.current_task) {
        // A text that is not an integer gives -1 and does not fail the read; the raw text is kept
        // in place 3 either way.
        r.current_task->calendar_uid = parse_integer(t).value_or(-1);
    }
}

// The counterpart of task_extra for resources, with the 10 places 0 to 9 that start_resource
// makes.
template <int Index>
void resource_extra(mspdi_reader& r, const std::string& t)
{
    if (r.current_resource) {
        r.current_resource->extra_text[Index] = t;
    }
}

void resource_is_null(mspdi_reader& r, const std::string& t)
{
    // Keeps the raw text in place 7 and sets the mark from it, as task_is_null does for tasks.
    resource_extra<7>(r, t);
    if (r.current_resource) {
        r.current_resource->is_null = marked(t);
    }
}

void task_constraint_type(mspdi_reader& r, const std::string& t)
{
    // Two kinds of unknown are treated differently: a text that is not an integer fails the read,
    // while an integer without a matching code leaves the task's constraint type as it was.
    const auto code = map_constraint_type(rule::integer::parse(r, t));
    if (code && r.current_task) {
        r.current_task->constraint_type = *code;
    }
}

void calculation_type(mspdi_reader& r, const std::string& t)
{
    if (r.attribute) {
        // Both flags come from one number: 1 sets the rollup, 2 the formula, and any other integer
        // clears both.
        r.attribute->uses_rollup = rule::integer::parse(r, t) == 1;
        r.attribute->uses_formula = rule::integer::parse(r, t) == 2;
    }
}

// The project's default rates come without a format element among the known paths, so the format
// code is set here together with the amount.
void default_standard_rate(mspdi_reader& r, const std::string& t)
{
    r.target->default_standard_rate = rule::currency::parse(r, t);
    r.target->default_standard_rate_format = 2;
}

void default_overtime_rate(mspdi_reader& r, const std::string& t)
{
    r.target->default_overtime_rate = rule::currency::parse(r, t);
    r.target->default_overtime_rate_format = 2;
}

// Writes into the place that count points to. count moves on when the enclosing working time ends,
// so the start and the end of one period land in the same place whichever of them comes first.
void working_from(mspdi_reader& r, const std::string& t)
{
    const duration d = rule::time::parse(r, t);
    // Five periods are kept for a day. A sixth is still parsed, and a malformed time in it still
    // fails the read, but it is not stored.
    if (r.day.count < 5) {
        r.day.times[r.day.count].first = d;
    }
}

void working_to(mspdi_reader& r, const std::string& t)
{
    const duration d = rule::time::parse(r, t);
    if (r.day.count < 5) {
        r.day.times[r.day.count].second = d;
    }
}

// Runs after the start and end times inside it have been read, and closes the period by moving on
// to the next place. At 5 the count stops, which keeps it a valid number of periods.
void end_working_time(mspdi_reader& r, const std::string&)
{
    if (r.day.count < 5) {
        ++r.day.count;
    }
}

// A resource names its calendar by unique ID; calendars come first in the
// document.
std::shared_ptr<calendar> calendar_of_uid(const project& p, int uid)
{
    // The calendars are keyed by name, so finding one by its unique ID means going through them.
    // The first match is taken.
    for (const auto& entry : p.calendars) {
        if (entry.second->uid == uid) {
            return entry.second;
        }
    }
    return nullptr;
}

// Gives the resource the calendar itself, shared with the project and not copied. The calendars
// must have been closed before this runs, since the lookup goes through those already stored in
// the project.
void resource_calendar(mspdi_reader& r, const std::string& t)
{
    const int uid = rule::integer::parse(r, t);
    if (!r.current_resource) {
        return;
    }
    auto cal = calendar_of_uid(*r.target, uid);
    // An ID that matches no calendar leaves the resource without one and does not fail the read.
    if (!cal) {
        return;
    }
    r.current_resource->calendar = cal;
    // A resource usually has a calendar derived from a base calendar, and the model wants the
    // base's name. If calendar 3 is not a base calendar and names calendar 1, called "Standard",
    // as its base, the resource gets base_calendar_name "Standard". For a base calendar the name
    // is not set here.
    if (!cal->is_base_calendar && cal->base_calendar_uid != 0) {
        if (auto base = calendar_of_uid(*r.target, cal->base_calendar_uid)) {
            r.current_resource->base_calendar_name = base->name;
        }
    }
}

// ---------------------------------------------------------------------------
// Records opened at an element start and closed at its end.

void start_calendar(mspdi_reader& r, const std::string&)
{
    // Counted before the object is made, so if the count is refused there is no half-made record
    // left in the reader.
    r.count_record(r.calendars_made, "calendars");
    auto cal = std::make_shared<calendar>();
    // Values for what the file may leave out: -1 stands for an ID that is not given, and the name
    // is needed because the calendar is stored under it.
    cal->uid = -1;
    cal->name = "Standard";
    cal->is_base_calendar = false;
    cal->base_calendar_uid = -1;
    // 2 marks a weekday the file says nothing about. A weekday element replaces it with the 0 or 1
    // of rule::working.
    for (week_day& d : cal->week) {
        d.working = 2;
        d.count = 0;
    }
    // Replaces the pointer, not the object: the calendar read before lives on in the project,
    // which holds its own share of it.
    r.current_calendar = cal;
}

// Stored at the end and not at the start, because the name that serves as key is read from an
// element inside the calendar.
void end_calendar(mspdi_reader& r, const std::string&)
{
    if (r.current_calendar) {
        r.target->calendars.emplace(r.current_calendar->name, r.current_calendar);
    }
}

// Opens weekdays and exceptions alike. Without the reset the hours and dates of the day before
// would carry over, and its count would make new periods go on behind the old ones.
void start_weekday(mspdi_reader& r, const std::string&)
{
    r.day = mspdi_reader::day_state{};
}

// Decides by the day type where the collected state goes: 0 is an exception with its own dates, 1
// to 7 are the weekdays. Any other type is dropped without a message.
void end_weekday(mspdi_reader& r, const std::string&)
{
    if (!r.current_calendar) {
        return;
    }
    const auto& d = r.day;
    if (d.day_type == 0) {
        auto ex = std::make_shared<calendar_exception>();
        ex->from_date = d.from_date;
        ex->to_date = d.to_date;
        ex->working = d.working;
        ex->count = d.count;
        ex->times = d.times;
        r.current_calendar->exceptions.push_back(ex);
    } else if (d.day_type >= 1 && d.day_type <= 7) {
        // Types count from 1 and the week from 0, so type 1 goes to week[0] and type 7 to week[6].
        // The range check above keeps the index inside the week.
        week_day& w = r.current_calendar->week[d.day_type - 1];
        w.working = d.working;
        w.count = d.count;
        w.times = d.times;
    }
}

// Newer files list a calendar's exceptions in "Exceptions" rather than as
// week days of type 0. An exception of single days covers every day of its
// period; one that recurs (yearly, monthly, weekly, every few days) is
// reported and passed over.
void end_exception(mspdi_reader& r, const std::string&)
{
    if (!r.current_calendar) {
        return;
    }
    const auto& d = r.day;
    // Recurrence 0 or 1 with a period of at most 1 covers a plain run of days. Type 1 with period
    // 1 is taken; type 1 with period 2, every other day, is warned about, and so is any type from
    // 2 on.
    if ((d.recurrence != 0 && d.recurrence != 1) || d.period > 1) {
        r.warn("A recurring exception of the calendar \"" + r.current_calendar->name +
               "\" is not read");
        return;
    }
    // From here on the exception is the same as one given by a weekday of type 0, so the rest of
    // the program need not know which form the file used.
    auto ex = std::make_shared<calendar_exception>();
    ex->from_date = d.from_date;
    ex->to_date = d.to_date;
    ex->working = d.working;
    ex->count = d.count;
    ex->times = d.times;
    r.current_calendar->exceptions.push_back(ex);
}

void start_attribute(mspdi_reader& r, const std::string&)
{
    // A new object for each definition, because the project keeps the pointer. Clearing the old
    // object would change a definition already stored.
    r.attribute = std::make_shared<extended_attribute>();
}

void end_attribute(mspdi_reader& r, const std::string&)
{
    if (r.attribute) {
        // Keyed by the field ID, which is known once the elements inside have been read.
        r.target->info.extended_attributes.emplace(r.attribute->field_id, r.attribute);
    }
}

// Cleared so that an entry without a description or ID does not inherit those of the entry before
// it.
void start_list_entry(mspdi_reader& r, const std::string&)
{
    r.list_entry = value_list_entry{};
}

void end_list_entry(mspdi_reader& r, const std::string&)
{
    if (r.attribute) {
        // The list takes a copy and keeps the order of the document.
        r.attribute->value_list.push_back(r.list_entry);
    }
}

// Made anew for the same reason as in start_attribute: the project shares the object after
// end_code.
void start_code(mspdi_reader& r, const std::string&)
{
    r.code = std::make_shared<outline_code>();
}

void end_code(mspdi_reader& r, const std::string&)
{
    if (r.code) {
        r.target->info.outline_codes.emplace(r.code->field_id, r.code);
    }
}

void start_mask(mspdi_reader& r, const std::string&)
{
    r.mask = outline_code_mask{};
}

// Masks and values are added to the open outline code as they end, so their order in the file is
// their order in the model.
void end_mask(mspdi_reader& r, const std::string&)
{
    if (r.code) {
        r.code->masks.push_back(r.mask);
    }
}

void start_code_value(mspdi_reader& r, const std::string&)
{
    r.code_value = outline_code_value{};
}

void end_code_value(mspdi_reader& r, const std::string&)
{
    if (r.code) {
        r.code->values.push_back(r.code_value);
    }
}

// Opens a task with room for its extra texts. The 17 places must exist before any element inside
// the task is read, as task_extra writes to them by index.
void start_task(mspdi_reader& r, const std::string&)
{
    r.count_record(r.tasks_made, "tasks");
    auto t = std::make_shared<task>();
    t->extra_text.assign(17, std::string());
    r.current_task = t;
}

// Completes the IDs and stores the task. The order matters: the ID is settled first, because a
// missing unique ID is taken from it.
void end_task(mspdi_reader& r, const std::string&)
{
    if (!r.current_task) {
        return;
    }
    task& t = *r.current_task;
    // -1 stands for an ID the file does not give. With the counter at 4, such a task becomes ID 5,
    // and unique ID 5 too if that is missing as well. Tasks with an ID of their own do not move
    // the counter.
    if (t.id == -1) {
        t.id = ++r.task_counter;
    }
    if (t.uid == -1) {
        t.uid = t.id;
    }
    // The task goes under its final unique ID, which is what end_assignment later looks for.
    r.target->tasks.emplace(t.uid, r.current_task);
}

// A fresh object each time, as the task shares the one stored before.
void start_task_baseline(mspdi_reader& r, const std::string&)
{
    r.current_task_baseline = std::make_shared<task_baseline>();
}

void end_task_baseline(mspdi_reader& r, const std::string&)
{
    if (r.current_task && r.current_task_baseline) {
        // Stored under the baseline's number, which is read from an element inside it and
        // therefore known only now.
        r.current_task->baselines.emplace(r.current_task_baseline->number, r.current_task_baseline);
    }
}

// Used for the field values of tasks, resources and assignments, since these never stand inside
// one another.
void start_field_value(mspdi_reader& r, const std::string&)
{
    r.field_value = extended_attribute_value{};
}

// One of three end handlers that differ only in the owner they give the value to. The path in the
// table picks the right one.
void end_task_field_value(mspdi_reader& r, const std::string&)
{
    if (r.current_task) {
        r.current_task->extended_attributes.push_back(r.field_value);
    }
}

void end_resource_field_value(mspdi_reader& r, const std::string&)
{
    if (r.current_resource) {
        r.current_resource->extended_attributes.push_back(r.field_value);
    }
}

void end_assignment_field_value(mspdi_reader& r, const std::string&)
{
    if (r.current_assignment) {
        r.current_assignment->extended_attributes.push_back(r.field_value);
    }
}

// The one start for the outline code references of tasks and of resources; the two end handlers
// separate them.
void start_code_ref(mspdi_reader& r, const std::string&)
{
    r.code_ref = outline_code_ref{};
}

void end_task_code_ref(mspdi_reader& r, const std::string&)
{
    if (r.current_task) {
        r.current_task->outline_codes.push_back(r.code_ref);
    }
}

void end_resource_code_ref(mspdi_reader& r, const std::string&)
{
    if (r.current_resource) {
        r.current_resource->outline_codes.push_back(r.code_ref);
    }
}

// Sets the values a link has if the file leaves them out, and resets the raw lag, which would
// otherwise be that of the previous link.
void start_link(mspdi_reader& r, const std::string&)
{
    r.link = task_link{};
    r.link.task_uid = 0;
    r.link.type = 2;
    r.link.lag_format = 2;
    r.link_lag = 0;
}

// Only keeps the number. What it means depends on the lag format, which may come later in the same
// link, so the conversion waits for end_link.
void link_lag(mspdi_reader& r, const std::string& t)
{
    r.link_lag = rule::integer::parse(r, t);
}

void end_link(mspdi_reader& r, const std::string&)
{
    if (r.current_task) {
        // Both the lag and its format are known here. A percent lag is in tenths of a percent and
        // must not be taken for time.
        if (duration_format::unit(r.link.lag_format) == duration_format::percent) {
            // A share of the predecessor's duration: the model keeps the
            // percent itself.
            r.link.lag.seconds = (r.link_lag >= 0 ? r.link_lag + 5 : r.link_lag - 5) / 10;
        } else {
            // Other formats say only how the lag is shown; the number is in tenths of minutes
            // whichever unit the format names.
            r.link.lag.seconds = units::seconds_from_tenths_of_minutes(r.link_lag);
            // An elapsed lag format makes the lag clock time.
            r.link.lag.elapsed = r.link.lag_format >= 0 && (r.link.lag_format & 32) != 0;
        }
        r.current_task->predecessors.push_back(r.link);
    }
}

// Opens a resource with the 10 places that resource_extra writes to by index.
void start_resource(mspdi_reader& r, const std::string&)
{
    r.count_record(r.resources_made, "resources");
    auto res = std::make_shared<resource>();
    res->extra_text.assign(10, std::string());
    r.current_resource = res;
}

// Settles the ID and then the unique ID as end_task does, with a counter of its own for resources.
void end_resource(mspdi_reader& r, const std::string&)
{
    if (!r.current_resource) {
        return;
    }
    resource& res = *r.current_resource;
    if (res.id == -1) {
        res.id = ++r.resource_counter;
    }
    if (res.uid == -1) {
        res.uid = res.id;
    }
    // Stored under the unique ID, by which assignments refer to it.
    r.target->resources.emplace(res.uid, r.current_resource);
}

void start_resource_baseline(mspdi_reader& r, const std::string&)
{
    r.current_resource_baseline = std::make_shared<resource_baseline>();
}

void end_resource_baseline(mspdi_reader& r, const std::string&)
{
    // Both must be there: the baseline to take the number from, and the resource to hold it.
    if (r.current_resource && r.current_resource_baseline) {
        r.current_resource->baselines.emplace(r.current_resource_baseline->number,
                                              r.current_resource_baseline);
    }
}

// The reader has one period that it fills again and again; end_period copies it into the resource.
void start_period(mspdi_reader& r, const std::string&)
{
    r.period = availability_period{};
}

void end_period(mspdi_reader& r, const std::string&)
{
    if (r.current_resource) {
        r.current_resource->availability.push_back(r.period);
    }
}

// Cleared for each row, so a rate without an end date or a cost per use does not take them from
// the row before.
void start_rate(mspdi_reader& r, const std::string&)
{
    r.rate_row = rate{};
}

void end_rate(mspdi_reader& r, const std::string&)
{
    if (r.current_resource) {
        r.current_resource->rates.push_back(r.rate_row);
    }
}

// Opens an assignment with values for what the file may leave out.
void start_assignment(mspdi_reader& r, const std::string&)
{
    r.count_record(r.assignments_made, "assignments");
    auto a = std::make_shared<assignment>();
    a->uid = -1;
    // The task opened last is still at hand after its end element, so it serves as owner until the
    // assignment's own "taskuid" replaces it. Without any task the ID is -1.
    a->task_uid = r.current_task ? r.current_task->uid : -1;
    a->resource_uid = -1;
    // Units are a fraction here: 1.0 is one whole resource.
    a->units = 1.0;
    r.current_assignment = a;
}

// Hangs the assignment on its task. The tasks must have been stored by now, since the lookup is
// made once, here; an assignment whose task is not found is left out.
void end_assignment(mspdi_reader& r, const std::string&)
{
    if (!r.current_assignment) {
        return;
    }
    auto it = r.target->tasks.find(r.current_assignment->task_uid);
    if (it != r.target->tasks.end()) {
        // The key is the resource's unique ID, or -1 if the file names no resource.
        it->second->assignments.emplace(r.current_assignment->resource_uid, r.current_assignment);
    }
}

void start_assignment_baseline(mspdi_reader& r, const std::string&)
{
    r.current_assignment_baseline = std::make_shared<assignment_baseline>();
}

// Adds the baseline to the assignment under its number, as for tasks and resources.
void end_assignment_baseline(mspdi_reader& r, const std::string&)
{
    if (r.current_assignment && r.current_assignment_baseline) {
        r.current_assignment->baselines.emplace(r.current_assignment_baseline->number,
                                                r.current_assignment_baseline);
    }
}

// ---------------------------------------------------------------------------
// The tables.

struct path_row {
    // Not owned. In the tables it points to a string literal, and in the search key to the
    // caller's string, which outlives the search.
    const char* path;
    // Null in the search key alone; the comparison looks at the path and not at the handler.
    mspdi_handler handler;
};

// Serves for sorting and for searching, which must agree on the order. It compares bytes, so case
// counts: the rows are in lower case, and a path has to be passed in the same form to be found.
bool path_less(const path_row& a, const path_row& b)
{
    return std::strcmp(a.path, b.path) < 0;
}

// Prefixes for the two tables. The compiler joins each with the literal after it, so T "name" is
// "/project/tasks/task/name". They are undefined again after the tables, because names this short
// would get in the way elsewhere.
#define P "/project/"
#define T "/project/tasks/task/"
#define R "/project/resources/resource/"
#define A "/project/assignments/assignment/"
#define C "/project/calendars/calendar/"
#define X "/project/extendedattributes/extendedattribute/"
#define O "/project/outlinecodes/outlinecode/"

// What happens when an element opens: a record is made or cleared before its contents arrive. Each
// path here also has a row in end_rows that stores the record. The rows may stand in any order, as
// they are sorted before use, but a path should stand in a table once, since a search gives one
// row.
const path_row start_rows[] = {
    {"/project/calendars/calendar", start_calendar},
    {C "weekdays/weekday", start_weekday},
    {C "exceptions/exception", start_weekday},
    {"/project/extendedattributes/extendedattribute", start_attribute},
    {X "valuelist/value", start_list_entry},
    {"/project/outlinecodes/outlinecode", start_code},
    {O "masks/mask", start_mask},
    {O "values/value", start_code_value},
    {"/project/tasks/task", start_task},
    {T "baseline", start_task_baseline},
    {T "extendedattribute", start_field_value},
    {R "extendedattribute", start_field_value},
    {A "extendedattribute", start_field_value},
    {T "outlinecode", start_code_ref},
    {R "outlinecode", start_code_ref},
    {T "predecessorlink", start_link},
    {"/project/resources/resource", start_resource},
    {R "baseline", start_resource_baseline},
    {R "availabilityperiods/availabilityperiod", start_period},
    {R "rates/rate", start_rate},
    {"/project/assignments/assignment", start_assignment},
    {A "baseline", start_assignment_baseline},
};

// What happens when an element closes, with its text at hand. Elements inside a record close
// before the record itself, so the value rows have filled it by the time its own row stores it. A
// new plain element needs one row with its owner, member and rule; a new kind of record needs a
// row in both tables.
const path_row end_rows[] = {
    // Records.
    {"/project/calendars/calendar", end_calendar},
    {C "weekdays/weekday", end_weekday},
    {C "exceptions/exception", end_exception},
    {"/project/extendedattributes/extendedattribute", end_attribute},
    {X "valuelist/value", end_list_entry},
    {"/project/outlinecodes/outlinecode", end_code},
    {O "masks/mask", end_mask},
    {O "values/value", end_code_value},
    {"/project/tasks/task", end_task},
    {T "baseline", end_task_baseline},
    {T "extendedattribute", end_task_field_value},
    {R "extendedattribute", end_resource_field_value},
    {A "extendedattribute", end_assignment_field_value},
    {T "outlinecode", end_task_code_ref},
    {R "outlinecode", end_resource_code_ref},
    {T "predecessorlink", end_link},
    {"/project/resources/resource", end_resource},
    {R "baseline", end_resource_baseline},
    {R "availabilityperiods/availabilityperiod", end_period},
    {R "rates/rate", end_rate},
    {"/project/assignments/assignment", end_assignment},
    {A "baseline", end_assignment_baseline},

    // The project.
    {P "author", set<of::info, &project_info::author, rule::text>},
    {P "autoaddnewresourcesandtasks",
     set<of::project, &project::auto_add_new_resources_and_tasks, rule::boolean>},
    {P "autolink", set<of::project, &project::autolink, rule::boolean>},
    {P "baselineforearnedvalue",
     set<of::project, &project::baseline_for_earned_value, rule::integer>},
    {P "calendaruid", set<of::reader, &mspdi_reader::project_calendar_uid, rule::integer>},
    {P "category", set<of::info, &project_info::category, rule::text>},
    {P "company", set<of::info, &project_info::company, rule::text>},
    {P "creationdate", set<of::info, &project_info::creation_date, rule::date_time>},
    {P "criticalslacklimit", set<of::project, &project::critical_slack_limit, rule::integer>},
    {P "currencydigits", set<of::currency, &currency_settings::digits, rule::integer>},
    {P "currencysymbol", set<of::currency, &currency_settings::symbol, rule::text>},
    {P "currencysymbolposition",
     set<of::currency, &currency_settings::symbol_position, rule::mapped<map_symbol_position>>},
    {P "dayspermonth", set<of::project, &project::days_per_month, rule::integer>},
    {P "defaultfinishtime", set<of::project, &project::default_finish_time, rule::time>},
    {P "defaultfixedcostaccrual",
     set<of::project, &project::default_fixed_cost_accrual, rule::mapped<map_project_accrual>>},
    {P "defaultovertimerate", default_overtime_rate},
    {P "defaultstandardrate", default_standard_rate},
    {P "defaultstarttime", set<of::project, &project::default_start_time, rule::time>},
    {P "defaulttaskevmethod", set<of::project, &project::default_task_ev_method, rule::boolean>},
    {P "defaulttasktype", set<of::project, &project::default_task_type, rule::integer>},
    {P "durationformat",
     set<of::project, &project::duration_format, rule::mapped<map_duration_format>>},
    {P "earnedvaluemethod", set<of::project, &project::earned_value_method, rule::boolean>},
    {P "editableactualcosts", set<of::project, &project::editable_actual_costs, rule::boolean>},
    {P "finishdate", set<of::info, &project_info::finish_date, rule::date_time>},
    {P "fiscalyearstart", set<of::project, &project::fiscal_year_start, rule::boolean>},
    {P "fystartdate", set<of::project, &project::fiscal_year_start_month, rule::byte>},
    {P "honorconstraints", set<of::project, &project::honor_constraints, rule::boolean>},
    {P "insertedprojectslikesummary",
     set<of::project, &project::inserted_projects_like_summary, rule::boolean>},
    {P "lastsaved", set<of::info, &project_info::current_date, rule::date_time>},
    {P "manager", set<of::info, &project_info::manager, rule::text>},
    {P "microsoftprojectserverurl", set<of::info, &project_info::not_published, rule::negated>},
    {P "minutesperday", set<of::project, &project::minutes_per_day, rule::minutes>},
    {P "minutesperweek", set<of::project, &project::minutes_per_week, rule::minutes>},
    {P "movecompletedendsback",
     set<of::project, &project::move_completed_ends_back, rule::boolean>},
    {P "movecompletedendsforward",
     set<of::project, &project::move_completed_ends_forward, rule::boolean>},
    {P "moveremainingstartsback",
     set<of::project, &project::move_remaining_starts_back, rule::boolean>},
    {P "moveremainingstartsforward",
     set<of::project, &project::move_remaining_starts_forward, rule::boolean>},
    {P "multiplecriticalpaths", set<of::project, &project::multiple_critical_paths, rule::boolean>},
    {P "name", set<of::project, &project::name, rule::text>},
    {P "newtaskseffortdriven", set<of::project, &project::new_tasks_effort_driven, rule::boolean>},
    {P "newtasksestimated", set<of::project, &project::new_tasks_estimated, rule::boolean>},
    {P "newtaskstartdate", set<of::project, &project::new_task_start_date, rule::boolean>},
    {P "revision", set<of::info, &project_info::revision, rule::integer>},
    {P "schedulefromstart", set<of::info, &project_info::schedule_from_finish, rule::negated>},
    {P "splitsinprogresstasks", set<of::project, &project::split_in_progress_tasks, rule::boolean>},
    {P "spreadactualcost", set<of::project, &project::spread_actual_cost, rule::boolean>},
    {P "spreadpercentcomplete", set<of::project, &project::spread_percent_complete, rule::boolean>},
    {P "startdate", set<of::info, &project_info::start_date, rule::date_time>},
    {P "statusdate", set<of::info, &project_info::status_date, rule::date_time>},
    {P "subject", set<of::info, &project_info::subject, rule::text>},
    {P "taskupdatesresource", set<of::project, &project::task_updates_resource, rule::boolean>},
    {P "title", set<of::info, &project_info::title, rule::text>},
    {P "uid", set<of::info, &project_info::uid, rule::text>},
    {P "weekstartday", set<of::project, &project::week_start_day, rule::byte>},
    {P "workformat", set<of::project, &project::work_format, rule::mapped<map_work_format>>},

    // Calendars.
    {C "basecalendaruid", set<of::calendar, &calendar::base_calendar_uid, rule::integer>},
    {C "isbasecalendar", set<of::calendar, &calendar::is_base_calendar, rule::boolean>},
    {C "name", set<of::calendar, &calendar::name, rule::text>},
    {C "uid", set<of::calendar, &calendar::uid, rule::integer>},
    {C "weekdays/weekday/daytype", set<of::day, &mspdi_reader::day_state::day_type, rule::integer>},
    {C "weekdays/weekday/dayworking",
     set<of::day, &mspdi_reader::day_state::working, rule::working>},
    {C "weekdays/weekday/timeperiod/fromdate",
     set<of::day, &mspdi_reader::day_state::from_date, rule::date_time>},
    {C "weekdays/weekday/timeperiod/todate",
     set<of::day, &mspdi_reader::day_state::to_date, rule::date_time>},
    {C "weekdays/weekday/workingtimes/workingtime", end_working_time},
    {C "weekdays/weekday/workingtimes/workingtime/fromtime", working_from},
    {C "weekdays/weekday/workingtimes/workingtime/totime", working_to},
    {C "exceptions/exception/dayworking",
     set<of::day, &mspdi_reader::day_state::working, rule::working>},
    {C "exceptions/exception/period",
     set<of::day, &mspdi_reader::day_state::period, rule::integer>},
    {C "exceptions/exception/timeperiod/fromdate",
     set<of::day, &mspdi_reader::day_state::from_date, rule::date_time>},
    {C "exceptions/exception/timeperiod/todate",
     set<of::day, &mspdi_reader::day_state::to_date, rule::date_time>},
    {C "exceptions/exception/type",
     set<of::day, &mspdi_reader::day_state::recurrence, rule::integer>},
    {C "exceptions/exception/workingtimes/workingtime", end_working_time},
    {C "exceptions/exception/workingtimes/workingtime/fromtime", working_from},
    {C "exceptions/exception/workingtimes/workingtime/totime", working_to},

    // Custom field definitions.
    {X "alias", set<of::attribute, &extended_attribute::alias, rule::text>},
    {X "appendnewvalues",
     set<of::attribute, &extended_attribute::append_new_values, rule::boolean>},
    {X "calculationtype", calculation_type},
    {X "default", set<of::attribute, &extended_attribute::default_value, rule::integer>},
    {X "fieldid", set<of::attribute, &extended_attribute::field_id, rule::text>},
    {X "fieldname", set<of::attribute, &extended_attribute::field_name, rule::text>},
    {X "formula", set<of::attribute, &extended_attribute::formula, rule::text>},
    {X "phoneticalias", set<of::attribute, &extended_attribute::phonetic_alias, rule::text>},
    {X "restrictvalues", set<of::attribute, &extended_attribute::restrict_values, rule::boolean>},
    {X "rolluptype", set<of::attribute, &extended_attribute::rollup_type, rule::integer>},
    {X "valuelist/value/description",
     set<of::list_entry, &value_list_entry::description, rule::text>},
    {X "valuelist/value/id", set<of::list_entry, &value_list_entry::id, rule::integer>},
    {X "valuelist/value/value", set<of::list_entry, &value_list_entry::value, rule::text>},

    // Outline code definitions.
    {O "alias", set<of::code, &outline_code::alias, rule::text>},
    {O "alllevelsrequired", set<of::code, &outline_code::all_levels_required, rule::boolean>},
    {O "enterprise", set<of::code, &outline_code::enterprise, rule::boolean>},
    {O "enterpriseoutlinecodealias",
     set<of::code, &outline_code::enterprise_outline_code_alias, rule::integer>},
    {O "fieldid", set<of::code, &outline_code::field_id, rule::text>},
    {O "fieldname", set<of::code, &outline_code::field_name, rule::text>},
    {O "leafonly", set<of::code, &outline_code::leaf_only, rule::boolean>},
    {O "onlytablevaluesallowed",
     set<of::code, &outline_code::only_table_values_allowed, rule::boolean>},
    {O "phoneticalias", set<of::code, &outline_code::phonetic_alias, rule::text>},
    {O "resourcesubstitutionenabled",
     set<of::code, &outline_code::resource_substitution_enabled, rule::boolean>},
    {O "masks/mask/length", set<of::mask, &outline_code_mask::length, rule::integer>},
    {O "masks/mask/level", set<of::mask, &outline_code_mask::level, rule::integer>},
    {O "masks/mask/separator", set<of::mask, &outline_code_mask::separator, rule::text>},
    {O "masks/mask/type", set<of::mask, &outline_code_mask::type, rule::integer>},
    {O "values/value/description",
     set<of::code_value, &outline_code_value::description, rule::text>},
    {O "values/value/parentvalueid",
     set<of::code_value, &outline_code_value::parent_value_id, rule::integer>},
    {O "values/value/value", set<of::code_value, &outline_code_value::value, rule::text>},
    {O "values/value/valueid", set<of::code_value, &outline_code_value::value_id, rule::integer>},

    // Tasks.
    {T "actualcost", set<of::task, &task::actual_cost, rule::currency>},
    {T "actualduration", set<of::task, &task::actual_duration, rule::span>},
    {T "actualfinish", set<of::task, &task::actual_finish, rule::date_time>},
    {T "actualovertimecost", set<of::task, &task::actual_overtime_cost, rule::currency>},
    {T "actualovertimework", set<of::task, &task::actual_overtime_work, rule::span>},
    {T "actualstart", set<of::task, &task::actual_start, rule::date_time>},
    {T "actualwork", set<of::task, &task::actual_work, rule::span>},
    {T "acwp", task_extra<0>},
    {T "bcwp", task_extra<1>},
    {T "bcws", task_extra<2>},
    {T "calendaruid", task_calendar},
    {T "constraintdate", set<of::task, &task::constraint_date, rule::date_time>},
    {T "constrainttype", task_constraint_type},
    {T "contact", set<of::task, &task::contact, rule::text>},
    {T "cost", set<of::task, &task::cost, rule::currency>},
    {T "createdate", set<of::task, &task::created, rule::date_time>},
    {T "critical", set<of::task, &task::critical, rule::boolean>},
    {T "cv", task_extra<4>},
    {T "deadline", set<of::task, &task::deadline, rule::date_time>},
    {T "duration", set<of::task, &task::duration, rule::span>},
    {T "durationformat", task_extra<5>},
    {T "earlyfinish", set<of::task, &task::early_finish, rule::date_time>},
    {T "earlystart", set<of::task, &task::early_start, rule::date_time>},
    {T "earnedvaluemethod", set<of::task, &task::earned_value_method, rule::boolean>},
    {T "effortdriven", set<of::task, &task::effort_driven, rule::boolean>},
    {T "estimated", set<of::task, &task::estimated, rule::boolean>},
    {T "externaltask", task_extra<6>},
    {T "externaltaskproject", task_extra<7>},
    {T "finish", set<of::task, &task::finish, rule::date_time>},
    {T "finishvariance", set_thousandths_of_minutes<of::task, &task::finish_variance>},
    {T "fixedcost", set<of::task, &task::fixed_cost, rule::currency>},
    {T "fixedcostaccrual",
     set<of::task, &task::fixed_cost_accrual, rule::mapped<map_task_accrual>>},
    {T "freeslack", set_slack<&task::free_slack, &task::free_slack_stated>},
    {T "hidebar", set<of::task, &task::hide_bar, rule::boolean>},
    {T "hyperlink", task_extra<8>},
    {T "hyperlinkaddress", task_extra<9>},
    {T "hyperlinksubaddress", task_extra<10>},
    {T "id", set<of::task, &task::id, rule::integer>},
    {T "ignoreresourcecalendar", task_extra<11>},
    {T "isnull", task_is_null},
    {T "issubproject", task_extra<13>},
    {T "issubprojectreadonly", task_extra<14>},
    {T "latefinish", set<of::task, &task::late_finish, rule::date_time>},
    {T "latestart", set<of::task, &task::late_start, rule::date_time>},
    {T "levelassignments", set<of::task, &task::level_assignments, rule::boolean>},
    {T "levelingcansplit", set<of::task, &task::leveling_can_split, rule::boolean>},
    {T "levelingdelay", set_tenths_of_minutes<of::task, &task::leveling_delay>},
    {T "milestone", set<of::task, &task::milestone, rule::boolean>},
    {T "name", set<of::task, &task::name, rule::text>},
    {T "notes", set<of::task, &task::notes, rule::text>},
    {T "outlinelevel", set<of::task, &task::outline_level, rule::text>},
    {T "outlinenumber", set<of::task, &task::outline_number, rule::text>},
    {T "overallocated", set<of::task, &task::overallocated, rule::boolean>},
    {T "overtimecost", set<of::task, &task::overtime_cost, rule::currency>},
    {T "overtimework", set<of::task, &task::overtime_work, rule::span>},
    {T "percentcomplete", set_percent<of::task, &task::percent_complete>},
    {T "percentworkcomplete", set_percent<of::task, &task::percent_work_complete>},
    {T "physicalpercentcomplete", set_percent<of::task, &task::physical_percent_complete>},
    {T "preleveledfinish", set<of::task, &task::preleveled_finish, rule::date_time>},
    {T "preleveledstart", set<of::task, &task::preleveled_start, rule::date_time>},
    {T "priority", set<of::task, &task::priority, rule::integer16>},
    {T "recurring", task_recurring},
    {T "regularwork", set<of::task, &task::regular_work, rule::span>},
    {T "remainingcost", set<of::task, &task::remaining_cost, rule::currency>},
    {T "remainingduration", set<of::task, &task::remaining_duration, rule::span>},
    {T "remainingovertimecost", set<of::task, &task::remaining_overtime_cost, rule::currency>},
    {T "remainingovertimework", set<of::task, &task::remaining_overtime_work, rule::span>},
    {T "remainingwork", set<of::task, &task::remaining_work, rule::span>},
    {T "resume", set<of::task, &task::resume, rule::date_time>},
    {T "resumevalid", task_extra<15>},
    {T "rollup", set<of::task, &task::rollup, rule::boolean>},
    {T "start", set<of::task, &task::start, rule::date_time>},
    {T "startvariance", set_thousandths_of_minutes<of::task, &task::start_variance>},
    {T "stop", set<of::task, &task::stop, rule::date_time>},
    {T "subprojectname", task_extra<16>},
    {T "summary", set<of::task, &task::summary, rule::boolean>},
    {T "totalslack", set_slack<&task::total_slack, &task::total_slack_stated>},
    {T "type", set<of::task, &task::type, rule::integer>},
    {T "uid", set<of::task, &task::uid, rule::integer>},
    {T "wbs", set<of::task, &task::wbs, rule::text>},
    {T "wbslevel", set<of::task, &task::wbs_level, rule::integer16>},
    {T "work", set<of::task, &task::work, rule::span>},
    {T "workvariance", set_thousandths_of_minutes<of::task, &task::work_variance>},

    // Task baselines.
    {T "baseline/bcwp", set<of::task_baseline, &task_baseline::bcwp, rule::currency>},
    {T "baseline/bcws", set<of::task_baseline, &task_baseline::bcws, rule::currency>},
    {T "baseline/cost", set<of::task_baseline, &task_baseline::cost, rule::currency>},
    {T "baseline/duration", set<of::task_baseline, &task_baseline::duration, rule::span>},
    {T "baseline/durationformat",
     set<of::task_baseline, &task_baseline::duration_format, rule::mapped<map_duration_format>>},
    {T "baseline/estimatedduration",
     set<of::task_baseline, &task_baseline::estimated_duration, rule::boolean>},
    {T "baseline/finish", set<of::task_baseline, &task_baseline::finish, rule::date_time>},
    {T "baseline/interim", set<of::task_baseline, &task_baseline::interim, rule::boolean>},
    {T "baseline/number", set<of::task_baseline, &task_baseline::number, rule::integer>},
    {T "baseline/start", set<of::task_baseline, &task_baseline::start, rule::date_time>},
    {T "baseline/work", set<of::task_baseline, &task_baseline::work, rule::span>},

    // Custom field values of tasks, resources and assignments.
    {T "extendedattribute/durationformat",
     set<of::field_value, &extended_attribute_value::duration_format,
         rule::mapped<map_duration_format>>},
    {T "extendedattribute/fieldid",
     set<of::field_value, &extended_attribute_value::field_id, rule::integer>},
    {T "extendedattribute/uid",
     set<of::field_value, &extended_attribute_value::uid, rule::integer>},
    {T "extendedattribute/value",
     set<of::field_value, &extended_attribute_value::value, rule::text>},
    {T "extendedattribute/valueid",
     set<of::field_value, &extended_attribute_value::value_id, rule::text>},
    {R "extendedattribute/durationformat",
     set<of::field_value, &extended_attribute_value::duration_format,
         rule::mapped<map_duration_format>>},
    {R "extendedattribute/fieldid",
     set<of::field_value, &extended_attribute_value::field_id, rule::integer>},
    {R "extendedattribute/uid",
     set<of::field_value, &extended_attribute_value::uid, rule::integer>},
    {R "extendedattribute/value",
     set<of::field_value, &extended_attribute_value::value, rule::text>},
    {R "extendedattribute/valueid",
     set<of::field_value, &extended_attribute_value::value_id, rule::text>},
    {A "extendedattribute/durationformat",
     set<of::field_value, &extended_attribute_value::duration_format,
         rule::mapped<map_duration_format>>},
    {A "extendedattribute/fieldid",
     set<of::field_value, &extended_attribute_value::field_id, rule::integer>},
    {A "extendedattribute/uid",
     set<of::field_value, &extended_attribute_value::uid, rule::integer>},
    {A "extendedattribute/value",
     set<of::field_value, &extended_attribute_value::value, rule::text>},
    {A "extendedattribute/valueid",
     set<of::field_value, &extended_attribute_value::value_id, rule::text>},

    // Outline code values of tasks and resources.
    {T "outlinecode/fieldid", set<of::code_ref, &outline_code_ref::field_id, rule::text>},
    {T "outlinecode/uid", set<of::code_ref, &outline_code_ref::uid, rule::integer>},
    {T "outlinecode/valueid", set<of::code_ref, &outline_code_ref::value_id, rule::integer>},
    {R "outlinecode/fieldid", set<of::code_ref, &outline_code_ref::field_id, rule::text>},
    {R "outlinecode/uid", set<of::code_ref, &outline_code_ref::uid, rule::integer>},
    {R "outlinecode/valueid", set<of::code_ref, &outline_code_ref::value_id, rule::integer>},

    // Predecessor links.
    {T "predecessorlink/crossproject", set<of::link, &task_link::cross_project, rule::boolean>},
    {T "predecessorlink/crossprojectname",
     set<of::link, &task_link::cross_project_name, rule::text>},
    {T "predecessorlink/lagformat",
     set<of::link, &task_link::lag_format, rule::mapped<map_duration_format>>},
    {T "predecessorlink/linklag", link_lag},
    {T "predecessorlink/predecessoruid", set<of::link, &task_link::task_uid, rule::integer>},
    {T "predecessorlink/type", set<of::link, &task_link::type, rule::integer>},

    // Resources.
    {R "accrueat", set<of::resource, &resource::accrue_at, rule::mapped<map_resource_accrual>>},
    {R "actualcost", set<of::resource, &resource::actual_cost, rule::currency>},
    {R "actualovertimecost", set<of::resource, &resource::actual_overtime_cost, rule::currency>},
    {R "actualovertimework", set<of::resource, &resource::actual_overtime_work, rule::span>},
    {R "actualwork", set<of::resource, &resource::actual_work, rule::span>},
    {R "acwp", resource_extra<0>},
    {R "availablefrom", set<of::resource, &resource::available_from, rule::date_time>},
    {R "availableto", set<of::resource, &resource::available_to, rule::date_time>},
    {R "bcwp", resource_extra<1>},
    {R "bcws", resource_extra<2>},
    {R "calendaruid", resource_calendar},
    {R "canlevel", set<of::resource, &resource::can_level, rule::boolean>},
    {R "code", set<of::resource, &resource::code, rule::text>},
    {R "cost", set<of::resource, &resource::cost, rule::currency>},
    {R "costperuse", set<of::resource, &resource::cost_per_use, rule::currency>},
    {R "costvariance", set<of::resource, &resource::cost_variance, rule::currency>},
    {R "cv", resource_extra<3>},
    {R "emailaddress", set<of::resource, &resource::email_address, rule::text>},
    {R "finish", set<of::resource, &resource::finish, rule::date_time>},
    {R "group", set<of::resource, &resource::group, rule::text>},
    {R "hyperlink", resource_extra<4>},
    {R "hyperlinkaddress", resource_extra<5>},
    {R "hyperlinksubaddress", resource_extra<6>},
    {R "id", set<of::resource, &resource::id, rule::integer>},
    {R "initials", set<of::resource, &resource::initials, rule::text>},
    {R "isgeneric", set<of::resource, &resource::is_generic, rule::boolean>},
    {R "isinactive", set<of::resource, &resource::is_inactive, rule::boolean>},
    {R "isnull", resource_is_null},
    {R "materiallabel", set<of::resource, &resource::material_label, rule::text>},
    {R "maxunits", set<of::resource, &resource::max_units, rule::number>},
    {R "name", set<of::resource, &resource::name, rule::text>},
    {R "notes", set<of::resource, &resource::notes, rule::text>},
    {R "ntaccount", set<of::resource, &resource::nt_account, rule::text>},
    {R "overallocated", set<of::resource, &resource::overallocated, rule::boolean>},
    {R "overtimecost", set<of::resource, &resource::overtime_cost, rule::currency>},
    {R "overtimerate", set<of::resource, &resource::overtime_rate, rule::currency>},
    {R "overtimerateformat",
     set<of::resource, &resource::overtime_rate_format, rule::mapped<map_rate_format>>},
    {R "overtimework", set<of::resource, &resource::overtime_work, rule::span>},
    {R "peakunits", set<of::resource, &resource::peak_units, rule::number>},
    {R "percentworkcomplete", set_percent<of::resource, &resource::percent_work_complete>},
    {R "phonetics", set<of::resource, &resource::phonetics, rule::text>},
    {R "regularwork", set<of::resource, &resource::regular_work, rule::span>},
    {R "remainingcost", set<of::resource, &resource::remaining_cost, rule::currency>},
    {R "remainingovertimecost",
     set<of::resource, &resource::remaining_overtime_cost, rule::currency>},
    {R "remainingovertimework", set<of::resource, &resource::remaining_overtime_work, rule::span>},
    {R "remainingwork", set<of::resource, &resource::remaining_work, rule::span>},
    {R "standardrate", set<of::resource, &resource::standard_rate, rule::currency>},
    {R "standardrateformat",
     set<of::resource, &resource::standard_rate_format, rule::mapped<map_rate_format>>},
    {R "start", set<of::resource, &resource::start, rule::date_time>},
    {R "sv", resource_extra<8>},
    {R "type", set<of::resource, &resource::type, rule::integer>},
    {R "uid", set<of::resource, &resource::uid, rule::integer>},
    {R "work", set<of::resource, &resource::work, rule::span>},
    {R "workgroup", resource_extra<9>},
    {R "workvariance", set_thousandths_of_minutes<of::resource, &resource::work_variance>},

    // Availability, baselines and rates of resources.
    {R "availabilityperiods/availabilityperiod/availablefrom",
     set<of::period, &availability_period::from, rule::date_time>},
    {R "availabilityperiods/availabilityperiod/availableto",
     set<of::period, &availability_period::to, rule::date_time>},
    {R "availabilityperiods/availabilityperiod/availableunits",
     set<of::period, &availability_period::units, rule::number>},
    {R "baseline/bcwp", set<of::resource_baseline, &resource_baseline::bcwp, rule::currency>},
    {R "baseline/bcws", set<of::resource_baseline, &resource_baseline::bcws, rule::currency>},
    {R "baseline/cost", set<of::resource_baseline, &resource_baseline::cost, rule::currency>},
    {R "baseline/number", set<of::resource_baseline, &resource_baseline::number, rule::integer>},
    {R "baseline/work", set<of::resource_baseline, &resource_baseline::work, rule::span>},
    {R "rates/rate/costperuse", set<of::rate, &rate::cost_per_use, rule::currency>},
    {R "rates/rate/overtimerate", set<of::rate, &rate::overtime_rate, rule::currency>},
    {R "rates/rate/overtimerateformat",
     set<of::rate, &rate::overtime_rate_format, rule::mapped<map_rate_format>>},
    {R "rates/rate/ratesfrom", set<of::rate, &rate::from, rule::date_time>},
    {R "rates/rate/ratesto", set<of::rate, &rate::to, rule::date_time>},
    {R "rates/rate/ratetable", set<of::rate, &rate::rate_table, rule::integer>},
    {R "rates/rate/standardrate", set<of::rate, &rate::standard_rate, rule::currency>},
    {R "rates/rate/standardrateformat",
     set<of::rate, &rate::standard_rate_format, rule::mapped<map_rate_format>>},

    // Assignments.
    {A "actualcost", set<of::assignment, &assignment::actual_cost, rule::currency>},
    {A "actualfinish", set<of::assignment, &assignment::actual_finish, rule::date_time>},
    {A "actualovertimecost",
     set<of::assignment, &assignment::actual_overtime_cost, rule::currency>},
    {A "actualovertimework", set<of::assignment, &assignment::actual_overtime_work, rule::span>},
    {A "actualstart", set<of::assignment, &assignment::actual_start, rule::date_time>},
    {A "actualwork", set<of::assignment, &assignment::actual_work, rule::span>},
    {A "acwp", set<of::assignment, &assignment::acwp, rule::currency>},
    {A "bcwp", set<of::assignment, &assignment::bcwp, rule::currency>},
    {A "bcws", set<of::assignment, &assignment::bcws, rule::currency>},
    {A "confirmed", set<of::assignment, &assignment::confirmed, rule::boolean>},
    {A "cost", set<of::assignment, &assignment::cost, rule::currency>},
    {A "costratetable", set<of::assignment, &assignment::cost_rate_table, rule::integer>},
    {A "costvariance", set<of::assignment, &assignment::cost_variance, rule::currency>},
    {A "cv", set<of::assignment, &assignment::cv, rule::number>},
    {A "delay", set_tenths_of_minutes<of::assignment, &assignment::delay>},
    {A "finish", set<of::assignment, &assignment::finish, rule::date_time>},
    {A "finishvariance", set_thousandths_of_minutes<of::assignment, &assignment::finish_variance>},
    {A "fixedmaterial", set<of::assignment, &assignment::fixed_material, rule::boolean>},
    {A "hasfixedrateunits", set<of::assignment, &assignment::has_fixed_rate_units, rule::boolean>},
    {A "hyperlink", set<of::assignment, &assignment::hyperlink, rule::text>},
    {A "hyperlinkaddress", set<of::assignment, &assignment::hyperlink_address, rule::text>},
    {A "hyperlinksubaddress", set<of::assignment, &assignment::hyperlink_sub_address, rule::text>},
    {A "levelingdelay", set_tenths_of_minutes<of::assignment, &assignment::leveling_delay>},
    {A "linkedfields", set<of::assignment, &assignment::linked_fields, rule::boolean>},
    {A "milestone", set<of::assignment, &assignment::milestone, rule::boolean>},
    {A "notes", set<of::assignment, &assignment::notes, rule::text>},
    {A "overallocated", set<of::assignment, &assignment::overallocated, rule::boolean>},
    {A "overtimecost", set<of::assignment, &assignment::overtime_cost, rule::currency>},
    {A "overtimework", set<of::assignment, &assignment::overtime_work, rule::span>},
    {A "percentworkcomplete", set_percent<of::assignment, &assignment::percent_work_complete>},
    {A "regularwork", set<of::assignment, &assignment::regular_work, rule::span>},
    {A "remainingcost", set<of::assignment, &assignment::remaining_cost, rule::currency>},
    {A "remainingovertimecost",
     set<of::assignment, &assignment::remaining_overtime_cost, rule::currency>},
    {A "remainingovertimework",
     set<of::assignment, &assignment::remaining_overtime_work, rule::span>},
    {A "remainingwork", set<of::assignment, &assignment::remaining_work, rule::span>},
    {A "resourceuid", set<of::assignment, &assignment::resource_uid, rule::integer>},
    {A "responsepending", set<of::assignment, &assignment::response_pending, rule::boolean>},
    {A "resume", set<of::assignment, &assignment::resume, rule::date_time>},
    {A "start", set<of::assignment, &assignment::start, rule::date_time>},
    {A "startvariance", set_thousandths_of_minutes<of::assignment, &assignment::start_variance>},
    {A "stop", set<of::assignment, &assignment::stop, rule::date_time>},
    {A "taskuid", set<of::assignment, &assignment::task_uid, rule::integer>},
    {A "uid", set<of::assignment, &assignment::uid, rule::integer>},
    {A "units", set<of::assignment, &assignment::units, rule::number>},
    {A "updateneeded", set<of::assignment, &assignment::update_needed, rule::boolean>},
    {A "vac", set<of::assignment, &assignment::vac, rule::number>},
    {A "work", set<of::assignment, &assignment::work, rule::span>},
    {A "workcontour", set<of::assignment, &assignment::work_contour, rule::integer>},
    {A "workvariance", set_thousandths_of_minutes<of::assignment, &assignment::work_variance>},

    // Assignment baselines.
    {A "baseline/bcwp", set<of::assignment_baseline, &assignment_baseline::bcwp, rule::currency>},
    {A "baseline/bcws", set<of::assignment_baseline, &assignment_baseline::bcws, rule::currency>},
    {A "baseline/cost", set<of::assignment_baseline, &assignment_baseline::cost, rule::currency>},
    {A "baseline/finish",
     set<of::assignment_baseline, &assignment_baseline::finish, rule::date_time>},
    {A "baseline/number",
     set<of::assignment_baseline, &assignment_baseline::number, rule::integer>},
    {A "baseline/start",
     set<of::assignment_baseline, &assignment_baseline::start, rule::date_time>},
    {A "baseline/work", set<of::assignment_baseline, &assignment_baseline::work, rule::span>},
};

#undef P
#undef T
#undef R
#undef A
#undef C
#undef X
#undef O

// Gives a sorted copy, since the tables are constant. Copying a row copies two pointers and no
// text. The length is taken from the array type, so adding a row needs no change here.
template <std::size_t N>
std::vector<path_row> sorted(const path_row (&rows)[N])
{
    std::vector<path_row> v(std::begin(rows), std::end(rows));
    std::sort(v.begin(), v.end(), path_less);
    return v;
}

// Finds the row for a path by binary search, or gives null for a path that is not in the table.
// The rows must be sorted by path_less.
mspdi_handler find(const std::vector<path_row>& rows, const std::string& path)
{
    // Borrows the characters of path for the length of this call.
    const path_row key{path.c_str(), nullptr};
    auto it = std::lower_bound(rows.begin(), rows.end(), key, path_less);
    // lower_bound gives the first row that is not less than the key, which may be the next longer
    // path or the end of the table. Only an exact match counts.
    if (it == rows.end() || std::strcmp(it->path, key.path) != 0) {
        return nullptr;
    }
    return it->handler;
}

}  // namespace

// Null tells the caller that nothing is to be done when this element opens, which is the case for
// plain value elements.
mspdi_handler find_mspdi_start_handler(const std::string& path)
{
    // Sorted on the first call and kept for the later ones. The language runs this initialisation
    // once, even if several threads arrive together.
    static const std::vector<path_row> rows = sorted(start_rows);
    return find(rows, path);
}

// Null here means the reader has no use for the element's text. Start and end have tables of their
// own because a record needs a different handler at each.
mspdi_handler find_mspdi_end_handler(const std::string& path)
{
    static const std::vector<path_row> rows = sorted(end_rows);
    return find(rows, path);
}

}  // namespace mpp
