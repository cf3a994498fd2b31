// The relationship dialogs opened as the user opens them: from the chart's
// context menu (a right click on a relationship line, the item chosen in
// the real menu) and from the Predecessors pane. Tab walks every control of
// Edit Relationships, and a day typed into "Lag (A to B) To..." is not
// refused while it is being typed.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/datectrl.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "app/projectdocument.h"
#include "chart/activityregions.h"
#include "dialogs/editrelationships.h"
#include "dialogs/findcalendar.h"
#include "dialogs/predsuccpanel.h"
#include "editor/datefield.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "mousefixture.h"
#include "pickerinput.h"
#include "picture.h"
#include "realinput.h"
#include "relationfixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/visualwindow.h"
#include "widgets/fieldlistctrl.h"

namespace chartmenudialogsinput {

using boost::gregorian::date;
using boost::posix_time::ptime;

namespace {

using qvtest::CloseWhenDone;
using qvtest::typeIntoPicker;
using qvtest::typingFor;

date dayOf(const wxDatePickerCtrl& picker)
{
    const wxDateTime t = picker.GetValue();
    return t.IsValid() ? date(t.GetYear(), t.GetMonth() + 1, t.GetDay()) : date();
}

// Tasks 20 (five days from Monday 4 March 2024) and 30 (two days), 20
// before 30 with no lag; 30 starts Monday 11 March.
class ChartMenuDialogs : public ::testing::Test, public relationtest::RelationFixture {
protected:
    ChartMenuDialogs()
    {
        twenty = add("20");
        thirty = add("30");
        linkToThirty(twenty);
    }

    // A new activity `id` linked Finish to Start without a lag to 30, the
    // project scheduled and unchanged.
    Activity* addBeforeThirty(const char* id) { return linkToThirty(add(id)); }

    Activity* linkToThirty(Activity* added)
    {
        Relationship link(added, thirty);
        link.setType(Relationship::FinishToStart);
        link.setLag({0, schedule::Day});
        EXPECT_EQ(o.manager->relate(link, true), ActivityManager::RelateAdded);
        dialogtest::reschedule(o);
        o.document->Modify(false);
        return added;
    }

    schedule::BaseSpan lag() const
    {
        return findRelationship(twenty, thirty, Relationship::FinishToStart).getLag();
    }

    // The project window in front, the chart painted; a client point on the
    // line from 20 to 30, or, with `shared`, one where another line lies
    // too, so the menu lists both.
    wxPoint onTheLine(bool shared = false)
    {
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
        EXPECT_TRUE(top && qvtest::waitForActive(*top));
        ProjectViewVisualWindow& canvas = *o.view->getVisualWindow();
        canvas.Refresh();
        qvtest::waitForQuiet();
        pvtest::paint(canvas);
        for (const auto& region : canvas.regions().regions()) {
            if (region->kind() != MouseRegion::Relationship)
                continue;
            const auto& line = static_cast<const MR_Relationship&>(*region);
            if (line.predecessor() != twenty || line.successor() != thirty ||
                line.lines().empty())
                continue;
            if (!shared) {
                const MR_Line& piece = line.lines().front();
                return canvas.toDevice(static_cast<int>((piece.from().x + piece.to().x) / 2),
                                       static_cast<int>((piece.from().y + piece.to().y) / 2));
            }
            for (const MR_Line& piece : line.lines()) {
                const int steps = 40;
                for (int i = 1; i < steps; ++i) {
                    const int x = static_cast<int>(piece.from().x + (piece.to().x - piece.from().x) * i / steps);
                    const int y = static_cast<int>(piece.from().y + (piece.to().y - piece.from().y) * i / steps);
                    if (canvas.regions().findAll(x, y, MouseRegion::Relationship).size() >= 2)
                        return canvas.toDevice(x, y);
                }
            }
        }
        ADD_FAILURE() << "no line from 20 to 30" << (shared ? " shared with another" : "");
        return {};
    }

