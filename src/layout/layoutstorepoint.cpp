// The storepoint a layout shows and the storepoints compared beside it.
#include <stdexcept>

#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/projectcontext.h"
#include "model/storepoint.h"

namespace {
const char* const kStandardBar = "Bar Activity";
}

bool LayoutData::setStorepoint(const StorepointPtr& storepoint, bool resetComparisons)
{
    if (trackNewest_ && storepoint != newestStorepoint())
        return false;

    const bool changed = storepoint != storepoint_;
    storepoint_ = storepoint;

    // No storepoint (a project without any) gets no comparison: every
    // comparison must name a storepoint the bars can be drawn from.
    if (resetComparisons)
        comparisons_.clear();
    if (storepoint)
        addComparison(storepoint, true);

    syncComparisonBars();

    if (changed) {
        if (const ActivityManager* manager = shownManager()) {
            codeOptions_.rebind(*manager);
            codeOptions_.sync(*manager);
        }
        storepointChanged_(storepoint);
    }
    modified_ = true;
    return true;
}

bool LayoutData::showNewestStorepoint()
{
    return setStorepoint(newestStorepoint(), false);
}

void LayoutData::setTrackNewest(bool on)
{
    const bool before = trackNewest_;
    const bool wasModified = modified_;
    if (!trackNewest_ && on)
        replaceStorepoint(storepoint_, newestStorepoint());
    trackNewest_ = on;
    if (on)
        showNewestStorepoint();
    // A change marks the layout; setting the value it had keeps whatever
    // was marked before (an earlier unsaved change stays marked).
    modified_ = wasModified || before != on;
}

bool LayoutData::replaceStorepoint(const StorepointPtr& oldStorepoint,
                                   const StorepointPtr& newStorepoint)
{
    if (oldStorepoint == newStorepoint)
        return false;
    // A layout that follows the newest storepoint cannot show an older one:
    // moving the shown storepoint's comparison to it would leave the shown
    // storepoint without its own comparison, which every drawing needs.
    if (storepoint_ == oldStorepoint && trackNewest_ && newStorepoint != newestStorepoint())
        return false;

    bool changed = false;
    std::optional<std::size_t> previousOfNew;
    for (std::size_t i = 0; i < comparisons_.size(); ++i) {
        Comparison& c = comparisons_[i];
        if (c.storepoint == newStorepoint)
            previousOfNew = i;
        if (c.storepoint == oldStorepoint) {
            c.storepoint = newStorepoint;
            c.setName(newStorepoint ? newStorepoint->getName() : wxString());
            changed = true;
        }
    }
    if (previousOfNew)
        comparisons_.erase(comparisons_.begin() + static_cast<std::ptrdiff_t>(*previousOfNew));

    if (storepoint_ == oldStorepoint)
        setStorepoint(newStorepoint, false);
    return changed;
}

void LayoutData::setComparisons(const Comparisons& comparisons, const StorepointPtr& shown)
{
    comparisons_ = comparisons;
    if (shown)
        setStorepoint(shown, false);
    modified_ = true;
}

void LayoutData::clearComparisons()
{
    comparisons_.clear();
    showNewestStorepoint();
    modified_ = true;
}

bool LayoutData::addComparison(const StorepointPtr& storepoint, bool setModified)
{
    if (hasComparison(storepoint))
        return false;
    const std::shared_ptr<BarDrawingInfo> style = bar(kStandardBar);
    const wxColour colour = style->bar.body ? style->bar.body->colour : wxColour();
    comparisons_.emplace_back(storepoint, colour, storepoint ? storepoint->getName() : wxString());
    if (setModified)
        modified_ = true;
    return true;
}

bool LayoutData::hasComparison(const StorepointPtr& storepoint) const
{
    for (const Comparison& c : comparisons_)
        if (c.storepoint == storepoint)
            return true;
    return false;
}

const Comparison& LayoutData::keyComparison() const
{
    if (storepoint_)
        for (const Comparison& c : comparisons_)
            if (c.storepoint == storepoint_)
                return c;
    throw std::runtime_error("no key storepoint");
}

std::size_t LayoutData::keyComparisonIndex() const
{
    if (!storepoint_)
        return 0;
    for (std::size_t i = 0; i < comparisons_.size(); ++i)
        if (comparisons_[i].storepoint == storepoint_)
            return i + 1;
    return 0;
}

boost::signals2::connection LayoutData::connectStorepointChanged(const StorepointChangedSlot& slot)
{
    return storepointChanged_.connect(slot);
}

void LayoutData::onStorepointAdded(const StorepointPtr& added)
{
    if (!storepoint_ || !trackNewest_)
        return;
    if (added && added == newestStorepoint() && added != storepoint_)
        replaceStorepoint(storepoint_, added);
}

void LayoutData::onStorepointRemoved(const StorepointPtr& removed)
{
    auto it = comparisons_.begin();
    while (it != comparisons_.end() && it->storepoint != removed)
        ++it;
    if (it == comparisons_.end())
        return;
    const bool wasShown = removed == storepoint_;
    comparisons_.erase(it);
    if (wasShown) {
        if (comparisons_.empty())
            showNewestStorepoint();
        else if (!setStorepoint(comparisons_.front().storepoint, false))
            // Tracking the newest storepoint refuses an older one; never
            // keep showing a storepoint the project no longer has.
            showNewestStorepoint();
    }
    if (comparisons_.empty())
        showNewestStorepoint();
}
