#include "command/layoutformatcommand.h"

#include <wx/intl.h>

#include "base/notifier.h"
#include "command/commandview.h"
#include "command/projectviewupdatehints.h"
#include "layout/layoutdata.h"

LayoutFormatCommand::LayoutFormatCommand(CommandView* view,
                                         const std::shared_ptr<LayoutData>& layout,
                                         const LayoutFormat& before, const LayoutFormat& after,
                                         const wxString& name, std::function<void()> refreshView)
    : wxCommand(true, name),
      view_(view),
      layout_(layout),
      before_(before),
      after_(after),
      refreshView_(std::move(refreshView))
{
}

bool LayoutFormatCommand::Do()
{
    return apply(before_, after_, true);
}

bool LayoutFormatCommand::Undo()
{
    return apply(after_, before_, false);
}

bool LayoutFormatCommand::apply(const LayoutFormat& from, const LayoutFormat& to, bool forward)
{
    const std::shared_ptr<LayoutData> layout = layout_.lock();
    if (!layout) {
        qrv::showMessage(_("The layout this format was changed in no longer exists."), GetName(),
                         wxOK | wxICON_WARNING);
        return false;
    }
    LayoutFormat change = to;
    if (after_.freshBars) {
        if (forward) {
            // A reset never writes into styles the layout shares with
            // others: it takes objects of its own.
            replacedBars_ = layout->bars().styles();
            layout->resetBars();
            layout->bars().assign(after_.bars);
            layout->ensureComparisonBars();
        } else {
            layout->bars().replaceStyles(replacedBars_);
            replacedBars_.clear();
            layout->setModified(true);
        }
        change.bars = from.bars;
        change.freshBars = from.freshBars;
    }
    const FormatChangeEffects effects = applyFormatChange(*layout, from, change);
    // The code strip's boxes and ticks are built from the codes and their
    // options.
    if (view_ && effects.codesChanged)
        view_->refreshActivityCodes(true);
    if (refreshView_)
        refreshView_();
    // New code options group the rows anew: the chosen activity stays in
    // sight under its new heading, after the change and after its undo.
    announceChange(view_, effects.codesChanged ? UpdateMask::RowsChanged | UpdateMask::ScrollToFocus
                                               : UpdateMask::RowsChanged);
    return true;
}
