#include "MidgeTwoLogic.h"

#include "Pages/Common/Model/RowBinding.h"

namespace MidgeTwoLogic
{
namespace
{
using namespace MidgeTwoRows;

// Each joystick direction: its controller byte, the pitch-bend flag beside it (left and right
// only) and its channel. The first pair of rows edits left or up, the second right or down.
struct Direction
{
    int controller, pitchFlag, channel;
};
constexpr Direction left{76, 77, 78}, up{79, -1, 80}, right{96, 97, 98}, down{99, -1, 100};

const Direction& directionOf (const Modes& m, int row)
{
    const bool first = row == firstController || row == firstChannel;
    if (m.yAxis)
        return first ? up : down;
    return first ? left : right;
}

constexpr int noteBase = 11, noteChannel = 27, padController = 28, padChannel = 44, padTypeBase = 60, padMode = 10;

bool modeOn (const MidgeTwoBlock& b, const Modes& m, const PageKit::RowSpec& spec)
{
    if (spec.variant.mode == yAxisMode)
        return m.yAxis;
    if (spec.variant.mode == padCcMode)
        return isPadCcMode (b);
    return false;
}

int clampToRow (const MidgeTwoBlock& b, const Modes& m, Section s, int r, int v)
{
    const auto range = row (s, r).stepIn (modeOn (b, m, row (s, r)));
    return juce::jlimit (range.minimum, range.maximum, v);
}

// The byte a row keeps its value in now (the low byte of a split joystick value); -1 for none.
int byteOf (const MidgeTwoBlock& b, const Modes& m, Section s, int r)
{
    if (s == Section::joystick)
    {
        const auto& d = directionOf (m, r);
        return r == firstController || r == secondController ? d.controller : d.channel;
    }
    if (s == Section::pads)
    {
        const int k = recordOf (m);
        const bool cc = isPadCcMode (b);
        if (r == padValueRow)
            return (cc ? padController : noteBase) + k;
        if (r == padChannelRow)
            return cc ? padChannel + k : noteChannel;
        return -1;
    }
    return row (s, r).blockByte();
}

int pitchFlagOf (const Modes& m, Section s, int r)
{
    if (s != Section::joystick || (r != firstController && r != secondController))
        return -1;
    return directionOf (m, r).pitchFlag;
}
} // namespace

Switch kindSwitch (int button)
{
    return (Switch)((int)Switch::playKind + juce::jlimit (0, buttonCount - 1, button));
}

Switch behaviourSwitch (int button)
{
    return (Switch)((int)Switch::playBehaviour + juce::jlimit (0, buttonCount - 1, button));
}

int recordOf (const Modes& m)
{
    return 4 * (juce::jlimit (1, 4, m.pad) - 1) + juce::jlimit (0, 3, m.bank);
}

int padNumberOf (const Modes& m)
{
    return juce::jlimit (1, 4, m.pad) + 4 * juce::jlimit (0, 3, m.bank);
}

bool isPadCcMode (const MidgeTwoBlock& b)
{
    return b.get (padMode) != 0;
}

int transportRecordByte (int button)
{
    return 81 + 5 * juce::jlimit (0, buttonCount - 1, button);
}

Range fieldRange (int i)
{
    constexpr Range flag{0, 1}, controller{0, 127}, channel{0, 16};
    if (i == 0)
        return {1, 16};
    if (i == 1 || i == padMode)
        return flag;
    if (i >= 2 && i <= 9)
        return i % 2 == 0 ? controller : channel;
    if (i >= noteBase && i < noteBase + 16)
        return controller;
    if (i == noteChannel)
        return channel;
    if (i >= padController && i < padController + 16)
        return controller;
    if (i >= padChannel && i < padChannel + 16)
        return channel;
    if (i >= padTypeBase && i < padTypeBase + 16)
        return flag;
    if (i >= 81 && i <= 95)
    {
        constexpr Range record[] = {flag, controller, {1, 5}, channel, flag};
        return record[(i - 81) % 5];
    }
    for (const auto* d : {&left, &up, &right, &down})
    {
        if (i == d->controller)
            return controller;
        if (i == d->pitchFlag)
            return flag;
        if (i == d->channel)
            return channel;
    }
    return {0, 0};
}

int rowEdited (MidgeTwoBlock& b, const Modes& m, Section s, int r, int value)
{
    const int v = clampToRow (b, m, s, r, value);
    const int index = byteOf (b, m, s, r);
    if (index < 0)
        return v;

    if (const int flag = pitchFlagOf (m, s, r); flag >= 0)
    {
        // Pitch bend is kept as controller 0 with the flag set.
        b.set (index, v % pitchBendValue);
        b.set (flag, v / pitchBendValue);
        return v;
    }
    b.set (index, v);
    return v;
}

int rowValue (const MidgeTwoBlock& b, const Modes& m, Section s, int r)
{
    if (s == Section::pads && r == padSelectRow)
        return juce::jlimit (1, 4, m.pad);

    const int index = byteOf (b, m, s, r);
    if (index < 0)
        return clampToRow (b, m, s, r, 0);
    if (const int flag = pitchFlagOf (m, s, r); flag >= 0 && b.get (flag) != 0)
        return pitchBendValue;
    return clampToRow (b, m, s, r, b.getSigned (index));
}

void padChosen (Modes& m, int pad)
{
    m.pad = juce::jlimit (1, 4, pad);
}

void bankChosen (Modes& m, int bank)
{
    m.bank = juce::jlimit (0, 3, bank);
    m.pad = 1;
}

void switchEdited (MidgeTwoBlock& b, Modes& m, Switch s, bool on)
{
    const int v = on ? 1 : 0;
    switch (s)
    {
    case Switch::joystickAxis:
        m.yAxis = on;
        return;
    case Switch::padMode:
        b.set (padMode, v);
        return;
    case Switch::padType:
        b.set (padTypeBase + recordOf (m), v);
        return;
    case Switch::playKind:
    case Switch::stopKind:
    case Switch::recordKind:
        b.set (transportRecordByte ((int)s - (int)Switch::playKind), v);
        return;
    case Switch::playBehaviour:
    case Switch::stopBehaviour:
    case Switch::recordBehaviour:
        b.set (transportRecordByte ((int)s - (int)Switch::playBehaviour) + 4, v);
        return;
    }
}

bool isOn (const MidgeTwoBlock& b, const Modes& m, Switch s)
{
    switch (s)
    {
    case Switch::joystickAxis:
        return m.yAxis;
    case Switch::padMode:
        return isPadCcMode (b);
    case Switch::padType:
        return b.get (padTypeBase + recordOf (m)) != 0;
    case Switch::playKind:
    case Switch::stopKind:
    case Switch::recordKind:
        return b.get (transportRecordByte ((int)s - (int)Switch::playKind)) != 0;
    case Switch::playBehaviour:
    case Switch::stopBehaviour:
    case Switch::recordBehaviour:
        return b.get (transportRecordByte ((int)s - (int)Switch::playBehaviour) + 4) != 0;
    }
    return false;
}

void writeStartValues (MidgeTwoBlock& b)
{
    b.clear();
    const Modes m;
    // Every knob starts at 1; the joystick shows what its (empty) up and down bytes hold.
    for (int s = 0; s < sectionCount; ++s)
        if ((Section)s != Section::joystick)
            for (int r = 0; r < rowsOf ((Section)s).count; ++r)
                rowEdited (b, m, (Section)s, r, 1);
    for (int button = 0; button < buttonCount; ++button)
        b.set (transportRecordByte (button), 1);
}

void bringIntoRange (MidgeTwoBlock& b)
{
    const auto stored = b;
    // The pad type and transport switches show on for every byte but 0; the pad mode switch, which
    // stays as it was for a byte other than 0 or 1, is kept on the nearer below.
    for (int k = 0; k < 16; ++k)
        b.set (padTypeBase + k, PageKit::loadedUnlessZero (b.get (padTypeBase + k)));
    for (int button = 0; button < buttonCount; ++button)
        for (const int at : {transportRecordByte (button), transportRecordByte (button) + 4})
            b.set (at, PageKit::loadedUnlessZero (b.get (at)));

    // Each byte's range, looked up once rather than on every load.
    static const auto ranges = []
    {
        std::array<Range, MidgeTwoBlock::size> r{};
        for (int i = 0; i < MidgeTwoBlock::size; ++i)
            r[(size_t)i] = fieldRange (i);
        return r;
    }();
    for (int i = 0; i < MidgeTwoBlock::size; ++i)
    {
        const auto& range = ranges[(size_t)i];
        b.set (i, juce::jlimit (range.minimum, range.maximum, b.getSigned (i)));
    }
    // Left and right read as one number, the flag 128 times over (pitch bend at 128), both bytes signed.
    for (const auto* d : {&left, &right})
    {
        const int v = juce::jlimit (
            0, pitchBendValue, pitchBendValue * stored.getSigned (d->pitchFlag) + stored.getSigned (d->controller));
        b.set (d->controller, v % pitchBendValue);
        b.set (d->pitchFlag, v / pitchBendValue);
    }
}

View showBlock (const MidgeTwoBlock& stored, const Modes& m)
{
    // Shown as a load keeps it; the store itself was brought into range where it was loaded.
    auto b = stored;
    bringIntoRange (b);

    View view;
    for (int s = 0; s < sectionCount; ++s)
        for (int r = 0; r < rowsOf ((Section)s).count; ++r)
            view.values[(size_t)s][(size_t)r] = rowValue (b, m, (Section)s, r);
    for (int s = 0; s < switchCount; ++s)
        view.switches[(size_t)s] = isOn (b, m, (Switch)s);
    view.curve = b.get (MidgeTwoBlock::velocityCurveByte);
    return view;
}
} // namespace MidgeTwoLogic