    // A right click on the line, then the menu's item at `position` (1 is
    // the first) chosen with the keys; the dialog it opens answered by
    // `step`.
    // With `byMouse`, the item is clicked instead.
    // The dialogs it opens in turn, from within it, are answered by `then`.
    // With `whileHeld`, the right button is pressed on the line, `whileHeld`
    // runs with it down, and the release opens the menu.
    void chooseFromLineMenu(int position, qvtest::ModalScript::Step step, bool shared = false,
                            bool byMouse = false, std::vector<qvtest::ModalScript::Step> then = {},
                            const std::function<void()>& whileHeld = {})
    {
        const wxPoint at = onTheLine(shared);
        // No step: the item opens no dialog.
        bool ran = !step;
        std::vector<qvtest::ModalScript::Step> steps;
        if (step)
            steps.push_back([&](wxDialog& dialog) {
                ran = true;
                step(dialog);
            });
        steps.insert(steps.end(), then.begin(), then.end());
        qvtest::ModalScript script(steps);
        // The menu runs a loop of its own inside the click: the keys are
        // sent from a timer of that loop, once the menu has the pointer and
        // the keyboard.
        bool chosen = false;
        wxTimer keys;
        keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkWidget* grab = gtk_grab_get_current();
            if (chosen || !grab || !GTK_IS_MENU(grab))
                return;
            chosen = true;
            keys.Stop();
            if (byMouse) {
                clickMenuItem(GTK_MENU_SHELL(grab), position);
                return;
            }
            for (int i = 0; i < position; ++i)
                qvtest::pressKey(WXK_DOWN);
            qvtest::pressKey(WXK_RETURN);
        });
        keys.Start(50);
        if (whileHeld) {
            qvtest::moveTo(*o.view->getVisualWindow(), at);
            qvtest::pressButton(3);
            qvtest::waitForQuiet();
            whileHeld();
            qvtest::releaseButton(3);
        } else {
            qvtest::clickAt(*o.view->getVisualWindow(), at, wxMOUSE_BTN_RIGHT);
        }
        EXPECT_TRUE(qvtest::waitUntil([&] { return chosen; }, 8000));
        keys.Stop();
        EXPECT_TRUE(qvtest::waitUntil([&] { return ran; }, 8000)) << qvtest::describeFocus();
        qvtest::waitForQuiet();
        EXPECT_EQ(script.unexpected(), 0u);
    }

    // "9" typed into the lag cell of 20's row in the Predecessors pane of
    // 30, without Return: the pane holds it.
    void typeLagIntoThePane()
    {
        if (!o.view->isPaneShown("pred"))
            o.view->togglePane("pred");
        select({thirty});
        PredSuccPanel* pane = panel(true);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(pane->IsShownOnScreen());
        wxGrid& grid = *pane->grid();
        ASSERT_EQ(grid.GetCellValue(0, PredSuccPanel::ColId), "20");
        grid.MakeCellVisible(0, PredSuccPanel::ColLag);
        const wxRect cell = grid.CellToRect(0, PredSuccPanel::ColLag);
        qvtest::clickAt(*grid.GetGridWindow(), grid.CalcScrolledPosition(wxPoint(
                                                   cell.x + cell.width / 2, cell.y + cell.height / 2)));
        qvtest::waitForQuiet();
        qvtest::typeText("9");
        ASSERT_TRUE(qvtest::waitUntil([&] { return pane->holdsCellTyping(); })) << qvtest::describeFocus();
        ASSERT_NE(lag(), schedule::BaseSpan(9, schedule::Day));
    }

    // A click on the shown menu's item at `position` (1 is the first).
    static void clickMenuItem(GtkMenuShell* menu, int position)
    {
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        auto* item = static_cast<GtkWidget*>(g_list_nth_data(items, position - 1));
        g_list_free(items);
        ASSERT_NE(item, nullptr);
        qvtest::clickWidget(item, 150);
    }

