// The progress-update cycle as undoable commands. Begin Update puts the
// project into update mode (keeping a copy of the schedule to go back to,
// perhaps on a new storepoint) and proposes a new data date; the user then
// records progress with ordinary edits; End Update makes the proposed data
// date the data date. Update on Schedule progresses every activity as if
// the work had gone to plan and moves the data date in one step.
#pragma once

#include <memory>
#include <vector>

#include <wx/cmdproc.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include "command/storepointbinding.h"

class Activity;
class CommandView;
class Storepoint;

// The undo name of every Begin Update command; Cancel Update looks for it
// in the command history.
extern const wxString kBeginUpdateCommandName;

class UpdateOnSchedCommand : public wxCommand {
public:
    // Keeps the shown storepoint's dates and a copy of every activity as
    // they are now, for Undo.
    UpdateOnSchedCommand(CommandView* view, const boost::posix_time::ptime& newDataDate);
    ~UpdateOnSchedCommand() override;

    bool Do() override;
    bool Undo() override;

    const boost::posix_time::ptime& newDataDate() const { return newDataDate_; }

private:
    CommandView* view_;
    StorepointBinding storepoint_;
    boost::posix_time::ptime newDataDate_;
    boost::posix_time::ptime oldDataDate_;
    boost::posix_time::ptime oldProposedDataDate_;
    std::vector<std::unique_ptr<Activity>> copies_;
};

class BeginUpdateCommand : public wxCommand {
public:
    BeginUpdateCommand(CommandView* view, wxCommandProcessor* processor,
                       const boost::posix_time::ptime& proposedDataDate, bool createStorepoint,
                       const wxString& storepointName);

    bool Do() override;
    // Leaves update mode restoring the schedule kept at Do, and deletes the
    // commands done after this one: their storepoint state is gone.
    bool Undo() override;

private:
    void cutRedoHistory();

    CommandView* view_;
    wxCommandProcessor* processor_;
    wxString name_;
    bool createStorepoint_;
    boost::posix_time::ptime proposedDataDate_;
    boost::posix_time::ptime oldProposedDataDate_;
    bool oldDataDateLine_ = false;
};

class EndUpdateCommand : public wxCommand {
public:
    explicit EndUpdateCommand(CommandView* view);

    bool Do() override;
    // Back into update mode with the copy Do let go of, so that cancelling
    // the update afterwards still restores the schedule of its beginning.
    bool Undo() override;

private:
    CommandView* view_;
    std::weak_ptr<Storepoint> storepoint_;
    boost::posix_time::ptime oldDataDate_;
    std::shared_ptr<Storepoint> keptCopy_;
    boost::uuids::uuid keptChild_{};
};
