// Text a field refuses, against what the window around it does, under
// real keys and clicks: the controls next to a bar endpoint's size, which
// reload the page, and another field whose change sets the refused one.
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/file.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "app/projectdocument.h"
#include "chart/mouseregions.h"
#include "chart/networkregions.h"
#include "dialogs/beginupdatedlg.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/editfilterwnd.h"
#include "dialogs/filters.h"
#include "dialogs/formatbars.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/formatorganization.h"
#include "dialogs/newproject.h"
#include "dialogs/optionswindow.h"
#include "keysteps.h"
#include "layout/barstyle.h"
#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "untypedinput.h"
#include "view/directvisualtextctrl.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"
#include "widgets/fieldlistctrl.h"

namespace refusedtextcases {

using dialogtest::DialogShell;
using dialogtest::Opened;

namespace {

using namespace keysteps;

// Where the spin field shows its text, and its arrow that steps it up.
wxPoint textOf(wxSpinCtrl& spin)
{
    GdkRectangle text;
    gtk_entry_get_text_area(GTK_ENTRY(spin.GetHandle()), &text);
    return wxPoint(text.x + text.width / 2, text.y + text.height / 2);
}

wxPoint upArrowOf(wxSpinCtrl& spin)
{
    return wxPoint(spin.GetSize().x - 10, spin.GetSize().y / 2);
}

// The Format window's page `index` brought forward. Its tabs do not all
// fit its width: the pages are turned as the window turns them.
void turnTo(wxDialog& window, int index)
{
    auto& book = *dynamic_cast<wxNotebook*>(window.FindWindow(OptionsWindow::ID_NOTEBOOK));
    book.SetSelection(std::size_t(index));
    ASSERT_TRUE(qvtest::waitUntil([&] { return book.GetSelection() == index; }));
    qvtest::waitForQuiet();
}

// On the Rows page of the Format window, brought forward: a number its
// first number field refuses (one past its largest), typed, and the keys
// moved on by Tab. `field` is that field (null with a failure), `over` the
// text and `reason` what the refusal says.
void refuseOnRowsPage(OptionsWindow& window, wxSpinCtrl*& field, wxString& over, wxString& reason)
{
    field = nullptr;
    turnTo(window, OptionsWindow::Rows);
    wxSpinCtrl* found = nullptr;
    std::function<void(wxWindow&)> find = [&](wxWindow& w) {
        for (wxWindow* child : w.GetChildren())
            if (!found) {
                auto* spin = dynamic_cast<wxSpinCtrl*>(child);
                if (spin && spin->IsShownOnScreen() && spin->IsEnabled())
                    found = spin;
                else
                    find(*child);
            }
    };
    find(*window.page(OptionsWindow::Rows));
    ASSERT_NE(found, nullptr) << "the Rows page shows no number field";
    over = wxString::Format("%d", found->GetMax() + 1);
    reason = wxString::Format("\"%s\" is not a whole number from %d to %d.", over,
                              found->GetMin(), found->GetMax());
    qvtest::clickAt(*found, untypedinput::textPoint(*found));
    ASSERT_TRUE(keysOn(*found));
    qvtest::pressKey('A', wxMOD_CONTROL);
    qvtest::typeText(std::string(over.utf8_str()));
    qvtest::pressKey(WXK_TAB);
    ASSERT_TRUE(qvtest::waitUntil([&] { return !keysWithin(*found); }));
    field = found;
}

// After a refusal of the Rows page's `field`: that page brought forward,
// the keys back in the field and its refused text `over` as typed.
void expectBackInRowsField(wxDialog& window, wxSpinCtrl& field, const wxString& over)
{
    auto& book = *dynamic_cast<wxNotebook*>(window.FindWindow(OptionsWindow::ID_NOTEBOOK));
    EXPECT_EQ(book.GetSelection(), int(OptionsWindow::Rows));
    EXPECT_TRUE(keysOn(field));
    EXPECT_EQ(field.GetTextValue(), over);
}

class RefusedCases : public ::testing::Test {
protected:
    RefusedCases()
    {
        o = dialogtest::openSchedule(shell);
        dialogtest::addTask(o, "A100", 5, "Pour slab");
        dialogtest::reschedule(o);
        o.document->Modify(false);
    }

    const std::vector<qrv::RecordingNotifier::Message>& messages() const
    {
        return shell.notifier.messages();
    }

