/*
 * Reads an MS Project XML stream into a project in two stages. First, expat parses the input block
 * by block, and its callbacks keep the path of open elements and the collected text in one
 * mspdi_reader, whose handlers, looked up by that path, take in the values. Once the whole
 * document is parsed, several passes over the finished project link successors, resolve calendar
 * IDs, copy the chosen baseline and convert rates, since these need data from anywhere in the
 * document. An exception in a callback is stored in the reader and thrown again from the read
 * loop.
 */
#include "convert/mspdireader.h"

#include <climits>
#include <map>
#include <new>

#include <expat.h>

#include "convert/limits.h"
#include "convert/moneypunct.h"
#include "convert/mspdistate.h"
#include "convert/streamguard.h"

namespace mpp {

namespace {

constexpr std::size_t block_size = 4096;

const char* const task_extra_names[] = {
    "ACWP",
    "BCWP",
    "BCWS",
    "CalendarUID",
    "CV",
    "DurationFormat",
    "ExternalTask",
    "ExternalTaskProject",
    "Hyperlink",
    "HyperlinkAddress",
    "HyperlinkSubAddress",
    "IgnoreResourceCalendar",
    "IsNull",
    "IsSubproject",
    "IsSubprojectReadonly",
    "ResumeValid",
    "SubprojectName",
};

const char* const resource_extra_names[] = {
    "ACWP",   "BCWP", "BCWS",      "CV", "Hyperlink", "HyperlinkAddress", "HyperlinkSubAddress",
    "IsNull", "SV",   "WorkGroup",
};

// Expat's position counters are unsigned and may be wider than int, so a huge position is reported
// as INT_MAX rather than wrapping to a negative number.
int clamp_to_int(unsigned long long v)
{
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// Runs before the parse, so a value that the document leaves out keeps the one given here.
void set_defaults(project& p)
{
    p.application = "Microsoft Project";
    p.version_major = 4;
    p.version_minor = 0;
    p.code_page = "1252";
    p.currency = currency_settings{};
    p.duration_format = 2;
    p.work_format = 2;
    // Despite their names, these two hold durations; per_unit reads them in seconds, so the
    // eight-hour day counts as 28800.
    p.minutes_per_day = duration(8, 0, 0);
    p.minutes_per_week = duration(40, 0, 0);
    p.days_per_month = 20;
    p.default_standard_rate = 0;
    p.default_standard_rate_format = 2;
    p.default_overtime_rate = 0;
    p.default_overtime_rate_format = 2;
    p.default_task_type = 0;
    p.default_fixed_cost_accrual = 2;
    p.baseline_for_earned_value = 0;
    p.critical_slack_limit = 0;
    p.task_updates_resource = true;
    p.split_in_progress_tasks = true;
    p.auto_add_new_resources_and_tasks = true;
    p.autolink = true;
    p.honor_constraints = true;
    p.inserted_projects_like_summary = false;
    p.default_task_ev_method = false;
    p.earned_value_method = false;
    p.editable_actual_costs = false;
    p.move_completed_ends_back = false;
    p.move_completed_ends_forward = false;
    p.move_remaining_starts_back = false;
    p.move_remaining_starts_forward = false;
    p.multiple_critical_paths = false;
    p.new_tasks_effort_driven = true;
    p.new_tasks_estimated = true;
    p.new_task_start_date = false;
    p.spread_actual_cost = false;
    p.spread_percent_complete = false;
    p.date_order = 0;
    p.time_format = 1;
    p.week_start_day = 0;
    p.fiscal_year_start_month = 1;
    p.fiscal_year_start = false;
    p.default_start_time = duration(8, 0, 0);
    p.default_finish_time = duration(17, 0, 0);
    p.date_separator = "/";
    p.time_separator = ":";
    p.am_text = "AM";
    p.pm_text = "PM";
    p.date_format = 0;
    p.bar_text_date_format = 0;
    // Everything of the project information starts at zero already.
    p.info.schedule_from_finish = false;
    p.info.not_published = false;

    static const int task_bits[] = {1,  2,  3,  14, 15, 20, 21, 22,  23,  24,  26,  30, 31, 32,
                                    33, 34, 35, 40, 41, 42, 43, 44,  45,  50,  51,  52, 53, 54,
                                    55, 56, 57, 58, 59, 66, 67, 68,  74,  80,  81,  82, 83, 84,
                                    90, 91, 92, 93, 94, 95, 98, 123, 135, 136, 150, 151};
    static const int resource_bits[] = {1,  2,  3,  4,  10, 11, 20, 21, 22, 23, 24, 25, 26, 30,
                                        31, 32, 33, 34, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49};
    for (int bit : task_bits) {
        p.task_fields.set(bit);
    }
    for (int bit : resource_bits) {
        p.resource_fields.set(bit);
    }
    p.task_field_names.assign(std::begin(task_extra_names), std::end(task_extra_names));
    p.resource_field_names.assign(std::begin(resource_extra_names), std::end(resource_extra_names));
}

// Expat is C: nothing may be thrown through it. A callback keeps the first
// exception, stops the parser, and the read throws it afterwards.
template <class F>
void guarded(mspdi_reader& r, F&& body)
{
    // Expat may still deliver a few callbacks after it was told to stop; returning here keeps the
    // first exception from being replaced and the handlers from running on a half-updated state.
    if (r.error) {
        return;
    }
    try {
        body();
    } catch (...) {
        r.error = std::current_exception();
        // XML_FALSE makes the stop final, not a pause, so XML_Parse returns with an error status
        // and the read loop gets to throw the stored exception.
        XML_StopParser(static_cast<XML_Parser>(r.parser), XML_FALSE);
    }
}

// A document of another XML vocabulary would read as a project of
// nothing; it is told as what it is.
void check_root(const mspdi_reader& r, const XML_Char* name)
{
    // Copying ends at 65 characters, which is more than enough to tell the name from "project" and
    // keeps an enormous name from being copied whole.
    std::string root;
    for (const XML_Char* c = name; *c != 0 && root.size() <= 64; ++c) {
        root.push_back(*c);
    }
    // The comparison uses a lower-case copy, so "PROJECT" passes too, while the message shows the
    // name as the document spells it.
    std::string lower = root;
    for (char& ch : lower) {
        ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    if (lower == "project") {
        return;
    }
    throw format_error::told(r.line(), r.column(),
                             "The file is an XML document but no MS Project XML file: its root "
                             "element is <" +
                                 limits::shown(root, 40) +
                                 ">, where an MS Project XML file has <Project>.");
}

void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char** /*attributes*/)
{
    auto& r = *static_cast<mspdi_reader*>(user);
    guarded(r, [&] {
        // The path is empty only before the root element opens, so the root check runs once per
        // document.
        if (r.path.empty()) {
            check_root(r, name);
        }
        // Builds paths such as "/project/tasks/task". Only ASCII letters are folded, so the result
        // does not depend on the locale and the bytes of other UTF-8 characters stay intact.
        r.path.push_back('/');
        for (const XML_Char* c = name; *c != 0; ++c) {
            const char ch = *c;
            r.path.push_back(ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch);
        }
        // The lookup needs the path with the new element already in it. The handler still receives
        // the text gathered before this tag, since clearing comes afterwards.
        if (mspdi_handler h = find_mspdi_start_handler(r.path)) {
            h(r, r.text);
        }
        r.text.clear();
    });
}

void XMLCALL on_end(void* user, const XML_Char* /*name*/)
{
    auto& r = *static_cast<mspdi_reader*>(user);
    guarded(r, [&] {
        // Must run before the path is shortened, as the handler is found by the path of the
        // closing element. The text is not cleared here, so a leaf gets its own content, but a
        // parent gets its last child's text plus whatever followed it.
        if (mspdi_handler h = find_mspdi_end_handler(r.path)) {
            h(r, r.text);
        }
        // "/project/tasks" becomes "/project", and "/project" becomes empty, its slash being at
        // position 0.
        const std::size_t slash = r.path.rfind('/');
        r.path.resize(slash == std::string::npos ? 0 : slash);
    });
}

// Expat may hand over one run of text in several pieces, for example at line ends, entities or
// block borders, so pieces are appended and a value is complete only at the end tag.
void XMLCALL on_text(void* user, const XML_Char* s, int len)
{
    auto& r = *static_cast<mspdi_reader*>(user);
    guarded(r, [&] {
        // Checked before appending, so the collected text never grows beyond the limit, however
        // many pieces it comes in.
        if (r.text.size() + static_cast<std::size_t>(len) > limits::max_text) {
            r.fail(limits::at_most(limits::max_text, "characters in an element"));
        }
        r.text.append(s, static_cast<std::size_t>(len));
    });
}

// Owns the expat parser, so it is freed on every way out of read_mspdi, exceptions included.
// Copying is disabled because two holders would free the same parser twice.
class parser_holder {
public:
    // The null encoding leaves the choice to the document itself. Namespace processing is off, so
    // element names arrive as written, with a prefix if they have one.
    parser_holder() : parser_(XML_ParserCreate(nullptr))
    {
        if (parser_ == nullptr) {
            throw std::bad_alloc();
        }
    }
    ~parser_holder() { XML_ParserFree(parser_); }
    parser_holder(const parser_holder&) = delete;
    parser_holder& operator=(const parser_holder&) = delete;
    XML_Parser get() const { return parser_; }

private:
    XML_Parser parser_;
};

// Mirrors each predecessor link onto the task it names: if task 5 lists task 3 as predecessor,
// task 3 gains a successor 5 with the same type and lag. Running it twice would double the
// successors.
void build_successors(project& p)
{
    for (auto& entry : p.tasks) {
        task& t = *entry.second;
        // Index, not iterators: a task linked to itself grows while visited.
        for (std::size_t i = 0; i < t.predecessors.size(); ++i) {
            const task_link link = t.predecessors[i];
            if (link.cross_project) {
                continue;
            }
            auto other = p.tasks.find(link.task_uid);
            if (other == p.tasks.end()) {
                // The position is 0, 0 because parsing is over and the link's place in the
                // document is no longer known.
                throw format_error::told(
                    0, 0,
                    "Task " + std::to_string(t.uid) +
                        (t.name.empty() ? "" : " \"" + limits::shown(t.name) + "\"") +
                        " names task " + std::to_string(link.task_uid) +
                        " (by unique ID) as its predecessor, and the file holds no task of "
                        "that unique ID.");
            }
            task_link s;
            s.task_uid = t.uid;
            s.type = link.type;
            s.lag = link.lag;
            s.lag_format = link.lag_format;
            other->second->successors.push_back(s);
        }
    }
}

// A task names its calendar by unique ID; the first calendar of that ID in
// name order is the one, as for resources.
void resolve_task_calendars(project& p)
{
    std::map<int, std::shared_ptr<calendar>> by_uid;
    for (const auto& entry : p.calendars) {
        // emplace leaves an existing entry alone, which is what makes the first calendar win when
        // an ID occurs twice.
        by_uid.emplace(entry.second->uid, entry.second);
    }
    for (auto& entry : p.tasks) {
        task& t = *entry.second;
        // -1 means the task names no calendar. An ID that matches none is not an error either,
        // unlike an unknown predecessor; the task's calendar is just left as it was.
        if (t.calendar_uid == -1) {
            continue;
        }
        auto it = by_uid.find(t.calendar_uid);
        if (it != by_uid.end()) {
            t.calendar = it->second;
        }
    }
}

// The project names its base calendar by unique ID; the model keeps its
// name, as an MPX file gives it.
void resolve_project_calendar(project& p, int uid)
{
    // When no calendar matches, the name stays unchanged. The reader's ID starts at 0, so a
    // document that sets none is matched against a calendar with ID 0.
    for (const auto& entry : p.calendars) {
        if (entry.second->uid == uid) {
            p.info.calendar_name = entry.second->name;
            return;
        }
    }
}

void copy_earned_value_baselines(project& p)
{
    for (auto& entry : p.tasks) {
        task& t = *entry.second;
        // The project's setting picks which numbered baseline fills the task's own baseline
        // fields, number 0 by default. A task without that baseline keeps its fields.
        auto it = t.baselines.find(p.baseline_for_earned_value);
        if (it == t.baselines.end()) {
            continue;
        }
        const task_baseline& b = *it->second;
        t.baseline_start = b.start;
        t.baseline_finish = b.finish;
        t.baseline_cost = b.cost;
        t.baseline_duration = b.duration;
        t.baseline_work = b.work;
    }
}

// The file gives every rate per hour; the model keeps it per unit of its format.
money per_unit(money hourly, int format, const project& p)
{
    // Holds the working seconds in one unit of the rate's format. With the default 8-hour day,
    // 40-hour week and 20-day month, an hourly 1000 becomes 8000 for format 3, 40000 for 4, 160000
    // for 5 and 2080000 for 6.
    __int128 factor_seconds = 0;
    switch (format) {
        case 3:
            factor_seconds = p.minutes_per_day.seconds;
            break;
        case 4:
            factor_seconds = p.minutes_per_week.seconds;
            break;
        case 5:
            factor_seconds = static_cast<__int128>(p.days_per_month) * p.minutes_per_day.seconds;
            break;
        case 6:
            factor_seconds = static_cast<__int128>(p.minutes_per_week.seconds) * 52;
            break;
        default:
            // The remaining formats, the default 2 among them, keep the hourly figure.
            return hourly;
    }
    // Multiplying first preserves part hours: with a day of 7.5 hours, 1000 * 27000 / 3600 gives
    // 7500, whereas dividing first would count only 7 hours. The 128-bit product cannot wrap
    // before the range check, and the division drops any fraction.
    const __int128 v = static_cast<__int128>(hourly) * factor_seconds / 3600;
    if (v > INT64_MAX || v < INT64_MIN) {
        throw format_error::told(0, 0,
                                 "A resource's rate is too large to be counted in the "
                                 "unit of its rate format.");
    }
    return static_cast<money>(v);
}

// Converts in place, so it must run exactly once, and only after parsing, when the lengths of day,
// week and month are final.
void convert_rates(project& p)
{
    for (auto& entry : p.resources) {
        resource& r = *entry.second;
        r.standard_rate = per_unit(r.standard_rate, r.standard_rate_format, p);
        r.overtime_rate = per_unit(r.overtime_rate, r.overtime_rate_format, p);
        for (rate& row : r.rates) {
            row.standard_rate = per_unit(row.standard_rate, row.standard_rate_format, p);
            row.overtime_rate = per_unit(row.overtime_rate, row.overtime_rate_format, p);
        }
    }
}

}  // namespace

// Valid only while the parser exists. Within a callback it gives the place of the current event,
// and after a failed parse the place of the error.
int mspdi_reader::line() const
{
    return clamp_to_int(XML_GetCurrentLineNumber(static_cast<XML_Parser>(parser)));
}

int mspdi_reader::column() const
{
    return clamp_to_int(XML_GetCurrentColumnNumber(static_cast<XML_Parser>(parser)));
}

void mspdi_reader::fail(const std::string& expected) const
{
    throw format_error(line(), column(), expected, "");
}

void mspdi_reader::warn(const std::string& text)
{
    std::vector<read_warning>& warnings = target->warnings;
    // One slot is reserved for the closing notice: with a limit of 100, 99 remarks are kept, the
    // next becomes the notice, and later ones are dropped.
    if (warnings.size() + 1 < limits::max_warnings) {
        warnings.push_back({line(), column(), text});
    } else if (warnings.size() + 1 == limits::max_warnings) {
        warnings.push_back({line(), column(), "Further warnings were left out"});
    }
}

void mspdi_reader::count_record(std::size_t& count, const char* what) const
{
    // The count is raised before the test, so exactly max_records records pass and the next one
    // throws.
    if (++count > limits::max_records) {
        fail(limits::at_most(limits::max_records, what));
    }
}

void read_mspdi(std::istream& input, project& target)
{
    set_defaults(target);
    stream_exception_guard guard(input);
    parser_holder parser;
    mspdi_reader r;
    r.input = &input;
    r.target = &target;
    r.parser = parser.get();
    XML_SetUserData(parser.get(), &r);
    XML_SetElementHandler(parser.get(), on_start, on_end);
    XML_SetCharacterDataHandler(parser.get(), on_text);

    char block[block_size];
    while (true) {
        input.read(block, block_size);
        // The last read usually comes up short, and gcount tells how many bytes of the block are
        // real.
        const std::streamsize n = input.gcount();
        // A stream that failed without reaching its end (one that could not be
        // opened) delivers nothing more either: both end the document.
        const bool last = !input.good();
        // The final flag makes expat report elements left open. An input of exactly 8192 bytes
        // takes three rounds: two full blocks, then an empty one that carries the flag.
        const XML_Status status =
            XML_Parse(parser.get(), block, static_cast<int>(n), last ? XML_TRUE : XML_FALSE);
        // Has to come before the status check: a stopped parser also returns an error status, and
        // the handler's own message would be lost behind one about malformed XML.
        if (r.error) {
            std::rethrow_exception(r.error);
        }
        if (status != XML_STATUS_OK) {
            // A document that stops before it is complete is a file cut
            // short; the parser's own words ("no element found", "unclosed
            // token") would not say so. Otherwise its reason ("mismatched
            // tag") tells what is wrong with the XML.
            const XML_Error code = XML_GetErrorCode(parser.get());
            const bool ends_early =
                code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                code == XML_ERROR_PARTIAL_CHAR || code == XML_ERROR_UNCLOSED_CDATA_SECTION;
            const std::string at =
                "line " + std::to_string(r.line()) + ", column " + std::to_string(r.column());
            const XML_LChar* said = XML_ErrorString(code);
            const std::string reason = said ? said : "an error of the parser";
            format_error e = format_error::told(
                r.line(), r.column(),
                last && ends_early
                    ? "The file ends inside its XML document (at " + at +
                          "), as a file cut short does."
                    : "The file's XML is not well formed: " + reason + " (" + at + ").");
            e.reason = reason;
            throw e;
        }
        if (last) {
            break;
        }
    }
    guard.restore();
    // Waits for the end of the parse because the currency settings may change until then.
    target.money_locale = money_locale_for(target.currency);
    build_successors(target);
    resolve_task_calendars(target);
    resolve_project_calendar(target, r.project_calendar_uid);
    copy_earned_value_baselines(target);
    convert_rates(target);
}

}  // namespace mpp
