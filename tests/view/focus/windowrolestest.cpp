// Every window of a project window, both views, every pane and the
// resource graph shown, found at run time: the keyboard watch gives each
// the role the user meets. What the user meets is read from the toolkit:
// whether GTK lets the window (or a part of it) take the focus and the
// window handles key presses, and, for the windows that take the keys only
// at a click, where a real press puts them.
#include <functional>
#include <iterator>
#include <vector>

#include <wx/window.h>

#include "focusfixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resourcelibrary.h"
#include "mousefixture.h"
#include "realinput.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/viewkeyboard.h"
#include "view/visualwindow.h"

namespace windowrolestest {

using namespace focustest;

namespace {

class WindowRoles : public FocusTest {
public:
    // Every window of the project window shown on the screen, the window
    // itself first.
    static std::vector<wxWindow*> shownWindows(wxWindow& frame)
    {
        std::vector<wxWindow*> found;
        const std::function<void(wxWindow&)> walk = [&](wxWindow& window) {
            if (!window.IsShownOnScreen())
                return;
            found.push_back(&window);
            for (wxWindow* child : window.GetChildren())
                if (!child->IsTopLevel())
                    walk(*child);
        };
        walk(frame);
        return found;
    }

    // Chooses, with a click on its description, an activity with two
    // resource assignments or more, so that Resource Assignments shows rows.
    void chooseActivityWithAssignments(ProjectView& view)
    {
        ActivityManager& schedule = *view.activityManager();
        for (const Activity* activity : rows(view)) {
            const auto range = schedule.resourceLibrary().assignmentsOfActivity(activity);
            if (std::distance(range.begin(), range.end()) < 2)
                continue;
            if (view.getViewType() == 1) {
                qvtest::clickAt(*view.getVisualWindow(), nodeOf(view, activity->getId()));
            } else {
                view.scrollToActivity(activity, false);
                qvtest::settle();
                qvtest::clickAt(*view.getTable(),
                                pvtest::descriptionCellOf(*view.getTable(), activity->getId()));
            }
            return;
        }
        FAIL() << "no activity of the sample has two assignments";
    }

    // Compares the watch's role of every window shown with what the
    // toolkit shows, then clicks each window without a control the user
    // types into: one that takes the keys at the press has the role once
    // it holds them, any other has none. `home` holds the keys between.
    void checkEveryWindow(ProjectView& view, wxWindow& home)
    {
        home.SetFocus();
        ASSERT_KEYS_IN(view, &home);
        const std::vector<wxWindow*> windows = shownWindows(*view.getFrameWindow());
        EXPECT_GT(windows.size(), 100u) << "the panes are not shown";
        for (wxWindow* window : windows)
            EXPECT_EQ(hasKeyboardRole(window), typedInto(window)) << windowName(window);

        int takers = 0;
        for (const PassiveSpot& spot : passiveSpots(view)) {
            SCOPED_TRACE("a click on " + spot.name);
            const bool takes = pressTakesKeys(*spot.window, spot.at);
            EXPECT_EQ(hasKeyboardRole(spot.window), takes);
            EXPECT_KEYS_IN(view, takes ? spot.window : &home);
            takers += takes ? 1 : 0;
            home.SetFocus();
            qvtest::settle();
        }
        // The rows of Resource Assignments take the keys at a click.
        EXPECT_GE(takers, 1);
    }
};

}  // namespace

TEST_F(WindowRoles, EveryWindowHasTheKeyboardRoleTheToolkitShows)
{
    start({samplePath()});
    ASSERT_NE(activeView(), nullptr);
    ProjectView& view = *activeView();
    ASSERT_TRUE(qvtest::waitForActive(*main));
    for (int pane : {viewcmd::TaskNotes, viewcmd::ResourceAssignments, viewcmd::Predecessors,
                     viewcmd::Successors, viewcmd::ActivityCodes, viewcmd::ResourceGraph})
        menu(view, pane);
    qvtest::settle(300);
    {
        SCOPED_TRACE("the bar chart");
        chooseActivityWithAssignments(view);
        checkEveryWindow(view, *view.getTable());
    }
    {
        SCOPED_TRACE("the network view");
        menu(view, viewcmd::ShowNetwork);
        ASSERT_EQ(view.getViewType(), 1);
        chooseActivityWithAssignments(view);
        checkEveryWindow(view, *view.getVisualWindow());
    }
}

}  // namespace windowrolestest
