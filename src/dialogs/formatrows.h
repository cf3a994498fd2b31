// The "Rows" page of the Format window: the height with which the bar
// chart lays out its rows, chosen automatically from the bar styles or set
// by the user.
#pragma once

#include <wx/panel.h>

#include "dialogs/optionswindow.h"

class ProjectView;
class wxRadioButton;
class wxSpinCtrl;

class FormatRows : public wxPanel, public OptionsPage {
public:
    enum : int { ID_AUTOMATIC = 10001, ID_CUSTOM = 10002, ID_SIZE = 10003 };

    FormatRows();
    FormatRows(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
               long style = 0);
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style);

    // The choice between automatic and custom rows, and the custom size.
    void apply(LayoutFormat& format) override;

    wxRadioButton* automaticButton() const { return automatic_; }
    wxRadioButton* customButton() const { return custom_; }
    wxSpinCtrl* sizeControl() const { return size_; }

private:
    void createControls();
    void fill();
    void onChoice(wxCommandEvent& event);
    void enableSize();

    ProjectView* view_ = nullptr;
    wxRadioButton* automatic_ = nullptr;
    wxRadioButton* custom_ = nullptr;
    wxSpinCtrl* size_ = nullptr;
    int filledSize_ = 0;

    wxDECLARE_DYNAMIC_CLASS(FormatRows);
    wxDECLARE_EVENT_TABLE();
};
