#include "picture.h"

#include <dlfcn.h>

#include <set>

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "realinput.h"
#include "testenv.h"

namespace qvtest {

namespace {

std::string pngName(const std::string& name)
{
    const std::string extension = ".png";
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
        return name;
    return name + extension;
}

std::size_t countColours(const wxImage& image)
{
    std::set<unsigned long> colours;
    const unsigned char* rgb = image.GetData();
    const int pixels = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < pixels && colours.size() < 64; ++i)
        colours.insert(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
    return colours.size();
}

// Handles events until the top-level window has painted after being asked
// to and `painted` (when given) answers true, `timeoutMs` at most, and then
// until the program is quiet: what that paint changed is drawn too. Whether
// `painted` answers true then.
bool waitForPaint(wxWindow& top, const std::function<bool()>& painted, int timeoutMs)
{
    bool drawn = false;
    auto onPaint = [&drawn](wxPaintEvent& event) {
        drawn = true;
        event.Skip();
    };
    top.Bind(wxEVT_PAINT, onPaint);
    top.Refresh();
    top.Update();
    // A window its children cover whole may get no paint of its own: past
    // the bound the picture is taken all the same, and one left blank is
    // taken again (saveWindowPicture). What the caller waits for is asked
    // again below.
    (void)waitUntil([&] { return drawn && (!painted || painted()); }, timeoutMs);
    waitForQuiet();
    top.Unbind(wxEVT_PAINT, onPaint);
    return !painted || painted();
}

// What the screen shows of `area`, read afresh from the display.
wxBitmap grabScreen(const wxRect& area)
{
    wxBitmap bitmap(area.width, area.height, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxBLACK_BRUSH);
    memory.Clear();
    wxScreenDC screen;
    // The screen's surface keeps what it read the first time; it must read
    // the screen again.
    if (auto* context = static_cast<cairo_t*>(screen.GetImpl()->GetCairoContext()))
        cairo_surface_mark_dirty(cairo_get_target(context));
    memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace

std::size_t savePicture(const wxBitmap& bitmap, const std::string& file)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxImage image = bitmap.ConvertToImage();
    image.SaveFile(wxString::FromUTF8(pngName(file)), wxBITMAP_TYPE_PNG);
    return countColours(image);
}

std::size_t saveWindowPicture(wxWindow& window, const std::string& name,
                              const std::function<bool()>& painted)
{
    const std::string file = artifactDir() + "/" + pngName(name);
    wxWindow* top = wxGetTopLevelParent(&window);
    if (!top)
        top = &window;
    if (!top->IsShown())
        top->Show();
    top->Raise();
    top->Layout();
    if (&window != top)
        window.Layout();
    bool ready = waitForPaint(*top, painted, 3000);
    if (!window.IsShownOnScreen()) {
        ADD_FAILURE() << name << ": the window is not on the screen, a picture would show "
                      << "what lies there instead";
        return 0;
    }

    // The part of the window that lies on the screen.
    wxRect area = window.GetScreenRect();
    area.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    if (area.IsEmpty()) {
        ADD_FAILURE() << name << ": the window lies off the screen";
        return 0;
    }

    // A busy display maps and paints a new window late: a blank grab is
    // taken again, after the next paint, for some seconds.
    std::size_t colours = 0;
    const wxStopWatch watch;
    for (;;) {
        colours = savePicture(grabScreen(area), file);
        if (colours > 2 && ready)
            return colours;
        if (watch.Time() > 8000)
            break;
        top->Raise();
        ready = waitForPaint(*top, painted, 500);
    }
    if (!ready)
        ADD_FAILURE() << name << ": the window never showed what the picture waits for";
    else
        ADD_FAILURE() << name << ": the picture stays blank (" << colours << " colours)";
    return colours;
}

// The toolkit's settings are reached through the symbols the toolkit
// library already loaded, so the tests need none of its headers.
namespace {

void* toolkitSettings()
{
    using GetDefault = void* (*)();
    auto get = reinterpret_cast<GetDefault>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    return get ? get() : nullptr;
}

}  // namespace

void stopToolkitAnimations()
{
    using SetProperty = void (*)(void*, const char*, ...);
    auto set = reinterpret_cast<SetProperty>(dlsym(RTLD_DEFAULT, "g_object_set"));
    void* settings = toolkitSettings();
    if (set && settings)
        set(settings, "gtk-enable-animations", 0, nullptr);
}

bool toolkitAnimates()
{
    using GetProperty = void (*)(void*, const char*, ...);
    auto get = reinterpret_cast<GetProperty>(dlsym(RTLD_DEFAULT, "g_object_get"));
    void* settings = toolkitSettings();
    int animates = 0;
    if (get && settings)
        get(settings, "gtk-enable-animations", &animates, nullptr);
    return animates != 0;
}

}  // namespace qvtest
