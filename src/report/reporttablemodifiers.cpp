/*
 * Builds the HTML tables for cost accounts, activity codes and checker results that a report
 * template can ask for. Each Modify takes the project from ReportTemplate::current, has the static
 * table method build the whole table as one string, and passes it to emitHtml; the value the
 * engine hands in is not used. The rows come from the schedule of the active layout, and without
 * one the headings are still written. ReportTemplate::expand sets the current template and
 * recomputes the account totals before the engine calls in here, so the cost figures are read and
 * not worked out afresh.
 */
#include "report/reporttablemodifiers.h"

#include <algorithm>
#include <set>

#include <ctemplate/template_emitter.h>
#include <wx/intl.h>

#include "base/text.h"
#include "layout/currencytext.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "model/treeaccount.h"
#include "project/projectdata.h"
#include "report/reporthtml.h"
#include "report/reportoptions.h"
#include "report/reporttemplate.h"

namespace {

// Follows layout, storepoint and activity manager, and gives null as soon as one is missing;
// callers treat null as a schedule with nothing in it. ReportTemplate::expand takes the same path
// to refresh the totals, so both must lead to the same schedule.
const ActivityManager* shownSchedule(const ProjectData& project)
{
    const LayoutData* layout = project.activeLayout();
    const Storepoint* storepoint = layout ? layout->storepoint() : nullptr;
    return storepoint ? storepoint->activityManager() : nullptr;
}

// Null outside an expansion, and also when the template was made without a project; the modifiers
// then write nothing.
const ProjectData* currentProject()
{
    ReportTemplate* current = ReportTemplate::current;
    return current ? current->project() : nullptr;
}

// The key is what a template author writes in the argument; the name is the heading used when the
// argument gives none.
struct CostColumn {
    const char* key;
    const char* name;
};

// The position decides the column number, index plus one: "billed" at index 2 is column 3. The
// switch in writeAccountRows relies on these numbers, so a new or moved entry needs the same
// change there.
const CostColumn kCostColumns[] = {
    {"name", "Account Name"},
    {"budget", "Budget"},
    {"billed", "Billed"},
    {"budget-remaining", "Budget Remaining"},
    {"est-remaining-cost", "Est. Remaining Cost"},
    {"est-total-cost", "Est. Total Cost"},
    {"est-total-variance", "Est. Total Variance"},
};

// Writes the account's row, then its children's rows one level deeper, so a parent stands directly
// above its subtree. The set is shared by the whole recursion, which is what ends it on a cycle.
void writeAccountRows(wxString& out, const ActivityManager& schedule, const TreeAccount& account,
                      const std::vector<int>& columns, int depth, std::set<int32_t>& written)
{
    // A tree read from a damaged file may lead back to an account already
    // written; it is written once.
    if (!written.insert(account.id).second)
        return;
    out += "<tr><td>";
    for (int i = 0; i < depth; ++i)
        out += kReportIndent;
    out += escapeHtml(account.description) + "</td>";
    // Asked for once per account, as columns 5, 6 and 7 all build on it.
    const double toComplete = schedule.costToComplete(account.id);
    for (int kind : columns) {
        double amount = 0;
        switch (kind) {
            case 1:
                // The account's name without the tree's indents.
                out += "<td>" + escapeHtml(account.description) + "</td>";
                continue;
            case 2:
                amount = account.budget;
                break;
            case 3:
                amount = account.billed;
                break;
            case 4:
                amount = account.budget - account.billed;
                break;
            case 5:
                amount = toComplete;
                break;
            case 6:
                amount = account.billed + toComplete;
                break;
            // Negative when the account is heading over its budget: with budget 1000, billed 300
            // and 800 still to come, column 6 gives 1100 and this one -100.
            case 7:
                amount = account.budget - (account.billed + toComplete);
                break;
            default:
                continue;
        }
        out += "<td>" + escapeHtml(formatCurrency(amount, false)) + "</td>";
    }
    out += "</tr>\n";
    // Children are held as ids and looked up one by one; an id of -1 in the result means there is
    // no account to show, and that branch is left out.
    for (int32_t child : account.children) {
        const TreeAccount next = schedule.getCostAccount(child);
        if (next.id != -1)
            writeAccountRows(out, schedule, next, columns, depth + 1, written);
    }
}

// Compares the identifiers as text, not as numbers, so "A10" comes before "A9". The explanation
// itself takes no part.
bool lessByIdText(const std::pair<wxString, Explanation>& a,
                  const std::pair<wxString, Explanation>& b)
{
    return a.first.compare(b.first) < 0;
}

}  // namespace

int costColumnFromKey(const wxString& key)
{
    // The match is exact and case-sensitive. Counting from one leaves 0 free to mean that no
    // column has this key.
    for (int i = 0; i < int(std::size(kCostColumns)); ++i)
        if (key == kCostColumns[i].key)
            return i + 1;
    return 0;
}

