// The layout lists of the layout manager and the create and import layout
// dialogs: one "Name" column, rows in name order (bytes, case counts), the
// address of the layout as item data, the active layout's row light green.
#pragma once

#include <set>
#include <vector>

#include <wx/listctrl.h>

#include "layout/layoutdata.h"
#include "project/projectdata.h"
#include "widgets/windowfit.h"

// The project's layouts, stably sorted by name.
std::vector<LayoutDataPtr> orderedLayouts(const ProjectData& project);
// The project's layout at a row's address; null when it has none there.
LayoutDataPtr layoutAt(const ProjectData& project, wxUIntPtr address);
// Refills `list` (a wxListCtrl or a CheckedListCtrl, called on its own
// type); rows of `checked` addresses are ticked again.
template <class List>
void fillLayoutList(List& list, const ProjectData& project, const std::set<wxUIntPtr>& checked = {});

// The name an imported layout takes in `project`: a trailing number is
// counted on by one (else 1 is added), the text before it trimmed, "%s %d",
// counting on while a layout of the project has the name. A number too
// large for an int counts as part of the name.
wxString importedLayoutName(const wxString& name, const ProjectData& project);

void paintActiveRow(wxListCtrl& list, long row);
void tickRow(wxListCtrl& list, long row);

template <class List>
void fillLayoutList(List& list, const ProjectData& project, const std::set<wxUIntPtr>& checked)
{
    list.Freeze();
    list.DeleteAllItems();
    const LayoutDataPtr active = project.getActiveLayout();
    long row = 0;
    for (const LayoutDataPtr& layout : orderedLayouts(project)) {
        const wxUIntPtr address = reinterpret_cast<wxUIntPtr>(layout.get());
        list.InsertItem(row, layout->getName());
        list.SetItemPtrData(row, address);
        if (layout == active)
            paintActiveRow(list, row);
        if (checked.count(address))
            tickRow(list, row);
        ++row;
    }
    if (list.GetItemCount() > 0)
        list.SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    list.Thaw();
    // A name or date wider than the list had room for widens it, and its
    // window, rather than being cut.
    widenToColumns(list);
}
