/*
 * Implements the image steps on a layout fixed at construction through LayoutBinding. Do and Undo
 * first obtain that layout, change its images by id, then announce a chart change and return that
 * call's result. The view's selection is touched only while the view shows the bound layout, since
 * an id means something only within its own layout. Private copies of the images supply what is
 * put back.
 */
#include "command/looseimagecommands.h"

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"

namespace {

// Gives null for a null view, no shown layout or an unknown id; the delete and change constructors
// turn that null into a command that is not ready.
std::unique_ptr<LooseImage> copyOf(const CommandView* view, int32_t id)
{
    const std::shared_ptr<LayoutData> layout = view ? view->shownLayout() : nullptr;
    const std::shared_ptr<LooseImage> held = layout ? layout->looseImage(id) : nullptr;
    return held ? std::make_unique<LooseImage>(*held) : nullptr;
}

}  // namespace

// --- Insert -----------------------------------------------------------------------

LooseImageCreateCommand::LooseImageCreateCommand(const LooseImage& image, CommandView* view)
    : wxCommand(true, "Insert image"),
      image_(std::make_unique<LooseImage>(image)),
      view_(view),
      layout_(view)
{
}

bool LooseImageCreateCommand::Do()
{
    if (!ready_)
        return false;
    LayoutData* layout = layout_.layout();
    if (!layout)
        return false;
    const int32_t id = layout->addLooseImage(*image_);
    if (id == LooseImages::kRefused)
        return false;
    // Stored only after the refusal test, so id_ never takes the refused value. A redo adds the
    // image again and takes whatever id that gives.
    id_ = id;
    // The setter's return value is kept as the selection that Undo restores, with -1 for none.
    if (layout_.isShownBy(view_))
        previousSelection_ = view_->setSelectedLooseImage(id_);
    return announceChartChange(view_);
}

bool LooseImageCreateCommand::Undo()
{
    LayoutData* layout = layout_.layout();
    if (!layout)
        return false;
    const bool shown = layout_.isShownBy(view_);
    // The selection is cleared before the removal, so the view is not left naming an image the
    // layout no longer holds.
    if (shown)
        view_->clearSelectedLooseImage();
    layout->removeLooseImage(id_);
    if (shown && previousSelection_ != -1)
        view_->setSelectedLooseImage(previousSelection_);
    return announceChartChange(view_);
}

// --- Delete -----------------------------------------------------------------------

LooseImageDeleteCommand::LooseImageDeleteCommand(int32_t id, CommandView* view)
    : wxCommand(true, "Delete image"), id_(id), image_(copyOf(view, id)), view_(view), layout_(view)
{
    ready_ = image_ != nullptr;
}

bool LooseImageDeleteCommand::Do()
{
    if (!ready_)
        return false;
    LayoutData* layout = layout_.layout();
    // The image is looked up before the selection is cleared, so a Do that fails here leaves the
    // selection alone.
    if (!layout || !layout->looseImage(id_))
        return false;
    if (layout_.isShownBy(view_))
        view_->clearSelectedLooseImage();
    layout->removeLooseImage(id_);
    return announceChartChange(view_);
}

bool LooseImageDeleteCommand::Undo()
{
    LayoutData* layout = layout_.layout();
    // image_ is null when the constructor found no image, and there is then nothing to put back.
    if (!layout || !image_)
        return false;
    // Back under its own id, where the commands before it look for it.
    if (!layout->insertLooseImage(id_, *image_))
        return false;
    if (layout_.isShownBy(view_))
        view_->setSelectedLooseImage(id_);
    return announceChartChange(view_);
}

// --- Move and resize --------------------------------------------------------------

LooseImageManipCommand::LooseImageManipCommand(const LooseImage& changed, int32_t id,
                                               CommandView* view)
    : LooseImageManipCommand(changed, id, view, "Change image")
{
}

LooseImageManipCommand::LooseImageManipCommand(const LooseImage& changed, int32_t id,
                                               CommandView* view, const wxString& name)
    : wxCommand(true, name),
      id_(id),
      old_(copyOf(view, id)),
      new_(std::make_unique<LooseImage>(changed)),
      view_(view),
      layout_(view)
{
    ready_ = old_ != nullptr;
}

bool LooseImageManipCommand::Do()
{
    if (!ready_)
        return false;
    LayoutData* layout = layout_.layout();
    // The whole image is replaced, not just its position or size, so Do and Undo differ only in
    // the copy they write.
    if (!layout || !layout->updateLooseImage(id_, *new_))
        return false;
    return announceChartChange(view_);
}

bool LooseImageManipCommand::Undo()
{
    if (!ready_)
        return false;
    LayoutData* layout = layout_.layout();
    if (!layout || !layout->updateLooseImage(id_, *old_))
        return false;
    return announceChartChange(view_);
}
