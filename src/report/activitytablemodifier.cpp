/*
 * Turns a modifier argument into an HTML table of the activities in the active layout's schedule.
 * The argument is read into options, and the schedule's activities are collected as bare pointers
 * in one list, which is filtered, then sorted, then written out as rows. The rows are either flat
 * or nested under headings, one level for each shown code option. Grouping splits the sorted list
 * without reordering it, so sorting must come first. Nothing here owns the activities.
 */
#include "report/activitytablemodifier.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <ctemplate/template_emitter.h>

#include "base/text.h"
#include "layout/codeoption.h"
#include "layout/column.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "model/relationship.h"
#include "model/storepoint.h"
#include "project/projectdata.h"
#include "report/reporthtml.h"
#include "report/reportoptions.h"
#include "report/reporttemplate.h"

namespace {

using Less = std::function<bool(const Activity*, const Activity*)>;

// The prefix decides, and the number only between equal prefixes: ("A", 30) comes before ("B",
// 10). The other orderings fall back on this one to break ties.
bool lessById(const Activity* a, const Activity* b)
{
    const int c = a->getIdPrefix().compare(b->getIdPrefix());
    if (c != 0)
        return c < 0;
    return a->getIdNumber() < b->getIdNumber();
}

// Unset times come after every time, so the order stays strict.
Less byTime(boost::posix_time::ptime (Activity::*get)() const)
{
    // The getter is captured by value, so the returned comparator stays usable after this function
    // ends. It dereferences both pointers unchecked, so the list must hold no nulls.
    return [get](const Activity* a, const Activity* b) {
        const boost::posix_time::ptime x = (a->*get)();
        const boost::posix_time::ptime y = (b->*get)();
        // is_special() is also true for the infinities, so those sort together with the unset
        // times.
        const bool xUnset = x.is_special();
        const bool yUnset = y.is_special();
        // With exactly one time unset, the answer is true only when it is b's: a set time goes
        // first, whichever side it is on.
        if (xUnset != yUnset)
            return yUnset;
        if (!xUnset && x != y)
            return x < y;
        return lessById(a, b);
    };
}

// By count; equal counts in the same unit by identifier, in different
// units as equal.
Less bySpan(schedule::BaseSpan (*get)(const Activity&))
{
    return [get](const Activity* a, const Activity* b) {
        const schedule::BaseSpan x = get(*a);
        const schedule::BaseSpan y = get(*b);
        if (x.count != y.count)
            return x.count < y.count;
        // Counts are compared without converting units. 5 of one unit and 5 of another are neither
        // less nor greater, so the stable sort leaves them in the order they came in.
        if (x.unit != y.unit)
            return false;
        return lessById(a, b);
    };
}

// Amounts closer than 0.00001 go by identifier, so rounding noise from summing costs does not
// decide the order.
Less byAmount(double (*get)(const Activity&))
{
    return [get](const Activity* a, const Activity* b) {
        const double x = get(*a);
        const double y = get(*b);
        if (std::fabs(x - y) < 0.00001)
            return lessById(a, b);
        return x < y;
    };
}

// Keys match exactly, including case. An unknown key is no error and gives the identifier order.
Less orderingOf(const wxString& key)
{
    if (key == "description")
        return [](const Activity* a, const Activity* b) {
            const int c = a->getDescription().compare(b->getDescription());
            return c != 0 ? c < 0 : lessById(a, b);
        };
    // bySpan and byAmount take plain function pointers, so the lambdas passed to them must not
    // capture anything.
    if (key == "duration")
        return bySpan([](const Activity& a) { return a.duration(); });
    if (key == "early-start")
        return byTime(&Activity::currentStart);
    if (key == "early-finish")
        return byTime(&Activity::currentLast);
    if (key == "late-start")
        return byTime(&Activity::lateStart);
    if (key == "late-finish")
        return byTime(&Activity::lateFinish);
    if (key == "total-float")
        return bySpan([](const Activity& a) { return a.totalFloat(); });
    if (key == "cost-to-date")
        return byAmount([](const Activity& a) { return a.billed(); });
    if (key == "budgeted-cost")
        return byAmount([](const Activity& a) { return a.totalCost(); });
    return lessById;
}

// ToCDouble reads the C locale's decimal point whatever the user's locale is, so "12.5" in a
// template means the same everywhere. Empty text or trailing characters make it return false.
bool toNumber(const wxString& text, double& value)
{
    return text.ToCDouble(&value);
}

wxString number(long n)
{
    return wxString::Format("%ld", n);
}

// remove_if moves the kept pointers forward in their existing order and erase cuts off the rest.
// The predicate is negated because callers say what stays.
void keepIf(std::vector<const Activity*>& list, const std::function<bool(const Activity&)>& keep)
{
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Activity* a) { return !keep(*a); }),
        list.end());
}

}  // namespace

