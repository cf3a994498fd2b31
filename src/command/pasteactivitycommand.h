// Pasting a clipboard bundle into the shown schedule: the activities under
// new or kept identifiers and, as the user chose, their relationships,
// code values, calendars and resource assignments, and their network
// lines. Undo takes away everything the paste added and brings back the
// activities a merge overwrote, with all that was attached to them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/cmdproc.h>

#include "command/activitybundle.h"
#include "command/indirectrelationship.h"
#include "command/pasteoptions.h"
#include "command/storepointbinding.h"
#include "layout/networklines.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/resourceassignment.h"

class CommandView;

// Every identifier is chosen at construction, against the schedule as it
// is then: a redo pastes under the same identifiers and overwrites the same
// activities. Do refuses only without a schedule or with nothing to paste.
class PasteActivityCommand : public wxCommand {
public:
    // Copies what it needs of the bundle, which may go afterwards.
    PasteActivityCommand(const ActivityBundle& bundle, const PasteOptions& options,
                         CommandView* view);
    ~PasteActivityCommand() override;

    bool Do() override;
    bool Undo() override;

    // The pasted activities' identifiers, in bundle order.
    std::vector<wxString> pastedIds() const;
    // Old identifier to new one.
    const std::map<wxString, wxString>& identifierMap() const { return idMap_; }
    // New identifier to the network line the activity takes.
    const NetworkLineMap& networkLines() const { return lines_; }

private:
    // An assignment of the bundle, by the pasted activity's place in
    // activities_ and the bundle's resource.
    struct PastedAssignment {
        size_t activity;
        std::shared_ptr<Resource> resource;
        ResourceAssignment::FixedType fixedType;
        double allocation;
        ResourceAssignment::AccrueAt accrueAt;
    };
    // An activity of the schedule that a merge overwrote, with what a Do
    // took away with it.
    struct Overwritten {
        Activity activity;
        ActivityManager::CodeValues codeValues;
        std::vector<ResourceAssignment> assignments;  // activity left null
        ActivityManager::CalendarPtr ownCalendar;     // empty: the default one
        bool hadLine = false;
        int32_t line = 0;
        CheckerEntries checker;
    };

    // Steps of the construction, in order.
    void copyBundle(const ActivityBundle& bundle);
    void keepKnownCostAccounts(const ActivityManager* manager, const ActivityBundle& bundle);
    void assignPastedIds(const ActivityManager* manager);
    void remapRelationships(const ActivityBundle& bundle);
    void remapCodeValues(const ActivityBundle& bundle);
    void placeNetworkLines(const ActivityBundle& bundle);

    // The used-number set of a prefix, filled from the schedule first.
    std::set<uint32_t>& usedNumbers(const ActivityManager* manager, const wxString& prefix);
    // The identifier handed out for `prefix` from start + offset on by
    // step (0: the storepoint's increment); its number becomes used and is
    // stored in `number` when given.
    wxString uniqueId(const ActivityManager* manager, const wxString& prefix, uint32_t start,
                      uint32_t step, uint32_t offset, uint32_t* number = nullptr);

    // Steps of Do.
    void deleteOverwritten(ActivityManager& manager);
    void addActivities(ActivityManager& manager, int& progress);
    void pasteRelationships(ActivityManager& manager, int& progress);
    void pasteCodeValues(ActivityManager& manager);
    void pasteAssignments(ActivityManager& manager);
    void pasteCalendars(ActivityManager& manager);

    // Steps of Undo.
    void restoreOverwritten(ActivityManager& manager);

    CommandView* view_;
    StorepointBinding storepoint_;
    PasteOptions options_;

    // Copies of the bundle's activities under their new identifiers.
    std::vector<Activity> activities_;
    std::map<wxString, wxString> idMap_;
    // Identifiers of the schedule's activities that pasted ones replace.
    std::set<wxString> overwrittenIds_;
    std::vector<IndirectRelationship> relationships_;
    // New identifier to the values pasted with it.
    std::map<wxString, ActivityManager::CodeValues> codeValues_;
    std::vector<PastedAssignment> assignments_;
    // The bundle's calendars, and new identifier to its own calendar among
    // them.
    std::vector<ActivityManager::CalendarPtr> calendars_;
    std::map<wxString, ActivityManager::CalendarPtr> activityCalendars_;
    NetworkLineMap lines_;
    // The lines the selected activities were given as the paste was placed
    // below them, where they had none: part of the step, taken back by
    // Undo.
    NetworkLineMap givenLines_;
    // The lines the layout held, before a Do, for the identifiers that Do
    // added (kept for an activity cut before): Undo puts them back.
    NetworkLineMap linesBefore_;
    std::map<wxString, std::set<uint32_t>> used_;
    std::set<wxString> handedOut_;

    // Recorded by each Do for the Undo after it.
    std::vector<wxString> addedIds_;
    std::map<wxString, Overwritten> overwritten_;
    std::vector<IndirectRelationship> overwrittenRelationships_;
    std::vector<wxString> createdCodes_;
    std::vector<ActivityManager::CodeValuePair> addedCodeValues_;
    std::vector<ActivityManager::CalendarPtr> addedCalendars_;
    std::vector<std::shared_ptr<Resource>> addedResources_;
    std::vector<ResourceAssignment> addedAssignments_;
};
