// Confirms the permanent deletion of one storepoint, showing its name, data
// date and creation time. It changes nothing: the storepoint manager removes
// the storepoint when the dialog ends with "&Delete" (the OK id).
#pragma once

#include <memory>

#include <wx/dialog.h>
#include <wx/stattext.h>

class Storepoint;

class DeleteStorepointDlg : public wxDialog {
public:
    DeleteStorepointDlg();
    DeleteStorepointDlg(const std::shared_ptr<Storepoint>& storepoint, wxWindow* parent,
                        wxWindowID id = 10006, const wxString& caption = _("Delete Storepoint"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);

    wxStaticText* nameLabel() const { return name_; }
    wxStaticText* dataDateLabel() const { return dataDate_; }
    wxStaticText* createdLabel() const { return created_; }

private:
    void createControls();

    std::shared_ptr<Storepoint> storepoint_;
    wxStaticText* name_ = nullptr;
    wxStaticText* dataDate_ = nullptr;
    wxStaticText* created_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(DeleteStorepointDlg);
};
