/*
 * Supplies the non-template parts of the storepoint lists: ordering, columns, address lookup and
 * row marking. The fill template in the header takes its rows from orderedStorepoints, then calls
 * paintActiveRow and tickRow on a row it has just inserted.
 */
#include "dialogs/storepointlist.h"

#include <algorithm>

#include "widgets/checkedlistctrl.h"

const wxColour kActiveRowColour(240, 255, 240);

StorepointOrder storepointOrderOfColumn(int column, StorepointOrder current)
{
    switch (column) {
        case 0:
            return StorepointOrder::Name;
        case 1:
            return StorepointOrder::DataDate;
        case 2:
            return StorepointOrder::Creation;
        default:
            return current;
    }
}

std::vector<StorepointPtr> orderedStorepoints(const ProjectData& project, StorepointOrder order)
{
    std::vector<StorepointPtr> out(project.storepointSet().begin(),
                                   project.storepointSet().end());
    // Sorting by creation first settles ties: two storepoints named "A" stay in creation order,
    // since the stable sorts below keep equal elements in place.
    std::sort(out.begin(), out.end(), storepointCreationLess);
    switch (order) {
        case StorepointOrder::Name:
            std::stable_sort(out.begin(), out.end(), storepointNameLess);
            break;
        case StorepointOrder::DataDate:
            std::stable_sort(out.begin(), out.end(), storepointDataDateLess);
            break;
        case StorepointOrder::Creation:
            std::stable_sort(out.begin(), out.end(), storepointCreationLess);
            break;
    }
    return out;
}

void insertStorepointColumns(wxListCtrl& list)
{
    list.InsertColumn(0, _("Name"));
    list.InsertColumn(1, _("Data Date"));
    list.InsertColumn(2, _("Creation Date"));
}

// The address is only compared, never dereferenced, so it may be passed in after its storepoint
// has gone.
StorepointPtr storepointAt(const ProjectData& project, wxUIntPtr address)
{
    for (const StorepointPtr& storepoint : project.storepointSet())
        if (reinterpret_cast<wxUIntPtr>(storepoint.get()) == address)
            return storepoint;
    return nullptr;
}

// Row operations must be called on the list's own type, so a CheckedListCtrl is found by a cast
// and coloured through its own SetItem.
void paintActiveRow(wxListCtrl& list, long row)
{
    if (auto* checked = dynamic_cast<CheckedListCtrl*>(&list)) {
        // A row record without state: the checked list keeps its flags.
        wxListItem info;
        info.SetId(row);
        info.SetBackgroundColour(kActiveRowColour);
        checked->SetItem(info);
        return;
    }
    list.SetItemBackgroundColour(row, kActiveRowColour);
}

// A list without check boxes is left as it is.
void tickRow(wxListCtrl& list, long row)
{
    if (auto* checked = dynamic_cast<CheckedListCtrl*>(&list))
        checked->Check(row, true);
}
