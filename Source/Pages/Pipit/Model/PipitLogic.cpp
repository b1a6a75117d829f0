#include "PipitLogic.h"

namespace PipitLogic
{
namespace
{
using PipitRows::row;

int transportSwitchByte (Switch s)
{
    return 14 + 3 * ((int)s - (int)Switch::transport1);
}

// The mode buttons tell CC (2) and MMC (1) apart; every other byte shows DAW.
int transportModeOf (int stored)
{
    return stored == cc || stored == mmc ? stored : daw;
}
} // namespace

int byteOf (Section s, int r, const Modes& modes)
{
    if (s == Section::pedal)
        return (modes.sustainPedal ? 36 : 38) + (r == PipitRows::pedalChannelRow ? 1 : 0);
    if (s == Section::touch && r == PipitRows::pitchStripRow)
        return 41;
    return row (s, r).blockByte();
}

int rowEdited (PipitBlock& b, const Modes& modes, Section s, int r, int value)
{
    const int v = row (s, r).clamped (value);
    if (s == Section::touch && r == PipitRows::pitchStripRow)
    {
        const bool bend = v == PipitRows::pitchBendValue;
        b.set (40, bend ? 0 : 1);
        b.set (41, bend ? 0 : v);
        return v;
    }

    b.set (byteOf (s, r, modes), v); // a row without a byte (-1) stores nothing
    return v;
}

std::optional<PedalChoice> switchEdited (PipitBlock& b, Modes& modes, Switch s, bool on)
{
    switch (s)
    {
    case Switch::xKnobMode:
        b.set (0, on ? 1 : 0);
        return {};
    case Switch::pedalType:
    {
        modes.sustainPedal = on;
        b.set (35, on ? 0 : 1);
        // Choosing a type puts that pedal's usual controller back.
        const PedalChoice choice{on ? 64 : 11, row (Section::pedal, 1).clamped (b.getSigned (on ? 37 : 39))};
        b.set (on ? 36 : 38, choice.controller);
        b.set (on ? 37 : 39, choice.channel);
        return choice;
    }
    case Switch::transport1:
    case Switch::transport2:
    case Switch::transport3:
    case Switch::transport4:
    case Switch::transport5:
    case Switch::transport6:
        b.set (transportSwitchByte (s), on ? 1 : 0);
        return {};
    }
    return {};
}

Layout layoutOf (int transportMode)
{
    if (transportMode == cc)
        return {986, 0, 10, true, false, 1.7};
    return {674, PipitRows::lowerSectionShift, 20, false, true, 1.16};
}

Layout firstLayout()
{
    return {986, 0, 0, true, false, 1.7};
}

void transportModeChosen (PipitBlock& b, int mode)
{
    b.set (11, juce::jlimit (0, 2, mode));
}

namespace
{
// The value a row's knob shows for what the block holds, before it is kept in the knob's range.
int heldValue (const PipitBlock& b, const Modes& modes, Section section, int r)
{
    if (section == Section::touch && r == PipitRows::pitchStripRow)
        return b.get (40) != 0 ? b.getSigned (41) : PipitRows::pitchBendValue;
    return b.getSigned (byteOf (section, r, modes));
}
} // namespace

void bringIntoRange (PipitBlock& b)
{
    // The switches and the transport mode as the page shows them: the X knob and the transport
    // switches on only for 1, the pedal on sustain for anything but 1.
    b.set (0, PageKit::loadedOnlyWhenOne (b.get (0)));
    transportModeChosen (b, transportModeOf (b.get (11)));
    for (int n = 0; n < 6; ++n)
    {
        const int index = transportSwitchByte ((Switch)((int)Switch::transport1 + n));
        b.set (index, PageKit::loadedOnlyWhenOne (b.get (index)));
    }
    b.set (35, PageKit::loadedOnlyWhenOne (b.get (35)));

    // Both pedals' pairs: the one the pedal type hides is sent as well.
    for (const bool sustain : {false, true})
    {
        const Modes modes{sustain};
        for (int s = 0; s < PipitRows::sectionCount; ++s)
        {
            const auto section = (Section)s;
            if (section != Section::pedal && !sustain)
                continue;
            for (int r = 0; r < PipitRows::rowsOf (section).count; ++r)
                rowEdited (b, modes, section, r, heldValue (b, modes, section, r));
        }
    }

    // The curve button shows one of five curves: the byte is kept on one of them, so the wire agrees.
    b.set (PipitBlock::velocityCurveByte, juce::jlimit (0, 4, b.getSigned (PipitBlock::velocityCurveByte)));
    b.set (PipitBlock::velocityLevelByte, juce::jlimit (0, 127, b.getSigned (PipitBlock::velocityLevelByte)));
}

View showBlock (PipitBlock& b, Modes& modes)
{
    View view;
    view.switches[(size_t)Switch::xKnobMode] = b.get (0) == 1;
    b.set (0, b.get (0) == 1 ? 1 : 0);

    view.transportMode = transportModeOf (b.get (11));
    transportModeChosen (b, view.transportMode);

    for (int n = 0; n < 6; ++n)
    {
        const auto s = (Switch)((int)Switch::transport1 + n);
        view.switches[(size_t)s] = b.get (transportSwitchByte (s)) == 1;
        b.set (transportSwitchByte (s), view.switches[(size_t)s] ? 1 : 0);
    }

    // The pedal type decides which pair the rows show; the pedal's own controller number stays.
    modes.sustainPedal = b.get (35) != 1;
    view.switches[(size_t)Switch::pedalType] = modes.sustainPedal;
    b.set (35, modes.sustainPedal ? 0 : 1);

    for (int s = 0; s < PipitRows::sectionCount; ++s)
    {
        const auto section = (Section)s;
        for (int r = 0; r < PipitRows::rowsOf (section).count; ++r)
        {
            view.values[(size_t)s][(size_t)r] = rowEdited (b, modes, section, r, heldValue (b, modes, section, r));
        }
    }

    const int curve = b.get (PipitBlock::velocityCurveByte);
    view.curve = curve <= 4 ? curve : -1;
    return view;
}
} // namespace PipitLogic
