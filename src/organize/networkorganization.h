// The organization of the network diagram: one node per shown activity on
// the network line the layout keeps for it. Lines count from 1 at the top
// and are never renumbered here; an activity the layout has no line for
// gets the next line below all stored ones, and the layout keeps it. Nodes
// without a line (unplaced) are stacked below the diagram, one per line,
// after one blank line.
//
// While nodes are dragged the organization also holds loose copies of them
// that follow the pointer; they live only until tightened or the next
// organize.
//
// The line height h is the layout's network line height times the zoom of
// the view, truncated to whole device units; it is worked out afresh by
// every operation that uses it.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "organize/organization.h"

class ActivityManager;
class OrganizedLooseNetworkActivity;
class OrganizedNetworkActivity;
class Relationship;

class NetworkOrganization : public Organization {
public:
    // `project` is not owned.
    explicit NetworkOrganization(ProjectContext* project);
    ~NetworkOrganization() override;

    // Rebuilds the nodes and their links. False, with every item gone, when
    // the project has no active layout or the layout shows no storepoint.
    bool organize() override;
    // The activities of the nodes, in node order; loose copies excluded.
    std::vector<const Activity*> getActivities() const override;
    // start + length: page breaks of the diagram are not moved to lines.
    double snap(double start, double length) const override;
    // h times (lineCount + extraLines).
    double extent() const override;
    int rowCount() const override;
    // The first node's line; for an unplaced node the line it is drawn on
    // below the diagram; -1 when no node has the activity.
    int rowOf(const Activity* activity) const override;
    // h, whatever the row.
    double rowHeight(int row) const override;

    // The highest line among the nodes, at least 1 after an organize.
    double lineCount() const { return lineCount_; }
    // 0 when every node is placed, else the unplaced nodes plus one blank
    // line.
    double extraLines() const { return extraLines_; }
    // The zoomed line height.
    unsigned lineHeight() const;

    // Replaces the loose copies of the activities by new ones made from
    // their nodes, placed where the nodes are drawn; the offsets are taken
    // from the pointer's position (unscrolled device units).
    void loosenActivities(const std::vector<const Activity*>& activities, double pointerX,
                          double pointerY);
    // Clears the nodes' loosened flags and destroys their loose copies.
    void tightenActivities(const std::vector<const Activity*>& activities);
    // The loose copies of the activities, in item order; owned here and
    // valid until they are tightened or loosened again or the next
    // organize.
    std::vector<OrganizedLooseNetworkActivity*> getLooseItems(
        const std::vector<const Activity*>& activities) const;
    // Appends every unplaced node, in item order. True.
    bool getUnplacedItems(std::vector<OrganizedNetworkActivity*>& out) const;

    // False when the activity has a loose copy already or has no node.
    bool loosenActivity(const Activity* activity, double x, double y, double pointerX,
                        double pointerY);
    void tightenActivity(const Activity* activity);
    // The first loose copy whose activity has exactly this identifier.
    OrganizedLooseNetworkActivity* findLooseItem(const wxString& id) const;
    // Links relationships whose both ends have visible nodes to their
    // predecessors' nodes.
    void addRelationships(const std::vector<Relationship>& relationships);
    // Drops from each predecessor's node the links of the same successor
    // and type.
    void removeRelationships(const std::vector<const Relationship*>& relationships);

private:
    void linkSuccessor(OrganizedNetworkActivity& node, const Relationship& r,
                       const ActivityManager& schedule);
    void anchorNotes();

    double lineCount_ = 0.0;
    double extraLines_ = 0.0;
};
