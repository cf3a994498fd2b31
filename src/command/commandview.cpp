#include "command/commandview.h"

#include <wx/docview.h>

#include "command/projectviewupdatehints.h"

void announceChange(const CommandView* view, int mask)
{
    wxDocument* document = view ? view->commandDocument() : nullptr;
    if (!document)
        return;
    document->Modify(true);
    ProjectViewUpdateHints hints(mask);
    document->UpdateAllViews(nullptr, &hints);
}
