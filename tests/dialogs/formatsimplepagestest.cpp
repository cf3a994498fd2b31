// The Rows, Critical, Dates and Network pages of the Format window: filled
// from the active layout, set and applied as one undoable change, Cancel
// leaving the layout alone.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontpicker.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "app/projectdocument.h"
#include "dialogs/fontdescriptionpicker.h"
#include "dialogs/formatcritical.h"
#include "dialogs/formatdatedlg.h"
#include "dialogs/formatnetworkdiagram.h"
#include "dialogs/formatrows.h"
#include "dialogs/optionswindow.h"
#include "formatfixture.h"
#include "layout/layoutdata.h"
#include "layout/layoutsettings.h"
#include "model/activity.h"
#include "organize/barorganization.h"
#include "project/projectdata.h"
#include "view/projectview.h"

namespace formatsimplepagestest {

using formattest::FormatFixture;

namespace {

// Page cannot be deduced from the arguments, so a caller names it, as in
// pageOf<FormatRows>(window, OptionsWindow::Rows), and the index has to belong to that class for
// the cast to succeed. Each callback fetches the page again from the window it is given.
template <class Page>
Page& pageOf(OptionsWindow& window, int index)
{
    auto* page = dynamic_cast<Page*>(window.page(index));
    EXPECT_NE(page, nullptr);
    return *page;
}

// Adds nothing to FormatFixture. TEST_F takes the suite name from the fixture class, so this puts
// the tests of this file in a suite of their own.
class FormatPages : public FormatFixture {};

}  // namespace

// Opens the page three times: OK with a size, OK with the automatic choice, then Cancel just to
// look. Only the two OKs leave a command, which is why two undos lead back to the size of 18.
TEST_F(FormatPages, RowsStoreTheSizeAndTheAutomaticChoice)
{
    runFormat(OptionsWindow::Rows, [](OptionsWindow& window) {
        auto& rows = pageOf<FormatRows>(window, OptionsWindow::Rows);
        // A new layout: custom rows of 18.
        EXPECT_FALSE(rows.automaticButton()->GetValue());
        EXPECT_TRUE(rows.customButton()->GetValue());
        EXPECT_EQ(rows.sizeControl()->GetValue(), 18);
        EXPECT_TRUE(rows.sizeControl()->IsEnabled());
        EXPECT_GT(FormatFixture::screenshot(window, OptionsWindow::Rows, "format-rows.png"), 4u);
        formattest::spin(*rows.sizeControl(), 30);
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_EQ(layout().customRowSize(), 30);
    EXPECT_FALSE(layout().autoRowSizing());
    // The size is checked in the layout and again as the lane height of the project's bar
    // organization, because applying the page has to reach both.
    EXPECT_EQ(document->getProject()->barOrganization().laneHeight(), 30.0);
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(commandCount(), 1u);
    EXPECT_EQ(lastCommandName(), "Format");

    // "Automatic" is stored too, and shows again when the page reopens.
    runFormat(OptionsWindow::Rows, [](OptionsWindow& window) {
        auto& rows = pageOf<FormatRows>(window, OptionsWindow::Rows);
        formattest::pick(*rows.automaticButton());
        // Checked before OK is pressed: the size field reacts to the radio button at once, while
        // the window is still open.
        EXPECT_FALSE(rows.sizeControl()->IsEnabled());
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_TRUE(layout().autoRowSizing());
    // Choosing automatic sizing does not wipe the custom size. The 30 of the first OK stays stored
    // beside the flag.
    EXPECT_EQ(layout().customRowSize(), 30);
    runFormat(OptionsWindow::Rows, [](OptionsWindow& window) {
        auto& rows = pageOf<FormatRows>(window, OptionsWindow::Rows);
        EXPECT_TRUE(rows.automaticButton()->GetValue());
        EXPECT_FALSE(rows.sizeControl()->IsEnabled());
        // Cancel keeps this look at the page out of the history; an extra command here would shift
        // the two undos below.
        qvtest::pressButton(window, wxID_CANCEL);
    });

    // Undo runs backwards through the OKs: the first takes back the automatic choice, the second
    // the size, from 30 to 18, and the lane height with it.
    undo();
    EXPECT_FALSE(layout().autoRowSizing());
    undo();
    EXPECT_EQ(layout().customRowSize(), 18);
    EXPECT_EQ(document->getProject()->barOrganization().laneHeight(), 18.0);
}

// Goes through a cancelled opening, an OK with the longest path and an OK back to total float. The
// second OK starts from what the first one stored, so the order of the blocks matters.
TEST_F(FormatPages, CriticalWritesMethodThresholdColourAndKinds)
{
    const LayoutFormat before = format();
    // Cancel first: nothing changes, nothing to undo.
    runFormat(OptionsWindow::Critical, [](OptionsWindow& window) {
        auto& page = pageOf<FormatCritical>(window, OptionsWindow::Critical);
        EXPECT_EQ(page.GetId(), 10008);
        EXPECT_TRUE(page.atMostButton()->GetValue());
        EXPECT_EQ(page.thresholdControl()->GetValue(), 0);
        EXPECT_EQ(page.unitText()->GetLabel(), "Days ");
        for (wxCheckBox* box :
             {page.tasksBox(), page.milestonesBox(), page.endpointsBox(), page.relationshipsBox()})
            EXPECT_TRUE(box->GetValue());
        EXPECT_GT(FormatFixture::screenshot(window, OptionsWindow::Critical, "format-critical.png"),
                  4u);
        // Gives Cancel something to throw away; without an edit the checks below would pass even
        // if Cancel stored the page.
        formattest::spin(*page.thresholdControl(), 7);
        qvtest::pressButton(window, wxID_CANCEL);
    });
    // Compares the whole format and not just the threshold, so a change to a setting of another
    // page would show up too.
    EXPECT_EQ(format(), before);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(commandCount(), 0u);

    // The colour chooser answers with a colour.
    const size_t shown =
        runFormat(OptionsWindow::Critical,
                  [](OptionsWindow& window) {
                      auto& page = pageOf<FormatCritical>(window, OptionsWindow::Critical);
                      formattest::spin(*page.thresholdControl(), 5);
                      formattest::pick(*page.longestPathButton());
                      // Opens the colour chooser on top of the Format window. The callback in the
                      // list passed after this one answers it, and the steps below go on once it
                      // has closed.
                      qvtest::pressButton(page, FormatCritical::ID_COLOUR);
                      formattest::check(*page.milestonesBox(), false);
                      formattest::check(*page.relationshipsBox(), false);
                      qvtest::pressButton(window, wxID_OK);
                  },
                  {[](wxDialog& dialog) {
                      formattest::chooseInNativeColourDialog(dialog, wxColour(10, 200, 30));
                  }});
    // Two dialogs were shown: the Format window and the colour chooser opened from it.
    EXPECT_EQ(shown, 2u);
    EXPECT_EQ(layout().criticalityMethod(), LongestPathCriticality);
    EXPECT_EQ(layout().criticalThreshold(), 5);
    EXPECT_EQ(layout().criticalColor(), wxColour(10, 200, 30));
    // Two boxes were unticked and two left alone, alternating, so a box wired to its neighbour's
    // setting would fail one of these four checks.
    EXPECT_TRUE(layout().criticalTasks());
    EXPECT_FALSE(layout().criticalMilestones());
    EXPECT_TRUE(layout().criticalEndpoints());
    EXPECT_FALSE(layout().criticalRelationships());
    EXPECT_EQ(commandCount(), 1u);

    // Back to total float: the threshold kept while the longest path was
    // used decides again, counted in the activity's own span.
    runFormat(OptionsWindow::Critical, [](OptionsWindow& window) {
        auto& page = pageOf<FormatCritical>(window, OptionsWindow::Critical);
        EXPECT_TRUE(page.longestPathButton()->GetValue());
        // The 5 was stored although the longest path was chosen in the same OK, so it is still
        // there to be used when the method changes back.
        EXPECT_EQ(page.thresholdControl()->GetValue(), 5);
        formattest::pick(*page.atMostButton());
        qvtest::pressButton(window, wxID_OK);
    });
    // One activity on the threshold and one just past it: with a limit of 5 days, a float of 5 is
    // critical and a float of 6 is not, which pins the comparison to "at most".
    Activity five("A10", schedule::Day), six("A20", schedule::Day);
    five.setTotalFloat({5, schedule::Day});
    six.setTotalFloat({6, schedule::Day});
    EXPECT_TRUE(layout().isCritical(five));
    EXPECT_FALSE(layout().isCritical(six));

    // One undo for each of the two OKs. The cancelled opening left no command, so this returns to
    // the format copied at the start.
    undo();
    undo();
    EXPECT_EQ(format(), before);
}

TEST_F(FormatPages, CriticalKeepsAThresholdItsFieldCannotShow)
{
    // A file may hold a negative threshold: only negative float is
    // critical. OK without touching the field keeps it.
    layout().setCriticalThreshold(-1);
    runFormat(OptionsWindow::Critical, [](OptionsWindow& window) {
        auto& page = pageOf<FormatCritical>(window, OptionsWindow::Critical);
        // The field shows 0 for the stored -1, so what is displayed and what is stored differ from
        // the moment the page opens.
        EXPECT_EQ(page.thresholdControl()->GetValue(), 0);
        // Another setting is changed so that OK has something to write. The threshold must come
        // through that write as -1 and not as the 0 on display.
        formattest::check(*page.tasksBox(), false);
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_EQ(layout().criticalThreshold(), -1);
    EXPECT_FALSE(layout().criticalTasks());
}

// A line height from a file beyond the field's range 1 to 10000 shows as
// the nearest height the field holds, and OK stores that height.
TEST_F(FormatPages, NetworkStoresTheLineHeightItsFieldShows)
{
    // Below the range, above it, and negative: 0 and -5 are both raised to 1, and 20000 is lowered
    // to 10000.
    const struct {
        int32_t stored;
        int shown;
    } cases[] = {{0, 1}, {20000, 10000}, {-5, 1}};
    for (const auto& c : cases) {
        // The same checks run for each case, so the stored height is added to failure messages to
        // tell which round failed.
        SCOPED_TRACE(c.stored);
        NetworkStyle style = layout().networkStyle();
        style.lineHeight = c.stored;
        // Set directly on the layout, past the field's limits, as a value from a file would be.
        // Each round overwrites the height the round before left.
        layout().setNetworkStyle(style);
        runFormat(OptionsWindow::Network, [&](OptionsWindow& window) {
            auto& page = pageOf<FormatNetworkDiagram>(window, OptionsWindow::Network);
            EXPECT_EQ(page.lineHeightControl()->GetValue(), c.shown);
            qvtest::pressButton(window, wxID_OK);
        });
        // OK stores the shown height even though the field was not touched, unlike the critical
        // threshold, which keeps a value its field cannot show.
        EXPECT_EQ(layout().networkStyle().lineHeight, c.shown);
    }
}

// The previews are read after the choices and before OK, so they have to follow the controls and
// not the stored format. The choices build on one another, so the expected texts depend on their
// order.
TEST_F(FormatPages, DatesPreviewEachChoiceAndApplyTheFormat)
{
    // Today is 4 March 2024 (the shell's clock).
    runFormat(OptionsWindow::Dates, [](OptionsWindow& window) {
        auto& page = pageOf<FormatDateDlg>(window, OptionsWindow::Dates);
        EXPECT_EQ(page.datePreview()->GetLabel(), "03/04/24");
        EXPECT_EQ(page.timePreview()->GetLabel(), "12:00AM");
        EXPECT_EQ(page.orderChoice()->GetStringSelection(), "Month/Day/Year");
        EXPECT_EQ(page.dateSeparatorChoice()->GetStringSelection(), "/");
        EXPECT_EQ(page.timeSeparatorChoice()->GetStringSelection(), ":");

        formattest::choose(*page.dateSeparatorChoice(), "<None>");
        formattest::choose(*page.orderChoice(), "Year/Month/Day");
        formattest::check(*page.fullYearBox(), true);
        // Year, month and day with no separator and a four-digit year: 2024, 03 and 04 run
        // together.
        EXPECT_EQ(page.datePreview()->GetLabel(), "20240304");

        formattest::choose(*page.dateSeparatorChoice(), "<Space>");
        formattest::choose(*page.orderChoice(), "Day/Month");
        formattest::choose(*page.monthFormatChoice(), "Full Name");
        // The order Day/Month leaves the year out although the full year box is still ticked.
        EXPECT_EQ(page.datePreview()->GetLabel(), "04 March");

        formattest::check(*page.militaryBox(), true);
        // Midnight, shown as 12:00AM before, becomes 00:00 on the 24-hour clock, and the date
        // preview stays as it was.
        EXPECT_EQ(page.timePreview()->GetLabel(), "00:00");
        EXPECT_EQ(page.datePreview()->GetLabel(), "04 March");
        formattest::choose(*page.timeSeparatorChoice(), ".");
        EXPECT_EQ(page.timePreview()->GetLabel(), "00.00");
        EXPECT_GT(FormatFixture::screenshot(window, OptionsWindow::Dates, "format-dates.png"), 4u);
        qvtest::pressButton(window, wxID_OK);
    });
    const DateFormat& dates = layout().getDateFormat();
    EXPECT_EQ(dates.order(), DateFormat::DM);
    EXPECT_EQ(dates.dateSeparator(), " ");
    EXPECT_EQ(dates.monthFormat(), DateFormat::Full);
    // Stored as ticked even though the chosen order shows no year, so the choice is not lost if an
    // order with a year is picked later.
    EXPECT_TRUE(dates.fullYear());
    EXPECT_TRUE(dates.military());
    EXPECT_EQ(dates.timeSeparator(), ".");
    // The project's dates follow the layout.
    EXPECT_EQ(document->getProject()->formatDate(
                  boost::posix_time::ptime(boost::gregorian::date(2024, 8, 29))),
              "29 August");
    // All the date and time choices were made under one OK, so a single undo brings back the
    // default format.
    undo();
    EXPECT_EQ(layout().getDateFormat(), DateFormat());
}

TEST_F(FormatPages, DatesKeepASeparatorNoItemStandsFor)
{
    DateFormat odd;
    odd.setDateSeparator("|");
    layout().setDateFormat(odd);
    runFormat(OptionsWindow::Dates, [](OptionsWindow& window) {
        auto& page = pageOf<FormatDateDlg>(window, OptionsWindow::Dates);
        // The list has no item for "|", so nothing is selected. OK must take that as "leave the
        // separator alone" and not as an empty one.
        EXPECT_EQ(page.dateSeparatorChoice()->GetSelection(), wxNOT_FOUND);
        // A change elsewhere on the page makes OK write a new date format, into which the old
        // separator has to be carried over.
        formattest::choose(*page.monthFormatChoice(), "Abbreviated Name");
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_EQ(layout().getDateFormat().dateSeparator(), "|");
    EXPECT_EQ(layout().getDateFormat().monthFormat(), DateFormat::Abbreviated);
}

TEST_F(FormatPages, NetworkWritesFontsColoursAndLineHeight)
{
    const NetworkStyle before = layout().networkStyle();
    // Opening and confirming without a change keeps the fonts as they are
    // described, even a face this computer lacks.
    runFormat(OptionsWindow::Network, [](OptionsWindow& window) {
        auto& page = pageOf<FormatNetworkDiagram>(window, OptionsWindow::Network);
        EXPECT_EQ(page.lineHeightControl()->GetValue(), 40);
        EXPECT_EQ(page.completedButton()->getColour(), wxColour(0, 174, 250));
        EXPECT_EQ(page.noncriticalButton()->getColour(), wxColour(174, 250, 0));
        EXPECT_GT(FormatFixture::screenshot(window, OptionsWindow::Network, "format-network.png"),
                  4u);
        qvtest::pressButton(window, wxID_OK);
    });
    EXPECT_EQ(layout().networkStyle(), before);
    // OK marks the document modified even when no setting differs, while the history gets no
    // command.
    EXPECT_TRUE(document->IsModified());
    // Nothing changed: nothing to undo.
    EXPECT_EQ(commandCount(), 0u);

    runFormat(OptionsWindow::Network,
              [](OptionsWindow& window) {
                  auto& page = pageOf<FormatNetworkDiagram>(window, OptionsWindow::Network);
                  formattest::pickFont(*page.nodeFontPicker(),
                                       wxFont(11, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                              wxFONTWEIGHT_BOLD, false, "DejaVu Sans Mono"));
                  qvtest::pressButton(page, FormatNetworkDiagram::ID_NONCRITICAL);
                  // Held to the field's range.
                  formattest::spin(*page.lineHeightControl(), 20000);
                  qvtest::pressButton(window, wxID_OK);
              },
              {[](wxDialog& dialog) {
                  formattest::chooseInNativeColourDialog(dialog, wxColour(200, 0, 0));
              }});
    const NetworkStyle after = layout().networkStyle();
    // The description font and the completed colour were not touched, and must come through an OK
    // that replaces their neighbours.
    EXPECT_EQ(after.descriptionFont, before.descriptionFont);
    EXPECT_EQ(after.nodeFont.face, "DejaVu Sans Mono");
    EXPECT_EQ(after.nodeFont.points, 11);
    EXPECT_EQ(after.nodeFont.weight, FontWeight::Bold);
    EXPECT_EQ(after.completedDurationColour, before.completedDurationColour);
    EXPECT_EQ(after.noncriticalDurationColour, wxColour(200, 0, 0));
    // The 20000 entered above was held to the field's upper limit of 10000, and that is what gets
    // stored.
    EXPECT_EQ(after.lineHeight, 10000);
    EXPECT_EQ(commandCount(), 1u);
    undo();
    EXPECT_EQ(layout().networkStyle(), before);

    // Cancel after a change of colour leaves the layout's colour.
    runFormat(OptionsWindow::Network,
              [](OptionsWindow& window) {
                  auto& page = pageOf<FormatNetworkDiagram>(window, OptionsWindow::Network);
                  // The colour chooser itself is answered with a colour; it is the Format window
                  // around it that is cancelled, so the picked colour must not have reached the
                  // layout yet.
                  qvtest::pressButton(page, FormatNetworkDiagram::ID_COMPLETED);
                  qvtest::pressButton(window, wxID_CANCEL);
              },
              {[](wxDialog& dialog) {
                  formattest::chooseInNativeColourDialog(dialog, wxColour(1, 1, 1));
              }});
    EXPECT_EQ(layout().networkStyle(), before);
}

}  // namespace formatsimplepagestest
