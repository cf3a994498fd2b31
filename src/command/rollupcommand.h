// A group of the bar chart's rows rolled up into its heading, or unrolled
// again (a double click on the heading), as one undoable step of the layout
// shown when it was made.
#pragma once

#include <wx/cmdproc.h>

#include "command/layoutbinding.h"
#include "layout/rolledupstate.h"

class CommandView;

class RollUpCommand : public wxCommand {
public:
    // `rollUp` rolls the group of `path` up, else unrolls it.
    RollUpCommand(CommandView* view, const CodePath& path, bool rollUp);

    bool Do() override;
    bool Undo() override;

private:
    bool apply(bool rollUp);

    CommandView* view_;
    LayoutBinding layout_;
    CodePath path_;
    bool rollUp_;
};
