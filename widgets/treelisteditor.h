// The in-place editor of a TreeListCtrl cell and the timer that opens it a
// moment after a second click. Internal to the widgets library.
#pragma once

#include <wx/textctrl.h>
#include <wx/timer.h>

class TreeListMainWindow;
struct TreeListNode;

class TreeListRenameTimer : public wxTimer {
public:
    explicit TreeListRenameTimer(TreeListMainWindow* owner) : owner_(owner) {}
    void Notify() override;

private:
    TreeListMainWindow* owner_;
};

// A one-line text control over one cell. Enter and focus loss accept the
// text, Escape cancels; both keys stay with the editor, so a dialog's default
// and cancel buttons never see them. The editor remembers its own cell, so
// a newer editor opened meanwhile is left alone when this one closes.
class EditTextCtrl : public wxTextCtrl {
public:
    // `value` is the cell's text, the one an unchanged edit ends with;
    // `shown` the text the editor starts with.
    EditTextCtrl(TreeListMainWindow* owner, TreeListNode* node, int column, const wxString& value,
                 const wxString& shown, const wxPoint& pos, const wxSize& size, long style);
    ~EditTextCtrl() override;

    // Hides the editor and deletes it at the next idle time.
    bool Destroy() override;

    // Closes the editor once: tells the owner the result (an unchanged text
    // counts as cancelled), then goes away.
    void Finish(bool cancelled);
    // The window goes first: close without telling it anything.
    void Detach() { owner_ = nullptr; }
    bool IsFinished() const { return finished_; }
    // Widens the editor to its text, up to the right border of the rows.
    void FitText();

private:
    void OnCharHook(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // True when the key closed the editor.
    bool HandleClosingKey(const wxKeyEvent& event);

    TreeListMainWindow* owner_;
    TreeListNode* node_;
    int column_;
    wxString startValue_;
    bool finished_ = false;
};
