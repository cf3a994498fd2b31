/*
 * Turns test gestures into wx events handed to a window's event handler, and finds the points to
 * aim at from the regions registered by painting. Bars and handles must be painted before they are
 * looked up, and looked up again after a repaint; the table cell lookup renders by itself. Canvas
 * regions are in logical coordinates, which the helpers convert to client points for Pointer. A
 * Pointer keeps its held buttons between calls, so a press lasts until the matching release.
 */
#include "mousefixture.h"

#include <dlfcn.h>

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/cursor.h>
#include <wx/window.h>

#include "app/projectdocument.h"
#include "chart/activityregions.h"
#include "chart/tableregions.h"
#include "layout/column.h"
#include "model/activity.h"
#include "projectviewfixture.h"
#include "testenv.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/visualwindow.h"

namespace pvtest {

// Button states come from the flags kept across calls, but modifiers from this call alone: a Ctrl
// drag has to pass Ctrl at each step.
void Pointer::send(wxEventType type, const wxPoint& at, int keys)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(&window_);
    event.SetId(window_.GetId());
    event.SetLeftDown(left_);
    event.SetMiddleDown(middle_);
    event.SetRightDown(right_);
    event.SetControlDown((keys & Ctrl) != 0);
    event.SetShiftDown((keys & Shift) != 0);
    window_.GetEventHandler()->ProcessEvent(event);
}

// The flag is set before sending, because a button-down event reports its own button as down.
void Pointer::press(const wxPoint& at, int keys, wxMouseButton button)
{
    wxEventType type = wxEVT_LEFT_DOWN;
    if (button == wxMOUSE_BTN_MIDDLE) {
        middle_ = true;
        type = wxEVT_MIDDLE_DOWN;
    } else if (button == wxMOUSE_BTN_RIGHT) {
        right_ = true;
        type = wxEVT_RIGHT_DOWN;
    } else {
        left_ = true;
    }
    send(type, at, keys);
}

// Sends just the second click of the pair. A test that needs the first one must call press and
// release before this.
void Pointer::doubleClick(const wxPoint& at, int keys)
{
    left_ = true;
    send(wxEVT_LEFT_DCLICK, at, keys);
    left_ = false;
    send(wxEVT_LEFT_UP, at, keys);
}

void Pointer::moveTo(const wxPoint& at, int keys)
{
    send(wxEVT_MOTION, at, keys);
}

// The flag is cleared before sending, so the event reports this button as up while others still
// held stay down.
void Pointer::release(const wxPoint& at, int keys, wxMouseButton button)
{
    wxEventType type = wxEVT_LEFT_UP;
    if (button == wxMOUSE_BTN_MIDDLE) {
        middle_ = false;
        type = wxEVT_MIDDLE_UP;
    } else if (button == wxMOUSE_BTN_RIGHT) {
        right_ = false;
        type = wxEVT_RIGHT_UP;
    } else {
        left_ = false;
    }
    send(type, at, keys);
}

void Pointer::drag(const wxPoint& from, const wxPoint& to, int keys)
{
    press(from, keys);
    // Multiplying before dividing makes the last step land exactly on the target: 10 pixels give
    // offsets 3, 6 and 10, where dividing first would stop at 9.
    for (int step = 1; step <= 3; ++step)
        moveTo(from + (to - from) * step / 3, keys);
    release(to, keys);
}

void Pointer::leave()
{
    send(wxEVT_LEAVE_WINDOW, wxPoint(-1, -1), NoKeys);
}

void pressKey(wxWindow& window, int keyCode)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

bool typeKey(wxWindow& window, int keyCode)
{
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = keyCode;
    hook.SetEventObject(&window);
    // A hook handler that calls DoAllowNextEvent has handled the hook but still lets the key-down
    // follow, so being handled is not enough to stop here.
    if (window.HandleWindowEvent(hook) && !hook.IsNextEventAllowed())
        return true;
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = keyCode;
    down.SetEventObject(&window);
    return window.HandleWindowEvent(down);
}

bool showsOwnCursor(wxWindow& window)
{
    // The toolkit's own record of the cursor on the window's drawing area;
    // looked up at run time, as the tests do not build against the toolkit.
    using CursorOf = void* (*)(void*);
    // Looked up once and kept. If the symbol is not found the pointer is null, and the function
    // answers false.
    static const auto cursorOf =
        reinterpret_cast<CursorOf>(dlsym(RTLD_DEFAULT, "gdk_window_get_cursor"));
    void* drawing = window.GTKGetDrawingWindow();
    const wxCursor& own = window.GetCursor();
    return cursorOf && drawing && own.IsOk() && cursorOf(drawing) == own.GetCursor();
}

