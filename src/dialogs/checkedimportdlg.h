// What the import layouts and import storepoints dialogs share: the title
// and file name of another project file (read by the manager into a scratch
// project), a checked list of what it holds, and Import, offered while a
// row is ticked. They only choose; the managers take the ticked items over.
#pragma once

#include <set>
#include <vector>

#include <wx/dialog.h>

class CheckedListCtrl;
class ProjectData;
class wxBoxSizer;
class wxButton;
class wxListEvent;
class wxStaticText;

class CheckedImportDlg : public wxDialog {
public:
    // Refills the list from the other project; ticked rows stay ticked.
    void fillList();
    void updateImportButton();

    CheckedListCtrl* list() const { return list_; }
    wxButton* importButton() const { return import_; }
    wxStaticText* titleLabel() const { return title_; }
    wxStaticText* fileLabel() const { return file_; }

protected:
    CheckedImportDlg() = default;
    CheckedImportDlg(ProjectData* other, const wxString& path) : other_(other), path_(path) {}

    // The title and file name labels, which the caller places.
    void createSourceLabels();
    // The checked list, which the caller places; its ticks go to Import.
    void createList(wxWindowID id, const wxSize& size);
    // The Import and Cancel buttons at the foot of `top`.
    void addImportButtons(wxBoxSizer* top);
    // Shows the other project's title in bold (no line when it has none)
    // and the file's name; after the sizer is set.
    void showSource();

    // Refills the rows, ticking those of `checked` addresses.
    virtual void fillRows(const std::set<wxUIntPtr>& checked) = 0;
    std::set<wxUIntPtr> checkedAddresses() const;
    // The elements of `items` (shared pointers) whose rows are ticked.
    template <class Items>
    std::vector<typename Items::value_type> checkedOf(const Items& items) const;

    ProjectData* other_ = nullptr;
    wxString path_;
    wxStaticText* title_ = nullptr;
    wxStaticText* file_ = nullptr;
    CheckedListCtrl* list_ = nullptr;
    wxButton* import_ = nullptr;

private:
    void onChecked(wxListEvent& event);

    wxDECLARE_ABSTRACT_CLASS(CheckedImportDlg);
};

template <class Items>
std::vector<typename Items::value_type> CheckedImportDlg::checkedOf(const Items& items) const
{
    std::vector<typename Items::value_type> out;
    const std::set<wxUIntPtr> checked = checkedAddresses();
    for (const auto& item : items)
        if (checked.count(reinterpret_cast<wxUIntPtr>(item.get())))
            out.push_back(item);
    return out;
}
