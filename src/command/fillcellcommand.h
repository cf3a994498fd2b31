// Copies the value of the table's focused cell (the focused activity in the
// focused column) to every other selected activity, as one undoable step.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/string.h>

#include "command/indirectrelationship.h"
#include "command/storepointbinding.h"
#include "model/activity.h"
#include "model/activitymanager.h"

class ActivitySelection;
class CommandView;

class FillCellCommand : public wxCommand {
public:
    // Takes the focused column, the focused activity (the source) and the
    // other selected activities (the targets, in selection order) from the
    // selection now. Named "Fill Cell (" + the column's name + ")".
    FillCellCommand(const std::shared_ptr<ActivitySelection>& selection, CommandView* view);

    bool Do() override;
    bool Undo() override;

    // Whether a column of this kind can be filled.
    static bool canFill(int kind);

    int columnKind() const { return kind_; }
    const wxString& sourceId() const { return source_; }
    const std::vector<wxString>& targetIds() const { return targets_; }

private:
    using Retyped = std::pair<IndirectRelationship, IndirectRelationship>;  // old, new

    // What Do changed of one target, for Undo.
    struct TargetRecord {
        Activity before;
        std::vector<Retyped> retyped;
        std::vector<IndirectRelationship> removed;
    };

    // The value of the source's cell put into the target's copy.
    void fill(ActivityManager& manager, const Activity& source, const Activity& target,
              Activity& copy);
    // The target's relationships that its new type no longer allows:
    // re-typed to the nearest allowed type, or removed.
    void retype(ActivityManager& manager, const Activity& target, Activity::Type type,
                TargetRecord& record);
    // What the column's change from `from` to `to` does to the cost
    // accounts: the difference of budget (Budgeted Cost) or billed (Cost To
    // Date) on the activity's account, or both amounts from the old account
    // to the new one (Cost Account). Other columns move nothing.
    void moveCost(ActivityManager& manager, const Activity& from, const Activity& to) const;

    bool ready_ = true;
    int kind_ = 31;
    wxString field_;
    wxString source_;
    std::vector<wxString> targets_;
    std::vector<TargetRecord> records_;
    std::map<wxString, ActivityManager::CodeValues> codeValuesBefore_;
    std::map<wxString, ActivityManager::CalendarPtr> calendarsBefore_;
    CommandView* view_;
    StorepointBinding storepoint_;
};
