// The filters a layout applies: copies of library filters chained by
// include, exclude and invert steps, and what is done with the result
// (show, hide, highlight or select).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "filter/activityfilter.h"
#include "filter/activityset.h"

class Activity;
class ProjectContext;
class TiXmlElement;
class TiXmlNode;

// One step of the chain.
struct AppliedFilter {
    // Bit flags; the first bit set counts.
    enum CombineMode : int32_t {
        Include = 1,
        Exclude = 2,
        Invert = 4,
    };

    AppliedFilter() = default;
    AppliedFilter(const ActivityFilter& filter_, bool sampleAll_, int32_t combineMode_)
        : filter(filter_), sampleAll(sampleAll_), combineMode(combineMode_)
    {
    }

    ActivityFilter filter;
    // True: the filter tests every activity given ("all"); false: only the
    // result so far ("working").
    bool sampleAll = true;
    int32_t combineMode = Include;
};

bool operator==(const AppliedFilter& a, const AppliedFilter& b);
inline bool operator!=(const AppliedFilter& a, const AppliedFilter& b)
{
    return !(a == b);
}

class AppliedFilters {
public:
    enum DisplayMode : int32_t {
        Show = 1,
        Hide = 2,
        Highlight = 4,
        Select = 8,
    };

    // No entries, showing. The project is not owned; its shown schedule is
    // what the criteria consult.
    explicit AppliedFilters(ProjectContext* project);

    ProjectContext* getProject() const { return project_; }
    // When the layout moves to another project.
    void setProject(ProjectContext* project) { project_ = project; }
    int32_t getDisplayMode() const { return displayMode_; }
    void setDisplayMode(int32_t mode) { displayMode_ = mode; }

    // Adds to `result` what the chain selects from `all`. Without entries
    // that is all of it. The first entry's filter selects from all (its
    // sample set and mode are not used); each further entry's filter
    // selects from all or from the result so far, and its selection is
    // included (united when sampling all, taking the place of the result
    // when sampling the result), excluded or inverted (symmetric
    // difference). Filters run as copies, so the entries never change.
    // True.
    bool evaluate(const ActivitySet& all, ActivitySet& result) const;
    // The activities of `in` the display mode acts on: the chain's result,
    // or when hiding the activities it leaves. Each once, in the order of
    // their first place in `in`. Returns what evaluate returned.
    bool apply(const std::vector<const Activity*>& in, std::vector<const Activity*>& out) const;
    // apply on the activity alone keeps it (when hiding: it is not hidden).
    bool passes(const Activity* activity) const;

    std::size_t count() const { return entries_.size(); }
    // Appends a copy. True.
    bool addFilter(const AppliedFilter& entry);
    // False for an index that denotes no entry.
    bool removeFilter(std::size_t index);
    // Removes the first entry whose filter has exactly this name; false
    // when none has.
    bool removeFilter(const wxString& name);
    // False for the first (last) entry and for an index that denotes none.
    bool moveUp(std::size_t index);
    bool moveDown(std::size_t index);
    // Copies of the entries. True.
    bool getFilters(std::vector<AppliedFilter>& out) const;
    bool setFilters(const std::vector<AppliedFilter>& entries);
    bool clear();

    // Appends an "appliedfilters" element with one "appliedfilter" child
    // per entry. True.
    bool write(TiXmlNode& parent) const;
    // Appends the entries of an "appliedfilters" element behind those held
    // and takes its display mode when it names one; an entry without an
    // "activityfilter" child is skipped. True.
    bool read(const TiXmlElement& element);

private:
    ProjectContext* project_;
    std::vector<AppliedFilter> entries_;
    int32_t displayMode_ = Show;
};

// Same entries and display mode; the project is not compared.
bool operator==(const AppliedFilters& a, const AppliedFilters& b);
inline bool operator!=(const AppliedFilters& a, const AppliedFilters& b)
{
    return !(a == b);
}
