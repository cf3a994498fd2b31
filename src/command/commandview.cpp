#include "command/commandview.h"

#include <wx/docview.h>

#include "command/projectviewupdatehints.h"

void announceChange(const CommandView* view, int mask)
{
    announceChange(view ? view->commandDocument() : nullptr, mask);
}

void announceChange(wxDocument* document, int mask)
{
    if (!document)
        return;
    document->Modify(true);
    ProjectViewUpdateHints hints(mask);
    document->UpdateAllViews(nullptr, &hints);
}
