// The chart canvas's context menus (run under xvfb): what they offer for
// the bar, the relationship line or the empty space under the pointer, the
// context they leave in the view, and the relationship deletion, editing and
// lag they lead to, each as one undoable command. The shell installs the
// program's dialogs, so the items open the dialogs the program opens.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "chart/activityregions.h"
#include "command/activityselection.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/editrelationships.h"
#include "dialogs/findcalendar.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "mousefixture.h"
#include "projectviewfixture.h"
#include "view/listheaderwindow.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/visualwindow.h"
#include "widgets/fieldlistctrl.h"
#include "withdialogs.h"

namespace contextmenutest {

namespace {

using pvtest::Pointer;
using pvtest::ViewShell;

// Right-clicks spots on a drawn chart canvas, checks the menu the canvas builds for each, and
// sends item ids back to the canvas to see what they change. Each test makes its own Menus, which
// opens a five-activity project and paints it, so that the canvas has mouse regions through which
// bars and lines are found. The right-click has to come first, because it leaves in the view the
// context activity or relationships that the items then work on. Items that open a dialog run
// under a script that fills it in and presses a button, and the results are read from the model
// and the command count.
struct Menus {
    // Members are initialised in the order they are declared, and each one below uses an earlier
    // one: the document needs the shell, the view the document, the canvas the view. Reordering
    // them would read members that are not yet set.
    ViewShell shell{pvtest::withDialogs()};
    ProjectDocument* document = shell.newProject(5);
    ProjectView* view = ViewShell::viewOf(document);
    ProjectViewVisualWindow& canvas = *view->getVisualWindow();
    ActivityManager& schedule = ViewShell::scheduleOf(document);
    Pointer pointer{canvas};

    // The canvas is told not to show its menus, since an open popup would wait for a user. The
    // menu can still be read through lastMenu. Painting comes last so that the regions are there
    // before a test looks for a bar or a line.
    Menus()
    {
        canvas.setShowMenus(false);
        pvtest::paint(canvas);
    }
    // The destructor body runs before the members go, so a mouse action still active is dropped
    // while the canvas and shell exist.
    ~Menus() { ActiveMouseAction::reset(); }