    // In the shown Lag To dialog: a date typed in full is not refused on its
    // way (its year passes through 2, 20 and 202), and OK takes it.
    void typeDayAndOk(FindCalendar& d, const wxDateTime& day)
    {
        CloseWhenDone closing{d};
        ASSERT_TRUE(qvtest::waitForActive(d));
        wxDatePickerCtrl& picker = *d.dateControl();
        EXPECT_EQ(dayOf(picker), date(2024, 3, 11));
        typeIntoPicker(picker, typingFor(picker, day));
        EXPECT_TRUE(shell.notifier.messages().empty()) << shell.notifier.messages().front().message;
        EXPECT_EQ(dayOf(picker), date(day.GetYear(), day.GetMonth() + 1, day.GetDay()));
        qvtest::saveWindowPicture(d, "lag-to-typed-day.png");
        qvtest::pressButton(d, wxID_OK);
    }

    Activity* twenty = nullptr;
    Activity* thirty = nullptr;
};

}  // namespace

// "Lag (20 to 30) To..." from the line's menu: Wednesday 13 typed in full
// gives the two days between Friday's end and Wednesday.
TEST_F(ChartMenuDialogs, LagToFromTheLineTakesATypedDay)
{
    QV_REQUIRE_REAL_INPUT();
    chooseFromLineMenu(2, [&](wxDialog& dialog) {
        auto* d = dynamic_cast<FindCalendar*>(&dialog);
        ASSERT_NE(d, nullptr) << dialog.GetTitle();
        typeDayAndOk(*d, wxDateTime(13, wxDateTime::Mar, 2024));
    });
    EXPECT_TRUE(shell.notifier.messages().empty());
    EXPECT_EQ(lag(), schedule::BaseSpan(2, schedule::Day));
    EXPECT_TRUE(o.document->IsModified());
}

// The same dialog from the Predecessors pane of 30: its "Lag to" button.
TEST_F(ChartMenuDialogs, LagToFromThePredecessorsPaneTakesATypedDay)
{
    QV_REQUIRE_REAL_INPUT();
    if (!o.view->isPaneShown("pred"))
        o.view->togglePane("pred");
    select({thirty});
    PredSuccPanel* pane = panel(true);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->IsShownOnScreen());
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(pane));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    pane->grid()->SetGridCursor(0, 0);
    auto* lagTo = dynamic_cast<wxButton*>(pane->FindWindow(PredSuccPanel::ID_LAG_TO));
    ASSERT_NE(lagTo, nullptr);
    bool ran = false;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        ran = true;
        auto* d = dynamic_cast<FindCalendar*>(&dialog);
        ASSERT_NE(d, nullptr) << dialog.GetTitle();
        typeDayAndOk(*d, wxDateTime(13, wxDateTime::Mar, 2024));
    }});
    qvtest::clickAt(*lagTo, wxPoint(lagTo->GetSize().x / 2, lagTo->GetSize().y / 2));
    EXPECT_TRUE(qvtest::waitUntil([&] { return ran; }, 8000));
    qvtest::waitForQuiet();
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_EQ(lag(), schedule::BaseSpan(2, schedule::Day));
}

// "Edit Relationship..." from the line's menu: Tab walks the row's Type
// and Lag, then Delete, "Lag to...", OK and Cancel, and back; a lag typed
// into the row is stored by OK.
TEST_F(ChartMenuDialogs, TabWalksEditRelationshipsOpenedFromTheLine)
{
    QV_REQUIRE_REAL_INPUT();
    chooseFromLineMenu(1, [&](wxDialog& dialog) {
        auto* d = dynamic_cast<EditRelationships*>(&dialog);
        ASSERT_NE(d, nullptr) << dialog.GetTitle();
        CloseWhenDone closing{*d};
        ASSERT_TRUE(qvtest::waitForActive(*d));
        FieldListCtrl& list = *d->list();
        ASSERT_EQ(list.getRowCount(), 1u);
        FieldListCtrl::Row& row = list.getRow(list.getRowId(0));
        const std::vector<std::pair<const char*, wxWindow*>> order = {
            {"Type", row.getControl("Type")},
            {"Lag", row.getControl("Lag")},
            {"Delete", d->FindWindow(EditRelationships::ID_DELETE)},
            {"Lag to", d->FindWindow(EditRelationships::ID_LAG_TO)},
            {"OK", d->FindWindow(wxID_OK)},
            {"Cancel", d->FindWindow(wxID_CANCEL)},
        };
        qvtest::expectTabOrder(order);
        // On to the Lag field: a new lag, then OK from the keyboard.
        qvtest::pressKey(WXK_TAB);
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == row.getControl("Lag"); }))
            << qvtest::describeFocus();
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("3");
        qvtest::saveWindowPicture(*d, "edit-relationships-from-line.png");
        qvtest::focusOn(*d->FindWindow(wxID_OK));
        qvtest::pressKey(WXK_SPACE);
    });
    EXPECT_EQ(lag(), schedule::BaseSpan(3, schedule::Day));
}

