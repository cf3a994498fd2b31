// Every window of a project window, both views, every pane and the
// resource graph shown, found at run time: the keyboard watch gives each
// the role the user meets. What the user meets is read from the toolkit
// alone, with a real press held down on the window: where GTK puts the
// keys, and whether an arrow key then changes what that window draws.
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <wx/weakref.h>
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
                qvtest::waitForQuiet();
                qvtest::clickAt(*view.getTable(),
                                pvtest::descriptionCellOf(*view.getTable(), activity->getId()));
            }
            return;
        }
        FAIL() << "no activity of the sample has two assignments";
    }

    // Presses every window of the project window a click reaches and
    // reads from the toolkit alone, with the button down, where the keys
    // went and whether they act there; after the release the keys must be
    // where the user then expects them: on that window when its keys act,
    // on `home` otherwise. The watch's role of the window holding them must
    // say the same. `home` holds the keys between.
    void checkEveryWindow(ProjectView& view, wxWindow& home)
    {
        home.SetFocus();
        ASSERT_KEYS_IN(view, &home);
        const std::vector<ClickSpot> spots = clickSpots(view);
        EXPECT_GT(spots.size(), 40u) << "the panes are not shown";
        // A press may build a pane's windows anew (the resource list);
        // the windows gone are not pressed.
        std::vector<wxWeakRef<wxWindow>> alive;
        for (const ClickSpot& spot : spots)
            alive.emplace_back(spot.window);
        const Activity* chosen = focusedActivity(view);
        int keepers = 0;
        std::vector<std::string> unpressed;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const ClickSpot& spot = spots[i];
            if (!alive[i])
                continue;
            SCOPED_TRACE("a press on " + spot.name);
            const PressedKeys pressed = pressAndProbe(spot, home);
            if (!pressed.pressed)
                unpressed.push_back(spot.name);
            // A window whose keys act has the role. One that showed no
            // key's work may still take keys (a grid without rows), so
            // the converse is read from where the keys end up.
            if (pressed.act)
                EXPECT_TRUE(hasKeyboardRole(pressed.holder))
                    << "the keys act on " << windowName(pressed.holder);
            EXPECT_KEYS_IN(view, pressed.keeper ? pressed.keeper : &home)
                << "with the button down the keys were on " << windowName(pressed.holder)
                << (pressed.act ? ", and acted there" : "");
            keepers += pressed.keeper && pressed.keeper != &home ? 1 : 0;
            // The keys tried on the table and the chart choose other
            // activities; the one with assignments is chosen again, so
            // that Resource Assignments keeps its rows.
            if (focusedActivity(view) != chosen) {
                chooseActivityWithAssignments(view);
                chosen = focusedActivity(view);
            }
            if (qvtest::realFocus() != &home) {
                home.SetFocus();
                qvtest::waitForQuiet();
            }
        }
        // The rows of Resource Assignments, at least, keep the keys a
        // press gives them.
        EXPECT_GE(keepers, 1);
        // A spot whose window moved away (a pane laid out anew) is not
        // pressed; the walk proves nothing of more than a few such.
        std::string names;
        for (const std::string& name : unpressed)
            names += "\n  " + name;
        EXPECT_LE(unpressed.size() * 10, spots.size()) << "not pressed:" << names;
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
    qvtest::waitForQuiet();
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
