// How readers of relationships and resource assignments turn an activity
// identifier into the activity: the project file looks in a schedule, the
// clipboard bundle in the activities it carries.
#pragma once

#include <wx/string.h>

class Activity;
class ActivityManager;

class ActivityExtractor {
public:
    // The activity with this identifier, or null. Not const: a relationship
    // read through it points at the activity.
    virtual Activity* find(const wxString& id) const = 0;

protected:
    // Extractors are local objects, never deleted through this base.
    ~ActivityExtractor() = default;
};

// Looks identifiers up in a schedule; an unknown one is logged there.
class ActivityManagerExtractor final : public ActivityExtractor {
public:
    explicit ActivityManagerExtractor(ActivityManager& manager) : manager_(&manager) {}
    Activity* find(const wxString& id) const override;

private:
    ActivityManager* manager_;
};
