#include "organize/baritems.h"

std::unique_ptr<OrganizedItem> OrganizedBarActivity::clone() const
{
    return std::make_unique<OrganizedBarActivity>(*this);
}

std::unique_ptr<OrganizedItem> OrganizedBarRelationship::clone() const
{
    return std::make_unique<OrganizedBarRelationship>(*this);
}

void OrganizedBarRelationship::setRelationship(const Relationship& r)
{
    relationship = r;
    type = r.getType();
    // Bit 1 of the type marks the predecessor's finish, bit 0 the
    // successor's finish.
    predecessorFromStart = type >= 0 && (type & 2) == 0;
    successorToStart = type >= 0 && (type & 1) == 0;
}