// Where the lines of 10 to 30 and 20 to 30 meet, "Edit Relationships..."
// (clicked in the menu) lists both: Tab walks both rows, then Delete, "Lag to...", OK and Cancel,
// and back.
TEST_F(ChartMenuDialogs, TabWalksBothRowsOfEditRelationshipsOpenedWhereLinesMeet)
{
    QV_REQUIRE_REAL_INPUT();
    Activity* ten = addBeforeThirty("10");
    ASSERT_FALSE(HasFailure());
    chooseFromLineMenu(
        1,
        [&](wxDialog& dialog) {
            auto* d = dynamic_cast<EditRelationships*>(&dialog);
            ASSERT_NE(d, nullptr) << dialog.GetTitle();
            CloseWhenDone closing{*d};
            ASSERT_TRUE(qvtest::waitForActive(*d));
            FieldListCtrl& list = *d->list();
            ASSERT_EQ(list.getRowCount(), 2u);
            FieldListCtrl::Row& first = list.getRow(list.getRowId(0));
            FieldListCtrl::Row& second = list.getRow(list.getRowId(1));
            const std::vector<std::pair<const char*, wxWindow*>> order = {
                {"Type of row 1", first.getControl("Type")},
                {"Lag of row 1", first.getControl("Lag")},
                {"Type of row 2", second.getControl("Type")},
                {"Lag of row 2", second.getControl("Lag")},
                {"Delete", d->FindWindow(EditRelationships::ID_DELETE)},
                {"Lag to", d->FindWindow(EditRelationships::ID_LAG_TO)},
                {"OK", d->FindWindow(wxID_OK)},
                {"Cancel", d->FindWindow(wxID_CANCEL)},
            };
            // The dialog opens with the keys on the first row's Lag; from
            // there, before any click, Tab goes on to the buttons.
            ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == order[1].second; }))
                << qvtest::describeFocus();
            qvtest::saveWindowPicture(*d, "edit-relationships-two-lines.png");
            for (std::size_t i = 2; i < order.size(); ++i) {
                SCOPED_TRACE(order[i].first);
                qvtest::pressKey(WXK_TAB);
                EXPECT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == order[i].second; }))
                    << qvtest::describeFocus();
            }
            qvtest::expectTabOrder(order);
            qvtest::pressButton(*d, wxID_CANCEL);
        },
        true, true);
    EXPECT_FALSE(o.document->IsModified());
}