void sortActivities(std::vector<const Activity*>& list, const wxString& key)
{
    // Stable: the orderings that treat near amounts as equal are not
    // transitive, which an unstable sort must never be given.
    std::stable_sort(list.begin(), list.end(), orderingOf(key));
}

// The criterion is a list of words: field, operator, value and perhaps a second value, as in
// "percent-complete", "within-range", "20", "80". An unknown field or operator, or a missing or
// unreadable number, leaves the list unfiltered rather than empty.
void ActivityTableModifier::filterActivities(const ProjectData& project,
                                             std::vector<const Activity*>& list,
                                             const wxArrayString& filter)
{
    if (filter.empty())
        return;
    const wxString& field = filter[0];
    if (field == "type") {
        if (filter.size() >= 3 && filter[1] == "equals" && filter[2] == "milestone")
            keepIf(list, [](const Activity& a) {
                return a.getType() == Activity::StartMilestone ||
                       a.getType() == Activity::FinishMilestone;
            });
        return;
    }
    if (field == "percent-complete") {
        double v = 0;
        if (filter.size() < 3 || !toNumber(filter[2], v))
            return;
        // The 0.01 tolerance splits the values without overlap. For 50, "equals" keeps 49.995,
        // "less-than" keeps 49.99 and below, and "greater-than" keeps 50.01 and above.
        const wxString& op = filter[1];
        if (op == "equals")
            keepIf(list,
                   [v](const Activity& a) { return std::fabs(a.percentComplete() - v) < 0.01; });
        else if (op == "less-than")
            keepIf(list, [v](const Activity& a) { return a.percentComplete() <= v - 0.01; });
        else if (op == "greater-than")
            keepIf(list, [v](const Activity& a) { return a.percentComplete() >= v + 0.01; });
        else if (op == "within-range") {
            double w = 0;
            if (filter.size() < 4 || !toNumber(filter[3], w))
                return;
            // Both ends are excluded: 20 and 80 keep 20.01 to 79.99. If the second number is not
            // above the first, nothing is kept.
            keepIf(list, [v, w](const Activity& a) {
                const double p = a.percentComplete();
                return p >= v + 0.01 && p <= w - 0.01;
            });
        }
        return;
    }
    if (field == "is-critical") {
        const LayoutData* layout = project.activeLayout();
        // Critical activities that are already 100 percent complete are dropped. Without an active
        // layout nothing counts as critical, and the list ends up empty.
        keepIf(list, [layout](const Activity& a) {
            return layout && layout->isCritical(a) &&
                   std::fabs(a.percentComplete() - 100.0) >= 0.01;
        });
        return;
    }
    if (field == "has-notes")
        keepIf(list, [](const Activity& a) { return !a.getNotes().empty(); });
}

