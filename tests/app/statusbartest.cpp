// The main status bar: its five fields, the 1% rule of the progress gauge,
// the panels' places, the date under the pointer, and help texts that
// never overwrite what the view wrote.
#include <gtest/gtest.h>
#include <wx/docmdi.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include "app/mainquorviaframe.h"
#include "app/mainstatusbar.h"
#include "app/projectdocument.h"
#include "app/quorviastatusbar.h"
#include "project/projectdata.h"
#include "shellfixture.h"

namespace statusbartest {

using shelltest::Shell;

namespace {

// Checks that the application-wide accessor and the main frame agree on one bar. Call it after
// start(), and use the reference only while the shell's frame exists.
QuorviaStatusBar& barOf(Shell& shell)
{
    QuorviaStatusBar* bar = quorviaStatusBar();
    EXPECT_NE(bar, nullptr);
    EXPECT_EQ(bar, shell.frame().GetStatusBar());
    return *bar;
}

// Sends the size event by hand in addition to SetSize(). ProcessEvent() runs the handlers before
// it returns, so the caller can measure the panels at once without waiting for the event loop.
void resize(wxWindow& window, const wxSize& size)
{
    window.SetSize(size);
    wxSizeEvent event(size, window.GetId());
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST(StatusBar, HasFiveFieldsWithTheDatePanelOnTheLast)
{
    Shell shell;
    shell.start();
    QuorviaStatusBar& bar = barOf(shell);
    EXPECT_EQ(bar.GetFieldsCount(), 5);
    // Negative widths are shares of the space that the fixed fields leave over: field 2 gets twice
    // as much as field 0. The last field is fixed at 115 pixels.
    EXPECT_EQ(bar.GetStatusWidth(0), -1);
    EXPECT_EQ(bar.GetStatusWidth(2), -2);
    EXPECT_EQ(bar.GetStatusWidth(4), 115);
    EXPECT_FALSE(bar.progressPanel()->IsShown());
    EXPECT_FALSE(bar.isCursorDateShown());

    // Two sizes in turn, so panels that were placed once and never moved again would fail on at
    // least one of them.
    for (const wxSize& size : {wxSize(900, 24), wxSize(1400, 30)}) {
        SCOPED_TRACE(size.GetWidth());
        resize(bar, size);
        wxRect progress;
        wxRect date;
        ASSERT_TRUE(bar.GetFieldRect(3, progress));
        ASSERT_TRUE(bar.GetFieldRect(4, date));
        // Deflate(2) takes two pixels off each side, so a field of 100 by 20 holds a panel of 96
        // by 16. The date panel fills its field completely.
        EXPECT_EQ(bar.progressPanel()->GetRect(), progress.Deflate(2));
        EXPECT_EQ(bar.datePanel()->GetRect(), date);
        wxRect field2;
        ASSERT_TRUE(bar.GetFieldRect(2, field2));
        EXPECT_LE(field2.GetRight(), bar.datePanel()->GetRect().GetLeft());
    }
}

TEST(StatusBar, GaugeMovesOnlyByMoreThanOnePercent)
{
    Shell shell;
    shell.start();
    QuorviaStatusBar& bar = barOf(shell);
    bar.setProgressText("Pasting (activities)");
    bar.showProgress();
    EXPECT_TRUE(bar.progressPanel()->IsShown());
    EXPECT_EQ(bar.progressCaption()->GetLabel(), "Pasting (activities)");

    bar.setProgressRange(1000);
    std::vector<int> moves;
    // Offers every value once and records those at which the gauge really moved, by comparing its
    // position before and after the call.
    for (int value = 0; value <= 1000; ++value) {
        const int before = bar.gauge()->GetValue();
        bar.setProgress(value);
        if (bar.gauge()->GetValue() != before)
            moves.push_back(value);
    }
    // Worked by hand from the double quotients: 11/1000 - 0 is the first
    // step above 0.01, 21/1000 - 11/1000 the next, and so on.
    ASSERT_GE(moves.size(), 7u);
    // The steps vary between 10 and 11 because of rounding in the doubles: 0.021 - 0.011 comes out
    // just above 0.01, but 0.031 - 0.021 does not, so the move after 21 waits for 32.
    EXPECT_EQ(std::vector<int>(moves.begin(), moves.begin() + 7),
              (std::vector<int>{11, 21, 32, 42, 53, 63, 74}));
    // Steps of 11 throughout would give 90 moves, and steps of 10 after the first 11 would give
    // 99; the rounding puts the count between them.
    EXPECT_EQ(moves.size(), 98u);

    // Backwards or by a little: where it stands.
    const int at = bar.gauge()->GetValue();
    // The first call is a step backwards, the second one of 5/1000, which is half a percent and
    // below the threshold.
    bar.setProgress(at - 100);
    bar.setProgress(at + 5);
    EXPECT_EQ(bar.gauge()->GetValue(), at);

    // A second stage starts from the caption and the gauge where they are.
    bar.setProgressText("Pasting (relationships)");
    EXPECT_EQ(bar.progressCaption()->GetLabel(), "Pasting (relationships)");
    bar.hideProgress();
    EXPECT_FALSE(bar.progressPanel()->IsShown());

    // A range of nothing never moves the gauge.
    bar.setProgressRange(0);
    bar.setProgress(5);
    // The gauge stood far from zero earlier in the test, so this also requires that it has been
    // brought back to the start by now.
    EXPECT_EQ(bar.gauge()->GetValue(), 0);
}

TEST(StatusBar, DateUnderThePointerInTheProjectsFormat)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    QuorviaStatusBar& bar = barOf(shell);
    ASSERT_EQ(shell.views.size(), 1u);
    auto* document = wxDynamicCast(shell.views[0]->GetDocument(), ProjectDocument);
    ASSERT_NE(document, nullptr);

    const boost::posix_time::ptime time(boost::gregorian::date(2024, 3, 6),
                                        boost::posix_time::hours(10));
    bar.setCursorDate(shell.views[0], time);
    EXPECT_TRUE(bar.isCursorDateShown());
    // Compares with the project's own formatting, so the test does not depend on one date format.
    // The next check rules out that both texts are merely empty.
    EXPECT_EQ(bar.dateText()->GetLabel(), document->getProject()->formatDate(time));
    EXPECT_FALSE(bar.dateText()->GetLabel().empty());

    bar.setCursorDate(shell.views[0], boost::posix_time::not_a_date_time);
    EXPECT_FALSE(bar.isCursorDateShown());
    EXPECT_EQ(bar.dateText()->GetLabel(), "");

    // Sets the date again first, because the invalid time above has already hidden it and
    // clearCursorDate() would have nothing to do.
    bar.setCursorDate(shell.views[0], time);
    bar.clearCursorDate();
    EXPECT_FALSE(bar.isCursorDateShown());
}

// By default a wxWidgets frame writes the help text of a highlighted menu item into its status
// bar. Each way of triggering that is tried here, and the three texts must survive all of them.
TEST(StatusBar, HelpTextsLeaveWhatTheViewWrote)
{
    Shell shell;
    shell.start({shell.makeFile("plan.qvx")});
    QuorviaStatusBar& bar = barOf(shell);
    bar.SetStatusText("Layout 1", 0);
    bar.SetStatusText("Storepoint 1", 1);
    bar.SetStatusText("1 of 1 activity visible", 2);

    // Holds the bar by reference, so each call reads the texts as they are at that moment.
    const auto unchanged = [&bar] {
        return bar.GetStatusText(0) == "Layout 1" && bar.GetStatusText(1) == "Storepoint 1" &&
               bar.GetStatusText(2) == "1 of 1 activity visible";
    };

    // A menu item of the main frame, with its help text.
    wxMenuEvent frameItem(wxEVT_MENU_HIGHLIGHT, wxID_NEW);
    frameItem.SetEventObject(&shell.frame());
    shell.frame().GetEventHandler()->ProcessEvent(frameItem);
    EXPECT_TRUE(unchanged()) << bar.GetStatusText(0);

    // One of the project window's menus.
    auto* child = dynamic_cast<wxDocMDIChildFrame*>(shell.views[0]->GetFrame());
    ASSERT_NE(child, nullptr);
    // The child frame takes ownership of the menu bar, and the bar that of its menu, so neither is
    // deleted here.
    auto* menus = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(wxID_SAVE, "&Save", "Save the project under its name.");
    file->Append(wxID_SAVEAS, "Save &As...");
    menus->Append(file, "&File");
    child->SetMenuBar(menus);
    // Save has a help text and Save As has none. Both matter, since an empty help text could wipe
    // a field just as a real one could replace it.
    for (const int id : {wxID_SAVE, wxID_SAVEAS}) {
        wxMenuEvent childItem(wxEVT_MENU_HIGHLIGHT, id);
        childItem.SetEventObject(child);
        child->GetEventHandler()->ProcessEvent(childItem);
        EXPECT_TRUE(unchanged()) << id << ": " << bar.GetStatusText(0);
    }

    // The pointer over a tool.
    shell.frame().toolbar()->OnMouseEnter(wxID_NEW);
    EXPECT_TRUE(unchanged()) << bar.GetStatusText(0);
    // Checked again after pumping, in case a help text is written by a later event and not within
    // the call.
    shelltest::pump();
    EXPECT_TRUE(unchanged()) << bar.GetStatusText(0);

    // Closing the project empties the fields.
    shell.docs().CloseDocuments(true);
    for (int field = 0; field < 5; ++field)
        EXPECT_EQ(bar.GetStatusText(field), "") << field;
}

}  // namespace statusbartest
