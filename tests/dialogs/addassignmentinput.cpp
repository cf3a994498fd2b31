// Add Resource Assignment under the user's mouse and keys, opened with the
// Resource Assignments pane's Add... on the sample: the list's columns end
// left of its scroll bar ("120 cubic yards" whole), the allocation field
// shows an allocation with the longest units label whole ("12.5 cubic
// yards"), and the allocation is selected whole as the field takes the
// keys, by a click as by Tab, so that typing replaces it; a refused letter
// or emptied text leaves the allocation as it was.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "dialogfixture.h"
#include "dialogs/addresourceassignment.h"
#include "keysteps.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/resource.h"
#include "model/storepoint.h"
#include "picture.h"
#include "realinput.h"
#include "resource/assignresources.h"
#include "schedulefixture.h"
#include "view/customchildframe.h"
#include "view/projectview.h"

namespace addassignmentinput {

using dialogtest::DialogShell;

namespace {

using namespace keysteps;

// The sample, its first activity chosen and the Resource Assignments pane
// shown; `step` answers the dialog its Add... opens with a click.
void addFromThePane(DialogShell& shell, const std::function<void(wxDialog&)>& step)
{
    ProjectDocument* document = shell.openSample();
    ProjectView* view = DialogShell::viewOf(document);
    ASSERT_NE(view, nullptr) << "the sample did not open";
    if (!view->isPaneShown("resources"))
        view->togglePane("resources");
    std::vector<const Activity*> activities;
    DialogShell::storepointOf(document).activityManager()->listActivities(activities);
    ASSERT_FALSE(activities.empty());
    auto selection = view->getSelection();
    selection->clear();
    selection->select(activities.front());
    selection->focus(activities.front());
    view->updateViews(0x1800);
    dialogtest::pump();
    auto* pane = dialogtest::findChild<AssignResources>(view->getFrameWindow());
    ASSERT_NE(pane, nullptr);
    wxWindow& add = *pane->FindWindow(AssignResources::ID_ADD);
    ASSERT_TRUE(qvtest::waitUntil([&] { return add.IsShownOnScreen() && add.IsEnabled(); }));
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&add));
    ASSERT_TRUE(top && qvtest::waitForActive(*top));
    qvtest::ModalScript script({live(step)});
    qvtest::clickAt(add, wxPoint(add.GetSize().x / 2, add.GetSize().y / 2));
    EXPECT_TRUE(qvtest::waitUntil([&] { return script.shown() == 1u; }));
    dialogtest::pump();
    EXPECT_EQ(script.unexpected(), 0u);
}

// A click on the row of `name`.
void chooseRow(AddResourceAssignmentDialog& d, const wxString& name)
{
    const long row = d.list()->FindItem(-1, name);
    ASSERT_NE(row, -1) << name;
    // In sight, as the user scrolls to it.
    d.list()->EnsureVisible(row);
    qvtest::waitForQuiet();
    wxRect rect;
    ASSERT_TRUE(d.list()->GetItemRect(row, rect));
    qvtest::clickAt(*d.list(), wxPoint(rect.x + 24, rect.y + rect.height / 2));
    ASSERT_TRUE(qvtest::waitUntil([&] { return d.allocationText()->IsEnabled(); }));
}

// The window in which the list draws its rows, below its column titles'
// window: the taller of the two. Its client area leaves out its scroll
// bars.
wxWindow* rowsOf(wxListCtrl& list)
{
    wxWindow* rows = nullptr;
    for (wxWindow* child : list.GetChildren())
        if (!rows || child->GetSize().y > rows->GetSize().y)
            rows = child;
    return rows;
}

// Whether the field shows all of its text: the toolkit's entry lays it out
// within its text area.
::testing::AssertionResult showsWhole(wxTextCtrl& field)
{
    GtkWidget* widget = field.m_widget;
    if (!GTK_IS_ENTRY(widget))
        return ::testing::AssertionFailure() << "not an entry of the toolkit";
    GdkRectangle area{};
    gtk_entry_get_text_area(GTK_ENTRY(widget), &area);
    int width = 0;
    pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(widget)), &width, nullptr);
    if (width <= area.width)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << field.GetValue() << "\" needs " << width
                                         << " pixels; the field shows " << area.width;
}