void writeActivityRow(wxString& out, const ProjectData& project, bool predSucc, bool showNotes,
                      const Activity& activity, const ReportColumns& columns)
{
    const LayoutData* layout = project.activeLayout();
    const int n = static_cast<int>(columns.size());
    out += "<tr>";
    // Without a layout the cells are still written, only empty, so the row keeps its column count.
    for (const auto& column : columns) {
        wxString cell;
        if (layout)
            cell = layout->tableManager()
                       .cellText(Column(column.first), layout->getStorepoint(), activity)
                       .text;
        out += "<td>" + escapeHtml(cell) + "</td>";
    }
    // Placeholders fill the four relationship columns of the activity's own row; the relationships
    // follow in rows of their own.
    if (predSucc)
        out += "<td>---</td><td>---</td><td>---</td><td>---</td>";
    out += "</tr>\n";
    if (predSucc) {
        // One empty cell spans the activity's columns, so that the four cells after it land under
        // Pred, Succ, Type and Lag.
        const wxString gap = wxString::Format("<tr><td colspan=\"%d\"></td>", n);
        auto tail = [](const Relationship& r) {
            return "<td>" + escapeHtml(r.typeAbbreviation()) + "</td><td>" +
                   number(r.getLag().count) + "</td></tr>\n";
        };
        for (const Relationship& r : activity.predecessors()) {
            // A relationship without an activity at its other end still gets its row, with an
            // empty identifier.
            const wxString id = r.getPredecessor() ? r.getPredecessor()->getId() : wxString();
            out += gap + "<td>" + escapeHtml(id) + "</td><td></td>" + tail(r);
        }
        for (const Relationship& r : activity.successors()) {
            const wxString id = r.getSuccessor() ? r.getSuccessor()->getId() : wxString();
            out += gap + "<td></td><td>" + escapeHtml(id) + "</td>" + tail(r);
        }
    }
    // Escaping has to come before the line breaks are inserted, or the inserted tags would be
    // escaped too and show as text.
    if (showNotes)
        out += wxString::Format("<tr><td colspan=\"%d\">", n) +
               newlinesToBreaks(escapeHtml(activity.getNotes())) + "</td></tr>\n";
}

void ActivityTableModifier::writeGroupedRows(wxString& out, const ProjectData& project,
                                             bool predSucc, bool showNotes,
                                             const std::vector<CodeOption>& options,
                                             std::vector<const Activity*>& list,
                                             const ReportColumns& columns, std::size_t level)
{
    // Hidden options are skipped without using up a heading level. With options shown, hidden,
    // shown, level 0 groups by the first, the call for level 1 moves on to the third, and the call
    // for level 3 writes the rows.
    std::size_t i = level;
    while (i < options.size() && !options[i].isShown())
        ++i;
    const LayoutData* layout = project.activeLayout();
    const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    const ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;
    // The recursion ends here, once no shown option is left. Without a schedule there are no codes
    // to look up, so the rows are written ungrouped.
    if (i >= options.size() || !schedule) {
        for (const Activity* a : list)
            writeActivityRow(out, project, predSucc, showNotes, *a, columns);
        list.clear();
        return;
    }
    const ActivityCode code = schedule->copyActivityCode(options[i].codeName());
    wxString indent;
    // Only shown options indent: the third of shown, hidden, shown is indented twice, not three
    // times.
    for (std::size_t k = 0; k <= i; ++k)
        if (options[k].isShown())
            indent += kReportIndent;
    const wxString span = number(static_cast<long>(columns.size()));
    // The text goes into the HTML as it is, so callers must escape anything that comes from the
    // project.
    auto heading = [&](const wxString& text) {
        out += "<tr><td colspan=\"" + span + "\"><b>" + indent + text + "</b></td></tr>\n";
    };
    // Groups appear in the order of the code's values. Each pass takes its matches out of the
    // list, so an activity is written under one value only, and a repeated value finds nothing
    // left.
    for (const wxString& value : code.getValues()) {
        std::vector<const Activity*> moved;
        std::vector<const Activity*> kept;
        for (const Activity* a : list) {
            const auto values = schedule->codeValuesOf(a);
            const auto it = values.find(code.getName());
            (it != values.end() && it->second == value ? moved : kept).push_back(a);
        }
        // What did not match becomes the list for the next value, still in sorted order.
        list.swap(kept);
        if (moved.empty())
            continue;
        heading(escapeHtml(value));
        writeGroupedRows(out, project, predSucc, showNotes, options, moved, columns, i + 1);
    }
    // Left over are activities with no value for this code, or with one that is not among the
    // code's values.
    if (!list.empty()) {
        heading("Unassigned");
        writeGroupedRows(out, project, predSucc, showNotes, options, list, columns, i + 1);
        list.clear();
    }
}

