#pragma once

#include "Link/CurvePoints.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

// The velocity-curve graph without its window: the points it shows, the four quadratic pieces of the
// curve, the curve sampled per column, the velocity tables sent to the controllers, and what a press
// and a drag do to the points. Coordinates are graph pixels, x to the right, y downwards.
class CurveGeometry
{
public:
    static constexpr int width = 512;
    static constexpr int height = 254;
    static constexpr int pointCount = 6;
    static constexpr int tableSize = 512;

    struct Point
    {
        int x = 0, y = 0;
        bool operator== (const Point& o) const noexcept { return x == o.x && y == o.y; }
    };
    using Points = std::array<Point, pointCount>;

    // One piece of the curve: from `start`, pulled towards `control`, to `end`.
    struct Segment
    {
        float startX, startY, controlX, controlY, endX, endY;
    };

    // y of the curve per column: entry i belongs to x = i + 1, entry 0 and 511 to the end points.
    using Table = std::array<int, tableSize>;

    // The points the graph shows: the stored ones, or in the fixed-level mode a flat line at the
    // first point's level. Points from outside are brought into the graph first.
    static Points shownPoints (const CurvePoints& stored, bool fixedLevel);
    static void store (const Points& points, CurvePoints& stored);

    static std::array<Segment, 4> segmentsOf (const Points& points);

    // Every entry is computed from the curve, whatever its shape: columns the curve does not cross
    // (a last point left of the right edge, a curve folding back) take the neighbouring values.
    static Table sampleTable (const Points& points);

    // The level a y stands for, 127 at the top and 0 at the bottom.
    static int levelOfY (int y) noexcept { return 127 - juce::jlimit (0, height, y) / 2; }

    // 128 velocities from four columns each; the last from column 511 or from column 510.
    static std::array<int, 128> velocityTable128 (const Table& t, bool lastFromFinalColumn);
    // 256 velocities from two columns each.
    static std::array<int, 256> velocityTable256 (const Table& t);

    // A press selects the point within 10 pixels, or else the first point right of the pointer
    // (the point count when there is none).
    struct Press
    {
        int selectedIndex = 0;
        bool hitPoint = false;
    };
    static Press press (const Points& shown, int x, int y);

    // The points after dragging the selected point to (x, y) in a graph of that size: the ends keep
    // to the edges, the inner points to their bands, the fixed level moves the whole line. Nothing
    // when no point is selected.
    static std::optional<Points> drag (const Points& shown, int selectedIndex, int x, int y, int graphWidth,
                                       int graphHeight, bool fixedLevel);

    // The columns each inner point may take (closed ranges).
    static constexpr std::array<std::array<int, 2>, 4> bands{{{15, 128}, {129, 256}, {257, 384}, {385, 505}}};
};
