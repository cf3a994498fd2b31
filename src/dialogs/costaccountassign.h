// Picks one cost account of the shown schedule. Changes nothing itself: the
// activity editor decides what to do with the chosen account's id.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/treebase.h>

#include "model/treeaccount.h"

class ProjectView;
class TreeListCtrl;
class wxImageList;

class CostAccountAssignDialog : public wxDialog {
public:
    enum { ID_TREE = 10001 };

    CostAccountAssignDialog(ProjectView& view, wxWindow* parent, const wxString& prompt = "",
                            wxWindowID id = 10000,
                            const wxString& caption = _("Assign to Cost Account"),
                            const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxSize(400, 300),
                            long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~CostAccountAssignDialog() override;

    // The chosen account's id, valid after OK.
    int32_t getResult() const { return result_; }
    TreeListCtrl* tree() const { return tree_; }
    wxTreeItemId itemOf(int32_t id) const;
    // The OK button's work: false (and a message) without a selection.
    bool accept();

private:
    void fill(ProjectView& view);
    void addChildren(const std::vector<TreeAccount>& all, const TreeAccount& parent,
                     const wxTreeItemId& parentItem);
    wxTreeItemId addRow(const wxTreeItemId& parent, const TreeAccount& account);

    TreeListCtrl* tree_ = nullptr;
    std::unique_ptr<wxImageList> images_;
    std::vector<std::pair<TreeAccount, wxTreeItemId>> entries_;
    int32_t result_ = 0;
};

// The account the user picks for an activity whose account is `current`
// (its name); the chosen account's name, or nothing when the dialog was
// cancelled or the account did not change.
std::optional<wxString> chooseCostAccountByName(wxWindow* parent, ProjectView& view,
                                          const wxString& current);
// The same by id: the chosen id, or nothing when cancelled.
std::optional<int32_t> chooseCostAccountId(wxWindow* parent, ProjectView& view);
