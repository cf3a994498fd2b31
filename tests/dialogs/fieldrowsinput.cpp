// The rows of the dialogs' field lists under a user's keys: the focus a
// dialog gives its first control as it opens chooses no row (Delete and
// "Lag to..." must act only on a row the user chose), while the user's Tab
// onto a row's control does, and so does the first Down there; and rows
// added while a dialog is open are reached by Tab like those it opened
// with.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/comparisonwnd.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/editrelationships.h"
#include "dialogs/filters.h"
#include "filter/appliedfilters.h"
#include "keysteps.h"
#include "layout/layoutdata.h"
#include "managementfixture.h"
#include "model/activitymanager.h"
#include "model/relationshipqueries.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "relationfixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"

namespace fieldrowsinput {

namespace {

enum : int { kFieldRowsEditFilter = 10004, kFieldRowsAddActive = 10012 };

// Every field list of every dialog shown modally while it lives: whether a
// row was chosen before the dialog was shown, and the choices it reported.
class FieldListWatch : public wxModalDialogHook {
public:
    struct Seen {
        wxString dialog;
        FieldListCtrl* list = nullptr;
        wxString chosenBefore;  // empty for none
        int told = 0;
    };

    FieldListWatch() { Register(); }
    ~FieldListWatch() override { Unregister(); }
    FieldListWatch(const FieldListWatch&) = delete;
    FieldListWatch& operator=(const FieldListWatch&) = delete;

    std::shared_ptr<Seen> of(const wxDialog& dialog) const
    {
        for (const auto& seen : seen_)
            if (seen->dialog == dialog.GetTitle())
                return seen;
        return nullptr;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* list = dialogtest::findChild<FieldListCtrl>(dialog)) {
            auto seen = std::make_shared<Seen>();
            seen->dialog = dialog->GetTitle();
            seen->list = list;
            seen->chosenBefore = list->hasSelection() ? list->getSelectedRowId() : wxString();
            list->Bind(wxEVT_COMMAND_FIELDLIST_SELECTED, [seen](wxCommandEvent& event) {
                ++seen->told;
                event.Skip();
            });
            seen_.push_back(seen);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<std::shared_ptr<Seen>> seen_;
};

// Clicks row `index` of the available filters, as the user chooses one.
void fieldRowsClickAvailable(Filters& filters, int index)
{
    wxListBox& list = *filters.availableList();
    list.EnsureVisible(index);
    qvtest::waitForQuiet();
    const int rowHeight = list.GetClientSize().y / std::max(1, list.GetCountPerPage());
    qvtest::clickAt(list, wxPoint(20, (index - list.GetTopItem()) * rowHeight + rowHeight / 2));
    ASSERT_EQ(list.GetSelection(), index);
}

// Clicks the middle of `window`.
void fieldRowsClick(wxWindow& window)
{
    qvtest::clickAt(window, wxPoint(window.GetSize().x / 2, window.GetSize().y / 2));
}

wxString fieldRowsChosen(const FieldListCtrl& list)
{
    return list.hasSelection() ? list.getSelectedRowId() : wxString();
}

// The dialog has opened, taken the keys and settled: its list has the row
// the dialog itself chose before it was shown (or none), and told nothing.
void fieldRowsExpectOpenedUnchosen(const FieldListWatch& watch, wxDialog& d)
{
    const auto seen = watch.of(d);
    ASSERT_NE(seen, nullptr) << "no field list in " << d.GetTitle();
    qvtest::waitForQuiet();
    EXPECT_TRUE(keysteps::keysWithin(d)) << qvtest::describeFocus();
    EXPECT_EQ(fieldRowsChosen(*seen->list), seen->chosenBefore) << d.GetTitle();
    EXPECT_EQ(seen->told, 0) << d.GetTitle() << " told a choice nobody made";
}

// Tasks 10, 20 and 30; 10 and 20 both before 30.
class FieldRows : public ::testing::Test, public relationtest::RelationFixture {
protected:
    FieldRows()
    {
        ten = add("10");
        twenty = add("20");
        thirty = add("30");
        for (Activity* from : {ten, twenty}) {
            Relationship link(from, thirty);
            link.setType(Relationship::FinishToStart);
            link.setLag({0, schedule::Day});
            EXPECT_EQ(o.manager->relate(link, true), ActivityManager::RelateAdded);
        }
        dialogtest::reschedule(o);
        o.document->Modify(false);
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
        EXPECT_TRUE(top && qvtest::waitForActive(*top));
    }

