// Driving the project view's windows with synthetic mouse and key events,
// and finding what the last paint put where.
#pragma once

#include <cstddef>
#include <string>

#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class MR_BarchartActivity;
class MR_CLCCell;
class MouseRegion;
class ProjectDocument;
class ProjectView;
class ListControlView;
class ListHeaderWindow;
class ProjectViewVisualWindow;
class wxWindow;

namespace pvtest {

// The modifier keys of an event.
enum Keys : int { NoKeys = 0, Ctrl = 1, Shift = 2 };

// Sends mouse events to a window at client positions, with the button
// states a real pointer would report.
class Pointer {
public:
    explicit Pointer(wxWindow& window) : window_(window) {}

    void press(const wxPoint& at, int keys = NoKeys, wxMouseButton button = wxMOUSE_BTN_LEFT);
    void doubleClick(const wxPoint& at, int keys = NoKeys);
    void moveTo(const wxPoint& at, int keys = NoKeys);
    void release(const wxPoint& at, int keys = NoKeys, wxMouseButton button = wxMOUSE_BTN_LEFT);
    // Press, move there in a few steps, release.
    void drag(const wxPoint& from, const wxPoint& to, int keys = NoKeys);
    void leave();

    wxWindow& window() const { return window_; }

private:
    void send(wxEventType type, const wxPoint& at, int keys);

    wxWindow& window_;
    bool left_ = false;
    bool middle_ = false;
    bool right_ = false;
};

// Sends a key-down event to a window.
void pressKey(wxWindow& window, int keyCode);
// Types a key into the window with the keyboard focus as the toolkit
// delivers it: the char hook first, which travels up through the window's
// parents to the project window, then, unless a handler took it, the
// key-down to the window itself. True when a handler took the key.
bool typeKey(wxWindow& window, int keyCode);

// True when the toolkit shows the window's own cursor over it. A cursor
// set for the whole program covers every window's own, so that the window
// then shows none of its own.
bool showsOwnCursor(wxWindow& window);

// Paints the canvas into its back buffer, registering its regions.
void paint(ProjectViewVisualWindow& canvas);
// Renders the table header into a scratch surface, registering its regions.
void paintHeader(ListHeaderWindow& header);
// The bar region of an activity from the last paint; null when none.
const MR_BarchartActivity* barOf(ProjectViewVisualWindow& canvas, const wxString& id);
// Client points of a bar's start handle, finish handle and body.
wxPoint startHandleOf(ProjectViewVisualWindow& canvas, const wxString& id);
wxPoint finishHandleOf(ProjectViewVisualWindow& canvas, const wxString& id);
wxPoint bodyOf(ProjectViewVisualWindow& canvas, const wxString& id);

// The client point in the middle of an activity's description cell of the
// table, from a fresh render; a test failure and (0, 0) when it has none.
wxPoint descriptionCellOf(ListControlView& table, const wxString& id);

// The number of commands the document's processor keeps.
std::size_t commandCount(ProjectDocument* document);

// Saves the canvas's back buffer as a PNG in the artifact folder.
void saveBuffer(ProjectViewVisualWindow& canvas, const std::string& name);
// Pixels of the back buffer (client coordinates), 0xRRGGBB.
unsigned pixelAt(ProjectViewVisualWindow& canvas, int x, int y);
// Mostly green (the link line over a target), mostly red (elsewhere).
bool isGreenish(unsigned rgb);
bool isReddish(unsigned rgb);

}  // namespace pvtest
