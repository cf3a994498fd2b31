/*
 * Logs each problem as it arrives but keeps only the first kKept texts, so the closing message to
 * the user combines a full count with a bounded list.
 */
#include "imex/importproblems.h"

#include <glog/logging.h>

#include "base/text.h"

namespace qrvimp {

void ImportProblems::add(const wxString& problem)
{
    LOG(WARNING) << qrv::toUtf8(problem);
    ++count_;
    if (kept_.size() < kKept)
        kept_.push_back(problem);
}

wxString ImportProblems::summary(const wxString& what) const
{
    wxString text =
        wxString::Format("%s, but %zu value(s) or row(s) could not be read:", what, count_);
    for (std::size_t i = 0; i < kept_.size() && i < kShown; ++i)
        text += "\n- " + kept_[i];
    // With 12 problems, ten are listed and this line reports 2 more.
    if (count_ > kShown)
        text += wxString::Format("\n... and %zu more (see the log).", count_ - kShown);
    return text;
}

wxString ImportProblems::report(const wxString& what) const
{
    if (empty())
        return notice_;
    return notice_.empty() ? summary(what) : notice_ + "\n\n" + summary(what);
}

}  // namespace qrvimp
