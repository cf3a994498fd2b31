// The items of the bar chart that stand for one activity row and for one
// relationship line between two rows. The bar organization writes their
// fields; the bar-chart renderer reads them as stored.
#pragma once

#include <memory>

#include "model/relationship.h"
#include "organize/organizeditem.h"

class OrganizedBarActivity : public OrganizedActivity {
public:
    OrganizedBarActivity() : OrganizedActivity(OrganizedItemKind::BarActivity) {}
    OrganizedBarActivity(const OrganizedBarActivity&) = default;

    std::unique_ptr<OrganizedItem> clone() const override;

    // Position of the activity in the filtered and sorted list of the
    // organize that made the row; activities dropped later keep their place
    // in the count.
    int index = 0;
    // Top edge and height in the bar organization's vertical units.
    double top = 0.0;
    // 0 for a row inside a rolled-up group.
    double height = 0.0;
    // Inside a rolled-up group: not drawn as a row of its own.
    bool hidden = false;
};

class OrganizedBarRelationship : public OrganizedItem {
public:
    // An unset relationship and no style; the geometry is unknown (-1).
    OrganizedBarRelationship() : OrganizedItem(OrganizedItemKind::BarRelationship) {}
    OrganizedBarRelationship(const OrganizedBarRelationship&) = default;

    std::unique_ptr<OrganizedItem> clone() const override;

    // Copies the relationship and takes its type number and the two end
    // flags from its type.
    void setRelationship(const Relationship& r);

    // The link leaves the predecessor's start (false: its finish).
    bool predecessorFromStart = false;
    // The link enters the successor's start (false: its finish).
    bool successorToStart = false;
    Relationship relationship;
    double predecessorTop = -1.0;
    double successorTop = -1.0;
    double predecessorHeight = -1.0;
    double successorHeight = -1.0;
    // The successor's bar style in its row's own storepoint.
    std::shared_ptr<BarDrawingInfo> barStyle;
    // SS 0, SF 1, FS 2, FF 3.
    int type = Relationship::Unset;
};
