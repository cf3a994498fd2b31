/*
 * Shows the cost accounts as a tree with their budget and billed totals and lets the user choose
 * one. The constructor builds the controls and calls fill, which adds the root and then its
 * descendants through addChildren. entries_ pairs each account shown with its tree item; it serves
 * to avoid adding an account twice and to turn the selected item back into an account id in
 * accept. The two free functions run the dialog and return an id or an account name.
 */
#include "dialogs/costaccountassign.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/embeddedgraphics.h"
#include "base/notifier.h"
#include "dialogs/costaccountcolumns.h"
#include "layout/currencytext.h"
#include "model/activitymanager.h"
#include "view/projectview.h"
#include "widgets/treelistctrl.h"

CostAccountAssignDialog::CostAccountAssignDialog(ProjectView& view, wxWindow* parent,
                                                 const wxString& prompt, wxWindowID id,
                                                 const wxString& caption, const wxPoint& pos,
                                                 const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, caption, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              prompt.empty() ? _("Select Cost Account:") : prompt),
             0, wxALL, 5);
    tree_ = new TreeListCtrl(this, ID_TREE, wxDefaultPosition, wxSize(300, 175),
                             wxTR_HAS_BUTTONS | wxTR_NO_LINES);
    tree_->SetMinSize(wxSize(310, 175));
    tree_->AddColumn("Account", 150);
    tree_->AddColumn("Budget", 70);
    tree_->AddColumn("Billed", 70);
    images_ = std::make_unique<wxImageList>(16, 16, true);
    const wxBitmap& money = EmbeddedGraphics::getBitmap("money_png");
    // The bitmap becomes image 0, the index that the rows use. An empty one is added if the
    // picture is not available, so that the index still exists.
    images_->Add(money.IsOk() ? money : wxBitmap(16, 16));
    tree_->SetImageList(images_.get());
    top->Add(tree_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    // The event goes on to wxDialog, which closes the window, when accept() has stored a result.
    // Otherwise the dialog stays open.
    Bind(wxEVT_BUTTON,
         [this](wxCommandEvent& e) {
             if (accept())
                 e.Skip();
         },
         wxID_OK);

    // Comes before the columns are fitted and the window is sized, as both depend on the rows
    // being there.
    fill(view);
    // Fitted to the figures it shows, not to the columns' first widths.
    fitCostAccountColumns(*tree_);
    top->SetSizeHints(this);
    Centre();
}

// Without a schedule or a root account the tree stays empty, and OK then finds nothing to accept.
void CostAccountAssignDialog::fill(ProjectView& view)
{
    ActivityManager* schedule = view.activityManager();
    if (!schedule)
        return;
    // The totals shown are worked out afresh, on the window's own copy.
    std::vector<TreeAccount> all;
    schedule->listCostAccountsWithTotals(all);
    // The first account with parent id -1 becomes the root. The others are reached by following
    // parent ids down from it, so one whose parent is not in the tree does not appear.
    const auto root = std::find_if(all.begin(), all.end(),
                                   [](const TreeAccount& a) { return a.parentId == -1; });
    if (root == all.end())
        return;
    const TreeAccount rootAccount = *root;
    const wxTreeItemId rootItem = tree_->AddRoot(rootAccount.description, 0, -1);
    tree_->SetItemText(rootItem, 1, formatCurrency(rootAccount.budget, false));
    tree_->SetItemText(rootItem, 2, formatCurrency(rootAccount.billed, false));
    tree_->SetItemImage(rootItem, 0, wxTreeItemIcon_Expanded);
    // Recorded before the children are added, so that the check in addChildren already knows the
    // root.
    entries_.emplace_back(rootAccount, rootItem);
    addChildren(all, rootAccount, rootItem);
    tree_->ExpandAll(rootItem);
}

// images_ is a member and is destroyed before the base class destroys the child windows. The tree
// has to let go of the list first, or it would hold a dangling pointer for a while.
CostAccountAssignDialog::~CostAccountAssignDialog()
{
    if (tree_)
        tree_->SetImageList(nullptr);
}

wxTreeItemId CostAccountAssignDialog::addRow(const wxTreeItemId& parent,
                                             const TreeAccount& account)
{
    const wxTreeItemId item = tree_->AppendItem(parent, account.description, 0, -1);
    tree_->SetItemText(item, 1, formatCurrency(account.budget, false));
    tree_->SetItemText(item, 2, formatCurrency(account.billed, false));
    tree_->SetItemImage(item, 0, wxTreeItemIcon_Expanded);
    // Recorded here, before the caller descends into the account's children, because addChildren
    // relies on it to stop at accounts already shown.
    entries_.emplace_back(account, item);
    return item;
}

// Adds the subtree below parent depth first, scanning the whole list at each level; siblings keep
// the list's order. With root 1 and accounts 2 under 1, 3 under 2 and 4 under 1, the rows are
// added as 2, 3, 4.
void CostAccountAssignDialog::addChildren(const std::vector<TreeAccount>& all,
                                          const TreeAccount& parent,
                                          const wxTreeItemId& parentItem)
{
    for (const TreeAccount& account : all) {
        // An account listed as its own descendant would recurse forever.
        if (account.parentId != parent.id || itemOf(account.id).IsOk())
            continue;
        const wxTreeItemId item = addRow(parentItem, account);
        addChildren(all, account, item);
    }
}

// An id not yet shown gives an invalid item, which callers detect with IsOk().
wxTreeItemId CostAccountAssignDialog::itemOf(int32_t id) const
{
    for (const auto& [account, item] : entries_)
        if (account.id == id)
            return item;
    return {};
}

// Sets result_ and returns true when the selected item belongs to an account, the root included.
// With no selection it reports the error and leaves result_ as it was.
bool CostAccountAssignDialog::accept()
{
    const wxTreeItemId selected = tree_->GetSelection();
    for (const auto& [account, item] : entries_)
        if (selected.IsOk() && item == selected) {
            result_ = account.id;
            return true;
        }
    // The keys to the tree the message sends the user to, before the box
    // opens: it gives them back to the control that held them.
    tree_->SetFocus();
    qrv::showMessage("No cost account has been selected.", "Assign to Cost Account",
                     wxOK | wxICON_ERROR);
    return false;
}

std::optional<int32_t> chooseCostAccountId(wxWindow* parent, ProjectView& view)
{
    CostAccountAssignDialog dialog(view, parent);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.getResult();
}

// Empty when the dialog was cancelled, when there is no schedule, and when the chosen account's
// name equals current. All three mean that the caller has nothing to change.
std::optional<wxString> chooseCostAccountByName(wxWindow* parent, ProjectView& view,
                                          const wxString& current)
{
    const auto id = chooseCostAccountId(parent, view);
    const ActivityManager* schedule = view.activityManager();
    if (!id || !schedule)
        return std::nullopt;
    const wxString name = schedule->getCostAccount(*id).description;
    if (name == current)
        return std::nullopt;
    return name;
}
