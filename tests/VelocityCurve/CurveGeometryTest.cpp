#include "Curves/CurveGeometry.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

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
// The table as the graph's walk along its four pieces makes it, step by step, told independently
// through the graphics library's own path: -1 marks a column no walk reached.
G::Table walkedTable (const G::Points& p)
{
    auto mid = [&p] (size_t a, size_t b)
    { return juce::Point<float> (((float)p[a].x + (float)p[b].x) * 0.5f, ((float)p[a].y + (float)p[b].y) * 0.5f); };
    auto at = [&p] (size_t i) { return juce::Point<float> ((float)p[i].x, (float)p[i].y); };
    const juce::Point<float> starts[] = {at (0), mid (1, 2), mid (2, 3), mid (3, 4)};
    const juce::Point<float> ends[] = {mid (1, 2), mid (2, 3), mid (3, 4), at (5)};

    G::Table t;
    t.fill (-1);

    for (size_t k = 1; k <= 4; ++k)
    {
        juce::Path piece;
        piece.startNewSubPath (starts[k - 1]);
        piece.quadraticTo (at (k), ends[k - 1]);

        const int xs = (int)starts[k - 1].x, ys = (int)starts[k - 1].y;
        int last = 0; // the last distance walked

        if (k == 1)
        {
            const int xs2 = (int)starts[1].x;
            last = ys > 50 ? xs2 - xs + ys + 4 : ys > 0 ? xs2 - xs + p[1].y : xs2 - xs + p[1].y + 100;
        }
        else
        {
            last = (ys > 50 ? ys - xs + 516 : ys > 0 ? p[k].x - xs + 512 : p[k].x - xs + 612) - 1;
        }

        for (int d = 0; d <= last; ++d)
        {
            const auto s = piece.getPointAlongPath ((float)d, {}, 0.6f);
            const int sx = (int)s.x, sy = (int)s.y;

            if (sx >= 1 && sx <= 512)
                t[(size_t)(sx - 1)] = sy;
        }
    }

    t[0] = (int)starts[0].y;
    t[511] = (int)ends[3].y;
    return t;
}

std::array<int, 128> t128Of (const G::Table& t)
{
    std::array<int, 128> e{};
    e[0] = 127 - t[0] / 2;
    for (size_t k = 1; k <= 126; ++k)
        e[k] = 127 - (t[4 * k] + t[4 * k + 1] + t[4 * k + 2] + t[4 * k + 3]) / 8;
    e[127] = 127 - t[510] / 2;
    return e;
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

TEST (CurveGeometry, TableFollowsTheWalkAlongTheDrawnCurve)
{
    // The default curve, two hand-dragged ones, and a long run of random drags from the default curve
    // (seeded: a rare curve that walks one step too few must be among them on every run).
    std::vector<G::Points> curves{defaultPoints()};
    curves.push_back (*G::drag (defaultPoints(), 2, 180, 40, 512, 254, false));
    curves.push_back (*G::drag (*G::drag (defaultPoints(), 0, 0, 30, 512, 254, false), 4, 470, 250, 512, 254, false));

    juce::Random random (1234);
    for (int n = 0; n < 3000; ++n)
    {
        auto p = defaultPoints();
        for (int drags = 0; drags < 3; ++drags)
            p = *G::drag (p, random.nextInt (6), random.nextInt (512), random.nextInt (300) - 20, 512, 254, false);
        curves.push_back (p);
    }

    for (size_t c = 0; c < curves.size(); ++c)
    {
        SCOPED_TRACE ("curve " + juce::String ((int)c));
        const auto expected = walkedTable (curves[c]);
        const auto table = G::sampleTable (curves[c]);
        int compared = 0;

        for (size_t i = 0; i < 512; ++i)
            if (expected[i] >= 0)
            {
                ASSERT_EQ (table[i], expected[i]) << "column " << i;
                ++compared;
            }

        if (c == 0)
        {
            EXPECT_EQ (compared, 512);
            EXPECT_EQ (t128Of (table)[7], 10);
        }
        // Every T128 entry reads only reached columns for the curves drawn by hand.
        if (c < 3)
        {
            EXPECT_EQ (G::velocityTable128 (table, false), t128Of (expected));
        }
    }
}
