/*
 * Turns the active layout's filtered, sorted activities into diagram nodes, links and note
 * anchors, and answers geometry questions about them. organize works in two passes: the first
 * creates and indexes the nodes with their lines, the second links them to successors that can by
 * then be looked up. items_ holds the nodes and, during a drag, loose copies appended behind them;
 * the index is filled with nodes only, so code that needs the copies scans items_. lineCount_ and
 * extraLines_ are set by organize and then feed extent and rowCount. Later link edits go through
 * the predecessor's node.
 */
#include "organize/networkorganization.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/projectcontext.h"
#include "model/relationship.h"
#include "model/storepoint.h"
#include "organize/networkitems.h"
#include "organize/organizationview.h"

namespace {

using ActivitySetOf = std::unordered_set<const Activity*>;

// The line height at zoom 1 when there is no layout to ask.
constexpr unsigned kDefaultLineHeight = 40;

bool isNode(const OrganizedItem& item)
{
    return item.kind() == OrganizedItemKind::NetworkActivity;
}

bool isLoose(const OrganizedItem& item)
{
    return item.kind() == OrganizedItemKind::LooseNetworkActivity;
}

// The cast is unchecked, so the item must derive from OrganizedActivity. The result is the
// activity of the item's own storepoint and can be null, so test it before following it.
const Activity* activityOf(const OrganizedItem& item)
{
    return static_cast<const OrganizedActivity&>(item).activity();
}

}  // namespace

NetworkOrganization::NetworkOrganization(ProjectContext* project)
    : Organization(project, OrganizationKind::Network)
{
}

NetworkOrganization::~NetworkOrganization() = default;

unsigned NetworkOrganization::lineHeight() const
{
    const LayoutData* layout = project() ? project()->activeLayout() : nullptr;
    const double height = layout ? layout->networkLineHeight() : kDefaultLineHeight;
    const double zoom = view() ? view()->zoom() : 1.0;
    // With no layout and zoom 0.33, 40 * 0.33 = 13.2 becomes 13; at zoom 0.01 the 0.4 becomes 0
    // and the result is raised to 1. The upper cap is there because converting a double beyond the
    // range of unsigned is undefined.
    const double h = std::trunc(height * zoom);
    // A line is never less than one unit: a small line height at the
    // smallest zoom (or a zoom that is no number) would truncate to none,
    // and the diagram's lines are found by dividing by it.
    return h >= 1.0 ? static_cast<unsigned>(std::min(h, 4294967295.0)) : 1u;
}

bool NetworkOrganization::organize()
{
    // Reset before the early exit, so that a failed organize leaves the extent of one empty line
    // and not that of the previous diagram.
    lineCount_ = 1.0;
    extraLines_ = 0.0;

    LayoutData* layout = project() ? project()->activeLayout() : nullptr;
    const ActivityManager* schedule =
        layout && layout->storepoint() ? layout->storepoint()->activityManager() : nullptr;
    if (schedule == nullptr) {
        clearItems();
        visibleActivityCount_ = 0;
        return false;
    }

    std::vector<const Activity*> all;
    schedule->listActivities(all, false);
    const LayoutData::Comparisons comparisons = layout->comparisons();
    std::vector<const Activity*> sorted;
    layout->appliedFilters().apply(all, sorted);
    // This order also decides how unplaced nodes are stacked, since they are numbered in it.
    // std::sort does not keep equal elements in their earlier order, so any tie that matters must
    // be settled by the comparator.
    std::sort(sorted.begin(), sorted.end(), layout->sortComparator());

    clearItems();

    int32_t unplaced = 0;
    for (const Activity* a : sorted) {
        auto node = std::make_unique<OrganizedNetworkActivity>();
        for (const Comparison& c : comparisons) {
            if (!c.storepoint)
                continue;
            node->addActivity(c.storepoint, a, c.storepoint.get() == layout->storepoint());
        }
        // A comparison list without the layout's own storepoint would leave
        // the node without an activity of its own.
        if (!node->storepoint())
            node->addActivity(layout->getStorepoint(), a, true);

        const int32_t line = layout->networkLine(a->getId());
        // Lines count from 1; a stored 0 is no line and is treated like a
        // negative one.
        if (line <= 0) {
            node->line = -1;
            node->unplacedIndex = unplaced++;
        } else {
            node->line = line;
            lineCount_ = std::max(lineCount_, static_cast<double>(line));
        }
        node->visible = true;
        // The index takes the plain pointer before the move below empties `node`; the object
        // itself stays at the same address when its unique_ptr is moved.
        activityIndex_.set(a, node.get());
        items_.push_back(std::move(node));
    }
    extraLines_ = unplaced > 0 ? unplaced + 1.0 : 0.0;

    // Links need a pass of their own: a successor may sort after its predecessor, and
    // linkSuccessor drops a link whose successor is not in the index yet.
    for (const auto& item : items_) {
        auto& node = static_cast<OrganizedNetworkActivity&>(*item);
        node.successors.clear();
        if (!node.visible || node.activity() == nullptr)
            continue;
        for (const Relationship& r : node.activity()->successors()) {
            linkSuccessor(node, r, *schedule);
        }
    }

    anchorNotes();
    visibleActivityCount_ = static_cast<int>(getActivities().size());
    return true;
}

