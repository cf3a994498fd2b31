/*
 * Hit-tests a network node made of overlapping sub-regions and builds the tooltips of nodes, code
 * headings and loose images. Each hit test on a node records which part it found, although the
 * test is const. The node's tooltip reads that record, so it describes the last test run on the
 * same object, and a test has to come first. Copying a node clones its parts, while the view and
 * activity pointers are shared and must outlive every copy.
 */
#include "chart/networkregions.h"

#include <algorithm>

#include <wx/filename.h>

#include "chart/activityregions.h"
#include "chart/visualizerview.h"
#include "layout/layoutdata.h"
#include "layout/looseimage.h"
#include "model/activity.h"
#include "project/projectdata.h"

// --- Node --------------------------------------------------------------------------

MR_NetworkActivity::MR_NetworkActivity(const VisualizerView* view, const Activity* activity,
                                       double anchorX, double anchorY, Parts& parts, double z)
    : MouseRegion(NetworkActivity, z),
      view_(view),
      activity_(activity),
      anchorX_(anchorX),
      anchorY_(anchorY),
      parts_(std::move(parts))
{
    // A moved-from map is valid but not guaranteed to be empty; the clear is what makes it so for
    // the caller.
    parts.clear();
}

MR_NetworkActivity::MR_NetworkActivity(const MR_NetworkActivity& other)
    : MouseRegion(other),
      view_(other.view_),
      activity_(other.activity_),
      anchorX_(other.anchorX_),
      anchorY_(other.anchorY_)
{
    // The parts are uniquely owned, so a copy needs clones under the same keys. A null entry stays
    // null, and the hit tests pass over it.
    for (const auto& [key, region] : other.parts_)
        parts_.emplace(key, region ? region->clone() : nullptr);
}

std::unique_ptr<MouseRegion> MR_NetworkActivity::clone() const
{
    return std::make_unique<MR_NetworkActivity>(*this);
}

const MouseRegion* MR_NetworkActivity::part(int key) const
{
    const auto it = parts_.find(key);
    return it == parts_.end() ? nullptr : it->second.get();
}

bool MR_NetworkActivity::skipped(int key) const
{
    // A skipped part stays in the map and part() still returns it; it only drops out of the hit
    // tests, isInside() included.
    return key == StartHandle && activity_ && activity_->getType() == Activity::FinishMilestone;
}

std::vector<std::pair<int, const MouseRegion*>> MR_NetworkActivity::partsOnTopFirst() const
{
    // The parts overlap: the end boxes are drawn over the ends of the bar
    // (unless the node is so short that the bar is raised over them), and a
    // press belongs to what the user sees where it lands. A lower z lies on
    // top; equal ones keep the order of their keys.
    std::vector<std::pair<int, const MouseRegion*>> order;
    for (const auto& [key, region] : parts_)
        if (region && !skipped(key))
            order.emplace_back(key, region.get());
    // The map yields ascending keys and the stable sort keeps them among equals: keys 1, 2, 3 with
    // z 5, 4, 5 come out as 2, 1, 3.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.second->getZ() < b.second->getZ();
    });
    return order;
}

bool MR_NetworkActivity::contains(double x, double y) const
{
    for (const auto& [key, region] : partsOnTopFirst()) {
        if (region->contains(x, y)) {
            setHitPart(key);
            return true;
        }
    }
    // A miss must reset the key, or the tooltip would still speak of the part hit earlier.
    setHitPart(0);
    return false;
}

bool MR_NetworkActivity::intersects(const RegionRect& rect) const
{
    for (const auto& [key, region] : partsOnTopFirst()) {
        if (region->intersects(rect)) {
            setHitPart(key);
            return true;
        }
    }
    setHitPart(0);
    return false;
}

bool MR_NetworkActivity::isInside(const RegionRect& rect) const
{
    // Every part has to fit, so drawing order is irrelevant and the first one outside settles it.
    for (const auto& [key, region] : parts_) {
        if (region && !skipped(key) && !region->isInside(rect)) {
            setHitPart(0);
            return false;
        }
    }
    // Whole matches neither handle, so a node enclosed by a rectangle gets the general activity
    // text.
    setHitPart(Whole);
    return true;
}

wxString MR_NetworkActivity::getTooltip() const
{
    if (!activity_)
        return {};
    if (hitPart() == StartHandle || hitPart() == FinishHandle)
        return activityEndTooltip(view_, *activity_, hitPart() == StartHandle);
    if (activity_->getDescription().empty())
        return wxString::Format("Activity %s", activity_->getId());
    return wxString::Format("Activity %s - %s", activity_->getId(), activity_->getDescription());
}

// --- Code heading, loose image ---------------------------------------------------------

std::map<wxString, wxString> MR_NetworkCodeHeading::getCodeValues() const
{
    std::map<wxString, wxString> values;
    // A code occurring twice keeps its innermost value, and the map sorts by code name, so path
    // order is lost here.
    for (const auto& [code, value] : path_)
        values[code] = value;
    return values;
}

wxString MR_NetworkCodeHeading::getTooltip() const
{
    wxString text;
    for (const auto& entry : path_) {
        // The test is on the text so far, not the position, so an empty first value leaves no
        // leading separator.
        if (!text.empty())
            text += " > ";
        text += entry.second;
    }
    return text;
}

wxString MR_NetworkLooseImage::getTooltip() const
{
    const ProjectData* project = view_ ? view_->visualizedProject() : nullptr;
    const LayoutData* layout = project ? project->activeLayout() : nullptr;
    const std::shared_ptr<LooseImage> image = layout ? layout->looseImage(id_) : nullptr;
    if (!image)
        return {};
    return "Image: " + wxFileName(image->fileName()).GetFullName();
}
