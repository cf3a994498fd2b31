// The storepoint lists of the storepoint manager and the create and import
// storepoint dialogs: the three columns, the three ascending orders a
// column click chooses, and the rows themselves (name, data date, creation
// date; the address of the storepoint as item data; the storepoint the
// project's active layout shows on a light green background).
#pragma once

#include <memory>
#include <set>
#include <vector>

#include <wx/listctrl.h>

#include "model/storepoint.h"
#include "project/projectdata.h"
#include "widgets/windowfit.h"

enum class StorepointOrder { Name, DataDate, Creation };

// The background of the row of the storepoint on screen.
extern const wxColour kActiveRowColour;

// The order of a click on `column` (0 name, 1 data date, 2 creation time);
// another column keeps `current`.
StorepointOrder storepointOrderOfColumn(int column, StorepointOrder current);

// The project's storepoints by creation time, then stably by `order`, so
// that ties keep their creation order.
std::vector<StorepointPtr> orderedStorepoints(const ProjectData& project, StorepointOrder order);

// "Name", "Data Date", "Creation Date".
void insertStorepointColumns(wxListCtrl& list);

// The project's storepoint whose address a row carries; null when the
// project no longer holds it.
StorepointPtr storepointAt(const ProjectData& project, wxUIntPtr address);

// Refills `list` (a wxListCtrl or a CheckedListCtrl, whose row operations
// must be called on its own type) with the storepoints of `project`.
// `checked` rows are ticked again (checked lists only).
template <class List>
void fillStorepointList(List& list, const ProjectData& project, StorepointOrder order,
                        const std::set<wxUIntPtr>& checked = {});

// ---- implementation --------------------------------------------------------

void paintActiveRow(wxListCtrl& list, long row);
void tickRow(wxListCtrl& list, long row);

template <class List>
void fillStorepointList(List& list, const ProjectData& project, StorepointOrder order,
                        const std::set<wxUIntPtr>& checked)
{
    list.Freeze();
    list.DeleteAllItems();
    const StorepointPtr shown = project.shownStorepoint();
    long row = 0;
    for (const StorepointPtr& storepoint : orderedStorepoints(project, order)) {
        const wxUIntPtr address = reinterpret_cast<wxUIntPtr>(storepoint.get());
        list.InsertItem(row, storepoint->getName());
        list.SetItem(row, 1, project.formatDate(storepoint->dataDate));
        list.SetItem(row, 2, project.formatDate(storepoint->creationTime()));
        list.SetItemPtrData(row, address);
        if (storepoint == shown)
            paintActiveRow(list, row);
        if (checked.count(address))
            tickRow(list, row);
        ++row;
    }
    if (list.GetItemCount() > 0) {
        list.SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
        list.SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
        list.SetColumnWidth(2, wxLIST_AUTOSIZE_USEHEADER);
    }
    list.Thaw();
    // A name or date wider than the list had room for widens it, and its
    // window, rather than being cut.
    widenToColumns(list);
}
