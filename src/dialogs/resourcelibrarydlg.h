// Adds, edits and deletes the resources of the shown schedule. Every change
// is held beside the untouched library until OK, which hands them all to
// one undoable command; Cancel drops them.
#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <wx/dialog.h>
#include <wx/intl.h>

#include "dialogs/addeditresource.h"

class ProjectView;
class Resource;
class wxImageList;
class wxListView;

class ResourceLibraryDialog : public wxDialog {
public:
    using ResourcePtr = std::shared_ptr<Resource>;
    enum { ID_LIST = 10001, ID_ADD = 10003, ID_DELETE = 10004, ID_EDIT = 10005 };

    ResourceLibraryDialog(ProjectView& view, wxWindow* parent, wxWindowID id = 10000,
                          const wxString& caption = _("Resource Library"),
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxSize(400, 300),
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    ~ResourceLibraryDialog() override;

    // Fills the list again from the library and the pending changes.
    void fill();
    void sortBy(int column);

    // The button handlers. Add and Edit open the add/edit form; `prepare`
    // (tests) fills it before it is shown.
    void add();
    void edit();
    void remove();
    // Submits the pending changes as one command; false when the library
    // refused them (the dialog stays open).
    bool commit();

    wxListView* list() const { return list_; }
    // The row's resource (library object, edited value or added one).
    ResourcePtr rowResource(long row) const;
    // Names as they will be after OK.
    AddEditResourceDialog::NameIndex workingNames() const;
    bool hasChanges() const { return !added_.empty() || !deleted_.empty() || !modified_.empty(); }

    const std::unordered_set<ResourcePtr>& added() const { return added_; }
    const std::unordered_set<ResourcePtr>& deleted() const { return deleted_; }
    const std::unordered_map<ResourcePtr, ResourcePtr>& modified() const { return modified_; }

    // Runs the add/edit form (a seam for tests, which answer it in code).
    std::function<ResourcePtr(AddEditResourceDialog& form)> runForm;

private:
    void updateButtons();
    int selectedRowCount() const;
    ResourcePtr libraryResourceOf(const ResourcePtr& shown) const;

    ProjectView& view_;
    wxListView* list_ = nullptr;
    std::unique_ptr<wxImageList> images_;
    int sortColumn_ = 0;
    std::vector<ResourcePtr> rows_;
    std::unordered_set<ResourcePtr> added_;
    std::unordered_set<ResourcePtr> deleted_;
    std::unordered_map<ResourcePtr, ResourcePtr> modified_;
};

// The Library menu's and the assignments panel's opener.
void showResourceLibrary(ProjectView& view, wxWindow* parent);
