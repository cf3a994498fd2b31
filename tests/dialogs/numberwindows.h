// The windows of the menus that hold number fields, as the user comes to
// their fields: how each is opened, the clicks that show the fields a
// window holds back until a part, a way or an entry is chosen, and the
// refusal a field of a range gives. A walk over the fields answers each
// window through two members: `fields(window, name, refusal)`, its walk
// of the fields `window` shows, and `close(dialog)`, how it leaves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/file.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "command/activityselection.h"
#include "command/pasteoptions.h"
#include "dialogs/addresourceassignment.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/formatbars.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/optionswindow.h"
#include "dialogs/pastedialog.h"
#include "keysteps.h"
#include "layout/barstyle.h"
#include "model/activitymanager.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace numberwindows {

using keysteps::Step;

// The refusal of `typed` in a field of `spin`'s range, or one of its own.
using Refusal = std::function<wxString(const wxString& typed, const wxSpinCtrl& spin)>;

inline wxString rangeRefusal(const wxString& typed, const wxSpinCtrl& spin)
{
    return wxString::Format("\"%s\" is not a whole number from %d to %d.", typed, spin.GetMin(),
                            spin.GetMax());
}

inline wxString yearRefusal(const wxString& typed, const wxSpinCtrl&)
{
    return "The year " + typed + " lies outside the years 1401 to 9998, which a schedule can hold.";
}

// A click in the middle of `window`.
inline void clickMiddle(wxWindow& window)
{
    qvtest::clickAt(window, wxPoint(window.GetSize().x / 2, window.GetSize().y / 2));
}

