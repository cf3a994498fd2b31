/*
 * Edits which of four graph series are shown and in what colour. The constructor builds a check
 * box and a colour button per series, setSettings loads them and getSettings reads them back, with
 * the controls holding the state in between. updateEnabling keeps the controls consistent whenever
 * a box is ticked or the settings are loaded. configureResourceGraph runs the whole cycle for a
 * caller.
 */
#include "dialogs/configureresourcegraph.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "app/colorbutton.h"

namespace {

using Series = ResourceGraphSettings::Series;
// Pointers to members let one loop copy the four series in either direction. The order must match
// rows in the constructor and the indices in updateEnabling: 0 is the allocation bars, 1 and 2
// depend on it, and 3 stands alone.
Series ResourceGraphSettings::*const kSeries[4] = {
    &ResourceGraphSettings::allocationBars, &ResourceGraphSettings::overAllocation,
    &ResourceGraphSettings::maximumAllocation, &ResourceGraphSettings::accumulationCurve};

}  // namespace

ConfigureResourceGraph::ConfigureResourceGraph(wxWindow* parent, wxWindowID id,
                                               const wxString& caption, const wxPoint& pos,
                                               const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    Create(parent, id, caption, pos, size, style, "dialog");
    const struct {
        const char* label;
        int check;
        int colour;
        bool indented;
    } rows[4] = {{"Allocation bars", ID_BARS, ID_BARS_COLOUR, false},
                 {"Over allocation", ID_OVER, ID_OVER_COLOUR, true},
                 {"Maximum allocation", ID_MAXIMUM, ID_MAXIMUM_COLOUR, true},
                 {"Accumulation curve", ID_CURVE, ID_CURVE_COLOUR, false}};
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    for (int i = 0; i < 4; ++i) {
        auto* left = new wxBoxSizer(wxHORIZONTAL);
        if (rows[i].indented)
            left->AddSpacer(5);
        checks_[i] = new wxCheckBox(this, rows[i].check, wxGetTranslation(rows[i].label));
        left->Add(checks_[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(left, 0, wxALIGN_CENTER_VERTICAL);
        colours_[i] = new ColorButton(this, rows[i].colour, *wxBLACK, wxDefaultPosition,
                                      wxSize(40, 22));
        grid->Add(colours_[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        colours_[i]->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent& e) {
            colours_[i]->chooseColour();
            e.Skip();
        });
        // Each box refreshes all the controls, as box 0 also governs series 1 and 2.
        checks_[i]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { updateEnabling(); });
    }
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    top->SetSizeHints(this);
    updateEnabling();
    Centre();
}

void ConfigureResourceGraph::setSettings(const ResourceGraphSettings& settings)
{
    for (int i = 0; i < 4; ++i) {
        checks_[i]->SetValue((settings.*kSeries[i]).shown);
        colours_[i]->setColour((settings.*kSeries[i]).colour);
    }
    // Needed here because wxCheckBox::SetValue sends no event, so the handlers bound to the boxes
    // do not run.
    updateEnabling();
}

ResourceGraphSettings ConfigureResourceGraph::getSettings() const
{
    // Begins with default settings and not with those passed to setSettings; the loop fills in the
    // four series. Disabled controls are read too, so a ticked "Over allocation" stays ticked in
    // the result while the bars are off.
    ResourceGraphSettings settings;
    for (int i = 0; i < 4; ++i) {
        (settings.*kSeries[i]).shown = checks_[i]->GetValue();
        (settings.*kSeries[i]).colour = colours_[i]->getColour();
    }
    return settings;
}

// A colour can be changed only while its series is on, and series 1 and 2 also need the bars. With
// the bars ticked and series 1 unticked, box 1 is live and its colour button grey; with the bars
// unticked, both are grey, but the tick is kept.
void ConfigureResourceGraph::updateEnabling()
{
    const bool bars = checks_[0]->GetValue();
    colours_[0]->Enable(bars);
    for (int i : {1, 2}) {
        checks_[i]->Enable(bars);
        colours_[i]->Enable(bars && checks_[i]->GetValue());
    }
    colours_[3]->Enable(checks_[3]->GetValue());
}

// An empty result means the dialog was not confirmed, so the caller's settings stand.
std::optional<ResourceGraphSettings> configureResourceGraph(wxWindow* parent,
                                                            const ResourceGraphSettings& current)
{
    ConfigureResourceGraph dialog(parent);
    dialog.setSettings(current);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.getSettings();
}
