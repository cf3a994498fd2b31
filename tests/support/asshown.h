// Input and pictures that leave the program's timing as a user's hand and
// eye leave it. Header only; the test program links the toolkit's X11
// parts (PkgConfig::GTK3X11).
#pragma once

#include <algorithm>

#include <X11/extensions/XTest.h>
#include <cairo.h>
#include <gdk/gdkx.h>
#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/window.h>

#include "realinput.h"

namespace qvtest {

// A click of the left button where the pointer is (moveTo puts it there),
// its press and release reaching the program together as from a brisk
// hand: the release is handled before the program is idle again, where
// clickAt leaves it idle in between. False without an X display.
inline bool briskClick()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return false;
    Display* x = gdk_x11_display_get_xdisplay(display);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    // Both are read in at once, ahead of anything idle.
    XSync(x, False);
    waitForQuiet();
    return true;
}

// What the screen shows of `window`'s client area now, read without asking
// the window to paint first (saveWindowPicture repaints, and so shows what
// the window would draw rather than what the user sees).
inline wxImage shownImage(wxWindow& window)
{
    waitForQuiet();
    const wxSize size = window.GetClientSize();
    const wxPoint origin = window.ClientToScreen(wxPoint(0, 0));
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    // The screen's surface keeps what it read the first time: it reads the
    // screen again.
    if (auto* context = static_cast<cairo_t*>(screen.GetImpl()->GetCairoContext()))
        cairo_surface_mark_dirty(cairo_get_target(context));
    memory.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Whether the screen shows `window` as the window draws itself: what it
// shows now is compared with what it shows once made to paint itself
// whole. A part left unpainted after a change shows the old state there.
// Only the part `within` (client coordinates; all of it when empty) is
// compared, so that scroll bars the toolkit shows over the window as the
// pointer moves count for nothing; `differing`, when given, is set to the
// smallest rectangle holding every pixel that differs.
inline bool shownAsDrawn(wxWindow& window, wxRect within = wxRect(), wxRect* differing = nullptr)
{
    const wxImage shown = shownImage(window);
    bool painted = false;
    const auto paint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, paint);
    window.Refresh();
    const bool repainted = waitUntil([&painted] { return painted; }, 5000);
    window.Unbind(wxEVT_PAINT, paint);
    if (!repainted)
        return false;
    const wxImage drawn = shownImage(window);
    if (shown.GetSize() != drawn.GetSize())
        return false;
    if (within.IsEmpty())
        within = wxRect(shown.GetSize());
    within.Intersect(wxRect(shown.GetSize()));
    wxRect box;
    for (int y = within.GetTop(); y <= within.GetBottom(); ++y)
        for (int x = within.GetLeft(); x <= within.GetRight(); ++x) {
            const unsigned char* a = shown.GetData() + 3 * (y * shown.GetWidth() + x);
            const unsigned char* b = drawn.GetData() + 3 * (y * drawn.GetWidth() + x);
            if (std::equal(a, a + 3, b))
                continue;
            box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
        }
    if (differing)
        *differing = box;
    return box.IsEmpty();
}

}  // namespace qvtest
