/*
 * Keeps the main status bar in one weak reference, so the lookups here give null, not a dangling
 * pointer, once the bar is destroyed.
 */
#include "app/mainstatusbar.h"

#include <wx/weakref.h>

#include "app/quorviastatusbar.h"

namespace {

wxWeakRef<wxStatusBar>& slot()
{
    static wxWeakRef<wxStatusBar> bar;
    return bar;
}

}  // namespace

wxStatusBar* mainStatusBar()
{
    return slot().get();
}

QuorviaStatusBar* quorviaStatusBar()
{
    return dynamic_cast<QuorviaStatusBar*>(mainStatusBar());
}

void setMainStatusBar(wxStatusBar* bar)
{
    slot() = bar;
}

void clearMainStatusBar()
{
    wxStatusBar* bar = mainStatusBar();
    // Closing a document calls this, perhaps with no bar.
    if (!bar)
        return;
    for (int i = 0; i < bar->GetFieldsCount(); ++i)
        bar->SetStatusText(wxEmptyString, i);
}