    // Presses and releases at the same point, so the gesture is a click and not a drag. The result
    // refers to the canvas's own last menu, so read its labels and states before clicking again.
    wxMenu& rightClick(const wxPoint& at)
    {
        pointer.press(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
        pointer.release(at, pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
        EXPECT_NE(canvas.lastMenu(), nullptr);
        return *canvas.lastMenu();
    }
    // The menu's item as the menu sends it: to the canvas.
    void choose(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(&canvas);
        // ProcessEvent runs the handlers before it returns, so a caller can check the effect
        // straight after choose.
        canvas.GetEventHandler()->ProcessEvent(command);
    }
    // The labels of the top-level items, "-" for separators.
    static std::vector<wxString> labels(wxMenu& menu)
    {
        // GetItemLabel keeps the mnemonic and the accelerator, so expected labels have to be
        // written in full, as in "&Copy\tCtrl+C".
        std::vector<wxString> out;
        for (const wxMenuItem* item : menu.GetMenuItems())
            out.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabel());
        return out;
    }
    // A client point on the drawn relationship from `from` to `to`.
    wxPoint onLine(const char* from, const char* to)
    {
        for (const auto& region : canvas.regions().regions()) {
            if (region->kind() != MouseRegion::Relationship)
                continue;
            // The cast holds only because regions of other kinds were skipped just above.
            const auto& line = static_cast<const MR_Relationship&>(*region);
            if (line.predecessor()->getId() == from && line.successor()->getId() == to &&
                !line.lines().empty()) {
                // The middle of the first piece keeps the click away from its ends: a piece from x
                // 10 to x 30 gives 20. The pieces are in chart coordinates, so toDevice turns the
                // point into one the pointer can press.
                const MR_Line& piece = line.lines().front();
                return canvas.toDevice(static_cast<int>((piece.from().x + piece.to().x) / 2),
                                       static_cast<int>((piece.from().y + piece.to().y) / 2));
            }
        }
        // ADD_FAILURE marks the test as failed but does not stop it, so a point still has to be
        // returned.
        ADD_FAILURE() << "no line " << from << " to " << to;
        return {};
    }
};

// Holds while the editor pane is shown and the bar chart is the current view. Whole lists are
// compared, so order and separators count too.
const std::vector<wxString> kCommonBarChart = {"C&ut\tCtrl+X",
                                               "&Copy\tCtrl+C",
                                               "&Paste\tCtrl+V",
                                               "&Delete\tDelete",
                                               "-",
                                               "&Link Selection",
                                               "&Unlink Selection",
                                               "-",
                                               "Hide Activity Editor",
                                               "Switch to Network View"};

TEST(ChartMenus, BarBodyHandleAndEmptySpace)
{
    Menus m;
    // The bar body offers the task notes before the common part.
    wxMenu& body = m.rightClick(pvtest::bodyOf(m.canvas, "A2"));
    std::vector<wxString> expected = {"View Tasks Notes...", "-"};
    expected.insert(expected.end(), kCommonBarChart.begin(), kCommonBarChart.end());
    EXPECT_EQ(Menus::labels(body), expected);
    EXPECT_EQ(m.view->contextActivity(), m.schedule.findActivity("A2"));
    EXPECT_TRUE(body.IsEnabled(72));
    EXPECT_TRUE(body.IsEnabled(66));
    EXPECT_TRUE(body.IsEnabled(71));
    // Nothing selected: cut, copy, delete, link and unlink off; paste on.
    for (int id : {37, 38, 41, 49, 54})
        EXPECT_FALSE(body.IsEnabled(id)) << id;
    EXPECT_TRUE(body.IsEnabled(39));

    // On the start handle: no task notes, but the context activity is set.
    wxMenu& handle = m.rightClick(pvtest::startHandleOf(m.canvas, "A4"));
    EXPECT_EQ(Menus::labels(handle), kCommonBarChart);
    EXPECT_EQ(m.view->contextActivity(), m.schedule.findActivity("A4"));

    // Empty space: the common part only.
    EXPECT_EQ(Menus::labels(m.rightClick(wxPoint(600, 400))), kCommonBarChart);

    // The item sends its command to the view: the editor pane goes.
    ASSERT_TRUE(m.view->isPaneShown("ae"));
    // Item 71 toggles the editor pane. Its label is entry 8 counting from 0, after seven commands
    // and separators and the one at index 7, and it reads "Show" in the next menu because the pane
    // is now hidden.
    m.choose(71);
    EXPECT_FALSE(m.view->isPaneShown("ae"));
    EXPECT_EQ(Menus::labels(m.rightClick(wxPoint(600, 400)))[8], "Show Activity Editor");
}

TEST(ChartMenus, OneRelationshipOffersLagAndDeletion)
{
    Menus m;
    Activity* a2 = m.schedule.findActivity("A2");
    Activity* a3 = m.schedule.findActivity("A3");
    // Counted before the click, so the later check measures only what the deletion adds.
    const std::size_t commands = pvtest::commandCount(m.document);
    wxMenu& menu = m.rightClick(m.onLine("A2", "A3"));
    const std::vector<wxString> labels = Menus::labels(menu);
    // Guards the four index reads below.
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels[0], "Edit Relationship...");
    EXPECT_EQ(labels[1], "Lag (A2 to A3) To...");
    EXPECT_EQ(labels[2], "Delete Relationship (A2 to A3)");
    EXPECT_EQ(labels[3], "-");
    EXPECT_TRUE(menu.IsEnabled(20));
    EXPECT_TRUE(menu.IsEnabled(22));
    EXPECT_TRUE(menu.IsEnabled(21));
    ASSERT_TRUE(m.view->contextRelationship());
    EXPECT_EQ(m.view->contextRelationships().size(), 1u);

