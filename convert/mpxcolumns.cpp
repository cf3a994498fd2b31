/*
 * Converts the text of one MPX column and stores it in a task or resource, choosing the field by
 * the column's number. The set functions wrap the text and the project settings in a column_value,
 * whose helpers call the matching parser and then either store the result or remember which text
 * was expected. That remembered text, or null, is the return value, so a caller learns of a broken
 * value without an exception. Plain text columns are copied as they stand and cannot fail.
 */
#include "convert/mpxcolumns.h"

#include <optional>
#include <utility>

#include "convert/mpxvalues.h"

namespace mpp::mpx {

namespace {

// Collects the first broken rule of a column value.
class column_value {
public:
    // Keeps references to the text and the context, so both must outlive this object; the set
    // functions use it as a local within one call.
    column_value(const std::string& text, const column_context& context)
        : f(text), c(context), p(context.settings)
    {
    }

    // A failed parse leaves the target as it was and only sets bad, so a default or an earlier
    // value survives a broken text.
    template <class T>
    void store(T& target, const std::optional<T>& value, const char* expected_text)
    {
        if (value) {
            target = *value;
        } else {
            bad = expected_text;
        }
    }
    // Work and duration columns share one parser and differ only in the project format handed to
    // it, so a column put under the wrong helper would be read with the wrong format.
    void work(duration& d) { store(d, parse_duration(f, p.work_format, p), expected::duration); }
    void dur(duration& d) { store(d, parse_duration(f, p.duration_format, p), expected::duration); }
    void amount(money& m) { store(m, parse_money(f, p.currency), expected::money); }
    void percent(double& d) { store(d, parse_percentage(f, p), expected::percentage); }
    void date(datetime& d, date_notes& notes)
    {
        // parse_date overwrites the notes it is given, so each date gets fresh ones, which are
        // then merged with "or". A remark from one column is thus kept when a later column of the
        // record has none.
        date_notes these;
        store(d, parse_date(f, p, c.reference, &these), expected::date);
        notes.inferred = notes.inferred || these.inferred;
        notes.weekday_mismatch = notes.weekday_mismatch || these.weekday_mismatch;
    }
    void flag(bool& b) { store(b, parse_flag(f), expected::flag); }
    void integer(int& i) { store(i, parse_integer(f), expected::integer); }
    void rate(money& m, int& unit)
    {
        // Amount and unit are stored together or not at all, so a broken rate cannot pair a new
        // amount with an old unit.
        if (auto v = parse_rate(f, p.currency)) {
            m = v->amount;
            unit = v->unit;
        } else {
            bad = expected::rate;
        }
    }