    // The one message told since `before` counted them: `text`.
    ::testing::AssertionResult toldOnce(std::size_t before, const wxString& text)
    {
        if (!qvtest::waitUntil([&] { return messages().size() > before; }))
            return ::testing::AssertionFailure() << "nothing told";
        qvtest::waitForQuiet();
        if (messages().size() != before + 1)
            return ::testing::AssertionFailure() << messages().size() - before << " told";
        if (messages().back().message != text)
            return ::testing::AssertionFailure() << "told " << messages().back().message;
        return ::testing::AssertionSuccess();
    }

    DialogShell shell;
    Opened o;
};

}  // namespace

// Format > Bars, a bar's left endpoint shown: 250 typed as its size (0 to
// 100). Shift+Tab to Show and Space, Tab to Shape and Down, a click on the
// size's own up arrow: each refused once with the reason, the keys back in
// the size, Show, the shape and the text 250 as they were (the page took
// each change and loaded the size anew, over the typing, without a word).
// 25 typed and Enter: the window closes with OK, the style's end 25 wide,
// its fill and shape as before.
TEST_F(RefusedCases, TheControlsBesideABarEndpointsSizeRefuseItsText)
{
    QV_REQUIRE_REAL_INPUT();
    const wxString refusal = "\"250\" is not a whole number from 0 to 100.";
    wxString styleName;
    BarEndpointInfo endBefore;
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(frame && qvtest::waitForActive(*frame));
    runMenu(o, viewcmd::FormatBars, {live([&](wxDialog& d) {
                auto& window = dynamic_cast<OptionsWindow&>(d);
                auto& page = *dynamic_cast<FormatBars*>(window.page(OptionsWindow::Bars));
                const wxRect first = page.barList()->CellToRect(0, 0);
                qvtest::clickAt(*page.barList()->GetGridWindow(),
                                wxPoint(first.x + 10, first.y + first.height / 2));
                wxWindow& leftEnd = *page.partButton(BarStylePart::LeftEndpoint);
                qvtest::clickAt(leftEnd, wxPoint(leftEnd.GetSize().x / 2, leftEnd.GetSize().y / 2));
                ASSERT_TRUE(qvtest::waitUntil(
                    [&] { return page.selectedPart() == BarStylePart::LeftEndpoint; }));
                wxCheckBox& show = *page.endpointShowBox();
                if (!show.GetValue()) {
                    qvtest::clickAt(show, wxPoint(6, show.GetSize().y / 2));
                    ASSERT_TRUE(qvtest::waitUntil([&] { return show.GetValue(); }));
                }
                styleName = page.barList()->GetCellValue(0, 0);
                endBefore = o.document->getProject()->activeLayout()->bar(styleName)->leftEndpoint;
                wxSpinCtrl& size = *page.endpointSizeControl();
                wxChoice& shape = *page.endpointShapeChoice();
                const int shapeShown = shape.GetSelection();
                const std::size_t before = messages().size();

                qvtest::clickAt(size, textOf(size));
                ASSERT_TRUE(keysOn(size));
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText("250");
                qvtest::pressKey(WXK_TAB, wxMOD_SHIFT);
                ASSERT_TRUE(keysOn(show));
                qvtest::waitForQuiet();
                EXPECT_EQ(messages().size(), before);
                EXPECT_TRUE(marked(size));

                qvtest::pressKey(WXK_SPACE);
                EXPECT_TRUE(toldOnce(before, refusal));
                EXPECT_TRUE(show.GetValue());
                EXPECT_EQ(size.GetTextValue(), "250");
                EXPECT_TRUE(keysOn(size));

                ASSERT_TRUE(tabTo(shape));
                qvtest::pressKey(shapeShown + 1 < int(shape.GetCount()) ? WXK_DOWN : WXK_UP);
                EXPECT_TRUE(toldOnce(before + 1, refusal));
                EXPECT_EQ(shape.GetSelection(), shapeShown);
                EXPECT_EQ(size.GetTextValue(), "250");
                EXPECT_TRUE(keysOn(size));

                qvtest::clickAt(size, upArrowOf(size));
                EXPECT_TRUE(toldOnce(before + 2, refusal));
                EXPECT_EQ(size.GetTextValue(), "250");
                EXPECT_TRUE(show.GetValue());
                qvtest::saveWindowPicture(d, "bar-endpoint-size-refused");

                ASSERT_TRUE(keysOn(size));
                qvtest::pressKey('A', wxMOD_CONTROL);
                qvtest::typeText("25");
                EXPECT_FALSE(marked(size));
                qvtest::pressKey(WXK_RETURN);
                EXPECT_TRUE(qvtest::waitUntil([&] { return !window.IsModal(); }));
                EXPECT_EQ(window.GetReturnCode(), wxID_OK);
                EXPECT_EQ(messages().size(), before + 3);
            })});
    ASSERT_FALSE(styleName.empty());
    const BarEndpointInfo& end =
        o.document->getProject()->activeLayout()->bar(styleName)->leftEndpoint;
    EXPECT_EQ(end.width, 25);
    EXPECT_EQ(end.height, 25);
    EXPECT_EQ(end.fillKind, BarFillKind::Vector);
    EXPECT_EQ(end.shape, endBefore.shape);
}

// Import CSV over a file of two activities: 400 typed as the workdays per
// year (at most 365), then 6 as the workdays per week and Tab. The week's
// change sets the year from it, but not over the text typed: the year
// stays 400, shown refused, and nothing is told; nor when 4 is typed as
// the week and a click takes the keys back to the year. Import then
// refuses the year; Escape closes.
TEST_F(RefusedCases, AnotherFieldsChangeSetsNothingOverTextRefused)
{
    QV_REQUIRE_REAL_INPUT();
    qvtest::TempDir folder;
    const wxString path = folder.at("activities.csv");
    {
        wxFile file(path, wxFile::write);
        ASSERT_TRUE(file.Write("ID,Description,Duration\r\nA1,Dig,3\r\nA2,Pour,2\r\n"));
    }
    qvtest::ModalScript script({live([&](wxDialog& d) {
        auto& year = *dynamic_cast<wxSpinCtrl*>(d.FindWindow(CsvImportDlg::ID_DAYS_PER_YEAR));
        auto& week = *dynamic_cast<wxSpinCtrl*>(d.FindWindow(CsvImportDlg::ID_DAYS_PER_WEEK));
        const std::size_t before = messages().size();
        qvtest::clickAt(year, textOf(year));
        ASSERT_TRUE(keysOn(year));
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("400");
        qvtest::clickAt(week, textOf(week));
        ASSERT_TRUE(keysOn(week));
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("6");
        qvtest::pressKey(WXK_TAB);
        ASSERT_TRUE(qvtest::waitUntil([&] { return !keysWithin(week); }));
        qvtest::waitForQuiet();
        EXPECT_EQ(week.GetValue(), 6);
        EXPECT_EQ(year.GetTextValue(), "400");
        EXPECT_TRUE(marked(year));
        EXPECT_EQ(messages().size(), before);
        qvtest::saveWindowPicture(d, "csv-year-refused-kept");

        // The week typed again, then a click back into the year: the
        // week's change comes as the keys arrive there, and sets nothing
        // over the year's text either.
        qvtest::clickAt(week, textOf(week));
        ASSERT_TRUE(keysOn(week));
        qvtest::pressKey('A', wxMOD_CONTROL);
        qvtest::typeText("4");
        qvtest::clickAt(year, textOf(year));
        ASSERT_TRUE(keysOn(year));
        EXPECT_EQ(week.GetValue(), 4);
        EXPECT_EQ(year.GetTextValue(), "400");
        EXPECT_EQ(messages().size(), before);

        wxWindow& import = *d.FindWindow(wxID_OK);
        qvtest::clickAt(import, wxPoint(import.GetSize().x / 2, import.GetSize().y / 2));
        EXPECT_TRUE(toldOnce(before, "\"400\" is not a whole number from 0 to 365."));
        EXPECT_TRUE(d.IsModal());
        EXPECT_TRUE(keysOn(year));
        EXPECT_EQ(year.GetTextValue(), "400");
        EXPECT_TRUE(closesOnEscape(d));
    })});
    CsvImportDlg csv(path, o.view->getFrameWindow(), 10000, "Import CSV");
    EXPECT_EQ(csv.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(script.shown(), 1u);
}

// Schedule > Begin Update: text that is no date typed as the update's date,
// Tab (nothing told, the text kept and shown refused), then a day chosen
// on the date's calendar, opened with a click on its button: that is the
// user's own input to the field, which takes the day and is no longer
// shown refused; nothing is told.
TEST_F(RefusedCases, ADayChosenOnTheCalendarReplacesTextRefused)
{
    QV_REQUIRE_REAL_INPUT();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(frame && qvtest::waitForActive(*frame));
    runMenu(o, viewcmd::BeginUpdate, {live([&](wxDialog& d) {
                wxDatePickerCtrl& picker = *dynamic_cast<BeginUpdateDlg&>(d).datePicker();
                wxTextCtrl& text = *textFieldOf(picker);
                const std::size_t before = messages().size();
                qvtest::typeIntoPicker(picker, "13/45/2025");
                qvtest::pressKey(WXK_TAB);
                ASSERT_TRUE(qvtest::waitUntil([&] { return !keysWithin(text); }));
                qvtest::waitForQuiet();
                EXPECT_TRUE(marked(text));
                ASSERT_TRUE(qvtest::popUp(picker));
                // The day after the one the calendar shows, chosen.
                qvtest::pressKey(WXK_RIGHT);
                qvtest::pressKey(WXK_RETURN);
                ASSERT_TRUE(qvtest::waitUntil([&] { return !popupShown(picker); }));
                qvtest::waitForQuiet();
                EXPECT_NE(text.GetValue(), "13/45/2025");
                EXPECT_TRUE(typedDateOf(picker).has_value()) << text.GetValue();
                EXPECT_FALSE(marked(text));
                EXPECT_EQ(messages().size(), before);
                EXPECT_TRUE(closesOnEscape(d));
            })});
}

// The network's field of a node's duration, opened with a double click on
// the node's second text: it opens with the duration selected whole; a
// letter or a shifted sign typed over it leaves the text and its selection
// as they were (its filter stopped them only once the entry had erased the
// selection for them); a digit replaces it. Escape leaves the duration.
TEST_F(RefusedCases, TheNodesDurationFieldKeepsItsTextForARefusedKey)
{
    QV_REQUIRE_REAL_INPUT();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(frame && qvtest::waitForActive(*frame));
    dialogtest::sendMenu(*o.view->getFrameWindow(), viewcmd::ShowNetwork);
    dialogtest::pump();
    ASSERT_EQ(o.view->getViewType(), 1);
    ProjectViewVisualWindow& canvas = *o.view->getVisualWindow();
    o.view->scrollToActivity(o.manager->findActivity("A100"), true);
    canvas.Refresh();
    std::optional<wxPoint> duration;
    ASSERT_TRUE(qvtest::waitUntil([&] {
        for (const auto& region : canvas.regions().regions()) {
            const auto* node = region->kind() == MouseRegion::NetworkActivity
                                   ? static_cast<const MR_NetworkActivity*>(region.get())
                                   : nullptr;
            const auto* text =
                node && node->activity() && node->activity()->getId() == "A100"
                    ? dynamic_cast<const MR_Rectangle*>(node->part(MR_NetworkActivity::SecondText))
                    : nullptr;
            if (text)
                duration = canvas.toDevice(int(text->x() + text->width() / 2),
                                           int(text->y() + text->height() / 2));
        }
        return duration.has_value();
    }));
    qvtest::doubleClickAt(canvas, *duration);
    ASSERT_TRUE(qvtest::waitUntil([&] { return o.view->textEditor() != nullptr; }));
    wxTextCtrl& field = *o.view->textEditor();
    ASSERT_TRUE(keysOn(field));
    ASSERT_EQ(field.GetValue(), "5");
    const auto selected = [&field] {
        long from = -1, to = -1;
        field.GetSelection(&from, &to);
        return std::make_pair(from, to);
    };
    EXPECT_EQ(selected(), std::make_pair(0L, 1L));
    for (const char* typed : {"Q", "x", "%"}) {
        SCOPED_TRACE(typed);
        qvtest::typeText(typed);
        EXPECT_EQ(field.GetValue(), "5");
        EXPECT_EQ(selected(), std::make_pair(0L, 1L));
    }
    qvtest::typeText("7");
    EXPECT_EQ(field.GetValue(), "7");
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_TRUE(qvtest::waitUntil([&] { return o.view->textEditor() == nullptr; }));
    EXPECT_EQ(o.manager->findActivity("A100")->duration().count, 5);
}

// File > New: text that is no date typed as the project's start, Tab (the
// text kept, shown refused). Then the field's own menu, opened with a
// right-click (it holds the keys while it is open): Select All and Paste of a good date put that date
// in, no longer refused; Select All and Delete leave the field empty;
// Insert Emoji puts an emoji in; a good date dragged from another field and
// dropped on the emptied field stands. Each is the user's own input to the
// field: it stands, nothing told, no text put back.
TEST_F(RefusedCases, WhatTheFieldsMenuOrADropPutsInStands)
{
    QV_REQUIRE_REAL_INPUT();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(frame && qvtest::waitForActive(*frame));
    runMenu(o, wxID_NEW, {live([&](wxDialog& d) {
                wxDatePickerCtrl& picker = *dynamic_cast<NewProject&>(d).startControl();
                wxTextCtrl& text = *textFieldOf(picker);
                const wxString good = text.GetValue();
                ASSERT_TRUE(typedDateOf(picker).has_value()) << good;
                const std::size_t before = messages().size();
                const auto refusedAndLeft = [&] {
                    qvtest::typeIntoPicker(picker, "13/45/2025");
                    qvtest::pressKey(WXK_TAB);
                    ASSERT_TRUE(qvtest::waitUntil([&] { return !keysWithin(text); }));
                    qvtest::waitForQuiet();
                    ASSERT_TRUE(marked(text));
                };

                {
                    SCOPED_TRACE("Paste");
                    refusedAndLeft();
                    ASSERT_TRUE(untypedinput::putOnClipboard(good));
                    ASSERT_TRUE(untypedinput::chooseFromEntryMenu(text, "Select All"));
                    ASSERT_TRUE(untypedinput::chooseFromEntryMenu(text, "Paste"));
                    EXPECT_EQ(text.GetValue(), good);
                    EXPECT_FALSE(marked(text));
                }
                {
                    SCOPED_TRACE("Delete");
                    refusedAndLeft();
                    ASSERT_TRUE(untypedinput::chooseFromEntryMenu(text, "Select All"));
                    ASSERT_TRUE(untypedinput::chooseFromEntryMenu(text, "Delete"));
                    EXPECT_EQ(text.GetValue(), "");
                    EXPECT_TRUE(marked(text));
                }
                {
                    SCOPED_TRACE("a drop on the emptied field");
                    ASSERT_TRUE(untypedinput::dropText(text, good));
                    EXPECT_EQ(text.GetValue(), good);
                    EXPECT_FALSE(marked(text));
                }
                {
                    SCOPED_TRACE("Insert Emoji");
                    refusedAndLeft();
                    ASSERT_TRUE(untypedinput::chooseFromEntryMenu(text, "Select All"));
                    ASSERT_TRUE(untypedinput::insertEmoji(text));
                    EXPECT_NE(text.GetValue(), "13/45/2025");
                    EXPECT_FALSE(text.GetValue().empty());
                    EXPECT_TRUE(marked(text));
                    qvtest::saveWindowPicture(d, "new-project-emoji-kept");
                }
                qvtest::waitForQuiet();
                EXPECT_EQ(messages().size(), before);
                EXPECT_TRUE(closesOnEscape(d));
            })});
}

// Format > Bars, the first style's centre bar: 250 (the height is 0 to
// 100) pasted into its height from the field's menu, the keys elsewhere:
// shown refused at once, nothing told. A click on Show is then refused once
// with the reason, Show's tick as it was and the keys in the height (the
// tick stayed changed while the bar was still shown, and OK wrote it so).
// Select All and Delete from its menu leave it empty, refused still; 25
// typed and OK store the height 25, the bar still shown.
TEST_F(RefusedCases, AHeightPastedFromTheFieldsMenuIsRefusedAsTyped)
{
    QV_REQUIRE_REAL_INPUT();
    const wxString refusal = "\"250\" is not a whole number from 0 to 100.";
    wxString styleName;
    bool shownBefore = false;
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(frame && qvtest::waitForActive(*frame));
    runMenu(o, viewcmd::FormatBars, {live([&](wxDialog& d) {
                auto& window = dynamic_cast<OptionsWindow&>(d);
                auto& page = *dynamic_cast<FormatBars*>(window.page(OptionsWindow::Bars));
                const wxRect first = page.barList()->CellToRect(0, 0);
                qvtest::clickAt(*page.barList()->GetGridWindow(),
                                wxPoint(first.x + 10, first.y + first.height / 2));
                wxWindow& centre = *page.partButton(BarStylePart::CenterBar);
                qvtest::clickAt(centre, wxPoint(centre.GetSize().x / 2, centre.GetSize().y / 2));
                ASSERT_TRUE(qvtest::waitUntil(
                    [&] { return page.selectedPart() == BarStylePart::CenterBar; }));
                styleName = page.barList()->GetCellValue(0, 0);
                wxCheckBox& show = *page.centerShowBox();
                wxSpinCtrl& height = *page.centerHeightControl();
                shownBefore = show.GetValue();
                const wxString heightBefore = height.GetTextValue();
                wxWindow* keys = qvtest::realFocus();
                ASSERT_NE(keys, nullptr);
                ASSERT_NE(keys, &height);
                const std::size_t before = messages().size();

                ASSERT_TRUE(untypedinput::putOnClipboard("250"));
                ASSERT_TRUE(untypedinput::chooseFromEntryMenu(height, "Select All"));
                ASSERT_TRUE(untypedinput::chooseFromEntryMenu(height, "Paste"));
                EXPECT_EQ(height.GetTextValue(), "250");
                EXPECT_TRUE(marked(height));
                EXPECT_EQ(messages().size(), before);

                qvtest::clickAt(show, wxPoint(6, show.GetSize().y / 2));
                EXPECT_TRUE(toldOnce(before, refusal));
                EXPECT_EQ(show.GetValue(), shownBefore);
                EXPECT_EQ(height.GetTextValue(), "250");
                EXPECT_TRUE(keysOn(height));
                qvtest::saveWindowPicture(d, "bar-height-pasted-refused");

                // Emptied from the field's menu: empty text is refused too,
                // and stands; 25 typed is taken.
                ASSERT_TRUE(untypedinput::chooseFromEntryMenu(height, "Select All"));
                ASSERT_TRUE(untypedinput::chooseFromEntryMenu(height, "Delete"));
                EXPECT_EQ(height.GetTextValue(), "");
                EXPECT_TRUE(marked(height));
                qvtest::clickAt(height, untypedinput::textPoint(height));
                ASSERT_TRUE(keysOn(height));
                qvtest::typeText("25");
                EXPECT_FALSE(marked(height));
                wxWindow& ok = *d.FindWindow(wxID_OK);
                qvtest::clickAt(ok, wxPoint(ok.GetSize().x / 2, ok.GetSize().y / 2));
                EXPECT_TRUE(qvtest::waitUntil([&] { return !window.IsModal(); }));
                EXPECT_EQ(window.GetReturnCode(), wxID_OK);
                EXPECT_EQ(messages().size(), before + 1);
                (void)heightBefore;
            })});
    ASSERT_FALSE(styleName.empty());
    const BarInfo& bar = o.document->getProject()->activeLayout()->bar(styleName)->bar;
    EXPECT_EQ(bar.shape != BarShape::None, shownBefore);
    EXPECT_EQ(bar.height, 25);
}

// Format > Columns, the first column chosen in the list; then on the Rows
// page a number the field refuses, typed, and the keys moved on; back on
// the Columns page, the first column's heading in the preview dragged past
// the middle of the second. The press is refused once with the Rows
// field's reason (its page brought forward, the keys in it): no column
// moves, the first column stays chosen (the list's refill during the drag
// was taken for the user's, told mid-drag, and the chosen row lost).
TEST_F(RefusedCases, AHeadingDraggedOverTextRefusedOnAnotherPageIsRefused)
{
    QV_REQUIRE_REAL_INPUT();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(frame && qvtest::waitForActive(*frame));
    runMenu(o, viewcmd::FormatColumns, {live([&](wxDialog& d) {
                auto& window = dynamic_cast<OptionsWindow&>(d);
                auto& page = *dynamic_cast<FormatColumns*>(window.page(OptionsWindow::Columns));
                wxListCtrl& list = *page.columnList();
                ASSERT_GE(list.GetItemCount(), 2);
                wxRect row;
                ASSERT_TRUE(list.GetItemRect(0, row));
                qvtest::clickAt(list, wxPoint(row.x + 10, row.y + row.height / 2));
                ASSERT_TRUE(qvtest::waitUntil([&] { return list.GetSelectedItemCount() == 1; }));
                const wxString firstName = list.GetItemText(0);
                wxSpinCtrl* field = nullptr;
                wxString over, reason;
                refuseOnRowsPage(window, field, over, reason);
                if (!field)
                    return;
                turnTo(d, OptionsWindow::Columns);
                const std::size_t before = messages().size();

                const auto& columns = page.working().columns();
                const wxString firstKind = FormatColumns::displayName(columns[0].column);
                wxScrolledWindow& preview = *page.preview();
                const int y = preview.GetClientSize().y / 3;
                const wxPoint start(1 + int(columns[0].width) / 2, y);
                const wxPoint past(1 + int(columns[0].width) + 1 + int(columns[1].width) / 2 + 12,
                                   y);
                qvtest::moveTo(preview, start);
                qvtest::pressButton();
                for (int step = 1; step <= 6; ++step)
                    qvtest::moveTo(preview, start + (past - start) * step / 6);
                qvtest::releaseButton();
                EXPECT_TRUE(toldOnce(before, reason));
                EXPECT_EQ(FormatColumns::displayName(page.working().columns()[0].column),
                          firstKind);
                EXPECT_EQ(list.GetItemText(0), firstName);
                EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
                expectBackInRowsField(d, *field, over);
                EXPECT_TRUE(closesOnEscape(d));
            })});
}

// Format > Columns with no row of its list current; on the Rows page a
// number the field refuses; back on Columns, a click on a row of the list.
// The click is refused once and the list is left as it was: no row chosen
// and none current (the row clicked stayed current, and the keys, once in
// the list, started from it).
TEST_F(RefusedCases, ARowClickedOverTextRefusedOnAnotherPageLeavesNoRowCurrent)
{
    QV_REQUIRE_REAL_INPUT();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(frame && qvtest::waitForActive(*frame));
    runMenu(o, viewcmd::FormatColumns, {live([&](wxDialog& d) {
                auto& window = dynamic_cast<OptionsWindow&>(d);
                auto& page = *dynamic_cast<FormatColumns*>(window.page(OptionsWindow::Columns));
                wxListCtrl& list = *page.columnList();
                ASSERT_GE(list.GetItemCount(), 3);
                const auto current = [&] {
                    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
                };
                wxSpinCtrl* field = nullptr;
                wxString over, reason;
                refuseOnRowsPage(window, field, over, reason);
                if (!field)
                    return;
                turnTo(d, OptionsWindow::Columns);
                // The list given the keys makes its first row current, as
                // the page turned here gives them: taken away again.
                if (current() >= 0)
                    list.SetItemState(current(), 0, wxLIST_STATE_FOCUSED);
                ASSERT_EQ(current(), -1);
                ASSERT_EQ(list.GetSelectedItemCount(), 0);
                const std::size_t before = messages().size();

                wxRect row;
                ASSERT_TRUE(list.GetItemRect(2, row));
                qvtest::clickAt(list, wxPoint(row.x + 10, row.y + row.height / 2));
                EXPECT_TRUE(toldOnce(before, reason));
                EXPECT_EQ(current(), -1);
                EXPECT_EQ(list.GetSelectedItemCount(), 0);
                expectBackInRowsField(d, *field, over);
                EXPECT_TRUE(closesOnEscape(d));
            })});
}

// Format > Organization, a code's row chosen by a click on its name; then
// on the Rows page a number the field refuses, typed, and the keys moved
// on; back on the Organization page, a press on another row where the row
// answers the mouse itself: its band between its texts, its name, its
// Shown box. Each press is refused once with the Rows field's reason (its
// page brought forward, the keys back in it): the highlight stays on the
// row chosen, the box as it was (the band and the name moved the
// highlight without a word).
TEST_F(RefusedCases, APressOnAnOrganizationRowOverTextRefusedOnAnotherPageIsRefused)
{
    QV_REQUIRE_REAL_INPUT();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(frame && qvtest::waitForActive(*frame));
    runMenu(o, viewcmd::FormatOrganization, {live([&](wxDialog& d) {
                auto& window = dynamic_cast<OptionsWindow&>(d);
                auto& page = *dynamic_cast<FormatOrganization*>(
                    window.page(OptionsWindow::Organization));
                turnTo(d, OptionsWindow::Organization);
                ASSERT_GE(page.rowCount(), 3u);
                wxWindow& list = page.rowsWindow();
                const auto middleOf = [](wxWindow& w) {
                    return wxPoint(w.GetSize().x / 2, w.GetSize().y / 2);
                };
                qvtest::clickAt(*page.row(0).code, middleOf(*page.row(0).code));
                ASSERT_TRUE(qvtest::waitUntil([&] { return page.selectedRow() == 0; }));
                wxSpinCtrl* field = nullptr;
                wxString over, reason;
                refuseOnRowsPage(window, field, over, reason);
                if (!field)
                    return;
                const FormatOrganization::Row& other = page.row(2);
                const bool shown = other.shown->GetValue();
                const struct {
                    const char* what;
                    std::function<void()> press;
                } kPresses[] = {
                    {"the band between its texts",
                     [&] {
                         const wxRect code = other.code->GetRect();
                         const wxRect face = other.face->GetRect();
                         qvtest::clickAt(list, wxPoint((code.GetRight() + face.GetLeft()) / 2,
                                                       code.y + code.height / 2));
                     }},
                    {"its name", [&] { qvtest::clickAt(*other.code, middleOf(*other.code)); }},
                    {"its Shown box",
                     [&] { qvtest::clickAt(*other.shown, wxPoint(10, other.shown->GetSize().y / 2)); }},
                };
                for (const auto& press : kPresses) {
                    SCOPED_TRACE(press.what);
                    turnTo(d, OptionsWindow::Organization);
                    const std::size_t before = messages().size();
                    press.press();
                    EXPECT_TRUE(toldOnce(before, reason));
                    EXPECT_EQ(page.selectedRow(), 0);
                    EXPECT_EQ(other.shown->GetValue(), shown);
                    expectBackInRowsField(d, *field, over);
                }
                EXPECT_TRUE(closesOnEscape(d));
            })});
}

// Tools > Filters, Near Critical, Edit Filter, Add New: two criteria, the
// second with only its Field choice. `abc` typed into the first's Value,
// then a press on the second's Field choice, a toolkit control that opens
// its list at the press: refused once with the Value's reason, no list
// opened, the first row still chosen, the keys back in its Value.
TEST_F(RefusedCases, APressOnAChoiceInAnotherCriterionsRowOverTextRefusedIsRefused)
{
    QV_REQUIRE_REAL_INPUT();
    auto* frame = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(o.view->getFrameWindow()));
    ASSERT_TRUE(frame && qvtest::waitForActive(*frame));
    const auto middleOf = [](wxWindow& w) {
        return wxPoint(w.GetSize().x / 2, w.GetSize().y / 2);
    };
    bool edited = false;
    runMenu(o, viewcmd::Filters,
            {live([&](wxDialog& d) {
                 auto& filters = dynamic_cast<Filters&>(d);
                 wxListBox& available = *filters.availableList();
                 const int near = available.FindString("Near Critical", true);
                 ASSERT_NE(near, wxNOT_FOUND);
                 available.EnsureVisible(near);
                 qvtest::waitForQuiet();
                 const int rowHeight =
                     available.GetClientSize().y / std::max(1, available.GetCountPerPage());
                 qvtest::clickAt(available, wxPoint(20, (near - available.GetTopItem()) * rowHeight +
                                                            rowHeight / 2));
                 ASSERT_EQ(available.GetSelection(), near);
                 wxWindow& edit = *filters.button(10004);
                 qvtest::clickAt(edit, middleOf(edit));
                 EXPECT_TRUE(qvtest::waitForActive(d));
                 EXPECT_TRUE(closesOnEscape(d));
             }),
             live([&](wxDialog& d) {
                 edited = true;
                 auto& editor = dynamic_cast<EditFilterWnd&>(d);
                 FieldListCtrl& grid = *editor.grid();
                 ASSERT_EQ(grid.getRowCount(), 1u);
                 wxWindow& add = *d.FindWindow(10004);
                 qvtest::clickAt(add, middleOf(add));
                 ASSERT_TRUE(qvtest::waitUntil([&] { return grid.getRowCount() == 2; }));
                 qvtest::waitForQuiet();
                 const wxString first = grid.getRowId(0);
                 auto* value = dynamic_cast<wxTextCtrl*>(grid.getRow(first).getControl("Value 1"));
                 auto* choice = dynamic_cast<wxChoice*>(grid.getRow(grid.getRowId(1)).getControl("Field"));
                 ASSERT_TRUE(value && choice);
                 qvtest::clickAt(*value, middleOf(*value));
                 ASSERT_TRUE(keysOn(*value));
                 ASSERT_TRUE(qvtest::waitUntil([&] { return grid.getSelectedRowId() == first; }));
                 qvtest::pressKey('A', wxMOD_CONTROL);
                 qvtest::typeText("abc");
                 ASSERT_TRUE(qvtest::waitUntil([&] { return value->GetValue() == "abc"; }));
                 qvtest::waitForQuiet();
                 const std::size_t before = messages().size();
                 qvtest::clickAt(*choice, middleOf(*choice));
                 EXPECT_TRUE(toldOnce(before, "\"abc\" is not a number."));
                 gboolean listShown = TRUE;
                 g_object_get(choice->GetHandle(), "popup-shown", &listShown, nullptr);
                 EXPECT_FALSE(listShown) << "the choice opened its list";
                 if (listShown)
                     qvtest::pressKey(WXK_ESCAPE);
                 EXPECT_EQ(grid.getSelectedRowId(), first);
                 EXPECT_TRUE(keysOn(*value));
                 EXPECT_EQ(value->GetValue(), "abc");
                 EXPECT_TRUE(closesOnEscape(d));
             })});
    EXPECT_TRUE(edited);
}

}  // namespace refusedtextcases
