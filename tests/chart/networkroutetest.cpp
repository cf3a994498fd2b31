// The routes of the network diagram's relationship lines, row by row of
// their table, with lines 40 units apart (the boundary 20 from each row's
// centre), worked out by hand; then the arrowheads and the lag labels.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "chart/networkroute.h"

namespace networkroutetest {

namespace {

using P = wxRealPoint;
// The thresholds and expected coordinates in the tables below are worked out for this height, so
// changing it means working the tables out again.
constexpr int H = 40;

// One link from the predecessor's centre (x1, y1) to the successor's (x2, y2). Since y grows
// downwards, a y2 below y1 in value is a row higher up in the diagram.
struct Row {
    const char* name;
    double x1, y1, x2, y2;
    bool lag;
    int routeCase;
    // The side of the successor from which the last segment comes in: the hop of case 2 ends {121,
    // 180} to {141, 200}, so it arrives from the upper left.
    NetworkRoute::Arrival arrival;
    // Both end points are included, so n points make n - 1 segments. It is empty when the two ends
    // coincide, where the arrival is None as well.
    std::vector<P> points;
};

// GoogleTest finds this through Row's namespace and prints a failing parameter by its name;
// without it the failure would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.name;
}

using A = NetworkRoute;

// Slanted segments run at 45 degrees. Several rows sit on a threshold to pin which side it belongs
// to: dx 40 is still the roof of case 3 while 41 is the hop of case 2, and 59.5 each way is case 6
// while 60 is case 7, which needs both distances. At exactly 60 the straight runs shrink to
// nothing but their points stay, hence the repeated {120, 180} and {140, 160}. A lag moves the
// long run of case 7 from 180, beside the predecessor, to 100, beside the successor.
const Row kRows[] = {
    {"1 same point", 100, 200, 100, 200, false, 1, A::None, {}},
    {"1 same point, lag", 100, 200, 100, 200, true, 1, A::None, {}},
    {"2 hop over the row",
     100,
     200,
     141,
     200,
     false,
     2,
     A::UpperLeft,
     {{100, 200}, {120, 180}, {121, 180}, {141, 200}}},
    {"3 exactly H: the roof",
     100,
     200,
     140,
     200,
     false,
     3,
     A::UpperLeft,
     {{100, 200}, {120, 180}, {140, 200}}},
    {"3 short roof",
     100,
     200,
     130,
     200,
     true,
     3,
     A::UpperLeft,
     {{100, 200}, {115, 185}, {130, 200}}},
    {"4 backward beneath the row",
     200,
     200,
     100,
     200,
     false,
     4,
     A::LowerRight,
     {{200, 200}, {180, 220}, {120, 220}, {100, 200}}},
    {"5 short backward",
     200,
     200,
     170,
     200,
     false,
     5,
     A::LowerRight,
     {{200, 200}, {185, 215}, {170, 200}}},
    {"6 above, taller: vertical middle",
     100,
     200,
     150,
     120,
     false,
     6,
     A::LowerLeft,
     {{100, 200}, {125, 175}, {125, 145}, {150, 120}}},
    {"6 above, wider: horizontal middle",
     100,
     200,
     300,
     170,
     false,
     6,
     A::LowerLeft,
     {{100, 200}, {115, 185}, {285, 185}, {300, 170}}},
    {"6 just under 1.5H each way",
     100,
     200,
     159.5,
     140.5,
     false,
     6,
     A::LowerLeft,
     {{100, 200}, {129, 171}, {130.5, 169.5}, {159.5, 140.5}}},
    {"7 exactly 1.5H each way, no lag",
     100,
     200,
     160,
     140,
     false,
     7,
     A::LowerLeft,
     {{100, 200}, {120, 180}, {120, 180}, {140, 160}, {140, 160}, {160, 140}}},
    {"7 long, no lag: along the boundary above P",
     100,
     200,
     300,
     80,
     false,
     7,
     A::LowerLeft,
     {{100, 200}, {120, 180}, {260, 180}, {280, 160}, {280, 100}, {300, 80}}},
    {"7 long, lag: climbs beside P",
     100,
     200,
     300,
     80,
     true,
     7,
     A::LowerLeft,
     {{100, 200}, {120, 180}, {120, 120}, {140, 100}, {280, 100}, {300, 80}}},
    {"8 straight above",
     100,
     200,
     100,
     120,
     false,
     8,
     A::LowerLeft,
     {{100, 200}, {80, 180}, {80, 140}, {100, 120}}},
    {"9 above and left, short",
     150,
     200,
     100,
     120,
     false,
     9,
     A::LowerRight,
     {{150, 200}, {125, 175}, {125, 145}, {100, 120}}},
    {"10 long, no lag",
     300,
     200,
     100,
     80,
     false,
     10,
     A::LowerRight,
     {{300, 200}, {280, 180}, {140, 180}, {120, 160}, {120, 100}, {100, 80}}},
    {"10 long, lag",
     300,
     200,
     100,
     80,
     true,
     10,
     A::LowerRight,
     {{300, 200}, {280, 180}, {280, 120}, {260, 100}, {120, 100}, {100, 80}}},
    {"11 below right, no lag",
     100,
     200,
     150,
     280,
     false,
     11,
     A::UpperRight,
     {{100, 200}, {120, 180}, {150, 180}, {170, 200}, {170, 260}, {150, 280}}},
    {"11 below right, no lag, short",
     100,
     200,
     110,
     280,
     false,
     11,
     A::UpperRight,
     {{100, 200}, {115, 185}, {130, 200}, {130, 260}, {110, 280}}},
    {"11 dx exactly h: short",
     100,
     200,
     120,
     280,
     false,
     11,
     A::UpperRight,
     {{100, 200}, {120, 180}, {140, 200}, {140, 260}, {120, 280}}},
    {"11 below right, lag",
     100,
     200,
     150,
     280,
     true,
     11,
     A::LowerLeft,
     {{100, 200}, {80, 220}, {80, 280}, {100, 300}, {130, 300}, {150, 280}}},
    {"11 below right, lag, short",
     100,
     200,
     110,
     280,
     true,
     11,
     A::LowerLeft,
     {{100, 200}, {80, 220}, {80, 280}, {95, 295}, {110, 280}}},
    {"12 straight below",
     100,
     200,
     100,
     280,
     false,
     12,
     A::UpperRight,
     {{100, 200}, {120, 220}, {120, 260}, {100, 280}}},
    {"13 below left, no lag",
     200,
     200,
     100,
     280,
     false,
     13,
     A::UpperLeft,
     {{200, 200}, {180, 180}, {100, 180}, {80, 200}, {80, 260}, {100, 280}}},
    {"13 below left, no lag, short",
     200,
     200,
     190,
     280,
     false,
     13,
     A::UpperLeft,
     {{200, 200}, {185, 185}, {170, 200}, {170, 260}, {190, 280}}},
    {"13 below left, lag",
     200,
     200,
     100,
     280,
     true,
     13,
     A::LowerRight,
     {{200, 200}, {220, 220}, {220, 280}, {200, 300}, {120, 300}, {100, 280}}},
    {"13 below left, lag, short",
     200,
     200,
     190,
     280,
     true,
     13,
     A::LowerRight,
     {{200, 200}, {220, 220}, {220, 280}, {205, 295}, {190, 280}}},
};

class RouteTable : public ::testing::TestWithParam<Row> {};

TEST_P(RouteTable, PointsAndArrival)
{
    const Row& row = GetParam();
    const NetworkRoute route = routeNetworkRelationship(row.x1, row.y1, row.x2, row.y2, H, row.lag);
    EXPECT_EQ(route.routeCase, row.routeCase);
    EXPECT_EQ(route.arrival, row.arrival);
    // The loop indexes the route by the expected count, so a different count has to end the test
    // here; a shorter route would be read past its end.
    ASSERT_EQ(route.points.size(), row.points.size());
    for (std::size_t i = 0; i < row.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(route.points[i].x, row.points[i].x) << "point " << i;
        EXPECT_DOUBLE_EQ(route.points[i].y, row.points[i].y) << "point " << i;
    }
}

// The RouteTable test runs only through this line, once per row. The instances are numbered by
// position, so inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(EveryRow, RouteTable, ::testing::ValuesIn(kRows));

TEST(NetworkRoute, WithoutLagTheSameGeometryRoutesAlikeOutsideTheLongCases)
{
    // Only cases 7, 10, 11 and 13 tell a lag apart (the table's rows show
    // how); a lag never changes the case.
    for (const Row& row : kRows) {
        // The row's own lag flag is ignored here: each geometry is routed both ways.
        const NetworkRoute plain =
            routeNetworkRelationship(row.x1, row.y1, row.x2, row.y2, H, false);
        const NetworkRoute lagged =
            routeNetworkRelationship(row.x1, row.y1, row.x2, row.y2, H, true);
        EXPECT_EQ(plain.routeCase, lagged.routeCase) << row.name;
        // These cases are merely exempt from the comparison; nothing here demands that their two
        // routes differ.
        const bool mayDiffer = plain.routeCase == 7 || plain.routeCase == 10 ||
                               plain.routeCase == 11 || plain.routeCase == 13;
        if (!mayDiffer)
            EXPECT_TRUE(plain.points == lagged.points) << row.name;
    }
}

TEST(NetworkRoute, ArrowheadsPointIntoTheSuccessorsBox)
{
    // S at (200, 100), half 7, length 5, half-width 2.
    struct Head {
        NetworkRoute::Arrival arrival;
        P tip, c1, c2;
    };
    // The tip lies 7 from the centre along each axis. The base's middle is 5 further out along
    // each axis, and the corners are 2 to either side of it: for UpperLeft (193, 93), then (188,
    // 88), then (186, 90) and (190, 86). The order matters: c1 is the corner further out in x, c2
    // the one further out in y.
    const Head heads[] = {
        {A::UpperLeft, {193, 93}, {186, 90}, {190, 86}},
        {A::UpperRight, {207, 93}, {214, 90}, {210, 86}},
        {A::LowerLeft, {193, 107}, {186, 110}, {190, 114}},
        {A::LowerRight, {207, 107}, {214, 110}, {210, 114}},
    };
    for (const Head& head : heads) {
        const auto points = networkArrowhead(head.arrival, 200, 100, 7, 5, 2);
        EXPECT_EQ(points[0], head.tip) << head.arrival;
        EXPECT_EQ(points[1], head.c1) << head.arrival;
        EXPECT_EQ(points[2], head.c2) << head.arrival;
    }
    // Zoomed far out the head shrinks to its tip.
    const auto collapsed = networkArrowhead(A::UpperLeft, 200, 100, 7, 0, 0);
    // With length and half-width zero, the three points must coincide; where they lie is not
    // checked here.
    EXPECT_EQ(collapsed[0], collapsed[1]);
    EXPECT_EQ(collapsed[1], collapsed[2]);
}

TEST(NetworkRoute, LagLabelsSitBesideTheirRuns)
{
    // The expected position is the label's top left corner. Over the hop from 100 to 141 the
    // middle is 120.5, less half of 30 gives 105.5, and the boundary at 180 less a gap of 2 and
    // the height of 10 gives 168. The run from 140 to 280 is too short for a width of 150, so that
    // label starts at 140; in the mirrored link it ends at 260, hence 110.
    struct Label {
        double x1, y1, x2, y2;
        int tw;
        P at;
    };
    // Labels 30 wide and 10 high unless said otherwise.
    const Label labels[] = {
        // Centred over a hop, above the boundary.
        {100, 200, 141, 200, 30, {105.5, 168}},
        // Centred under a backward pass.
        {200, 200, 100, 200, 30, {135, 222}},
        // Beside the first bend of an S.
        {100, 200, 150, 120, 30, {130, 142}},
        // Under the run along the boundary below S, and where it is too
        // narrow, from one line right of P.
        {100, 200, 300, 80, 30, {195, 102}},
        {100, 200, 300, 80, 150, {140, 102}},
        {300, 200, 100, 80, 30, {175, 102}},
        {300, 200, 100, 80, 150, {110, 102}},
        // Beside a straight drop.
        {100, 200, 100, 120, 30, {45, 142}},
        {100, 200, 100, 280, 30, {125, 248}},
        // Under the run of a link to a lower row.
        {100, 200, 150, 280, 30, {100, 302}},
        {200, 200, 100, 280, 30, {145, 302}},
    };
    for (const Label& label : labels) {
        // The lag must be true: the expected 102 in the long cases is 2 below the lagged run at
        // 100, whereas without a lag that run lies at 180.
        const NetworkRoute route =
            routeNetworkRelationship(label.x1, label.y1, label.x2, label.y2, H, true);
        EXPECT_EQ(networkLabelPosition(route, label.x1, label.x2, label.y2, H, label.tw, 10),
                  label.at)
            << "case " << route.routeCase << " width " << label.tw;
    }
}

}  // namespace

}  // namespace networkroutetest
