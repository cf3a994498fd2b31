// Everything a bar organization hands to the chart and the table, written
// out so that two organizations can be compared: a refreshed one against a
// fresh organize of the same project.
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "model/activity.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"

namespace organizetest {

struct BarSnapshot {
    std::vector<std::string> rows;   // getRows, with places and styles
    std::vector<std::string> drawn;  // the paint order with its geometry
    std::vector<std::string> lines;  // relationship lines in item order
    int visible = 0;
    double extent = 0;
};

inline std::string describeItem(const OrganizedItem& item)
{
    std::ostringstream out;
    if (item.kind() == OrganizedItemKind::CodeValueGroup) {
        const auto& g = static_cast<const OrganizedActivityCodeValue&>(item);
        out << "[" << qrv::toUtf8(g.getCodeName()) << "=" << qrv::toUtf8(g.getValueName())
            << "] top " << g.top << " height " << g.height << " heading " << g.headingHeight
            << (g.rolledUp ? " rolled up" : "");
    } else if (item.kind() == OrganizedItemKind::BarActivity) {
        const auto& row = static_cast<const OrganizedBarActivity&>(item);
        const Activity* a = row.activity();
        out << (a ? qrv::toUtf8(a->getId()) : std::string("?")) << " #" << row.index << " top "
            << row.top << " height " << row.height << (row.hidden ? " hidden" : "") << " style "
            << row.barStyle().get();
        for (const auto& [storepoint, entry] : row.entries())
            out << " | " << storepoint.get() << ":" << entry.activity << "/"
                << entry.barStyle.get();
    } else {
        out << "kind " << item.kind();
    }
    return out.str();
}

inline BarSnapshot snapshotOf(const ActivityCodeBarOrganization& org)
{
    BarSnapshot s;
    for (const OrganizedItem* row : org.getRows())
        s.rows.push_back(describeItem(*row));
    for (const auto& drawn : org.paintIndex().drawnRows())
        s.drawn.push_back(describeItem(*drawn.item) + " @" + std::to_string(drawn.top) + "+" +
                          std::to_string(drawn.height));
    for (const OrganizedBarRelationship& line : org.lines()) {
        std::ostringstream out;
        out << qrv::toUtf8(line.relationship.getPredecessor()->getId()) << "->"
            << qrv::toUtf8(line.relationship.getSuccessor()->getId()) << " type " << line.type
            << " " << line.predecessorTop << "+" << line.predecessorHeight << " "
            << line.successorTop << "+" << line.successorHeight << " style " << line.barStyle.get();
        s.lines.push_back(out.str());
    }
    s.visible = org.visibleActivityCount();
    s.extent = org.extent();
    return s;
}

// Compares field by field, so that a failure shows the rows that differ.
#define EXPECT_SAME_ORGANIZATION(a, b)     \
    do {                                   \
        const auto& sa = (a);              \
        const auto& sb = (b);              \
        EXPECT_EQ(sa.rows, sb.rows);       \
        EXPECT_EQ(sa.drawn, sb.drawn);     \
        EXPECT_EQ(sa.lines, sb.lines);     \
        EXPECT_EQ(sa.visible, sb.visible); \
        EXPECT_EQ(sa.extent, sb.extent);   \
    } while (false)

}  // namespace organizetest
