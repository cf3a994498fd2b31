#include "command/loosetextcommands.h"

#include <algorithm>

#include "base/notifier.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"

// --- LayoutBinding -------------------------------------------------------------

LayoutBinding::LayoutBinding(const CommandView* view)
{
    const std::shared_ptr<LayoutData> shown = view ? view->shownLayout() : nullptr;
    layout_ = shown;
    bound_ = bool(shown);
}

LayoutData* LayoutBinding::layout(const CommandView* view) const
{
    if (!view || !bound_)
        return nullptr;
    const std::shared_ptr<LayoutData> bound = layout_.lock();
    const auto layouts = view->projectLayouts();
    if (bound && std::find(layouts.begin(), layouts.end(), bound) != layouts.end())
        return bound.get();
    qrv::showMessage(
        "This text was changed in a layout that is no longer part of the project. "
        "Nothing was changed.",
        "Layout not found", wxOK | wxICON_EXCLAMATION);
    return nullptr;
}

// --- LooseTextManipCommand -----------------------------------------------------

LooseTextManipCommand::LooseTextManipCommand(CommandView* view, int32_t id, const LooseText& before,
                                             const LooseText& after)
    : wxCommand(true, "Change text"),
      view_(view),
      layout_(view),
      id_(id),
      before_(before),
      after_(after)
{
}

bool LooseTextManipCommand::Do()
{
    return apply(after_);
}

bool LooseTextManipCommand::Undo()
{
    return apply(before_);
}

bool LooseTextManipCommand::apply(const LooseText& text)
{
    LayoutData* layout = layout_.layout(view_);
    if (!layout || !layout->updateLooseText(id_, text))
        return false;
    announceChange(view_, UpdateMask::CanvasOnly);
    return true;
}

// --- LooseTextDeleteCommand ----------------------------------------------------

LooseTextDeleteCommand::LooseTextDeleteCommand(int32_t id, CommandView* view)
    : wxCommand(true, "Delete text"), view_(view), layout_(view), id_(id)
{
    const std::shared_ptr<LayoutData> shown = view ? view->shownLayout() : nullptr;
    if (shown && shown->hasLooseText(id))
        text_ = shown->looseText(id);
}

bool LooseTextDeleteCommand::Do()
{
    if (!text_)
        return false;
    LayoutData* layout = layout_.layout(view_);
    if (!layout || !layout->hasLooseText(id_))
        return false;
    if (view_->currentLooseText() == id_)
        view_->setCurrentLooseText(-1);
    layout->removeLooseText(id_);
    announceChange(view_, UpdateMask::CanvasOnly);
    return true;
}

bool LooseTextDeleteCommand::Undo()
{
    if (!text_)
        return false;
    LayoutData* layout = layout_.layout(view_);
    if (!layout || !layout->insertLooseText(id_, *text_))
        return false;
    announceChange(view_, UpdateMask::CanvasOnly);
    return true;
}
