// Which series of the resource graph are drawn, and in which colours. Edits
// a copy of the settings; the opener stores what it yields.
#pragma once

#include <optional>

#include <wx/dialog.h>
#include <wx/intl.h>

#include "layout/layoutsettings.h"

class ColorButton;
class wxCheckBox;

class ConfigureResourceGraph : public wxDialog {
public:
    enum {
        ID_OVER_COLOUR = 10001,
        ID_BARS = 10002,
        ID_MAXIMUM = 10003,
        ID_MAXIMUM_COLOUR = 10004,
        ID_CURVE = 10005,
        ID_BARS_COLOUR = 10006,
        ID_OVER = 10007,
        ID_CURVE_COLOUR = 10008,
    };

    ConfigureResourceGraph(wxWindow* parent, wxWindowID id = wxID_ANY,
                           const wxString& caption = _("Configure Resource Graph"),
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxSize(400, 300),
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void setSettings(const ResourceGraphSettings& settings);
    ResourceGraphSettings getSettings() const;

    wxCheckBox* checkBox(int series) const { return checks_[series]; }
    ColorButton* colourButton(int series) const { return colours_[series]; }

private:
    void updateEnabling();

    // Allocation bars, over allocation, maximum allocation, accumulation.
    wxCheckBox* checks_[4] = {};
    ColorButton* colours_[4] = {};
};

// Opens the dialog over `parent` filled from `current`; the new settings on
// OK.
std::optional<ResourceGraphSettings> configureResourceGraph(wxWindow* parent,
                                                            const ResourceGraphSettings& current);
