/*
 * Builds the panel that edits one timescale tier and writes each edit straight into the page's
 * working copy. A handler takes the new value from its control, not from the event, stores it in
 * `page_->working()->tier(tier_)` and ends in changed(), which has the page and the preview show
 * the copy again. The page is borrowed and used without a null test, so it must outlive the panel.
 */
#include "dialogs/timescaletier.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "dialogs/fontdescriptionpicker.h"
#include "dialogs/formatpagekeys.h"
#include "dialogs/formattimescalesdlg.h"
#include "layout/unitword.h"
#include "view/timescalewindow.h"

wxIMPLEMENT_DYNAMIC_CLASS(TimescaleTier, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(TimescaleTier, wxPanel)
    EVT_CHECKBOX(TimescaleTier::ID_SHOWN, TimescaleTier::onShown)
    EVT_CHOICE(TimescaleTier::ID_UNIT, TimescaleTier::onUnit)
    EVT_FONTPICKER_CHANGED(TimescaleTier::ID_FONT, TimescaleTier::onFont)
    EVT_BUTTON(TimescaleTier::ID_FOREGROUND, TimescaleTier::onForeground)
    EVT_BUTTON(TimescaleTier::ID_BACKGROUND, TimescaleTier::onBackground)
wxEND_EVENT_TABLE()
    // clang-format on

    TimescaleTier::TimescaleTier() = default;

TimescaleTier::TimescaleTier(FormatTimescalesDlg* page, int tier, wxWindow* parent, wxWindowID id,
                             const wxPoint& pos, const wxSize& size, long style)
{
    // A constructor cannot return Create's result; after a failure the control pointers are still
    // null.
    Create(page, tier, parent, id, pos, size, style);
}

bool TimescaleTier::Create(FormatTimescalesDlg* page, int tier, wxWindow* parent, wxWindowID id,
                           const wxPoint& pos, const wxSize& size, long style)
{
    // Both are set before any control exists, because every handler reaches its tier through them.
    page_ = page;
    tier_ = tier;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    createControls();
    // Fits the panel to its controls, whatever `size` was passed.
    GetSizer()->Fit(this);
    return true;
}

// The grid has two columns and fills row by row, so each label() call must be followed by exactly
// one control, or all later rows shift. No tier value is put into the controls here, and the unit
// choice gets no entries.
void TimescaleTier::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    const auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(this, wxID_STATIC, text), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    label(_("Shown"));
    shown_ = new wxCheckBox(this, ID_SHOWN, wxEmptyString);
    grid->Add(shown_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    label(_("Display"));
    unit_ = new wxChoice(this, ID_UNIT);
    grid->Add(unit_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    label(_("Font"));
    font_ = new FontDescriptionPicker(this, ID_FONT);
    grid->Add(font_, 0, wxEXPAND | wxALL, 5);
    label(_("Foreground"));
    foreground_ =
        new ColorButton(this, ID_FOREGROUND, wxNullBitmap, wxDefaultPosition, wxSize(40, 22));
    grid->Add(foreground_, 0, wxALL, 5);
    label(_("Background"));
    background_ =
        new ColorButton(this, ID_BACKGROUND, wxNullBitmap, wxDefaultPosition, wxSize(40, 22));
    grid->Add(background_, 0, wxALL, 5);
}

void TimescaleTier::onShown(wxCommandEvent&)
{
    page_->working()->tier(tier_).shown = shown_->GetValue();
    changed();
}

void TimescaleTier::onUnit(wxCommandEvent&)
{
    // Without a selection there is no word to parse, and the tier keeps its unit.
    if (unit_->GetSelection() == wxNOT_FOUND)
        return;
    page_->working()->tier(tier_).unit = parseUnitWord(unit_->GetStringSelection().utf8_string());
    changed();
}

void TimescaleTier::onFont(wxFontPickerEvent&)
{
    page_->working()->tier(tier_).font = font_->fontDescription();
    changed();
}

void TimescaleTier::onForeground(wxCommandEvent&)
{
    // On false the copy stays as it was and nothing is redrawn.
    if (!foreground_->chooseColour())
        return;
    page_->working()->tier(tier_).fontColour = foreground_->getColour();
    changed();
}

void TimescaleTier::onBackground(wxCommandEvent&)
{
    if (!background_->chooseColour())
        return;
    page_->working()->tier(tier_).backgroundColour = background_->getColour();
    changed();
}

// Call it after the write to the working copy, since the page and preview are redrawn from that
// copy.
void TimescaleTier::changed()
{
    // The layout changes only on OK, so the document is not marked here.
    page_->refresh();
    page_->preview()->Refresh();
}
