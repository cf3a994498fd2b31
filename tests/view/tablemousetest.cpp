// The activity table, its column headers and the timescale with the mouse
// (run under xvfb): selecting rows by clicking and dragging, rolling up a
// group heading by a double click, widening and moving columns by their
// headers, and stretching the time scale.
#include <cairo.h>
#include <gtest/gtest.h>

#include "app/projectdocument.h"
#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "command/activityselection.h"
#include "layout/codeoption.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "model/activity.h"
#include "model/activitycode.h"
#include "model/activitymanager.h"
#include "mousefixture.h"
#include "organize/barorganization.h"
#include "project/projectdata.h"
#include "projectviewfixture.h"
#include "render/stage.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/timescalestretch.h"
#include "view/timescalewindow.h"

namespace tablemousetest {

using pvtest::paintHeader;

namespace {

using pvtest::Pointer;
using pvtest::ViewShell;

struct Table {
    ViewShell shell;
    ProjectDocument* document = shell.newProject(8);
    ProjectView* view = ViewShell::viewOf(document);
    ListControlView& table = *view->getTable();
    ActivityManager& schedule = ViewShell::scheduleOf(document);
    ActivitySelection& selection = *view->getSelection();
    Pointer pointer{table};

    Table() { table.renderToBuffer(); }
    ~Table() { ActiveMouseAction::reset(); }

