/*
 * Sets up a project ready for use and looks after its base unit, checker results and filter
 * library. The default layout is in place before the organizations that look at it are built, and
 * the destructor drops those organizations first. A change of base unit is passed on to the
 * schedule of each storepoint held, while checker results are stored with a flag that tells empty
 * results from none.
 */
#include "project/projectdata.h"

#include <sstream>

#include <boost/uuid/nil_generator.hpp>

#include "base/clock.h"
#include "base/text.h"
#include "filter/defaultfilters.h"
#include "model/activitymanager.h"
#include "organize/barorganization.h"
#include "organize/networkorganization.h"

ProjectData::ProjectData()
    : creationTime_(qrv::nowSeconds()), updateChild_(boost::uuids::nil_uuid())
{
    createDefaultLayout();
    createDefaultFilters();
    barOrganization_ = std::make_unique<ActivityCodeBarOrganization>(this);
    networkOrganization_ = std::make_unique<NetworkOrganization>(this);
}

ProjectData::~ProjectData()
{
    // Resetting here, ahead of the members' own destruction, lets the organizations go while the
    // signals, declared after them, still exist.
    barOrganization_.reset();
    networkOrganization_.reset();
}

void ProjectData::setBaseUnit(schedule::BaseUnit unit)
{
    baseUnit_ = unit;
    for (const auto& storepoint : storepoints_)
        storepoint->activityManager()->setBaseUnit(unit);
}

wxString ProjectData::baseUnitName() const
{
    std::ostringstream text;
    text << baseUnit_;
    return wxString::FromUTF8(text.str());
}

void ProjectData::setCpmResults(const CPMResults& results)
{
    cpmResults_ = results;
    hasCpmResults_ = true;
}

void ProjectData::clearCpmResults()
{
    cpmResults_ = CPMResults();
    hasCpmResults_ = false;
}

bool ProjectData::addFilter(const ActivityFilter& filter)
{
    const wxString name = filter.getName();
    for (const auto& held : filters_)
        if (held.getName() == name)
            return false;
    filters_.push_back(filter);
    return true;
}

void ProjectData::listFilters(std::vector<ActivityFilter>& out) const
{
    out = filters_;
}

void ProjectData::setFilters(const std::vector<ActivityFilter>& filters)
{
    filters_ = filters;
}

void ProjectData::createDefaultFilters()
{
    // The :: picks the free function that returns the filters; unqualified, the name would find
    // this member.
    for (const auto& filter : ::createDefaultFilters())
        addFilter(filter);
}
