// A project whose first activity starts weeks after the project start the
// schedule stores: File > Print puts the stored start (less the buffer) at
// the chart's left edge, so the chart's project-start line is on paper; the
// footer's "Start Date:" and the Page Layout dialog's date box name the
// stored start too, as the reports do, and its "Finish Date:" the last day
// of work, as the table, Page Layout and Project Info name it.
#include <gtest/gtest.h>
#include <wx/regex.h>
#include <wx/textctrl.h>

#include "app/projectdocument.h"
#include "command/projectviewupdatehints.h"
#include "dialogs/pagelayoutdlg.h"
#include "dialogs/projectinfo.h"
#include "layout/column.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "modalscript.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "model/storepoint.h"
#include "print/printcommands.h"
#include "print/quorviaprintout.h"
#include "printfixture.h"
#include "tempdir.h"
#include "view/projectview.h"
#include "view/viewcommandids.h"

namespace projectstarttest {

namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using printtest::PrintShell;

const wxColour kStartLine(0, 174, 250);
const wxColour kFinishLine(213, 95, 74);

// A1 (2 days), A2 (3 days) and A3 (4 days) in a chain on the "5 Day"
// calendar, A1 held to start no earlier than Monday 1 April 2024: four weeks
// after the project start the schedule stores, Monday 4 March. The chain
// ends on Thursday 11 April.
ProjectView& lateFirstActivity(PrintShell& shell)
{
    ProjectDocument* document = shell.newProject(3);
    ProjectView& view = *pvtest::ViewShell::viewOf(document);
    ActivityManager& schedule = pvtest::ViewShell::scheduleOf(document);
    Activity values = *schedule.findActivity("A1");
    values.setConstraint(Constraint(Constraint::StartNoEarlier, ptime(date(2024, 4, 1))));
    schedule.updateActivity(values);
    view.updateViews(UpdateMask::RowsChanged | UpdateMask::Reschedule);
    pvtest::pump();
    PageLayoutSettings settings;
    settings.reset("Late first activity");
    view.activeLayout()->setPageLayout(settings);
    return view;
}

// The column of `area` where `colour` shows most; -1 when it does not show.
int columnOf(const wxImage& page, const wxColour& colour, const wxRect& area)
{
    int best = -1;
    long most = 0;
    for (int x = area.x; x <= area.GetRight(); ++x) {
        const long n = printtest::countColour(page, colour, wxRect(x, area.y, 1, area.height));
        if (n > most) {
            most = n;
            best = x;
        }
    }
    return most >= 20 ? best : -1;
}

TEST(PrintedProjectStart, RangeAndFooterStartAtTheStoredStart)
{
    PrintShell shell;
    ProjectView& view = lateFirstActivity(shell);
    Storepoint& storepoint = *view.activeLayout()->storepoint();
    ASSERT_EQ(storepoint.projectStart(), ptime(date(2024, 3, 4)));
    ASSERT_EQ(view.activityManager()->projectStart(), ptime(date(2024, 4, 1)))
        << "the first activity starts four weeks after the project start";

    printtest::PaperPrinter paper(view);
    setPrintRunner(
        [&](wxWindow*, wxPrintout& printout, wxPrintDialogData&) { return paper.print(printout); });
    printtest::command(view, viewcmd::Print);
    ASSERT_EQ(paper.jobs(), 1);
    ASSERT_EQ(paper.pages().size(), 1u);
    const wxImage& page = paper.pages()[0];
    printtest::keepPage(page, "print-stored-project-start.png");

    // The printed range runs from 7 days before the stored start (Monday
    // 26 February) to 7 days after the finish (Thursday 18 April, end of
    // day): 53 days. The project-start line lies 7 of them inside the
    // chart's left edge, the finish line as far inside its right edge.
    const wxRect chart = paper.regions()[0].chart;
    const int start = columnOf(page, kStartLine, chart);
    const int finish = columnOf(page, kFinishLine, chart);
    ASSERT_GE(start, chart.x) << "the project-start line is on the page";
    ASSERT_GE(finish, chart.x) << "the project-finish line is on the page";
    EXPECT_NEAR(double(start - chart.x) / chart.width, 7.0 / 53, 0.006);
    EXPECT_NEAR(start - chart.x, chart.GetRight() - finish, 4);

    // The footer names the stored start, in the layout's date format.
    qvtest::TempDir dir;
    ASSERT_GT(printToPdf(view, dir.at("late.pdf")), 0);
    const wxString text = printtest::pdfText(dir.at("late.pdf"), dir.at("late.txt"));
    ASSERT_FALSE(text.empty()) << "pdftotext ran";
    wxRegEx startDate("Start Date: +([0-9/]+)");
    ASSERT_TRUE(startDate.Matches(text)) << text;
    EXPECT_EQ(startDate.GetMatch(text, 1), "03/04/24");
}

TEST(PrintedProjectStart, FooterFinishIsTheLastDayOfWork)
{
    PrintShell shell;
    ProjectView& view = lateFirstActivity(shell);
    qvtest::TempDir dir;
    ASSERT_GT(printToPdf(view, dir.at("finish.pdf")), 0);
    const wxString text = printtest::pdfText(dir.at("finish.pdf"), dir.at("finish.txt"));
    ASSERT_FALSE(text.empty()) << "pdftotext ran";
    // The chain's last day of work is Thursday 11 April, as the table's
    // finish column and the reports name it, not the Friday after.
    wxRegEx finishDate("Finish Date: +([0-9/]+)");
    ASSERT_TRUE(finishDate.Matches(text)) << text;
    EXPECT_EQ(finishDate.GetMatch(text, 1), "04/11/24");
}

// A project without activities finishes where it starts: the footer names
// its start day, Monday 4 March 2024, for both dates.
TEST(PrintedProjectStart, FooterOfAnEmptyProjectFinishesOnItsStartDay)
{
    PrintShell shell;
    ProjectView& view = *pvtest::ViewShell::viewOf(shell.newProject(0));
    ASSERT_EQ(view.activityManager()->activityCount(), 0u);
    PageLayoutSettings settings;
    settings.reset("Empty");
    view.activeLayout()->setPageLayout(settings);
    qvtest::TempDir dir;
    ASSERT_GT(printToPdf(view, dir.at("empty.pdf")), 0);
    const wxString text = printtest::pdfText(dir.at("empty.pdf"), dir.at("empty.txt"));
    ASSERT_FALSE(text.empty()) << "pdftotext ran";
    wxRegEx startDate("Start Date: +([0-9/]+)");
    wxRegEx finishDate("Finish Date: +([0-9/]+)");
    ASSERT_TRUE(startDate.Matches(text)) << text;
    EXPECT_EQ(startDate.GetMatch(text, 1), "03/04/24");
    ASSERT_TRUE(finishDate.Matches(text)) << text;
    EXPECT_EQ(finishDate.GetMatch(text, 1), "03/04/24");
}

TEST(PrintedProjectStart, PageLayoutDialogShowsTheStoredStart)
{
    PrintShell shell;
    ProjectView& view = lateFirstActivity(shell);
    wxString shown;
    qvtest::ModalScript script({[&](wxDialog& dialog) {
        auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(PageLayout::ID_START_TEXT));
        ASSERT_NE(text, nullptr);
        shown = text->GetValue();
        qvtest::saveScreenshot(dialog, "page-layout-stored-project-start");
        qvtest::pressButton(dialog, wxID_CANCEL);
    }});
    printtest::command(view, viewcmd::PageLayout);
    ASSERT_EQ(script.shown(), 1u);
    EXPECT_EQ(shown, "03/04/2024");
}

