#include "MidgeLogic.h"

namespace MidgeLogic
{
namespace
{
using MidgeRows::row;

constexpr int modeByte (int button)
{
    return 7 + 5 * button;
}
constexpr int toggleByte (int button)
{
    return modeByte (button) + 4;
}

// The joystick's bytes by row: [row][up/down], a split number's low byte first.
struct StickBytes
{
    int low, high; // high -1: a single byte
};
constexpr StickBytes stickBytes[4][2] = {
    {{2, 3}, {5, -1}},    // first number: left, up
    {{4, -1}, {6, -1}},   // first channel
    {{22, 23}, {25, -1}}, // second number: right, down
    {{24, -1}, {26, -1}}, // second channel
};

int clampToRow (Section s, int r, int v, const Modes& modes)
{
    // A command turned to 0 comes back to its first step.
    return row (s, r).kept (v, modes.upDown());
}

// Bytes from outside are read as signed, so a byte past 127 stands at the bottom of its range.
int readStick (const MidgeBlock& b, int r, bool upDown)
{
    const auto bytes = stickBytes[r][upDown ? 1 : 0];
    return bytes.high >= 0 ? b.getSigned (bytes.high) * 128 + b.getSigned (bytes.low) : b.getSigned (bytes.low);
}

void writeStick (MidgeBlock& b, int r, bool upDown, int v)
{
    const auto bytes = stickBytes[r][upDown ? 1 : 0];
    if (bytes.high >= 0)
    {
        b.set (bytes.low, v % 128);
        b.set (bytes.high, v / 128);
    }
    else
    {
        b.set (bytes.low, v);
    }
}
} // namespace

int byteOf (Section s, int r, const Modes& modes)
{
    if (s == Section::joystick)
        return juce::isPositiveAndBelow (r, 4) ? stickBytes[r][modes.upDown() ? 1 : 0].low : -1;
    return row (s, r).blockByte();
}

int rowEdited (MidgeBlock& b, const Modes& modes, Section s, int r, int value)
{
    const int v = clampToRow (s, r, value, modes);
    if (s == Section::joystick)
    {
        if (juce::isPositiveAndBelow (r, 4))
            writeStick (b, r, modes.upDown(), v);
        return v;
    }
    b.set (byteOf (s, r, modes), v); // a row without a byte (-1) stores nothing
    return v;
}

void switchEdited (MidgeBlock& b, Modes& modes, Switch s, bool on)
{
    modes.switches[(size_t)s] = on;
    switch (s)
    {
    case Switch::upDown:
        return;
    case Switch::playMode:
    case Switch::stopMode:
    case Switch::recordMode:
        b.set (modeByte ((int)s - (int)Switch::playMode), on ? 1 : 0);
        return;
    case Switch::playToggle:
    case Switch::stopToggle:
    case Switch::recordToggle:
        b.set (toggleByte ((int)s - (int)Switch::playToggle), on ? 1 : 0);
        return;
    }
}

void writeStart (MidgeBlock& b, Modes& modes)
{
    b.clear();
    modes = {};
    switchEdited (b, modes, Switch::upDown, true);
    for (int r = 0; r < MidgeRows::rowsOf (Section::transport).count; ++r)
        rowEdited (b, modes, Section::transport, r, 1);
    rowEdited (b, modes, Section::keyboard, 0, 1);
    for (auto s : {Switch::playMode, Switch::stopMode, Switch::recordMode})
        switchEdited (b, modes, s, true);
    for (auto s : {Switch::playToggle, Switch::stopToggle, Switch::recordToggle})
        switchEdited (b, modes, s, false);
}

std::array<int, 4> joystickValues (const MidgeBlock& b, const Modes& modes)
{
    std::array<int, 4> v{};
    for (int r = 0; r < 4; ++r)
        v[(size_t)r] = clampToRow (Section::joystick, r, readStick (b, r, modes.upDown()), modes);
    return v;
}

void bringIntoRange (MidgeBlock& b)
{
    // Both axes' directions are sent whatever the page shows, so both are kept inside their ranges.
    Modes modes;
    for (const bool upDown : {false, true})
    {
        modes.switches[(size_t)Switch::upDown] = upDown;
        for (int r = 0; r < 4; ++r)
            writeStick (b, r, upDown, clampToRow (Section::joystick, r, readStick (b, r, upDown), modes));
    }

    for (int button = 0; button < 3; ++button)
    {
        switchEdited (b, modes, (Switch)((int)Switch::playMode + button), b.get (modeByte (button)) != 0);
        switchEdited (b, modes, (Switch)((int)Switch::playToggle + button), b.get (toggleByte (button)) != 0);
    }

    // Outside the joystick each row keeps its value in its own byte: the table is walked once.
    for (int s = 0; s < MidgeRows::sectionCount; ++s)
    {
        if ((Section)s == Section::joystick)
            continue;
        const auto rows = MidgeRows::rowsOf ((Section)s);
        for (int r = 0; r < rows.count; ++r)
        {
            const auto& spec = rows.rows[r];
            const int at = spec.blockByte();
            b.set (at, spec.kept (b.getSigned (at), modes.upDown()));
        }
    }

    // The curve is linear (0) or custom (1); anything else is taken as the nearer of the two and sent so.
    b.set (MidgeBlock::velocityCurveByte, juce::jlimit (0, 1, b.getSigned (MidgeBlock::velocityCurveByte)));
}

View showBlock (const MidgeBlock& stored, Modes& modes)
{
    // Shown as a load keeps it; the store itself was brought into range where it was loaded.
    auto b = stored;
    bringIntoRange (b);

    View view;
    for (int button = 0; button < 3; ++button)
    {
        modes.switches[(size_t)Switch::playMode + (size_t)button] = b.get (modeByte (button)) != 0;
        modes.switches[(size_t)Switch::playToggle + (size_t)button] = b.get (toggleByte (button)) != 0;
    }

    for (int s = 0; s < MidgeRows::sectionCount; ++s)
    {
        const auto section = (Section)s;
        for (int r = 0; r < MidgeRows::rowsOf (section).count; ++r)
            view.values[(size_t)s][(size_t)r] =
                section == Section::joystick ? readStick (b, r, modes.upDown()) : b.get (byteOf (section, r, modes));
    }

    view.curve = b.get (MidgeBlock::velocityCurveByte);
    view.switches = modes.switches;
    return view;
}
} // namespace MidgeLogic
