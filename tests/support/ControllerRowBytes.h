#pragma once

#include <vector>

// Where each row of a kit page keeps its value in the block, and the values it takes, as the
// controllers' settings layouts give them; tests check the pages against these, not against the
// pages' own tables.
namespace ControllerRowBytes
{
struct Row
{
    int section, row, byte, lowest, highest;
};

// Pipit sections in the page's order: keyboard, X knob, transport, knob, touch, pedal. The pitch strip
// (touch row 0) keeps two bytes and the pedal rows follow the pedal type; they are listed apart.
inline std::vector<Row> pipitRows()
{
    std::vector<Row> rows{{0, 0, 30, 1, 16}, {0, 1, 33, 0, 16}, {1, 0, 1, 0, 127}, {1, 1, 2, 0, 16}};
    for (int n = 0; n < 6; ++n)
    {
        rows.push_back ({2, 2 * n, 12 + 3 * n, 0, 127});
        rows.push_back ({2, 2 * n + 1, 13 + 3 * n, 0, 16});
    }
    for (int k = 0; k < 4; ++k)
    {
        rows.push_back ({3, 2 * k, 3 + 2 * k, 0, 127});
        rows.push_back ({3, 2 * k + 1, 4 + 2 * k, 0, 16});
    }
    rows.push_back ({4, 1, 42, 0, 16});
    rows.push_back ({4, 2, 43, 0, 127});
    rows.push_back ({4, 3, 44, 0, 16});
    return rows;
}
constexpr int pipitPitchMode = 40, pipitPitchController = 41;
constexpr int pipitSustain[] = {36, 37}, pipitExpression[] = {38, 39}; // controller, channel
constexpr int pipitPedalType = 35;                                     // 0 sustain, 1 expression
constexpr int pipitXKnobMode = 0;                                      // 1 controllers
inline int pipitTransportSwitch (int n)
{
    return 14 + 3 * n;
}

// Heron sections in the page's order: keyboard, X knob, pedals, transport, knobs, wheels.
inline std::vector<Row> heronRows()
{
    std::vector<Row> rows{{0, 0, 1, 1, 16},    {0, 1, 2, 1, 17},    {1, 0, 32, 0, 127}, {1, 1, 33, 0, 16},
                          {2, 0, 160, 0, 127}, {2, 1, 164, 0, 127}, {2, 2, 161, 0, 16}, {2, 3, 165, 0, 16},
                          {5, 0, 129, 0, 127}, {5, 1, 133, 0, 127}, {5, 2, 130, 0, 16}, {5, 3, 134, 0, 16}};
    for (int i = 0; i < 6; ++i)
    {
        rows.push_back ({3, i, 65 + 4 * i, 0, 127});
        rows.push_back ({3, 6 + i, 67 + 4 * i, 0, 16});
    }
    for (int i = 0; i < 4; ++i)
    {
        rows.push_back ({4, i, 96 + 4 * i, 0, 127});
        rows.push_back ({4, 4 + i, 97 + 4 * i, 0, 16});
    }
    return rows;
}
} // namespace ControllerRowBytes
