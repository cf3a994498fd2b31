// The project's layouts and what it asks of the active one.
//
// Until the layout record joins the build, a project holds no layout: every
// layout operation is refused and the project shows no storepoint.
#include "layout/dateformat.h"
#include "layout/dateforunit.h"
#include "project/projectdata.h"

bool ProjectData::addLayout(const LayoutPtr&)
{
    return false;
}

ProjectData::LayoutPtr ProjectData::findLayout(const wxString&) const
{
    return nullptr;
}

bool ProjectData::setActiveLayout(const LayoutPtr&)
{
    return false;
}

bool ProjectData::removeLayout(const LayoutPtr&)
{
    return false;
}

bool ProjectData::createDefaultLayout()
{
    return false;
}

StorepointPtr ProjectData::shownStorepoint() const
{
    return nullptr;
}

ActivityManager* ProjectData::shownSchedule() const
{
    return nullptr;
}

bool ProjectData::activeLayoutShows(const StorepointPtr&) const
{
    return false;
}

void ProjectData::activeLayoutClearComparisons() {}

void ProjectData::activeLayoutShowNewest() {}

void ProjectData::activeLayoutShow(const StorepointPtr&) {}

void ProjectData::setStatusOnMaster(bool) {}
void ProjectData::setStatusOnCurrent(bool) {}
void ProjectData::setRetainedLogic(bool) {}
void ProjectData::setProgressOverride(bool) {}
void ProjectData::setWorkRemaining(bool) {}

bool ProjectData::workRemaining() const
{
    return false;
}

wxString ProjectData::formatDate(const boost::posix_time::ptime& t) const
{
    return formatDateForUnit(t, baseUnit_, DateFormat());
}
