#include "print/pagedpreview.h"

#include <wx/prntbase.h>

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

void onPageKey(wxPrintPreviewBase& preview, wxPreviewCanvas& canvas, wxKeyEvent& event)
{
    const Turn turn = turnOf(event, canvas);
    auto* frame = dynamic_cast<wxPreviewFrame*>(preview.GetFrame());
    wxPreviewControlBar* bar = frame ? frame->GetControlBar() : nullptr;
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
        if (wxPreviewControlBar* bar = frame->GetControlBar())
            bar->Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {});
}
