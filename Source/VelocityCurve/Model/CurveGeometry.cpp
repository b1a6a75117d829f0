/*
 * Converts between the stored curve (x and y values interleaved in CurvePoints) and the editor's
 * points. It shapes those points into a smooth curve of quadratic segments, samples that curve
 * into a per-column height table, and reduces the table to 128 or 256 velocity values. It also
 * does hit-testing and dragging for the graph. A larger y gives a lower velocity, because each
 * level is 127 minus half a height. The graph's painting and the device tables both use
 * segmentsOf, so the curve that is drawn matches the curve that is sent.
 */
#include "CurveGeometry.h"

#include <cmath>

CurveGeometry::Points CurveGeometry::shownPoints (const CurvePoints& stored, bool fixedLevel)
{
    Points points;

    for (size_t i = 0; i < points.size(); ++i)
    {
        // A controller's reply can carry any 14-bit value; the graph only knows its own area.
        const int x = juce::jlimit (0, width, stored.values[2 * i]);
        // In fixed-level mode every point takes the first point's stored y and a fixed x from
        // flatXs, so the line is flat.
        const int y = juce::jlimit (0, height, fixedLevel ? stored.values[1] : stored.values[2 * i + 1]);
        points[i] = {fixedLevel ? CurvePoints::flatXs[i] : x, y};
    }

    return points;
}

// Writes back without clamping; only shownPoints limits values to the graph's area.
void CurveGeometry::store (const Points& points, CurvePoints& stored)
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        stored.values[2 * i] = points[i].x;
        stored.values[2 * i + 1] = points[i].y;
    }
}

// Segment k runs from joint k to joint k + 1 with control point p[k + 1]. For example, segment 0
// goes from p0 to the midpoint of p1 and p2, pulled toward p1. Sharing each midpoint keeps the
// curve's direction continuous where segments meet.
std::array<CurveGeometry::Segment, 4> CurveGeometry::segmentsOf (const Points& p)
{
    auto mid = [&p] (size_t a, size_t b) {
        return std::array<float, 2>{((float)p[a].x + (float)p[b].x) * 0.5f, ((float)p[a].y + (float)p[b].y) * 0.5f};
    };
    auto at = [&p] (size_t i) { return std::array<float, 2>{(float)p[i].x, (float)p[i].y}; };

    // The curve passes through the end points and the midpoints between the inner points.
    const std::array<std::array<float, 2>, 5> joints{at (0), mid (1, 2), mid (2, 3), mid (3, 4), at (5)};
    std::array<Segment, 4> segments;

    for (size_t k = 0; k < segments.size(); ++k)
        segments[k] = {joints[k][0],      joints[k][1],     (float)p[k + 1].x,
                       (float)p[k + 1].y, joints[k + 1][0], joints[k + 1][1]};

    return segments;
}

