#include "view/directvisualtextctrl.h"

#include <algorithm>

#include <wx/event.h>

#include "view/projectview.h"
#include "widgets/textfilterkeys.h"

DirectVisualTextCtrl::DirectVisualTextCtrl(wxWindow* parent, ProjectView* view,
                                           const wxPoint& position, const wxSize& size,
                                           bool digitsOnly)
    : wxTextCtrl(parent, kId, wxEmptyString, position,
                 wxSize(std::max(size.GetWidth(), kMinWidth), size.GetHeight()), wxTE_PROCESS_ENTER,
                 wxDefaultValidator, "text"),
      view_(view),
      digitsOnly_(digitsOnly)
{
    Bind(wxEVT_TEXT_ENTER, &DirectVisualTextCtrl::onEnter, this);
    Bind(wxEVT_KILL_FOCUS, &DirectVisualTextCtrl::onKillFocus, this);
    Bind(wxEVT_KEY_DOWN, &DirectVisualTextCtrl::onKeyDown, this);
    // A duration takes digits: the key of any other character is stopped
    // before the entry erases its selection for it.
    if (digitsOnly_)
        filterCharacters(*this, [](wxUniChar c) { return c >= '0' && c <= '9'; });
    Bind(wxEVT_CHAR, &DirectVisualTextCtrl::onChar, this);
}

void DirectVisualTextCtrl::onEnter(wxCommandEvent&)
{
    if (view_ && view_->textEditor() == this)
        view_->commitTextEdit();
}

void DirectVisualTextCtrl::onKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Hiding or deleting the field takes its focus too; by then the view
    // has let go of it.
    if (view_ && view_->textEditor() == this)
        view_->commitTextEdit();
}

void DirectVisualTextCtrl::onKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE && view_ && view_->textEditor() == this) {
        view_->abandonTextEdit();
        return;
    }
    event.Skip();
}

void DirectVisualTextCtrl::onChar(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        if (view_ && view_->textEditor() == this)
            view_->cancelTextEdit();
        return;
    }
    // A duration takes digits; the editing keys (control characters and
    // the named keys above the character range) still work.
    if (digitsOnly_ && !event.ControlDown() && !event.AltDown()) {
        const wxChar c = event.GetUnicodeKey();
        if (c != WXK_NONE && c >= 32 && c != WXK_DELETE && (c < '0' || c > '9'))
            return;
    }
    event.Skip();
}
