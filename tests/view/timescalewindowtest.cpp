// The timescale window in a real frame (run under xvfb): it sizes itself to
// its tiers, follows the chart's horizontal scroll and shows whatever
// record it is given.
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "render/stage.h"
#include "timescalefixture.h"
#include "view/tieractor.h"
#include "view/timescalewindow.h"

namespace timescalewindowtest {

namespace {

class TimescaleWindowTest : public TimescaleFixture {
protected:
    TimescaleWindowTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "timescale");
        auto* panel = new wxPanel(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        panel->SetSizer(sizer);
        window = new TimescaleWindow(panel, &visualizer, record);
        sizer->Add(window, 0, wxEXPAND);
        sizer->Add(new wxPanel(panel), 1, wxEXPAND);
        frame->SetClientSize(600, 200);
        frame->Show();
        panel->Layout();
    }
    ~TimescaleWindowTest() override { frame->Destroy(); }

    std::shared_ptr<Timescale> record = std::make_shared<Timescale>(schedule::Day);
    wxFrame* frame = nullptr;
    TimescaleWindow* window = nullptr;
};

TEST_F(TimescaleWindowTest, IsExactlyAsTallAsItsThreeTiers)
{
    window->rebuild();
    const int height = window->GetSize().GetHeight();
    double sum = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(window->tier(i)) << i;
        EXPECT_EQ(window->tier(i)->tier(), &record->tier(i)) << i;
        sum += window->tier(i)->getMinHeight();
    }
    // Summed first, truncated once.
    EXPECT_EQ(window->relayout(), static_cast<int>(sum));
    EXPECT_EQ(height, static_cast<int>(sum));
    EXPECT_EQ(window->GetMinSize().GetHeight(), static_cast<int>(sum));
    EXPECT_GT(sum, 3 * 10.0);

    // The tiers fill the width, the first on top.
    EXPECT_EQ(window->tier(0)->getWidth(), window->GetClientSize().GetWidth());
    EXPECT_LT(window->tier(0)->getY(), window->tier(1)->getY());
    EXPECT_LT(window->tier(1)->getY(), window->tier(2)->getY());
    EXPECT_EQ(window->tier(0)->tier()->unit, schedule::Year);
    EXPECT_EQ(window->tier(2)->tier()->unit, schedule::Day);
}

TEST_F(TimescaleWindowTest, FollowsTheChartsHorizontalScroll)
{
    window->rebuild();
    window->setHorizontalOffset(132);
    EXPECT_EQ(window->getStage()->getOriginX(), 132);
    // The tiers span the visible part of the chart's x axis.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->tier(i)->getX(), 132) << i;

    window->setHorizontalOffset(0);
    EXPECT_EQ(window->tier(1)->getX(), 0);
}

TEST_F(TimescaleWindowTest, ShowsANewRecordAndLetsTheOldOneGo)
{
    window->rebuild();
    std::weak_ptr<Timescale> old = record;
    auto other = std::make_shared<Timescale>(schedule::Hour);
    window->setTimescale(other);
    record.reset();
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(window->tier(0)->tier(), &other->tier(0));
    EXPECT_EQ(window->tier(2)->tier()->unit, schedule::Hour);

    // A taller font makes a taller window.
    const int before = window->GetSize().GetHeight();
    other->tier(1).font.points = 20;
    window->rebuild();
    EXPECT_GT(window->GetSize().GetHeight(), before);

    window->Destroy();
    window = nullptr;
    std::weak_ptr<Timescale> shown = other;
    other.reset();
    EXPECT_TRUE(shown.expired());
}

}  // namespace

}  // namespace timescalewindowtest
