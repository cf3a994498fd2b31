// The colour picker of the dialogs and formatting pages: a button whose
// picture is a swatch of its colour. It does not react to its own click;
// the owner handles the click, calls chooseColour and reads the result. All
// colour buttons of the process share one list of sixteen custom colours,
// the most recently chosen first.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/colour.h>

class ColorButton : public wxBitmapButton {
public:
    // Never smaller than this, with this margin around the swatch.
    static constexpr int kMinSize = 13;
    static constexpr int kMargin = 4;

    // White, unless the second form gives a colour. `bitmap` is replaced at
    // once by the swatch.
    ColorButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap = wxNullBitmap,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxBU_AUTODRAW, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxButtonNameStr);
    ColorButton(wxWindow* parent, wxWindowID id, const wxColour& colour,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxBU_AUTODRAW, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxButtonNameStr);

    void setColour(const wxColour& colour);
    wxColour getColour() const { return colour_; }

    // Shows the colour dialog on the button's colour; on OK takes the colour
    // chosen, puts it first in the shared custom colours and answers true.
    // Cancel changes nothing.
    bool chooseColour();

    // Both take effect at the next setColour.
    void setBorderColour(const wxColour& colour) { border_ = colour; }
    // When off the swatch is left blank.
    void setShowSwatch(bool show) { showSwatch_ = show; }

    const wxBitmap& swatch() const { return swatch_; }

    // The colour data all colour buttons share for the life of the process.
    static wxColourData& sharedColourData();
    // Puts `colour` first among the sixteen custom colours of `data`; the
    // others move down one place and the last drops out.
    static void pushCustomColour(wxColourData& data, const wxColour& colour);

private:
    void create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                const wxValidator& validator, const wxString& name);
    // The swatch size for the button's size; resizes the button when it
    // does not fit that swatch with its margin.
    wxSize fitSwatch();
    void paintSwatch();

    wxColour colour_ = *wxWHITE;
    wxColour border_ = *wxBLACK;
    bool showSwatch_ = true;
    wxBitmap swatch_;
};
