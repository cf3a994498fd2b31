// The column header window (run under xvfb): column widths dragged by the
// edge stay within limits, and the pointer finds the column under it in a
// table scrolled sideways.
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "chart/tableregions.h"
#include "view/listheaderwindow.h"

namespace listheaderwindowtest {

namespace {

TEST(ListHeaderWindow, DraggedWidthsStayBetweenTenAndFiveHundred)
{
    const struct {
        double pointer, press, width;
        int expected;
    } cases[] = {
        {130, 100, 50, 80},                        // 30 to the right
        {80, 100, 50, 30},                         // 20 to the left
        {20, 100, 50, 10},                         // left of the column's start
        {-500, 100, 50, 10}, {900, 100, 50, 500},  // far right
        {550, 100, 50, 500},                       // exactly at the limit
        {141, 100, 50, 91},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListHeaderWindow::stretchedWidth(c.pointer, c.press, c.width), c.expected)
            << c.pointer;
}

TEST(ListHeaderWindow, FindsTheColumnUnderThePointerWhenScrolled)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "header");
    auto* panel =
        new wxScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL);
    panel->SetScrollRate(20, 0);
    auto* header = new ListHeaderWindow(panel, nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(header, 0, wxEXPAND);
    panel->SetSizer(sizer);
    header->SetMinSize(wxSize(-1, 30));
    frame->SetClientSize(300, 100);
    frame->Show();
    panel->SetSize(0, 0, 300, 100);
    panel->SetVirtualSize(1000, 100);
    panel->Layout();

    // Columns of 100 units from 0 on.
    for (int i = 0; i < 10; ++i)
        header->regions().add(std::make_unique<MR_CLCHeader>(
            Column(ColumnKind::Id), MR_Rectangle(100 * i, 0, 100, 30, 10),
            MR_Rectangle(100 * i + 98, 0, 4, 30, 5), 5));
    header->regions().sort();

    panel->Scroll(10, 0);  // 200 pixels
    ASSERT_EQ(panel->GetViewStart().x, 10);
    // The pointer at panel x 99 is over table x 299, the right edge of the
    // third column, not the first column's edge at that client position.
    const wxPoint client(99 - header->GetPosition().x, 10);
    EXPECT_EQ(header->toHeader(client).x, 299);
    int part = 0;
    const MouseRegion* region = header->regionAt(client, &part);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(part, ListHeaderWindow::RightEdge);

    // Moving over it shows the resize cursor; over a body the hand.
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(client);
    header->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(header->currentCursor(), wxCURSOR_SIZEWE);
    move.SetPosition(wxPoint(client.x - 50, 10));
    header->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(header->currentCursor(), wxCURSOR_HAND);
    move.SetPosition(wxPoint(client.x, 60));  // below the headers
    header->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(header->currentCursor(), wxCURSOR_ARROW);
    frame->Destroy();
}

}  // namespace

}  // namespace listheaderwindowtest
