// Undoable creation, deletion and change of the network diagram's loose
// texts. A loose text belongs to a layout, which keeps it under an id; each
// command works on the layout it was made in (LayoutBinding) and keeps
// copies of the texts it may have to put back, never a pointer into the
// layout. Every change repaints the chart and marks the document modified.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/cmdproc.h>

#include "command/layoutbinding.h"
#include "layout/loosetext.h"

class CommandView;

// "Insert text": the text placed by the text-drawing tool, which becomes
// the view's selected text. Undo takes it away again and gives the
// selection back to the text selected before, or hides the text editor
// pane when there was none.
class LooseTextCreateCommand : public wxCommand {
public:
    LooseTextCreateCommand(const LooseText& text, CommandView* view);

    bool Do() override;
    bool Undo() override;

    // The id the last Do stored the text under; -1 before.
    int32_t id() const { return id_; }

private:
    bool ready_ = true;
    int32_t id_ = -1;
    int32_t previousSelection_ = -1;
    std::shared_ptr<LooseText> text_;
    CommandView* view_;
    LayoutBinding layout_;
};

// "Delete text": not ready when the layout holds no text of the id. Undo
// brings the text back under a new id, which a redo then deletes.
class LooseTextDeleteCommand : public wxCommand {
public:
    LooseTextDeleteCommand(int32_t id, CommandView* view);

    bool Do() override;
    bool Undo() override;

    bool isReady() const { return ready_; }

private:
    bool ready_ = false;
    int32_t id_;
    std::shared_ptr<LooseText> text_;
    CommandView* view_;
    LayoutBinding layout_;
};

// "Change text": the text of the id replaced by a new one. The old text is
// read from the layout (not ready when it holds none) or given, as the
// text editor gives it after it has changed the layout itself.
class LooseTextManipCommand : public wxCommand {
public:
    LooseTextManipCommand(const LooseText& changed, int32_t id, CommandView* view);
    LooseTextManipCommand(const LooseText& changed, int32_t id, const LooseText& old,
                          CommandView* view);
    // The text of `layout`, whichever layout the view shows.
    LooseTextManipCommand(const LooseText& changed, int32_t id, const LooseText& old,
                          CommandView* view, const std::shared_ptr<LayoutData>& layout);

    bool Do() override;
    bool Undo() override;

    bool isReady() const { return ready_; }

private:
    bool ready_ = false;
    int32_t id_;
    std::shared_ptr<LooseText> old_;
    std::shared_ptr<LooseText> new_;
    CommandView* view_;
    LayoutBinding layout_;
};
