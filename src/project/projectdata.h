// The in-memory project: everything one open document holds. It owns the
// storepoints (each with its schedule), the library of activity filters,
// the layouts and which of them is active, the checker's thresholds and
// last results, the base unit, the progress-update state and the pending
// balloon notes, and it tells its layouts and views about changes through
// three signals.
//
// The project has no current storepoint of its own: the storepoint on
// screen is the one the active layout shows. The project file reader and
// writer is made for a project by the document, not owned here.
//
// Refused operations change nothing and answer false or null; they are
// not logged.
#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include <wx/string.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/uuid/uuid.hpp>

#include "calendar/baseunit.h"
#include "filter/activityfilter.h"
#include "model/cpmchecker.h"
#include "model/projectcontext.h"
#include "model/storepoint.h"
#include "project/balloonnotelist.h"
#include "project/projectproperties.h"

class ActivityCodeBarOrganization;
class NetworkOrganization;

class LayoutData;

class ProjectData : public ProjectContext {
public:
    using LayoutPtr = std::shared_ptr<LayoutData>;
    using StorepointSet = std::unordered_set<StorepointPtr>;
    using LayoutSet = std::unordered_set<LayoutPtr>;

    // Empty texts, created now, base unit day, the default layout active,
    // the default filters, no storepoint.
    ProjectData();
    ~ProjectData() override;
    ProjectData(const ProjectData&) = delete;
    ProjectData& operator=(const ProjectData&) = delete;

    // --- Texts and times -------------------------------------------------

    wxString title() const override { return title_; }
    void setTitle(const wxString& title) { title_ = title; }
    const wxString& description() const { return description_; }
    void setDescription(const wxString& description) { description_ = description; }
    // Local time of construction, whole seconds.
    const boost::posix_time::ptime& creationTime() const { return creationTime_; }
    void setCreationTime(const boost::posix_time::ptime& t) { creationTime_ = t; }
    // Company, manager, comments and the other texts of imported files.
    const ProjectProperties& properties() const { return properties_; }
    ProjectProperties& properties() { return properties_; }

    // --- Base unit -------------------------------------------------------

    schedule::BaseUnit baseUnit() const override { return baseUnit_; }
    // Also the unit of every storepoint's schedule; stored spans keep their
    // counts, which are read in the new unit from now on.
    void setBaseUnit(schedule::BaseUnit unit);
    // "Days" for day: the unit's own text.
    wxString baseUnitName() const;

    // --- Checker data ----------------------------------------------------

    const CPMParameters& cpmParameters() const { return cpmParameters_; }
    void setCpmParameters(const CPMParameters& parameters) { cpmParameters_ = parameters; }
    const CPMResults& cpmResults() const { return cpmResults_; }
    // Stores the results and remembers that there are some.
    void setCpmResults(const CPMResults& results);
    // No results, as before the first run.
    void clearCpmResults();
    bool hasCpmResults() const { return hasCpmResults_; }

    // --- Storepoints -----------------------------------------------------

    const StorepointSet& storepointSet() const { return storepoints_; }
    // A new storepoint in the project's base unit. The first one a project
    // gets is shown by the active layout. Fires storepointAdded.
    StorepointPtr createStorepoint(const wxString& name, bool withDefaultCalendars);
    // False for null; a storepoint already present stays once. Fires
    // storepointAdded.
    bool addStorepoint(const StorepointPtr& storepoint);
    // A child of `base` (new identity, parent = base, copy of its
    // schedule), added to the project. Null when `base` is null.
    StorepointPtr createChildStorepoint(const wxString& name, const StorepointPtr& base);
    // A child of the storepoint the active layout shows; null when none.
    StorepointPtr createChildOfShown(const wxString& name);
    // False for null or a storepoint not in the project. When the active
    // layout shows it, the layout clears its comparisons (and so shows the
    // newest storepoint left). Fires storepointRemoved.
    bool removeStorepoint(const StorepointPtr& storepoint);
    // The same for the first storepoint with that identifier; false for
    // the nil identifier or when none has it.
    bool removeStorepointById(const boost::uuids::uuid& id);
    // Puts `replacement` in the place of the storepoint with identifier
    // `id`: every layout shows and compares it where it showed and compared
    // the one replaced. False for the nil identifier, a null replacement or
    // when no storepoint has it. Fires storepointRemoved, then
    // storepointAdded.
    bool replaceStorepoint(const boost::uuids::uuid& id, const StorepointPtr& replacement);
    bool hasStorepoint(const StorepointPtr& storepoint) const;
    // The storepoint with the greatest (creation time, data date, proposed
    // data date, newest activity's creation time, name by bytes); unset
    // times count as later than every real time. Null when there is none.
    StorepointPtr newestStorepoint() const override;
    // A free name "<base> <n>" made from `wanted`: trailing digits are
    // taken off the base and counting starts after them, else at 1. Never
    // `wanted` itself.
    wxString uniqueStorepointName(const wxString& wanted) const;

    // --- Filter library --------------------------------------------------

    // False when a filter of exactly that name is there already.
    bool addFilter(const ActivityFilter& filter);
    // Replaces the contents of `out` by copies of the library, in order.
    void listFilters(std::vector<ActivityFilter>& out) const;
    // Replaces the library by copies, in order, names unchecked.
    void setFilters(const std::vector<ActivityFilter>& filters);
    // Adds the five default filters (those whose names are free).
    void createDefaultFilters();
    const std::vector<ActivityFilter>& filters() const { return filters_; }

    // --- Layouts ---------------------------------------------------------

