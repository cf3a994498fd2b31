#include "organize/organizeditem.h"

#include <stdexcept>

bool OrganizedActivity::addActivity(const StorepointPtr& sp, const Activity* activity, bool makeOwn)
{
    if (!entries_.emplace(sp, Entry{activity, nullptr}).second)
        return false;
    if (makeOwn)
        storepoint_ = sp;
    return true;
}

bool OrganizedActivity::setStorepoint(const StorepointPtr& sp)
{
    if (entries_.count(sp) == 0)
        return false;
    storepoint_ = sp;
    return true;
}

const Activity* OrganizedActivity::activityIn(const StorepointPtr& sp) const
{
    auto it = entries_.find(sp);
    return it == entries_.end() ? nullptr : it->second.activity;
}

bool OrganizedActivity::setBarStyle(const StorepointPtr& sp, const StylePtr& style)
{
    auto it = entries_.find(sp);
    if (it == entries_.end())
        return false;
    it->second.barStyle = style;
    return true;
}

OrganizedActivity::StylePtr OrganizedActivity::barStyleIn(const StorepointPtr& sp) const
{
    auto it = entries_.find(sp);
    if (it == entries_.end())
        throw std::runtime_error("invalid storepoint specified");
    return it->second.barStyle;
}
