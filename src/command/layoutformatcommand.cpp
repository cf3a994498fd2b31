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
    return apply(after_);
}

bool LayoutFormatCommand::Undo()
{
    return apply(before_);
}

bool LayoutFormatCommand::apply(const LayoutFormat& format)
{
    const std::shared_ptr<LayoutData> layout = layout_.lock();
    if (!layout) {
        qrv::showMessage(_("The layout this format was changed in no longer exists."), GetName(),
                         wxOK | wxICON_WARNING);
        return false;
    }
    const bool reordered = format.applyTo(*layout);
    if (view_) {
        if (reordered)
            view_->refreshActivityCodes(true);
    }
    if (refreshView_)
        refreshView_();
    announceChange(view_, UpdateMask::RowsChanged);
    return true;
}
