/*
 * Builds a modal question with one radio button per choice and reports which was picked. The full
 * constructor stores the message and choices, then Create lays out the controls from them. OK
 * copies the marked button's index into selection_ before ending the modal loop, and promptRadio
 * hands that index to its caller.
 */
#include "dialogs/promptradio.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(PromptRadio, wxDialog);

wxBEGIN_EVENT_TABLE(PromptRadio, wxDialog)
    EVT_BUTTON(wxID_OK, PromptRadio::onOK)
wxEND_EVENT_TABLE()

PromptRadio::PromptRadio()
{
    Init();
}

PromptRadio::PromptRadio(const wxArrayString& choices, wxWindow* parent, const wxString& message,
                         wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Init();
    // Both must be stored before Create, which builds the label and buttons from them.
    message_ = message;
    choices_ = choices;
    Create(parent, id, caption, pos, size, style);
}

void PromptRadio::Init()
{
    messageText_ = nullptr;
    radioSizer_ = nullptr;
    radioButtons_.clear();
    selection_ = -1;
}

bool PromptRadio::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                         const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    createControls();
    // Fits the window to its contents and makes that the minimum size, so it has to follow
    // createControls and precede the centring.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void PromptRadio::createControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 5);
    messageText_ = new wxStaticText(this, wxID_STATIC, _("Choice:"));
    messageText_->SetLabel(message_);
    inner->Add(messageText_, 0, wxALL, 5);
    radioSizer_ = new wxBoxSizer(wxVERTICAL);
    inner->Add(radioSizer_, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    inner->Add(buttons, 0, wxEXPAND | wxALL, 5);
    for (unsigned i = 0; i < choices_.size(); ++i) {
        // Only the first button carries wxRB_GROUP; the later ones join its group, which makes
        // them exclusive. Ids follow the index: choice 2 gets 11002.
        auto* button = new wxRadioButton(this, ID_FIRST_CHOICE + int(i), choices_[i],
                                         wxDefaultPosition, wxDefaultSize,
                                         i == 0 ? wxRB_GROUP : 0);
        radioSizer_->Add(button, 0, wxEXPAND | wxALL, 3);
        radioButtons_[int(i)] = button;
    }
    // With no choices nothing is marked, and OK then leaves selection_ at -1.
    if (!radioButtons_.empty())
        radioButtons_.begin()->second->SetValue(true);
}

wxRadioButton* PromptRadio::radioButton(int index) const
{
    // Uses find because operator[] would insert a null button for an unknown index, which onOK
    // would then dereference.
    const auto found = radioButtons_.find(index);
    return found != radioButtons_.end() ? found->second : nullptr;
}

void PromptRadio::onOK(wxCommandEvent&)
{
    for (const auto& [index, button] : radioButtons_)
        if (button->GetValue())
            selection_ = index;
    EndModal(wxID_OK);
}

int promptRadio(const wxString& message, const wxString& caption, int& index,
                const wxArrayString& choices, wxWindow* parent)
{
    PromptRadio dialog(choices, parent, message, 10002, caption, wxDefaultPosition,
                       wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    const int result = dialog.ShowModal();
    // An index of -1 can also accompany wxID_OK, when `choices` is empty.
    index = result == wxID_OK ? dialog.selection() : -1;
    return result;
}
