// Growing a window to what its contents need. A control that appears (a
// message beside a field, a wider list) must not be cut, and a window the
// user made larger keeps its size.
//
// Header only, so that every library with windows can use it.
#pragma once

#include <algorithm>

#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

// The least size of `top` becomes what its sizer needs now; the window grows
// to it where it is smaller, and is laid out again. False, doing nothing,
// when `top` has no sizer.
inline bool growToFit(wxWindow& top)
{
    wxSizer* sizer = top.GetSizer();
    if (!sizer)
        return false;
    const wxSize least = sizer->ComputeFittingWindowSize(&top);
    top.SetMinSize(least);
    wxSize size = top.GetSize();
    size.IncTo(least);
    top.SetSize(size);
    top.Layout();
    return true;
}

// A report list at least as wide as its columns beside a vertical scroll
// bar, so that no column is cut at the list's right edge (a longer name, a
// wider date), and its top-level window grown to that (growToFit); never
// narrower than before. True when the list widened.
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
    list.SetMinSize(wxSize(std::max(width, list.GetMinSize().x), list.GetMinSize().y));
    if (wxWindow* top = wxGetTopLevelParent(&list))
        growToFit(*top);
    return true;
}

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
