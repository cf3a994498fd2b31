/*
 * Builds the page that sets when an activity counts as critical and how critical items are drawn.
 * The controls are loaded once from the active layout, at the end of creation, and hold the user's
 * edits from then on. The layout is not written here: apply() copies the controls into the
 * LayoutFormat its caller passes in. Loading and applying share the threshold as the field first
 * showed it, which tells an edited value from an untouched one.
 */
#include "dialogs/formatcritical.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "dialogs/formatpagekeys.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "layout/layoutsettings.h"
#include "layout/unitword.h"
#include "project/projectdata.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormatCritical, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatCritical, wxPanel)
    EVT_BUTTON(FormatCritical::ID_COLOUR, FormatCritical::onColour)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // Upper end of the threshold field, which runs from 0 to this value in the project's base
    // unit.
    constexpr int kMaxThreshold = 10000;

}  // namespace

// wxWidgets' run-time class information needs a default constructor; Create() must follow before
// the page has a window or controls.
FormatCritical::FormatCritical() = default;

FormatCritical::FormatCritical(ProjectView* view, wxWindow* parent, wxWindowID id,
                               const wxPoint& pos, const wxSize& size, long style)
{
    Create(view, parent, id, pos, size, style);
}

// The view is stored first because fill() reads the layout through it. Returns false, with no
// controls made, if the panel itself can't be created.
bool FormatCritical::Create(ProjectView* view, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                            const wxSize& size, long style)
{
    view_ = view;
    // Keeps command events from the page's controls from propagating to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    // Must come before Fit(), which needs the sizer set here, and before fill(), which uses the
    // control pointers without checking them.
    createControls();
    GetSizer()->Fit(this);
    fill();
    return true;
}

void FormatCritical::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Determine criticality by:")), 0, wxALL, 5);

    // "At most [n] Days of total float" reads as one sentence.
    auto* sentence = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sentence, 0, wxLEFT, 15);
    // wxRB_GROUP starts a group that the "Longest path" button, made without the style, joins, so
    // choosing one clears the other.
    atMost_ = new wxRadioButton(this, ID_AT_MOST, _("At most"), wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
    sentence->Add(atMost_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    threshold_ = new wxSpinCtrl(this, ID_THRESHOLD, "0", wxDefaultPosition, wxDefaultSize,
                                wxSP_ARROW_KEYS, 0, kMaxThreshold, 0);
    sentence->Add(threshold_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    unit_ = new wxStaticText(this, ID_UNIT, _("<base unit>"));
    sentence->Add(unit_, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    sentence->Add(new wxStaticText(this, wxID_STATIC, _("of total float")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    longestPath_ = new wxRadioButton(this, ID_LONGEST_PATH, _("Longest path"));
    top->Add(longestPath_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // Lines the two radio buttons up: the sentence's left border of 15 plus the first button's own
    // 5 makes 20.
    top->GetItem(longestPath_)->SetBorder(20);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Appearance"));
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    // Controls inside the box are children of the box, not of the panel; the colour button's event
    // still climbs to the panel's event table.
    wxWindow* boxWindow = box->GetStaticBox();
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(colourRow, 0, wxALL, 0);
    colourRow->Add(new wxStaticText(boxWindow, wxID_STATIC, _("Color")), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, 5);
    colour_ =
        new ColorButton(boxWindow, ID_COLOUR, wxNullBitmap, wxDefaultPosition, wxSize(40, 22));
    colourRow->Add(colour_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    box->Add(new wxStaticText(boxWindow, wxID_STATIC, _("Show when critical:")), 0, wxALL, 5);
    auto* flags = new wxBoxSizer(wxHORIZONTAL);
    box->Add(flags, 0, wxLEFT, 10);
    tasks_ = new wxCheckBox(boxWindow, ID_TASKS, _("Tasks"));
    milestones_ = new wxCheckBox(boxWindow, ID_MILESTONES, _("Milestones"));
    endpoints_ = new wxCheckBox(boxWindow, ID_ENDPOINTS, _("Endpoints"));
    relationships_ = new wxCheckBox(boxWindow, ID_RELATIONSHIPS, _("Relationships"));
    for (wxCheckBox* check : {tasks_, milestones_, endpoints_, relationships_})
        flags->Add(check, 0, wxALL, 5);
}

// Without an active layout the controls keep their creation defaults, and apply() then writes
// nothing.
void FormatCritical::fill()
{
    const LayoutData* layout = view_ ? view_->activeLayout() : nullptr;
    if (!layout)
        return;
    atMost_->SetValue(layout->criticalityMethod() == TotalFloatCriticality);
    longestPath_->SetValue(layout->criticalityMethod() == LongestPathCriticality);
    colour_->setColour(layout->criticalColor());
    tasks_->SetValue(layout->criticalTasks());
    milestones_->SetValue(layout->criticalMilestones());
    endpoints_->SetValue(layout->criticalEndpoints());
    relationships_->SetValue(layout->criticalRelationships());
    threshold_->SetValue(layout->criticalThreshold());
    // Read back from the control, not the layout, because the field can't show values outside its
    // range. A stored -5 shows as 0, so 0 is remembered; apply() then finds 0 equal to 0 and
    // leaves the -5 alone.
    filledThreshold_ = threshold_->GetValue();
    const ProjectData* project = view_->project();
    unit_->SetLabel(
        wxString::FromUTF8(unitWordText(project ? project->baseUnit() : schedule::Day)) + " ");
    // The unit word replaces a placeholder of another width, so the rest of the sentence has to be
    // placed again.
    Layout();
}

void FormatCritical::onColour(wxCommandEvent&)
{
    colour_->chooseColour();
}

// Changes only the criticality part of the format.
void FormatCritical::apply(LayoutFormat& format)
{
    if (!view_ || !view_->activeLayout())
        return;
    // A method neither button stands for stays as it was.
    if (atMost_->GetValue())
        format.criticality.method = TotalFloatCriticality;
    else if (longestPath_->GetValue())
        format.criticality.method = LongestPathCriticality;
    // Written whether edited or not; an untouched control gives back what fill() loaded.
    format.criticality.colour = colour_->getColour();
    format.criticality.tasks = tasks_->GetValue();
    format.criticality.endpoints = endpoints_->GetValue();
    format.criticality.milestones = milestones_->GetValue();
    format.criticality.relationships = relationships_->GetValue();
    // A stored threshold beyond the field's range (a negative one from a
    // file: only negative float is critical) is kept unless the user
    // changes it.
    if (threshold_->GetValue() != filledThreshold_)
        format.criticality.threshold = threshold_->GetValue();
}
