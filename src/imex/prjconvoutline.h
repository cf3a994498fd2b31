// The outline of an MPX or MS Project XML file: which rows are summaries
// (the project's own summary, task 0; a row flagged Summary; a row the next
// row is indented under, as a recurring task's own row is above its
// occurrences) and which tasks each summary holds. A summary is not work:
// the import makes no activity of it, carries its relationships to its
// tasks and keeps the outline as the value of one activity code.
#pragma once

#include <map>
#include <set>
#include <vector>

#include <wx/string.h>

namespace mpp {
struct project;
}

namespace qrvimp {

class PrjconvOutline {
public:
    explicit PrjconvOutline(const mpp::project& model);

    bool isSummary(int uid) const { return summaries_.count(uid) > 0; }
    bool hasSummaries() const { return !summaries_.empty(); }

    // The tasks a relationship of the file to or from this row joins:
    // a task's own unique ID, or every task under a summary that is not a
    // summary itself (none for a summary without tasks).
    std::vector<int> tasksOf(int uid) const;

    // Whether one of the rows lies under the other (or they are one).
    bool nested(int a, int b) const;

    // The value of the outline code for a task: the name of its nearest
    // summary other than the project's own; empty when there is none.
    // Summaries of one name are told apart by the names above them.
    wxString valueOf(int uid) const;

    // The values in the order of the file's rows.
    const std::vector<wxString>& values() const { return values_; }

private:
    bool isAncestor(int ancestor, int uid) const;
    void nameSummaries(const mpp::project& model, const std::vector<int>& rows);

    std::set<int> summaries_;
    std::set<int> projectSummaries_;
    std::map<int, int> parent_;
    std::map<int, std::vector<int>> tasks_;
    std::map<int, wxString> names_;
    std::vector<wxString> values_;
};

}  // namespace qrvimp