// The caller must pass the node of the relationship's predecessor; this is not checked. A
// successor that the filters left out has no node, so its link is silently dropped.
void NetworkOrganization::linkSuccessor(OrganizedNetworkActivity& node, const Relationship& r,
                                        const ActivityManager& schedule)
{
    const OrganizedActivity* target = itemOf(r.getSuccessor());
    if (target == nullptr || !isNode(*target))
        return;
    const auto& successor = static_cast<const OrganizedNetworkActivity&>(*target);
    if (!successor.visible)
        return;

    NetworkSuccessor link;
    link.successor = r.getSuccessor();
    link.lag = r.getLag();
    // Read once, here: nothing in this class renews the link's line before the next organize.
    link.line = successor.signedLine();
    link.driving = r.isDriving(schedule.calendarOf(r.getPredecessor()));
    link.type = r.getType();
    node.successors.push_back(link);
}

// Must run after the nodes have their lines, because the anchors are taken from them.
void NetworkOrganization::anchorNotes()
{
    if (view() == nullptr)
        return;
    std::vector<AnchoredNote*> notes;
    view()->collectNotes(AnchoredNote::Loop, notes);
    for (AnchoredNote* note : notes) {
        const Relationship* r = note->noteRelationship();
        if (r == nullptr)
            continue;
        // The scan goes on after a match, so if several nodes showed the predecessor, the last of
        // them would be the last to set the anchor.
        for (const auto& item : items_) {
            if (!isNode(*item) || activityOf(*item) != r->getPredecessor())
                continue;
            note->setAnchor(static_cast<const OrganizedNetworkActivity&>(*item).signedLine(),
                            AnchoredNote::NetworkLine);
        }
    }

    // collectNotes appends, so without this the loop notes would be gone through again as checker
    // notes.
    notes.clear();
    view()->collectNotes(AnchoredNote::Checker, notes);
    for (AnchoredNote* note : notes) {
        const OrganizedActivity* item = itemOf(note->noteActivity());
        if (item == nullptr || !isNode(*item))
            continue;
        note->setAnchor(static_cast<const OrganizedNetworkActivity&>(*item).signedLine(),
                        AnchoredNote::NetworkLine);
    }
}

std::vector<const Activity*> NetworkOrganization::getActivities() const
{
    std::vector<const Activity*> out;
    for (const auto& item : items_) {
        if (!isNode(*item))
            continue;
        if (const Activity* a = activityOf(*item))
            out.push_back(a);
    }
    return out;
}

double NetworkOrganization::snap(double start, double length) const
{
    return start + length;
}

double NetworkOrganization::extent() const
{
    // With h = 40, five lines and two unplaced nodes, extraLines_ is 3 and the extent is 200 + 120
    // = 320.
    const double h = lineHeight();
    return h * lineCount_ + h * extraLines_;
}

int NetworkOrganization::rowCount() const
{
    return static_cast<int>(lineCount_ + extraLines_);
}

int NetworkOrganization::rowOf(const Activity* activity) const
{
    // A loose copy has the same activity as its node and is skipped, so a dragged activity still
    // reports its node's line.
    for (const auto& item : items_) {
        if (!isNode(*item) || activityOf(*item) != activity)
            continue;
        const auto& node = static_cast<const OrganizedNetworkActivity&>(*item);
        if (node.line != -1)
            return node.line;
        return static_cast<int>(lineCount_) + node.unplacedIndex + 1;
    }
    return -1;
}

double NetworkOrganization::rowHeight(int) const
{
    return lineHeight();
}

void NetworkOrganization::loosenActivities(const std::vector<const Activity*>& activities,
                                           double pointerX, double pointerY)
{
    const ActivitySetOf wanted(activities.begin(), activities.end());
    std::vector<OrganizedNetworkActivity*> nodes;
    // One sweep both drops the old copies and gathers the nodes. The gathered pointers outlive the
    // erase, which only moves the unique_ptrs of the items it keeps.
    items_.erase(
        std::remove_if(items_.begin(), items_.end(),
                       [&](const std::unique_ptr<OrganizedItem>& item) {
                           if (isLoose(*item))
                               return wanted.count(activityOf(*item)) > 0;
                           if (isNode(*item) && wanted.count(activityOf(*item)) > 0) {
                               nodes.push_back(static_cast<OrganizedNetworkActivity*>(item.get()));
                           }
                           return false;
                       }),
        items_.end());

    const int64_t h = lineHeight();
    for (OrganizedNetworkActivity* node : nodes) {
        node->loosened = true;
        const Activity* a = node->activity();
        const double device = view() && a ? view()->timeToDevice(a->currentStart()) : 0.0;
        const double x = std::trunc(device);
        double y;
        if (node->line >= 0) {
            // The middle of the node's line.
            y = static_cast<double>(node->line * h - h / 2);
        } else {
            // Where the node is drawn below the diagram.
            y = std::trunc((lineCount_ + 2) * h + node->unplacedIndex * static_cast<double>(h));
        }
        // The last two arguments are the distance from the pointer to the node's position: x = 100
        // with the pointer at 90 gives 10. Appending is possible here because the loop runs over
        // `nodes`, not items_.
        items_.push_back(std::make_unique<OrganizedLooseNetworkActivity>(*node, x, y, x - pointerX,
                                                                         y - pointerY));
    }
}