    void applyFilters(const std::vector<wxString>& names)
    {
        std::vector<ActivityFilter> filters;
        o.view->project()->listFilters(filters);
        LayoutData* layout = o.view->project()->activeLayout();
        AppliedFilters applied = layout->appliedFilters();
        for (const wxString& name : names)
            for (const ActivityFilter& filter : filters)
                if (filter.getName() == name)
                    applied.addFilter(AppliedFilter(filter, true, AppliedFilter::Include));
        layout->setAppliedFilters(applied);
        o.view->updateViews(UpdateMask::RowsChanged);
        dialogtest::pump();
    }

    Activity* ten = nullptr;
    Activity* twenty = nullptr;
    Activity* thirty = nullptr;
};

}  // namespace

// Edit Relationships, Filters and the filter editor each open with no row
// chosen by their opening focus; in Edit Relationships, whose first control
// is a row's, the user's Shift+Tab onto the first row's Type then chooses
// that row, told once.
TEST_F(FieldRows, OpeningFocusChoosesNoRow)
{
    QV_REQUIRE_REAL_INPUT();
    applyFilters({"Critical", "Near Critical"});
    FieldListWatch watch;

    o.view->contextRelationships() = {
        findRelationship(ten, thirty, Relationship::FinishToStart),
        findRelationship(twenty, thirty, Relationship::FinishToStart)};
    bool edited = false;
    {
        qvtest::ModalScript script({qvtest::live([&](wxDialog& d) {
            edited = true;
            fieldRowsExpectOpenedUnchosen(watch, d);
            FieldListCtrl& list = *dynamic_cast<EditRelationships&>(d).list();
            ASSERT_EQ(list.getRowCount(), 2u);
            qvtest::saveWindowPicture(d, "edit-relationships-opened");
            // The user's own way onto the first row: from the second row's Type
            // back through the first row's Lag to its Type.
            wxWindow* firstType = list.getRow(list.getRowId(0)).getControl("Type");
            for (int presses = 0; presses < 6 && qvtest::realFocus() != firstType; ++presses)
                qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
            ASSERT_EQ(qvtest::realFocus(), firstType) << qvtest::describeFocus();
            EXPECT_TRUE(
                qvtest::waitUntil([&] { return fieldRowsChosen(list) == list.getRowId(0); }));
            EXPECT_GE(watch.of(d)->told, 1);
            EXPECT_TRUE(keysteps::closesOnEscape(d));
        })});
        editContextRelationships(*o.view, o.view->getFrameWindow());
        dialogtest::pump();
    }
    EXPECT_TRUE(edited);
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));

    bool filtered = false;
    keysteps::runMenu(o, viewcmd::Filters,
                      {qvtest::live([&](wxDialog& d) {
                           filtered = true;
                           fieldRowsExpectOpenedUnchosen(watch, d);
                           auto& filters = dynamic_cast<Filters&>(d);
                           ASSERT_EQ(filters.grid()->getRowCount(), 2u);
                           fieldRowsClickAvailable(filters, 0);
                           fieldRowsClick(*filters.button(kFieldRowsEditFilter));
                           EXPECT_TRUE(qvtest::waitForActive(d));
                           EXPECT_TRUE(keysteps::closesOnEscape(d));
                       }),
                       qvtest::live([&](wxDialog& editor) {
                           fieldRowsExpectOpenedUnchosen(watch, editor);
                           EXPECT_TRUE(keysteps::closesOnEscape(editor));
                       })});
    EXPECT_TRUE(filtered);
}

