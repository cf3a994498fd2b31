// The items of the network diagram: a node per activity on its network line
// with the relationship lines that leave it, and the loose copy that
// follows the pointer while a node is dragged.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "calendar/baseunit.h"
#include "model/relationship.h"
#include "organize/organizeditem.h"

class Activity;

// One relationship line leaving a node.
struct NetworkSuccessor {
    const Activity* successor = nullptr;  // not owned
    schedule::BaseSpan lag{0, schedule::Day};
    // The signed line of the successor's node when the link was made: its
    // line when placed, minus its unplaced index when unplaced.
    int32_t line = 0;
    bool driving = false;
    Relationship::Type type = Relationship::Unset;
};

class OrganizedNetworkActivity : public OrganizedActivity {
public:
    OrganizedNetworkActivity() : OrganizedActivity(OrganizedItemKind::NetworkActivity) {}
    OrganizedNetworkActivity(const OrganizedNetworkActivity&) = default;

    std::unique_ptr<OrganizedItem> clone() const override;

    // The line below the diagram's lines (line - unplacedIndex when
    // unplaced), as links and note anchors give it.
    int32_t signedLine() const { return line > 0 ? line : -unplacedIndex; }

    // 1 or more; -1 when unplaced.
    int32_t line = -1;
    // A loose copy of the node exists.
    bool loosened = false;
    // Set by organize; a node without it is not drawn and takes no links.
    bool visible = false;
    // Position among the unplaced nodes, from 0; meaningful when line is -1.
    int32_t unplacedIndex = 0;
    std::vector<NetworkSuccessor> successors;
};

// Positions are device units of the unscrolled diagram.
class OrganizedLooseNetworkActivity : public OrganizedActivity {
public:
    // A copy of the node's storepoint and entries.
    OrganizedLooseNetworkActivity(const OrganizedActivity& node, double x_, double y_,
                                  double offsetX_, double offsetY_)
        : OrganizedActivity(OrganizedItemKind::LooseNetworkActivity, node),
          x(x_),
          y(y_),
          offsetX(offsetX_),
          offsetY(offsetY_)
    {
    }
    OrganizedLooseNetworkActivity(const OrganizedLooseNetworkActivity&) = default;

    std::unique_ptr<OrganizedItem> clone() const override;

    double x = 0.0;
    // The drag keeps y at the pointer's y plus offsetY.
    double y = 0.0;
    // x and y minus the pointer's position when the copy was made.
    double offsetX = 0.0;
    double offsetY = 0.0;
};
