// Growing a window to what its contents need. A control that appears (a
// message beside a field, a wider list) must not be cut, and a window the
// user made larger keeps its size.
//
// Header only, so that every library with windows can use it.
#pragma once

#include <wx/sizer.h>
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