wxString costColumnName(int kind)
{
    // The range check guards the array index: 7 reads the last entry, while 0 and 8 give an empty
    // text.
    if (kind < 1 || kind > int(std::size(kCostColumns)))
        return wxString();
    return kCostColumns[kind - 1].name;
}

wxString cpmResultTypeText(const ProjectData& project, CPMResultType result)
{
    if (project.cpmResults().dateran.is_not_a_date_time())
        return "Unknown";
    // Switching on the number lets a value outside 0 to 2 end in the default branch.
    switch (static_cast<int>(result)) {
        case 0:
            return "Failed";
        case 1:
            return "Passed";
        case 2:
            return "Passed with Explanations";
        default:
            return wxGetTranslation("Unknown");
    }
}

// Appends to the text already in out. With no entries it writes nothing, so a kind without
// explanations gets no heading either.
void writeExplanations(wxString& out, const wxString& title,
                       const std::vector<std::pair<wxString, Explanation>>& entries)
{
    for (const auto& [id, explanation] : entries) {
        out +=
            wxString::Format(wxGetTranslation("<b>%s - %s (%s)</b><br>\n"), title, escapeHtml(id),
                             wxGetTranslation(explanation.used ? "In Use" : "Not in Use"));
        // Escaping has to come first: "a<b", a newline and "c" give "a&lt;b<br>c". The other way
        // round the break itself would be escaped and show as text.
        out += newlinesToBreaks(escapeHtml(explanation.text));
        out += "<p>\n";
    }
}

// The limits and results come from the project's last run, the explanations from the shown
// schedule, so the upper table is filled even when there is no schedule.
wxString CPMCheckerTableModifier::table(const ProjectData& project)
{
    const CPMResults results = project.cpmResults();
    // Refers into the local results above, which must stay alive as long as the limits are used.
    const CPMParameters& limits = results.parameters;
    wxString out = kReportTableHead;
    out += "<tr><td><b>Parameter</b></td><td><b>Limit</b></td><td><b>Result</b></td></tr>\n";
    out += "<tr><td colspan=\"3\" bgcolor=\"#000000\"></td></tr>\n";
    // Appends straight to out. Name and limit go in unescaped, so pass only fixed text or
    // formatted numbers.
    auto row = [&](const char* name, const wxString& limit, CPMResultType result) {
        out += wxString("<tr><td>") + name + "</td><td>" + limit + "</td><td>" +
               cpmResultTypeText(project, result) + "</td></tr>\n";
    };
    auto n = [](int32_t v) { return wxString::Format("%d", v); };
    row("Open Starts", n(limits.openstart), results.openstart);
    row("Open Finishes", n(limits.openfin), results.openfinish);
    row("Excessive Free Float", n(limits.excessfloat), results.freefloat);
    row("Excessive Total Float", n(limits.excesstotalfloat), results.totalfloat);
    row("Excessive Duration", n(limits.excessdur), results.duration);
    row("Excessive Lag", n(limits.excesslag), results.lag);
    row("Constraints", n(limits.constraints), results.constraints);
    // The doubled percent sign prints one: limits of 5 and 15 give "5-15%".
    row("Percent Critical", wxString::Format("%d-%d%%", limits.perclow, limits.perchigh),
        results.percentcritical);
    out += "</table><p>\n\n";
    out += "<font size=\"+1\"><b>Explanations</b></font><p>\n\n";

    const ActivityManager* schedule = shownSchedule(project);
    const ActivityManager::ExplanationMultimap all =
        schedule ? schedule->allExplanations() : ActivityManager::ExplanationMultimap();
    if (all.empty()) {
        out += "No explanations found.\n\n";
        return out;
    }
    // By kind, each kind by activity identifier: the store keeps no order
    // of its own that a report could show.
    std::vector<std::pair<wxString, Explanation>> lists[kFindingKinds];
    for (const auto& [activity, explanation] : all) {
        // The number picks the list, type 1 going to index 0. Entries without an activity or with
        // a number outside the range are dropped, which keeps the index within the array.
        const int type = static_cast<int>(explanation.type);
        if (activity && type >= 1 && type <= kFindingKinds)
            lists[type - 1].emplace_back(activity->getId(), explanation);
    }
    // The stable sort keeps several explanations of one activity in the order they were collected.
    for (auto& list : lists)
        std::stable_sort(list.begin(), list.end(), lessByIdText);
    // Sets the order of the blocks in the report, independent of the enum's numbers. Each type
    // listed here is used as an index without a check, so its number must lie between 1 and
    // kFindingKinds.
    const std::pair<ExplanationType, const char*> order[] = {
        {ExplanationType::OpenStart, "Open Start"},
        {ExplanationType::OpenFinish, "Open Finish"},
        {ExplanationType::ExcessiveFreeFloat, "Excessive Free Float"},
        {ExplanationType::ExcessiveTotalFloat, "Excessive Total Float"},
        {ExplanationType::ExcessiveDuration, "Excessive Duration"},
        {ExplanationType::ExcessiveLag, "Excessive Lag"},
        {ExplanationType::NonExemptConstraint, "Constraint"},
    };
    for (const auto& [type, title] : order)
        writeExplanations(out, wxGetTranslation(title), lists[static_cast<int>(type) - 1]);
    return out;
}

