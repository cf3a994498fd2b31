// The editor of the shown schedule's cost-account tree. It works on a copy
// of the accounts and of every activity; OK submits one undoable command
// with the whole working tree, the next account id and the activity copies,
// Cancel drops the copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/treebase.h>

#include "model/treeaccount.h"

class Activity;
class ProjectView;
class TreeListCtrl;
class wxImageList;
class wxPanel;
class wxTreeEvent;

class CostAccountDialog : public wxDialog {
public:
    enum {
        ID_TREE = 10001,
        ID_SPELLING = 10002,
        ID_EDIT = 10003,
        ID_PANEL = 10004,
        ID_ADD_CHILD = 10007,
        ID_ADD_SIBLING = 10008,
        ID_DELETE = 10010,
    };

    CostAccountDialog(ProjectView& view, wxWindow* parent, wxWindowID id = 10000,
                      const wxString& caption = _("Cost Accounts"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~CostAccountDialog() override;

    // The button handlers.
    void addChild();
    void addSibling();
    void editSelected();
    void deleteSelected();
    void checkSpelling();
    // Submits the command; the dialog then ends with OK.
    void commit();
    void updateButtons();

    TreeListCtrl* tree() const { return tree_; }
    // The working accounts in list order.
    std::vector<TreeAccount> workingAccounts() const;
    int32_t nextAccountId() const { return nextId_; }
    // The tree item of the account; invalid when it is not shown.
    wxTreeItemId itemOf(int32_t id) const;
    // The activity copies (ids of their accounts change as activities move).
    const std::vector<std::unique_ptr<Activity>>& activities() const { return activities_; }
    // Renames the account of the item as the end of a label edit would;
    // false (the old name stays) for an empty name.
    bool rename(const wxTreeItemId& item, const wxString& name);

private:
    struct Entry {
        TreeAccount account;
        wxTreeItemId item;
    };

    void fill();
    void addChildren(const std::vector<TreeAccount>& all, const TreeAccount& parent,
                     const wxTreeItemId& parentItem, std::vector<bool>& placed);
    wxTreeItemId appendItem(const wxTreeItemId& parent, const TreeAccount& account);
    void writeFigures(const Entry& entry);
    // The columns widened to a longer name or a larger figure, and the
    // dialog with them (within the screen).
    void fitColumns();
    Entry* entryOf(const wxTreeItemId& item);
    Entry* entryOf(int32_t id);
    void addAccount(const wxTreeItemId& parentItem);
    void reassignActivities(Entry& target, const std::vector<Activity*>& activities);
    std::vector<Activity*> collectActivities(const Entry& entry, bool withDescendants);
    void removeAccount(int32_t id);

    ProjectView& view_;
    TreeListCtrl* tree_ = nullptr;
    wxPanel* buttonPanel_ = nullptr;
    std::unique_ptr<wxImageList> images_;
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Activity>> activities_;
    int32_t nextId_ = 0;
};

void showCostAccounts(ProjectView& view, wxWindow* parent);
