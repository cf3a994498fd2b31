/*
 * Lets the user choose the side, font and colour of a node's dates and returns them as a
 * NodeDateOptions. The dialog opens with the choices remembered from earlier in the run, not with
 * the caller's present options. Font and colour are remembered as soon as they are chosen, the
 * side only on OK. The font exists twice: as the description that ends up in the options, and as
 * the wxFont that the button and the preview use.
 */
#include "dialogs/nodedateoptionsdlg.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "app/fontbutton.h"
#include "layout/fontdescription.h"

namespace {

// The colour button is an addition of the dialog's own: the desktop's font
// dialog chooses no colours.
enum { ID_ND_FONT = 6000, ID_ND_COLOUR = 6001 };

// The radio box's order; the options code the sides Top 0, Right 1,
// Bottom 2, Left 3.
const wxString kSides[] = {"Left", "Top", "Bottom", "Right"};
// Runs parallel to kSides, and the index is the radio item. Choosing "Left" gives selection 0 and
// stores code 3; a stored code 1 is found at index 3 and selects "Right".
const int32_t kSideCodes[] = {NodeDateOptions::Left, NodeDateOptions::Top, NodeDateOptions::Bottom,
                              NodeDateOptions::Right};

// The font offered until the user chooses another: 9 points of the
// default family, normal, with no face of its own.
FontDescription startingFont()
{
    FontDescription font;
    font.points = 9;
    font.family = FontFamily::Default;
    font.style = FontStyle::Normal;
    font.weight = FontWeight::Normal;
    font.underline = false;
    return font;
}

// What the user last accepted in this run of the program.
struct Remembered {
    int32_t side = NodeDateOptions::Top;
    FontDescription font = startingFont();
    wxColour colour{0, 0, 0};
};

// A local static is built on the first call, so its font and colour are not made while the program
// is still loading. Callers write through the reference.
Remembered& remembered()
{
    static Remembered choice;
    return choice;
}

}  // namespace

NodeDateOptionsDialog::NodeDateOptionsDialog(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog")
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    alignment_ = new wxRadioBox(this, wxID_ANY, _("Alignment"), wxDefaultPosition, wxDefaultSize,
                                WXSIZEOF(kSides), kSides, 1, wxRA_SPECIFY_ROWS);
    // Turns the remembered code back into a radio position; at first that is Top, item 1.
    for (int i = 0; i < int(WXSIZEOF(kSideCodes)); ++i)
        if (kSideCodes[i] == remembered().side)
            alignment_->SetSelection(i);
    top->Add(alignment_, 0, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The fixed width and wxST_NO_AUTORESIZE keep a long font name from changing the layout.
    preview_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(220, -1),
                                wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
    font_ = new FontButton(this, ID_ND_FONT);
    // Sets both forms of the font, which must be done before updatePreview reads them at the end.
    showFont(remembered().font);
    font_->setTextColour(remembered().colour);
    row->Add(preview_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(font_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(font_->makeColourButton(ID_ND_COLOUR), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(top);
    Centre();
    updatePreview();

    Bind(wxEVT_BUTTON, &NodeDateOptionsDialog::onFont, this, ID_ND_FONT);
    Bind(wxEVT_BUTTON, &NodeDateOptionsDialog::onColour, this, ID_ND_COLOUR);
    Bind(wxEVT_BUTTON, &NodeDateOptionsDialog::onOK, this, wxID_OK);
}

void NodeDateOptionsDialog::resetRemembered()
{
    // Assigning a fresh value brings back Top, the 9 point font and black.
    remembered() = Remembered();
}

// Keeps the description as given and makes a real font for display only. The wxFont belongs to
// wxTheFontList, so the dialog must not delete it.
void NodeDateOptionsDialog::showFont(const FontDescription& description)
{
    chosenFont_ = description;
    const wxFont shown = makeWxFont(description);
    font_->font = wxTheFontList->FindOrCreateFont(shown.GetPointSize(), shown.GetFamily(),
                                                  shown.GetStyle(), shown.GetWeight(),
                                                  shown.GetUnderlined(), shown.GetFaceName());
}

void NodeDateOptionsDialog::updatePreview()
{
    if (!font_->font)
        return;
    preview_->SetFont(*font_->font);
    preview_->SetForegroundColour(font_->textColour);
    // The name comes from the font actually shown, so a description without a face still gets one,
    // such as "Sans (9 point)".
    preview_->SetLabel(font_->font->GetFaceName() +
                       wxString::Format(" (%d point)", font_->font->GetPointSize()));
}

void NodeDateOptionsDialog::onFont(wxCommandEvent&)
{
    if (!font_->chooseFont())
        return;
    // showFont also updates chosenFont_, so it must run before the font is remembered below.
    if (font_->font)
        showFont(describeFont(*font_->font));
    remembered().font = chosenFont_;
    // Stored along with the font, so that the remembered pair matches what the button holds after
    // the choice.
    remembered().colour = font_->textColour;
    updatePreview();
}

void NodeDateOptionsDialog::onColour(wxCommandEvent&)
{
    if (!font_->chooseColour())
        return;
    remembered().colour = font_->textColour;
    updatePreview();
}

void NodeDateOptionsDialog::onOK(wxCommandEvent&)
{
    const int selection = alignment_->GetSelection();
    // Starts from the defaults, so a setting that the dialog does not offer gets its default and
    // not the caller's earlier value.
    options_ = NodeDateOptions::defaults();
    options_.shown = true;
    options_.alignment = selection >= 0 && selection < int(WXSIZEOF(kSideCodes))
                             ? kSideCodes[selection]
                             : NodeDateOptions::Left;
    // The description itself, so that a font without a face of its own
    // stays without one.
    options_.font = chosenFont_;
    // An invalid colour leaves the default foreground in place.
    if (font_->textColour.IsOk())
        options_.foreground = font_->textColour;
    remembered().side = options_.alignment;
    EndModal(wxID_OK);
}

bool editNodeDateOptions(wxWindow* parent, const wxString& title, NodeDateOptions& options)
{
    NodeDateOptionsDialog dialog(parent, title);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Replaces the caller's options as a whole on OK; after Cancel they are untouched.
    options = dialog.options();
    return true;
}
