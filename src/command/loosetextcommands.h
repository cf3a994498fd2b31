// The undoable changes of the loose texts of a layout's network diagram
// that the loose text editor makes: a changed text and a deleted one. Each
// binds to the layout the view shows when it is made and refuses (with a
// message) once that layout has left the project.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <wx/cmdproc.h>

#include "layout/loosetext.h"

class CommandView;
class LayoutData;

// The layout a loose-text command belongs to.
class LayoutBinding {
public:
    explicit LayoutBinding(const CommandView* view);
    // The bound layout while the project holds it; otherwise the user is
    // told that nothing was changed, and the answer is null.
    LayoutData* layout(const CommandView* view) const;

private:
    std::weak_ptr<LayoutData> layout_;
    bool bound_ = false;
};

// "Change text": the text of `id` becomes `after`; Undo makes it `before`.
class LooseTextManipCommand : public wxCommand {
public:
    LooseTextManipCommand(CommandView* view, int32_t id, const LooseText& before,
                          const LooseText& after);

    bool Do() override;
    bool Undo() override;

private:
    bool apply(const LooseText& text);

    CommandView* view_;
    LayoutBinding layout_;
    int32_t id_;
    LooseText before_;
    LooseText after_;
};

// "Delete text": removes the text of `id` and clears the view's current
// loose text; Undo puts the text back under its id.
class LooseTextDeleteCommand : public wxCommand {
public:
    LooseTextDeleteCommand(int32_t id, CommandView* view);

    bool Do() override;
    bool Undo() override;

private:
    CommandView* view_;
    LayoutBinding layout_;
    int32_t id_;
    // The text as it was when the command was made; none when the layout
    // did not hold it (Do then refuses).
    std::optional<LooseText> text_;
};