// Whether the field's whole text is selected.
bool wholeSelected(const wxTextCtrl& field)
{
    long from = 0, to = 0;
    field.GetSelection(&from, &to);
    return from == 0 && to == field.GetLastPosition() && to > 0;
}

}  // namespace

TEST(AddAssignment, ColumnsAndTheAllocationStandWhole)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    bool checked = false;
    addFromThePane(shell, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<AddResourceAssignmentDialog&>(dialog);
        wxListCtrl& list = *d.list();
        ASSERT_GT(list.GetItemCount(), 0);
        int right = 0;
        for (int c = 0; c < list.GetColumnCount(); ++c)
            right += list.GetColumnWidth(c);
        // The rows' window, less its scroll bar.
        wxWindow* rows = rowsOf(list);
        ASSERT_NE(rows, nullptr);
        EXPECT_LE(right, rows->GetClientSize().x) << "the last column ends under the scroll bar";
        chooseRow(d, "Ready-mix");
        wxTextCtrl& allocation = *d.allocationText();
        qvtest::clickAt(allocation, wxPoint(8, allocation.GetSize().y / 2));
        ASSERT_TRUE(keysOn(allocation));
        qvtest::typeText("12.5");
        qvtest::pressKey(WXK_TAB);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !keysWithin(allocation); }));
        EXPECT_EQ(allocation.GetValue(), "12.5 cubic yards");
        EXPECT_TRUE(showsWhole(allocation));
        qvtest::saveWindowPicture(d, "add-resource-assignment-whole");
        checked = true;
    });
    EXPECT_TRUE(checked);
}

// The sample's issue: the field shows "0"; a click and 2 give 2, not 02;
// later a click and 5 give 5, not 25; after Tab, Shift+Tab back and 7 give
// 7; OK stores 7. Clicks in the field's middle, at its left and past its
// text.
TEST(AddAssignment, TheAllocationIsSelectedWholeAsItTakesTheKeys)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    double allocation = -1;
    bool checked = false;
    addFromThePane(shell, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<AddResourceAssignmentDialog&>(dialog);
        chooseRow(d, "Carpenters");
        wxTextCtrl& field = *d.allocationText();
        EXPECT_EQ(field.GetValue(), "0 hours");
        const int y = field.GetSize().y / 2;
        const struct {
            const char* how;
            std::function<void()> enter;
            const char* shown;
            const char* typed;
        } ways[] = {
            {"a click in the middle",
             [&] { qvtest::clickAt(field, wxPoint(field.GetSize().x / 2, y)); }, "0", "2"},
            {"a click at the left", [&] { qvtest::clickAt(field, wxPoint(6, y)); }, "2", "5"},
            {"a click past the text",
             [&] { qvtest::clickAt(field, wxPoint(field.GetSize().x - 6, y)); }, "5", "13"},
            // Back from the control after it, where the Tab before left
            // the keys.
            {"Shift+Tab", [] { qvtest::pressKey(WXK_TAB, wxMOD_SHIFT); }, "13", "7"},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.how);
            way.enter();
            ASSERT_TRUE(keysOn(field));
            EXPECT_EQ(field.GetValue(), way.shown);
            EXPECT_TRUE(wholeSelected(field));
            qvtest::typeText(way.typed);
            EXPECT_EQ(field.GetValue(), way.typed);
            qvtest::pressKey(WXK_TAB);
            ASSERT_TRUE(qvtest::waitUntil([&] { return !keysWithin(field); }));
            EXPECT_EQ(field.GetValue(), wxString(way.typed) + " hours");
        }
        wxWindow& ok = *d.FindWindow(wxID_OK);
        qvtest::clickAt(ok, wxPoint(ok.GetSize().x / 2, ok.GetSize().y / 2));
        EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
        EXPECT_EQ(d.GetReturnCode(), wxID_OK);
        allocation = d.getAllocation();
        checked = true;
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(allocation, 7);
}

