// Adding one activity, alone or tied to existing activities by
// relationships. Both select what they add and, on Undo, move the
// selection to the activity listed before it.
#pragma once

#include <vector>

#include <wx/cmdproc.h>

#include "command/indirectrelationship.h"
#include "command/storepointbinding.h"
#include "model/activity.h"
#include "model/activitymanager.h"

class wxDocument;
class ActivitySelection;
class CommandView;

// Ready only with a document and an identifier other than "-1". A Do that
// finds the identifier taken, or an Undo that finds the activity gone,
// makes the command refuse for good.
class ActivityCreateCommand : public wxCommand {
public:
    ActivityCreateCommand(const Activity& activity, wxDocument* document, CommandView* view);

    // Code values the activity gets with it, and its line in the network
    // diagram (negative: none); Undo takes them away with the activity and
    // Redo brings them back.
    void setCodeValues(const ActivityManager::CodeValues& values) { codeValues_ = values; }
    void setNetworkLine(int32_t line) { networkLine_ = line; }

    bool Do() override;
    bool Undo() override;

private:
    bool ready_ = false;
    Activity activity_;
    ActivityManager::CodeValues codeValues_;
    // Values the last Do added to their codes' lists.
    ActivityManager::CodeValues addedCodeValues_;
    int32_t networkLine_ = -1;
    wxDocument* document_;
    CommandView* view_;
    StorepointBinding storepoint_;
};

// The activity with up to a few relationships to existing activities.
// Relationships the activity kinds forbid are explained to the user and
// passed over; those the model refuses are dropped from the command. Neither
// fails it.
class CreateRelatedActivityCommand : public wxCommand {
public:
    CreateRelatedActivityCommand(const Activity& activity,
                                 const std::vector<IndirectRelationship>& relationships,
                                 CommandView* view);

    // As for ActivityCreateCommand: code values and a network line that
    // come and go with the activity.
    void setCodeValues(const ActivityManager::CodeValues& values) { codeValues_ = values; }
    void setNetworkLine(int32_t line) { networkLine_ = line; }

    bool Do() override;
    bool Undo() override;

    const std::vector<IndirectRelationship>& relationships() const { return relationships_; }

private:
    bool ready_ = false;
    Activity activity_;
    std::vector<IndirectRelationship> relationships_;
    ActivityManager::CodeValues codeValues_;
    ActivityManager::CodeValues addedCodeValues_;
    int32_t networkLine_ = -1;
    CommandView* view_;
    StorepointBinding storepoint_;
};

// Before an added activity goes: with fewer than two activities the
// selection is cleared; otherwise, unless the activity is listed first,
// the activity listed just before it becomes the selection.
void moveSelectionOff(const ActivityManager& manager, ActivitySelection* selection,
                      const wxString& id);
