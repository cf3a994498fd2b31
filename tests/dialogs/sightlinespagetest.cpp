// The Sightlines page: rows enabled by their check boxes, every setting
// written on OK as one undoable change, and settings the controls cannot
// show (a grid of hours, a line type of another program) kept.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "app/colorbutton.h"
#include "app/projectdocument.h"
#include "dialogs/optionswindow.h"
#include "dialogs/sightlinespanel.h"
#include "formatfixture.h"
#include "layout/layoutdata.h"

namespace sightlinespagetest {

using formattest::FormatFixture;

namespace {

// Works the Sightlines page through its own controls and compares the layout's SightLines from
// before and after. Each test opens the options window with runFormat, whose callback finds the
// page with pageOf, changes controls and closes the window with OK or Cancel. The checks on the
// layout, the history and the document follow once runFormat has returned.
SightlinesPanel& pageOf(OptionsWindow& window)
{
    return *dynamic_cast<SightlinesPanel*>(window.page(OptionsWindow::Sightlines));
}

// FormatFixture supplies the document, the layout and the undo helpers; the subclass only gives
// these tests a suite name of their own.
class SightlinesPage : public FormatFixture {};

}  // namespace

TEST_F(SightlinesPage, ShowsTheLayoutAndEnablesRowsByTheirBoxes)
{
    runFormat(OptionsWindow::Sightlines, [](OptionsWindow& window) {
        SightlinesPanel& page = pageOf(window);
        using Row = SightlinesPanel::Row;
        // A new layout: start, finish and data date lines shown, today's
        // not; major lines every year, minor every month.
        EXPECT_TRUE(page.row(Row::ProjectStart).shown->GetValue());
        EXPECT_FALSE(page.row(Row::Today).shown->GetValue());
        // A row that is switched off disables its settings but not its box, which must stay usable
        // to switch the row on again.
        EXPECT_FALSE(page.row(Row::Today).colour->IsEnabled());
        EXPECT_FALSE(page.row(Row::Today).lineType->IsEnabled());
        EXPECT_EQ(page.row(Row::ProjectStart).lineType->GetStringSelection(), "Dotted");
        EXPECT_EQ(page.row(Row::Major).lineType->GetStringSelection(), "Short Dash");
        EXPECT_EQ(page.row(Row::Major).unit->GetStringSelection(), "Years");
        EXPECT_EQ(page.row(Row::Minor).unit->GetStringSelection(), "Months");
        EXPECT_EQ(page.row(Row::Major).spread->GetValue(), 1);
        EXPECT_EQ(page.row(Row::ProjectFinish).colour->getColour(), wxColour(213, 95, 74));
        EXPECT_EQ(page.nonWorkBackgroundButton()->getColour(), wxColour(250, 250, 250));
        // The picture is taken before any box is clicked, so it shows the page as it opens.
        EXPECT_GT(
            FormatFixture::screenshot(window, OptionsWindow::Sightlines, "format-sightlines.png"),
            4u);

        // The click alone must disable the row's controls, without OK.
        formattest::check(*page.row(Row::Major).shown, false);
        // The controls have different pointer types, and a braced list in a range-for needs one
        // common type, hence the casts.
        for (wxWindow* control : {static_cast<wxWindow*>(page.row(Row::Major).colour),
                                  static_cast<wxWindow*>(page.row(Row::Major).lineType),
                                  static_cast<wxWindow*>(page.row(Row::Major).every),
                                  static_cast<wxWindow*>(page.row(Row::Major).spread),
                                  static_cast<wxWindow*>(page.row(Row::Major).unit)})
            EXPECT_FALSE(control->IsEnabled());
        formattest::check(*page.row(Row::Today).shown, true);
        EXPECT_TRUE(page.row(Row::Today).lineType->IsEnabled());
        EXPECT_TRUE(page.nonWorkBorderButton()->IsEnabled());
        qvtest::pressButton(window, wxID_CANCEL);
    });
    EXPECT_EQ(commandCount(), 0u);
    // Major's box was cleared before Cancel, so a value still true shows that the page changes its
    // controls and not the layout.
    EXPECT_TRUE(layout().getSightlines().majorShown);
    EXPECT_FALSE(document->IsModified());
}

TEST_F(SightlinesPage, OkWritesEveryRowAndUndoPutsThemBack)
{
    // This is a copy, so it keeps the old values after OK has changed the layout.
    const SightLines before = layout().getSightlines();
    runFormat(OptionsWindow::Sightlines,
              [](OptionsWindow& window) {
                  SightlinesPanel& page = pageOf(window);
                  using Row = SightlinesPanel::Row;
                  formattest::check(*page.row(Row::Today).shown, true);
                  formattest::choose(*page.row(Row::Today).lineType, "Dot Dash");
                  formattest::check(*page.row(Row::ProjectStart).shown, false);
                  // With the unit chosen next, this makes a minor line every 2 weeks in place of
                  // every month.
                  formattest::spin(*page.row(Row::Minor).spread, 2);
                  formattest::choose(*page.row(Row::Minor).unit, "Weeks");
                  formattest::choose(*page.row(Row::Major).lineType, "Solid");
                  // The press opens a further modal dialog, which the last argument of runFormat
                  // answers with the colour 9, 8, 7. OK is pressed on the window only after that.
                  qvtest::pressButton(page, SightlinesPanel::ID_NONWORK_BORDER);
                  qvtest::pressButton(window, wxID_OK);
              },
              {[](wxDialog& dialog) {
                  formattest::chooseInNativeColourDialog(dialog, wxColour(9, 8, 7));
              }});
    const SightLines after = layout().getSightlines();
    EXPECT_TRUE(after.todayShown);
    EXPECT_EQ(after.todayLineType(), "Dot Dash");
    // A line switched off keeps its colour and type.
    EXPECT_FALSE(after.projectStartShown);
    EXPECT_EQ(after.projectStartLineColour(), before.projectStartLineColour());
    EXPECT_EQ(after.projectStartLineType(), before.projectStartLineType());
    EXPECT_EQ(after.minorSpread, 2);
    EXPECT_EQ(after.minorUnit, schedule::Week);
    EXPECT_EQ(after.majorLineType(), "Solid");
    EXPECT_EQ(after.nonWorkBorderColour(), wxColour(9, 8, 7));
    // The background button was not pressed, so picking a border colour must leave the background
    // alone.
    EXPECT_EQ(after.nonWorkBackgroundColour(), before.nonWorkBackgroundColour());
    // Seven settings were changed above, yet the history gains one command, so a single undo has
    // to restore them all.
    EXPECT_EQ(commandCount(), 1u);
    EXPECT_TRUE(document->IsModified());

    undo();
    // The whole value is compared, not just the changed settings, so an undo that also disturbed
    // another one would show.
    EXPECT_EQ(layout().getSightlines(), before);
    redo();
    EXPECT_EQ(layout().getSightlines(), after);
}

TEST_F(SightlinesPage, KeepsUnitsAndLineTypesItCannotShow)
{
    // The grid of hours a finer project may hold: before, any OK stored
    // months in its place.
    SightLines lines = layout().getSightlines();
    lines.majorUnit = schedule::Hour;
    lines.minorUnit = schedule::Minute;
    lines.majorSpread = 0;
    lines.setTodayLineType("Zigzag");
    // The values go straight into the layout, not through a command, and before the window opens,
    // so the page fills itself from them.
    layout().setSightLines(lines);

    runFormat(OptionsWindow::Sightlines, [](OptionsWindow& window) {
        SightlinesPanel& page = pageOf(window);
        using Row = SightlinesPanel::Row;
        // The choices keep what they showed before the filling.
        EXPECT_EQ(page.row(Row::Major).unit->GetStringSelection(), "Months");
        EXPECT_EQ(page.row(Row::Minor).unit->GetStringSelection(), "Days");
        EXPECT_EQ(page.row(Row::Today).lineType->GetStringSelection(), "Solid");
        // One real change makes OK write something. Without it the kept values below would prove
        // nothing, as nothing might have been stored.
        formattest::check(*page.row(Row::ProjectFinish).shown, false);
        qvtest::pressButton(window, wxID_OK);
    });
    SightLines after = layout().getSightlines();
    // The choice read Months while the layout held hours. What an untouched control shows must not
    // be taken for the setting.
    EXPECT_EQ(after.majorUnit, schedule::Hour);
    EXPECT_EQ(after.minorUnit, schedule::Minute);
    EXPECT_EQ(after.majorSpread, 0);
    EXPECT_EQ(after.todayLineType(), "Zigzag");
    EXPECT_FALSE(after.projectFinishShown);

    // Picking a unit stores it.
    runFormat(OptionsWindow::Sightlines, [](OptionsWindow& window) {
        SightlinesPanel& page = pageOf(window);
        // The choice stands on Months only for want of an entry for hours; moving it to Days is a
        // real pick and replaces the stored unit.
        formattest::choose(*page.row(SightlinesPanel::Major).unit, "Days");
        qvtest::pressButton(window, wxID_OK);
    });
    after = layout().getSightlines();
    EXPECT_EQ(after.majorUnit, schedule::Day);
    // Minor's choice showed Days but was not touched, so its minutes outlive the second OK too.
    // Keeping or storing is decided row by row.
    EXPECT_EQ(after.minorUnit, schedule::Minute);
}

}  // namespace sightlinespagetest
