// How the formatting windows (the Format window's pages and the Sort
// dialog) turn what the user chose into a change of the active layout:
// one undoable command named after the window.
#pragma once

#include <wx/string.h>

#include "layout/layoutformat.h"

class ProjectView;

// With `after` differing from `before` (the active layout's format when the
// window was filled), submits one LayoutFormatCommand to the document's
// command processor; it marks the document modified and redraws. Without a
// difference nothing can be undone, but the document is still marked
// modified and the views redraw, as an OK always does.
void commitLayoutFormat(ProjectView& view, const LayoutFormat& before, const LayoutFormat& after,
                        const wxString& name);
