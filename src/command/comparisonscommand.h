// A new comparison list for a layout (what Compare Storepoints edits) as
// one undoable step: Do puts the new list in place and builds its comparison
// bar styles, Undo puts back the list and the very style objects the layout
// had. It acts on the layout it was made for, and refuses (with a message)
// once that layout is gone; a comparison of a storepoint the project no
// longer holds is left out.
#pragma once

#include <memory>
#include <vector>

#include <wx/cmdproc.h>

#include "command/layoutbinding.h"
#include "layout/layoutdata.h"

class CommandView;

class ComparisonsCommand : public wxCommand {
public:
    ComparisonsCommand(CommandView* view, const LayoutData::Comparisons& after);

    bool Do() override;
    bool Undo() override;

private:
    using Styles = std::vector<std::shared_ptr<BarDrawingInfo>>;

    // Puts `list` in place with `styles`; empty styles are built afresh
    // (and kept in `styles` for the next time).
    bool apply(const LayoutData::Comparisons& list, Styles& styles);

    CommandView* view_;
    LayoutBinding layout_;
    LayoutData::Comparisons before_;
    LayoutData::Comparisons after_;
    Styles beforeStyles_;
    Styles afterStyles_;
    // The storepoint the layout showed when the command was made.
    std::shared_ptr<Storepoint> shown_;
};
