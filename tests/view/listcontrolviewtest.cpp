// The activity table: its rows line up with the chart's while the chart
// scrolls, and the keyboard moves the focused column around the table.
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "app/projectdocument.h"
#include "chart/renderstatistics.h"
#include "command/activityselection.h"
#include "layout/layoutdata.h"
#include "projectviewfixture.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/visualwindow.h"

namespace listcontrolviewtest {

namespace {

using pvtest::ViewShell;

TEST(ListControlView, FocusedColumnWrapsAroundTheTable)
{
    const std::vector<ViewableColumn> columns = {
        {Column(ColumnKind::Id), "ID", 50},
        {Column(ColumnKind::ActivityCode, "Area"), "Area", 60},
        {Column(ColumnKind::ActivityCode, "Phase"), "Phase", 60},
        {Column(ColumnKind::CurrentFinish), "Finish", 65},
    };
    auto field = [](ColumnKind kind, const char* name = "") {
        return FocusedField{static_cast<int>(kind), name};
    };
    const struct {
        FocusedField from;
        int step;
        std::optional<FocusedField> to;
    } cases[] = {
        {field(ColumnKind::Id), 1, field(ColumnKind::ActivityCode, "Area")},
        {field(ColumnKind::ActivityCode, "Area"), 1, field(ColumnKind::ActivityCode, "Phase")},
        {field(ColumnKind::CurrentFinish), 1, field(ColumnKind::Id)},   // Tab on the last
        {field(ColumnKind::Id), -1, field(ColumnKind::CurrentFinish)},  // Shift+Tab on the first
        {field(ColumnKind::ActivityCode, "Phase"), -1, field(ColumnKind::ActivityCode, "Area")},
        // A code column is told apart by its code; a field not shown moves
        // nowhere.
        {field(ColumnKind::ActivityCode, "Cost"), 1, std::nullopt},
        {field(ColumnKind::Description), 1, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<FocusedField> to =
            ListControlView::steppedField(columns, c.from, c.step);
        EXPECT_EQ(to.has_value(), c.to.has_value()) << c.from.kind << c.from.name;
        if (to && c.to)
            EXPECT_EQ(*to, *c.to) << c.from.kind << c.from.name;
    }
    EXPECT_FALSE(ListControlView::steppedField({}, field(ColumnKind::Id), 1));

    // Tab moves right, Shift+Tab left, on both keyboards' Tab keys.
    EXPECT_EQ(ListControlView::navigationKey(WXK_TAB, false), WXK_RIGHT);
    EXPECT_EQ(ListControlView::navigationKey(WXK_TAB, true), WXK_LEFT);
    EXPECT_EQ(ListControlView::navigationKey(WXK_NUMPAD_TAB, true), WXK_LEFT);
    EXPECT_EQ(ListControlView::navigationKey('a', true), 'a');
}

// One project view serves both checks: the view's fixture starts the
// application once per test.
TEST(ListControlView, FollowsTheChartsRowsAndMovesTheFocusedColumn)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(60);
    ProjectView* view = ViewShell::viewOf(document);
    ASSERT_NE(view, nullptr);
    ProjectViewVisualWindow* canvas = view->getVisualWindow();
    wxFrame host(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(500, 400));
    auto* table = new ListControlView(&host, view);
    table->SetSize(200, 150);
    canvas->updateScrollbars(true);
    ASSERT_GT(canvas->GetRowCount(), 30u);

    // The rows line up with the chart's wherever the chart is scrolled.
    for (int row : {0, 7, 30, 3}) {
        canvas->setFirstRow(row);
        const VisibleRect visible = table->prepareBuffer();
        EXPECT_EQ(visible.yOffset, canvas->verticalOffset()) << row;
        EXPECT_EQ(table->toTable(wxPoint(5, 12)).y, canvas->verticalOffset() + 12) << row;
        // Not in a table panel: no sideways scroll.
        EXPECT_EQ(visible.xOffset, 0);
        EXPECT_EQ(visible.width, table->GetClientSize().GetWidth());
    }
    EXPECT_GT(canvas->verticalOffset(), 0);

    // The back buffer covers the client area and never shrinks.
    table->renderToBuffer();
    const wxSize first = table->bufferSize();
    EXPECT_EQ(first, table->GetClientSize());
    table->SetSize(100, 100);
    table->renderToBuffer();
    EXPECT_EQ(table->bufferSize(), first);

    // Right and Tab move the focused column; the network view ignores keys.
    auto selection = view->getSelection();
    ASSERT_TRUE(selection);
    const std::vector<ViewableColumn>& columns = view->activeLayout()->tableManager().columns();
    ASSERT_GE(columns.size(), 2u);
    selection->setFocusedField(static_cast<int>(columns[0].column.kind), columns[0].column.extra);
    auto press = [&](int key, bool shift) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.m_shiftDown = shift;
        table->GetEventHandler()->ProcessEvent(event);
    };
    press(WXK_RIGHT, false);
    EXPECT_EQ(selection->getFocusedField().kind, static_cast<int>(columns[1].column.kind));
    press(WXK_TAB, true);
    press(WXK_TAB, true);
    EXPECT_EQ(selection->getFocusedField().kind, static_cast<int>(columns.back().column.kind));

    view->activeLayout()->setLayoutStyle(1);
    press(WXK_RIGHT, false);
    EXPECT_EQ(selection->getFocusedField().kind, static_cast<int>(columns.back().column.kind));
    view->activeLayout()->setLayoutStyle(0);
    // Closing the shell would otherwise ask where to save the changed layout.
    view->activeLayout()->setModified(false);
    document->Modify(false);
}

// The FPS overlay of either window tells of every paint of both: the table
// and the chart count into one record.
TEST(ListControlView, PaintsCountIntoTheChartsStatistics)
{
    ViewShell shell;
    ProjectDocument* document = shell.newProject(5);
    ProjectView& view = *ViewShell::viewOf(document);
    RenderStatistics& statistics = RenderStatistics::shared();
    const int32_t before = statistics.frames();

    const int tableOperations = view.getTable()->renderToBuffer();
    EXPECT_EQ(statistics.frames(), before + 1);
    EXPECT_EQ(statistics.objects(), tableOperations);
    const int chartOperations = view.getVisualWindow()->renderToBuffer();
    EXPECT_EQ(statistics.frames(), before + 2);
    EXPECT_EQ(statistics.objects(), chartOperations);
    view.getTable()->renderToBuffer();
    EXPECT_EQ(statistics.frames(), before + 3);
    EXPECT_TRUE(statistics.overlayText().Contains(wxString::Format("%7ld frames rendered",
                                                                   long(before + 3))))
        << statistics.overlayText();
}

}  // namespace

}  // namespace listcontrolviewtest
