// A lock radio beside a text field, linked with partner controls so that
// exactly one of them is the fixed (locked, editable) field and the others
// are computed from it.
#pragma once

#include <unordered_set>

#include <wx/control.h>

class wxRadioButton;
class wxTextCtrl;

class FixedFieldCtrl : public wxControl {
public:
    FixedFieldCtrl() = default;
    FixedFieldCtrl(wxWindow* parent, wxWindowID id, wxWindowID lockId, wxWindowID textId,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = 0, const wxValidator& validator = wxDefaultValidator,
                   const wxString& name = "control");
    // Unlinks itself: a partner outliving it (a row made anew, a field
    // destroyed on its own) never reaches it again.
    ~FixedFieldCtrl() override;

    // False for this control or one already linked; links are symmetric.
    bool link(FixedFieldCtrl* other);
    // Sets the lock radio and makes this the editable field.
    void lock();
    bool isLocked() const;
    // Sets the text without a text-changed event.
    void changeValue(const wxString& text);

    wxRadioButton* lockRadio() const { return lock_; }
    wxTextCtrl* text() const { return text_; }

    bool SetBackgroundColour(const wxColour& colour) override;
    bool HasTransparentBackground() override { return true; }
    // Only the radio and the field take the keyboard, the frame around them
    // never; Tab still comes into it, for them.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }

private:
    void onLock(wxCommandEvent& event);
    void onPartFocus(wxFocusEvent& event);
    void applyLock();

    wxRadioButton* lock_ = nullptr;
    wxRadioButton* unlocked_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    std::unordered_set<FixedFieldCtrl*> peers_;
    // Kept here so the state does not hang on what the radios report.
    bool locked_ = false;

    wxDECLARE_DYNAMIC_CLASS(FixedFieldCtrl);
};
