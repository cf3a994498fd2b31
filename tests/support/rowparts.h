// The parts a field list's row is drawn with, as a click finds them, for
// the tests that click each part of a row under real input.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/window.h>

#include "realinput.h"
#include "widgets/fieldlistctrl.h"

namespace qvtest {

// The windows of `window` that hold none of their own, shown: what a
// click lands on.
inline void partsOf(wxWindow* window, std::vector<wxWindow*>& parts)
{
    if (!window->IsShownOnScreen())
        return;
    if (window->GetChildren().empty())
        parts.push_back(window);
    for (wxWindow* child : window->GetChildren())
        partsOf(child, parts);
}

// The parts of the row at `index` of `list`, found afresh.
inline std::vector<wxWindow*> partsOfRow(FieldListCtrl& list, unsigned index)
{
    std::vector<wxWindow*> parts;
    for (const auto& [column, control] : list.getRow(list.getRowId(index)).getControls())
        partsOf(control, parts);
    return parts;
}

// Whether `window` is `outer` or lies within it.
inline bool inside(const wxWindow* window, const wxWindow* outer)
{
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (w == outer)
            return true;
    return false;
}

// After a click on `part`: where it is a choice, its list has opened, and
// Escape closes the list alone.
inline void closeChoiceOpened(const wxWindow* part)
{
    if (!dynamic_cast<const wxChoice*>(part))
        return;
    EXPECT_TRUE(waitUntil([] { return gtk_grab_get_current() != nullptr; }));
    pressKey(WXK_ESCAPE);
    EXPECT_TRUE(waitUntil([] { return gtk_grab_get_current() == nullptr; }));
}

}  // namespace qvtest