// A click on the radio button `button`, which is then chosen.
inline ::testing::AssertionResult choose(wxRadioButton& button)
{
    qvtest::clickAt(button, wxPoint(6, button.GetSize().y / 2));
    if (qvtest::waitUntil([&] { return button.GetValue(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not chosen: " << button.GetLabel();
}

// Format > Bars: a click on the first bar style, whose parts are then shown.
inline void chooseFirstBar(FormatBars& page)
{
    const wxRect first = page.barList()->CellToRect(0, 0);
    qvtest::clickAt(*page.barList()->GetGridWindow(),
                    wxPoint(first.x + 10, first.y + first.height / 2));
}

// Format > Bars: a click on `part`'s button, whose fields are then shown.
inline ::testing::AssertionResult showBarPart(FormatBars& page, BarStylePart part)
{
    clickMiddle(*page.partButton(part));
    if (qvtest::waitUntil([&] { return page.selectedPart() == part; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "part not chosen";
}

// Calendars: the keys on the list of calendars and Home, which chooses
// the first; its month view's year is then shown.
inline ::testing::AssertionResult chooseFirstCalendar(CalendarCreator& creator)
{
    const auto keys = keysteps::tabTo(*creator.listControl());
    if (!keys)
        return keys;
    qvtest::pressKey(WXK_HOME);
    if (creator.selectedEntry() != nullptr)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no calendar chosen";
}

// Calendars: Space on Repeat..., which opens the recurrence.
inline ::testing::AssertionResult openRecurrence(CalendarCreator& creator)
{
    const auto keys = keysteps::tabTo(*creator.repeatButton());
    if (keys)
        qvtest::pressKey(WXK_SPACE);
    return keys;
}

// Add Resource Assignment: a click on the first resource, Crew 2; the
// allocation can then be typed.
inline ::testing::AssertionResult chooseFirstResource(AddResourceAssignmentDialog& add)
{
    wxRect row;
    if (!add.list()->GetItemRect(0, row))
        return ::testing::AssertionFailure() << "no resource listed";
    qvtest::clickAt(*add.list(), wxPoint(row.x + 20, row.y + row.height / 2));
    if (qvtest::waitUntil([&] { return add.allocationText()->IsEnabled(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the allocation cannot be typed";
}

// A file at `path` of two activities, for the CSV import's options.
inline ::testing::AssertionResult writeTwoActivities(const wxString& path)
{
    wxFile file(path, wxFile::write);
    if (file.Write("ID,Description,Duration\r\nA1,Dig,3\r\nA2,Pour,2\r\n"))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not written: " << path;
}

// One window of a walk's table: how the user opens it, and the steps that
// answer it (and the windows it opens) with the walk.
template <class Walk>
struct MenuWindow {
    const char* name;
    int command;
    std::function<std::vector<Step>(Walk& walk)> steps;
    // What the user does first, when anything.
    std::function<void(dialogtest::Opened& o)> before = nullptr;
};

// A window whose fields are shown as it opens.
template <class Walk>
MenuWindow<Walk> plain(const char* name, int command)
{
    return {name, command, [name](Walk& walk) {
                return std::vector<Step>{keysteps::live([&walk, name](wxDialog& d) {
                    walk.fields(d, name);
                    walk.close(d);
                })};
            }};
}

// Edit > Paste over A100 copied: the numbers of the auto-increment and of
// the number added to each identifier show once their way is chosen.
template <class Walk>
MenuWindow<Walk> paste()
{
    return {"Edit > Paste", viewcmd::Paste,
            [](Walk& walk) {
                return std::vector<Step>{keysteps::live([&walk](wxDialog& d) {
                    auto& paste = dynamic_cast<PasteDialog&>(d);
                    ASSERT_TRUE(choose(*paste.modeButton(PasteOptions::AutoIncrement)));
                    walk.fields(d, "Paste, auto-increment");
                    ASSERT_TRUE(choose(*paste.modeButton(PasteOptions::AddToId)));
                    walk.fields(d, "Paste, add to the identifier");
                    walk.close(d);
                })};
            },
            [](dialogtest::Opened& o) {
                o.view->getSelection()->clear();
                o.view->getSelection()->select(o.manager->findActivity("A100"));
                dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::Copy);
                dialogtest::pump();
            }};
}

// Format > Bars: the first bar style chosen, then its endpoint and its
// centre bar, each clicked to show its fields, which `walkPart` walks.
template <class Walk>
MenuWindow<Walk> formatBars(
    std::function<void(Walk& walk, wxDialog& d, FormatBars& page, BarStylePart part)> walkPart)
{
    return {
        "Format > Bars", viewcmd::FormatBars, [walkPart](Walk& walk) {
            return std::vector<Step>{keysteps::live([&walk, walkPart](wxDialog& d) {
                auto& window = dynamic_cast<OptionsWindow&>(d);
                auto& page = *dynamic_cast<FormatBars*>(window.page(OptionsWindow::Bars));
                chooseFirstBar(page);
                for (BarStylePart part : {BarStylePart::LeftEndpoint, BarStylePart::CenterBar}) {
                    ASSERT_TRUE(showBarPart(page, part));
                    walkPart(walk, d, page, part);
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
                walk.close(d);
            })};
        }};
}

// Format > Columns: Edit... of the first column opens its settings.
template <class Walk>
MenuWindow<Walk> columnSettings()
{
    return {"Format > Columns > Edit...", viewcmd::FormatColumns, [](Walk& walk) {
                return std::vector<Step>{
                    keysteps::live([](wxDialog& d) {
                        auto& window = dynamic_cast<OptionsWindow&>(d);
                        auto& page =
                            *dynamic_cast<FormatColumns*>(window.page(OptionsWindow::Columns));
                        wxListCtrl& list = *page.columnList();
                        wxRect row;
                        ASSERT_TRUE(list.GetItemRect(0, row));
                        qvtest::clickAt(list, wxPoint(row.x + 10, row.y + row.height / 2));
                        clickMiddle(*page.FindWindow(FormatColumns::ID_EDIT));
                        qvtest::waitForQuiet();
                        EXPECT_TRUE(keysteps::closesOnEscape(d));
                    }),
                    keysteps::live([&walk](wxDialog& d) {
                        walk.fields(d, "Column Settings");
                        walk.close(d);
                    })};
            }};
}

// Each of `windows` opened from the menus of `o`'s project window, the
// project window active first, and answered with `walk`.
template <class Walk>
void openEach(dialogtest::Opened& o, const MenuWindow<Walk>* windows, std::size_t count, Walk& walk)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    for (const MenuWindow<Walk>* w = windows; w != windows + count; ++w) {
        SCOPED_TRACE(w->name);
        if (w->before)
            w->before(o);
        ASSERT_TRUE(top && qvtest::waitForActive(*top));
        keysteps::runMenu(o, w->command, w->steps(walk));
    }
}

}  // namespace numberwindows
