#include "WrenALogic.h"

namespace WrenALogic
{
namespace
{
using WrenARows::row;

constexpr int padChannelByte = 11, aftertouchByte = 12, firstNoteByte = 13, firstRecordByte = 29;
constexpr int curveCount = 5;

int recordByte (int pad, int field)
{
    return firstRecordByte + 3 * (pad - 1) + field;
}

struct SwitchByte
{
    int byte;
    int onValue; // the byte while the switch is on; off stores the other of 0 and 1
};

SwitchByte fixedSwitch (Switch s)
{
    switch (s)
    {
    case Switch::playMode:
    case Switch::stopMode:
    case Switch::recordMode:
        return {77 + 4 * ((int)s - (int)Switch::playMode), 0};
    case Switch::playType:
    case Switch::stopType:
    case Switch::recordType:
        return {80 + 4 * ((int)s - (int)Switch::playType), 1};
    case Switch::touchMode:
        return {89, 1};
    case Switch::retrigger:
        return {104, 0};
    case Switch::clockSource:
        return {107, 1};
    case Switch::midiThru:
        return {108, 0};
    case Switch::padBank:
    case Switch::padType:
    case Switch::padThird:
        break;
    }
    return {-1, 1};
}

SwitchByte switchByte (Switch s, const Modes& modes)
{
    if (s == Switch::padThird)
        return modes.padCc ? SwitchByte{recordByte (selectedPad (modes), 2), 1} : SwitchByte{aftertouchByte, 0};
    return fixedSwitch (s);
}

// Bytes from outside are read as signed, so a byte past 127 stands at the bottom of its range; a
// switch byte is clamped into 0-1 like any other field (a transport mode of 2 is MMC).
int loaded (const WrenABlock& b, int index)
{
    return b.getSigned (index);
}

bool isOnIn (const WrenABlock& b, SwitchByte sb)
{
    return sb.byte >= 0 && PageKit::loadedValue ({0, 1}, loaded (b, sb.byte)) == sb.onValue;
}

} // namespace

int selectedPad (const Modes& modes)
{
    return juce::jlimit (1, 8, modes.padSelector) + (modes.upperBank ? 8 : 0);
}

int byteOf (Section s, int r, const Modes& modes)
{
    if (s == Section::pad)
    {
        const int pad = selectedPad (modes);
        if (r == WrenARows::padNumberRow)
            return modes.padCc ? recordByte (pad, 0) : aftertouchByte + pad;
        if (r == WrenARows::padChannelRow)
            return modes.padCc ? recordByte (pad, 1) : padChannelByte;
        return -1;
    }
    return row (s, r).blockByte();
}

int byteOf (Switch s, const Modes& modes)
{
    return switchByte (s, modes).byte;
}

namespace
{
// The row's table entry passed in, so that a walk over the table looks each row up once.
int maximumOf (const PageKit::RowSpec& spec, Section s, int r, const WrenABlock& b, const Modes& modes)
{
    if (s == Section::cv && r == WrenARows::octaveRow && b.get (byteOf (Section::cv, WrenARows::noteRow, modes)) >= 8)
        return 9;
    return spec.maximumIn (s == Section::pad && modes.padCc);
}

int rowEdited (const PageKit::RowSpec& spec, WrenABlock& b, Modes& modes, Section s, int r, int value)
{
    // A choice turned to 0 comes back to its first step.
    const int v = juce::jlimit (spec.step.minimum, maximumOf (spec, s, r, b, modes), value);

    if (s == Section::pad)
    {
        if (r == WrenARows::padSelectorRow)
            modes.padSelector = v;
        else
            b.set (byteOf (s, r, modes), v);
        return v;
    }

    Block block (b);
    PageKit::writeValue (spec.bytes, block, v);

    if (s == Section::cv && r == WrenARows::noteRow)
    {
        const int octaveByte = byteOf (Section::cv, WrenARows::octaveRow, modes);
        b.set (octaveByte, juce::jmin (b.get (octaveByte), maximumOf (Section::cv, WrenARows::octaveRow, b, modes)));
    }
    return v;
}
} // namespace

int maximumOf (Section s, int r, const WrenABlock& b, const Modes& modes)
{
    return maximumOf (row (s, r), s, r, b, modes);
}

int rowEdited (WrenABlock& b, Modes& modes, Section s, int r, int value)
{
    return rowEdited (row (s, r), b, modes, s, r, value);
}

void switchEdited (WrenABlock& b, Modes& modes, Switch s, bool on)
{
    if (s == Switch::padBank)
    {
        // A bank change always starts at the bank's first pad.
        modes.upperBank = on;
        modes.padSelector = 1;
        return;
    }
    if (s == Switch::padType)
    {
        modes.padCc = on;
        return;
    }
    const auto sb = switchByte (s, modes);
    b.set (sb.byte, on ? sb.onValue : 1 - sb.onValue);
}

PadView showPad (WrenABlock& b, const Modes& modes)
{
    auto m = modes;
    PadView view;
    view.number = rowEdited (b, m, Section::pad, WrenARows::padNumberRow,
                             b.get (byteOf (Section::pad, WrenARows::padNumberRow, modes)));
    view.channel = rowEdited (b, m, Section::pad, WrenARows::padChannelRow,
                              b.get (byteOf (Section::pad, WrenARows::padChannelRow, modes)));
    view.third = isOnIn (b, switchByte (Switch::padThird, modes));
    switchEdited (b, m, Switch::padThird, view.third);
    return view;
}

namespace
{
// Each byte's range where a load keeps it, worked out once: the curve, every pad's bytes (not only the
// shown pad's: they all travel to the controller), the rows outside the pads (which follow none of the
// page's modes) and the switches. The tempo's two bytes are kept by their row's rule after the pass.
PageKit::ByteRanges<WrenABlock::size> loadedRanges()
{
    PageKit::ByteRanges<WrenABlock::size> ranges;
    ranges.keep (WrenABlock::velocityCurveByte, {0, curveCount - 1});

    ranges.keep (padChannelByte, {0, 16});
    ranges.keep (aftertouchByte, {0, 1});
    for (int pad = 1; pad <= 16; ++pad)
    {
        ranges.keep (aftertouchByte + pad, {0, 127});
        ranges.keep (recordByte (pad, 0), {0, 127});
        ranges.keep (recordByte (pad, 1), {0, 16});
        ranges.keep (recordByte (pad, 2), {0, 1});
    }

    // The octave's top follows the note, so the octave is kept apart.
    ranges.keepRows (WrenARows::sectionTable(),
                     [] (int s, int r, const PageKit::RowSpec& spec) -> std::optional<PageKit::StepRange>
                     {
                         if ((Section)s == Section::pad || ((Section)s == Section::cv && r == WrenARows::octaveRow))
                             return {};
                         return spec.stepIn (false);
                     });

    // A switch byte is clamped into 0-1 like any other field (a transport mode of 2 is MMC).
    for (int i = 0; i < switchCount; ++i)
        if (const int byte = fixedSwitch ((Switch)i).byte; byte >= 0)
            ranges.keep (byte, {0, 1});
    return ranges;
}
} // namespace

void bringIntoRange (WrenABlock& b)
{
    static const auto ranges = loadedRanges();
    ranges.bringIntoRange (b);

    // The note is in range now; the octave, read signed as every byte is, stays within the note's limit.
    const Modes modes;
    const auto& octave = row (Section::cv, WrenARows::octaveRow);
    const int octaveByte = byteOf (Section::cv, WrenARows::octaveRow, modes);
    b.set (octaveByte,
           juce::jlimit (octave.step.minimum, maximumOf (octave, Section::cv, WrenARows::octaveRow, b, modes),
                         loaded (b, octaveByte)));
}

View showBlock (const WrenABlock& stored, Modes& modes)
{
    // Shown as a load keeps it; the store itself was brought into range where it was loaded.
    auto b = stored;
    bringIntoRange (b);

    View view;
    view.curve = b.get (WrenABlock::velocityCurveByte);

    const Block block (b);
    for (int s = 0; s < WrenARows::sectionCount; ++s)
        if ((Section)s != Section::pad)
            for (int r = 0; r < WrenARows::rowsOf ((Section)s).count; ++r)
                view.values[(size_t)s][(size_t)r] = PageKit::readValue (row ((Section)s, r).bytes, block).value_or (0);

    for (int i = 0; i < switchCount; ++i)
        view.switches[(size_t)i] = isOnIn (b, switchByte ((Switch)i, modes));

    // The pad rows start again at the first pad of the lower bank; the pad type stays.
    switchEdited (b, modes, Switch::padBank, false);
    const auto pad = showPad (b, modes);
    view.switches[(size_t)Switch::padBank] = false;
    view.switches[(size_t)Switch::padType] = modes.padCc;
    view.switches[(size_t)Switch::padThird] = pad.third;
    view.values[(size_t)Section::pad][WrenARows::padSelectorRow] = modes.padSelector;
    view.values[(size_t)Section::pad][WrenARows::padNumberRow] = pad.number;
    view.values[(size_t)Section::pad][WrenARows::padChannelRow] = pad.channel;
    return view;
}

void writeStart (WrenABlock& b)
{
    b.clear();
    // Every knob at 1 (the tempo at 32, the input channel at Omni), every switch off, and what that
    // shows stored.
    for (int s = 0; s < WrenARows::sectionCount; ++s)
        for (int r = 0; r < WrenARows::rowsOf ((Section)s).count; ++r)
        {
            Block block (b);
            PageKit::writeValue (row ((Section)s, r).bytes, block, 1);
        }
    b.set (98, 32);
    b.set (99, 0);
    b.set (109, 0);
    b.set (padChannelByte, 1);
    b.set (firstNoteByte, 1);

    Modes modes;
    for (int i = 0; i < switchCount; ++i)
        switchEdited (b, modes, (Switch)i, false);
}
} // namespace WrenALogic