// The account column always comes first, followed by the items of the "columns" option in the
// order written. "=columns [budget, billed=Spent]" gives three columns headed Account Name, Budget
// and Spent. An argument that does not parse leaves just the account column.
wxString CostAccountTableModifier::table(const ProjectData& project, const wxString& argument)
{
    const ReportTemplateOptions options(argument);
    std::vector<int> kinds;
    wxString out = kReportTableHead;
    out += "<tr><td><b>Account Name</b></td>";
    for (const wxString& value : options.getValues("columns")) {
        wxString key = value.BeforeFirst('=');
        wxString header = value.Find('=') == wxNOT_FOUND ? wxString() : value.AfterFirst('=');
        // Spaces around the equals sign do not count: "billed = Spent" gives the key "billed" and
        // the heading "Spent".
        key.Trim(true).Trim(false);
        header.Trim(true).Trim(false);
        const int kind = costColumnFromKey(key);
        kinds.push_back(kind);
        // A heading left blank, as in "billed=", falls back to the column's own name.
        out += "<td><b>" + escapeHtml(header.empty() ? costColumnName(kind) : header) + "</b></td>";
    }
    // One more than the chosen columns, for the account column, so that the black rule spans the
    // full width.
    out += wxString::Format("</tr>\n<tr><td colspan=\"%d\" bgcolor=\"#000000\"></td></tr>\n",
                            int(kinds.size()) + 1);
    if (const ActivityManager* schedule = shownSchedule(project)) {
        // The tree is entered at account 0; an account that cannot be reached from there does not
        // appear.
        const TreeAccount root = schedule->getCostAccount(0);
        std::set<int32_t> written;
        if (root.id != -1)
            writeAccountRows(out, *schedule, root, kinds, 0, written);
    }
    out += "</table>\n";
    return out;
}

// Writes one row per code value, grouped by code, with the number of activities that carry it.
wxString ActivityCodeTableModifier::table(const ProjectData& project)
{
    wxString out = kReportTableHead;
    out +=
        "<tr><td><b>Code</b></td><td><b>Value</b></td><td><b>Assigned "
        "Activities</b></td></tr>\n";
    out += "<tr><td colspan=\"3\" bgcolor=\"#000000\"></td></tr>\n";
    std::vector<wxString> names;
    ActivityManager::CodeValueLists lists;
    const ActivityManager* schedule = shownSchedule(project);
    if (schedule)
        schedule->listActivityCodes(names, lists);
    // Without a schedule the names stay empty, so this row is written and the loop below never
    // runs; that is why the loop can use the schedule without a null check.
    if (names.empty())
        out += "<tr><td colspan=\"3\">No activity codes found for this report.</td></tr>\n";
    for (const wxString& name : names) {
        const auto it = lists.find(name);
        if (it == lists.end())
            continue;
        const CodeValueList& values = it->second;
        for (std::size_t i = 0; i < values.size(); ++i) {
            out += "<tr>";
            // The code's name is written in its first row only and spans the others: a code with
            // three values gives three rows and one name cell. A code with an empty list gives no
            // row.
            if (i == 0)
                out += wxString::Format("<td valign=\"top\" rowspan=\"%u\">",
                                        unsigned(values.size())) +
                       escapeHtml(name) + "</td>";
            // Looked up by code and value together, so the same value under two codes is counted
            // separately.
            const auto carriers = schedule->activitiesWithCodeValue({name, values[i]});
            out += "<td>" + escapeHtml(values[i]) + "</td>" +
                   wxString::Format("<td>%u</td></tr>\n", unsigned(carriers.size()));
        }
    }
    out += "</table>\n";
    return out;
}

void CPMCheckerTableModifier::Modify(const char*, size_t, const ctemplate::PerExpandData*,
                                     ctemplate::ExpandEmitter* outbuf, const std::string&) const
{
    // Any argument gives the same table.
    if (const ProjectData* project = currentProject())
        emitHtml(outbuf, table(*project));
}

// The one modifier here that reads its argument, which arrives as UTF-8 and is converted before
// parsing.
void CostAccountTableModifier::Modify(const char*, size_t, const ctemplate::PerExpandData*,
                                      ctemplate::ExpandEmitter* outbuf,
                                      const std::string& arg) const
{
    if (const ProjectData* project = currentProject())
        emitHtml(outbuf, table(*project, qrv::fromUtf8(arg)));
}

void ActivityCodeTableModifier::Modify(const char*, size_t, const ctemplate::PerExpandData*,
                                       ctemplate::ExpandEmitter* outbuf, const std::string&) const
{
    // The argument is ignored, as this table has no options.
    if (const ProjectData* project = currentProject())
        emitHtml(outbuf, table(*project));
}
