// Growing a window to what its contents need, and never past the screen. A
// control that appears (a message beside a field, a wider list) must not be
// cut, and a window the user made larger keeps its size; but a window that
// fits itself to a long name stops at the screen's work area, where its
// lists scroll, rather than reach past the screen's edges or be thrown to
// its corner by the window manager.
//
// A dialog opens where the program puts it (centred on its window) and then
// stays where the user puts it: every dialog passes one gate as it is first
// shown (ScreenFitWatch, installed by the application), and a window that
// grows while open keeps its place unless it would now reach past the work
// area, when it is moved just back onto it (growToFit, and the watch for a
// window that grows by other hands: the toolkit's, the desktop's).
#pragma once

#include <algorithm>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

// `rect` moved, and shrunk where it is larger, so that it lies wholly inside
// `area`: a window placed there shows its whole frame, title bar and all.
inline wxRect keptInside(wxRect rect, const wxRect& area)
{
    rect.width = std::min(rect.width, area.width);
    rect.height = std::min(rect.height, area.height);
    rect.x = std::max(area.x, std::min(rect.x, area.GetRight() - rect.width + 1));
    rect.y = std::max(area.y, std::min(rect.y, area.GetBottom() - rect.height + 1));
    return rect;
}

// The work area (the screen less the desktop's panels) of the display that
// shows most of `window`, else most of its parent, else the first display.
inline wxRect workAreaOf(const wxWindow& window)
{
    int index = wxDisplay::GetFromWindow(&window);
    for (const wxWindow* w = window.GetParent(); index == wxNOT_FOUND && w; w = w->GetParent())
        index = wxDisplay::GetFromWindow(w);
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}

// The room a window that fits itself to its contents may take: the work
// area less a margin on each side, so that even the widest such window
// still shows as a window over the one it belongs to, its frame whole
// whatever the desktop draws around it.
inline wxRect roomOnScreen(const wxWindow& window)
{
    wxRect area = workAreaOf(window);
    area.Deflate(area.width / 40, area.height / 40);
    return area;
}

// The gate of a dialog as it is first shown: no larger than its room on the
// screen (its least size too, so that the toolkit keeps to it), and centred
// on its parent (or the screen) within that room, as each dialog centres
// itself when it is made: its contents may have grown since (a list filled,
// a picture set).
inline void placeOnOpening(wxTopLevelWindow& window)
{
    if (window.IsMaximized() || window.IsFullScreen())
        return;
    const wxRect room = roomOnScreen(window);
    if (room.IsEmpty())
        return;
    const wxSize least = window.GetMinSize();
    if (least.x > room.width || least.y > room.height)
        window.SetMinSize(wxSize(std::min(least.x, room.width), std::min(least.y, room.height)));
    const wxRect now = window.GetScreenRect();
    if (now.width > room.width || now.height > room.height) {
        wxSize size = now.GetSize();
        size.DecTo(room.GetSize());
        window.SetSize(size);
        window.Layout();
    }
    window.Centre(wxBOTH);
    const wxRect centred = window.GetScreenRect();
    const wxRect kept = keptInside(centred, room);
    if (kept.GetPosition() != centred.GetPosition())
        window.Move(kept.GetPosition());
}

// Sees every dialog as it is first shown and passes it through placeOnOpening;
// a dialog shown again (the spelling check's, once per word) stays where it
// was, which is where the user left it. The application keeps one for its
// lifetime. The desktop's own dialogs (the file choosers) size and place
// themselves as they are mapped, after the program last saw them: each
// dialog is also looked at once as the toolkit first maps it, before the
// user can have moved it, and moved (and shrunk) whole onto the work area
// when it was placed partly off it. Every top-level window it sees shown is
// then followed whenever it grows (a file chooser grows as it fills its
// lists, after it is mapped): one that now reaches past the work area is
// moved, and shrunk where it is larger, whole back onto it; a move, and a
// size the user drags with the pointer, are the user's. A dialog whose
// contents no longer fit it as it is first shown (sized before the desktop
// said how large its frame is, whose size the toolkit then took from the
// contents) grows back to them, once.
//
// The window manager answers the toolkit's question about a window's frame,
// asked before the window is first shown, with a word about a place at the
// screen's corner; the toolkit would take it as the window's place and map
// it there. The watch keeps such words about windows not yet shown from the
// toolkit, so that every window opens where the program put it.
class ScreenFitWatch : public wxEventFilter, public wxModalDialogHook {
public:
    ScreenFitWatch();
    ~ScreenFitWatch() override;
    ScreenFitWatch(const ScreenFitWatch&) = delete;
    ScreenFitWatch& operator=(const ScreenFitWatch&) = delete;

