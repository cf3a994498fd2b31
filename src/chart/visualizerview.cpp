/*
 * Supplies the fallback answers for views that override nothing: no selection, the built-in table
 * resources and the system's highlight colours.
 */
#include "chart/visualizerview.h"

#include <wx/settings.h>

#include "command/activityselection.h"
#include "layout/drawingresources.h"

std::shared_ptr<ActivitySelection> VisualizerView::getSelection() const
{
    return nullptr;
}

bool VisualizerView::isSelected(const Activity* activity) const
{
    // The local shared pointer keeps the selection alive during the query; a null one means not
    // selected.
    const auto selection = getSelection();
    return selection && selection->isSelected(activity);
}

const TableResources& VisualizerView::tableResources() const
{
    return DrawingResources::builtIn().table;
}

wxColour VisualizerView::highlightColour() const
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
}

wxColour VisualizerView::highlightTextColour() const
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
}
