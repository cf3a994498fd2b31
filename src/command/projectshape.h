// What the storepoint and layout windows change of a project, taken whole:
// which storepoints and layouts the project holds and their names, which
// layout is active, and what each layout shows (its storepoint, its
// comparisons with their bar styles, whether it follows the newest
// storepoint). A shape taken before a change and one taken after it are
// the two ends of one undoable step.
//
// The objects themselves are held, not copies: a storepoint or layout a
// change removes lives on in the shape and comes back as the very object
// the commands bound to it know. A storepoint that an abandoned update has
// replaced by its exact copy (the same identity) is found again through
// that identity.
#pragma once

#include <memory>
#include <vector>

#include <wx/string.h>

#include "layout/layoutdata.h"
#include "model/storepoint.h"

class ProjectData;

class ProjectShape {
public:
    // The project as it stands now.
    static ProjectShape of(const ProjectData& project);

    // Puts the project back into this shape: storepoints and layouts the
    // shape lacks leave, those it holds come back, then names, the active
    // layout and every layout's storepoint, comparisons and styles are set
    // as they were. A storepoint of the shape that is in the project under
    // another object of the same identity is taken as that object; one
    // neither there nor held falls out of the comparisons.
    void restore(ProjectData& project) const;
    // Only the layouts as they were, over the storepoints the project holds
    // now: comparisons of storepoints it no longer holds are left out.
    void restoreLayouts(ProjectData& project) const;
    // This shape with `replacement` in the place of `gone` wherever a layout
    // shows or compares it (named after `replacement`), and `newest` in a
    // layout that follows the newest storepoint; a layout that compared
    // both keeps one comparison, where `gone` was. A cancelled update's
    // child leaves this way: the layouts return to what they showed before
    // it was made.
    ProjectShape withStorepointFor(const StorepointPtr& gone, const StorepointPtr& replacement,
                                   const StorepointPtr& newest) const;

    bool operator==(const ProjectShape& other) const;
    bool operator!=(const ProjectShape& other) const { return !(*this == other); }

private:
    struct StorepointEntry {
        StorepointPtr storepoint;
        wxString name;
    };
    struct LayoutEntry {
        std::shared_ptr<LayoutData> layout;
        wxString name;
        StorepointPtr shown;
        LayoutData::Comparisons comparisons;
        std::vector<std::shared_ptr<BarDrawingInfo>> styles;
        bool trackNewest = false;
    };

    void restoreLayout(ProjectData& project, const LayoutEntry& entry) const;

    std::vector<StorepointEntry> storepoints_;
    std::vector<LayoutEntry> layouts_;
    std::shared_ptr<LayoutData> active_;
};
