// Progress updates: the copy kept to go back to, and going back.
#include <boost/uuid/nil_generator.hpp>

#include "project/projectdata.h"

StorepointPtr ProjectData::beginUpdate(const wxString& name, bool createNew,
                                       const StorepointPtr& working, const StorepointPtr& child)
{
    const StorepointPtr shown = shownStorepoint();
    if (!shown)
        return nullptr;
    // The storepoint itself is set aside, as it is, to go back to; an exact
    // copy takes its place for the update. So everything that knows the
    // storepoint (a step of the history done before the update, with the
    // calendars, resources and codes of its schedule) finds it again, the
    // very objects, once the update is given up.
    const StorepointPtr copy = working ? working : shown->clone();
    replaceStorepoint(shown->identifier, copy);
    updating_ = true;
    updateStorepoint_ = shown;
    updateChild_ = boost::uuids::nil_uuid();
    if (!createNew)
        return copy;
    StorepointPtr made = child;
    if (made)
        addStorepoint(made);
    else
        made = createChildStorepoint(name, copy);
    updateChild_ = made->identifier;
    return made;
}

void ProjectData::commitUpdate()
{
    updateStorepoint_.reset();
    updateChild_ = boost::uuids::nil_uuid();
    updating_ = false;
}

void ProjectData::abandonUpdate()
{
    if (!updating_)
        return;
    if (updateStorepoint_) {
        // Only the child this update made goes: whatever else the layout
        // shows by now is the user's and stays.
        if (!updateChild_.is_nil())
            removeStorepointById(updateChild_);
        const StorepointPtr copy = updateStorepoint_;
        // Should the original have left the project meanwhile, the copy
        // comes back as it was when the update began.
        if (!replaceStorepoint(copy->identifier, copy))
            addStorepoint(copy);
        activeLayoutShow(copy);
        updateStorepoint_.reset();
    }
    updateChild_ = boost::uuids::nil_uuid();
    updating_ = false;
}

void ProjectData::resumeUpdate(const StorepointPtr& copy, const boost::uuids::uuid& child)
{
    updating_ = true;
    updateStorepoint_ = copy;
    updateChild_ = copy ? child : boost::uuids::nil_uuid();
}
