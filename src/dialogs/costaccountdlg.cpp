/*
 * Shows the cost accounts as a tree with budget and billed figures, and lets the user add, rename,
 * delete and spell-check them. Filling pairs each account with its row in `entries_`, root first,
 * and takes over clones of the activities. Every edit then changes the account record and its row
 * together, and moving an activity also shifts its amounts between two records. Buttons follow the
 * tree's selection, and OK hands accounts, activity clones and the next id to a single command.
 * Pointers into `entries_` hold only until an account is added or removed, so code that outlives
 * such a step looks the account up again by id.
 */
#include "dialogs/costaccountdlg.h"

#include <algorithm>
#include <deque>

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/embeddedgraphics.h"
#include "app/mainquorviaframe.h"
#include "app/quorviaapp.h"
#include "app/shellhooks.h"
#include "base/notifier.h"
#include "base/text.h"
#include "command/resourcecommands.h"
#include "dialogs/costaccountcolumns.h"
#include "dialogs/promptradio.h"
#include "layout/currencytext.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "view/projectview.h"
#include "widgets/focusreturn.h"
#include "widgets/treelistctrl.h"
#include "widgets/windowfit.h"

namespace {

const wxString kNewAccount = "New Cost Account";
const wxString kDeleteAccount = "Delete Cost Account";
const wxString kSpellCaption = "Spell Check Cost Accounts";

}  // namespace

