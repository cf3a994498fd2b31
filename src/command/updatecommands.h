// The progress-update cycle as undoable commands. Begin Update puts the
// project into update mode (keeping a copy of the schedule to go back to,
// perhaps on a new storepoint) and proposes a new data date; the user then
// records progress with ordinary edits; End Update makes the proposed data
// date the data date. Update on Schedule progresses every activity as if
// the work had gone to plan and moves the data date in one step.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <wx/cmdproc.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include "command/projectshape.h"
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
    // `processor`, the history the command goes into, is not needed: the
    // steps after it stay when it is undone.
    BeginUpdateCommand(CommandView* view, wxCommandProcessor* processor,
                       const boost::posix_time::ptime& proposedDataDate, bool createStorepoint,
                       const wxString& storepointName);

    // Begun again (Redo), the update goes onto the very storepoint its
    // first Do made.
    bool Do() override;
    // Leaves update mode restoring the schedule kept at Do, and the
    // storepoints every layout showed and compared before it. The steps
    // done after this one can be done again after a Redo.
    bool Undo() override;

private:
    CommandView* view_;
    wxString name_;
    bool createStorepoint_;
    boost::posix_time::ptime proposedDataDate_;
    boost::posix_time::ptime oldProposedDataDate_;
    bool oldDataDateLine_ = false;
    bool begun_ = false;
    // The copy the first Do put in the place of the storepoint updated, and
    // the storepoint it made for the update (with the flag).
    StorepointPtr working_;
    StorepointPtr made_;
    // The layouts as they were before Do.
    std::optional<ProjectShape> before_;
};

// Cancel Update when the history holds no Begin Update (the update was
// read from the file): update mode ends, the storepoint the update began
// from back as it was kept and the storepoint it made gone, the layouts
// showing and comparing what they did, the storepoint begun from in place
// of the one made. (What Begin Update cleared from the active layout's
// comparisons is not in the file and stays cleared.)
// Undo puts the update back as it stood.
class CancelUpdateCommand : public wxCommand {
public:
    explicit CancelUpdateCommand(CommandView* view);

    bool Do() override;
    bool Undo() override;

private:
    CommandView* view_;
    std::optional<ProjectShape> before_;
    // The copy kept when the update began, as it was before the first Do.
    StorepointPtr keptCopy_;
    boost::uuids::uuid keptChild_{};
    // The storepoints the update had changed and made, as it left them.
    StorepointPtr updated_;
    StorepointPtr child_;
};

// The proposed data date of an update in progress moved by the user (a
// drag of its line on the chart), as one undoable step on the storepoint
// shown when it was made.
class ProposedDataDateCommand : public wxCommand {
public:
    ProposedDataDateCommand(CommandView* view, const boost::posix_time::ptime& before,
                            const boost::posix_time::ptime& after);

    bool Do() override;
    bool Undo() override;

private:
    bool apply(const boost::posix_time::ptime& date);

    CommandView* view_;
    StorepointBinding storepoint_;
    boost::posix_time::ptime before_;
    boost::posix_time::ptime after_;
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
