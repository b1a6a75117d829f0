#pragma once

#include <array>
#include <cstddef>

// The six points of a velocity curve as x0, y0, ..., x5, y5.
struct CurvePoints
{
    static constexpr std::array<int, 12> defaults{0, 240, 110, 219, 220, 219, 320, 150, 425, 30, 512, 31};
    static constexpr std::array<int, 6> flatXs{0, 110, 220, 320, 425, 512};

    std::array<int, 12> values = defaults;

    void setDefaults() noexcept { values = defaults; }

    // A flat line at a fixed velocity level.
    void setFlat (int level) noexcept
    {
        const int y = (127 - level) * 2;

        for (std::size_t i = 0; i < flatXs.size(); ++i)
        {
            values[2 * i] = flatXs[i];
            values[2 * i + 1] = y;
        }
    }

    bool operator== (const CurvePoints& other) const noexcept { return values == other.values; }
    bool operator!= (const CurvePoints& other) const noexcept { return values != other.values; }
};
