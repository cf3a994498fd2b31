// The start page as a user meets it when the program starts without a
// project: in front of the maximised main window, holding the keyboard, and
// answering clicks and keys. Real input under a window manager.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/listctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

#include "app/mainquorviaframe.h"
#include "app/startpage.h"
#include "picture.h"
#include "realinput.h"
#include "shellfixture.h"
#include "testenv.h"

namespace startpageinputtest {

// From gdkx.h, whose X11 names clash with the program's headers.
extern "C" guint32 gdk_x11_get_server_time(GdkWindow* window);

using shelltest::Shell;

namespace {

bool isActive(wxTopLevelWindow& top)
{
    return gtk_window_is_active(GTK_WINDOW(top.m_widget));
}

// Whether the keyboard is held by `window` or a window inside it (a list
// takes it in a window of its own).
bool holdsTheKeyboard(wxWindow& window)
{
    for (wxWindow* w = qvtest::realFocus(); w; w = w->GetParent())
        if (w == &window)
            return true;
    return false;
}

// Waits until the page is the active window and holds the keyboard.
bool pageInFront(Dashboard& page)
{
    return qvtest::waitUntil([&page] { return isActive(page) && holdsTheKeyboard(page); });
}

// What the whole screen shows, as stacked by the window manager.
// The window manager maps and maximises the main window in its own time;
// waits for that, as a user waits for the program.
bool mainWindowUp(MainQuorviaFrame& frame)
{
    return qvtest::waitUntil(
        [&frame] { return gtk_widget_get_mapped(frame.m_widget) && frame.IsMaximized(); });
}

void keepScreenPicture(const std::string& name)
{
    wxScreenDC screen;
    const wxSize size = screen.GetSize();
    wxBitmap picture(size);
    wxMemoryDC memory(picture);
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    memory.SelectObject(wxNullBitmap);
    qvtest::savePicture(picture, qvtest::artifactDir() + "/" + name);
}

}  // namespace

TEST(StartPageInput, StartedWithoutAProjectThePageIsInFrontAndHoldsTheKeyboard)
{
    QV_REQUIRE_REAL_INPUT();
    Shell shell;
    shell.start();
    Dashboard& page = *shell.startPage();
    MainQuorviaFrame& frame = shell.frame();
    ASSERT_TRUE(mainWindowUp(frame));
    // The desktop maps, maximises and activates the two windows in its own
    // time, on a busy machine seconds later, and may make the main window
    // active again after the page came in front: the page comes back each
    // time. So the page is awaited in front, and again once the desktop
    // has had a moment more, rather than looked for at one moment.
    EXPECT_TRUE(pageInFront(page)) << qvtest::describeFocus();
    qvtest::waitForQuiet();
    EXPECT_TRUE(pageInFront(page)) << qvtest::describeFocus();

    EXPECT_TRUE(page.IsShown());
    EXPECT_TRUE(isActive(page));
    EXPECT_FALSE(isActive(frame));
    EXPECT_TRUE(holdsTheKeyboard(page)) << qvtest::describeFocus();
    keepScreenPicture("start-page-at-start-up.png");

    // Nothing covers it: a click on its list lands there, and Tab moves on
    // among its controls.
    wxListView& list = *page.recentList();
    qvtest::clickAt(list, wxPoint(list.GetClientSize().x / 2, list.GetClientSize().y / 2));
    EXPECT_TRUE(holdsTheKeyboard(list)) << qvtest::describeFocus();
    qvtest::pressKey(WXK_TAB);
    EXPECT_TRUE(holdsTheKeyboard(page)) << qvtest::describeFocus();
    EXPECT_FALSE(holdsTheKeyboard(list)) << qvtest::describeFocus();
    shell.stop();
}

// Escape closes the page as its close box does (it only hides), wherever
// in it the keys are; the main window comes to the front.
TEST(StartPageInput, EscapeClosesThePage)
{
    QV_REQUIRE_REAL_INPUT();
    Shell shell;
    shell.start();
    Dashboard& page = *shell.startPage();
    MainQuorviaFrame& frame = shell.frame();
    ASSERT_TRUE(mainWindowUp(frame));
    struct Place {
        const char* name;
        wxWindow* window;
    };
    const Place places[] = {
        {"the recent list", page.recentList()},
        {"the New Project button", page.FindWindow(Dashboard::ID_NEW_PROJECT)},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_NE(place.window, nullptr);
        shell.app().showStartPage(true);
        ASSERT_TRUE(qvtest::waitForActive(page));
        place.window->SetFocus();
        ASSERT_TRUE(qvtest::waitUntil([&] { return holdsTheKeyboard(*place.window); }))
            << qvtest::describeFocus();
        qvtest::pressKey(WXK_ESCAPE);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !page.IsShown(); }));
        EXPECT_TRUE(qvtest::waitUntil([&] { return isActive(frame); }));
        // Nothing was opened or made.
        EXPECT_TRUE(shell.docs().GetDocumentsVector().empty());
    }
    shell.stop();
}

