// The printed range of the network view: a bar that starts before the
// range is drawn on paper as on screen, from the page's left edge to its
// finish, its completed part only as far as its work done reaches. A range
// whose start lies after its finish is told and prints no page.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include "layout/layoutdata.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "print/printcommands.h"
#include "print/quorviaprintout.h"
#include "printfixture.h"
#include "project/projectdata.h"
#include "tempdir.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace printrangetest {

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using printtest::PaperPrinter;
using printtest::PrintShell;

// The right-most column of `area` holding a pixel that `is` takes; -1 when
// none does.
template <class Test>
int rightmost(const wxImage& page, wxRect area, Test is)
{
    area.Intersect(wxRect(page.GetSize()));
    for (int x = area.GetRight(); x >= area.x; --x)
        for (int y = area.y; y <= area.GetBottom(); ++y)
            if (is(page.GetRed(x, y), page.GetGreen(x, y), page.GetBlue(x, y)))
                return x;
    return -1;
}

bool near(int r, int g, int b, const wxColour& colour)
{
    return std::abs(r - colour.Red()) <= 12 && std::abs(g - colour.Green()) <= 12 &&
           std::abs(b - colour.Blue()) <= 12;
}

// One task of twenty days on the 5 Day calendar from Monday 4 March 2024,
// started then with ten days of work done by the data date (18 March), in
// the network view.
ProjectView& startedTask(PrintShell& shell)
{
    ProjectDocument* document = shell.newProject(1);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    ActivityManager& schedule = pvtest::ViewShell::scheduleOf(document);
    Activity& task = *schedule.findActivity("A1");
    task.setDuration({20, schedule::Day});
    task.setAtCompletionDuration({20, schedule::Day});
    task.setActualStart(ptime(date(2024, 3, 4), boost::posix_time::hours(8)));
    EXPECT_TRUE(task.setRemainingDuration({10, schedule::Day}));
    view.project()->shownStorepoint()->dataDate = ptime(date(2024, 3, 18));
    view.updateViews(0x180e);
    view.switchViewType(1);
    pvtest::pump();
    return view;
}

TEST(PrintedRange, ABarStartedBeforeTheRangeEndsAtItsFinish)
{
    PrintShell shell;
    ProjectView& view = startedTask(shell);
    const Activity& task = *view.activityManager()->findActivity("A1");
    ASSERT_TRUE(task.isStarted());
    const date finish = task.currentFinish().date();
    ASSERT_GT(finish, date(2024, 3, 18));
    // The critical task's bar, as the network draws it.
    const wxColour critical = view.activeLayout()->criticalColor();

    // From Thursday 14 March, eight days into the work, to the project
    // finish, with a week of buffer at each end: the chart starts on 7
    // March, after the task.
    PageLayoutSettings settings;
    settings.reset("Started before the range");
    settings.rangeStartChoice = CustomChoice;
    settings.customStart = ptime(date(2024, 3, 14));
    settings.footerPages = PageLayoutSettings::NoPages;
    view.activeLayout()->setPageLayout(settings);

    PaperPrinter paper(view);
    setPrintRunner(
        [&](wxWindow*, wxPrintout& printout, wxPrintDialogData&) { return paper.print(printout); });
    printtest::command(view, viewcmd::Print);
    ASSERT_EQ(paper.jobs(), 1);
    ASSERT_EQ(paper.pages().size(), 1u);
    const wxImage& page = paper.pages()[0];
    printtest::keepPage(page, "print-network-bar-started-before-range.png");
    const wxRect chart = paper.regions()[0].chart;

    // The chart runs from 7 March (the start less the buffer) to the
    // finish and seven days more; the work done reaches 18 March.
    const date chartStart(2024, 3, 7);
    const double perDay = chart.width / double((finish - chartStart).days() + 7);
    const int doneEnds = chart.x + static_cast<int>(11 * perDay);
    const int barEnds = chart.x + static_cast<int>((finish - chartStart).days() * perDay);

    // The bar's band: the rows where its colour shows right of the data
    // date.
    int top = -1, bottom = -1;
    for (int y = chart.y; y <= chart.GetBottom(); ++y)
        for (int x = doneEnds + 10; x < barEnds - 10; ++x)
            if (near(page.GetRed(x, y), page.GetGreen(x, y), page.GetBlue(x, y), critical)) {
                top = top < 0 ? y : top;
                bottom = y;
            }
    ASSERT_GE(top, 0) << "the bar shows nowhere between its work done and its finish";
    const wxRect band(chart.x, top, chart.width, bottom - top + 1);
    EXPECT_LE(band.height, 8);

    const int bar = rightmost(page, band, [&](int r, int g, int b) {
        return near(r, g, b, critical);
    });
    EXPECT_LE(bar, barEnds + 2) << "the bar runs past its finish";
    // The work done, under the pale shading before the data date: blue
    // stands out of it.
    const int done = rightmost(page, band, [&](int r, int g, int b) {
        return b > 180 && r < 140 && b - r >= 80;
    });
    ASSERT_GE(done, chart.x) << "the work done is drawn";
    EXPECT_NEAR(done, doneEnds, perDay + 2) << "the work done runs past the data date";
}

// A range that starts after it finishes: the printout says why and has no
// page to print; the PDF is not written.
TEST(PrintedRange, AStartAfterTheFinishIsToldAndPrintsNothing)
{
    PrintShell shell;
    ProjectView& view = startedTask(shell);
    PageLayoutSettings settings;
    settings.reset("Backwards");
    settings.rangeStartChoice = CustomChoice;
    settings.customStart = ptime(date(2025, 1, 6));
    view.activeLayout()->setPageLayout(settings);

    shell.notifier.clear();
    PaperPrinter paper(view);
    setPrintRunner(
        [&](wxWindow*, wxPrintout& printout, wxPrintDialogData&) { return paper.print(printout); });
    printtest::command(view, viewcmd::Print);
    EXPECT_TRUE(paper.pages().empty());
    ASSERT_EQ(shell.notifier.messages().size(), 1u);
    EXPECT_TRUE(shell.notifier.messages()[0].message.StartsWith(
        "The print range starts on 01/06/2025, after it finishes on "))
        << shell.notifier.messages()[0].message;

    shell.notifier.clear();
    qvtest::TempDir dir;
    const wxString pdf = dir.at("range.pdf");
    wxString error;
    EXPECT_EQ(printToPdf(view, pdf, &error), -1);
    EXPECT_TRUE(error.StartsWith("The print range starts on 01/06/2025")) << error;
    EXPECT_FALSE(wxFileExists(pdf));
}

}  // namespace

}  // namespace printrangetest
