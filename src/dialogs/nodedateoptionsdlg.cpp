#include "dialogs/nodedateoptionsdlg.h"

#include <optional>

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/settings.h>

#include "app/fontbutton.h"
#include "layout/fontdescription.h"

namespace {

enum { ID_FONT = 6000 };

// The radio box's order; the options code the sides Top 0, Right 1,
// Bottom 2, Left 3.
const wxString kSides[] = {"Left", "Top", "Bottom", "Right"};
const int32_t kSideCodes[] = {NodeDateOptions::Left, NodeDateOptions::Top,
                              NodeDateOptions::Bottom, NodeDateOptions::Right};

// What the user last accepted in this run of the program.
struct Remembered {
    int32_t side = NodeDateOptions::Top;
    std::optional<wxFont> font;
    wxColour colour{0, 0, 0};
};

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
    for (int i = 0; i < int(WXSIZEOF(kSideCodes)); ++i)
        if (kSideCodes[i] == remembered().side)
            alignment_->SetSelection(i);
    top->Add(alignment_, 0, wxEXPAND | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    preview_ = new wxStaticText(this, wxID_ANY, "", wxDefaultPosition, wxSize(220, -1),
                                wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
    font_ = new FontButton(this, ID_FONT);
    const wxFont font =
        remembered().font ? *remembered().font : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font_->font = wxTheFontList->FindOrCreateFont(font.GetPointSize(), font.GetFamily(),
                                                  font.GetStyle(), font.GetWeight(),
                                                  font.GetUnderlined(), font.GetFaceName());
    font_->textColour = remembered().colour;
    row->Add(preview_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(font_, 0, wxALIGN_CENTER_VERTICAL);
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

    Bind(wxEVT_BUTTON, &NodeDateOptionsDialog::onFont, this, ID_FONT);
    Bind(wxEVT_BUTTON, &NodeDateOptionsDialog::onOK, this, wxID_OK);
}

void NodeDateOptionsDialog::resetRemembered()
{
    remembered() = Remembered();
}

void NodeDateOptionsDialog::updatePreview()
{
    if (!font_->font)
        return;
    preview_->SetFont(*font_->font);
    preview_->SetForegroundColour(font_->textColour);
    preview_->SetLabel(font_->font->GetFaceName() +
                       wxString::Format(" (%d point)", font_->font->GetPointSize()));
}

void NodeDateOptionsDialog::onFont(wxCommandEvent&)
{
    if (!font_->chooseFont())
        return;
    if (font_->font)
        remembered().font = *font_->font;
    remembered().colour = font_->textColour;
    updatePreview();
}

void NodeDateOptionsDialog::onOK(wxCommandEvent&)
{
    const int selection = alignment_->GetSelection();
    options_ = NodeDateOptions::defaults();
    options_.shown = true;
    options_.alignment = selection >= 0 && selection < int(WXSIZEOF(kSideCodes))
                             ? kSideCodes[selection]
                             : NodeDateOptions::Left;
    if (font_->font)
        options_.font = describeFont(*font_->font);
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
    options = dialog.options();
    return true;
}
