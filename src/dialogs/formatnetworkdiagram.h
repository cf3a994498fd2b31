// The "Network" page of the Format window: the fonts of the network
// diagram's descriptions and node identifiers, the colours of completed and
// non-critical durations, and the height of one network line.
#pragma once

#include <wx/panel.h>

#include "dialogs/optionswindow.h"
#include "layout/networkstyle.h"

class ColorButton;
class ProjectView;
class FontDescriptionPicker;
class wxFontPickerEvent;
class wxSpinCtrl;

class FormatNetworkDiagram : public wxPanel, public OptionsPage {
public:
    enum : int {
        ID_DESCRIPTION_FONT = 10002,
        ID_NODE_FONT = 10003,
        ID_COMPLETED = 10004,
        ID_NONCRITICAL = 10005,
        ID_LINE_HEIGHT = 10006,
    };

    FormatNetworkDiagram();
    FormatNetworkDiagram(ProjectView* view, wxWindow* parent, wxWindowID id = 10000,
                         const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style);

    void apply(LayoutFormat& format) override;

    // The style as the controls have made it.
    const NetworkStyle& edited() const { return style_; }

    FontDescriptionPicker* descriptionFontPicker() const { return descriptionFont_; }
    FontDescriptionPicker* nodeFontPicker() const { return nodeFont_; }
    ColorButton* completedButton() const { return completed_; }
    ColorButton* noncriticalButton() const { return noncritical_; }
    wxSpinCtrl* lineHeightControl() const { return lineHeight_; }

private:
    void createControls();
    void fill();
    void onFont(wxFontPickerEvent& event);
    void onColour(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    // The fonts are kept as the layout describes them and change only when
    // the user picks one: a face this computer lacks stays as it was.
    NetworkStyle style_;
    FontDescriptionPicker* descriptionFont_ = nullptr;
    FontDescriptionPicker* nodeFont_ = nullptr;
    ColorButton* completed_ = nullptr;
    ColorButton* noncritical_ = nullptr;
    wxSpinCtrl* lineHeight_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FormatNetworkDiagram);
    wxDECLARE_EVENT_TABLE();
};