CurveGeometry::Table CurveGeometry::sampleTable (const Points& points)
{
    Table table{};
    std::array<bool, tableSize> reached{};

    for (auto& s : segmentsOf (points))
    {
        // Enough steps that no column is skipped: the control polygon is longer than the curve.
        const auto polygon = std::hypot ((double)(s.controlX - s.startX), (double)(s.controlY - s.startY)) +
                             std::hypot ((double)(s.endX - s.controlX), (double)(s.endY - s.controlY));
        // For example, a control polygon 100 pixels long gives 400 steps; the floor of 8 covers
        // very short segments.
        const int steps = juce::jmax (8, (int)std::ceil (polygon * 4.0));

        for (int i = 0; i <= steps; ++i)
        {
            const auto t = (double)i / (double)steps;
            const auto u = 1.0 - t;
            const auto x = u * u * s.startX + 2.0 * u * t * s.controlX + t * t * s.endX;
            const auto y = u * u * s.startY + 2.0 * u * t * s.controlY + t * t * s.endY;
            // Truncated as pixels are, without letting rounding noise drop a whole pixel.
            const int column = (int)std::floor (x + 1.0e-6);

            // Column c fills entry c − 1, and column 0 is dropped. When two samples land on the
            // same column, the later one overwrites the earlier.
            if (column >= 1 && column <= tableSize)
            {
                table[(size_t)(column - 1)] = juce::jlimit (0, height, (int)std::floor (y + 1.0e-6));
                reached[(size_t)(column - 1)] = true;
            }
        }
    }

    // Columns the curve never crossed take the line between their reached neighbours.
    int previous = -1;

    for (int i = 0; i <= tableSize; ++i)
    {
        if (i < tableSize && !reached[(size_t)i])
            continue;

        const int gapStart = previous + 1;

        // Leading gaps copy the first reached entry and trailing gaps copy the last one. Inner
        // gaps interpolate with truncating integer division. For example, entry 10 = 40 and entry
        // 14 = 60 give entry 12 = 40 + 20 × 2 / 4 = 50. If no column is reached, every entry takes
        // the first point's y.
        for (int g = gapStart; g < i; ++g)
        {
            if (previous < 0 && i == tableSize)
                table[(size_t)g] = points.front().y;
            else if (previous < 0)
                table[(size_t)g] = table[(size_t)i];
            else if (i == tableSize)
                table[(size_t)g] = table[(size_t)previous];
            else
                table[(size_t)g] = table[(size_t)previous] +
                                   (table[(size_t)i] - table[(size_t)previous]) * (g - previous) / (i - previous);
        }

        previous = i;
    }

    // The ends are forced to the end points' heights whatever the sampling left there.
    table.front() = points.front().y;
    table.back() = points.back().y;
    return table;
}

std::array<int, 128> CurveGeometry::velocityTable128 (const Table& t, bool lastFromFinalColumn)
{
    auto level = [] (int doubled) { return juce::jlimit (0, 127, 127 - doubled); };
    std::array<int, 128> e{};
    e[0] = level (t[0] / 2);

    for (size_t k = 1; k <= 126; ++k)
        e[k] = level ((t[4 * k] + t[4 * k + 1] + t[4 * k + 2] + t[4 * k + 3]) / 8);

    e[127] = level (t[lastFromFinalColumn ? 511 : 510] / 2);
    return e;
}

std::array<int, 256> CurveGeometry::velocityTable256 (const Table& t)
{
    auto level = [] (int doubled) { return juce::jlimit (0, 127, 127 - doubled); };
    std::array<int, 256> e{};
    e[0] = level (t[0] / 2);

    for (size_t j = 1; j <= 254; ++j)
        e[j] = level ((t[2 * j] + t[2 * j + 1]) / 4);

    e[255] = level (t[511] / 2);
    return e;
}

// Returns the first point within 10 pixels (distance truncated) as a hit, with its index.
// Otherwise the count of points left of the press, which for points ordered by x is the index of
// the next point to the right. A press right of all six points gives 6, which drag refuses.
CurveGeometry::Press CurveGeometry::press (const Points& shown, int x, int y)
{
    int count = 0;

    for (auto& p : shown)
    {
        const auto distance = (int)std::sqrt ((double)(x - p.x) * (x - p.x) + (double)(y - p.y) * (y - p.y));

        if (distance < 10)
            return {count, true};

        if (x > p.x)
            ++count;
    }

    return {count, false};
}

std::optional<CurveGeometry::Points> CurveGeometry::drag (const Points& shown, int selectedIndex, int x, int y,
                                                          int graphWidth, int graphHeight, bool fixedLevel)
{
    if (!juce::isPositiveAndBelow (selectedIndex, pointCount))
        return std::nullopt;

    // The end points are pinned to the left and right edges. Each inner point's x is held inside
    // its own band.
    if (selectedIndex == 0)
        x = 0;
    else if (selectedIndex == pointCount - 1)
        x = graphWidth;
    else
        x = juce::jlimit (bands[(size_t)selectedIndex - 1][0], bands[(size_t)selectedIndex - 1][1], x);

    y = juce::jlimit (0, graphHeight, y);
    auto points = shown;

    if (fixedLevel)
    {
        // In fixed-level mode the selected x is ignored, and all points move to the flat xs at the
        // new height.
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = {CurvePoints::flatXs[i], y};
    }
    else
    {
        points[(size_t)selectedIndex] = {x, y};
    }

    return points;
}
