#include "organize/networkitems.h"

std::unique_ptr<OrganizedItem> OrganizedNetworkActivity::clone() const
{
    return std::make_unique<OrganizedNetworkActivity>(*this);
}

std::unique_ptr<OrganizedItem> OrganizedLooseNetworkActivity::clone() const
{
    return std::make_unique<OrganizedLooseNetworkActivity>(*this);
}
