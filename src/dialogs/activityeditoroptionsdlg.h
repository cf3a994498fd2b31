// "Activity Editor Options": which rows of fields the activity editor shows
// and whether it shows its activity management buttons. A user setting,
// not part of any project.
#pragma once

#include <array>

#include <wx/dialog.h>

class wxCheckBox;
struct EditorOptionValues;

class ActivityEditorOptionsDlg : public wxDialog {
public:
    // Rows 1 to 4, then the management buttons.
    using Flags = std::array<bool, 5>;
    enum : int { ID_ROW_1 = 10001, ID_BUTTONS = 10006 };

    ActivityEditorOptionsDlg();
    ActivityEditorOptionsDlg(const Flags& flags, wxWindow* parent, wxWindowID id = 10000,
                             const wxString& caption = _("Activity Editor Options"),
                             const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxSize(400, 300),
                             long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);

    void setFlags(const Flags& flags);
    Flags getFlags() const;
    wxCheckBox* checkBox(int index) const { return boxes_[index]; }

private:
    void createControls();
    void onHelp(wxCommandEvent& event);

    wxCheckBox* boxes_[5] = {};

    wxDECLARE_DYNAMIC_CLASS(ActivityEditorOptionsDlg);
    wxDECLARE_EVENT_TABLE();
};

// The dialog over `parent`, from and into `values`; true for OK.
bool editActivityEditorOptions(wxWindow* parent, EditorOptionValues& values);
