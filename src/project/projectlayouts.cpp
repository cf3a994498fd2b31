// The project's layouts and what it asks of the active one.
#include "layout/dateforunit.h"
#include "layout/layoutdata.h"
#include "project/projectdata.h"

bool ProjectData::addLayout(const LayoutPtr& layout)
{
    if (!layout || layouts_.count(layout) > 0 || findLayout(layout->getName()))
        return false;
    layouts_.insert(layout);
    return true;
}

ProjectData::LayoutPtr ProjectData::findLayout(const wxString& name) const
{
    for (const auto& layout : layouts_)
        if (layout->getName() == name)
            return layout;
    return nullptr;
}

bool ProjectData::setActiveLayout(const LayoutPtr& layout)
{
    if (!layout || layouts_.count(layout) == 0)
        return false;
    // Set before the comparisons are cleared and the signal fires, so that receivers asking the
    // project for its active layout get the new one. The signal also fires when the layout was
    // active already.
    activeLayout_ = layout;
    // A layout whose own storepoint left the project (or that never had
    // one) is brought back to the newest storepoint.
    bool keeps = false;
    if (const StorepointPtr own = layout->getStorepoint(); own && hasStorepoint(own))
        for (const Comparison& comparison : layout->comparisons())
            if (comparison.storepoint == own)
                keeps = true;
    // With no storepoint in the project there is nothing to fall back on, so the layout is left as
    // it is; that is the case when the constructor activates the default layout.
    if (!keeps && !storepoints_.empty())
        layout->clearComparisons();
    activeLayoutChanged(layout);
    return true;
}

bool ProjectData::removeLayout(const LayoutPtr& layout)
{
    // The last layout stays, so that the project keeps one to show: with two layouts, removing the
    // active one activates the other and leaves a set of one, and a second removal is refused.
    if (!layout || layouts_.size() < 2 || layouts_.count(layout) == 0)
        return false;
    if (layout == activeLayout_) {
        for (const auto& other : layouts_)
            if (other != layout) {
                setActiveLayout(other);
                // Leave the loop at once: a receiver of the signal may have added a layout, and an
                // insertion can invalidate the iterators of an unordered set.
                break;
            }
    }
    layouts_.erase(layout);
    return true;
}

bool ProjectData::createDefaultLayout()
{
    if (!layouts_.empty())
        return false;
    auto layout = std::make_shared<LayoutData>("Default Layout", this);
    // Must precede the activation, which refuses a layout outside the set. It cannot fail, the set
    // being empty.
    addLayout(layout);
    return setActiveLayout(layout);
}

StorepointPtr ProjectData::shownStorepoint() const
{
    return activeLayout_ ? activeLayout_->getStorepoint() : nullptr;
}

ActivityManager* ProjectData::shownSchedule() const
{
    const Storepoint* shown = activeLayout_ ? activeLayout_->storepoint() : nullptr;
    return shown ? shown->activityManager() : nullptr;
}

bool ProjectData::activeLayoutShows(const StorepointPtr& storepoint) const
{
    // Without the first test a null storepoint would match a layout that shows none.
    return storepoint && activeLayout_ && activeLayout_->getStorepoint() == storepoint;
}

void ProjectData::activeLayoutClearComparisons()
{
    if (activeLayout_)
        activeLayout_->clearComparisons();
}

void ProjectData::activeLayoutShowNewest()
{
    if (activeLayout_)
        activeLayout_->showNewestStorepoint();
}

void ProjectData::activeLayoutShow(const StorepointPtr& storepoint)
{
    if (activeLayout_)
        activeLayout_->setStorepoint(storepoint, false);
}

void ProjectData::setStatusOnMaster(bool on)
{
    // Only this one flag is passed on; switching its partner off is left to the layout.
    if (activeLayout_)
        activeLayout_->setStatusOnMaster(on);
}

void ProjectData::setStatusOnCurrent(bool on)
{
    if (activeLayout_)
        activeLayout_->setStatusOnCurrent(on);
}

void ProjectData::setRetainedLogic(bool on)
{
    if (activeLayout_)
        activeLayout_->setRetainedLogic(on);
}

void ProjectData::setProgressOverride(bool on)
{
    if (activeLayout_)
        activeLayout_->setProgressOverride(on);
}

void ProjectData::setWorkRemaining(bool on)
{
    if (activeLayout_)
        activeLayout_->setWorkRemaining(on);
}

bool ProjectData::workRemaining() const
{
    return activeLayout_ && activeLayout_->workRemaining();
}

wxString ProjectData::formatDate(const boost::posix_time::ptime& t) const
{
    return formatDateForUnit(t, baseUnit_, activeLayout_ ? activeLayout_->getDateFormat()
                                                         : DateFormat());
}
