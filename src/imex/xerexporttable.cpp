/*
 * Writes a table as tab-separated lines and supplies the identifiers its cells ask for, keyed by
 * the item's address or, for relationships, by value.
 */
#include "imex/xerexporttable.h"

#include "imex/xerformat.h"

namespace qrvexp {

std::size_t XerIdAllocator::RelationshipHash::operator()(const Relationship& r) const
{
    std::size_t h = std::hash<const void*>()(r.getPredecessor());
    // The mixing depends on order, so a link from A to B and one from B to A generally hash
    // differently.
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>()(r.getSuccessor()));
    mix(std::size_t(r.getType()) + 1);
    mix(std::size_t(uint32_t(r.getLag().count)));
    mix(std::size_t(r.getLag().unit));
    return h;
}

uint32_t XerIdAllocator::relationshipId(const Relationship& relationship)
{
    return idOf(relationships_, relationship);
}

uint32_t XerRowContext::idOf(uint32_t kind) const
{
    // `kind` is a single bit, not a mask: two kinds combined match no case.
    switch (kind) {
        case XerActivity:
            return ids->activityId(activity);
        case XerRelationship:
            return ids->relationshipId(relationship);
        case XerCalendar:
            return ids->calendarId(calendar.get());
        case XerProject:
            return ids->projectId(project);
        case XerWbsNodeItem:
            return ids->wbsId(wbsNode);
        case XerObs:
            return ids->obsId(obs);
        default:
            return 0;
    }
}

void XerTable::write(std::ostream& out) const
{
    out << "\r\n%T\t" << name_ << "\r\n%F";
    for (const XerColumn& column : columns_)
        out << '\t' << column.name;
    out << "\r\n";
    for (const XerRowContext& row : rows_) {
        out << "%R";
        // Getters run row by row in the order of the field names above, which keeps values under
        // their fields and fixes the order of new identifiers.
        for (const XerColumn& column : columns_)
            out << '\t' << qrvimp::quoteXerValue(column.getter(row));
        out << "\r\n";
    }
}

std::ostream& operator<<(std::ostream& out, const XerTable& table)
{
    table.write(out);
    return out;
}

}  // namespace qrvexp
