#include "VelocityCurve/Model/CurveGeometry.h"

#include <gtest/gtest.h>

namespace
{
using G = CurveGeometry;

G::Points defaultPoints()
{
    return G::shownPoints (CurvePoints{}, false);
}

G::Points pointsOf (std::array<int, 12> values)
{
    CurvePoints stored;
    stored.values = values;
    return G::shownPoints (stored, false);
}
} // namespace

TEST (CurveGeometry, PressSelectsTheNearPointOrTheFirstOneRightOfThePointer)
{
    struct Case
    {
        int x, y;
        int selected;
        bool hit;
    };
    const Case cases[] = {
        {117, 226, 1, true},  // 9.9 pixels from point 1
        {120, 219, 2, false}, // exactly 10 pixels away: a miss
        {60, 60, 1, false},   // only point 0 lies left of it
        {0, 240, 0, true},    {511, 100, 5, false},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.x) + "," + juce::String (c.y));
        const auto press = G::press (defaultPoints(), c.x, c.y);
        EXPECT_EQ (press.selectedIndex, c.selected);
        EXPECT_EQ (press.hitPoint, c.hit);
    }

    // A last point left of the edge (a controller's reply) leaves nothing selected right of it.
    const auto shortCurve = pointsOf ({0, 240, 110, 219, 220, 219, 320, 150, 425, 30, 450, 31});
    EXPECT_EQ (G::press (shortCurve, 500, 200).selectedIndex, 6);
}

TEST (CurveGeometry, DragKeepsPointsInTheirPlaces)
{
    struct Case
    {
        int index, x, y;
        G::Point expected;
    };
    const Case cases[] = {
        {0, 300, 100, {0, 100}},  // the first point stays on the left edge
        {5, 40, 100, {512, 100}}, // the last on the right edge
        {1, 3, 50, {15, 50}},      {1, 200, 50, {128, 50}}, {2, 100, 50, {129, 50}},
        {2, 300, 50, {256, 50}},   {3, 200, 50, {257, 50}}, {3, 999, 50, {384, 50}},
        {4, 300, 50, {385, 50}},   {4, 600, 50, {505, 50}}, {2, 200, -40, {200, 0}}, // above the top
        {2, 200, 400, {200, 254}}, // below the bottom: exactly the height
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE ("point " + juce::String (c.index) + " to " + juce::String (c.x) + "," + juce::String (c.y));
        const auto before = defaultPoints();
        const auto after = G::drag (before, c.index, c.x, c.y, 512, 254, false);
        ASSERT_TRUE (after.has_value());

        for (int i = 0; i < G::pointCount; ++i)
            EXPECT_EQ ((*after)[(size_t)i], i == c.index ? c.expected : before[(size_t)i]) << "point " << i;
    }
}

TEST (CurveGeometry, DragInTheFixedLevelModeMovesTheWholeLine)
{
    const auto after = G::drag (defaultPoints(), 3, 40, 101, 512, 254, true);
    ASSERT_TRUE (after.has_value());

    for (int i = 0; i < G::pointCount; ++i)
        EXPECT_EQ ((*after)[(size_t)i], (G::Point{CurvePoints::flatXs[(size_t)i], 101}));

    EXPECT_EQ (G::levelOfY (101), 77);
    EXPECT_EQ (G::levelOfY (0), 127);
    EXPECT_EQ (G::levelOfY (254), 0);
}

TEST (CurveGeometry, DragWithNoPointSelectedDoesNothing)
{
    for (const bool fixed : {false, true})
        for (const int index : {6, -1, 1000})
            EXPECT_FALSE (G::drag (defaultPoints(), index, 100, 100, 512, 254, fixed).has_value())
                << index << (fixed ? " fixed" : "");
}

TEST (CurveGeometry, FixedLevelShowsAFlatLineAndLeavesTheStoredPoints)
{
    CurvePoints stored;
    const auto shown = G::shownPoints (stored, true);

    for (int i = 0; i < G::pointCount; ++i)
        EXPECT_EQ (shown[(size_t)i], (G::Point{CurvePoints::flatXs[(size_t)i], 240}));

    EXPECT_EQ (stored, CurvePoints{});
}

TEST (CurveGeometry, PointsFromOutsideAreKeptInsideTheGraph)
{
    const auto shown = pointsOf ({-5, 16383, 110, -1, 220, 219, 320, 150, 425, 30, 9000, 300});
    EXPECT_EQ (shown[0], (G::Point{0, 254}));
    EXPECT_EQ (shown[1], (G::Point{110, 0}));
    EXPECT_EQ (shown[5], (G::Point{512, 254}));
}

TEST (CurveGeometry, TableIsComputedInFullFromTheCurve)
{
    // A straight line: every column must lie on it, whatever the sampling.
    const auto line = pointsOf ({0, 200, 100, 175, 200, 150, 300, 125, 400, 100, 512, 72});
    const auto t = G::sampleTable (line);

    for (int i = 0; i < G::tableSize; ++i)
        EXPECT_NEAR (t[(size_t)i], 200 - (i + 1) / 4, 1) << "column " << i;

    // The ends are the end points.
    const auto defaults = G::sampleTable (defaultPoints());
    EXPECT_EQ (defaults.front(), 240);
    EXPECT_EQ (defaults.back(), 31);

    // A curve that stops short of the right edge leaves no column empty or stale.
    const auto shortCurve = G::sampleTable (pointsOf ({0, 200, 60, 200, 120, 200, 180, 200, 240, 200, 300, 200}));
    for (int i = 0; i < G::tableSize; ++i)
        EXPECT_EQ (shortCurve[(size_t)i], 200) << "column " << i;

    // All points on the left edge: no column is crossed at all.
    const auto collapsed = G::sampleTable (pointsOf ({0, 120, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10}));
    for (int i = 1; i < G::tableSize - 1; ++i)
        ASSERT_TRUE (collapsed[(size_t)i] == 120 || collapsed[(size_t)i] == 10) << "column " << i;
}

TEST (CurveGeometry, VelocityTablesFromTheColumns)
{
    G::Table t;
    t.fill (100);
    t[510] = 0;
    t[511] = 254;

    // Half the mean height of four columns, taken from 127; the last entry from column 511 or 510.
    const auto wrenB = G::velocityTable128 (t, true);
    const auto other = G::velocityTable128 (t, false);
    EXPECT_EQ (wrenB[0], 77);
    EXPECT_EQ (wrenB[1], 77);
    EXPECT_EQ (wrenB[126], 77);
    EXPECT_EQ (wrenB[127], 0);
    EXPECT_EQ (other[127], 127);

    for (size_t i = 0; i < 512; i += 2)
    {
        t[i] = 10;
        t[i + 1] = 21;
    }
    t[0] = 254;

    const auto fine = G::velocityTable256 (t);
    EXPECT_EQ (fine[0], 0);   // 127 - 254 / 2
    EXPECT_EQ (fine[1], 120); // 127 - (10 + 21) / 4
    EXPECT_EQ (fine[254], 120);
    EXPECT_EQ (fine[255], 117); // 127 - 21 / 2
}
