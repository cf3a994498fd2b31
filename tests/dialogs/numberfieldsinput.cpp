// Every number field of the program's windows under the user's keys, in
// one table: each window opened from its menu, and in it every number
// field the window shows, found as it runs. A number above the field's
// range typed and Tab: the keys move on and nothing is told, wherever they
// land; back in the field, Enter refuses it with a message that names the
// range, the text kept as typed and the keys in the field. The least number of the range typed over it and Tab: taken
// without a word. A window's own buttons refuse the same text, all but
// Cancel, which Tab reaches over it; a whole number is taken by Enter at
// once. Nothing is taken at each keystroke.
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/file.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/activityselection.h"
#include "command/pasteoptions.h"
#include "dialogs/addresourceassignment.h"
#include "dialogs/beginupdatedlg.h"
#include "dialogs/calendarcreator.h"
#include "dialogs/calendarrecurrence.h"
#include "dialogs/cpmcheckersettings.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/editrelationships.h"
#include "dialogs/formatbars.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/optionswindow.h"
#include "dialogs/pastedialog.h"
#include "filter/activityfilter.h"
#include "filter/criteria.h"
#include "keysteps.h"
#include "leavingsteps.h"
#include "layout/barstyle.h"
#include "layout/layoutdata.h"
#include "model/activitymanager.h"
#include "model/cpmchecker.h"
#include "model/relationshipqueries.h"
#include "model/resource.h"
#include "model/resourcelibrary.h"
#include "numberwindows.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "widgets/fieldlistctrl.h"
#include "widgets/focusreturn.h"

namespace numberfieldsinput {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;
using numberwindows::clickMiddle;

// The number fields of `window` a user could type into now, in the order
// of its windows.
void collectSpins(wxWindow& window, std::vector<wxSpinCtrl*>& spins)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* spin = dynamic_cast<wxSpinCtrl*>(child)) {
            if (spin->IsShownOnScreen() && spin->IsEnabled())
                spins.push_back(spin);
            continue;
        }
        collectSpins(*child, spins);
    }
}

using numberwindows::rangeRefusal;
using numberwindows::Refusal;

struct Walk {
    DialogShell& shell;
    Opened& o;
    // The fields walked, by the window they are in.
    std::vector<std::string> walked;

    // Every number field of `window`, as the header says; `least` is the
    // least number typing takes in them (their range's own by default).
    void fields(wxWindow& window, const std::string& name, const Refusal& refusal = rangeRefusal,
                std::optional<int> least = std::nullopt)
    {
        std::vector<wxSpinCtrl*> spins;
        collectSpins(window, spins);
        EXPECT_FALSE(spins.empty()) << name << ": no number field shown";
        int index = 0;
        for (wxSpinCtrl* spin : spins) {
            const std::string field = name + " #" + std::to_string(++index);
            SCOPED_TRACE(field);
            walked.push_back(field);
            const auto& messages = shell.notifier.messages();
            const std::size_t before = messages.size();
            ASSERT_TRUE(tabTo(*spin));
            qvtest::pressKey('A', wxMOD_CONTROL);
            const wxString over = wxString::Format("%d", spin->GetMax() + 1);
            qvtest::typeText(over.ToStdString());
            // Tab refuses nothing; Enter, back in the field, refuses.
            const auto told = [&] { return messages.size() > before; };
            if (!leavingsteps::tabOutOfRefused(*spin, told))
                qvtest::pressKey(WXK_RETURN);
            ASSERT_TRUE(qvtest::waitUntil(told)) << "not refused";
            EXPECT_EQ(messages.back().message, refusal(over, *spin));
            EXPECT_TRUE(keysOn(*spin));
            EXPECT_EQ(spin->GetTextValue(), over);

            const int taken = least ? *least : spin->GetMin();
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText(std::to_string(taken));
            qvtest::pressKey(WXK_TAB);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !keysWithin(*spin); }))
                << qvtest::describeFocus();
            qvtest::waitForQuiet();
            EXPECT_EQ(messages.size(), before + 1);
            EXPECT_EQ(spin->GetValue(), taken);
            EXPECT_EQ(spin->GetTextValue(), wxString::Format("%d", taken));
        }
    }

    // Escape closes the window walked.
    void close(wxDialog& d) { EXPECT_TRUE(closesOnEscape(d)); }
};