// The base is default-constructed and then created in the body, because the extra style has to be
// set before the window exists. Handlers are bound and the buttons greyed before `fill()` runs, so
// the rows arrive in a dialog that already reacts to them.
CostAccountDialog::CostAccountDialog(ProjectView& view, wxWindow* parent, wxWindowID id,
                                     const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
    : view_(view)
{
    // Keeps command events from climbing past this dialog to its parent, which could otherwise
    // handle a button id that happens to match one of its own.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, caption, pos, size, style, "dialog");
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    tree_ = new TreeListCtrl(this, ID_TREE, wxDefaultPosition, wxSize(300, 175),
                             wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_EDIT_LABELS);
    tree_->SetMinSize(wxSize(310, 175));
    // These widths (150 + 70 + 70 = 290, inside the minimum of 310) are only a starting point:
    // fitting later widens columns and never narrows them.
    tree_->AddColumn("Account", 150, wxALIGN_LEFT, -1, true, false);
    tree_->AddColumn("Budget", 70, wxALIGN_LEFT, -1, true, false);
    tree_->AddColumn("Billed", 70, wxALIGN_LEFT, -1, true, false);
    images_ = std::make_unique<wxImageList>(16, 16, true);
    const wxBitmap& money = EmbeddedGraphics::getBitmap("money_png");
    // A blank bitmap stands in when the picture fails to load, so that image index 0, which every
    // row uses, exists either way.
    images_->Add(money.IsOk() ? money : wxBitmap(16, 16));
    // The tree only borrows the list; `images_` owns it, and the destructor has to detach it
    // again.
    tree_->SetImageList(images_.get());
    // Enter on an account with accounts under it opens or closes it; only
    // on a leaf does it reach OK.
    tree_->KeepActivationOfBranches();
    row->Add(tree_, 1, wxEXPAND | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    buttonPanel_ = new wxPanel(this, ID_PANEL);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(new wxButton(buttonPanel_, ID_ADD_CHILD, _("Add Child")), 0, wxEXPAND);
    panelSizer->Add(new wxButton(buttonPanel_, ID_ADD_SIBLING, _("Add Sibling")), 0, wxEXPAND);
    panelSizer->Add(new wxButton(buttonPanel_, ID_EDIT, _("Edit")), 0, wxEXPAND | wxTOP, 5);
    panelSizer->Add(new wxButton(buttonPanel_, ID_DELETE, _("Delete")), 0, wxEXPAND | wxTOP, 5);
    buttonPanel_->SetSizer(panelSizer);
    right->Add(buttonPanel_, 0, wxALL, 5);
    right->AddStretchSpacer(1);
    right->Add(new wxButton(this, ID_SPELLING, _("Check Spelling")), 0, wxALIGN_CENTER | wxALL,
               5);
    row->Add(right, 0, wxEXPAND);
    top->Add(row, 1, wxEXPAND);
    top->Add(new wxStaticLine(this), 0, wxEXPAND);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    top->SetSizeHints(this);
    Centre();

    tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { updateButtons(); });
    // A cancelled edit carries no new name and is left alone. A refused name is vetoed so that the
    // row keeps its old text, in step with the account record.
    tree_->Bind(wxEVT_TREE_END_LABEL_EDIT, [this](wxTreeEvent& e) {
        if (e.IsEditCancelled())
            return;
        if (!rename(e.GetItem(), e.GetLabel()))
            e.Veto();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { addChild(); }, ID_ADD_CHILD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { addSibling(); }, ID_ADD_SIBLING);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { editSelected(); }, ID_EDIT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { deleteSelected(); }, ID_DELETE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { checkSpelling(); }, ID_SPELLING);
    // The work is submitted first, then `Skip()` lets the dialog's own handling of OK run and
    // close the window. Without the skip the dialog would stay open after its activity clones had
    // been handed over.
    Bind(wxEVT_BUTTON,
         [this](wxCommandEvent& e) {
             commit();
             e.Skip();
         },
         wxID_OK);
    updateButtons();
    fill();
    // The dialog opens with no account chosen (the buttons wait for one),
    // but the keys need a row to go on from: the root is ringed.
    if (tree_->GetRootItem().IsOk())
        tree_->RingItem(tree_->GetRootItem());
    // Fitted to the figures it shows, not to the columns' first widths. No
    // figure grows past the root's, which holds them all.
    fitCostAccountColumns(*tree_);
    top->SetSizeHints(this);
    Centre();
}

// Members are destroyed before the base class destroys the child windows, so `images_` goes while
// the tree still exists. Detaching the list first keeps the tree from holding a dangling pointer.
CostAccountDialog::~CostAccountDialog()
{
    if (tree_)
        tree_->SetImageList(nullptr);
}

// Builds the working copy and the rows in one pass. `placed` marks the accounts that already have
// a row, so each gets exactly one, whatever the parent links say. Without a schedule, or without
// an account whose parent id is -1, the tree stays empty and the buttons stay grey.
void CostAccountDialog::fill()
{
    ActivityManager* schedule = view_.activityManager();
    if (!schedule)
        return;
    nextId_ = schedule->nextAccountId();
    // The totals shown are worked out afresh, on the window's own copy: the
    // schedule's change only by the window's OK, one step of the history.
    std::vector<TreeAccount> all;
    schedule->listCostAccountsWithTotals(all);
    // The clones come as raw pointers and are wrapped at once, so Cancel frees them along with the
    // dialog.
    std::vector<Activity*> clones;
    schedule->cloneActivities(clones);
    for (Activity* a : clones)
        activities_.emplace_back(a);

    const auto root = std::find_if(all.begin(), all.end(),
                                   [](const TreeAccount& a) { return a.parentId == -1; });
    if (root == all.end())
        return;
    std::vector<bool> placed(all.size(), false);
    placed[std::size_t(root - all.begin())] = true;
    const wxTreeItemId rootItem = tree_->AddRoot(root->description, 0, -1);
    // The root must be the first entry: the orphan handling below and the "default root account"
    // choice in `deleteSelected()` both take it from the front.
    entries_.push_back({*root, rootItem});
    writeFigures(entries_.back());
    tree_->SetItemImage(rootItem, 0, wxTreeItemIcon_Expanded);
    const TreeAccount rootAccount = *root;
    addChildren(all, rootAccount, rootItem, placed);

    // An account whose parent chain does not reach the root (a broken file)
    // is kept under the root rather than lost when the tree is saved.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (placed[i])
            continue;
        TreeAccount orphan = all[i];
        LOG(WARNING) << "Cost account " << orphan.id << " ("
                     << qrv::toUtf8(orphan.description)
                     << ") is not under the root account; placing it under the root";
        orphan.parentId = rootAccount.id;
        placed[i] = true;
        // Fetched anew on each turn, because the `push_back` below may move the entries. The child
        // id is therefore added before that call, while the reference still holds.
        Entry& rootEntry = entries_.front();
        rootEntry.account.children.push_back(orphan.id);
        const wxTreeItemId item = appendItem(rootItem, orphan);
        entries_.push_back({orphan, item});
        writeFigures(entries_.back());
        // Brings along whatever hangs below the orphan. If accounts 5 and 6 name each other as
        // parent and 5 comes first, 5 goes under the root, 6 under 5, and the recursion stops
        // there because 5 is already placed.
        addChildren(all, orphan, item, placed);
    }
    tree_->ExpandAll(rootItem);
}