void paint(ProjectViewVisualWindow& canvas)
{
    canvas.renderToBuffer();
}

void paintHeader(ListHeaderWindow& header)
{
    const wxSize size = header.GetClientSize();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
    cairo_t* cr = cairo_create(surface);
    header.renderInto(cr, size);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The kind is tested first because static_cast does not check it. The canvas's region list keeps
// ownership of the result.
const MR_BarchartActivity* barOf(ProjectViewVisualWindow& canvas, const wxString& id)
{
    for (const auto& region : canvas.regions().regions()) {
        if (region->kind() != MouseRegion::BarchartActivity)
            continue;
        const auto* bar = static_cast<const MR_BarchartActivity*>(region.get());
        if (bar->activity() && bar->activity()->getId() == id)
            return bar;
    }
    return nullptr;
}

namespace {

wxPoint centreOf(ProjectViewVisualWindow& canvas, const MouseRegion* region)
{
    // A missing region gives a point outside the client area, so a gesture aimed at it does not
    // land on some other item.
    if (!region)
        return wxPoint(-100, -100);
    const auto& rect = static_cast<const MR_Rectangle&>(*region);
    return canvas.toDevice(static_cast<int>(rect.x() + rect.width() / 2),
                           static_cast<int>(rect.y() + rect.height() / 2));
}

}  // namespace

wxPoint startHandleOf(ProjectViewVisualWindow& canvas, const wxString& id)
{
    const MR_BarchartActivity* bar = barOf(canvas, id);
    return centreOf(canvas, bar ? &bar->startHandle() : nullptr);
}

wxPoint finishHandleOf(ProjectViewVisualWindow& canvas, const wxString& id)
{
    const MR_BarchartActivity* bar = barOf(canvas, id);
    return centreOf(canvas, bar ? &bar->finishHandle() : nullptr);
}

// Takes the point halfway along the bar, one logical unit below its top: a bar at x 100 and 40
// wide gives x 120 before conversion.
wxPoint bodyOf(ProjectViewVisualWindow& canvas, const wxString& id)
{
    const MR_BarchartActivity* bar = barOf(canvas, id);
    if (!bar)
        return wxPoint(-100, -100);
    const auto& rect = static_cast<const MR_Rectangle&>(bar->bar());
    // Clear of both handles: a quarter of the way along, near the bar's top.
    return canvas.toDevice(static_cast<int>(rect.x() + rect.width() / 2),
                           static_cast<int>(rect.y() + 1));
}

// Undo does not lower this count, as the processor keeps undone commands for redo.
std::size_t commandCount(ProjectDocument* document)
{
    return document->GetCommandProcessor()->GetCommands().GetCount();
}

void saveBuffer(ProjectViewVisualWindow& canvas, const std::string& name)
{
    cairo_surface_write_to_png(canvas.buffer(), (qvtest::artifactDir() + "/" + name).c_str());
}

unsigned pixelAt(ProjectViewVisualWindow& canvas, int x, int y)
{
    cairo_surface_t* surface = canvas.buffer();
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The stride is in bytes, so the row is found through the byte pointer before the cast to
    // 32-bit pixels. The point must lie inside the buffer.
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    return row[x] & 0xFFFFFF;
}

// Green must exceed 160 and lead both other channels by more than 60: 0x20C020 passes (192 against
// 32 + 60), while white fails, since 255 + 60 is not below 255.
bool isGreenish(unsigned rgb)
{
    const unsigned r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return g > 160 && r + 60 < g && b + 60 < g;
}

// The same limits with red leading. Orange such as 0xFFA000 still counts, as 160 + 60 is below
// 255.
bool isReddish(unsigned rgb)
{
    const unsigned r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return r > 160 && g + 60 < r && b + 60 < r;
}

wxPoint descriptionCellOf(ListControlView& table, const wxString& id)
{
    table.renderToBuffer();
    for (const auto& region : table.regions().regions()) {
        if (region->kind() != MouseRegion::TableCell)
            continue;
        const auto& c = static_cast<const MR_CLCCell&>(*region);
        // Cells are in table coordinates. Subtracting the table position of the client origin
        // undoes the scrolling: with the origin at y 300, a cell centre at y 350 becomes client y
        // 50.
        if (c.activity() && c.activity()->getId() == id &&
            c.column().kind == ColumnKind::Description)
            return wxPoint(static_cast<int>(c.cell().x() + c.cell().width() / 2),
                           static_cast<int>(c.cell().y() + c.cell().height() / 2)) -
                   table.toTable(wxPoint(0, 0));
    }
    ADD_FAILURE() << "no cell for " << id;
    return {};
}

}  // namespace pvtest
