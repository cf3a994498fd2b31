/*
 * Marks a document modified, then sends its views an update hint carrying the change's mask;
 * without a view or document nothing happens.
 */
#include "command/commandview.h"

#include <wx/docview.h>

#include "command/projectviewupdatehints.h"

void announceChange(const CommandView* view, int mask)
{
    announceChange(view ? view->commandDocument() : nullptr, mask);
}

bool announceChartChange(const CommandView* view)
{
    announceChange(view, UpdateMask::ChartCanvas);
    return true;
}

void announceChange(wxDocument* document, int mask)
{
    if (!document)
        return;
    document->Modify(true);
    ProjectViewUpdateHints hints(mask);
    document->UpdateAllViews(nullptr, &hints);
}
