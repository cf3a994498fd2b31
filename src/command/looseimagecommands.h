// Undoable insertion, deletion, moving and resizing of the network
// diagram's loose images. Like the loose-text commands, each works on the
// layout it was made in and keeps copies of the images it may put back (a
// copy shares the picture's pixels, never its cairo surfaces). The view's
// selected image follows the changes in the layout it shows, and with it
// the Edit menu's Delete item.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/cmdproc.h>

#include "command/layoutbinding.h"
#include "layout/looseimage.h"

class CommandView;

// "Insert image": the image placed by the image-drawing tool, selected.
// Undo removes it and selects the image selected before, if any.
class LooseImageCreateCommand : public wxCommand {
public:
    LooseImageCreateCommand(const LooseImage& image, CommandView* view);

    bool Do() override;
    bool Undo() override;

    int32_t id() const { return id_; }

private:
    bool ready_ = true;
    int32_t id_ = -1;
    int32_t previousSelection_ = -1;
    std::unique_ptr<LooseImage> image_;
    CommandView* view_;
    LayoutBinding layout_;
};

// "Delete image": not ready when the layout holds no image of the id.
// Undo brings the image back, selected, under a new id that a redo
// deletes.
class LooseImageDeleteCommand : public wxCommand {
public:
    LooseImageDeleteCommand(int32_t id, CommandView* view);

    bool Do() override;
    bool Undo() override;

    bool isReady() const { return ready_; }

private:
    bool ready_ = false;
    int32_t id_;
    std::unique_ptr<LooseImage> image_;
    CommandView* view_;
    LayoutBinding layout_;
};

// The image of the id replaced by a moved ("Change image") or resized
// ("Resize Image") one; the old image is read from the layout, and the
// command is not ready when the layout holds none.
class LooseImageManipCommand : public wxCommand {
public:
    LooseImageManipCommand(const LooseImage& changed, int32_t id, CommandView* view);

    bool Do() override;
    bool Undo() override;

    bool isReady() const { return ready_; }

protected:
    LooseImageManipCommand(const LooseImage& changed, int32_t id, CommandView* view,
                           const wxString& name);

private:
    bool ready_ = false;
    int32_t id_;
    std::unique_ptr<LooseImage> old_;
    std::unique_ptr<LooseImage> new_;
    CommandView* view_;
    LayoutBinding layout_;
};

class LooseImageSizeCommand : public LooseImageManipCommand {
public:
    LooseImageSizeCommand(const LooseImage& changed, int32_t id, CommandView* view)
        : LooseImageManipCommand(changed, id, view, "Resize Image")
    {
    }
};
