#include "CurveGeometry.h"

#include <cmath>
#include <vector>

CurveGeometry::Points CurveGeometry::shownPoints (const CurvePoints& stored, bool fixedLevel)
{
    Points points;

    for (size_t i = 0; i < points.size(); ++i)
    {
        // A controller's reply can carry any 14-bit value; the graph only knows its own area.
        const int x = juce::jlimit (0, width, stored.values[2 * i]);
        const int y = juce::jlimit (0, height, fixedLevel ? stored.values[1] : stored.values[2 * i + 1]);
        points[i] = {fixedLevel ? CurvePoints::flatXs[i] : x, y};
    }

    return points;
}

void CurveGeometry::store (const Points& points, CurvePoints& stored)
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        stored.values[2 * i] = points[i].x;
        stored.values[2 * i + 1] = points[i].y;
    }
}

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

namespace
{
struct FloatPoint
{
    float x, y;
};

float distanceBetween (FloatPoint a, FloatPoint b)
{
    return std::hypot (b.x - a.x, b.y - a.y);
}

// The curve piece as the straight lines that approximate it within the tolerance: each half is split
// again while its middle lies further than the tolerance from its control point, as the graphics
// library flattens the piece it strokes, so that the table follows the drawn curve.
void flatten (FloatPoint start, FloatPoint control, FloatPoint end, float toleranceSquared,
              std::vector<FloatPoint>& ends)
{
    const FloatPoint m1{(start.x + control.x) * 0.5f, (start.y + control.y) * 0.5f};
    const FloatPoint m2{(control.x + end.x) * 0.5f, (control.y + end.y) * 0.5f};
    const FloatPoint m3{(m1.x + m2.x) * 0.5f, (m1.y + m2.y) * 0.5f};
    const auto errorX = m3.x - control.x;
    const auto errorY = m3.y - control.y;
    const bool outside = errorX * errorX + errorY * errorY > toleranceSquared;
    const bool divisible = (m3.x != m1.x && m3.x != m2.x) || (m3.y != m1.y && m3.y != m2.y);

    if (outside && divisible)
    {
        flatten (start, m1, m3, toleranceSquared, ends);
        flatten (m3, m2, end, toleranceSquared, ends);
    }
    else
    {
        ends.push_back (m3);
        ends.push_back (end);
    }
}

// The point at a distance along the flattened piece; past its end, the end point.
FloatPoint pointAlong (const std::vector<FloatPoint>& line, float distance)
{
    for (size_t i = 1; i < line.size(); ++i)
    {
        const auto length = distanceBetween (line[i - 1], line[i]);

        if (distance <= length)
        {
            if (length == 0.0f)
                return line[i - 1];

            const auto f = distance / length;
            return {line[i - 1].x + (line[i].x - line[i - 1].x) * f, line[i - 1].y + (line[i].y - line[i - 1].y) * f};
        }

        distance -= length;
    }

    return line.back();
}
} // namespace

CurveGeometry::Table CurveGeometry::sampleTable (const Points& points)
{
    Table table{};
    std::array<bool, tableSize> reached{};
    const auto segments = segmentsOf (points);

    for (size_t k = 0; k < segments.size(); ++k)
    {
        const auto& s = segments[k];
        std::vector<FloatPoint> line{{s.startX, s.startY}};
        flatten ({s.startX, s.startY}, {s.controlX, s.controlY}, {s.endX, s.endY}, 0.6f * 0.6f, line);

        // The number of unit steps along the piece, reckoned from where it starts, as the controllers'
        // tables were made: the first piece's walk includes its last step, the others' do not.
        const int startX = (int)s.startX;
        const int startY = (int)s.startY;
        const int controlX = points[k + 1].x;
        int steps = 0;

        if (k == 0)
        {
            const int span = (int)segments[1].startX - startX;
            steps = startY > 50 ? span + startY + 4 : span + points[1].y + (startY == 0 ? 100 : 0);
            steps += 1;
        }
        else
        {
            steps = startY > 50 ? startY - startX + 516 : controlX - startX + (startY == 0 ? 612 : 512);
        }

        for (int d = 0; d < steps; ++d)
        {
            const auto sample = pointAlong (line, (float)d);
            const int column = (int)sample.x;

            // Samples left of the first column or right of the last belong to no entry.
            if (column >= 1 && column <= tableSize)
            {
                table[(size_t)(column - 1)] = juce::jlimit (0, height, (int)sample.y);
                reached[(size_t)(column - 1)] = true;
            }
        }
    }

    // Columns no walk reached take the line between their reached neighbours.
    int previous = -1;

    for (int i = 0; i <= tableSize; ++i)
    {
        if (i < tableSize && !reached[(size_t)i])
            continue;

        const int gapStart = previous + 1;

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
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = {CurvePoints::flatXs[i], y};
    }
    else
    {
        points[(size_t)selectedIndex] = {x, y};
    }

    return points;
}