// Every window that names the project's finish names the chain's last day
// of work, Thursday 11 April 2024, as the table's finish column does for
// its last activity: the Page Layout dialog's finish box, the Project Info
// dialog and the printed footer (not Friday 12 April, the moment after the
// work, nor its day).
TEST(PrintedProjectStart, EveryWindowNamesTheLastDayOfWork)
{
    PrintShell shell;
    ProjectView& view = lateFirstActivity(shell);
    LayoutData& layout = *view.activeLayout();
    const Activity& last = *view.activityManager()->findActivity("A3");
    EXPECT_EQ(layout.tableManager()
                  .cellText(Column(ColumnKind::EarlyFinish), layout.getStorepoint(), last)
                  .text.Trim(true)
                  .Trim(false),
              "04/11/24")
        << "the table's finish column";

    wxString pageLayout;
    {
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            auto* text = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(PageLayout::ID_FINISH_TEXT));
            ASSERT_NE(text, nullptr);
            pageLayout = text->GetValue();
            qvtest::saveScreenshot(dialog, "page-layout-last-day-of-work");
            qvtest::pressButton(dialog, wxID_CANCEL);
        }});
        printtest::command(view, viewcmd::PageLayout);
        ASSERT_EQ(script.shown(), 1u);
    }

    wxString projectInfo;
    {
        qvtest::ModalScript script({[&](wxDialog& dialog) {
            auto* info = dynamic_cast<ProjectInfo*>(&dialog);
            ASSERT_NE(info, nullptr);
            projectInfo = info->finishText()->GetLabel();
            qvtest::pressButton(dialog, wxID_CANCEL);
        }});
        printtest::command(view, viewcmd::ProjectInfo);
        ASSERT_EQ(script.shown(), 1u);
    }

    qvtest::TempDir dir;
    ASSERT_GT(printToPdf(view, dir.at("finish.pdf")), 0);
    const wxString text = printtest::pdfText(dir.at("finish.pdf"), dir.at("finish.txt"));
    wxRegEx finishDate("Finish Date: +([0-9/]+)");
    ASSERT_TRUE(finishDate.Matches(text)) << text;

    const struct {
        const char* where;
        wxString shown;
        const char* expected;
    } places[] = {
        {"Page Layout", pageLayout, "04/11/2024"},
        {"Project Info", projectInfo, "04/11/24"},
        {"footer", finishDate.GetMatch(text, 1), "04/11/24"},
    };
    for (const auto& place : places)
        EXPECT_EQ(place.shown.ToStdString(), place.expected) << place.where;
}

}  // namespace

}  // namespace projectstarttest
