// A change of a layout's formatting (what the Format window and the Sort
// dialog edit) as one undoable step: Do puts the new format in place, Undo
// the one before. It acts on the layout it was made for, and refuses (with
// a message) once that layout is gone.
#pragma once

#include <functional>
#include <memory>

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
    bool apply(const LayoutFormat& format);

    CommandView* view_;
    std::weak_ptr<LayoutData> layout_;
    LayoutFormat before_;
    LayoutFormat after_;
    std::function<void()> refreshView_;
};
