// Text a field refuses, against what the window around it does, under
// real keys and clicks: the controls next to a bar endpoint's size, which
// reload the page, and another field whose change sets the refused one.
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
#include <wx/spinctrl.h>

#include "chart/mouseregions.h"
#include "chart/networkregions.h"
#include "dialogs/beginupdatedlg.h"
#include "dialogs/csvimportdlg.h"
#include "dialogs/formatbars.h"
#include "dialogs/optionswindow.h"
#include "keysteps.h"
#include "layout/barstyle.h"
#include "layout/layoutdata.h"
#include "modalscript.h"
#include "pickerinput.h"
#include "picture.h"
#include "project/projectdata.h"
#include "realinput.h"
#include "schedulefixture.h"
#include "tempdir.h"
#include "view/directvisualtextctrl.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"
#include "view/visualwindow.h"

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

}  // namespace refusedtextcases
