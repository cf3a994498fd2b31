#include "imex/prjconvoutline.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "convert/project.h"
#include "imex/prjconvvalues.h"

namespace qrvimp {

namespace {

// Above every level a file gives: the project's own summary holds them all.
constexpr int kProjectLevel = INT_MIN / 2;

// The text of an extra column of the file (MPX keeps "Summary" and
// "Outline Number" there); empty when the file has no such column.
const std::string& extraText(const mpp::project& model, const mpp::task& t, const char* column)
{
    static const std::string none;
    for (std::size_t k = 0; k < model.task_field_names.size() && k < t.extra_text.size(); ++k)
        if (model.task_field_names[k] == column)
            return t.extra_text[k];
    return none;
}

bool flagged(const std::string& text)
{
    wxString flag = wxOf(text).Trim(true).Trim(false).Lower();
    return flag == "1" || flag == "yes" || flag == "true" || flag == "y";
}

// The row's outline level: its own, else the depth of its outline number
// ("1.2.3" is level 3), else the top level.
int levelOf(const mpp::project& model, const mpp::task& t)
{
    if (t.id == 0)
        return kProjectLevel;
    const std::string& level = t.outline_level;
    if (!level.empty()) {
        char* end = nullptr;
        const long value = std::strtol(level.c_str(), &end, 10);
        if (end && *end == '\0' && value >= 0 && value < 1000)
            return int(value);
    }
    std::string number = t.outline_number;
    if (number.empty())
        number = extraText(model, t, "Outline Number");
    if (!number.empty())
        return int(std::count(number.begin(), number.end(), '.')) + 1;
    return 1;
}

}  // namespace

PrjconvOutline::PrjconvOutline(const mpp::project& model)
{
    // The file's rows in their order: by ID, blank rows left out.
    std::vector<const mpp::task*> rows;
    for (const auto& entry : model.tasks)
        if (entry.second && !entry.second->is_null)
            rows.push_back(entry.second.get());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const mpp::task* a, const mpp::task* b) { return a->id < b->id; });

    std::vector<int> levels;
    for (const mpp::task* t : rows)
        levels.push_back(levelOf(model, *t));

    // Open summaries, outermost first.
    std::vector<std::pair<int, int>> open;  // level, unique ID
    std::vector<int> order;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const mpp::task& t = *rows[i];
        const int level = levels[i];
        while (!open.empty() && open.back().first >= level)
            open.pop_back();
        if (!open.empty())
            parent_[t.uid] = open.back().second;
        // A recurring task's own row is marked recurring like each of its
        // occurrences: it is a summary by the occurrences indented under
        // it, while the occurrences are work.
        const bool indentedUnder = i + 1 < rows.size() && levels[i + 1] > level;
        const bool summary =
            t.id == 0 || t.summary || indentedUnder || flagged(extraText(model, t, "Summary"));
        if (!summary)
            continue;
        summaries_.insert(t.uid);
        if (t.id == 0)
            projectSummaries_.insert(t.uid);
        else
            order.push_back(t.uid);
        open.emplace_back(level, t.uid);
    }

    // Every task under a summary, at any depth.
    for (const mpp::task* t : rows) {
        if (summaries_.count(t->uid))
            continue;
        for (auto up = parent_.find(t->uid); up != parent_.end(); up = parent_.find(up->second))
            tasks_[up->second].push_back(t->uid);
    }
    nameSummaries(model, order);
}

void PrjconvOutline::nameSummaries(const mpp::project& model, const std::vector<int>& rows)
{
    std::map<int, wxString> own;
    std::map<wxString, int> uses;
    for (int uid : rows) {
        const mpp::task& t = *model.tasks.at(uid);
        wxString name = wxOf(t.name).Trim(true).Trim(false);
        if (name.empty())
            name = wxString::Format("Task %d", t.id);
        own[uid] = name;
        ++uses[name];
    }
    // One name for two summaries would merge their tasks: such names are
    // told apart by the summaries above them, as "Building A / Design".
    std::map<wxString, int> pathUses;
    for (int uid : rows) {
        wxString name = own[uid];
        if (uses[name] > 1)
            for (auto up = parent_.find(uid);
                 up != parent_.end() && !projectSummaries_.count(up->second);
                 up = parent_.find(up->second))
                name = own[up->second] + " / " + name;
        names_[uid] = name;
        ++pathUses[name];
    }
    // Rows of one name under one parent as well: each its own value.
    for (int uid : rows) {
        if (pathUses[names_[uid]] > 1)
            names_[uid] += wxString::Format(" (row %d)", model.tasks.at(uid)->id);
        values_.push_back(names_[uid]);
    }
}

std::vector<int> PrjconvOutline::tasksOf(int uid) const
{
    if (!isSummary(uid))
        return {uid};
    const auto found = tasks_.find(uid);
    return found == tasks_.end() ? std::vector<int>() : found->second;
}

bool PrjconvOutline::isAncestor(int ancestor, int uid) const
{
    for (auto up = parent_.find(uid); up != parent_.end(); up = parent_.find(up->second))
        if (up->second == ancestor)
            return true;
    return false;
}

bool PrjconvOutline::nested(int a, int b) const
{
    return a == b || isAncestor(a, b) || isAncestor(b, a);
}

wxString PrjconvOutline::valueOf(int uid) const
{
    const auto up = parent_.find(uid);
    if (up == parent_.end() || projectSummaries_.count(up->second))
        return wxString();
    const auto name = names_.find(up->second);
    return name == names_.end() ? wxString() : name->second;
}

}  // namespace qrvimp