// Walks depth first: an account's whole subtree is entered before its next sibling, and siblings
// keep the order of `all`. `parent` must not refer into `entries_`, which grows here; the callers
// pass elements of `all` or local copies.
void CostAccountDialog::addChildren(const std::vector<TreeAccount>& all, const TreeAccount& parent,
                                    const wxTreeItemId& parentItem, std::vector<bool>& placed)
{
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (placed[i] || all[i].parentId != parent.id)
            continue;
        placed[i] = true;
        const wxTreeItemId item = appendItem(parentItem, all[i]);
        entries_.push_back({all[i], item});
        writeFigures(entries_.back());
        addChildren(all, all[i], item, placed);
    }
}

wxTreeItemId CostAccountDialog::appendItem(const wxTreeItemId& parent, const TreeAccount& account)
{
    const wxTreeItemId item = tree_->AppendItem(parent, account.description, 0, -1);
    // The same picture is set for the expanded state, so the icon does not change when a row is
    // opened.
    tree_->SetItemImage(item, 0, wxTreeItemIcon_Expanded);
    return item;
}

// Column 0 holds the name; only the two amount columns are written here. Call this after any
// change to an entry's amounts, since the row does not follow the record by itself.
void CostAccountDialog::writeFigures(const Entry& entry)
{
    tree_->SetItemText(entry.item, 1, formatCurrency(entry.account.budget, false));
    tree_->SetItemText(entry.item, 2, formatCurrency(entry.account.billed, false));
}

// The order matters: the columns first set the tree's minimum width, and the dialog then grows to
// suit it.
void CostAccountDialog::fitColumns()
{
    fitCostAccountColumns(*tree_);
    growToFit(*this);
}

// The returned pointer refers into the `entries_` vector, so adding or removing an entry
// invalidates it. Null means that no account has this row.
CostAccountDialog::Entry* CostAccountDialog::entryOf(const wxTreeItemId& item)
{
    for (Entry& e : entries_)
        if (e.item == item)
            return &e;
    return nullptr;
}

CostAccountDialog::Entry* CostAccountDialog::entryOf(int32_t id)
{
    for (Entry& e : entries_)
        if (e.account.id == id)
            return &e;
    return nullptr;
}

wxTreeItemId CostAccountDialog::itemOf(int32_t id) const
{
    for (const Entry& e : entries_)
        if (e.account.id == id)
            return e.item;
    return {};
}

// New accounts stand at the end of this list rather than beside their siblings; their place in the
// tree is carried by the parent id and the parents' child lists.
std::vector<TreeAccount> CostAccountDialog::workingAccounts() const
{
    std::vector<TreeAccount> out;
    for (const Entry& e : entries_)
        out.push_back(e.account);
    return out;
}

