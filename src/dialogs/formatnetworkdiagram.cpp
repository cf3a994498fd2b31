/*
 * Edits a copy of the active layout's network style: two fonts, two colours and a line height.
 * Create loads the copy and fills the controls from it. Fonts and colours go back into the copy as
 * the user picks them, while the line height is read from its field only when apply runs. apply
 * then puts the whole style into the LayoutFormat it is given.
 */
#include "dialogs/formatnetworkdiagram.h"

#include <algorithm>

#include <wx/fontpicker.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "dialogs/fontdescriptionpicker.h"
#include "dialogs/formatpagekeys.h"
#include "layout/layoutdata.h"
#include "layout/layoutformat.h"
#include "view/projectview.h"

wxIMPLEMENT_DYNAMIC_CLASS(FormatNetworkDiagram, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(FormatNetworkDiagram, wxPanel)
    EVT_FONTPICKER_CHANGED(FormatNetworkDiagram::ID_DESCRIPTION_FONT, FormatNetworkDiagram::onFont)
    EVT_FONTPICKER_CHANGED(FormatNetworkDiagram::ID_NODE_FONT, FormatNetworkDiagram::onFont)
    EVT_BUTTON(FormatNetworkDiagram::ID_COMPLETED, FormatNetworkDiagram::onColour)
    EVT_BUTTON(FormatNetworkDiagram::ID_NONCRITICAL, FormatNetworkDiagram::onColour)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{
    // Shared by the spin control and the clamp in fill, so that fill sets only values the field
    // accepts.
    constexpr int kMinLineHeight = 1;
    constexpr int kMaxLineHeight = 10000;

}  // namespace

FormatNetworkDiagram::FormatNetworkDiagram() = default;

FormatNetworkDiagram::FormatNetworkDiagram(ProjectView* view, wxWindow* parent, wxWindowID id,
                                           const wxPoint& pos, const wxSize& size, long style)
{
    Create(view, parent, id, pos, size, style);
}

bool FormatNetworkDiagram::Create(ProjectView* view, wxWindow* parent, wxWindowID id,
                                  const wxPoint& pos, const wxSize& size, long style)
{
    view_ = view;
    // Without an active layout the controls show a default NetworkStyle.
    if (const LayoutData* layout = view_ ? view_->activeLayout() : nullptr)
        style_ = layout->networkStyle();
    // Font and button events climb from the static box to this panel's event table and stop here,
    // since other pages reuse ids such as 10002.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // Escape and Enter still reach the Format window from every control.
    passWindowKeysOn(*this);
    createControls();
    GetSizer()->Fit(this);
    Centre(wxBOTH);
    // Dereferences all five controls, so it cannot run before createControls.
    fill();
    return true;
}

void FormatNetworkDiagram::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Network Diagram"));
    top->Add(box, 0, wxEXPAND | wxALL, 5);
    wxWindow* parent = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    box->Add(grid, 0, wxEXPAND | wxALL, 10);
    const auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(parent, wxID_STATIC, text), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    label(_("Description font"));
    descriptionFont_ = new FontDescriptionPicker(parent, ID_DESCRIPTION_FONT);
    grid->Add(descriptionFont_, 0, wxEXPAND | wxALL, 5);
    label(_("Node ID font"));
    nodeFont_ = new FontDescriptionPicker(parent, ID_NODE_FONT);
    grid->Add(nodeFont_, 0, wxEXPAND | wxALL, 5);
    label(_("Completed duration"));
    completed_ =
        new ColorButton(parent, ID_COMPLETED, wxNullBitmap, wxDefaultPosition, wxSize(40, 22));
    grid->Add(completed_, 0, wxALL, 5);
    label(_("Non-critical duration"));
    noncritical_ =
        new ColorButton(parent, ID_NONCRITICAL, wxNullBitmap, wxDefaultPosition, wxSize(40, 22));
    grid->Add(noncritical_, 0, wxALL, 5);
    label(_("Line height"));
    // The 1 is only a starting value, which fill overwrites. The event table has no entry for this
    // field.
    lineHeight_ = new wxSpinCtrl(parent, ID_LINE_HEIGHT, "1", wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, kMinLineHeight, kMaxLineHeight, 1);
    grid->Add(lineHeight_, 0, wxALL, 5);
}

void FormatNetworkDiagram::fill()
{
    descriptionFont_->setFontDescription(style_.descriptionFont);
    nodeFont_->setFontDescription(style_.nodeFont);
    completed_->setColour(style_.completedDurationColour);
    noncritical_->setColour(style_.noncriticalDurationColour);
    // A stored 0 shows as 1, and 20000 as 10000. style_ keeps the stored number until apply reads
    // the field.
    lineHeight_->SetValue(std::clamp(style_.lineHeight, kMinLineHeight, kMaxLineHeight));
}

// Serves both pickers, told apart by id. Only the font just picked is read back, so the other
// keeps the description the layout gave.
void FormatNetworkDiagram::onFont(wxFontPickerEvent& event)
{
    if (event.GetId() == ID_DESCRIPTION_FONT)
        style_.descriptionFont = descriptionFont_->fontDescription();
    else
        style_.nodeFont = nodeFont_->fontDescription();
}

void FormatNetworkDiagram::onColour(wxCommandEvent& event)
{
    ColorButton* button = event.GetId() == ID_COMPLETED ? completed_ : noncritical_;
    // When no colour is chosen, the style keeps the one it had.
    if (!button->chooseColour())
        return;
    if (button == completed_)
        style_.completedDurationColour = button->getColour();
    else
        style_.noncriticalDurationColour = button->getColour();
}

// Until this call edited() returns the stored line height, whatever the field shows. With no
// active layout, neither style_ nor format changes.
void FormatNetworkDiagram::apply(LayoutFormat& format)
{
    if (!view_ || !view_->activeLayout())
        return;
    // The height the field shows: a stored one outside the field's range
    // (a line of no height, or one taller than any screen) becomes the
    // nearest height the field holds.
    style_.lineHeight = lineHeight_->GetValue();
    format.network = style_;
}