    // The client point in the middle of an activity's cell of a column.
    wxPoint cell(const char* id, ColumnKind kind = ColumnKind::Description)
    {
        for (const auto& region : table.regions().regions()) {
            if (region->kind() != MouseRegion::TableCell)
                continue;
            const auto& c = static_cast<const MR_CLCCell&>(*region);
            if (c.activity() && c.activity()->getId() == id && c.column().kind == kind) {
                const wxPoint at(static_cast<int>(c.cell().x() + c.cell().width() / 2),
                                 static_cast<int>(c.cell().y() + c.cell().height() / 2));
                return at - table.toTable(wxPoint(0, 0));
            }
        }
        ADD_FAILURE() << "no cell for " << id;
        return {};
    }
    std::vector<wxString> selected()
    {
        std::vector<wxString> ids;
        for (const Activity* a : selection)
            ids.push_back(a->getId());
        return ids;
    }
};

TEST(TableMouse, ClickDragShiftAndCtrlSelectRows)
{
    Table t;
    // A click selects the row and focuses the cell's column.
    t.pointer.press(t.cell("A3", ColumnKind::CurrentStart));
    EXPECT_EQ(ActiveMouseAction::get()->type(), MouseAction::DragSelect);
    t.pointer.release(t.cell("A3", ColumnKind::CurrentStart));
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_EQ(t.selected(), (std::vector<wxString>{"A3"}));
    EXPECT_EQ(t.selection.getFocusedField().kind, static_cast<int>(ColumnKind::CurrentStart));

    // Dragging from a row upward selects both ends and the rows between.
    t.table.renderToBuffer();
    t.pointer.drag(t.cell("A6"), t.cell("A2"));
    EXPECT_EQ(t.selected(), (std::vector<wxString>{"A6", "A2", "A3", "A4", "A5"}));
    EXPECT_EQ(t.selection.focusedActivity(), t.schedule.findActivity("A6"));

    // Shift extends the run from the focused activity, not the pressed row.
    t.table.renderToBuffer();
    t.pointer.press(t.cell("A8"), pvtest::Shift);
    t.pointer.release(t.cell("A8"), pvtest::Shift);
    EXPECT_EQ(t.selected(), (std::vector<wxString>{"A6", "A7", "A8"}));

    // A Ctrl press starts no drag; the Ctrl release toggles the row.
    t.table.renderToBuffer();
    t.pointer.press(t.cell("A7"), pvtest::Ctrl);
    EXPECT_FALSE(ActiveMouseAction::get());
    t.pointer.release(t.cell("A7"), pvtest::Ctrl);
    EXPECT_EQ(t.selected(), (std::vector<wxString>{"A6", "A8"}));
    t.pointer.press(t.cell("A1"), pvtest::Ctrl);
    t.pointer.release(t.cell("A1"), pvtest::Ctrl);
    EXPECT_EQ(t.selected(), (std::vector<wxString>{"A6", "A8", "A1"}));
    EXPECT_EQ(t.selection.focusedActivity(), t.schedule.findActivity("A1"));

    // Shift with an empty selection anchors at the clicked row.
    t.selection.clear();
    t.table.renderToBuffer();
    t.pointer.press(t.cell("A4"), pvtest::Shift);
    t.pointer.release(t.cell("A4"), pvtest::Shift);
    EXPECT_EQ(t.selected(), (std::vector<wxString>{"A4"}));
}

TEST(TableMouse, DoubleClickOnAGroupHeadingRollsItUpAndBack)
{
    Table t;
    // Group the rows by the project's first activity code, three of them
    // under its first value.
    ASSERT_FALSE(t.schedule.activityCodes().empty());
    const auto& code = *t.schedule.activityCodes().front();
    ASSERT_FALSE(code.values().empty());
    const wxString name = code.getName();
    const wxString value = code.values().front();
    LayoutData& layout = *t.view->activeLayout();
    layout.syncCodeOptions();
    std::vector<CodeOption> options = layout.codeOptions();
    for (CodeOption& option : options)
        if (option.codeName() == name)
            option.show();
    layout.setCodeOptions(options);
    for (const char* id : {"A1", "A2", "A3"})
        t.schedule.setCodeValue(id, name, value);
    t.view->updateViews(0x180c);
    t.document->Modify(false);
    t.table.renderToBuffer();
    const MR_CLCActivityCode::CodePath path{{name, value}};

    const MR_CLCActivityCode* heading = nullptr;
    for (const auto& region : t.table.regions().regions())
        if (region->kind() == MouseRegion::ActivityCodeGroup &&
            static_cast<const MR_CLCActivityCode&>(*region).path() == path)
            heading = static_cast<const MR_CLCActivityCode*>(region.get());
    ASSERT_NE(heading, nullptr);
    const wxPoint at =
        wxPoint(static_cast<int>(heading->x() + 30), static_cast<int>(heading->y() + 4)) -
        t.table.toTable(wxPoint(0, 0));
    const int rows = t.document->getProject()->barOrganization().rowCount();
    t.pointer.doubleClick(at);
    EXPECT_TRUE(layout.isRolledUp(path));
    EXPECT_TRUE(t.document->IsModified());
    EXPECT_LT(t.document->getProject()->barOrganization().rowCount(), rows);
    t.table.renderToBuffer();
    t.pointer.doubleClick(at);
    EXPECT_FALSE(layout.isRolledUp(path));
    EXPECT_EQ(t.document->getProject()->barOrganization().rowCount(), rows);
}

TEST(TableMouse, TheTablesContextMenuEnablesWhatTheViewServes)
{
    Table t;
    t.table.setShowMenus(false);
    t.selection.select(t.schedule.findActivity("A1"));
    t.selection.select(t.schedule.findActivity("A2"));
    t.pointer.press(t.cell("A1"), pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
    t.pointer.release(t.cell("A1"), pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
    wxMenu* menu = t.table.lastMenu();
    ASSERT_NE(menu, nullptr);
    for (int id : {37, 38, 39, 40, 41, 49, 54})
        EXPECT_TRUE(menu->IsEnabled(id)) << id;
    // This test program has no Format window.
    EXPECT_FALSE(menu->IsEnabled(85));
    EXPECT_EQ(menu->GetLabelText(85), "Format Columns...");
}

TEST(HeaderMouse, EdgeDragResizesTheColumnThroughTheLayout)
{
    Table t;
    ListHeaderWindow& header = *t.view->getHeader();
    paintHeader(header);
    TableManager& table = t.view->activeLayout()->tableManager();
    const double idWidth = table.columns().front().width;  // 50
    const int total = table.totalWidth(0);
    Pointer pointer(header);
    // The grip astride the ID column's right edge.
    const wxPoint edge(static_cast<int>(idWidth) - header.horizontalOffset(), 10);
    pointer.moveTo(edge);
    EXPECT_EQ(header.currentCursor(), wxCURSOR_SIZEWE);

    pointer.press(edge);
    ASSERT_EQ(ActiveMouseAction::get()->type(), MouseAction::HeaderStretch);
    pointer.moveTo(edge + wxPoint(30, 0));
    EXPECT_EQ(table.columns().front().width, idWidth + 30);
    EXPECT_EQ(t.view->tableWidth(), total + 30);
    EXPECT_TRUE(t.view->activeLayout()->isModified());
    // Left of the column's start: 10; far right: 500.
    pointer.moveTo(edge + wxPoint(-200, 0));
    EXPECT_EQ(table.columns().front().width, 10);
    pointer.moveTo(edge + wxPoint(900, 0));
    EXPECT_EQ(table.columns().front().width, 500);
    const std::size_t commands = pvtest::commandCount(t.document);
    pointer.release(edge + wxPoint(900, 0));
    EXPECT_FALSE(ActiveMouseAction::get());
    // The width is one step of the history.
    EXPECT_EQ(pvtest::commandCount(t.document), commands + 1);
    ASSERT_TRUE(t.document->GetCommandProcessor()->Undo());
    EXPECT_EQ(table.columns().front().width, idWidth);
    t.view->activeLayout()->setModified(false);
}

TEST(HeaderMouse, BodyDragMovesTheColumnPastEachHalfColumn)
{
    Table t;
    ListHeaderWindow& header = *t.view->getHeader();
    paintHeader(header);
    TableManager& table = t.view->activeLayout()->tableManager();
    auto order = [&] {
        std::vector<ColumnKind> kinds;
        for (const ViewableColumn& c : table.columns())
            kinds.push_back(c.column.kind);
        return kinds;
    };
    const std::vector<ColumnKind> before = order();  // ID 50, Description 200, ...
    ASSERT_GE(before.size(), 3u);
    Pointer pointer(header);
    const wxPoint idBody(20, 10);
    pointer.press(idBody);
    ASSERT_EQ(ActiveMouseAction::get()->type(), MouseAction::HeaderMove);
    EXPECT_EQ(header.currentCursor(), wxCURSOR_HAND);
    // Not yet past the middle of Description (51 + 100).
    pointer.moveTo(wxPoint(150, 10));
    EXPECT_EQ(order(), before);
    pointer.moveTo(wxPoint(152, 10));
    std::vector<ColumnKind> swapped = before;
    std::swap(swapped[0], swapped[1]);
    EXPECT_EQ(order(), swapped);
    // Back left past the middle of Description, now first.
    pointer.moveTo(wxPoint(99, 10));
    EXPECT_EQ(order(), before);
    pointer.release(wxPoint(99, 10));
    EXPECT_FALSE(ActiveMouseAction::get());
    t.view->activeLayout()->setModified(false);
}

TEST(TimescaleMouse, DraggingStretchesTheTimeScale)
{
    Table t;
    TimescaleWindow& timescale = *t.view->getTimescale();
    ScheduleVisualizer& visualizer = *t.view->getVisualizer();
    const double scale = visualizer.getDeviceUnitsPerBaseUnit();
    timescale.pressed(100);
    auto stretch = std::dynamic_pointer_cast<TimescaleMouseStretch>(ActiveMouseAction::get());
    ASSERT_TRUE(stretch);
    EXPECT_EQ(ActiveMouseAction::state(), ActiveMouseAction::Timescale);
    auto stage = timescale.getStage();
    stage->onMouseMove(stage, 200, 5);
    EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(), 2 * scale);
    stage->onMouseMove(stage, 50, 5);
    EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(), scale / 2);
    timescale.released();
    EXPECT_FALSE(ActiveMouseAction::get());

    // A press within 0.1 of 0 takes the pointer's x itself as the factor.
    timescale.pressed(0.05);
    stage->onMouseMove(stage, 3, 5);
    EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(), 3 * (scale / 2));
    timescale.released();
    t.view->activeLayout()->setModified(false);
}

TEST(TimescaleMouse, AnyButtonStretchesAndAnyReleaseEndsTheStretch)
{
    Table t;
    TimescaleWindow& timescale = *t.view->getTimescale();
    timescale.setShowMenus(false);
    ScheduleVisualizer& visualizer = *t.view->getVisualizer();
    const double scale = visualizer.getDeviceUnitsPerBaseUnit();
    Pointer pointer(timescale);
    const wxPoint at(100, 10);
    for (const wxMouseButton button : {wxMOUSE_BTN_LEFT, wxMOUSE_BTN_MIDDLE, wxMOUSE_BTN_RIGHT}) {
        SCOPED_TRACE(button);
        pointer.press(at, pvtest::NoKeys, button);
        ASSERT_TRUE(std::dynamic_pointer_cast<TimescaleMouseStretch>(ActiveMouseAction::get()));
        EXPECT_EQ(ActiveMouseAction::state(), ActiveMouseAction::Timescale);
        // Twice the press x doubles the scale.
        pointer.moveTo(at + wxPoint(100, 0));
        EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(), 2 * scale);
        pointer.release(at + wxPoint(100, 0), pvtest::NoKeys, button);
        EXPECT_FALSE(ActiveMouseAction::get());
        EXPECT_FALSE(timescale.HasCapture());
        // The scale stays where the drag left it; the next drag starts there.
        pointer.moveTo(at);
        EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(), 2 * scale);
        visualizer.setDeviceUnitsPerBaseUnit(scale, -1);
    }
    // The right release also offers the Timescale page.
    ASSERT_NE(timescale.lastMenu(), nullptr);
    EXPECT_EQ(timescale.lastMenu()->GetLabelText(94), "Format Timescale...");

    // Any release ends a stretch, whichever button began it.
    pointer.press(at);
    ASSERT_TRUE(ActiveMouseAction::get());
    pointer.release(at, pvtest::NoKeys, wxMOUSE_BTN_MIDDLE);
    EXPECT_FALSE(ActiveMouseAction::get());
    pointer.release(at);
    t.view->activeLayout()->setModified(false);
}

TEST(HeaderMouse, FormatColumnsIsOfferedOnlyWhereTheFormatWindowIs)
{
    // This program installs no Format window: the item shows, disabled.
    Table t;
    ListHeaderWindow& header = *t.view->getHeader();
    header.setShowMenus(false);
    Pointer pointer(header);
    pointer.press(wxPoint(20, 10), pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
    pointer.release(wxPoint(20, 10), pvtest::NoKeys, wxMOUSE_BTN_RIGHT);
    ASSERT_NE(header.lastMenu(), nullptr);
    EXPECT_EQ(header.lastMenu()->GetLabelText(85), "Format Columns...");
    EXPECT_FALSE(header.lastMenu()->IsEnabled(85));
}

}  // namespace

}  // namespace tablemousetest