    const LayoutSet& layouts() const { return layouts_; }
    LayoutPtr getActiveLayout() const { return activeLayout_; }
    LayoutData* activeLayout() const override { return activeLayout_.get(); }
    // False for null, a layout already in the set or one whose name is
    // taken. Neither activates it nor fires a signal.
    bool addLayout(const LayoutPtr& layout);
    // The first layout of that exact name; null when none.
    LayoutPtr findLayout(const wxString& name) const;
    // False when the layout is not in the set. A layout whose own
    // storepoint has left the project is brought back to the newest one.
    // Fires activeLayoutChanged.
    bool setActiveLayout(const LayoutPtr& layout);
    // False for the only layout or one not in the set; another layout is
    // activated first when it is the active one.
    bool removeLayout(const LayoutPtr& layout);
    // Without any layout, makes, adds and activates the "Default Layout";
    // false when there is a layout already.
    bool createDefaultLayout();

    // --- Progress update -------------------------------------------------

    // Starts update mode. The shown storepoint is set aside as it is, to go
    // back to, and an exact copy of it (`working`, when an earlier beginning
    // of this same update made one) takes its place. Answers the storepoint
    // to update: that copy, or with `createNew` a new child of it named
    // `name` (`child`, when made before) added to the project. Null
    // (nothing changes) when the active layout shows no storepoint.
    StorepointPtr beginUpdate(const wxString& name, bool createNew,
                              const StorepointPtr& working = nullptr,
                              const StorepointPtr& child = nullptr);
    // Ends update mode keeping the changes.
    void commitUpdate();
    // Ends update mode restoring the state before it: the child that
    // beginUpdate made (and no other storepoint) is removed and the
    // storepoint set aside takes the place of the one updated. Nothing
    // happens outside update mode.
    void abandonUpdate();

    bool isUpdating() const { return updating_; }
    // For the project file reader, which restores an update in progress.
    void setUpdating(bool updating) { updating_ = updating; }
    const StorepointPtr& updateStorepoint() const { return updateStorepoint_; }
    void setUpdateStorepoint(const StorepointPtr& copy) { updateStorepoint_ = copy; }
    // The child storepoint beginUpdate made; nil when it made none.
    const boost::uuids::uuid& updateChild() const { return updateChild_; }
    // Puts back an update that commitUpdate ended or a file holds: update
    // mode on again, with the copy and the child it held, so that abandoning
    // the update still restores the schedule as it was when it began.
    void resumeUpdate(const StorepointPtr& copy, const boost::uuids::uuid& child);

    // --- Scheduling options of the active layout -------------------------

    // Each pair is exclusive: switching one on switches its partner off,
    // and the reverse. Nothing happens without an active layout.
    void setStatusOnMaster(bool on);
    void setStatusOnCurrent(bool on);
    void setRetainedLogic(bool on);
    void setProgressOverride(bool on);
    void setWorkRemaining(bool on);
    // The active layout's work-remaining flag; false without one.
    bool workRemaining() const;

    // The text the views show for a time point: in the base unit, with the
    // active layout's date format.
    wxString formatDate(const boost::posix_time::ptime& t) const;

    // --- Owned helpers and signals ---------------------------------------

    // The organizations that turn the shown storepoint's activities into
    // bar-chart rows and network nodes; the views reach them directly.
    ActivityCodeBarOrganization& barOrganization() { return *barOrganization_; }
    NetworkOrganization& networkOrganization() { return *networkOrganization_; }

    BalloonNoteList& balloonNotes() { return balloonNotes_; }
    const BalloonNoteList& balloonNotes() const { return balloonNotes_; }

    // --- ProjectContext --------------------------------------------------

    ActivityManager* shownSchedule() const override;
    // The storepoints in the set's order.
    std::vector<StorepointPtr> storepoints() const override;
    boost::signals2::connection connectStorepointAdded(const StorepointSlot& slot) override;
    boost::signals2::connection connectStorepointRemoved(const StorepointSlot& slot) override;

    // The storepoint the active layout shows; null when none.
    StorepointPtr shownStorepoint() const;

private:
    bool nameTaken(const wxString& name) const;
    StorepointPtr findStorepoint(const boost::uuids::uuid& id) const;
    // Whether the active layout shows `storepoint`.
    bool activeLayoutShows(const StorepointPtr& storepoint) const;
    // The active layout empties its comparisons and shows the newest.
    void activeLayoutClearComparisons();
    void activeLayoutShowNewest();
    // The active layout shows `storepoint` (comparisons extended, not
    // reset); a layout that follows the newest storepoint may refuse.
    void activeLayoutShow(const StorepointPtr& storepoint);

    wxString title_;
    wxString description_;
    boost::posix_time::ptime creationTime_;
    ProjectProperties properties_;
    schedule::BaseUnit baseUnit_ = schedule::Day;
    CPMParameters cpmParameters_;
    CPMResults cpmResults_;
    bool hasCpmResults_ = false;
    StorepointSet storepoints_;
    std::vector<ActivityFilter> filters_;
    LayoutSet layouts_;
    LayoutPtr activeLayout_;
    bool updating_ = false;
    StorepointPtr updateStorepoint_;
    // The identifier of the child that beginUpdate created (for an update
    // read from a file, the shown storepoint made from the one updated); nil
    // when the update works on the shown storepoint itself.
    boost::uuids::uuid updateChild_;
    // Made last by the constructor and deleted first by the destructor:
    // they look at the layouts and storepoints above.
    std::unique_ptr<ActivityCodeBarOrganization> barOrganization_;
    std::unique_ptr<NetworkOrganization> networkOrganization_;
    BalloonNoteList balloonNotes_;

public:
    // Fired synchronously inside the operation that causes them. Declared
    // last so that they go first when the project is destroyed.
    boost::signals2::signal<void(LayoutPtr)> activeLayoutChanged;
    boost::signals2::signal<void(StorepointPtr)> storepointAdded;
    boost::signals2::signal<void(StorepointPtr)> storepointRemoved;
};
