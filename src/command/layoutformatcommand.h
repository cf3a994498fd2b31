// A change of a layout's formatting (what the Format window and the Sort
// dialog edit) as one undoable step: Do puts in place what the new format
// changed, Undo puts back what it was, and neither touches what the change
// left alone, so edits made since (a column widened in the header, a code
// ticked in the code strip) stay. Styles reset to the built-in ones become
// new style objects, and Undo gives the layout back the objects it had
// (which it may share with its clones). It acts on the layout it was made
// for, and refuses (with a message) once that layout is gone.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/cmdproc.h>

#include "layout/layoutformat.h"

class CommandView;
class LayoutData;

class LayoutFormatCommand : public wxCommand {
public:
    // `refreshView` runs after every Do and Undo, before the views update:
    // the windows that draw from the layout but are not redrawn by an
    // update (the view's timescale strip) rebuild there. May be empty.
    LayoutFormatCommand(CommandView* view, const std::shared_ptr<LayoutData>& layout,
                        const LayoutFormat& before, const LayoutFormat& after, const wxString& name,
                        std::function<void()> refreshView = {});

    bool Do() override;
    bool Undo() override;

    const LayoutFormat& before() const { return before_; }
    const LayoutFormat& after() const { return after_; }

private:
    bool apply(const LayoutFormat& from, const LayoutFormat& to, bool forward);

    CommandView* view_;
    std::weak_ptr<LayoutData> layout_;
    LayoutFormat before_;
    LayoutFormat after_;
    std::function<void()> refreshView_;
    // The style objects a reset took the layout off, for Undo.
    std::vector<std::shared_ptr<BarDrawingInfo>> replacedBars_;
};