// With no selection everything is off. On the root only Add Child and Edit are on, as it can have
// no sibling and can not be deleted; on any other row all four are on. The panel is enabled before
// its buttons, since a button in a disabled panel can not be used.
void CostAccountDialog::updateButtons()
{
    const wxTreeItemId selected = tree_->GetSelection();
    const bool any = selected.IsOk();
    const bool root = any && selected == tree_->GetRootItem();
    // A button that goes grey under the keys (Delete once the root is
    // selected) hands them to the tree.
    if (any)
        buttonPanel_->Enable();
    enableKeepingFocus(buttonPanel_->FindWindow(ID_ADD_CHILD), any, tree_);
    enableKeepingFocus(buttonPanel_->FindWindow(ID_EDIT), any, tree_);
    enableKeepingFocus(buttonPanel_->FindWindow(ID_ADD_SIBLING), any && !root, tree_);
    enableKeepingFocus(buttonPanel_->FindWindow(ID_DELETE), any && !root, tree_);
    if (!any)
        enableKeepingFocus(buttonPanel_, false, tree_);
}

void CostAccountDialog::addChild()
{
    addAccount(tree_->GetSelection());
}

void CostAccountDialog::addSibling()
{
    const wxTreeItemId selected = tree_->GetSelection();
    if (!selected.IsOk())
        return;
    if (selected == tree_->GetRootItem()) {
        qrv::showMessage("Sibling accounts can not be added to the root cost account.",
                         kNewAccount, wxOK | wxICON_ERROR);
        return;
    }
    addAccount(tree_->GetItemParent(selected));
}

// Both add commands end here, differing only in the parent they pass. Cancelling the prompt or
// leaving the name empty changes nothing and uses up no id.
void CostAccountDialog::addAccount(const wxTreeItemId& parentItem)
{
    Entry* parent = parentItem.IsOk() ? entryOf(parentItem) : nullptr;
    if (!parent)
        return;
    wxTextEntryDialog prompt(this, "Please enter a name for this new cost account:", kNewAccount,
                             "", wxOK | wxCANCEL | wxCENTRE);
    if (prompt.ShowModal() != wxID_OK)
        return;
    const wxString name = prompt.GetValue();
    if (name.empty())
        return;
    // With `nextId_` at 12 the account becomes 12 and the next one 13; the advanced counter goes
    // into the command on OK.
    TreeAccount account(0.0, name, nextId_++, parent->account.id);
    parent->account.children.push_back(account.id);
    // The id is saved because the `push_back` below may reallocate the entries and leave `parent`
    // dangling; the parent is then found again by this id.
    const int32_t parentId = parent->account.id;
    const wxTreeItemId item = appendItem(parentItem, account);
    entries_.push_back({account, item});

    Entry* parentEntry = entryOf(parentId);
    // Only activities assigned directly to the parent are offered; those of its other children
    // stay where they are.
    const auto own = collectActivities(*parentEntry, false);
    if (!own.empty() &&
        qrv::showMessage("There are activities assigned to the parent of your new account.\n"
                         "Would you like to assign them to this new account instead?",
                         kNewAccount, wxYES_NO | wxICON_QUESTION) == wxYES)
        reassignActivities(entries_.back(), own);
    writeFigures(entries_.back());
    fitColumns();
    tree_->Expand(parentItem);
    tree_->SelectItem(item);
    // Edit and Delete act on the new row: it is in sight, not chosen below
    // the rows shown.
    tree_->EnsureVisible(item);
    updateButtons();
}

// Only an empty name is refused. Two accounts may share a name, because lookups in this dialog go
// by id or by row.
bool CostAccountDialog::rename(const wxTreeItemId& item, const wxString& name)
{
    Entry* entry = entryOf(item);
    if (!entry || name.empty())
        return false;
    entry->account.description = name;
    tree_->SetItemText(item, name);
    fitColumns();
    return true;
}

