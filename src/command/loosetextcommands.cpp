/*
 * Implements the text steps on a layout fixed at construction, with copies of the texts to write
 * or put back. Do and Undo get the layout from the binding and stop if there is none; otherwise
 * they change the text by id and announce a chart change. Creating and deleting also move the
 * view's selection, but only while the view shows the bound layout. Changing a text leaves the
 * selection as it is.
 */
#include "command/loosetextcommands.h"

#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"

// --- Insert -----------------------------------------------------------------------

LooseTextCreateCommand::LooseTextCreateCommand(const LooseText& text, CommandView* view)
    : wxCommand(true, "Insert text"),
      text_(std::make_shared<LooseText>(text)),
      view_(view),
      layout_(view)
{
}

bool LooseTextCreateCommand::Do()
{
    if (!ready_)
        return false;
    LayoutData* layout = layout_.layout();
    if (!layout)
        return false;
    const int32_t id = layout->addLooseText(*text_);
    if (id == LooseTexts::kRefused)
        return false;
    // Set only once the layout has accepted the text. A redo adds the text again, so the id is
    // taken anew each time and Undo removes the latest one.
    id_ = id;
    if (layout_.isShownBy(view_)) {
        // Read before the next line overwrites it, as Undo needs the earlier selection.
        previousSelection_ = view_->selectedLooseText();
        view_->setSelectedLooseText(id_);
    }
    return announceChartChange(view_);
}

bool LooseTextCreateCommand::Undo()
{
    LayoutData* layout = layout_.layout();
    if (!layout)
        return false;
    const bool shown = layout_.isShownBy(view_);
    // Deselects before the removal, so the view does not go on pointing at a text that is gone.
    if (shown)
        view_->setSelectedLooseText(-1);
    layout->removeLooseText(id_);
    if (shown) {
        // For example, with text 3 selected when text 7 was added, Undo removes 7 and selects 3
        // again; with -1 remembered it hides the pane instead.
        if (previousSelection_ == -1)
            view_->showLooseTextPane(false);
        else
            view_->setSelectedLooseText(previousSelection_);
    }
    return announceChartChange(view_);
}

// --- Delete -----------------------------------------------------------------------

LooseTextDeleteCommand::LooseTextDeleteCommand(int32_t id, CommandView* view)
    : wxCommand(true, "Delete text"), id_(id), view_(view), layout_(view)
{
    // This is the same shown layout that layout_ has just bound to, so the copy and the later
    // removal concern one layout. An early return leaves ready_ false and text_ null.
    const std::shared_ptr<LayoutData> layout = view ? view->shownLayout() : nullptr;
    if (!layout || !layout->hasLooseText(id))
        return;
    text_ = std::make_shared<LooseText>(layout->looseText(id));
    ready_ = true;
}

bool LooseTextDeleteCommand::Do()
{
    if (!ready_)
        return false;
    LayoutData* layout = layout_.layout();
    // Checked before the selection is touched, so a missing text makes Do fail with nothing
    // changed.
    if (!layout || !layout->hasLooseText(id_))
        return false;
    if (layout_.isShownBy(view_))
        view_->setSelectedLooseText(-1);
    layout->removeLooseText(id_);
    return announceChartChange(view_);
}

bool LooseTextDeleteCommand::Undo()
{
    LayoutData* layout = layout_.layout();
    // text_ is null if the constructor found no text, so a command that was never ready cannot be
    // undone.
    if (!layout || !text_)
        return false;
    // Back under its own id, where the commands before it look for it.
    if (!layout->insertLooseText(id_, *text_))
        return false;
    if (layout_.isShownBy(view_))
        view_->setSelectedLooseText(id_);
    return announceChartChange(view_);
}

// --- Change -----------------------------------------------------------------------

LooseTextManipCommand::LooseTextManipCommand(const LooseText& changed, int32_t id,
                                             CommandView* view)
    : wxCommand(true, "Change text"),
      id_(id),
      new_(std::make_shared<LooseText>(changed)),
      view_(view),
      layout_(view)
{
    const std::shared_ptr<LayoutData> layout = view ? view->shownLayout() : nullptr;
    if (!layout || !layout->hasLooseText(id))
        return;
    // A copy is taken now because Do overwrites the layout's text, and Undo needs what stood there
    // before.
    old_ = std::make_shared<LooseText>(layout->looseText(id));
    ready_ = true;
}

// Ready at once, because the old text is given and not looked up. The layout may therefore already
// hold the changed text when the command is made; whether the id exists is first tested in Do.
LooseTextManipCommand::LooseTextManipCommand(const LooseText& changed, int32_t id,
                                             const LooseText& old, CommandView* view)
    : wxCommand(true, "Change text"),
      ready_(true),
      id_(id),
      old_(std::make_shared<LooseText>(old)),
      new_(std::make_shared<LooseText>(changed)),
      view_(view),
      layout_(view)
{
}

// Binds to the given layout and not to the view's, so a null layout leaves the command unbound and
// Do returns false without a message.
LooseTextManipCommand::LooseTextManipCommand(const LooseText& changed, int32_t id,
                                             const LooseText& old, CommandView* view,
                                             const std::shared_ptr<LayoutData>& layout)
    : wxCommand(true, "Change text"),
      ready_(true),
      id_(id),
      old_(std::make_shared<LooseText>(old)),
      new_(std::make_shared<LooseText>(changed)),
      view_(view),
      layout_(layout)
{
}

bool LooseTextManipCommand::Do()
{
    if (!ready_)
        return false;
    LayoutData* layout = layout_.layout();
    // The update's own result reports a missing id, so no separate lookup is needed and nothing is
    // announced on failure.
    if (!layout || !layout->updateLooseText(id_, *new_))
        return false;
    return announceChartChange(view_);
}

bool LooseTextManipCommand::Undo()
{
    if (!ready_)
        return false;
    LayoutData* layout = layout_.layout();
    if (!layout || !layout->updateLooseText(id_, *old_))
        return false;
    return announceChartChange(view_);
}
