// Escape pressed while the mouse button is still held drops the drag in
// progress on the activity table, its column headers and the timescale:
// what the drag changed so far stays (a column's width or place as a step
// of the history), and the pointer's further travel and the release change
// nothing more.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/docview.h>
#include <wx/textctrl.h>

#include "chart/schedulevisualizer.h"
#include "chart/tableregions.h"
#include "command/activityselection.h"
#include "editor/editactivity.h"
#include "layout/layoutdata.h"
#include "layout/tablemanager.h"
#include "menufixture.h"
#include "model/activity.h"
#include "model/activitymanager.h"
#include "mousefixture.h"
#include "realinput.h"
#include "sampleinput.h"
#include "view/listcontrolview.h"
#include "view/listheaderwindow.h"
#include "view/mouseaction.h"
#include "view/projectview.h"
#include "view/timescalewindow.h"

namespace escapetablestest {

namespace {

using mouseinput::SampleWindow;

class EscapeInTable : public SampleWindow {
protected:
    // A column's header as the last paint of the header drew it, in the
    // header's client coordinates: its body's middle and its right edge.
    struct Header {
        wxPoint body;
        wxPoint edge;
    };
    Header headerOf(const Column& column)
    {
        ListHeaderWindow& header = *view().getHeader();
        pvtest::paintHeader(header);
        for (const auto& region : header.regions().regions()) {
            if (region->kind() != MouseRegion::ColumnHeader)
                continue;
            const auto& h = static_cast<const MR_CLCHeader&>(*region);
            if (!(h.column() == column))
                continue;
            const int offset = header.horizontalOffset();
            return {wxPoint(static_cast<int>(h.body().x() + h.body().width() / 2) - offset,
                            static_cast<int>(h.body().y() + h.body().height() / 2)),
                    wxPoint(static_cast<int>(h.grip().x() + h.grip().width() / 2) - offset,
                            static_cast<int>(h.grip().y() + h.grip().height() / 2))};
        }
        ADD_FAILURE() << "no header for the column";
        return {};
    }
    std::vector<Column> columns()
    {
        std::vector<Column> list;
        for (const ViewableColumn& c : view().activeLayout()->tableManager().columns())
            list.push_back(c.column);
        return list;
    }
};

TEST_F(EscapeInTable, EndsADragSelectionWhereItStands)
{
    const std::vector<wxString> rows = menutest::rows(view());
    ASSERT_GE(rows.size(), 8u);
    ListControlView& table = *view().getTable();
    const std::size_t commands = commandCount();

    mouseinput::dragTo(table, cellOf(rows[2]), cellOf(rows[4]));
    ASSERT_EQ(menutest::selected(view()), (std::vector<wxString>{rows[2], rows[3], rows[4]}));
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_FALSE(ActiveMouseAction::get()) << qvtest::describeFocus();

    // Further down with the button still held, then released: the run
    // stays as Escape left it.
    mouseinput::moveOn(table, cellOf(rows[4]), cellOf(rows[7]));
    qvtest::releaseButton(1);
    EXPECT_EQ(menutest::selected(view()), (std::vector<wxString>{rows[2], rows[3], rows[4]}));
    EXPECT_FALSE(ActiveMouseAction::get());
    EXPECT_EQ(commandCount(), commands);
}

TEST_F(EscapeInTable, EndsAColumnStretchAtTheWidthReached)
{
    const std::size_t commands = commandCount();
    TableManager& tables = view().activeLayout()->tableManager();
    const Column second = columns().at(1);
    const double before = tables.findColumn(second)->width;
    ListHeaderWindow& header = *view().getHeader();
    const wxPoint edge = headerOf(second).edge;

    mouseinput::dragTo(header, edge, edge + wxPoint(40, 0));
    const double stretched = tables.findColumn(second)->width;
    ASSERT_EQ(stretched, std::min(before + 40, double(ListHeaderWindow::kMaxColumnWidth)));
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_FALSE(ActiveMouseAction::get()) << qvtest::describeFocus();

    mouseinput::moveOn(header, edge + wxPoint(40, 0), edge + wxPoint(100, 0));
    qvtest::releaseButton(1);
    EXPECT_EQ(tables.findColumn(second)->width, stretched);
    EXPECT_FALSE(ActiveMouseAction::get());
    // The width left is one step of the history.
    EXPECT_EQ(commandCount(), commands + 1);
    ASSERT_TRUE(view().GetDocument()->GetCommandProcessor()->Undo());
    EXPECT_EQ(tables.findColumn(second)->width, before);
}

TEST_F(EscapeInTable, EndsAColumnMoveAtThePlaceReached)
{
    const std::size_t commands = commandCount();
    const std::vector<Column> order = columns();
    ASSERT_GE(order.size(), 4u);
    ListHeaderWindow& header = *view().getHeader();
    // The fourth column dragged over the left part of the third moves one
    // place left; Escape, then on over the first: no further move.
    const wxPoint from = headerOf(order[3]).body;
    const wxPoint third = headerOf(order[2]).body - wxPoint(10, 0);
    const wxPoint first = headerOf(order[0]).body - wxPoint(10, 0);

    mouseinput::dragTo(header, from, third);
    const std::vector<Column> moved = {order[0], order[1], order[3], order[2]};
    ASSERT_EQ(columns().size(), order.size());
    ASSERT_TRUE(std::equal(moved.begin(), moved.end(), columns().begin()));
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_FALSE(ActiveMouseAction::get()) << qvtest::describeFocus();

    mouseinput::moveOn(header, third, first);
    qvtest::releaseButton(1);
    EXPECT_TRUE(std::equal(moved.begin(), moved.end(), columns().begin()));
    EXPECT_FALSE(ActiveMouseAction::get());
    // The place left is one step of the history.
    EXPECT_EQ(commandCount(), commands + 1);
    ASSERT_TRUE(view().GetDocument()->GetCommandProcessor()->Undo());
    EXPECT_TRUE(std::equal(order.begin(), order.end(), columns().begin()));
}

TEST_F(EscapeInTable, EndsATimescaleStretchAtTheScaleReached)
{
    TimescaleWindow& timescale = *view().getTimescale();
    ScheduleVisualizer& visualizer = *view().getVisualizer();
    const double before = visualizer.getDeviceUnitsPerBaseUnit(-1);
    const int y = timescale.GetClientSize().y / 2;

    mouseinput::dragTo(timescale, wxPoint(200, y), wxPoint(260, y));
    const double stretched = visualizer.getDeviceUnitsPerBaseUnit(-1);
    ASSERT_GT(stretched, before);
    qvtest::pressKey(WXK_ESCAPE);
    EXPECT_FALSE(ActiveMouseAction::get()) << qvtest::describeFocus();

    mouseinput::moveOn(timescale, wxPoint(260, y), wxPoint(400, y));
    qvtest::releaseButton(1);
    EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(-1), stretched);
    EXPECT_FALSE(ActiveMouseAction::get());
}

// While the button is held on the timescale, the File menu opened from the
// keyboard takes the pointer: the stretch ends at the scale reached, and the
// pointer's further travel changes nothing.
TEST_F(EscapeInTable, ALostCaptureEndsATimescaleStretch)
{
    TimescaleWindow& timescale = *view().getTimescale();
    ScheduleVisualizer& visualizer = *view().getVisualizer();
    const double before = visualizer.getDeviceUnitsPerBaseUnit(-1);
    const int y = timescale.GetClientSize().y / 2;

    mouseinput::dragTo(timescale, wxPoint(200, y), wxPoint(260, y));
    const double stretched = visualizer.getDeviceUnitsPerBaseUnit(-1);
    ASSERT_GT(stretched, before);
    ASSERT_TRUE(timescale.HasCapture());
    qvtest::pressKey('F', wxMOD_ALT);
    EXPECT_TRUE(qvtest::waitUntil([&] { return !timescale.HasCapture(); }))
        << "the menu did not take the pointer";
    EXPECT_FALSE(ActiveMouseAction::get());
    qvtest::pressKey(WXK_ESCAPE);

    mouseinput::moveOn(timescale, wxPoint(260, y), wxPoint(400, y));
    qvtest::releaseButton(1);
    EXPECT_DOUBLE_EQ(visualizer.getDeviceUnitsPerBaseUnit(-1), stretched);
    EXPECT_FALSE(ActiveMouseAction::get());
}

}  // namespace

