#include "chart/visualizerview.h"

#include <wx/settings.h>

#include "command/activityselection.h"
#include "layout/drawingresources.h"

std::shared_ptr<ActivitySelection> VisualizerView::getSelection() const
{
    return nullptr;
}

const TableResources& VisualizerView::tableResources() const
{
    static const DrawingResources resources;
    return resources.table;
}

wxColour VisualizerView::highlightColour() const
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
}

wxColour VisualizerView::highlightTextColour() const
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
}
