// What the keyboard-focus tests share: the program's shell with its dialogs
// and printing commands, projects opened through the document manager as a
// user opens them, real clicks and keys, and the one question every test
// asks after an action: does the toolkit hold the keys on a visible,
// enabled control of the active project?
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "projectviewfixture.h"

class Activity;
class MainQuorviaFrame;
class ProjectDocument;
class ProjectView;
class wxDialog;
class wxWindow;

typedef struct _GtkWidget GtkWidget;

namespace focustest {

// The shipped sample project.
wxString samplePath();

// The program's hooks: its dialogs (the real New Project dialog among
// them), its printing commands, real project files; `arguments` follow the
// program's path on the command line.
pvtest::ViewShell::Options programOptions(const std::vector<wxString>& arguments = {});

// Empty when the toolkit's focus widget in the active window is a visible,
// enabled control inside `view`'s project window and that window is the
// active project; otherwise what is wrong, with where the keys are.
std::string keysProblem(ProjectView& view);
// Handles events until keysProblem(view) is empty and, when `holder` is
// given, the keys are on it; the problem left after the wait (empty when
// none).
[[nodiscard]] std::string waitForKeys(ProjectView& view, wxWindow* holder = nullptr);

// A click in the middle of `window`.
void clickMiddle(wxWindow& window);

// A window of a project window shown now, and a client point of it a
// click reaches, not covered by its children.
struct ClickSpot {
    wxWindow* window = nullptr;
    wxPoint at;
    std::string name;
};
// Every such window of `view`'s project window, found afresh from the
// window tree, so that a window added later is among them.
std::vector<ClickSpot> clickSpots(ProjectView& view);

// What a press of the left button on a window shows the user of the keys,
// read from the toolkit alone while the button is down (the program gives
// keys back only at the release):
struct PressedKeys {
    // Where GTK holds the keys during the press (null: outside the window).
    wxWindow* holder = nullptr;
    // Whether the keys act there: a probe key (an arrow, then a letter)
    // changed what the holder draws and left the keys on it. Not tried
    // when the press left them on `home`.
    bool act = false;
    // The window that must hold the keys once the button is released: the
    // holder when its keys act and it is the pressed window or a part of
    // the same control; otherwise null, meaning the view's home.
    wxWindow* keeper = nullptr;
    // Whether the press was made: not when the window had moved away from
    // the spot or was no longer shown.
    bool pressed = false;
};
// Presses at `spot`, probes the holder's keys with the button down, then
// releases the button (off the window, for a button of the toolkit's own,
// so that the press does not activate it).
PressedKeys pressAndProbe(const ClickSpot& spot, wxWindow& home);
// What to call a window in a failure message.
std::string windowName(wxWindow* window);

// Every widget under `root` (a window's own widget) that is shown and
// sensitive and that the toolkit lets take the keys, in the toolkit's
// order.
std::vector<GtkWidget*> focusableWidgets(GtkWidget* root);
// Whether `widget` is `window`'s own widget or lies inside it.
bool widgetWithin(GtkWidget* widget, const wxWindow* window);

// A right click at `at` in `window`, then the item at `position` (1 is the
// first) of the menu it opens, chosen with the keys once the menu holds
// them.
void chooseFromMenu(wxWindow& window, const wxPoint& at, int position);

// Answers the New Project dialog as a user does: a title typed into its
// first field, then a click on OK.
std::function<void(wxDialog&)> newProjectOk();

class FocusTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Starts the program; with a path it is opened from the command line.
    void start(const std::vector<wxString>& arguments = {});
    // The sample, opened through the document manager as the command line
    // and the start page's recent list open it.
    ProjectView& openSample();
    // A new project of `activities` activities (A1, A2, ...) made by File >
    // New, the New Project dialog answered with a title and OK.
    ProjectView& newProject(int activities);
    // The project view the document manager has active.
    ProjectView* activeView();
    // A menu command of `view`'s window, as a click on its item sends it.
    void menu(ProjectView& view, int id);
    // The rows of `view` in display order.
    std::vector<const Activity*> rows(ProjectView& view);
    const Activity* focusedActivity(ProjectView& view);
    // The middle of activity `id`'s bar on the chart, scrolled into sight.
    wxPoint barOf(ProjectView& view, const wxString& id);
    // The node of activity `id` on the network canvas, scrolled into sight.
    wxPoint nodeOf(ProjectView& view, const wxString& id);

    std::unique_ptr<pvtest::ViewShell> shell;
    MainQuorviaFrame* main = nullptr;
};

}  // namespace focustest

// Fails the test with the problem when the keys are not on a visible,
// enabled control of the active project (on `holder`, when given).
#define EXPECT_KEYS_IN(view, ...) \
    EXPECT_EQ(::focustest::waitForKeys(view, ##__VA_ARGS__), std::string())
#define ASSERT_KEYS_IN(view, ...) \
    ASSERT_EQ(::focustest::waitForKeys(view, ##__VA_ARGS__), std::string())
