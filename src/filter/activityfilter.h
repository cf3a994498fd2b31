// A named list of criteria that an activity passes when all of them match
// (matches-all) or when any one does. A value type: copies own copies of
// the criteria. The project keeps a library of filters and layouts apply
// copies of them.
#pragma once

#include <vector>

#include <wx/string.h>

#include "filter/activityset.h"

class Criteria;
class ProjectContext;
class TiXmlElement;
class TiXmlNode;

class ActivityFilter {
public:
    // No criteria, empty name, matches-all.
    ActivityFilter();
    ActivityFilter(const wxString& name, bool matchesAll);
    // Deep copies; a criterion of unknown type code is not copied.
    ActivityFilter(const ActivityFilter& other);
    ActivityFilter& operator=(const ActivityFilter& other);
    ActivityFilter(ActivityFilter&& other) noexcept;
    ActivityFilter& operator=(ActivityFilter&& other) noexcept;
    ~ActivityFilter();

    wxString getName() const { return name_; }
    bool matchesAll() const { return matchesAll_; }
    // The filter editor names a filter and sets its mode; names are not
    // checked here.
    void setName(const wxString& name) { name_ = name; }
    void setMatchesAll(bool matchesAll) { matchesAll_ = matchesAll; }

    // Appends a copy (the caller keeps its own); false, with nothing added,
    // for a criterion of unknown type code.
    bool addCriteria(const Criteria& criteria);
    // The filter's own pointers in order; the filter keeps owning them.
    bool getCriteria(std::vector<Criteria*>& out) const;
    // Takes over a list of pointers, as the filter editor hands back what
    // getCriteria gave it after editing: held criteria that are not in the
    // list are deleted, the others are kept in the list's order and the
    // new ones are owned from now on. Null pointers and repeats of a
    // pointer are skipped, logged at ERROR. True.
    bool setCriteria(const std::vector<Criteria*>& criteria);
    std::size_t criteriaCount() const { return criteria_.size(); }

    // Adds to `out` (not emptied first) the activities of `in` that pass.
    // Each test consults the schedule the project shows at that moment
    // (none without a project). An activity-code criterion that turns out
    // invalid is dropped from this filter on the spot: it neither matches
    // nor blocks. Without criteria everything passes in matches-all mode
    // and nothing otherwise.
    void apply(const ProjectContext* project, const ActivitySet& in, ActivitySet& out);

    // Appends an "activityfilter" element with one "criteria" child per
    // criterion. True.
    bool write(TiXmlNode& parent) const;
    // Replaces name, mode and criteria from an "activityfilter" element;
    // matches-all only when "matchesall" says "true" in any letter case.
    // Criteria of unknown type texts and other children are skipped. True.
    bool read(const TiXmlElement& element);

private:
    void deleteCriteria();

    std::vector<Criteria*> criteria_;
    wxString name_;
    bool matchesAll_ = true;
};

// Same name, mode and criteria in the same order (see sameCriteria).
bool operator==(const ActivityFilter& a, const ActivityFilter& b);
inline bool operator!=(const ActivityFilter& a, const ActivityFilter& b)
{
    return !(a == b);
}