void CostAccountDialog::editSelected()
{
    const wxTreeItemId selected = tree_->GetSelection();
    if (!selected.IsOk())
        return;
    tree_->EditLabel(selected, 0);
    // Select the whole text so that typing replaces it.
    std::deque<wxWindow*> queue(tree_->GetChildren().begin(), tree_->GetChildren().end());
    while (!queue.empty()) {
        wxWindow* w = queue.front();
        queue.pop_front();
        if (auto* text = dynamic_cast<wxTextCtrl*>(w)) {
            text->SelectAll();
            break;
        }
        for (wxWindow* child : w->GetChildren())
            queue.push_back(child);
    }
}

// Lists the descendants' activities first, then the account's own. The pointers stay owned by
// `activities_`. Because the result is a separate list, the caller can reassign the activities
// while going through it.
std::vector<Activity*> CostAccountDialog::collectActivities(const Entry& entry,
                                                            bool withDescendants)
{
    std::vector<Activity*> out;
    if (withDescendants)
        for (int32_t child : entry.account.children)
            if (Entry* c = entryOf(child)) {
                const auto below = collectActivities(*c, true);
                out.insert(out.end(), below.begin(), below.end());
            }
    for (const auto& a : activities_)
        if (a->getCostAccount() == entry.account.id)
            out.push_back(a.get());
    return out;
}

// Moves each activity's cost and billed amount along with it. With a cost of 120, an account at
// 500 drops to 380 and a target at 200 rises to 320. The old account must be read before
// `setCostAccount()` overwrites it. An activity whose account is not listed only adds to the
// target.
void CostAccountDialog::reassignActivities(Entry& target, const std::vector<Activity*>& activities)
{
    const int32_t targetId = target.account.id;
    std::vector<int32_t> touched{targetId};
    for (Activity* a : activities) {
        if (Entry* left = entryOf(a->getCostAccount())) {
            // The floor at zero keeps a row from showing a negative amount when the activity's
            // cost exceeds what the account holds.
            left->account.budget = std::max(0.0, left->account.budget - a->totalCost());
            left->account.billed = std::max(0.0, left->account.billed - a->billed());
            touched.push_back(left->account.id);
        }
        if (Entry* t = entryOf(targetId)) {
            t->account.budget += a->totalCost();
            t->account.billed += a->billed();
        }
        a->setCostAccount(targetId);
    }
    // An account that gave up several activities is listed several times; writing its row again
    // does no harm.
    for (int32_t id : touched)
        if (Entry* e = entryOf(id))
            writeFigures(*e);
    // A row that took another's amounts on top of its own may show a wider
    // figure than any before.
    fitColumns();
}

// Removes an account and everything below it from the records, children first. It works by id
// alone and leaves the tree control untouched, so it can run after the rows are gone.
void CostAccountDialog::removeAccount(int32_t id)
{
    Entry* entry = entryOf(id);
    if (!entry)
        return;
    // A copy is needed: each recursive call erases the child's id from this very list.
    const std::vector<int32_t> children = entry->account.children;
    for (int32_t child : children)
        removeAccount(child);
    // Removing the children shifted the entries, so the earlier pointer may now refer to another
    // account.
    entry = entryOf(id);
    if (Entry* parent = entryOf(entry->account.parentId)) {
        auto& list = parent->account.children;
        list.erase(std::remove(list.begin(), list.end(), id), list.end());
    }
    entries_.erase(std::find_if(entries_.begin(), entries_.end(),
                                [id](const Entry& e) { return e.account.id == id; }));
}

