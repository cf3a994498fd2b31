// One tier of the timescale on the Timescale page: whether it is shown, the
// period one label covers, its font and its colours. Every change goes at
// once into the page's working copy, and the page shows the copy again.
#pragma once

#include <wx/panel.h>

class ColorButton;
class FormatTimescalesDlg;
class wxCheckBox;
class wxChoice;
class FontDescriptionPicker;
class wxFontPickerEvent;

class TimescaleTier : public wxPanel {
public:
    enum : int {
        ID_SHOWN = 10002,
        ID_FOREGROUND = 10003,
        ID_FONT = 10004,
        ID_BACKGROUND = 10005,
        ID_UNIT = 10010,
    };

    TimescaleTier();
    TimescaleTier(FormatTimescalesDlg* page, int tier, wxWindow* parent, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0);
    bool Create(FormatTimescalesDlg* page, int tier, wxWindow* parent, wxWindowID id,
                const wxPoint& pos, const wxSize& size, long style);

    int tierIndex() const { return tier_; }
    wxCheckBox* shownBox() const { return shown_; }
    wxChoice* unitChoice() const { return unit_; }
    FontDescriptionPicker* fontPicker() const { return font_; }
    ColorButton* foregroundButton() const { return foreground_; }
    ColorButton* backgroundButton() const { return background_; }

private:
    void createControls();
    void onShown(wxCommandEvent& event);
    void onUnit(wxCommandEvent& event);
    void onFont(wxFontPickerEvent& event);
    void onForeground(wxCommandEvent& event);
    void onBackground(wxCommandEvent& event);
    // After every change: the page shows the copy again, the preview too.
    void changed();

    FormatTimescalesDlg* page_ = nullptr;
    int tier_ = 0;
    wxCheckBox* shown_ = nullptr;
    wxChoice* unit_ = nullptr;
    FontDescriptionPicker* font_ = nullptr;
    ColorButton* foreground_ = nullptr;
    ColorButton* background_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(TimescaleTier);
    wxDECLARE_EVENT_TABLE();
};
