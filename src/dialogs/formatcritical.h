// The "Critical" page of the Format window: how the active layout decides
// which activities are critical (total float at most a threshold, or the
// longest path), the colour critical items are drawn in and which kinds of
// items take it.
#pragma once

#include <wx/panel.h>

#include "dialogs/optionswindow.h"

class ColorButton;
class ProjectView;
class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;

class FormatCritical : public wxPanel, public OptionsPage {
public:
    enum : int {
        ID_AT_MOST = 10001,
        ID_THRESHOLD = 10002,
        ID_UNIT = 10003,
        ID_LONGEST_PATH = 10004,
        ID_COLOUR = 10005,
        ID_TASKS = 10006,
        ID_MILESTONES = 10007,
        ID_ENDPOINTS = 10009,
        ID_RELATIONSHIPS = 10010,
    };

    FormatCritical();
    FormatCritical(ProjectView* view, wxWindow* parent, wxWindowID id = 10008,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = 0);
    bool Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style);

    // The method, threshold, colour and the four kinds of items.
    void apply(LayoutFormat& format) override;

    wxRadioButton* atMostButton() const { return atMost_; }
    wxRadioButton* longestPathButton() const { return longestPath_; }
    wxSpinCtrl* thresholdControl() const { return threshold_; }
    wxStaticText* unitText() const { return unit_; }
    ColorButton* colourButton() const { return colour_; }
    wxCheckBox* tasksBox() const { return tasks_; }
    wxCheckBox* milestonesBox() const { return milestones_; }
    wxCheckBox* endpointsBox() const { return endpoints_; }
    wxCheckBox* relationshipsBox() const { return relationships_; }

private:
    void createControls();
    void fill();
    void onColour(wxCommandEvent& event);

    ProjectView* view_ = nullptr;
    wxRadioButton* atMost_ = nullptr;
    wxSpinCtrl* threshold_ = nullptr;
    wxStaticText* unit_ = nullptr;
    wxRadioButton* longestPath_ = nullptr;
    ColorButton* colour_ = nullptr;
    wxCheckBox* tasks_ = nullptr;
    wxCheckBox* milestones_ = nullptr;
    wxCheckBox* endpoints_ = nullptr;
    wxCheckBox* relationships_ = nullptr;
    int filledThreshold_ = 0;

    wxDECLARE_DYNAMIC_CLASS(FormatCritical);
    wxDECLARE_EVENT_TABLE();
};
