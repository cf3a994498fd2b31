// The bar splitter keeps its sash within the table's total width (run under
// xvfb, with the width set by the test).
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "view/barsplitter.h"

namespace barsplittertest {

namespace {

class SplitterWithTable : public BarSplitter {
public:
    explicit SplitterWithTable(wxWindow* parent) : BarSplitter(parent, nullptr) {}
    int tableWidth() const override { return table; }
    void announceSashMoved() override { ++announced; }

    void userMovesSashTo(int position)
    {
        SetSashPosition(position);
        wxSplitterEvent event(wxEVT_SPLITTER_SASH_POS_CHANGED, this);
        event.SetSashPosition(position);
        ProcessWindowEvent(event);
    }
    void resizeTo(int width)
    {
        SetSize(width, 200);
        wxSizeEvent event(GetSize(), GetId());
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }

    int table = 300;
    int announced = 0;
};

class BarSplitterTest : public ::testing::Test {
protected:
    BarSplitterTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "splitter", wxDefaultPosition, wxSize(900, 300));
        splitter = new SplitterWithTable(frame);
        splitter->SetSize(800, 200);
        splitter->SplitVertically(new wxPanel(splitter), new wxPanel(splitter), 200);
        frame->Show();
    }
    ~BarSplitterTest() override { frame->Destroy(); }

    wxFrame* frame;
    SplitterWithTable* splitter;
};

TEST_F(BarSplitterTest, ASashDraggedPastTheTableSnapsBack)
{
    splitter->userMovesSashTo(250);
    EXPECT_EQ(splitter->GetSashPosition(), 250);
    splitter->userMovesSashTo(500);
    EXPECT_EQ(splitter->GetSashPosition(), 300);
    // Each move tells the views, the snap-back included.
    EXPECT_GE(splitter->announced, 3);

    // A table narrower than 3 pixels imposes no limit.
    splitter->table = 2;
    splitter->userMovesSashTo(500);
    EXPECT_EQ(splitter->GetSashPosition(), 500);

    // The view clamps when the columns change.
    splitter->table = 120;
    splitter->clampSash();
    EXPECT_EQ(splitter->GetSashPosition(), 120);
}

TEST_F(BarSplitterTest, GrowingPastTheTableShowsItWholeOnce)
{
    splitter->resizeTo(250);  // narrower than the table
    splitter->SetSashPosition(100);
    splitter->resizeTo(400);  // now wider: the sash goes to the table width
    EXPECT_EQ(splitter->GetSashPosition(), 300);
    splitter->SetSashPosition(150);
    splitter->resizeTo(600);  // wider again: the user's sash stays
    EXPECT_EQ(splitter->GetSashPosition(), 150);
}

}  // namespace

}  // namespace barsplittertest
