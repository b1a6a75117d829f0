#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

// The six points of a velocity curve as x0, y0, ..., x5, y5.
struct CurvePoints
{
    static constexpr std::array<int, 12> defaults{0, 240, 110, 219, 220, 219, 320, 150, 425, 30, 512, 31};
    static constexpr std::array<int, 6> flatXs{0, 110, 220, 320, 425, 512};

    // The graph the points are drawn on.
    static constexpr int width = 512, height = 254;

    std::array<int, 12> values = defaults;

    void setDefaults() noexcept { values = defaults; }

    // Points from outside are kept on the graph: x 0..width, y 0..height.
    void keepInsideGraph() noexcept
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = std::clamp (values[i], 0, i % 2 == 0 ? width : height);
    }

    // A flat line at a fixed velocity level, kept on the graph whatever the level.
    void setFlat (int level) noexcept
    {
        const int y = std::clamp ((127 - level) * 2, 0, height);

        for (std::size_t i = 0; i < flatXs.size(); ++i)
        {
            values[2 * i] = flatXs[i];
            values[2 * i + 1] = y;
        }
    }

    bool operator== (const CurvePoints& other) const noexcept { return values == other.values; }
    bool operator!= (const CurvePoints& other) const noexcept { return values != other.values; }
};