void NetworkOrganization::tightenActivities(const std::vector<const Activity*>& activities)
{
    if (activities.empty())
        return;
    const ActivitySetOf wanted(activities.begin(), activities.end());
    // The predicate also clears the flag on matching nodes, which stay; only the loose copies are
    // erased and thereby destroyed, so pointers to them must not be used afterwards.
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [&](const std::unique_ptr<OrganizedItem>& item) {
                                    if (wanted.count(activityOf(*item)) == 0)
                                        return false;
                                    if (isNode(*item)) {
                                        static_cast<OrganizedNetworkActivity&>(*item).loosened =
                                            false;
                                    }
                                    return isLoose(*item);
                                }),
                 items_.end());
}

std::vector<OrganizedLooseNetworkActivity*> NetworkOrganization::getLooseItems(
    const std::vector<const Activity*>& activities) const
{
    // Activities without a loose copy are passed over, so the result may be shorter than the
    // request, and it follows item order, not the order asked for.
    const ActivitySetOf wanted(activities.begin(), activities.end());
    std::vector<OrganizedLooseNetworkActivity*> out;
    for (const auto& item : items_) {
        if (isLoose(*item) && wanted.count(activityOf(*item)) > 0) {
            out.push_back(static_cast<OrganizedLooseNetworkActivity*>(item.get()));
        }
    }
    return out;
}

bool NetworkOrganization::getUnplacedItems(std::vector<OrganizedNetworkActivity*>& out) const
{
    for (const auto& item : items_) {
        if (!isNode(*item))
            continue;
        auto* node = static_cast<OrganizedNetworkActivity*>(item.get());
        if (node->line == -1)
            out.push_back(node);
    }
    return true;
}

bool NetworkOrganization::loosenActivity(const Activity* activity, double x, double y,
                                         double pointerX, double pointerY)
{
    OrganizedNetworkActivity* node = nullptr;
    // The scan must not stop at the node: loose copies are appended behind the nodes, and an
    // existing copy has to be found to refuse a second one.
    for (const auto& item : items_) {
        if (activityOf(*item) != activity)
            continue;
        if (isLoose(*item))
            return false;
        if (isNode(*item) && node == nullptr) {
            node = static_cast<OrganizedNetworkActivity*>(item.get());
        }
    }
    if (node == nullptr)
        return false;
    node->loosened = true;
    items_.push_back(
        std::make_unique<OrganizedLooseNetworkActivity>(*node, x, y, x - pointerX, y - pointerY));
    return true;
}

void NetworkOrganization::tightenActivity(const Activity* activity)
{
    tightenActivities({activity});
}

OrganizedLooseNetworkActivity* NetworkOrganization::findLooseItem(const wxString& id) const
{
    for (const auto& item : items_) {
        if (!isLoose(*item))
            continue;
        const Activity* a = activityOf(*item);
        if (a && a->getId() == id)
            return static_cast<OrganizedLooseNetworkActivity*>(item.get());
    }
    return nullptr;
}

// Existing links are not looked for, so a relationship that is already linked would get a second
// link; pass only new ones. The schedule is needed for the predecessor's calendar, which decides
// whether a link is driving.
void NetworkOrganization::addRelationships(const std::vector<Relationship>& relationships)
{
    const LayoutData* layout = project() ? project()->activeLayout() : nullptr;
    const ActivityManager* schedule =
        layout && layout->storepoint() ? layout->storepoint()->activityManager() : nullptr;
    if (schedule == nullptr)
        return;
    for (const Relationship& r : relationships) {
        OrganizedActivity* item = itemOf(r.getPredecessor());
        if (item == nullptr || !isNode(*item))
            continue;
        auto& node = static_cast<OrganizedNetworkActivity&>(*item);
        if (!node.visible)
            continue;
        linkSuccessor(node, r, *schedule);
    }
}

// The relationships are read here, so they must still exist when this is called.
void NetworkOrganization::removeRelationships(const std::vector<const Relationship*>& relationships)
{
    for (const Relationship* r : relationships) {
        if (r == nullptr)
            continue;
        OrganizedActivity* item = itemOf(r->getPredecessor());
        if (item == nullptr || !isNode(*item))
            continue;
        auto& links = static_cast<OrganizedNetworkActivity&>(*item).successors;
        // The lag is not compared, so a link is found even if the relationship's lag has changed
        // since it was made. Links of another type between the same two activities stay.
        links.erase(std::remove_if(links.begin(), links.end(),
                                   [r](const NetworkSuccessor& link) {
                                       return link.successor == r->getSuccessor() &&
                                              link.type == r->getType();
                                   }),
                    links.end());
    }
}
