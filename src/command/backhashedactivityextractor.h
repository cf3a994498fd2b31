// The clipboard bundle's counterpart of the project file's activity
// look-up: relationship and assignment readers resolve identifiers among
// the activities the bundle carries.
#pragma once

#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "model/activity.h"
#include "model/stringhash.h"
#include "projectfile/activityextractor.h"

class BackHashedActivityExtractor final : public ActivityExtractor {
public:
    // Points at the vector's elements, which must outlive the extractor and
    // stay where they are. Of activities with one identifier the first
    // counts.
    explicit BackHashedActivityExtractor(std::vector<Activity>& activities);

    // Logs nothing: the readers log what they cannot resolve.
    Activity* find(const wxString& id) const override;

private:
    std::unordered_map<wxString, Activity*, WxStringHash> byId_;
};
