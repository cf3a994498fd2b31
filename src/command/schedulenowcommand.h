// Schedule > Schedule Now (F2, F9) as one undoable step: the shown
// storepoint is scheduled again, and Undo gives every activity back the
// dates, spans and floats it had before. A run that moves nothing is no
// step.
#pragma once

#include <memory>
#include <vector>

#include <wx/cmdproc.h>

#include "command/storepointbinding.h"

class Activity;
class CommandView;

class ScheduleNowCommand : public wxCommand {
public:
    explicit ScheduleNowCommand(CommandView* view);
    ~ScheduleNowCommand() override;

    // The view schedules the shown storepoint as it updates: the step is
    // refused (with a message) when another storepoint is shown by then.
    bool Do() override;
    bool Undo() override;

private:
    CommandView* view_;
    StorepointBinding storepoint_;
    // The activities as they were before the first run.
    std::vector<std::unique_ptr<Activity>> before_;
};
