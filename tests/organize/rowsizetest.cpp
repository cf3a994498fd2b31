// Automatic row sizing: the band height the bar styles need, and the
// organization laying its rows out with it.
#include "organize/rowsize.h"

#include <gtest/gtest.h>

#include "organize/barorganization.h"
#include "organizefixture.h"
#include "render/textmeasure.h"

namespace rowsizetest {

namespace {

using organizetest::ProjectFixture;

// A style with a centre bar `bar` high and nothing else.
BarDrawingInfo plainStyle(int bar)
{
    BarDrawingInfo style("Plain", "");
    style.bar.setShape(BarShape::Rectangle);
    style.bar.setHeight(bar);
    return style;
}

// The height a label in the default font takes, its backing included.
int labelHeight()
{
    return quelb::measureText("Ag", makeWxFont(BarTextInfo::defaultFont())).GetHeight() + 2;
}

class RowSize : public ProjectFixture {};

}  // namespace

TEST_F(RowSize, TheTallestStyleDecides)
{
    const int label = labelHeight();
    ASSERT_GT(label, 2);
    BarDrawingInfo endpoints = plainStyle(10);
    endpoints.leftEndpoint.setFillKind(BarFillKind::Vector);
    endpoints.leftEndpoint.setSize(wxSize(20, 20));
    // A hidden end symbol takes no room, whatever its stored size.
    BarDrawingInfo hiddenEnd = plainStyle(10);
    hiddenEnd.rightEndpoint.setSize(wxSize(40, 40));
    BarDrawingInfo top = plainStyle(10);
    top.topCenterText.setField(BarLabelField::Id);
    BarDrawingInfo bottom = plainStyle(10);
    bottom.bottomRightText.setField(BarLabelField::Description);
    BarDrawingInfo middle = plainStyle(4);
    middle.middleLeftText.setField(BarLabelField::Id);
    BarDrawingInfo none = plainStyle(10);
    none.bar.setShape(BarShape::None);

    const struct {
        const char* what;
        std::vector<BarDrawingInfo> styles;
        int expected;
    } cases[] = {
        {"bar", {plainStyle(10)}, 12},
        {"end symbol", {plainStyle(10), endpoints}, 22},
        {"hidden end", {hiddenEnd}, 12},
        // The bar stays in the middle: a top label needs its room below
        // too.
        {"top label", {top}, 10 + 2 * label + 2},
        {"bottom label", {bottom}, 10 + 2 * (label + 3) + 2},
        {"middle label", {middle}, std::max(4, label) + 2},
        {"at least", {none}, kMinRowSize},
        {"at most", {plainStyle(300)}, kMaxRowSize},
    };
    for (const auto& c : cases) {
        layout->bars().assign(c.styles);
        EXPECT_EQ(automaticRowSize(*layout), c.expected) << c.what;
    }
}

TEST_F(RowSize, TheOrganizationUsesTheChosenSize)
{
    for (const char* id : {"A10", "B20"})
        add(id);
    ActivityCodeBarOrganization org(&project);

    layout->setCustomRowSize(30);
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(org.laneHeight(), 30.0);
    EXPECT_EQ(laneHeightOf(*layout), 30.0);

    layout->setAutoRowSizing(true);
    const int automatic = automaticRowSize(*layout);
    ASSERT_NE(automatic, 30);
    ASSERT_TRUE(org.organize());
    EXPECT_EQ(org.laneHeight(), automatic);
    EXPECT_EQ(laneHeightOf(*layout), automatic);
    EXPECT_EQ(org.extent(), 2.0 * automatic);
}

}  // namespace rowsizetest
