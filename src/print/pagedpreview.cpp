#include "print/pagedpreview.h"

#include <memory>

#include <wx/prntbase.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "base/notifier.h"
#include "widgets/leavingfields.h"

namespace {

enum class Turn { None, Next, Previous, First, Last };

// The turn a plain key asks for on `canvas`, none where the key still
// scrolls the page or is no page key.
Turn turnOf(const wxKeyEvent& event, const wxPreviewCanvas& canvas)
{
    if (event.HasAnyModifiers())
        return Turn::None;
    int unitX = 0, unitY = 0;
    canvas.GetScrollPixelsPerUnit(&unitX, &unitY);
    const int top = canvas.GetViewStart().y * unitY;
    const bool roomAbove = unitY > 0 && top > 0;
    const bool roomBelow = unitY > 0 && top + canvas.GetClientSize().y < canvas.GetVirtualSize().y;
    switch (event.GetKeyCode()) {
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            return roomBelow ? Turn::None : Turn::Next;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            return roomAbove ? Turn::None : Turn::Previous;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            return roomAbove ? Turn::None : Turn::First;
        case WXK_END:
        case WXK_NUMPAD_END:
            return roomBelow ? Turn::None : Turn::Last;
        default:
            return Turn::None;
    }
}

// Whether the key turns the page or prints, as the canvas's own keys do
// with Ctrl held (and Enter).
bool turnsOrPrints(const wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            return true;
        case WXK_PAGEDOWN:
        case WXK_PAGEUP:
        case WXK_HOME:
        case WXK_END:
        case WXK_NUMPAD_PAGEDOWN:
        case WXK_NUMPAD_PAGEUP:
        case WXK_NUMPAD_HOME:
        case WXK_NUMPAD_END:
            return event.ControlDown();
        default:
            return false;
    }
}

void onPageKey(wxPrintPreviewBase& preview, wxPreviewCanvas& canvas, wxKeyEvent& event)
{
    const Turn turn = turnOf(event, canvas);
    auto* frame = dynamic_cast<wxPreviewFrame*>(preview.GetFrame());
    wxPreviewControlBar* bar = frame ? frame->GetControlBar() : nullptr;
    // Text the bar's page field refuses is told first: the page shown then
    // would put its number over it.
    if ((turn != Turn::None || turnsOrPrints(event)) && !fieldsLetGo(canvas))
        return;
    if (turn == Turn::None || !bar) {
        event.Skip();
        return;
    }
    const int was = preview.GetCurrentPage();
    switch (turn) {
        case Turn::Next:
            bar->OnNext();
            break;
        case Turn::Previous:
            bar->OnPrevious();
            break;
        case Turn::First:
            bar->OnFirst();
            break;
        case Turn::Last:
            bar->OnLast();
            break;
        case Turn::None:
            break;
    }
    if (preview.GetCurrentPage() == was)
        return;
    // Read on from the top of the next page, or back from the foot of the
    // previous one.
    const bool back = turn == Turn::Previous;
    canvas.Scroll(-1, back ? canvas.GetVirtualSize().y : 0);
}

// `field`'s text read whole as a page of `preview`.
bool holdsPage(const wxTextCtrl& field, const wxPrintPreviewBase& preview)
{
    long page = 0;
    const wxString text = wxString(field.GetValue()).Trim(true).Trim(false);
    return text.ToLong(&page, 10) && page >= preview.GetMinPage() && page <= preview.GetMaxPage();
}

// The bar's page field follows the rule of a dialog's number fields: text
// that is no page of the preview stays as typed, shown refused once the
// keys leave it (the bar would put the shown page back without a word);
// Enter, and every control of the preview that acts, tell why, the keys
// back in the field with the text selected.
void watchPageField(wxPrintPreviewBase& preview, const std::shared_ptr<int>& life,
                    wxPreviewFrame& frame, wxTextCtrl& field)
{
    keepFieldRuleIn(frame);
    wxWeakRef<wxTextCtrl> ref(&field);
    // The preview goes before the frame and its bar.
    const std::weak_ptr<int> previewLives = life;
    const auto refuses = [ref, previewLives, &preview] {
        return ref && !previewLives.expired() && !holdsPage(*ref, preview);
    };
    wxWeakRef<wxTopLevelWindow> window(&frame);
    const auto tell = [ref, previewLives, &preview, window] {
        if (!ref || previewLives.expired())
            return;
        qrv::showMessage(wxString::Format(_("\"%s\" is not a page from %d to %d."),
                                          ref->GetValue(), preview.GetMinPage(),
                                          preview.GetMaxPage()),
                         window ? window->GetTitle() : wxString(),
                         wxOK | wxICON_ERROR | wxCENTRE);
        if (ref) {
            ref->SetFocus();
            ref->SelectAll();
        }
    };
    watchRefusedText(field, field, NumberRefusal, {refuses, tell});
    // Bound after the field's own handlers, so asked before them.
    field.Bind(wxEVT_KILL_FOCUS, [refuses](wxFocusEvent& event) {
        if (!refuses())
            event.Skip();
    });
    field.Bind(wxEVT_TEXT_ENTER, [refuses, tell](wxCommandEvent& event) {
        if (refuses())
            tell();
        else
            event.Skip();
    });
}

}  // namespace

void PagedPreview::SetCanvas(wxPreviewCanvas* canvas)
{
    wxPrintPreview::SetCanvas(canvas);
    if (!canvas)
        return;
    // The canvas's own char handler takes these keys only with Ctrl held;
    // without it they would scroll a page that has nowhere to go.
    canvas->Bind(wxEVT_CHAR,
                 [this, canvas](wxKeyEvent& event) { onPageKey(*this, *canvas, event); });
    // A press on the bar's bare edge, between its controls, chooses nothing:
    // the keys stay where they are, not sent on to the bar's first control
    // (its Print, where the next Space or Return would print).
    if (auto* frame = dynamic_cast<wxPreviewFrame*>(canvas->GetParent()))
        if (wxPreviewControlBar* bar = frame->GetControlBar()) {
            bar->Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {});
            if (auto* field = dynamic_cast<wxTextCtrl*>(bar->FindWindow(wxID_PREVIEW_GOTO)))
                watchPageField(*this, life_, *frame, *field);
        }
}
