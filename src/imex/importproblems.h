// Problems an import met without stopping: rows passed over and values
// that could not be read. Each is logged when it is met; the user is told
// once, at the end.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <wx/string.h>

namespace qrvimp {

class ImportProblems {
public:
    // Logs the problem at WARNING and keeps it.
    void add(const wxString& problem);

    std::size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The first problems met, at most kKept.
    const std::vector<wxString>& kept() const { return kept_; }

    // The text shown to the user: the count, the first problems and where
    // to find the rest.
    wxString summary(const wxString& what) const;

    // A word on the whole file the user is told with the problems, before
    // them: what an import made of a file of no tasks, say.
    void setNotice(const wxString& notice) { notice_ = notice; }
    const wxString& notice() const { return notice_; }
    // Whether there is anything to tell: problems or a notice.
    bool hasReport() const { return !empty() || !notice_.empty(); }
    // The notice, then the summary of the problems (`what` as there).
    wxString report(const wxString& what) const;

    static constexpr std::size_t kKept = 200;
    static constexpr std::size_t kShown = 10;

private:
    std::vector<wxString> kept_;
    std::size_t count_ = 0;
    wxString notice_;
};

}  // namespace qrvimp