namespace {

// A click on a row while the activity editor holds typed text: the text is
// stored, the row selected, and the mouse let go with the button, so that
// the next click reaches the window under the pointer.
TEST_F(EscapeInTable, AClickOnARowLetsTheMouseGo)
{
    const std::vector<wxString> rows = menutest::rows(view());
    ListControlView& table = *view().getTable();
    qvtest::clickAt(table, cellOf(rows[2]));
    ASSERT_EQ(menutest::selected(view()), std::vector<wxString>{rows[2]});
    auto* editor = dynamic_cast<EditActivity*>(view().getEditor());
    ASSERT_NE(editor, nullptr);
    wxTextCtrl& description = *editor->textControl(EditorText::Description);
    description.SetFocus();
    ASSERT_TRUE(qvtest::waitUntil([&] { return qvtest::realFocus() == &description; }))
        << qvtest::describeFocus();
    qvtest::pressKey(WXK_END);
    qvtest::typeText(" B");

    for (const wxString& id : {rows[4], rows[6]}) {
        SCOPED_TRACE(id.ToStdString());
        qvtest::clickAt(table, cellOf(id));
        EXPECT_EQ(menutest::selected(view()), std::vector<wxString>{id});
        EXPECT_FALSE(ActiveMouseAction::get());
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    }
    EXPECT_TRUE(schedule().findActivity(rows[2])->getDescription().EndsWith(" B"))
        << schedule().findActivity(rows[2])->getDescription();
}

}  // namespace

}  // namespace escapetablestest