// Tools > Filters on a layout with no active filter: "Critical" and "Near
// Critical" added in the open dialog, then Tab from the Add button reaches
// the list's row stop and the second row's "Filter From" and "Action".
TEST_F(FieldRows, RowsAddedInTheOpenFiltersDialogAreReachedByTab)
{
    QV_REQUIRE_REAL_INPUT();
    keysteps::runMenu(o, viewcmd::Filters, {qvtest::live([&](wxDialog& d) {
                          auto& filters = dynamic_cast<Filters&>(d);
                          FieldListCtrl& grid = *filters.grid();
                          ASSERT_EQ(grid.getRowCount(), 0u);
                          wxWindow& add = *filters.button(kFieldRowsAddActive);
                          for (int item : {0, 1}) {
                              fieldRowsClickAvailable(filters, item);
                              fieldRowsClick(add);
                          }
                          ASSERT_EQ(grid.getRowCount(), 2u);
                          FieldListCtrl::Row& second = grid.getRow(grid.getRowId(1));
                          wxWindow* from = second.getControl("Filter From");
                          wxWindow* action = second.getControl("Action");
                          ASSERT_TRUE(from && action);
                          qvtest::waitForQuiet();
                          ASSERT_TRUE(keysteps::keysOn(add));
                          qvtest::pressKey(WXK_TAB);
                          EXPECT_TRUE(keysteps::keysOn(*grid.rowKeys()));
                          qvtest::pressKey(WXK_TAB);
                          EXPECT_TRUE(keysteps::keysOn(*from));
                          EXPECT_TRUE(qvtest::waitUntil(
                              [&] { return fieldRowsChosen(grid) == grid.getRowId(1); }));
                          qvtest::pressKey(WXK_TAB);
                          EXPECT_TRUE(keysteps::keysOn(*action));
                          qvtest::saveWindowPicture(filters, "filters-added-rows-by-tab");
                          qvtest::pressButton(filters, wxID_CANCEL);
                      })});
}

// Schedule > Compare Storepoints on the sample, whose layout compares
// storepoints: the window opens with the keys on a control of the first row
// and no row chosen; the first Down chooses that row and leaves the keys on
// the control, the second Down chooses the row below.
TEST(FieldRowsFirstKey, CompareStorepointsOpensOnARowAndTheFirstDownChoosesIt)
{
    QV_REQUIRE_REAL_INPUT();
    dialogtest::DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ASSERT_NE(document, nullptr);
    ProjectView* view = dialogtest::DialogShell::viewOf(document);
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    bool ran = false;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& d) {
        ran = true;
        FieldListCtrl& list = *dynamic_cast<ComparisonWnd&>(d).list();
        ASSERT_GE(list.getRowCount(), 2u);
        // The row whose control holds the keys, and that control.
        const auto keysRow = [&list]() {
            const wxWindow* keys = qvtest::realFocus();
            for (unsigned i = 0; i < list.getRowCount(); ++i)
                for (const auto& [column, control] : list.getRow(list.getRowId(i)).getControls())
                    if (control == keys)
                        return int(i);
            return -1;
        };
        ASSERT_TRUE(qvtest::waitUntil([&] { return keysRow() >= 0; })) << qvtest::describeFocus();
        ASSERT_EQ(keysRow(), 0) << qvtest::describeFocus();
        wxWindow* control = qvtest::realFocus();
        EXPECT_EQ(fieldRowsChosen(list).ToStdString(), "") << "a row was chosen for the user";

        qvtest::pressKey(WXK_DOWN);
        ASSERT_TRUE(qvtest::waitUntil([&] { return list.hasSelection(); }));
        EXPECT_EQ(fieldRowsChosen(list).ToStdString(), list.getRowId(0).ToStdString())
            << "the first Down";
        EXPECT_EQ(qvtest::realFocus(), control) << qvtest::describeFocus();
        qvtest::saveWindowPicture(d, "comparisons-first-down");

        qvtest::pressKey(WXK_DOWN);
        EXPECT_TRUE(qvtest::waitUntil([&] { return fieldRowsChosen(list) == list.getRowId(1); }))
            << "the second Down chose row " << fieldRowsChosen(list);
        EXPECT_EQ(keysRow(), 1) << qvtest::describeFocus();
        EXPECT_TRUE(keysteps::closesOnEscape(d));
    })});
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::CompareStorepoints);
    dialogtest::pump();
    EXPECT_TRUE(ran);
    EXPECT_EQ(script.unexpected(), 0u);
}