wxString ActivityTableModifier::table(ProjectData& project, const wxString& argument,
                                      bool organizeByCodes)
{
    const ReportTemplateOptions options(argument);
    LayoutData* layout = project.activeLayout();
    const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    const ActivityManager* schedule = storepoint ? storepoint->activityManager() : nullptr;

    std::vector<const Activity*> list;
    // Without a schedule the list stays empty, and the table ends up with its header and the "No
    // activities" row.
    if (schedule)
        schedule->listActivities(list);
    filterActivities(project, list, options.getValues("filter"));
    // Only the first sort key counts; without one the order is by identifier.
    const wxArrayString sortBy = options.getValues("sort-by");
    sortActivities(list, sortBy.empty() ? wxString("id") : sortBy[0]);

    ReportColumns columns;
    for (const wxString& value : options.getValues("columns")) {
        // A column is given as "key" or "key=header", split at the first '=', so the header may
        // contain further ones. "description=Task" is headed "Task"; "description" and
        // "description=" both get the kind's own name.
        wxString key = value.BeforeFirst('=');
        wxString header = value.Find('=') == wxNOT_FOUND ? wxString() : value.AfterFirst('=');
        key.Trim(true).Trim(false);
        header.Trim(true).Trim(false);
        const ColumnKind kind = columnKindFromKey(key);
        columns.emplace_back(kind, header.empty() ? columnKindName(kind) : header);
    }
    const bool predSucc = options.hasOption("pred-succ");
    const bool showNotes = options.hasOption("show-notes");
    // The rule and the empty-table message must also reach across the four relationship columns.
    const long span = static_cast<long>(columns.size()) + (predSucc ? 4 : 0);

    wxString out = kReportTableHead;
    out += "<tr>";
    for (const auto& column : columns)
        out += "<td><b>" + escapeHtml(column.second) + "</b></td>";
    if (predSucc)
        out += "<td><b>Pred</b></td><td><b>Succ</b></td><td><b>Type</b></td><td><b>Lag</b></td>";
    out += "</tr>\n<tr><td colspan=\"" + number(span) + "\" bgcolor=\"#000000\"></td></tr>\n";

    if (list.empty()) {
        out += "<tr><td colspan=\"" + number(span) +
               "\">No activities found for this report.</td></tr>\n";
    } else if (organizeByCodes && layout) {
        // The options must be synced before they are copied, since the grouping works from the
        // copy.
        layout->syncCodeOptions();
        const std::vector<CodeOption> codeOptions = layout->codeOptions();
        writeGroupedRows(out, project, predSucc, showNotes, codeOptions, list, columns, 0);
    } else {
        for (const Activity* a : list)
            writeActivityRow(out, project, predSucc, showNotes, *a, columns);
    }
    out += "</table>\n";
    return out;
}

// The marker's own value is ignored: the table depends on the argument and on
// ReportTemplate::current, which must be set while the template expands. Without it, or without a
// project, nothing is emitted.
void ActivityTableModifier::Modify(const char*, size_t, const ctemplate::PerExpandData*,
                                   ctemplate::ExpandEmitter* outbuf, const std::string& arg) const
{
    ReportTemplate* current = ReportTemplate::current;
    if (!current || !current->project())
        return;
    emitHtml(outbuf, table(*current->project(), qrv::fromUtf8(arg), current->organizeByCodes));
}
