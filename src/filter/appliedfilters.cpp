/*
 * Runs an ordered chain of filters over a set of activities and edits that chain. evaluate builds
 * a result set entry by entry, apply turns that set back into a list in the caller's order, and
 * passes runs apply on a list of one. The editing methods work on entries_ alone, whose order is
 * the order of evaluation, so moving an entry can change what is selected.
 */
#include "filter/appliedfilters.h"

#include <algorithm>
#include <utility>

bool operator==(const AppliedFilter& a, const AppliedFilter& b)
{
    // Modes compare as whole numbers: 1 and 3 differ here, although evaluate treats both as
    // Include.
    return a.sampleAll == b.sampleAll && a.combineMode == b.combineMode && a.filter == b.filter;
}

AppliedFilters::AppliedFilters(ProjectContext* project) : project_(project)
{
}

bool AppliedFilters::evaluate(const ActivitySet& all, ActivitySet& result) const
{
    // The result is not cleared first. Whatever the caller left in it would count as selected and
    // be sampled by later entries, so apply passes a fresh set.
    if (entries_.empty()) {
        result.insert(all.begin(), all.end());
        return true;
    }

    ActivityFilter(entries_.front().filter).apply(project_, all, result);

    for (std::size_t i = 1; i < entries_.size(); ++i) {
        const AppliedFilter& entry = entries_[i];
        ActivitySet working;
        ActivityFilter filter(entry.filter);
        if (entry.sampleAll) {
            filter.apply(project_, all, working);
        } else {
            // The filter reads the result while it is the input.
            const ActivitySet sample = result;
            filter.apply(project_, sample, working);
        }

        // The bits are tested in this order, so a mode of 6 excludes and never reaches Invert.
        if (entry.combineMode & AppliedFilter::Include) {
            if (entry.sampleAll)
                result.insert(working.begin(), working.end());
            else
                result = std::move(working);
        } else if (entry.combineMode & AppliedFilter::Exclude) {
            for (const Activity* a : working)
                result.erase(a);
        } else if (entry.combineMode & AppliedFilter::Invert) {
            // erase returns 0 for an activity that was not in the result, which is then added. A
            // result {a, b} with a selection {b, c} becomes {a, c}.
            for (const Activity* a : working)
                if (!result.erase(a))
                    result.insert(a);
        }
    }
    return true;
}

bool AppliedFilters::apply(const std::vector<const Activity*>& in,
                           std::vector<const Activity*>& out) const
{
    const ActivitySet all(in.begin(), in.end());
    ActivitySet result;
    const bool evaluated = evaluate(all, result);

    const bool hiding = displayMode_ == Hide;
    // The output must not be the same vector as the input, because it is emptied before the input
    // is walked.
    out.clear();
    // The cap keeps the unsigned subtraction from wrapping round. With 5 activities given and 2
    // selected, hiding reserves room for 3.
    out.reserve(hiding ? all.size() - std::min(all.size(), result.size()) : result.size());
    ActivitySet emitted;
    for (const Activity* a : in) {
        // count gives 0 or 1, so comparing it with the flag keeps members when showing and
        // non-members when hiding. The insert fails for a repeat: A, B, A comes out as A, B.
        if (result.count(a) != hiding && emitted.insert(a).second)
            out.push_back(a);
    }
    return evaluated;
}

bool AppliedFilters::passes(const Activity* activity) const
{
    std::vector<const Activity*> out;
    apply({activity}, out);
    return !out.empty();
}

bool AppliedFilters::addFilter(const AppliedFilter& entry)
{
    entries_.push_back(entry);
    return true;
}

bool AppliedFilters::removeFilter(std::size_t index)
{
    if (index >= entries_.size())
        return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool AppliedFilters::removeFilter(const wxString& name)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->filter.getName() == name) {
            // Erasing invalidates the iterator, so the loop must end here.
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

bool AppliedFilters::moveUp(std::size_t index)
{
    if (index == 0 || index >= entries_.size())
        return false;
    std::swap(entries_[index], entries_[index - 1]);
    return true;
}

bool AppliedFilters::moveDown(std::size_t index)
{
    // The empty test has to come first: size() - 1 on an empty vector wraps to the largest value
    // and would let an index through.
    if (entries_.empty() || index >= entries_.size() - 1)
        return false;
    std::swap(entries_[index], entries_[index + 1]);
    return true;
}

bool AppliedFilters::getFilters(std::vector<AppliedFilter>& out) const
{
    out = entries_;
    return true;
}

bool AppliedFilters::setFilters(const std::vector<AppliedFilter>& entries)
{
    // Replaces the whole chain but leaves the display mode as it was.
    entries_ = entries;
    return true;
}

bool AppliedFilters::clear()
{
    entries_.clear();
    return true;
}

bool operator==(const AppliedFilters& a, const AppliedFilters& b)
{
    if (a.getDisplayMode() != b.getDisplayMode() || a.count() != b.count())
        return false;
    // Entries compare in order, so the same filters in another order make the chains unequal.
    std::vector<AppliedFilter> x, y;
    a.getFilters(x);
    b.getFilters(y);
    return x == y;
}