// The desktop may make the main window active again after the page came in
// front, as it finishes mapping and maximising it: until the user clicks or
// types, the page comes back over it with the keyboard. Once the user has
// clicked the main window, that window stays in front.
TEST(StartPageInput, ThePageComesBackInFrontUntilTheUserActs)
{
    QV_REQUIRE_REAL_INPUT();
    // Counted by the main window, so it outlives the window.
    int frameActivations = 0;
    Shell shell;
    shell.start();
    Dashboard& page = *shell.startPage();
    MainQuorviaFrame& frame = shell.frame();
    ASSERT_TRUE(mainWindowUp(frame));
    ASSERT_TRUE(pageInFront(page))
        << qvtest::describeFocus();
    frame.Bind(wxEVT_ACTIVATE, [&frameActivations](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive())
            ++frameActivations;
    });

    // The desktop activates the main window once more.
    GdkWindow* desktopWindow = gtk_widget_get_window(frame.m_widget);
    gdk_window_focus(desktopWindow, gdk_x11_get_server_time(desktopWindow));
    ASSERT_TRUE(qvtest::waitUntil([&] { return frameActivations >= 1; }));
    EXPECT_TRUE(pageInFront(page))
        << qvtest::describeFocus();

    // The user clicks the main window beside the page, quickly: press and
    // release reach the display at once, and the button is up again by the
    // time the program hears the main window was activated.
    qvtest::moveTo(frame, wxPoint(30, frame.GetClientSize().y / 2));
    qvtest::quickClick();
    ASSERT_TRUE(qvtest::waitUntil([&] { return isActive(frame); }));
    qvtest::watchFor(500);
    EXPECT_TRUE(isActive(frame));
    EXPECT_FALSE(isActive(page));
    shell.stop();
}

// A press on the main window's title bar goes to the desktop, not to the
// program, and the desktop brings the main window in front with it: that is
// the user's choice, and the page stays behind, while the button is held
// and after.
TEST(StartPageInput, APressOnTheMainWindowsTitleBarKeepsItInFront)
{
    QV_REQUIRE_REAL_INPUT();
    Shell shell;
    shell.start();
    Dashboard& page = *shell.startPage();
    MainQuorviaFrame& frame = shell.frame();
    ASSERT_TRUE(mainWindowUp(frame));
    ASSERT_TRUE(pageInFront(page))
        << qvtest::describeFocus();

    // The frame's contents begin below the title bar the desktop draws.
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(gtk_widget_get_window(frame.m_widget), &x, &y);
    ASSERT_GT(y, 10) << "the main window has no title bar";
    qvtest::movePointer(wxPoint(x + frame.GetSize().x / 3, y - 6));
    qvtest::pressButton();
    EXPECT_TRUE(qvtest::waitUntil([&] { return isActive(frame); }));
    qvtest::watchFor(500);
    EXPECT_TRUE(isActive(frame));
    qvtest::releaseButton();
    qvtest::watchFor(300);
    EXPECT_TRUE(isActive(frame));
    EXPECT_FALSE(isActive(page));
    shell.stop();
}

}  // namespace startpageinputtest