// Format > Bars, an endpoint chosen: a click on its Show box where it is
// not ticked, which shows its fields.
::testing::AssertionResult showEndpoint(FormatBars& page)
{
    if (!page.endpointShowBox()->GetValue())
        clickMiddle(*page.endpointShowBox());
    if (qvtest::waitUntil([&] { return page.endpointShowBox()->GetValue(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the endpoint is not shown";
}

using NumberWindow = numberwindows::MenuWindow<Walk>;

NumberWindow plain(const char* name, int command)
{
    return numberwindows::plain<Walk>(name, command);
}

const NumberWindow kWindows[] = {
    plain("Format > Rows", viewcmd::FormatRows),
    plain("Format > Network", viewcmd::FormatNetwork),
    plain("Format > Critical", viewcmd::FormatCritical),
    plain("Format > Sight Lines", viewcmd::FormatSightlines),
    plain("ZAV Ivizozi Settings", viewcmd::CheckerSettings),
    plain("Project Information", viewcmd::ProjectInfo),
    plain("Page Layout", viewcmd::PageLayout),
    plain("Update on Schedule", viewcmd::UpdateOnSchedule),
    numberwindows::paste<Walk>(),
    numberwindows::formatBars<Walk>(
        [](Walk& walk, wxDialog& d, FormatBars& page, BarStylePart part) {
            if (part == BarStylePart::CenterBar) {
                walk.fields(d, "Format > Bars, centre bar");
                return;
            }
            ASSERT_TRUE(showEndpoint(page));
            // A typed 0 leaves an endpoint's size as it is.
            walk.fields(d, "Format > Bars, endpoint", rangeRefusal, 1);
        }),
    numberwindows::columnSettings<Walk>(),
    // The month view's year, then Repeat... for the recurrence, whose count
    // shows once "After" is chosen.
    {"Calendars > Repeat...", viewcmd::Calendars,
     [](Walk& walk) {
         return std::vector<Step>{
             live([&walk](wxDialog& d) {
                 auto& creator = dynamic_cast<CalendarCreator&>(d);
                 ASSERT_TRUE(numberwindows::chooseFirstCalendar(creator));
                 walk.fields(d, "Calendar Creator", numberwindows::yearRefusal);
                 ASSERT_TRUE(numberwindows::openRecurrence(creator));
                 walk.close(d);
             }),
             live([&walk](wxDialog& d) {
                 auto& recurrence = dynamic_cast<CalendarRecurrence&>(d);
                 ASSERT_TRUE(numberwindows::choose(*recurrence.afterButton()));
                 walk.fields(d, "Non-Work Recurrence");
                 walk.close(d);
             })};
     }},
};

class NumberFields : public ::testing::Test {
protected:
    NumberFields()
    {
        o = dialogtest::openSchedule(shell);
        dialogtest::addTask(o, "A100", 5, "Pour slab");
        dialogtest::reschedule(o);
        o.document->Modify(false);
    }

    void menu(int command, std::vector<Step> steps)
    {
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
        ASSERT_TRUE(top && qvtest::waitForActive(*top));
        runMenu(o, command, std::move(steps));
    }

    DialogShell shell;
    Opened o;
};

}  // namespace

TEST_F(NumberFields, EveryNumberFieldRefusesANumberOutsideItsRangeOnceTyped)
{
    QV_REQUIRE_REAL_INPUT();
    Walk walk{shell, o, {}};
    numberwindows::openEach(o, kWindows, std::size(kWindows), walk);
    // The CSV import's options, over a file of two activities.
    qvtest::TempDir folder;
    const wxString path = folder.at("activities.csv");
    ASSERT_TRUE(numberwindows::writeTwoActivities(path));
    qvtest::ModalScript script({live([&walk](wxDialog& d) {
        walk.fields(d, "Import CSV");
        walk.close(d);
    })});
    CsvImportDlg csv(path, o.view->getFrameWindow(), 10000, "Import CSV");
    csv.ShowModal();
    EXPECT_EQ(script.shown(), 1u);
    for (const std::string& field : walk.walked)
        std::cout << "walked " << field << "\n";
    EXPECT_FALSE(o.document->IsModified());
}

// ZAV Ivizozi Settings: 10000 typed as the excessive total float (1 to
// 9999) and Enter, then a click on Save: each refused with the message,
// the window open, the text kept and the keys in the field; 25 typed over
// it and Enter: saved at once.
TEST_F(NumberFields, EnterAndTheWindowsButtonsRefuseANumberOutsideTheRange)
{
    QV_REQUIRE_REAL_INPUT();
    const CPMParameters before = o.document->getProject()->cpmParameters();
    menu(viewcmd::CheckerSettings, {live([&](wxDialog& d) {
             auto& settings = dynamic_cast<CPMCheckerSettings&>(d);
             wxSpinCtrl& totalFloat = *settings.spin(CPMCheckerSettings::TotalFloat);
             ASSERT_EQ(totalFloat.GetMax(), 9999);
             const auto& messages = shell.notifier.messages();
             ASSERT_TRUE(tabTo(totalFloat));
             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::typeText("10000");
             qvtest::pressKey(WXK_RETURN);
             ASSERT_TRUE(qvtest::waitUntil([&] { return messages.size() == 1; }));
             EXPECT_EQ(messages[0].message, "\"10000\" is not a whole number from 1 to 9999.");
             EXPECT_EQ(messages[0].caption, "ZAV Ivizozi Settings");
             qvtest::waitForQuiet();
             EXPECT_TRUE(settings.IsModal());
             EXPECT_TRUE(keysOn(totalFloat));
             EXPECT_EQ(totalFloat.GetTextValue(), "10000");

             wxWindow* save = settings.FindWindow(wxID_SAVE);
             if (!save)
                 save = settings.FindWindow(wxID_OK);
             ASSERT_NE(save, nullptr);
             clickMiddle(*save);
             ASSERT_TRUE(qvtest::waitUntil([&] { return messages.size() == 2; }));
             EXPECT_EQ(messages[1].message, "\"10000\" is not a whole number from 1 to 9999.");
             qvtest::waitForQuiet();
             EXPECT_TRUE(settings.IsModal());
             EXPECT_TRUE(keysOn(totalFloat));
             EXPECT_EQ(totalFloat.GetTextValue(), "10000");
             qvtest::saveWindowPicture(settings, "number-field-refused");

             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::typeText("25");
             qvtest::pressKey(WXK_RETURN);
             EXPECT_TRUE(qvtest::waitUntil([&] { return !settings.IsModal(); }));
             EXPECT_EQ(settings.GetReturnCode(), wxID_SAVE);
             EXPECT_EQ(messages.size(), 2u);
         })});
    const CPMParameters after = o.document->getProject()->cpmParameters();
    EXPECT_EQ(after.excesstotalfloat, 25);
    EXPECT_EQ(after.excessfloat, before.excessfloat);
}

// Format > Bars, a bar's left endpoint shown: 250 typed as its size (0 to
// 100) stays 250 while it is typed, where the page took each step as the
// size and wrote back 100 over the typing; Tab refuses nothing, and Enter,
// back in the field, refuses it. 25 typed and Enter: the style takes 25
// and the window closes with OK.
TEST_F(NumberFields, TheEndpointSizeIsTakenOnceTypedWhole)
{
    QV_REQUIRE_REAL_INPUT();
    wxString styleName;
    menu(viewcmd::FormatBars, {live([&](wxDialog& d) {
             auto& window = dynamic_cast<OptionsWindow&>(d);
             auto& page = *dynamic_cast<FormatBars*>(window.page(OptionsWindow::Bars));
             numberwindows::chooseFirstBar(page);
             ASSERT_TRUE(numberwindows::showBarPart(page, BarStylePart::LeftEndpoint));
             ASSERT_TRUE(showEndpoint(page));
             styleName = page.barList()->GetCellValue(0, 0);
             wxSpinCtrl& size = *page.endpointSizeControl();
             ASSERT_TRUE(tabTo(size));
             qvtest::pressKey('A', wxMOD_CONTROL);
             std::string typed;
             for (const char digit : std::string("250")) {
                 typed += digit;
                 qvtest::typeText(std::string(1, digit));
                 qvtest::waitForQuiet();
                 EXPECT_EQ(size.GetTextValue(), typed);
             }
             const auto told = [&] { return !shell.notifier.messages().empty(); };
             if (!leavingsteps::tabOutOfRefused(size, told))
                 qvtest::pressKey(WXK_RETURN);
             ASSERT_TRUE(qvtest::waitUntil(told));
             EXPECT_EQ(shell.notifier.messages()[0].message,
                       "\"250\" is not a whole number from 0 to 100.");
             EXPECT_TRUE(keysOn(size));
             EXPECT_EQ(size.GetTextValue(), "250");
             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::typeText("25");
             qvtest::pressKey(WXK_RETURN);
             EXPECT_TRUE(qvtest::waitUntil([&] { return !window.IsModal(); }));
             EXPECT_EQ(window.GetReturnCode(), wxID_OK);
         })});
    ASSERT_FALSE(styleName.empty());
    const auto style = o.document->getProject()->activeLayout()->bar(styleName);
    EXPECT_EQ(style->leftEndpoint.width, 25);
    EXPECT_EQ(style->leftEndpoint.height, 25);
    EXPECT_EQ(shell.notifier.messages().size(), 1u);
}

// The text fields that hold a number, each in the window that holds it: a
// filter criterion's Value and Value End, a relationship's lag in Edit
// Relationships, the allocation of Add Resource Assignment. Text that is no
// number typed and Tab, then a click on OK, then Enter: each refused with
// the message, the text kept as typed, the window open and the keys back in
// the field; a number typed over it and OK: taken.
TEST_F(NumberFields, TextFieldsOfANumberRefuseTextThatIsNone)
{
    QV_REQUIRE_REAL_INPUT();
    Activity* a1 = dialogtest::addTask(o, "A1", 3);
    Activity* a2 = dialogtest::addTask(o, "A2", 4);
    Relationship link(a1, a2);
    link.setType(Relationship::FinishToStart);
    link.setLag({0, schedule::Day});
    ASSERT_EQ(o.manager->relate(link, true), ActivityManager::RelateAdded);
    ASSERT_TRUE(o.manager->resourceLibrary().addResource(std::make_shared<Resource>(
        "Crew 2", Resource::Labor, "hours", 8, schedule::Hour, 8, 12.5, 0)));
    dialogtest::reschedule(o);

    ActivityFilter filter("Floats", true);
    ASSERT_TRUE(filter.addCriteria(NumberCriteria("Total Float", "Within Range", 2, 9)));
    const auto criterion = [&filter]() -> NumberCriteria* {
        std::vector<Criteria*> list;
        filter.getCriteria(list);
        return list.empty() ? nullptr : dynamic_cast<NumberCriteria*>(list[0]);
    };
    const auto filterField = [](const char* column) {
        return [column](wxDialog& d) -> wxTextCtrl* {
            FieldListCtrl& grid = *dynamic_cast<EditFilterWnd&>(d).grid();
            return dynamic_cast<wxTextCtrl*>(grid.getRow(grid.getRowId(0)).getControl(column));
        };
    };
    const auto editFilter = [&](const std::function<void(wxDialog&)>& answer) {
        qvtest::ModalScript script({live(answer)});
        EditFilterWnd editor(o.view, &filter, o.view->getFrameWindow());
        editor.ShowModal();
        EXPECT_EQ(script.shown(), 1u);
    };
    double allocation = -1;

    struct TextCase {
        const char* name;
        std::function<void(const std::function<void(wxDialog&)>& answer)> open;
        // The field, once the window is ready for it.
        std::function<wxTextCtrl*(wxDialog& d)> field;
        const char* typed;
        const char* refusal;
        const char* mended;
        std::function<void()> taken;
        // The refusal's caption, when not the window's title.
        const char* caption = nullptr;
    };
    const TextCase cases[] = {
        {"filter Value", editFilter, filterField("Value 1"), "12x", "\"12x\" is not a number.", "7",
         [&] {
             ASSERT_NE(criterion(), nullptr);
             EXPECT_EQ(criterion()->getValue1(), 7);
             EXPECT_EQ(criterion()->getValue2(), 9);
         }},
        {"filter Value End", editFilter, filterField("Value 2"), "3..5",
         "\"3..5\" is not a number.", "4.5",
         [&] {
             ASSERT_NE(criterion(), nullptr);
             EXPECT_EQ(criterion()->getValue1(), 7);
             EXPECT_EQ(criterion()->getValue2(), 4.5);
         }},
        {"Edit Relationships lag",
         [&](const std::function<void(wxDialog&)>& answer) {
             qvtest::ModalScript script({live(answer)});
             EditRelationships edit(o.view, {link}, o.view->getFrameWindow());
             edit.ShowModal();
             EXPECT_EQ(script.shown(), 1u);
         },
         [](wxDialog& d) {
             FieldListCtrl& list = *dynamic_cast<EditRelationships&>(d).list();
             return dynamic_cast<wxTextCtrl*>(list.getRow(list.getRowId(0)).getControl("Lag"));
         },
         "1.5", "The lag \"1.5\" of A1 to A2 (Finish to Start) is not a whole number.", "-2",
         [&] {
             EXPECT_EQ(findRelationship(a1, a2, Relationship::FinishToStart).getLag(),
                       schedule::BaseSpan(-2, schedule::Day));
         },
         "Invalid Value"},
        {"Add Resource Assignment allocation",
         [&](const std::function<void(wxDialog&)>& answer) {
             qvtest::ModalScript script({live(answer)});
             AddResourceAssignmentDialog add(*o.view, o.view->getFrameWindow());
             EXPECT_EQ(add.ShowModal(), wxID_OK);
             allocation = add.getAllocation();
             EXPECT_EQ(script.shown(), 1u);
         },
         [](wxDialog& d) -> wxTextCtrl* {
             // Crew 2 chosen with a click: the allocation can be typed.
             auto& add = dynamic_cast<AddResourceAssignmentDialog&>(d);
             return numberwindows::chooseFirstResource(add) ? add.allocationText() : nullptr;
         },
         "1e", "\"1e\" is not a number.", "12", [&] { EXPECT_EQ(allocation, 12); }},
    };

    const auto& messages = shell.notifier.messages();
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open([&](wxDialog& d) {
            ASSERT_TRUE(qvtest::waitForActive(d));
            wxTextCtrl* field = c.field(d);
            ASSERT_NE(field, nullptr);
            wxWindow& ok = *d.FindWindow(wxID_OK);
            const std::size_t before = messages.size();
            clickMiddle(*field);
            ASSERT_TRUE(keysOn(*field));
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText(c.typed);
            // Tab, which refuses nothing, then Enter back in the field; a
            // click on OK; Enter: each refuses the text.
            const std::function<void()> ways[] = {
                [&] {
                    const std::size_t told = messages.size();
                    if (!leavingsteps::tabOutOfRefused(
                            *field, [&] { return messages.size() > told; }))
                        qvtest::pressKey(WXK_RETURN);
                },
                [&] { clickMiddle(ok); },
                [] { qvtest::pressKey(WXK_RETURN); },
            };
            for (std::size_t way = 0; way < std::size(ways); ++way) {
                SCOPED_TRACE(way == 0 ? "Tab" : way == 1 ? "OK" : "Enter");
                ways[way]();
                ASSERT_TRUE(qvtest::waitUntil([&] { return messages.size() > before + way; }))
                    << "not refused";
                qvtest::waitForQuiet();
                EXPECT_EQ(messages.size(), before + way + 1);
                EXPECT_EQ(messages.back().message, c.refusal);
                EXPECT_EQ(messages.back().caption, c.caption ? wxString(c.caption) : d.GetTitle());
                EXPECT_TRUE(d.IsModal());
                EXPECT_TRUE(keysOn(*field));
                EXPECT_EQ(field->GetValue(), c.typed);
            }
            qvtest::saveWindowPicture(d, std::string("number-text-refused-") + c.name);
            qvtest::pressKey('A', wxMOD_CONTROL);
            qvtest::typeText(c.mended);
            clickMiddle(ok);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
            EXPECT_EQ(d.GetReturnCode(), wxID_OK);
            EXPECT_EQ(messages.size(), before + 3);
        });
        c.taken();
    }
}

// Text a field refuses, then Tab until the keys are on Cancel: nothing is
// refused on the way, and
// Space on Cancel closes the window with nothing changed. A number field
// of the toolkit, a text field of a number, a date field holding text that
// is no date and one holding a date outside the years a schedule holds.
TEST_F(NumberFields, TabReachesCancelOverTextThatIsRefused)
{
    QV_REQUIRE_REAL_INPUT();
    ASSERT_TRUE(o.manager->resourceLibrary().addResource(std::make_shared<Resource>(
        "Crew 2", Resource::Labor, "hours", 8, schedule::Hour, 8, 12.5, 0)));
    const CPMParameters parameters = o.document->getProject()->cpmParameters();
    const auto& messages = shell.notifier.messages();
    const auto fromMenu = [this](int command) {
        return [this, command](const Step& step) { menu(command, {step}); };
    };
    struct CancelCase {
        const char* name;
        // Opens the window, its step answering it.
        std::function<void(const Step& step)> open;
        // Puts the text into the field, the keys in it.
        std::function<void(wxDialog& d)> type;
    };
    const CancelCase cases[] = {
        {"ZAV Ivizozi Settings, the last number", fromMenu(viewcmd::CheckerSettings),
         [](wxDialog& d) {
             std::vector<wxSpinCtrl*> spins;
             collectSpins(d, spins);
             ASSERT_FALSE(spins.empty());
             ASSERT_TRUE(tabTo(*spins.back()));
             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::typeText(std::to_string(spins.back()->GetMax() + 1));
         }},
        {"Add Resource Assignment, allocation",
         [this](const Step& step) {
             qvtest::ModalScript script({step});
             EXPECT_FALSE(chooseResourceAssignment(o.view->getFrameWindow(), *o.view));
             EXPECT_EQ(script.shown(), 1u);
         },
         [](wxDialog& d) {
             auto& add = dynamic_cast<AddResourceAssignmentDialog&>(d);
             ASSERT_TRUE(numberwindows::chooseFirstResource(add));
             ASSERT_TRUE(tabTo(*add.allocationText()));
             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::typeText("1e");
         }},
        {"Begin Update, no date", fromMenu(viewcmd::BeginUpdate),
         [](wxDialog& d) {
             qvtest::typeIntoPicker(*dynamic_cast<BeginUpdateDlg&>(d).datePicker(), "13/45/2025");
         }},
        {"Begin Update, a date no schedule holds", fromMenu(viewcmd::BeginUpdate),
         [](wxDialog& d) {
             qvtest::typeIntoPicker(*dynamic_cast<BeginUpdateDlg&>(d).datePicker(), "06/30/1300");
         }},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = messages.size();
        c.open(live([&](wxDialog& d) {
            c.type(d);
            wxWindow* cancel = d.FindWindow(wxID_CANCEL);
            ASSERT_NE(cancel, nullptr);
            for (int presses = 0; presses < 25 && !keysWithin(*cancel); ++presses) {
                qvtest::pressKey(WXK_TAB);
                qvtest::waitForQuiet();
                ASSERT_EQ(messages.size(), before)
                    << "refused on the way, on " << qvtest::describeFocus();
            }
            ASSERT_TRUE(keysOn(*cancel));
            qvtest::saveWindowPicture(d, std::string("tab-reaches-cancel-") + c.name);
            qvtest::pressKey(WXK_SPACE);
            EXPECT_TRUE(qvtest::waitUntil([&] { return !d.IsModal(); }));
            EXPECT_EQ(d.GetReturnCode(), wxID_CANCEL);
        }));
        qvtest::waitForQuiet();
        EXPECT_EQ(messages.size(), before);
    }
    EXPECT_FALSE(o.document->IsModified());
    EXPECT_EQ(o.document->getProject()->cpmParameters().excesstotalfloat,
              parameters.excesstotalfloat);
}

// Format > Rows: a number above its range typed into the first field of
// the Rows page, then a click on the Organization tab and one on OK. OK refuses
// the field it does not show: the Rows page comes forward with the text
// as typed and the keys in the field. The least number typed over it and
// Enter: the window closes with OK.
TEST_F(NumberFields, OkRefusesANumberOnAPageNotShown)
{
    QV_REQUIRE_REAL_INPUT();
    menu(viewcmd::FormatRows, {live([&](wxDialog& d) {
             auto& window = dynamic_cast<OptionsWindow&>(d);
             wxNotebook& book = *window.notebook();
             ASSERT_EQ(book.GetSelection(), int(OptionsWindow::Rows));
             std::vector<wxSpinCtrl*> spins;
             collectSpins(*window.page(OptionsWindow::Rows), spins);
             ASSERT_FALSE(spins.empty());
             wxSpinCtrl& spin = *spins.front();
             const auto& messages = shell.notifier.messages();
             ASSERT_TRUE(tabTo(spin));
             qvtest::pressKey('A', wxMOD_CONTROL);
             const wxString over = wxString::Format("%d", spin.GetMax() + 1);
             qvtest::typeText(over.ToStdString());

             // A click on the tab of the page before, Organization, found
             // where the notebook places it.
             std::optional<wxPoint> tab;
             for (int y = 2; y < 60 && !tab; y += 2)
                 for (int x = 2; x < book.GetSize().x && !tab; x += 2)
                     if (book.HitTest(wxPoint(x, y)) == int(OptionsWindow::Organization))
                         tab = wxPoint(x + 12, y + 8);
             ASSERT_TRUE(tab.has_value());
             qvtest::clickAt(book, *tab);
             ASSERT_TRUE(qvtest::waitUntil([&] {
                 return book.GetSelection() == int(OptionsWindow::Organization);
             })) << book.GetSelection();
             qvtest::waitForQuiet();
             const std::size_t before = messages.size();

             clickMiddle(*d.FindWindow(wxID_OK));
             ASSERT_TRUE(qvtest::waitUntil([&] { return messages.size() > before; }))
                 << "not refused";
             EXPECT_EQ(messages.back().message, rangeRefusal(over, spin));
             qvtest::waitForQuiet();
             EXPECT_TRUE(window.IsModal());
             EXPECT_EQ(book.GetSelection(), int(OptionsWindow::Rows));
             EXPECT_TRUE(keysOn(spin));
             EXPECT_EQ(spin.GetTextValue(), over);
             qvtest::saveWindowPicture(d, "number-field-refused-on-hidden-page");

             qvtest::pressKey('A', wxMOD_CONTROL);
             qvtest::typeText(std::to_string(spin.GetMin()));
             qvtest::pressKey(WXK_RETURN);
             EXPECT_TRUE(qvtest::waitUntil([&] { return !window.IsModal(); }));
             EXPECT_EQ(window.GetReturnCode(), wxID_OK);
             EXPECT_EQ(spin.GetValue(), spin.GetMin());
             EXPECT_EQ(messages.size(), before + 1);
         })});
}

}  // namespace numberfieldsinput