// Schedule > Compare Storepoints on the sample: a click on the Storepoint
// text of the row whose field does not hold the keys chooses that row and
// takes the keys from the other row's field, so that the next letter
// renames nothing; with the row chosen, what is typed then goes to its own
// field only.
TEST(FieldRowsFirstKey, CompareStorepointsAClickOnARowsTextTakesTheKeysToThatRow)
{
    QV_REQUIRE_REAL_INPUT();
    dialogtest::DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    ProjectDocument* document = shell.openSample();
    ASSERT_NE(document, nullptr);
    ProjectView* view = dialogtest::DialogShell::viewOf(document);
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(view->getFrameWindow()));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    const LayoutData::Comparisons before = view->project()->activeLayout()->comparisons();
    bool ran = false;
    qvtest::ModalScript script({qvtest::live([&](wxDialog& d) {
        ran = true;
        auto& window = dynamic_cast<ComparisonWnd&>(d);
        FieldListCtrl& list = *window.list();
        ASSERT_GE(list.getRowCount(), 2u);
        const auto control = [&list](unsigned row, const char* column) {
            return list.getRow(list.getRowId(row)).getControl(column);
        };
        const auto name = [&](unsigned row) {
            return dynamic_cast<wxTextCtrl*>(control(row, "Display Name"))->GetValue();
        };
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == control(0, "Display Name"); }))
            << qvtest::describeFocus();
        const wxString first = name(0);
        const wxString second = name(1);

        // The second row's storepoint name, a text that takes no keys.
        wxWindow& text = *control(1, "Storepoint");
        qvtest::clickAt(text, wxPoint(text.GetSize().x / 2, text.GetSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return fieldRowsChosen(list) == list.getRowId(1); }))
            << "the click chose row " << fieldRowsChosen(list);
        ASSERT_TRUE(qvtest::waitUntil([&] {
            return list.rowHolding(qvtest::realFocus()) != 0 && qvtest::realFocus() != nullptr;
        })) << qvtest::describeFocus();
        wxWindow* keys = qvtest::realFocus();
        EXPECT_TRUE(keys == control(1, "Display Name") || list.rowHolding(keys) < 0)
            << "the keys went to another row: " << qvtest::describeFocus();
        qvtest::typeText("x");
        qvtest::waitForQuiet();
        EXPECT_EQ(name(0), first) << "the first row was renamed";

        // The chosen row's own field, clicked, takes what is typed.
        wxWindow& field = *control(1, "Display Name");
        qvtest::clickAt(field, wxPoint(field.GetSize().x / 2, field.GetSize().y / 2));
        ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &field; }))
            << qvtest::describeFocus();
        qvtest::pressKey(WXK_END);
        qvtest::typeText("y");
        EXPECT_TRUE(qvtest::waitUntil([&] { return name(1) == second + "y"; })) << name(1);
        EXPECT_EQ(name(0), first);
        EXPECT_TRUE(keysteps::closesOnEscape(d));
    })});
    dialogtest::sendMenu(*view->getFrameWindow(), viewcmd::CompareStorepoints);
    dialogtest::pump();
    EXPECT_TRUE(ran);
    EXPECT_EQ(script.unexpected(), 0u);
    EXPECT_EQ(view->project()->activeLayout()->comparisons(), before);
    EXPECT_FALSE(document->IsModified());
}

}  // namespace fieldrowsinput
