// The bar organization's paint index against a plain search of its rows
// and lines: what it passes over never reaches the band asked for, and the
// first row it names does.
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model/activitycode.h"
#include "organize/baritems.h"
#include "organize/barorganization.h"
#include "organize/codevaluegroup.h"
#include "organizefixture.h"

namespace barpaintindextest {

namespace {

using Group = OrganizedActivityCodeValue;

class BarPaintIndexTest : public organizetest::ProjectFixture {
protected:
    // 300 activities in three groups (the second rolled up) and the root,
    // with links of every reach, so that the lines fill several blocks.
    void build()
    {
        ActivityCode phase("Phase");
        phase.setValues({"P", "Q", "R"});
        schedule().addActivityCode(phase);
        layout->syncCodeOptions();
        // The fixed seed makes every run build the same schedule, so a failure can be repeated.
        std::mt19937 random(7);
        for (int i = 0; i < 300; ++i) {
            const wxString id = wxString::Format("T%03d", i);
            add(id.c_str());
            const char* values[] = {"P", "Q", "R", noneCodeValue.c_str()};
            schedule().setCodeValue(id, "Phase", values[random() % 4]);
        }
        std::set<std::pair<int, int>> linked;
        for (int i = 0; i < 600; ++i) {
            const int a = static_cast<int>(random() % 299);
            // The successor always has the higher number, so the links cannot form a cycle. The
            // reach is cut near the end: for a = 298 the minimum is 1, which leaves b = 299, the
            // last activity.
            const int b = a + 1 + static_cast<int>(random() % std::min(40, 299 - a));
            if (!linked.emplace(a, b).second)
                continue;
            Relationship r(find(wxString::Format("T%03d", a).c_str()),
                           find(wxString::Format("T%03d", b).c_str()));
            r.setType(Relationship::FinishToStart);
            schedule().relate(r, true);
        }
        layout->collapseGroup({{"Phase", "Q"}});
        // A failed ASSERT leaves only build(), not the test that called it.
        ASSERT_TRUE(org.organize());
    }

    ActivityCodeBarOrganization org{&project};
};

TEST_F(BarPaintIndexTest, SearchesAgreeWithAPlainWalk)
{
    build();
    const BarPaintIndex& index = org.paintIndex();
    const auto& drawn = index.drawnRows();
    const auto& rows = org.getRows();
    ASSERT_FALSE(drawn.empty());
    // Every activity row is drawn, the hidden ones of Q too, and the rows
    // come top to bottom.
    int activityRows = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        activityRows += drawn[i].item->kind() == OrganizedItemKind::BarActivity;
        if (i > 0) {
            EXPECT_GE(drawn[i].top, drawn[i - 1].top) << i;
        }
    }
    EXPECT_EQ(activityRows, 300);
    // The drawn rows include the hidden activities of Q, which getRows leaves out, so indexes into
    // the two lists are not interchangeable.
    EXPECT_GT(static_cast<int>(drawn.size()), org.rowCount());

    std::vector<const OrganizedBarRelationship*> all;
    for (const OrganizedBarRelationship& line : org.lines())
        all.push_back(&line);
    ASSERT_GT(all.size(), 200u);

    const int extent = static_cast<int>(org.extent());
    // The step of 7 shares no factor with the usual row height of 18, so the probes fall at
    // varying places within rows. Starting at -5 covers a position above every row.
    for (int y = -5; y <= extent + 5; y += 7) {
        SCOPED_TRACE(y);
        // A row whose bottom lies exactly at y still reaches it. The checks before d and at d
        // together pin the exact first row; d equal to the size means that none reaches y.
        const std::size_t d = index.firstDrawnReaching(y);
        for (std::size_t i = 0; i < d; ++i)
            ASSERT_LT(drawn[i].top + drawn[i].height, y) << i;
        if (d < drawn.size())
            EXPECT_GE(drawn[d].top + drawn[d].height, y);

        const std::size_t r = index.firstRowReaching(y);
        // A group's bottom includes the rows under it, so bottoms do not simply grow along the
        // list. With [A] from 0 to 57 and a1 from 21 to 39, y = 50 gives the heading at index 0,
        // although a1 after it ends higher up.
        auto bottom = [&](std::size_t i) {
            const OrganizedItem* item = rows[i];
            if (item->kind() == OrganizedItemKind::BarActivity) {
                const auto& row = static_cast<const OrganizedBarActivity&>(*item);
                return row.top + row.height;
            }
            const auto& group = static_cast<const Group&>(*item);
            return group.top + std::trunc(group.height);
        };
        for (std::size_t i = 0; i < r; ++i)
            ASSERT_LT(bottom(i), y) << i;
        if (r < rows.size())
            EXPECT_GE(bottom(r), y);

        // Height 0 asks for a single position. Both ends count: a line between 0 and 36 meets a
        // band starting at 36 but not one starting at 37. The comparison also requires the order
        // of org.lines() and no line twice.
        for (int height : {0, 40, 400}) {
            std::vector<const OrganizedBarRelationship*> expected;
            for (const OrganizedBarRelationship* line : all) {
                const double top = std::min(line->predecessorTop, line->successorTop);
                const double bottomEdge = std::max(line->predecessorTop, line->successorTop);
                if (!(y + height < top || y > bottomEdge))
                    expected.push_back(line);
            }
            std::vector<const OrganizedBarRelationship*> found;
            index.linesMeeting(y, y + height, found);
            EXPECT_EQ(found, expected) << "height " << height;
        }
    }
}

// Before any organize() the searches return 0, which equals the size, so a result must be checked
// against the size before it is used as an index.
TEST_F(BarPaintIndexTest, EmptyWithoutRows)
{
    const BarPaintIndex& index = org.paintIndex();
    EXPECT_TRUE(index.drawnRows().empty());
    EXPECT_EQ(index.firstDrawnReaching(0), 0u);
    EXPECT_EQ(index.firstRowReaching(0), 0u);
    std::vector<const OrganizedBarRelationship*> lines;
    index.linesMeeting(0, 100, lines);
    EXPECT_TRUE(lines.empty());
}

}  // namespace

}  // namespace barpaintindextest