// Edit Relationships where the lines of 10 to 30 and 20 to 30 meet: a lag
// typed into one row, then the other row chosen and "Lag to..." clicked
// (its day cancelled), which makes the rows anew: the lag typed is still in
// its row, and OK stores it.
TEST_F(ChartMenuDialogs, LagToInEditRelationshipsKeepsWhatAnotherRowHoldsTyped)
{
    QV_REQUIRE_REAL_INPUT();
    Activity* ten = addBeforeThirty("10");
    ASSERT_FALSE(HasFailure());
    bool dayAsked = false;
    // The row of the relationship from `from`, as the rows are now.
    auto rowFrom = [](FieldListCtrl& list, const Activity* from) -> FieldListCtrl::Row* {
        for (unsigned i = 0; i < list.getRowCount(); ++i) {
            FieldListCtrl::Row& row = list.getRow(list.getRowId(i));
            const auto* r = std::any_cast<Relationship>(&row.data());
            if (r && r->getPredecessor() == from)
                return &row;
        }
        return nullptr;
    };
    chooseFromLineMenu(
        1,
        [&](wxDialog& dialog) {
            auto* d = dynamic_cast<EditRelationships*>(&dialog);
            ASSERT_NE(d, nullptr) << dialog.GetTitle();
            CloseWhenDone closing{*d};
            ASSERT_TRUE(qvtest::waitForActive(*d));
            FieldListCtrl& list = *d->list();
            ASSERT_EQ(list.getRowCount(), 2u);
            auto* lag = dynamic_cast<wxTextCtrl*>(rowFrom(list, ten)->getControl("Lag"));
            ASSERT_NE(lag, nullptr);
            qvtest::clickAt(*lag, wxPoint(lag->GetSize().x / 2, lag->GetSize().y / 2));
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText("7");
            ASSERT_EQ(lag->GetValue(), "7");
            wxWindow* other = rowFrom(list, twenty)->getControl("Predecessor");
            qvtest::clickAt(*other, wxPoint(other->GetSize().x / 2, other->GetSize().y / 2));
            ASSERT_TRUE(qvtest::waitUntil([&] {
                return list.hasSelection() && &list.getSelectedRow() == rowFrom(list, twenty);
            })) << "the row from 20 was not chosen";
            wxWindow* lagTo = d->FindWindow(EditRelationships::ID_LAG_TO);
            qvtest::clickAt(*lagTo, wxPoint(lagTo->GetSize().x / 2, lagTo->GetSize().y / 2));
            ASSERT_TRUE(qvtest::waitUntil([&] { return dayAsked; }));
            ASSERT_TRUE(qvtest::waitForActive(*d));
            ASSERT_EQ(list.getRowCount(), 2u);
            auto* again = dynamic_cast<wxTextCtrl*>(rowFrom(list, ten)->getControl("Lag"));
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(again->GetValue(), "7") << "the lag typed was dropped";
            wxWindow* ok = d->FindWindow(wxID_OK);
            qvtest::clickAt(*ok, wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2));
        },
        true, true, {[&](wxDialog& date) {
            dayAsked = true;
            EXPECT_NE(dynamic_cast<FindCalendar*>(&date), nullptr) << date.GetTitle();
            qvtest::pressButton(date, wxID_CANCEL);
        }});
    EXPECT_EQ(findRelationship(ten, thirty, Relationship::FinishToStart).getLag(),
              schedule::BaseSpan(7, schedule::Day));
    EXPECT_EQ(lag(), schedule::BaseSpan(0, schedule::Day));
}

