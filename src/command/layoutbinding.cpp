/*
 * Refers to a layout weakly, so a command in the history does not keep it alive. bound_ separates
 * a command that never had a layout from one whose layout has gone; the name is copied at binding
 * because the message needs it when the layout can no longer be asked.
 */
#include "command/layoutbinding.h"

#include <wx/msgdlg.h>

#include "base/notifier.h"
#include "command/commandview.h"
#include "layout/layoutdata.h"

LayoutBinding::LayoutBinding(const CommandView* view)
{
    const std::shared_ptr<LayoutData> shown = view ? view->shownLayout() : nullptr;
    if (!shown)
        return;
    layout_ = shown;
    bound_ = true;
    name_ = shown->getName();
}

LayoutBinding::LayoutBinding(const std::shared_ptr<LayoutData>& layout)
{
    if (!layout)
        return;
    layout_ = layout;
    bound_ = true;
    name_ = layout->getName();
}

LayoutData* LayoutBinding::layout() const
{
    if (!bound_)
        return nullptr;
    if (const std::shared_ptr<LayoutData> held = layout_.lock())
        return held.get();
    qrv::showMessage(wxString::Format("This change was made in the layout \"%s\", which is no "
                                      "longer part of the project. Nothing was changed.",
                                      name_),
                     "Layout not found", wxOK | wxICON_EXCLAMATION);
    return nullptr;
}

bool LayoutBinding::isShownBy(const CommandView* view) const
{
    const std::shared_ptr<LayoutData> shown = view ? view->shownLayout() : nullptr;
    // Testing shown first keeps a missing shown layout and an expired binding, both null, from
    // comparing equal.
    return bound_ && shown && shown == layout_.lock();
}
