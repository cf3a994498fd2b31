// A project of more rows than the window shows, scrolled down to its end
// with the wheel, then a filter that leaves fewer rows, still more than
// the window shows: the view comes back so that the last rows fill the
// window, and the table draws the same rows as the chart, instead of a few
// rows at the top over blank space.
#include <vector>

#include <gtest/gtest.h>

#include "filter/activityfilter.h"
#include "filter/criteria.h"
#include "model/activity.h"
#include "mousefixture.h"
#include "organize/organization.h"
#include "projecthands.h"
#include "realinput.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace scrollclamptest {

namespace {

class ScrollClamp : public hands::ProjectHands {
protected:
    void SetUp() override
    {
        ProjectHands::SetUp();
        if (!HasFatalFailure())
            newProject(120);
    }
};

}  // namespace

TEST_F(ScrollClamp, FewerRowsBringTheScrolledViewBackFromPastTheEnd)
{
    ProjectViewVisualWindow& canvas = *view().getVisualWindow();
    ListControlView& table = *view().getTable();
    const int rowsBefore = view().getOrganization()->rowCount();
    const wxPoint over(table.GetClientSize().x / 2, table.GetClientSize().y / 2);
    // Down to the end, with the wheel over the table.
    qvtest::wheelAt(table, over, -40);
    ASSERT_TRUE(qvtest::waitUntil([&] { return canvas.firstRow() > 0; }));
    qvtest::waitForQuiet();
    const int scrolledTo = canvas.firstRow();

    // 21 of A1 to A120 have a 5 in their identifiers.
    ActivityFilter withoutFives("Without fives", true);
    ASSERT_TRUE(
        withoutFives.addCriteria(StringCriteria("ID", CriteriaOperator::DoesNotContain, "5", "")));
    applyFilter(withoutFives);
    const std::vector<const Activity*> rows = view().getOrganization()->getActivities();
    const int shown = view().getOrganization()->rowCount();
    ASSERT_EQ(rowsBefore, 120);
    ASSERT_EQ(shown, 99);
    const int height = canvas.GetClientSize().y;
    ASSERT_LT(canvas.rowTop(shown + 10), canvas.rowTop(scrolledTo) + height)
        << "the filter left the view where it could stay";

    // The chart draws where its scroll bar stands, scrolled down as far as
    // the rows let it: the last of them, and the ten spare rows after
    // them, end inside the window, and one row further up they would not.
    const int first = canvas.firstRow();
    EXPECT_EQ(int(canvas.GetVisibleRowsBegin()), first);
    EXPECT_LE(canvas.rowTop(shown + 10) - canvas.verticalOffset(), height);
    ASSERT_GT(first, 0);
    EXPECT_GT(canvas.rowTop(shown + 10) - canvas.rowTop(first - 1), height);
    // The last row is in sight in the table and on the chart.
    const wxString last = rows.back()->getId();
    const wxPoint cell = pvtest::descriptionCellOf(table, last);
    EXPECT_GT(cell.y, 0);
    EXPECT_LT(cell.y, table.GetClientSize().y);
    const wxPoint bar = pvtest::bodyOf(canvas, last);
    EXPECT_GT(bar.y, 0);
    EXPECT_LT(bar.y, height);
}

}  // namespace scrollclamptest