// The reviewer's issue: Carpenters chosen, a click into the allocation (0
// selected), a letter: the filter refused it but the 0 was erased, Tab
// left the field empty, and OK refused with "\"\" is not a number.". A
// refused letter leaves the text and its selection as they were; text
// emptied leaves the allocation at its last value, shown with its units as
// the keys leave; OK with the field emptied refuses nothing.
TEST(AddAssignment, ARefusedLetterOrEmptiedTextKeepsTheAllocation)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    const auto& messages = shell.notifier.messages();
    double allocation = -1;
    bool checked = false;
    addFromThePane(shell, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<AddResourceAssignmentDialog&>(dialog);
        chooseRow(d, "Carpenters");
        wxTextCtrl& field = *d.allocationText();
        const int y = field.GetSize().y / 2;
        const auto clickIn = [&] { qvtest::clickAt(field, wxPoint(field.GetSize().x / 2, y)); };
        const struct {
            const char* how;
            // After the click into the field, which selects its text.
            std::function<void()> keys;
            // The field with the keys still on it: its text and selection.
            const char* shown;
            long from, to;
            // After Tab, and the allocation.
            const char* left;
            double allocation;
        } cases[] = {
            {"a letter over the selected 0", [] { qvtest::typeText("x"); }, "0", 0, 1, "0 hours",
             0},
            {"12, then a letter", [] { qvtest::typeText("12x"); }, "12", 2, 2, "12 hours", 12},
            {"a letter over the 2 of 12",
             [] {
                 qvtest::pressKey(WXK_END);
                 qvtest::pressKey(WXK_LEFT, wxMOD_SHIFT);
                 qvtest::typeText("x");
             },
             "12", 1, 2, "12 hours", 12},
            {"emptied with Backspace", [] { qvtest::pressKey(WXK_BACK); }, "", 0, 0, "12 hours",
             12},
            {"emptied, then a letter",
             [] {
                 qvtest::pressKey(WXK_BACK);
                 qvtest::typeText("x");
             },
             "", 0, 0, "12 hours", 12},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.how);
            clickIn();
            ASSERT_TRUE(keysOn(field));
            c.keys();
            EXPECT_TRUE(keysWithin(field)) << qvtest::describeFocus();
            EXPECT_EQ(field.GetValue(), c.shown);
            long from = -1, to = -1;
            field.GetSelection(&from, &to);
            EXPECT_EQ(std::make_pair(from, to), std::make_pair(c.from, c.to));
            qvtest::pressKey(WXK_TAB);
            ASSERT_TRUE(qvtest::waitUntil([&] { return !keysWithin(field); }))
                << qvtest::describeFocus();
            EXPECT_EQ(field.GetValue(), c.left);
            EXPECT_EQ(d.getAllocation(), c.allocation);
        }
        EXPECT_TRUE(messages.empty());
        // Emptied, and OK at once: nothing to refuse.
        clickIn();
        ASSERT_TRUE(keysOn(field));
        qvtest::pressKey(WXK_BACK);
        EXPECT_EQ(field.GetValue(), "");
        qvtest::saveWindowPicture(d, "add-resource-assignment-emptied");
        wxWindow& ok = *d.FindWindow(wxID_OK);
        qvtest::clickAt(ok, wxPoint(ok.GetSize().x / 2, ok.GetSize().y / 2));
        EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
        EXPECT_EQ(d.GetReturnCode(), wxID_OK);
        allocation = d.getAllocation();
        checked = true;
    });
    EXPECT_TRUE(checked);
    for (const auto& m : messages)
        ADD_FAILURE() << "told: " << m.message;
    EXPECT_EQ(allocation, 12);
}