    int FilterEvent(wxEvent& event) override;

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};

// A shown window that has just been given a larger size moved just back
// onto the work area where its frame, as the window manager draws it, would
// now reach past it; elsewhere it stays where it is. True when it moved.
bool pullOntoWorkArea(wxTopLevelWindow& window);

// The least size of `top` becomes what its sizer needs now, within the work
// area; the window grows to it where it is smaller, and is laid out again. A
// shown window keeps its place, moved just back onto the work area where it
// would now reach past it (one not yet shown is placed as it opens). False,
// doing nothing, when `top` has no sizer.
inline bool growToFit(wxWindow& top)
{
    wxSizer* sizer = top.GetSizer();
    if (!sizer)
        return false;
    wxSize least = sizer->ComputeFittingWindowSize(&top);
    if (top.IsTopLevel())
        least.DecTo(roomOnScreen(top).GetSize());
    top.SetMinSize(least);
    const wxSize before = top.GetSize();
    wxSize size = before;
    size.IncTo(least);
    top.SetSize(size);
    top.Layout();
    auto* window = dynamic_cast<wxTopLevelWindow*>(&top);
    if (window && size != before && window->IsShown() && !window->IsMaximized() &&
        !window->IsFullScreen())
        pullOntoWorkArea(*window);
    return true;
}

// `control`'s least width becomes `width`, less what would take its
// top-level window past its room on the screen: a list that wants more than
// the screen has then scrolls sideways inside its window, rather than being
// cut by the window's edge.
inline void setLeastWidthWithinRoom(wxWindow& control, int width)
{
    control.SetMinSize(wxSize(width, control.GetMinSize().y));
    wxWindow* top = wxGetTopLevelParent(&control);
    wxSizer* sizer = top ? top->GetSizer() : nullptr;
    if (!sizer)
        return;
    const int over = top->ClientToWindowSize(sizer->GetMinSize()).x - roomOnScreen(*top).width;
    if (over > 0)
        control.SetMinSize(
            wxSize(std::max(width - over, std::min(width, 100)), control.GetMinSize().y));
}

// A report list at least as wide as its columns beside a vertical scroll
// bar, so that no column is cut at the list's right edge (a longer name, a
// wider date), as far as the screen has room, and its top-level window grown
// to that (growToFit); never narrower than before. True when the list
// widened.
inline bool widenToColumns(wxListCtrl& list)
{
    if (!list.InReportView())
        return false;
    int columns = 0;
    for (int c = 0; c < list.GetColumnCount(); ++c)
        columns += list.GetColumnWidth(c);
    const int frame = std::max(0, list.GetSize().x - list.GetClientSize().x);
    const int scrollBar = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list));
    const int width = columns + frame + scrollBar;
    if (width <= list.GetSize().x)
        return false;
    setLeastWidthWithinRoom(list, std::max(width, list.GetMinSize().x));
    if (wxWindow* top = wxGetTopLevelParent(&list))
        growToFit(*top);
    return true;
}

// A top-level window moved wholly onto the work area of the display that
// shows most of it (or the first display when it is on none).
inline void keepOnScreen(wxTopLevelWindow& window)
{
    const int index = wxDisplay::GetFromWindow(&window);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    const wxRect now = window.GetScreenRect();
    const wxRect kept = keptInside(now, area);
    if (kept != now)
        window.SetSize(kept);
}
