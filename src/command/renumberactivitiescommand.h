// Gives every activity of the shown schedule a new identifier at once, and
// moves the network lines of the active layout along with them. Identifiers
// may be exchanged freely within one renumbering: every activity first
// takes a temporary identifier of its own, then its new one.
#pragma once

#include <map>

#include <wx/cmdproc.h>
#include <wx/string.h>

#include "command/storepointbinding.h"
#include "layout/networklines.h"

class ActivityManager;
class CommandView;

class RenumberActivitiesCommand : public wxCommand {
public:
    using Renames = std::map<wxString, wxString>;  // old identifier to new

    // Refused when the renames are not one to one (two activities would
    // share an identifier).
    RenumberActivitiesCommand(CommandView* view, const Renames& renames);

    bool Do() override;
    bool Undo() override;

    const Renames& renames() const { return renames_; }

    // Re-keys every activity found under a key of `renames` to its value;
    // activities without an entry keep their identifier. False, changing
    // nothing, when a new identifier would be held by two activities.
    static bool applyRenames(ActivityManager& manager, const Renames& renames);

private:
    bool apply(const Renames& renames, const NetworkLineMap& lines);

    CommandView* view_;
    StorepointBinding storepoint_;
    Renames renames_;
    Renames reverse_;
    NetworkLineMap linesBefore_;
    NetworkLineMap linesAfter_;
    bool ready_ = true;
};