    // Choosing the deletion: one undoable command.
    m.choose(21);
    EXPECT_FALSE(hasRelationship(a2, a3, Relationship::FinishToStart));
    // The count rises by exactly one, so the single Undo below is enough to bring the line back.
    EXPECT_EQ(pvtest::commandCount(m.document), commands + 1);
    m.document->GetCommandProcessor()->Undo();
    EXPECT_TRUE(hasRelationship(a2, a3, Relationship::FinishToStart));
}

TEST(ChartMenus, EditingALineOpensTheRelationshipEditor)
{
    Menus m;
    Activity* a2 = m.schedule.findActivity("A2");
    Activity* a3 = m.schedule.findActivity("A3");
    const std::size_t commands = pvtest::commandCount(m.document);
    wxMenu& menu = m.rightClick(m.onLine("A2", "A3"));
    ASSERT_TRUE(menu.IsEnabled(20));

    // Cancel changes nothing.
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        qvtest::ModalScript script({[button](wxDialog& dialog) {
            auto* d = dynamic_cast<EditRelationships*>(&dialog);
            ASSERT_NE(d, nullptr);
            // Only the clicked line is listed. Rows are fetched by id, so the index 0 is first
            // turned into a row id.
            ASSERT_EQ(d->list()->getRowCount(), 1u);
            FieldListCtrl::Row& row = d->list()->getRow(d->list()->getRowId(0));
            auto* lag = dynamic_cast<wxTextCtrl*>(row.getControl("Lag"));
            ASSERT_NE(lag, nullptr);
            lag->SetValue("3");
            if (button == wxID_OK)
                pvtest::screenshot(dialog, "edit-relationship-from-chart-menu.png");
            pvtest::pressAndClose(dialog, button);
        }});
        // No new right-click is made for the second round; the context relationship left by the
        // first click still serves.
        m.choose(20);
        pvtest::pump();
        EXPECT_EQ(script.shown(), 1u);
        const Relationship now = findRelationship(a2, a3, Relationship::FinishToStart);
        EXPECT_EQ(now.getLag(),
                  schedule::BaseSpan(button == wxID_OK ? 3 : 0, schedule::Day));
        EXPECT_EQ(pvtest::commandCount(m.document), commands + (button == wxID_OK ? 1 : 0));
    }
    EXPECT_TRUE(m.document->IsModified());
    m.document->GetCommandProcessor()->Undo();
    EXPECT_EQ(findRelationship(a2, a3, Relationship::FinishToStart).getLag(),
              schedule::BaseSpan(0, schedule::Day));
}

TEST(ChartMenus, TheLagItemGivesTheLagThatReachesTheChosenDay)
{
    Menus m;
    Activity* a2 = m.schedule.findActivity("A2");
    Activity* a3 = m.schedule.findActivity("A3");
    // A2 works Wednesday 6 to Friday 8 March 2024; A3 starts Monday 11.
    ASSERT_EQ(a3->currentStart().date(), boost::gregorian::date(2024, 3, 11));
    const std::size_t commands = pvtest::commandCount(m.document);
    wxMenu& menu = m.rightClick(m.onLine("A2", "A3"));
    ASSERT_TRUE(menu.IsEnabled(22));
    for (const int button : {wxID_CANCEL, wxID_OK}) {
        qvtest::ModalScript script({[button](wxDialog& dialog) {
            auto* d = dynamic_cast<FindCalendar*>(&dialog);
            ASSERT_NE(d, nullptr);
            // Wednesday the 13th is the day A3 should start on; the command has to turn that day
            // into a lag.
            d->dateControl()->SetValue(wxDateTime(13, wxDateTime::Mar, 2024));
            if (button == wxID_OK)
                pvtest::screenshot(dialog, "lag-to-from-chart-menu.png");
            pvtest::pressAndClose(dialog, button);
        }});
        m.choose(22);
        pvtest::pump();
        EXPECT_EQ(script.shown(), 1u);
    }
    // Monday and Tuesday lie between Friday's end and Wednesday.
    EXPECT_EQ(findRelationship(a2, a3, Relationship::FinishToStart).getLag(),
              schedule::BaseSpan(2, schedule::Day));
    // One command after both rounds, so Cancel added none.
    EXPECT_EQ(pvtest::commandCount(m.document), commands + 1);
    EXPECT_TRUE(m.document->IsModified());
    m.document->GetCommandProcessor()->Undo();
    EXPECT_EQ(findRelationship(a2, a3, Relationship::FinishToStart).getLag(),
              schedule::BaseSpan(0, schedule::Day));
}

TEST(ChartMenus, CrossingRelationshipsOfferOnlyEditing)
{
    Menus m;
    // A second line from A1's finish runs down beside the first.
    Relationship extra(m.schedule.findActivity("A1"), m.schedule.findActivity("A3"));
    extra.setType(Relationship::FinishToStart);
    // This goes straight to the model and not through a command, so the view has to be updated and
    // the canvas painted before the new line has a region to hit.
    m.schedule.relate(extra, true);
    m.view->updateViews(UpdateMask::RowsChanged);
    pvtest::paint(m.canvas);
    // A point where both lines, and nothing above them, lie.
    wxPoint shared(-1, -1);
    for (const auto& region : m.canvas.regions().regions()) {
        if (region->kind() != MouseRegion::Relationship)
            continue;
        // Each piece is sampled at tenths of its length, so one from x 0 to x 100 is tried at
        // about 10, 20 and so on to 90. Once a point is found, shared.x is no longer negative and
        // the remaining pieces are passed over.
        for (const MR_Line& piece : static_cast<const MR_Relationship&>(*region).lines())
            for (double t = 0.1; t < 1 && shared.x < 0; t += 0.1) {
                const int x =
                    static_cast<int>(piece.from().x + t * (piece.to().x - piece.from().x));
                const int y =
                    static_cast<int>(piece.from().y + t * (piece.to().y - piece.from().y));
                const MouseRegion* top = m.canvas.regions().find(x, y);
                // The topmost region must itself be a relationship, or the click would bring up
                // the menu of whatever covers it. Exactly two lines must lie there, to match the
                // count checked below.
                if (top && top->kind() == MouseRegion::Relationship &&
                    m.canvas.regions().findAll(x, y, MouseRegion::Relationship).size() == 2)
                    shared = m.canvas.toDevice(x, y);
            }
    }
    // Still -1 if no shared point turned up; stop here and not click outside the canvas.
    ASSERT_GE(shared.x, 0);
    const std::vector<wxString> labels = Menus::labels(m.rightClick(shared));
    EXPECT_EQ(labels[0], "Edit Relationships...");
    EXPECT_EQ(labels[1], "-");
    EXPECT_EQ(m.view->contextRelationships().size(), 2u);
    // With two lines under the pointer there is no single context relationship, which is why the
    // lag and deletion items are absent.
    EXPECT_FALSE(m.view->contextRelationship());
}

TEST(ChartMenus, NetworkMenu)
{
    Menus m;
    m.view->switchViewType(1);
    m.view->getSelection()->select(m.schedule.findActivity("A1"));
    m.view->getSelection()->select(m.schedule.findActivity("A2"));
    const std::vector<wxString> labels = Menus::labels(m.rightClick(wxPoint(300, 300)));
    // Also keeps size() - 4 from wrapping round, as the size is unsigned. The entries are counted
    // from the end, so items ahead of them do not matter.
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels[labels.size() - 4], "Switch to Barchart View");
    EXPECT_EQ(labels[labels.size() - 2], "Collapse Selected Lines");
    EXPECT_EQ(labels.back(), "Group Selected by Activity Codes");
    // The network's line commands are the view's (networklinecommandstest).
    EXPECT_TRUE(m.canvas.lastMenu()->IsEnabled(155));
    EXPECT_TRUE(m.canvas.lastMenu()->IsEnabled(158));
    EXPECT_TRUE(m.canvas.lastMenu()->IsEnabled(65));
    m.view->switchViewType(0);
}

}  // namespace

}  // namespace contextmenutest
