// Replaces the values of one activity by edited ones: from the activity
// editor, bar-end drags, in-place edits and the spell check. Besides the
// values it keeps the activity's relationships legal for a new type, moves
// the activity to a new identifier, moves its cost between cost accounts
// and sets its calendar; Undo reverses all of it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <wx/cmdproc.h>

#include "command/indirectrelationship.h"
#include "command/storepointbinding.h"
#include "model/activity.h"

class CommandView;
namespace schedule {
class Calendar;
}

class ActivityManipCommand : public wxCommand {
public:
    using CalendarPtr = std::shared_ptr<schedule::Calendar>;

    // `before`: the activity as the issuer found it.
    ActivityManipCommand(const Activity& before, CommandView* view);

    // The edited values; every issuer sets them before submitting.
    void setChangedActivity(const Activity& after);
    // The editor's calendar choice: the default calendar, or `calendar`
    // when given; with neither the calendar is left alone.
    void setCalendar(bool useDefault, const CalendarPtr& calendar);

    bool Do() override;
    bool Undo() override;

    // Whether the change moves rows (identifier, type, the sorted value,
    // relationships) and whether it moves dates.
    bool needsReorganize() const;
    bool needsReschedule() const;

    const Activity& before() const { return before_; }
    const Activity& after() const { return after_; }

private:
    using Retyped = std::pair<IndirectRelationship, IndirectRelationship>;  // old, new

    bool rekeys() const { return after_.getId() != before_.getId(); }
    int updateMask() const;
    // Keeps the activity's relationships legal for after's type.
    void retypeRelationships(ActivityManager& manager, const Activity& held);
    void undoRetyping(ActivityManager& manager);
    void restoreRemoved(ActivityManager& manager);
    // Moves the cost from one set of values to the other in the accounts.
    static void moveCost(ActivityManager& manager, const Activity& from, const Activity& to);

    bool ready_ = true;
    Activity before_;
    Activity after_;
    bool hadNoOwnCalendar_ = true;
    CalendarPtr previousCalendar_;
    bool useDefaultCalendar_ = false;
    CalendarPtr chosenCalendar_;
    std::vector<Retyped> retyped_;
    std::vector<IndirectRelationship> removed_;
    CommandView* view_;
    StorepointBinding storepoint_;
};