    const std::string& f;
    const column_context& c;
    const project& p;
    // Null as long as no rule is broken. The set functions return this pointer after the object is
    // gone, so it must point to text that lasts, as the expected constants do.
    const char* bad = nullptr;
};

}  // namespace

const char* set_task_column(task& t, const mpx_field& column, const std::string& text,
                            const column_context& context, bool& fixed, date_notes& notes)
{
    column_value v(text, context);
    const project& settings = context.settings;
    const int link_column = context.link_column;
    const std::string& f = text;
    // Links are parsed for each of the four link columns, so a malformed list is reported even
    // where it is then dropped. With link_column 70, a valid column 74 leaves the predecessors
    // untouched; with 0 no list is stored, since no case passes 0. A kept list replaces the former
    // one instead of adding to it.
    auto links = [&](std::vector<task_link>& list, int number) {
        auto parsed = parse_links(f, settings);
        if (!parsed) {
            v.bad = expected::links;
        } else if (number == link_column) {
            list = std::move(*parsed);
        }
    };
    switch (column.number) {
        // Number 0 stands for a column without a field of its own: its text goes to the place
        // given by extra_index. Nothing here checks that index against extra_text.
        case 0:
            t.extra_text[column.extra_index] = f;
            break;
        case 1:
            t.name = f;
            break;
        case 2:
            t.wbs = f;
            break;
        // The outline level stays text here; no number is parsed from it, so a malformed one
        // raises no error.
        case 3:
            t.outline_level = f;
            break;
        case 14:
            t.notes = f;
            break;
        case 15:
            t.contact = f;
            break;
        // From here the numbers run in families: work in the twenties, money in the thirties,
        // durations in the forties and dates in the fifties, with percentages at 26 and 44.
        case 20:
            v.work(t.work);
            break;
        case 21:
            v.work(t.baseline_work);
            break;
        case 22:
            v.work(t.actual_work);
            break;
        case 23:
            v.work(t.remaining_work);
            break;
        case 24:
            v.work(t.work_variance);
            break;
        case 26:
            v.percent(t.percent_work_complete);
            break;
        case 30:
            v.amount(t.cost);
            break;
        case 31:
            v.amount(t.baseline_cost);
            break;
        case 32:
            v.amount(t.actual_cost);
            break;
        case 33:
            v.amount(t.remaining_cost);
            break;
        case 34:
            v.amount(t.cost_variance);
            break;
        case 35:
            v.amount(t.fixed_cost);
            break;
        case 40:
            v.dur(t.duration);
            break;
        case 41:
            v.dur(t.baseline_duration);
            break;
        case 42:
            v.dur(t.actual_duration);
            break;
        case 43:
            v.dur(t.remaining_duration);
            break;
        case 44:
            v.percent(t.percent_complete);
            break;
        case 45:
            v.dur(t.duration_variance);
            break;
        case 50:
            v.date(t.start, notes);
            break;
        case 51:
            v.date(t.finish, notes);
            break;
        case 52:
            v.date(t.early_start, notes);
            break;
        case 53:
            v.date(t.early_finish, notes);
            break;
        case 54:
            v.date(t.late_start, notes);
            break;
        case 55:
            v.date(t.late_finish, notes);
            break;
        case 56:
            v.date(t.baseline_start, notes);
            break;
        case 57:
            v.date(t.baseline_finish, notes);
            break;
        case 58:
            v.date(t.actual_start, notes);
            break;
        case 59:
            v.date(t.actual_finish, notes);
            break;
        case 66:
            v.dur(t.start_variance);
            break;
        case 67:
            v.dur(t.finish_variance);
            break;
        case 68:
            v.date(t.constraint_date, notes);
            break;
        case 70:
            links(t.predecessors, 70);
            break;
        case 71:
            links(t.successors, 71);
            break;
        case 74:
            links(t.predecessors, 74);
            break;
        case 75:
            links(t.successors, 75);
            break;
        // This flag goes to the caller's variable and not into the task, so the caller has to
        // apply it.
        case 80:
            v.flag(fixed);
            break;
        case 81:
            v.flag(t.milestone);
            break;
        case 82:
            v.flag(t.critical);
            break;
        case 83:
            v.flag(t.marked);
            break;
        case 84:
            v.flag(t.rollup);
            break;
        case 90:
            v.integer(t.id);
            break;
        case 91:
            v.store(t.constraint_type, parse_constraint(f), expected::constraint);
            break;
        case 92:
            v.dur(t.leveling_delay);
            break;
        // The extra flag tells a slack of zero given by the file from a slack that was never
        // given; total slack below works the same way.
        case 93:
            v.dur(t.free_slack);
            t.free_slack_stated = true;
            break;
        case 94:
            v.dur(t.total_slack);
            t.total_slack_stated = true;
            // A broken priority is reported with the text for an integer, as is a broken accrual
            // in a resource.
            break;
        case 95:
            v.store(t.priority, parse_priority(f), expected::integer);
            break;
        case 98:
            v.integer(t.uid);
            break;
        case 123:
            v.flag(t.hide_bar);
            break;
        case 135:
            v.flag(t.confirmed);
            break;
        case 136:
            v.flag(t.update_needed);
            break;
        case 150:
            v.date(t.stop, notes);
            break;
        case 151:
            v.date(t.resume, notes);
            break;
        // An unknown number is skipped without an error: its text is dropped and null is returned.
        default:
            break;
    }
    return v.bad;
}

// The numbers have their own meaning here: 40 is the id of a resource but the duration of a task.
// No resource column holds a date or links, so of the context only the settings matter and no
// notes are needed.
const char* set_resource_column(resource& r, const mpx_field& column, const std::string& text,
                                const column_context& context)
{
    column_value v(text, context);
    const std::string& f = text;
    switch (column.number) {
        case 0:
            r.extra_text[column.extra_index] = f;
            break;
        case 1:
            r.name = f;
            break;
        case 2:
            r.initials = f;
            break;
        case 3:
            r.group = f;
            break;
        case 4:
            r.code = f;
            break;
        case 10:
            r.notes = f;
            break;
        case 11:
            r.email_address = f;
            break;
        case 20:
            v.work(r.work);
            break;
        case 21:
            v.work(r.baseline_work);
            break;
        case 22:
            v.work(r.actual_work);
            break;
        case 23:
            v.work(r.remaining_work);
            break;
        case 24:
            v.work(r.overtime_work);
            break;
        case 25:
            v.work(r.work_variance);
            break;
        case 26:
            v.percent(r.percent_work_complete);
            break;
        case 30:
            v.amount(r.cost);
            break;
        case 31:
            v.amount(r.baseline_cost);
            break;
        case 32:
            v.amount(r.actual_cost);
            break;
        case 33:
            v.amount(r.remaining_cost);
            break;
        case 34:
            v.amount(r.cost_variance);
            break;
        case 40:
            v.integer(r.id);
            break;
        case 41:
            v.percent(r.max_units);
            break;
        // Each rate fills two fields, the amount and the unit it is charged by.
        case 42:
            v.rate(r.standard_rate, r.standard_rate_format);
            break;
        case 43:
            v.rate(r.overtime_rate, r.overtime_rate_format);
            break;
        case 44:
            v.amount(r.cost_per_use);
            break;
        case 45:
            v.store(r.accrue_at, parse_accrual(f), expected::integer);
            break;
        case 46:
            v.flag(r.overallocated);
            break;
        case 47:
            v.percent(r.peak_units);
            break;
        // Only the name is stored; nothing here looks up the calendar or checks that it exists.
        case 48:
            r.base_calendar_name = f;
            break;
        case 49:
            v.integer(r.uid);
            break;
        // As for tasks, an unknown number is ignored and counts as no error.
        default:
            break;
    }
    return v.bad;
}

}  // namespace mpp::mpx
