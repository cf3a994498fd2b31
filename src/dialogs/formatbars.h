// The "Bars" page of the Format window: the layout's bar styles, listed
// with a drawn preview of each; the chosen style shown as eleven part
// buttons laid out like a bar with its labels; below them the controls of
// the part clicked (a label's field and font, an end symbol's shape, size
// and colour, the centre bar's height and colour). The page edits copies
// of the styles; OK puts them into the layout, Cancel leaves it as it was.
// After Reset to defaults, OK gives the layout new style objects rather
// than resetting those it shares with the layout it was cloned from.
#pragma once

#include <array>
#include <vector>

#include <wx/panel.h>

#include "dialogs/barstylepreview.h"
#include "dialogs/optionswindow.h"
#include "layout/barstyle.h"

class ColorButton;
class FontButton;
class ProjectView;
class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxGrid;
class wxGridEvent;
class wxGridRangeSelectEvent;
class wxKeyEvent;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBoxSizer;
class wxTextCtrl;

class FormatBars : public wxPanel, public OptionsPage {
public:
    enum : int {
        ID_CENTER_SHOW = 10001,
        ID_CENTER_HEIGHT = 10002,
        ID_LABEL_FIELD = 10003,
        ID_LABEL_FACE = 10004,
        ID_RESET = 10005,
        ID_CENTER_COLOUR = 10007,
        ID_LABEL_FONT = 10009,
        ID_ENDPOINT_SHOW = 10011,
        ID_ENDPOINT_COLOUR = 10014,
        ID_ENDPOINT_SIZE = 10016,
        ID_APPEARANCE = 10018,
        ID_ENDPOINT_SHAPE = 10025,
        ID_BARS = 12001,
        // The part buttons: ID_FIRST_PART + part - 1.
        ID_FIRST_PART = 12002,
    };

    FormatBars();
    FormatBars(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
               const wxString& caption = _("Format Bars"), const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxSize(400, 300),
               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX |
                            wxRESIZE_BORDER);
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style);

    // The edited styles.
    void apply(LayoutFormat& format) override;

    // The working copies, in the layout's order.
    const std::vector<BarDrawingInfo>& styles() const { return styles_; }
    // The style being edited; null when none is chosen.
    const BarDrawingInfo* currentStyle() const;
    BarStylePart selectedPart() const { return part_; }
    // The working copy of a name; null when there is none.
    const BarDrawingInfo* findStyle(const wxString& name) const;

    // Chooses the row's style as a click on it would.
    void selectRow(int row);
    // Draws the part buttons again from the current style, each picture as
    // large as its button is now.
    void renderPartButtons();

    wxGrid* barList() const { return grid_; }
    wxBitmapButton* partButton(BarStylePart part) const;
    wxChoice* labelFieldChoice() const { return labelField_; }
    wxTextCtrl* labelFaceText() const { return labelFace_; }
    wxCheckBox* endpointShowBox() const { return endpointShow_; }
    wxSpinCtrl* endpointSizeControl() const { return endpointSize_; }
    ColorButton* endpointColourButton() const { return endpointColour_; }
    wxChoice* endpointShapeChoice() const { return endpointShape_; }
    wxCheckBox* centerShowBox() const { return centerShow_; }
    wxSpinCtrl* centerHeightControl() const { return centerHeight_; }
    ColorButton* centerColourButton() const { return centerColour_; }
    // Whether the part buttons and their groups show: not before a style is
    // first chosen.
    bool isAppearanceShown() const;
    // Which of the three part groups shows.
    bool isTextGroupShown() const;
    bool isEndpointGroupShown() const;
    bool isCenterGroupShown() const;

private:
    void createControls();
    void fillBarList();
    void loadPart();
    void showPartGroup();
    void showAppearance(bool show);
    void refreshPreviews();
    // The size of each part's picture, in part order.
    std::array<wxSize, kBarStylePartCount> measurePartButtons() const;
    void renderPartButtonsLater();

    BarEndpointInfo* currentEndpoint();
    void storeEndpoint(BarEndpointInfo& endpoint);

    void onListKey(wxKeyEvent& event);
    void onBarSelected(wxGridEvent& event);
    void onRowsSelected(wxGridRangeSelectEvent& event);
    void chooseRow(int row);
    void onPartButton(wxCommandEvent& event);
    void onLabelField(wxCommandEvent& event);
    void onLabelFont(wxCommandEvent& event);
    void onEndpointShow(wxCommandEvent& event);
    void onEndpointSpin(wxSpinEvent& event);
    void onEndpointColour(wxCommandEvent& event);
    void onEndpointShape(wxCommandEvent& event);
    void onCenterShow(wxCommandEvent& event);
    void onCenterHeight(wxSpinEvent& event);
    void onCenterColour(wxCommandEvent& event);
    void onResetToDefaults(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    std::vector<BarDrawingInfo> styles_;
    // Index into styles_; -1 without a current style.
    int current_ = -1;
    BarStylePart part_ = BarStylePart::None;
    bool firstSelection_ = true;
    // Set while the controls are being loaded: their events are not edits.
    bool loading_ = false;
    // Set while the list is being filled.
    bool filling_ = false;
    // Set once Reset to defaults was pressed.
    bool reset_ = false;
    // Set while a rendering of the part buttons waits for the next idle time.
    bool renderPending_ = false;

    wxGrid* grid_ = nullptr;
    wxWindow* appearance_ = nullptr;
    std::array<wxBitmapButton*, kBarStylePartCount> parts_{};
    wxStaticBoxSizer* appearanceBox_ = nullptr;
    wxStaticBoxSizer* textGroup_ = nullptr;
    wxStaticBoxSizer* endpointGroup_ = nullptr;
    wxStaticBoxSizer* centerGroup_ = nullptr;
    wxChoice* labelField_ = nullptr;
    wxTextCtrl* labelFace_ = nullptr;
    FontButton* labelFont_ = nullptr;
    wxCheckBox* endpointShow_ = nullptr;
    wxSpinCtrl* endpointSize_ = nullptr;
    ColorButton* endpointColour_ = nullptr;
    wxChoice* endpointShape_ = nullptr;
    wxCheckBox* centerShow_ = nullptr;
    wxSpinCtrl* centerHeight_ = nullptr;
    ColorButton* centerColour_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FormatBars);
    wxDECLARE_EVENT_TABLE();
};