// "Edit Relationship..." from one line: a lag typed into the row (with the
// keys where the dialog put them, or after a click into the field), then
// "Lag to...", then Escape in the date window: the row keeps the lag
// typed, and OK stores it. The one row is the row "Lag to..." acts on
// whether it was chosen or not.
TEST_F(ChartMenuDialogs, LagToCancelledKeepsTheLagTypedIntoTheRow)
{
    QV_REQUIRE_REAL_INPUT();
    for (const bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "clicked into the lag" : "the keys where the dialog put them");
        bool dayAsked = false;
        chooseFromLineMenu(
            1,
            [&](wxDialog& dialog) {
                auto* d = dynamic_cast<EditRelationships*>(&dialog);
                ASSERT_NE(d, nullptr) << dialog.GetTitle();
                CloseWhenDone closing{*d};
                ASSERT_TRUE(qvtest::waitForActive(*d));
                FieldListCtrl& list = *d->list();
                ASSERT_EQ(list.getRowCount(), 1u);
                auto* lag = dynamic_cast<wxTextCtrl*>(list.getRow(list.getRowId(0)).getControl("Lag"));
                ASSERT_NE(lag, nullptr);
                if (clicked)
                    qvtest::clickAt(*lag, wxPoint(lag->GetSize().x / 2, lag->GetSize().y / 2));
                ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == lag; }))
                    << qvtest::describeFocus();
                EXPECT_EQ(list.hasSelection(), clicked);
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText("6");
                ASSERT_EQ(lag->GetValue(), "6");
                wxWindow* lagTo = d->FindWindow(EditRelationships::ID_LAG_TO);
                qvtest::clickAt(*lagTo, wxPoint(lagTo->GetSize().x / 2, lagTo->GetSize().y / 2));
                ASSERT_TRUE(qvtest::waitUntil([&] { return dayAsked; }))
                    << "Lag to... asked for no day";
                ASSERT_TRUE(qvtest::waitForActive(*d));
                ASSERT_EQ(list.getRowCount(), 1u);
                auto* again = dynamic_cast<wxTextCtrl*>(list.getRow(list.getRowId(0)).getControl("Lag"));
                ASSERT_NE(again, nullptr);
                EXPECT_EQ(again->GetValue(), "6") << "the lag typed was dropped";
                wxWindow* ok = d->FindWindow(wxID_OK);
                qvtest::clickAt(*ok, wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2));
            },
            false, false,
            {[&](wxDialog& date) {
                dayAsked = true;
                EXPECT_NE(dynamic_cast<FindCalendar*>(&date), nullptr) << date.GetTitle();
                ASSERT_TRUE(qvtest::waitForActive(date));
                qvtest::pressKey(WXK_ESCAPE);
            }});
        EXPECT_TRUE(shell.notifier.messages().empty()) << shell.notifier.messages().front().message;
        EXPECT_EQ(lag(), schedule::BaseSpan(6, schedule::Day));
        EXPECT_TRUE(o.document->IsModified());
        if (lag().count != 0)
            EXPECT_TRUE(o.document->GetCommandProcessor()->Undo());
        o.document->Modify(false);
    }
}

