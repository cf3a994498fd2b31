// A network diagram's node dates shown on (with their options) or taken
// off some activities' start or finish ends, as one undoable step, in the
// layout shown when it was made.
#pragma once

#include <optional>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/string.h>

#include "command/layoutbinding.h"
#include "command/storepointbinding.h"
#include "layout/nodedateoptions.h"

class CommandView;

class NodeDatesCommand : public wxCommand {
public:
    // `start` chooses the start ends, else the finish ends; `after` the
    // options the activities `ids` get, or none to take theirs away.
    NodeDatesCommand(CommandView* view, bool start, const std::vector<wxString>& ids,
                     const std::optional<NodeDateOptions>& after);

    bool Do() override;
    bool Undo() override;

private:
    using Options = std::optional<NodeDateOptions>;
    bool apply(const std::vector<Options>& options);

    CommandView* view_;
    LayoutBinding layout_;
    StorepointBinding storepoint_;
    bool start_;
    std::vector<wxString> ids_;
    std::vector<Options> after_;
    // What each activity had before the first Do; empty until then.
    std::vector<Options> before_;
};
