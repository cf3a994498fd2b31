#include "resource/fixedfieldctrl.h"

#include <initializer_list>

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(FixedFieldCtrl, wxControl);

FixedFieldCtrl::FixedFieldCtrl(wxWindow* parent, wxWindowID id, wxWindowID lockId,
                               wxWindowID textId, const wxPoint& pos, const wxSize& size,
                               long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, pos, size, style | wxBORDER_NONE | wxTRANSPARENT_WINDOW, validator, name);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    lock_ = new wxRadioButton(this, lockId, "", wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                              wxDefaultValidator, "radioButton");
    lock_->SetToolTip("Locks this field making the others variable");
    // GTK cannot clear a radio button directly, only by choosing another in
    // its group: this hidden one is that other, so an unlocked field never
    // still shows its radio as chosen.
    unlocked_ = new wxRadioButton(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "unlockedRadio");
    unlocked_->Hide();
    unlocked_->SetValue(true);
    // Return in the field is the user's store of what it holds.
    text_ = new wxTextCtrl(this, textId, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                           wxDefaultValidator, "text");
    sizer->Add(lock_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    sizer->Add(text_, 0, wxALIGN_CENTER_VERTICAL);
    SetSizerAndFit(sizer);
    // The frame around the radio and the field is no stop of its own: Tab
    // goes to the radio and to the field, and typed digits reach the field.
    SetCanFocus(false);
    lock_->Bind(wxEVT_RADIOBUTTON, &FixedFieldCtrl::onLock, this);
    // The focus its parts take is the control's own, as for a control of
    // one piece: the list of rows around it hears that the keys came to
    // its row (by Tab, or by Up and Down from the row above or below).
    for (wxWindow* part : std::initializer_list<wxWindow*>{lock_, text_})
        part->Bind(wxEVT_SET_FOCUS, &FixedFieldCtrl::onPartFocus, this);
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
}

FixedFieldCtrl::~FixedFieldCtrl()
{
    for (FixedFieldCtrl* peer : peers_)
        peer->peers_.erase(this);
}

bool FixedFieldCtrl::link(FixedFieldCtrl* other)
{
    if (!other || other == this || peers_.count(other))
        return false;
    peers_.insert(other);
    other->link(this);
    return true;
}

void FixedFieldCtrl::applyLock()
{
    locked_ = true;
    text_->SetEditable(true);
    text_->SetBackgroundColour(*wxWHITE);
    for (FixedFieldCtrl* peer : peers_) {
        peer->locked_ = false;
        peer->unlocked_->SetValue(true);
        peer->text_->SetEditable(false);
        peer->text_->SetBackgroundColour(wxColour(240, 240, 240));
    }
}

void FixedFieldCtrl::onPartFocus(wxFocusEvent& event)
{
    wxFocusEvent own(wxEVT_SET_FOCUS, GetId());
    own.SetEventObject(this);
    own.SetWindow(event.GetWindow());
    GetEventHandler()->ProcessEvent(own);
    event.Skip();
}

void FixedFieldCtrl::onLock(wxCommandEvent& event)
{
    // Selecting the locked field again changes nothing.
    if (locked_)
        return;
    applyLock();
    // The panel hears of the change too.
    event.Skip();
}

void FixedFieldCtrl::lock()
{
    lock_->SetValue(true);
    applyLock();
}

bool FixedFieldCtrl::isLocked() const
{
    return locked_;
}

void FixedFieldCtrl::changeValue(const wxString& text)
{
    text_->ChangeValue(text);
}

bool FixedFieldCtrl::SetBackgroundColour(const wxColour& colour)
{
    const bool changed = wxControl::SetBackgroundColour(colour);
    if (lock_)
        lock_->SetBackgroundColour(colour);
    return changed;
}