// Where two lines meet, with no row chosen yet: "Lag to..." and Delete say
// which row they need instead of doing nothing without a word.
TEST_F(ChartMenuDialogs, LagToAndDeleteWithoutAChosenRowSaySo)
{
    QV_REQUIRE_REAL_INPUT();
    addBeforeThirty("10");
    ASSERT_FALSE(HasFailure());
    chooseFromLineMenu(
        1,
        [&](wxDialog& dialog) {
            auto* d = dynamic_cast<EditRelationships*>(&dialog);
            ASSERT_NE(d, nullptr) << dialog.GetTitle();
            CloseWhenDone closing{*d};
            ASSERT_TRUE(qvtest::waitForActive(*d));
            FieldListCtrl& list = *d->list();
            ASSERT_EQ(list.getRowCount(), 2u);
            ASSERT_FALSE(list.hasSelection());
            for (const int id : {int(EditRelationships::ID_LAG_TO), int(EditRelationships::ID_DELETE)}) {
                const std::size_t told = shell.notifier.messages().size();
                wxWindow* button = d->FindWindow(id);
                qvtest::clickAt(*button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
                ASSERT_TRUE(qvtest::waitUntil([&] { return shell.notifier.messages().size() > told; }))
                    << "nothing was said";
                EXPECT_EQ(shell.notifier.messages().back().message,
                          "Please select a relationship first.");
                EXPECT_EQ(list.getRowCount(), 2u);
            }
            qvtest::pressButton(*d, wxID_CANCEL);
        },
        true, true);
    EXPECT_FALSE(o.document->IsModified());
    EXPECT_EQ(lag(), schedule::BaseSpan(0, schedule::Day));
}

// A lag typed into the Predecessors pane (no Return), then the line's
// "Lag (20 to 30) To...", "Delete Relationship" or "Edit Relationship...":
// the typed lag is stored first, and the command acts on the relationship
// as that leaves it.
TEST_F(ChartMenuDialogs, TheLinesCommandsActOnTheRelationshipAfterTheLagTypedInThePane)
{
    QV_REQUIRE_REAL_INPUT();
    // Lag To: Wednesday 13 typed in full, two days after Friday's end.
    typeLagIntoThePane();
    ASSERT_FALSE(HasFailure());
    chooseFromLineMenu(2, [&](wxDialog& dialog) {
        auto* d = dynamic_cast<FindCalendar*>(&dialog);
        ASSERT_NE(d, nullptr) << dialog.GetTitle();
        CloseWhenDone closing{*d};
        ASSERT_TRUE(qvtest::waitForActive(*d));
        EXPECT_EQ(lag(), schedule::BaseSpan(9, schedule::Day)) << "the typed lag was not stored";
        wxDatePickerCtrl& picker = *d->dateControl();
        typeIntoPicker(picker, typingFor(picker, wxDateTime(13, wxDateTime::Mar, 2024)));
        qvtest::pressButton(*d, wxID_OK);
    });
    EXPECT_TRUE(shell.notifier.messages().empty()) << shell.notifier.messages().front().message;
    EXPECT_EQ(lag(), schedule::BaseSpan(2, schedule::Day));

    // Delete: the relationship goes, lag and all.
    shell.notifier.clear();
    typeLagIntoThePane();
    ASSERT_FALSE(HasFailure());
    chooseFromLineMenu(3, nullptr);
    EXPECT_TRUE(shell.notifier.messages().empty()) << shell.notifier.messages().front().message;
    EXPECT_FALSE(hasRelationship(twenty, thirty, Relationship::FinishToStart));
    // Undo takes back the delete, then the lag stored before it.
    wxCommandProcessor& history = *o.document->GetCommandProcessor();
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(lag(), schedule::BaseSpan(9, schedule::Day));
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(lag(), schedule::BaseSpan(2, schedule::Day));

    // Edit Relationship: its row shows the lag stored, and OK keeps it.
    typeLagIntoThePane();
    ASSERT_FALSE(HasFailure());
    chooseFromLineMenu(1, [&](wxDialog& dialog) {
        auto* d = dynamic_cast<EditRelationships*>(&dialog);
        ASSERT_NE(d, nullptr) << dialog.GetTitle();
        CloseWhenDone closing{*d};
        ASSERT_TRUE(qvtest::waitForActive(*d));
        FieldListCtrl& list = *d->list();
        ASSERT_EQ(list.getRowCount(), 1u);
        auto* lagField = dynamic_cast<wxTextCtrl*>(list.getRow(list.getRowId(0)).getControl("Lag"));
        ASSERT_NE(lagField, nullptr);
        EXPECT_EQ(lagField->GetValue(), "9");
        qvtest::pressButton(*d, wxID_OK);
    });
    EXPECT_TRUE(shell.notifier.messages().empty()) << shell.notifier.messages().front().message;
    EXPECT_EQ(lag(), schedule::BaseSpan(9, schedule::Day));
}

// The right button pressed on the line runs the gate, but the keys stay in
// the pane's cell: "9" typed there while the button is still held waits in
// the pane as the release builds the menu for the line as it was. It is
// stored before the item acts (the menu ends the cell's edit as it takes
// the keys), and the item acts on the relationship as that leaves it.
TEST_F(ChartMenuDialogs, TheLinesCommandsActOnTheLagTypedWhileTheRightButtonWasHeld)
{
    QV_REQUIRE_REAL_INPUT();
    if (!o.view->isPaneShown("pred"))
        o.view->togglePane("pred");
    PredSuccPanel* pane = nullptr;
    // The lag cell of 20's row in the Predecessors pane of 30 clicked, the
    // keys left there, nothing typed yet.
    const auto intoTheCell = [&] {
        select({thirty});
        pane = panel(true);
        ASSERT_NE(pane, nullptr);
        wxGrid& grid = *pane->grid();
        ASSERT_EQ(grid.GetCellValue(0, PredSuccPanel::ColId), "20");
        grid.MakeCellVisible(0, PredSuccPanel::ColLag);
        const wxRect cell = grid.CellToRect(0, PredSuccPanel::ColLag);
        qvtest::clickAt(
            *grid.GetGridWindow(),
            grid.CalcScrolledPosition(wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2)));
        qvtest::waitForQuiet();
        ASSERT_FALSE(pane->holdsCellTyping());
    };
    // Each round types a lag of its own, so that each shows its own fault.
    bool held = false;
    std::string keysWhileHeld;
    const auto typeWhileHeld = [&](const char* typed) {
        return [&, typed] {
            keysWhileHeld = qvtest::describeFocus();
            qvtest::typeText(typed);
            held = qvtest::waitUntil([&] { return pane->holdsCellTyping(); }, 3000);
        };
    };

    // Lag To: Wednesday 13 typed in full, two days after Friday's end.
    ASSERT_NO_FATAL_FAILURE(intoTheCell());
    chooseFromLineMenu(
        2,
        [&](wxDialog& dialog) {
            auto* d = dynamic_cast<FindCalendar*>(&dialog);
            ASSERT_NE(d, nullptr) << dialog.GetTitle();
            CloseWhenDone closing{*d};
            ASSERT_TRUE(qvtest::waitForActive(*d));
            EXPECT_EQ(lag(), schedule::BaseSpan(9, schedule::Day))
                << "the typed lag was not stored";
            wxDatePickerCtrl& picker = *d->dateControl();
            typeIntoPicker(picker, typingFor(picker, wxDateTime(13, wxDateTime::Mar, 2024)));
            qvtest::pressButton(*d, wxID_OK);
        },
        false, false, {}, typeWhileHeld("9"));
    ASSERT_TRUE(held) << "the keys while the button was held: " << keysWhileHeld;
    EXPECT_TRUE(shell.notifier.messages().empty()) << shell.notifier.messages().front().message;
    EXPECT_EQ(lag(), schedule::BaseSpan(2, schedule::Day));

    // Delete: the relationship goes, lag and all.
    shell.notifier.clear();
    ASSERT_NO_FATAL_FAILURE(intoTheCell());
    chooseFromLineMenu(3, nullptr, false, false, {}, typeWhileHeld("5"));
    ASSERT_TRUE(held) << "the keys while the button was held: " << keysWhileHeld;
    EXPECT_TRUE(shell.notifier.messages().empty()) << shell.notifier.messages().front().message;
    EXPECT_FALSE(hasRelationship(twenty, thirty, Relationship::FinishToStart));
    wxCommandProcessor& history = *o.document->GetCommandProcessor();
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(lag(), schedule::BaseSpan(5, schedule::Day));
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(lag(), schedule::BaseSpan(2, schedule::Day));

    // Edit Relationship: its row shows the lag stored, and OK keeps it.
    shell.notifier.clear();
    ASSERT_NO_FATAL_FAILURE(intoTheCell());
    chooseFromLineMenu(
        1,
        [&](wxDialog& dialog) {
            auto* d = dynamic_cast<EditRelationships*>(&dialog);
            ASSERT_NE(d, nullptr) << dialog.GetTitle();
            CloseWhenDone closing{*d};
            ASSERT_TRUE(qvtest::waitForActive(*d));
            FieldListCtrl& list = *d->list();
            ASSERT_EQ(list.getRowCount(), 1u);
            auto* lagField =
                dynamic_cast<wxTextCtrl*>(list.getRow(list.getRowId(0)).getControl("Lag"));
            ASSERT_NE(lagField, nullptr);
            EXPECT_EQ(lagField->GetValue(), "4");
            qvtest::pressButton(*d, wxID_OK);
        },
        false, false, {}, typeWhileHeld("4"));
    ASSERT_TRUE(held) << "the keys while the button was held: " << keysWhileHeld;
    EXPECT_TRUE(shell.notifier.messages().empty()) << shell.notifier.messages().front().message;
    EXPECT_EQ(lag(), schedule::BaseSpan(4, schedule::Day));
}

}  // namespace chartmenudialogsinput
