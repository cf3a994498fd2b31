// The XER import's question: organise the new project's activities by the
// file's WBS, or by activity codes, and then by which of the file's code
// types.
#pragma once

#include <vector>

#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>

class ImportXerDlg : public wxDialog {
public:
    // Window identifiers of the controls.
    enum : int {
        ID_BY_WBS = 10001,
        ID_BY_CODES = 10002,
        ID_CODE_TYPES = 10003,
    };

    ImportXerDlg();
    ImportXerDlg(const std::vector<wxString>& codeTypes, wxWindow* parent, wxWindowID id,
                 const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER |
                              wxTAB_TRAVERSAL);

    bool Create(const std::vector<wxString>& codeTypes, wxWindow* parent, wxWindowID id,
                const wxString& caption, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    bool organizeByWbs() const { return byWbs_ && byWbs_->GetValue(); }
    bool organizeByCodes() const { return byCodes_ && byCodes_->GetValue(); }
    // The ticked code types, in list order.
    std::vector<wxString> getSelectedCodes() const;

    wxRadioButton* byWbsButton() const { return byWbs_; }
    wxRadioButton* byCodesButton() const { return byCodes_; }
    wxCheckListBox* codeTypeList() const { return codeTypes_; }

private:
    void onByWbs(wxCommandEvent& event);
    void onByCodes(wxCommandEvent& event);

    wxRadioButton* byWbs_ = nullptr;
    wxRadioButton* byCodes_ = nullptr;
    wxCheckListBox* codeTypes_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ImportXerDlg);
    wxDECLARE_EVENT_TABLE();
};