// Nothing is changed until the question about assigned activities has been answered, so backing
// out of it leaves tree and records as they were. After that the order is: move the activities,
// move the selection, delete the rows, drop the records.
void CostAccountDialog::deleteSelected()
{
    const wxTreeItemId selected = tree_->GetSelection();
    if (!selected.IsOk())
        return;
    if (selected == tree_->GetRootItem()) {
        qrv::showMessage("The root cost account can not be deleted.", kDeleteAccount,
                         wxOK | wxICON_ERROR);
        return;
    }
    const wxTreeItemId next = tree_->GetNextSibling(selected);
    const wxTreeItemId previous = tree_->GetPrevSibling(selected);
    const wxTreeItemId parentItem = tree_->GetItemParent(selected);
    Entry* entry = entryOf(selected);
    if (!entry)
        return;
    const int32_t id = entry->account.id;
    const int32_t parentId = entry->account.parentId;
    // Includes the activities of all accounts below, since those accounts are deleted too.
    const auto carried = collectActivities(*entry, true);
    if (!carried.empty()) {
        wxArrayString choices;
        choices.Add("Assign activities to the default root account.");
        choices.Add("Assign activities to the parent cost account.");
        int choice = -1;
        if (promptRadio("There are activities assigned to the cost account(s) being "
                        "deleted.\nWhat do you want to do with these activities?",
                        kDeleteAccount, choice, choices, this) != wxID_OK)
            return;
        // The choice starts at -1, so confirming without picking an option yields no target and
        // the deletion is dropped.
        Entry* target = choice == 0   ? entryOf(entries_.front().account.id)
                        : choice == 1 ? entryOf(parentId)
                                      : nullptr;
        if (!target)
            return;
        reassignActivities(*target, carried);
    }
    // The row that takes the selection is chosen before the account goes,
    // so the buttons never pass through a state without one: Delete keeps
    // the keys while it can delete the next account.
    const wxTreeItemId now = next.IsOk() ? next : previous.IsOk() ? previous : parentItem;
    if (now.IsOk())
        tree_->SelectItem(now);
    tree_->Delete(selected);
    removeAccount(id);
    updateButtons();
}

// Checks the names in entry order. Each result is stored at once, so names corrected before the
// user stops the run stay corrected; stopping only skips the remaining names and the closing
// message.
void CostAccountDialog::checkSpelling()
{
    MainQuorviaFrame* frame = quorviaApp().mainFrame();
    SpellingEngine* engine = frame ? frame->spellingEngine() : nullptr;
    if (!frame || !frame->spellingReady() || !engine) {
        qrv::showMessage(
            "There was a problem initializing the spell check engine. Please make sure the "
            "dictionaries are installed.",
            kSpellCaption, wxOK | wxICON_ERROR);
        return;
    }
    // One spell-check dialog for the whole run: it stays where the user put
    // it and keeps its replacement from word to word.
    std::unique_ptr<SpellCheckRun> run = engine->beginCheck(this, nullptr);
    bool stopped = false;
    for (Entry& entry : entries_) {
        const auto checked = run->check(entry.account.description);
        if (!checked) {
            stopped = true;
            break;
        }
        entry.account.description = *checked;
        tree_->SetItemText(entry.item, *checked);
    }
    fitColumns();
    run.reset();
    if (!stopped)
        qrv::showMessage("Spelling check finished.", kSpellCaption, wxOK | wxCENTRE);
}

// Ownership of the clones passes to the command, which leaves `activities_` empty, so this is
// meant to run once, right before the dialog closes. Without a document or command processor
// nothing is submitted and the clones stay with the dialog.
void CostAccountDialog::commit()
{
    wxDocument* document = view_.GetDocument();
    if (!document || !document->GetCommandProcessor())
        return;
    std::vector<Activity*> handed;
    for (auto& a : activities_)
        handed.push_back(a.release());
    activities_.clear();
    // The command processor takes ownership of the command and runs it, so it must not be deleted
    // here.
    document->GetCommandProcessor()->Submit(
        new CostAccountManipCommand(&view_, nextId_, workingAccounts(), std::move(handed)));
}

// The modal result is not needed: by the time the dialog returns, OK has already submitted the
// command, and after Cancel the copies go with the dialog.
void showCostAccounts(ProjectView& view, wxWindow* parent)
{
    CostAccountDialog dialog(view, parent);
    dialog.ShowModal();
}
