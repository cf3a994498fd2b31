// Growing a window to what its contents need, and never past the screen. A
// control that appears (a message beside a field, a wider list) must not be
// cut, and a window the user made larger keeps its size; but a window that
// fits itself to a long name stops at the screen's work area, where its
// lists scroll, rather than reach past the screen's edges or be thrown to
// its corner by the window manager.
//
// Every dialog passes one gate as it is shown (ScreenFitWatch, installed by
// the application), and growToFit applies the same cap to a window that
// grows while open.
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

// The gate of every window that fits itself to its contents: no larger than
// its room on the screen (its least size too, so that the toolkit keeps to
// it), and, when it had to shrink or lay partly off the work area, centred
// again on its parent (or the screen) within its room. A window wholly on
// the work area at a size it may have stays where it is. True when it
// changed the window.
inline bool fitOnScreen(wxTopLevelWindow& window)
{
    if (window.IsMaximized() || window.IsFullScreen())
        return false;
    const wxRect room = roomOnScreen(window);
    if (room.IsEmpty())
        return false;
    const wxSize least = window.GetMinSize();
    if (least.x > room.width || least.y > room.height)
        window.SetMinSize(wxSize(std::min(least.x, room.width), std::min(least.y, room.height)));
    const wxRect now = window.GetScreenRect();
    wxSize size = now.GetSize();
    if (now.width > room.width || now.height > room.height)
        size.DecTo(room.GetSize());
    else if (workAreaOf(window).Contains(now))
        return false;
    if (size != now.GetSize()) {
        window.SetSize(size);
        window.Layout();
    }
    window.Centre(wxBOTH);
    const wxRect centred = window.GetScreenRect();
    const wxRect kept = keptInside(centred, room);
    if (kept.GetPosition() != centred.GetPosition())
        window.Move(kept.GetPosition());
    return true;
}

// Sees every dialog as it is shown and passes it through fitOnScreen; the
// application keeps one for its lifetime. The desktop's own dialogs (the
// file choosers) size and place themselves as they are mapped, after the
// program last saw them: each dialog is also followed as the toolkit maps
// it, and moved (and shrunk) whole onto the work area when it was placed
// partly off it, until it has once stood whole on it.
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

// The least size of `top` becomes what its sizer needs now, within the work
// area; the window grows to it where it is smaller, and is laid out again.
// False, doing nothing, when `top` has no sizer.
inline bool growToFit(wxWindow& top)
{
    wxSizer* sizer = top.GetSizer();
    if (!sizer)
        return false;
    wxSize least = sizer->ComputeFittingWindowSize(&top);
    if (top.IsTopLevel())
        least.DecTo(roomOnScreen(top).GetSize());
    top.SetMinSize(least);
    wxSize size = top.GetSize();
    size.IncTo(least);
    top.SetSize(size);
    top.Layout();
    if (auto* window = dynamic_cast<wxTopLevelWindow*>(&top); window && window->IsShown())
        fitOnScreen(*window);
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
