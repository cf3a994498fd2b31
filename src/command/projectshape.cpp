#include "command/projectshape.h"

#include <algorithm>
#include <functional>

#include "project/projectdata.h"

namespace {

// The project's own object for `wanted`: the very object when the project
// holds it, else the one of the same identity (an abandoned update puts an
// exact copy in the place of the storepoint it worked on); null when
// neither is there.
StorepointPtr inProject(const ProjectData& project, const StorepointPtr& wanted)
{
    if (!wanted)
        return nullptr;
    if (project.hasStorepoint(wanted))
        return wanted;
    for (const StorepointPtr& storepoint : project.storepointSet())
        if (storepoint && storepoint->identifier == wanted->identifier)
            return storepoint;
    return nullptr;
}

template <class Entry, class Key>
void sortBy(std::vector<Entry>& entries, Key key)
{
    std::sort(entries.begin(), entries.end(), [key](const Entry& a, const Entry& b) {
        return std::less<>()(key(a), key(b));
    });
}

}  // namespace

ProjectShape ProjectShape::of(const ProjectData& project)
{
    ProjectShape shape;
    for (const StorepointPtr& storepoint : project.storepointSet())
        shape.storepoints_.push_back({storepoint, storepoint->getName()});
    sortBy(shape.storepoints_, [](const StorepointEntry& e) { return e.storepoint.get(); });
    for (const auto& layout : project.layouts())
        shape.layouts_.push_back({layout, layout->getName(), layout->getStorepoint(),
                                  layout->comparisons(), layout->bars().styles(),
                                  layout->trackNewest()});
    sortBy(shape.layouts_, [](const LayoutEntry& e) { return e.layout.get(); });
    shape.active_ = project.getActiveLayout();
    return shape;
}

void ProjectShape::restore(ProjectData& project) const
{
    std::vector<StorepointPtr> wanted;
    for (const StorepointEntry& entry : storepoints_) {
        const StorepointPtr there = inProject(project, entry.storepoint);
        wanted.push_back(there ? there : entry.storepoint);
    }
    const std::vector<StorepointPtr> now(project.storepointSet().begin(),
                                         project.storepointSet().end());
    for (const StorepointPtr& storepoint : now)
        if (std::find(wanted.begin(), wanted.end(), storepoint) == wanted.end())
            project.removeStorepoint(storepoint);
    for (const StorepointPtr& storepoint : wanted)
        if (!project.hasStorepoint(storepoint)) {
            storepoint->setProject(&project);
            project.addStorepoint(storepoint);
        }
    for (std::size_t i = 0; i < wanted.size(); ++i)
        wanted[i]->setName(storepoints_[i].name);
    restoreLayouts(project);
}

void ProjectShape::restoreLayouts(ProjectData& project) const
{
    // Names first, so that a layout coming back finds its own name free.
    for (const LayoutEntry& entry : layouts_)
        if (project.layouts().count(entry.layout) > 0)
            entry.layout->setName(entry.name);
    for (const LayoutEntry& entry : layouts_)
        if (project.layouts().count(entry.layout) == 0) {
            entry.layout->setName(entry.name);
            project.addLayout(entry.layout);
        }
    if (active_ && project.getActiveLayout() != active_)
        project.setActiveLayout(active_);
    const ProjectData::LayoutSet layouts = project.layouts();
    for (const auto& layout : layouts) {
        const bool kept = std::any_of(layouts_.begin(), layouts_.end(),
                                      [&](const LayoutEntry& e) { return e.layout == layout; });
        if (!kept)
            project.removeLayout(layout);
    }
    for (const LayoutEntry& entry : layouts_)
        restoreLayout(project, entry);
}

ProjectShape ProjectShape::withStorepointFor(const StorepointPtr& gone,
                                             const StorepointPtr& replacement,
                                             const StorepointPtr& newest) const
{
    ProjectShape shape = *this;
    if (!gone)
        return shape;
    for (LayoutEntry& entry : shape.layouts_) {
        // A layout that follows the newest storepoint took up `gone` in the
        // place of the one that was the newest before, and goes back to the
        // newest there.
        const StorepointPtr& taking = entry.trackNewest ? newest : replacement;
        if (!taking || taking == gone)
            continue;
        if (entry.shown == gone)
            entry.shown = taking;
        LayoutData::Comparisons& list = entry.comparisons;
        const auto isGone = [&](const Comparison& c) { return c.storepoint == gone; };
        // The storepoint updated is back as its copy, of the same identity.
        const auto isTaking = [&](const Comparison& c) {
            return c.storepoint && c.storepoint->identifier == taking->identifier;
        };
        if (std::none_of(list.begin(), list.end(), isGone))
            continue;
        list.erase(std::remove_if(list.begin(), list.end(), isTaking), list.end());
        for (Comparison& comparison : list)
            if (comparison.storepoint == gone) {
                comparison.storepoint = taking;
                comparison.setName(taking->getName());
            }
    }
    return shape;
}

void ProjectShape::restoreLayout(ProjectData& project, const LayoutEntry& entry) const
{
    LayoutData& layout = *entry.layout;
    LayoutData::Comparisons comparisons;
    for (Comparison comparison : entry.comparisons) {
        comparison.storepoint = inProject(project, comparison.storepoint);
        if (comparison.storepoint)
            comparisons.push_back(comparison);
    }
    StorepointPtr shown = inProject(project, entry.shown);
    if (!shown && !comparisons.empty())
        shown = comparisons.front().storepoint;
    if (!shown)
        shown = project.newestStorepoint();
    // Following the newest storepoint refuses any other: it is let go while
    // the layout is put back, and taken up again after.
    layout.setTrackNewest(false);
    layout.setComparisons(comparisons, shown);
    if (entry.trackNewest)
        layout.setTrackNewest(true);
    // The very style objects the comparisons had, unless a comparison could
    // not come back: then the styles are built for those that did.
    if (comparisons.size() == entry.comparisons.size()) {
        layout.bars().replaceStyles(entry.styles);
        layout.ensureComparisonBars();
    } else {
        layout.syncComparisonBars();
    }
    layout.setModified(true);
}

bool ProjectShape::operator==(const ProjectShape& other) const
{
    if (active_ != other.active_ || storepoints_.size() != other.storepoints_.size() ||
        layouts_.size() != other.layouts_.size())
        return false;
    for (std::size_t i = 0; i < storepoints_.size(); ++i)
        if (storepoints_[i].storepoint != other.storepoints_[i].storepoint ||
            storepoints_[i].name != other.storepoints_[i].name)
            return false;
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        const LayoutEntry& a = layouts_[i];
        const LayoutEntry& b = other.layouts_[i];
        if (a.layout != b.layout || a.name != b.name || a.shown != b.shown ||
            a.comparisons != b.comparisons || a.styles != b.styles ||
            a.trackNewest != b.trackNewest)
            return false;
    }
    return true;
}
