/*
 * Lets the user pick a cost account through one process-wide replaceable function, falling back to
 * a modal list built from the view's schedule. Both routes answer an id as text, or nothing.
 */
#include "editor/costaccountchooser.h"

#include <vector>

#include <wx/choicdlg.h>

#include "model/activitymanager.h"
#include "model/treeaccount.h"
#include "view/projectview.h"

namespace {

// Holds an empty function until one is installed, which the test in chooseCostAccount reads as
// false.
CostAccountChooser& installed()
{
    static CostAccountChooser chooser;
    return chooser;
}

std::optional<wxString> plainChooser(wxWindow* parent, ProjectView& view, const wxString& current)
{
    const ActivityManager* schedule = view.activityManager();
    if (!schedule)
        return std::nullopt;
    std::vector<TreeAccount> accounts;
    schedule->listCostAccounts(accounts);
    wxArrayString names;
    // The first row stays preselected when no id matches.
    int selected = 0;
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        names.Add(accounts[i].description);
        // Ids are compared as decimal text: with accounts 12 and 40, "40" selects row 1, while
        // "040" matches none.
        if (wxString::Format("%d", int(accounts[i].id)) == current)
            selected = int(i);
    }
    if (names.empty())
        return std::nullopt;
    wxSingleChoiceDialog dialog(parent, wxString(), _("Assign to Cost Account"), names);
    dialog.SetSelection(selected);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const int chosen = dialog.GetSelection();
    // Rows were added in account order, so the row index also indexes accounts.
    if (chosen < 0 || chosen >= int(accounts.size()))
        return std::nullopt;
    return wxString::Format("%d", int(accounts[chosen].id));
}

}  // namespace

void setCostAccountChooser(CostAccountChooser chooser)
{
    installed() = std::move(chooser);
}

std::optional<wxString> chooseCostAccount(wxWindow* parent, ProjectView& view,
                                          const wxString& current)
{
    if (installed())
        return installed()(parent, view, current);
    return plainChooser(parent, view, current);
}
