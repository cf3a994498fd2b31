/*
 * Checks the chart canvas of a project view: when its back buffer is replaced, how many rows and
 * columns it scrolls over, and how a stored first row and column turn into pixel offsets.
 * Positions are kept as whole units, so an offset is the unit times the row height or the 15-pixel
 * column width. The tests that read unit counts or send a scroll event call updateScrollbars
 * first. Every test builds its own shell, so no scroll position carries over.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "app/projectdocument.h"
#include "model/activitymanager.h"
#include "organize/organization.h"
#include "projectviewfixture.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace visualwindowtest {

namespace {

using pvtest::ViewShell;

TEST(VisualWindow, BackBufferOnlyGrows)
{
    ViewShell shell;
    ProjectView* view = ViewShell::viewOf(shell.newProject(3));
    ASSERT_NE(view, nullptr);
    // A canvas of its own, sized freely (the view's is laid out by its panel).
    wxFrame host(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(500, 400));
    // The host frame owns the canvas and deletes it. Being declared after the shell, the host goes
    // first, while the view the canvas points to still exists.
    auto* canvas = new ProjectViewVisualWindow(&host, view);
    canvas->SetSize(200, 150);
    canvas->prepareBuffer();
    const wxSize first = canvas->bufferSize();
    EXPECT_EQ(first, canvas->GetClientSize());

    canvas->SetSize(120, 100);
    canvas->prepareBuffer();
    EXPECT_EQ(canvas->bufferSize(), first);

    // Growing in one direction only makes a buffer of the new client size.
    canvas->SetSize(120, 300);
    canvas->prepareBuffer();
    // The 200 by 150 buffer is too short for a height of 300, and its replacement takes the
    // narrower current width instead of keeping 200.
    EXPECT_EQ(canvas->bufferSize(), canvas->GetClientSize());
    canvas->SetSize(260, 300);
    canvas->prepareBuffer();
    EXPECT_EQ(canvas->bufferSize(), canvas->GetClientSize());
}

TEST(VisualWindow, UnitCountsFollowTheOrganizationAndTheFinish)
{
    ViewShell shell;
    ProjectDocument* empty = shell.newProject(0);
    ProjectView* view = ViewShell::viewOf(empty);
    ASSERT_NE(view, nullptr);
    ProjectViewVisualWindow* canvas = view->getVisualWindow();
    canvas->updateScrollbars(true);
    // No rows: one row and ten spare ones; at least one column.
    EXPECT_EQ(canvas->GetRowCount(), 11u);
    EXPECT_GE(canvas->GetColumnCount(), 1u);

    ProjectDocument* document = shell.newProject(40);
    ProjectView* full = ViewShell::viewOf(document);
    ProjectViewVisualWindow* chart = full->getVisualWindow();
    chart->updateScrollbars(true);
    EXPECT_EQ(chart->GetRowCount(), 50u);
    // The columns reach a third past the project finish.
    const double finishX = full->timeToDevice(ViewShell::scheduleOf(document).projectFinish());
    // Columns must also fill the window. With a client width of 600 and a finish at 900, the
    // window needs 41 and the finish 900 / 15 * 4 / 3 = 80, so 80 wins.
    const int wanted = std::max(chart->GetClientSize().GetWidth() / 15 + 1,
                                static_cast<int>(finishX / 15 * 4 / 3));
    EXPECT_EQ(static_cast<int>(chart->GetColumnCount()), wanted);
}

TEST(VisualWindow, OffsetsFollowTheStoredFirstUnitsPerViewType)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(40);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    ProjectViewVisualWindow* canvas = view->getVisualWindow();
    const int rowHeight = static_cast<int>(view->getOrganization()->rowHeight(0));

    canvas->setFirstRow(5);
    canvas->setFirstColumn(3);
    EXPECT_EQ(canvas->verticalOffset(), 5 * rowHeight);
    EXPECT_EQ(canvas->horizontalOffset(), 45);
    // Three columns of 15 pixels scroll by 45, so device x 10 is logical x 55; toDevice must undo
    // exactly that.
    EXPECT_EQ(canvas->toLogical(10, 10), wxPoint(55, 10 + 5 * rowHeight));
    EXPECT_EQ(canvas->toDevice(55, 10 + 5 * rowHeight), wxPoint(10, 10));

    // Types other than the two charts store nothing; stored units are
    // limited to the unit count.
    canvas->setFirstRow(7, 2);
    EXPECT_EQ(canvas->firstRow(0), 5);
    canvas->setFirstRow(10000);
    // Units count from zero, so with 50 rows the limit is 49.
    EXPECT_EQ(canvas->firstRow(), static_cast<int>(canvas->GetRowCount()) - 1);
}

TEST(VisualWindow, LineScrollMovesOneRowAndTheStoredRowFollows)
{
    ViewShell shell;
    ProjectView* view = ViewShell::viewOf(shell.newProject(60));
    ASSERT_NE(view, nullptr);
    ProjectViewVisualWindow* canvas = view->getVisualWindow();
    canvas->updateScrollbars(true);
    ASSERT_EQ(canvas->firstRow(), 0);

    wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    down.SetEventObject(canvas);
    canvas->GetEventHandler()->ProcessEvent(down);
    pvtest::pump();
    // The stored row and the toolkit's own first visible row must agree after the scroll.
    EXPECT_EQ(canvas->firstRow(), 1);
    EXPECT_EQ(canvas->GetVisibleRowsBegin(), 1u);
}

}  // namespace

}  // namespace visualwindowtest
