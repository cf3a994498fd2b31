// The "Column Settings" dialog of the Columns page: one column's official
// name, its header label (which may hold line breaks) and its width in
// steps of 5 pixels.
#pragma once

#include <wx/dialog.h>

class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class ColumnSettings : public wxDialog {
public:
    enum : int { ID_WIDTH = 10000, ID_LABEL = 10014 };
    // Widths in steps of 5 pixels: 10 to 2500 pixels.
    static constexpr int kMinWidth = 2;
    static constexpr int kMaxWidth = 500;

    ColumnSettings();
    ColumnSettings(const wxString& officialName, const wxString& label, int width, wxWindow* parent,
                   wxWindowID id = 10013, const wxString& caption = _("Column Settings"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(300, 200),
                   long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    bool Create(const wxString& officialName, const wxString& label, int width, wxWindow* parent,
                wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);

    wxString label() const;
    // In steps of 5 pixels.
    int width() const;

    wxStaticText* officialNameText() const { return officialName_; }
    wxTextCtrl* labelControl() const { return label_; }
    wxSpinCtrl* widthControl() const { return width_; }

private:
    void createControls();

    wxStaticText* officialName_ = nullptr;
    wxTextCtrl* label_ = nullptr;
    wxSpinCtrl* width_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ColumnSettings);
};
