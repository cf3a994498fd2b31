// Where the keys go after the view switches and after clicks on the
// windows of a project that take no keys themselves, and whether the next
// key acts there: Down after each moves the table's current row.
#include <functional>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include "editfocus.h"
#include "modalscript.h"
#include "realinput.h"
#include "resource/utilizationwindow.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

namespace viewkeystest {

using namespace focustest;

namespace {

class ViewKeys : public EditFocus {
public:
    wxWindow* table() { return view->getTable(); }
    wxWindow* chart() { return view->getVisualWindow(); }
    // Down, typed where the keys are, moves the table's current row on.
    void downMovesTheRow()
    {
        const Activity* before = focusedActivity(*view);
        qvtest::pressKey(WXK_DOWN);
        EXPECT_NE(focusedActivity(*view), before) << "Down was lost";
        EXPECT_KEYS_IN(*view, table());
    }
};

struct Switch {
    const char* name;
    std::function<void(ViewKeys&)> run;
    // The view type shown afterwards; its home takes the keys.
    int viewType;
};

}  // namespace

// Ctrl+D and Ctrl+B, View > Network Diagram and View > Barchart: the shown
// chart, or the table, takes the keys.
TEST_F(ViewKeys, AViewSwitchGivesTheKeysToTheShownViewsHome)
{
    clickDescription(2);
    ASSERT_KEYS_IN(*view, table());
    const Switch switches[] = {
        {"Ctrl+D from the table", [](ViewKeys&) { qvtest::pressKey('D', wxMOD_CONTROL); }, 1},
        {"Ctrl+B from the chart", [](ViewKeys&) { qvtest::pressKey('B', wxMOD_CONTROL); }, 0},
        {"View > Network Diagram from the table",
         [](ViewKeys& t) { t.menu(*t.view, viewcmd::ShowNetwork); }, 1},
        {"View > Barchart from the chart",
         [](ViewKeys& t) { t.menu(*t.view, viewcmd::ShowBarChart); }, 0},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        s.run(*this);
        ASSERT_EQ(view->getViewType(), s.viewType);
        EXPECT_KEYS_IN(*view, s.viewType == 1 ? chart() : table());
    }
    downMovesTheRow();
}

// A click, a drag or a menu on the column headers and the timescale leaves
// the keys on the table, and the next Down moves its row.
TEST_F(ViewKeys, ClicksOnTheHeadersAndTheTimescaleLeaveTheKeysOnTheTable)
{
    ListHeaderWindow& header = *view->getHeader();
    TimescaleWindow& timescale = *view->getTimescale();
    const wxPoint onHeader(12, header.GetClientSize().y / 2);
    const wxPoint onTimescale(timescale.GetClientSize().x / 2, timescale.GetClientSize().y / 2);
    const struct {
        const char* name;
        std::function<void()> run;
    } clicks[] = {
        {"a click on a column header", [&] { qvtest::clickAt(header, onHeader); }},
        {"a drag on a column header",
         [&] {
             qvtest::moveTo(header, onHeader);
             qvtest::pressButton();
             qvtest::moveTo(header, onHeader + wxPoint(4, 0));
             qvtest::moveTo(header, onHeader + wxPoint(8, 0));
             qvtest::releaseButton();
         }},
        {"a column header's Format Columns, opened by a double click and closed by Escape",
         [&] {
             qvtest::ModalScript script({[](wxDialog& dialog) {
                 EXPECT_TRUE(qvtest::waitForActive(dialog));
                 qvtest::pressKey(WXK_ESCAPE);
             }});
             qvtest::doubleClickAt(header, onHeader);
             EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1; }));
             EXPECT_TRUE(qvtest::waitForActive(*main)) << "the project window is not active again";
         }},
        {"a click on the timescale", [&] { qvtest::clickAt(timescale, onTimescale); }},
        {"the timescale's Format Timescale... closed by Escape",
         [&] {
             qvtest::ModalScript script({[](wxDialog& dialog) {
                 EXPECT_TRUE(qvtest::waitForActive(dialog));
                 qvtest::pressKey(WXK_ESCAPE);
             }});
             chooseFromMenu(timescale, onTimescale, 1);
             EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1; }));
             EXPECT_TRUE(qvtest::waitForActive(*main)) << "the project window is not active again";
         }},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.name);
        clickDescription(2);
        ASSERT_KEYS_IN(*view, table());
        click.run();
        EXPECT_KEYS_IN(*view, table());
        downMovesTheRow();
    }
}

// Ctrl+B from the network view with the keys on the resource list under
// the graph, or on its Configure... button: the list and its button move
// beside the graph, and the keys stay with them; Down then chooses the
// list's next resource.
TEST_F(ViewKeys, CtrlBKeepsTheKeysOnTheResourceListAndItsButton)
{
    auto* resources = dynamic_cast<ResourceUtilizationWindow*>(view->getResourceWindow());
    ASSERT_NE(resources, nullptr);
    wxListView& list = *resources->resourceList();
    wxButton& configure = *resources->configureButton();
    // The list takes the keys in its rows' window, the tallest of its
    // parts, below its header.
    wxWindow* rows = nullptr;
    for (wxWindow* part : list.GetChildren())
        if (!rows || part->GetSize().y > rows->GetSize().y)
            rows = part;
    ASSERT_NE(rows, nullptr);
    const struct {
        const char* name;
        wxWindow* holder;
    } places[] = {
        {"the resource list", rows},
        {"its Configure... button", &configure},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        qvtest::pressKey('D', wxMOD_CONTROL);
        ASSERT_EQ(view->getViewType(), 1);
        if (!resources->IsShownOnScreen())
            qvtest::pressKey('G', wxMOD_CONTROL);
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.IsShownOnScreen(); }))
            << "the resource graph is not shown";
        ASSERT_GE(list.GetItemCount(), 2);
        // A click on the first resource; for the button, a click on it and
        // Escape in the dialog it opens.
        wxRect first;
        ASSERT_TRUE(list.GetItemRect(0, first));
        qvtest::clickAt(list, first.GetPosition() + wxPoint(20, first.height / 2));
        ASSERT_EQ(list.GetFirstSelected(), 0);
        if (place.holder == &configure) {
            qvtest::ModalScript script({[](wxDialog& dialog) {
                EXPECT_TRUE(qvtest::waitForActive(dialog));
                qvtest::pressKey(WXK_ESCAPE);
            }});
            clickMiddle(configure);
            EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1; }));
            EXPECT_TRUE(qvtest::waitForActive(*main)) << "the project window is not active again";
        }
        ASSERT_KEYS_IN(*view, place.holder);

        qvtest::pressKey('B', wxMOD_CONTROL);
        ASSERT_EQ(view->getViewType(), 0);
        EXPECT_KEYS_IN(*view, place.holder);
        if (place.holder != &configure) {
            qvtest::pressKey(WXK_DOWN);
            EXPECT_EQ(list.GetFirstSelected(), 1) << "Down was lost";
        }
        EXPECT_KEYS_IN(*view, place.holder);
    }
}

}  // namespace viewkeystest
