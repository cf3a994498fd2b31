// Shows the storepoints of another project file (already read into a
// scratch project by the storepoint manager) and lets the user tick those
// to bring in. It only chooses; the manager does the import.
#pragma once

#include <vector>

#include <wx/dialog.h>

#include "dialogs/storepointlist.h"

class CheckedListCtrl;
class wxButton;
class wxListEvent;
class wxStaticText;

class ImportStorepointsDlg : public wxDialog {
public:
    ImportStorepointsDlg();
    ImportStorepointsDlg(ProjectData* other, const wxString& path, wxWindow* parent,
                         wxWindowID id = 10008, const wxString& caption = _("Import Storepoints"),
                         const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300),
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    // The other project's storepoints whose rows are ticked, each once.
    std::vector<StorepointPtr> checkedStorepoints() const;

    CheckedListCtrl* list() const { return list_; }
    wxButton* importButton() const { return import_; }
    wxStaticText* titleLabel() const { return title_; }
    wxStaticText* fileLabel() const { return file_; }

    void fillList();
    void updateImportButton();

private:
    void createControls();
    void onChecked(wxListEvent& event);
    void onColumnClick(wxListEvent& event);
    std::set<wxUIntPtr> checkedAddresses() const;

    ProjectData* other_ = nullptr;
    wxString path_;
    StorepointOrder order_ = StorepointOrder::Creation;
    wxStaticText* title_ = nullptr;
    wxStaticText* file_ = nullptr;
    CheckedListCtrl* list_ = nullptr;
    wxButton* import_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ImportStorepointsDlg);
};
