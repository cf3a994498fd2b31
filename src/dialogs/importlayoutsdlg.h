// Shows the layouts of another project file (already read into a scratch
// project by the layout manager) and lets the user tick those to copy in.
// It only chooses; the manager takes them over.
#pragma once

#include <set>

#include <wx/dialog.h>

#include "dialogs/layoutlist.h"

class CheckedListCtrl;
class wxButton;
class wxListEvent;
class wxStaticText;

class ImportLayoutsDlg : public wxDialog {
public:
    ImportLayoutsDlg();
    ImportLayoutsDlg(ProjectData* other, const wxString& path, wxWindow* parent,
                     wxWindowID id = 10012, const wxString& caption = _("Import Layouts"),
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                                  wxTAB_TRAVERSAL);

    void fillList();
    void updateImportButton();
    // The ticked layouts of the other project; the order has no meaning.
    std::set<LayoutDataPtr> checkedLayouts() const;

    CheckedListCtrl* list() const { return list_; }
    wxButton* importButton() const { return import_; }
    wxStaticText* titleLabel() const { return title_; }
    wxStaticText* fileLabel() const { return file_; }

private:
    void onChecked(wxListEvent& event);
    std::set<wxUIntPtr> checkedAddresses() const;

    ProjectData* other_ = nullptr;
    wxString path_;
    wxStaticText* title_ = nullptr;
    wxStaticText* file_ = nullptr;
    CheckedListCtrl* list_ = nullptr;
    wxButton* import_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ImportLayoutsDlg);
};