// A click on a heading of the list orders it anew, and no resource is
// chosen then: with the allocation typed and the keys in it, they go to
// the list (the panel holding them goes grey), where Down chooses a row,
// and Escape still closes the window. With text that is no number ("1e")
// in the allocation, the click is refused with the reason: the order, the
// resource chosen and the text stay, the keys back in the field.
TEST(AddAssignment, AHeadingClickKeepsTheKeysAndRefusesTextOfNoNumber)
{
    QV_REQUIRE_REAL_INPUT();
    DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
    const auto& messages = shell.notifier.messages();
    bool checked = false;
    addFromThePane(shell, [&](wxDialog& dialog) {
        auto& d = dynamic_cast<AddResourceAssignmentDialog&>(dialog);
        wxListCtrl& list = *d.list();
        ASSERT_GT(list.GetItemCount(), 2);
        const auto order = [&list] {
            std::vector<wxString> names;
            for (long row = 0; row < list.GetItemCount(); ++row)
                names.push_back(list.GetItemText(row));
            return names;
        };
        // The middle of the title of `column`, in the list's titles window.
        const auto clickHeading = [&list](int column) {
            wxWindow* titles = nullptr;
            for (wxWindow* child : list.GetChildren())
                if (!titles || child->GetSize().y < titles->GetSize().y)
                    titles = child;
            ASSERT_NE(titles, nullptr);
            int x = 0;
            for (int c = 0; c < column; ++c)
                x += list.GetColumnWidth(c);
            qvtest::clickAt(*titles, wxPoint(x + list.GetColumnWidth(column) / 2,
                                             titles->GetClientSize().y / 2));
        };
        chooseRow(d, "Carpenters");
        wxTextCtrl& field = *d.allocationText();
        qvtest::clickAt(field, wxPoint(8, field.GetSize().y / 2));
        ASSERT_TRUE(keysOn(field));
        qvtest::typeText("1e");
        const std::vector<wxString> byName = order();
        clickHeading(2);
        EXPECT_TRUE(qvtest::waitUntil([&] { return !messages.empty(); })) << "nothing told";
        qvtest::waitForQuiet();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back().message, "\"1e\" is not a number.");
        EXPECT_EQ(order(), byName);
        ASSERT_NE(d.getResource(), nullptr);
        EXPECT_EQ(d.getResource()->getName(), "Carpenters");
        EXPECT_TRUE(keysOn(field));
        EXPECT_EQ(field.GetValue(), "1e");

        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("12");
        clickHeading(2);
        EXPECT_TRUE(qvtest::waitUntil([&] { return order() != byName; })) << "not ordered";
        qvtest::waitForQuiet();
        EXPECT_EQ(messages.size(), 1u);
        // The new order keeps the resource chosen, in sight, and what was
        // typed for it; the keys stay in the allocation.
        ASSERT_NE(d.getResource(), nullptr) << "the chosen resource was dropped";
        EXPECT_EQ(d.getResource()->getName(), "Carpenters");
        const long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        wxRect shown;
        ASSERT_TRUE(list.GetItemRect(row, shown));
        EXPECT_TRUE(list.GetClientRect().Contains(shown.GetTopLeft())) << "out of sight";
        EXPECT_TRUE(d.FindWindow(wxID_OK)->IsEnabled());
        EXPECT_TRUE(keysOn(field) || keysOn(list)) << qvtest::describeFocus();
        qvtest::saveWindowPicture(d, "add-resource-assignment-heading");
        EXPECT_EQ(d.getAllocation(), 12);
        EXPECT_TRUE(closesOnEscape(d));
        checked = true;
    });
    EXPECT_TRUE(checked);
}

// Alt+O and Alt+C with the keys in the allocation press OK and Cancel, as
// their labels say; the field's filter takes no key with Alt for a letter
// typed into it.
TEST(AddAssignment, AltKeysInTheAllocationPressTheButtons)
{
    QV_REQUIRE_REAL_INPUT();
    const struct {
        char key;
        int ends;
    } cases[] = {{'O', wxID_OK}, {'C', wxID_CANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Alt+") + c.key);
        DialogShell shell(dialogtest::kToday, dialogtest::realFiles);
        int ended = -1;
        double allocation = -1;
        addFromThePane(shell, [&](wxDialog& dialog) {
            auto& d = dynamic_cast<AddResourceAssignmentDialog&>(dialog);
            chooseRow(d, "Carpenters");
            wxTextCtrl& field = *d.allocationText();
            qvtest::clickAt(field, wxPoint(8, field.GetSize().y / 2));
            ASSERT_TRUE(keysOn(field));
            qvtest::typeText("3");
            qvtest::pressKey(c.key, wxMOD_ALT);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }))
                << "the window stayed open; " << qvtest::describeFocus();
            ended = d.GetReturnCode();
            allocation = d.getAllocation();
        });
        EXPECT_EQ(ended, c.ends);
        EXPECT_EQ(allocation, 3);
    }
}

}  // namespace addassignmentinput
