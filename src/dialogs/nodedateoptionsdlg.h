// Where a network node shows one of its dates (left, top, bottom or right
// of the node), in which font and colour. The side, font and colour last
// accepted are offered again for the rest of the program's run.
#pragma once

#include <wx/dialog.h>

#include "layout/fontdescription.h"
#include "layout/nodedateoptions.h"

class FontButton;
class wxRadioBox;
class wxStaticText;

class NodeDateOptionsDialog : public wxDialog {
public:
    NodeDateOptionsDialog(wxWindow* parent, const wxString& title);

    // The options OK accepted (shown, the side, font and colour); the
    // program's defaults otherwise.
    const NodeDateOptions& options() const { return options_; }

    wxRadioBox* alignmentBox() const { return alignment_; }
    FontButton* fontButton() const { return font_; }
    wxStaticText* preview() const { return preview_; }

    // Forgets the choices of this run (for tests).
    static void resetRemembered();

private:
    // Shows `description` on the font button; it is the font OK takes.
    void showFont(const FontDescription& description);
    void updatePreview();
    void onFont(wxCommandEvent& event);
    void onColour(wxCommandEvent& event);
    void onOK(wxCommandEvent& event);

    wxRadioBox* alignment_ = nullptr;
    wxStaticText* preview_ = nullptr;
    FontButton* font_ = nullptr;
    NodeDateOptions options_ = NodeDateOptions::defaults();
    FontDescription chosenFont_;
};

// The editNodeDateOptions hook: the dialog; true and `options` set on OK.
bool editNodeDateOptions(wxWindow* parent, const wxString& title, NodeDateOptions& options);
