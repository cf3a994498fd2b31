// One saved version of a project's schedule: its own ActivityManager, an
// identity (a random UUID and the UUID of the storepoint it was derived
// from), its creation time, data date and the proposed data date of an
// update in progress, the step of proposed activity identifiers, and an
// open set of named properties.
//
// Storepoints are made with std::make_shared and shared by the project,
// the layouts' comparisons, the organized items and the dialogs. The
// project adds them; createChild and clone make copies it may add.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include "calendar/baseunit.h"

class ActivityManager;
class ProjectContext;

class Storepoint {
public:
    using Properties = std::unordered_map<std::string, std::any>;

    // A fresh identity, created now, an empty schedule in `baseUnit` (the
    // project's) starting today, optionally with the calendars "5 Day",
    // "6 Day" and "7 Day" but no default calendar. The project is not
    // owned and not read here.
    Storepoint(const wxString& name, ProjectContext* project, schedule::BaseUnit baseUnit,
               bool withDefaultCalendars);
    ~Storepoint();
    Storepoint(const Storepoint&) = delete;
    Storepoint& operator=(const Storepoint&) = delete;

    ProjectContext* project() const { return project_; }
    wxString getName() const { return name_; }
    // Renaming keeps the identity; names need not be unique.
    void setName(const wxString& name) { name_ = name; }
    // A storepoint read into a scratch project is moved to the project that
    // imports it.
    void setProject(ProjectContext* project) { project_ = project; }

    std::shared_ptr<ActivityManager> getActivityManager() const { return schedule_; }
    ActivityManager* activityManager() const { return schedule_.get(); }

    boost::posix_time::ptime& creationTime() { return creationTime_; }
    const boost::posix_time::ptime& creationTime() const { return creationTime_; }

    // The step between proposed activity numbers; 10 at first.
    uint32_t idIncrement() const { return idIncrement_; }
    bool setIdIncrement(uint32_t increment);

    // The project start stored with the schedule.
    void setProjectStart(const boost::posix_time::ptime& start);
    const boost::posix_time::ptime& projectStart() const;

    // The identifier for an activity added after the activity `after` (which
    // may be empty or name no activity), from this storepoint's activities
    // and increment. Not checked against identifiers in use.
    wxString nextActivityId(const wxString& after) const;
    // A free identifier: `prefix` followed by the first number of start +
    // offset, then on by `step` (this storepoint's increment when 0), that
    // is not in `used` (the prefix's numbers in use when empty).
    wxString uniqueActivityId(const wxString& prefix, uint32_t start, uint32_t step,
                              uint32_t offset, const std::set<uint32_t>& used = {}) const;

    // The update period runs from the data date to the proposed data date,
    // both included; unset dates count as later than every real time.
    bool isInUpdatePeriod(const boost::posix_time::ptime& t) const;
    // Whether the range from a to b touches the update period.
    bool overlapsUpdatePeriod(const boost::posix_time::ptime& a,
                              const boost::posix_time::ptime& b) const;

    // Keys in use: "legacy-version" and "legacy-revision" (int), the
    // version and revision of a storepoint read from an older file.
    bool hasProperty(const std::string& key) const;
    // Inserts the key with an empty value when absent.
    std::any& property(const std::string& key);
    // Throws std::runtime_error "invalid metadata key" when absent.
    const std::any& property(const std::string& key) const;
    const Properties& properties() const { return properties_; }
    // The value of an int property; nothing when the key is absent or holds
    // something else.
    std::optional<int32_t> integerProperty(const std::string& key) const;

    // A derived storepoint: a new identity whose parent is this one, created
    // now, with a deep copy of the schedule, the increment, both dates and
    // the properties.
    std::shared_ptr<Storepoint> createChild(const wxString& name) const;
    // An exact duplicate (name, identity, parent, creation time) with a deep
    // copy of the schedule; kept to restore an abandoned update.
    std::shared_ptr<Storepoint> clone() const;

    // Plain fields, read and assigned by the project file, the importers,
    // the update commands and the project information dialog.
    boost::uuids::uuid identifier;
    boost::uuids::uuid parentIdentifier;  // nil when not derived
    boost::posix_time::ptime dataDate;
    boost::posix_time::ptime proposedDataDate;

private:
    ProjectContext* project_;
    wxString name_;
    boost::posix_time::ptime creationTime_;
    std::shared_ptr<ActivityManager> schedule_;
    uint32_t idIncrement_ = 10;
    Properties properties_;
};

using StorepointPtr = std::shared_ptr<Storepoint>;

// A random (version 4, RFC 4122 variant) UUID from a generator made for
// this call.
boost::uuids::uuid newStorepointIdentifier();

// Strict orders for the storepoint lists; swap the arguments to descend.
// Names by their UTF-8 bytes; times with unset after every real time.
bool storepointNameLess(const StorepointPtr& a, const StorepointPtr& b);
bool storepointDataDateLess(const StorepointPtr& a, const StorepointPtr& b);
bool storepointCreationLess(const StorepointPtr& a, const StorepointPtr& b);
