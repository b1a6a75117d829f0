#include "WrenBLogic.h"

#include "Pages/Common/Model/RowBinding.h"

namespace WrenBLogic
{
namespace
{
using WrenBRows::row;

constexpr int transportFirstByte = 15, transportStride = 5;
constexpr int modeByte (int button)
{
    return transportFirstByte + transportStride * button;
}
constexpr int toggleByte (int button)
{
    return modeByte (button) + 1;
}
constexpr int commandByte (int button)
{
    return modeByte (button) + 4;
}
constexpr int comboFirstByte = 50, clockByte = 55, tempoLowByte = 56, tempoHighByte = 57;

bool isTransport (Section s, int r, int kind)
{
    return s == Section::transport && r % 3 == kind;
}

// Bytes from outside are read as signed, so a byte past 127 stands at the bottom of its range.
int tempoOf (const WrenBBlock& b)
{
    return b.getSigned (tempoHighByte) * 128 + b.getSigned (tempoLowByte);
}
} // namespace

int itemCount (Combo c)
{
    constexpr int counts[] = {6, 4, 26, 8};
    return counts[(size_t)c];
}

juce::String itemText (Combo c, int id)
{
    static const char* const orders[] = {"Up", "Down", "Excl", "Incl", "Order", "Random"};
    static const char* const rates[] = {"1/4", "1/4T", "1/8", "1/8T", "1/16", "1/16T", "1/32", "1/32T"};
    if (!juce::isPositiveAndBelow (id - 1, itemCount (c)))
        return {};
    switch (c)
    {
    case Combo::order:
        return orders[id - 1];
    case Combo::range:
        return juce::String (id) + " Oct";
    case Combo::swing:
        return juce::String (id - 1);
    case Combo::rate:
        return rates[id - 1];
    }
    return {};
}

int commandOfPosition (int position) noexcept
{
    const int p = juce::jlimit (1, 5, position);
    return p <= 2 ? p : p + 1;
}

int positionOfCommand (int command) noexcept
{
    if (command > 6 || command < 1)
        return 1;
    return command <= 2 ? command : command - 1;
}

int byteOf (Section s, int r)
{
    if (s == Section::keyboard && r == WrenBRows::fixedVelocityRow)
        return WrenBBlock::velocityCurveByte;
    if (isTransport (s, r, WrenBRows::commandRow))
        return commandByte (r / 3);
    return row (s, r).blockByte();
}

int rowEdited (WrenBBlock& b, Modes& modes, Section s, int r, int value)
{
    // A scale or command turned to 0 comes back to its first step.
    const int v = row (s, r).kept (value);
    if (s == Section::keyboard && r == WrenBRows::fixedVelocityRow)
    {
        modes.fixedVelocity = v;
        // While the curve is chosen, its byte holds the curve; the velocity waits for the switch.
        if (modes.isOn (Switch::fixedVelocity))
            b.set (WrenBBlock::velocityCurveByte, v);
        return v;
    }
    if (isTransport (s, r, WrenBRows::commandRow))
    {
        b.set (commandByte (r / 3), commandOfPosition (v));
        return v;
    }
    b.set (byteOf (s, r), v); // a row without a byte (-1) stores nothing
    return v;
}

void switchEdited (WrenBBlock& b, Modes& modes, Switch s, bool on)
{
    modes.switches[(size_t)s] = on;
    switch (s)
    {
    case Switch::fixedVelocity:
        b.set (WrenBBlock::velocityCurveByte, on ? modes.fixedVelocity : 0);
        return;
    case Switch::playMode:
    case Switch::stopMode:
    case Switch::recordMode:
    {
        const int button = (int)s - (int)Switch::playMode;
        b.set (modeByte (button), on ? 2 : 1);
        // The command goes on the wire from now on: one that names no command becomes the one shown.
        if (on)
            b.set (commandByte (button), commandOfPosition (positionOfCommand (b.get (commandByte (button)))));
        return;
    }
    case Switch::playToggle:
    case Switch::stopToggle:
    case Switch::recordToggle:
        b.set (toggleByte ((int)s - (int)Switch::playToggle), on ? 1 : 0);
        return;
    case Switch::touchPadXY:
        b.set (0, on ? 1 : 0);
        return;
    case Switch::usbClock:
        b.set (clockByte, on ? 1 : 0);
        return;
    }
}

void comboEdited (WrenBBlock& b, Combo c, int id)
{
    b.set (comboFirstByte + (int)c, juce::isPositiveAndBelow (id - 1, itemCount (c)) ? id : 0);
}

std::optional<int> tempoOfText (const juce::String& text)
{
    // More than ten characters is no tempo, whatever its value; leading zeros aside, neither is more
    // than three digits (which could not be read into an int).
    const auto digits = text.trimCharactersAtStart ("0");
    if (text.isEmpty() || text.length() > 10 || !text.containsOnly ("0123456789") || digits.length() > 3)
        return {};
    const int t = digits.getIntValue();
    if (t < lowestTempo || t > highestTempo)
        return {};
    return t;
}

void tempoEdited (WrenBBlock& b, int tempo)
{
    const int t = juce::jlimit (lowestTempo, highestTempo, tempo);
    b.set (tempoLowByte, t % 128);
    b.set (tempoHighByte, t / 128);
}

std::optional<int> tempoStepped (const juce::String& shown, int direction)
{
    const auto t = tempoOfText (shown);
    if (!t.has_value())
        return {};
    const int next = *t + (direction > 0 ? 1 : -1);
    if (next < lowestTempo || next > highestTempo)
        return {};
    return next;
}

void writeStart (WrenBBlock& b, Modes& modes)
{
    b.clear();
    modes = {};
    for (int s = 0; s < WrenBRows::sectionCount; ++s)
        for (int r = 0; r < WrenBRows::rowsOf ((Section)s).count; ++r)
            if (!(s == (int)Section::keyboard && r == WrenBRows::fixedVelocityRow))
                rowEdited (b, modes, (Section)s, r, 1);
    for (auto s : {Switch::playMode, Switch::stopMode, Switch::recordMode, Switch::touchPadXY, Switch::usbClock})
        switchEdited (b, modes, s, true);
    for (auto s : {Switch::fixedVelocity, Switch::playToggle, Switch::stopToggle, Switch::recordToggle})
        switchEdited (b, modes, s, false);
    // The tempo the field shows, so a preset saved now holds a tempo the controller takes.
    tempoEdited (b, lowestTempo);
}

namespace
{
// Switches whose byte holds one of their two values.
struct SwitchPair
{
    Switch s;
    int byte, off, on;
};
constexpr SwitchPair switchPairs[] = {
    {Switch::touchPadXY, 0, 0, 1},
    {Switch::playMode, modeByte (0), 1, 2},
    {Switch::stopMode, modeByte (1), 1, 2},
    {Switch::recordMode, modeByte (2), 1, 2},
    {Switch::playToggle, toggleByte (0), 0, 1},
    {Switch::stopToggle, toggleByte (1), 0, 1},
    {Switch::recordToggle, toggleByte (2), 0, 1},
    {Switch::usbClock, clockByte, 0, 1},
};

// One byte holds a curve number (0-4) or a fixed velocity; 1-4 can only be read as curves.
bool holdsFixedVelocity (const WrenBBlock& b)
{
    return b.get (WrenBBlock::velocityCurveByte) >= WrenBRows::lowestFixedVelocity;
}
} // namespace

namespace
{
// Each byte's range where a load keeps it, worked out once: a switch byte is kept on the nearer of its
// values, the curve byte (a curve or a fixed velocity) at 0 and up, and every row that keeps its value in
// its own byte as that row's range.
PageKit::ByteRanges<WrenBBlock::size> loadedRanges()
{
    PageKit::ByteRanges<WrenBBlock::size> ranges;
    for (const auto& p : switchPairs)
        ranges.keep (p.byte, {p.off, p.on});
    ranges.keep (WrenBBlock::velocityCurveByte, {0, 127});

    // A command the wire does not carry (the button sends CC) stays as loaded, as the factory presets
    // hold it, until the button sends MMC.
    ranges.keepRows (WrenBRows::sectionTable(),
                     [] (int s, int r, const PageKit::RowSpec& spec) -> std::optional<PageKit::StepRange>
                     {
                         if ((s == (int)Section::keyboard && r == WrenBRows::fixedVelocityRow) ||
                             isTransport ((Section)s, r, WrenBRows::commandRow))
                             return {};
                         return spec.stepIn (false);
                     });
    return ranges;
}
} // namespace

void bringIntoRange (WrenBBlock& b)
{
    static const auto ranges = loadedRanges();
    ranges.bringIntoRange (b);

    // A button turned to MMC keeps a command it can send.
    Modes modes;
    for (auto s : {Switch::playMode, Switch::stopMode, Switch::recordMode})
        if (b.get (modeByte ((int)s - (int)Switch::playMode)) == 2)
            switchEdited (b, modes, s, true);

    // A box's byte that names none of its items chooses none.
    for (int c = 0; c < comboCount; ++c)
        comboEdited (b, (Combo)c, b.getSigned (comboFirstByte + c));

    tempoEdited (b, juce::jlimit (lowestTempo, highestTempo, tempoOf (b)));
}

View showBlock (const WrenBBlock& stored, Modes& modes)
{
    // Shown as a load keeps it; the store itself was brought into range where it was loaded.
    auto b = stored;
    bringIntoRange (b);

    View view;
    for (const auto& p : switchPairs)
        modes.switches[(size_t)p.s] = b.get (p.byte) == p.on;

    const bool fixed = holdsFixedVelocity (b);
    if (fixed)
        modes.fixedVelocity = b.get (WrenBBlock::velocityCurveByte);
    modes.switches[(size_t)Switch::fixedVelocity] = fixed;
    view.curve = fixed ? -1 : b.get (WrenBBlock::velocityCurveByte);

    for (int s = 0; s < WrenBRows::sectionCount; ++s)
    {
        const auto section = (Section)s;
        for (int r = 0; r < WrenBRows::rowsOf (section).count; ++r)
        {
            int v = 0;
            if (section == Section::keyboard && r == WrenBRows::fixedVelocityRow)
                v = modes.fixedVelocity;
            else if (isTransport (section, r, WrenBRows::commandRow))
                v = positionOfCommand (b.getSigned (commandByte (r / 3)));
            else
                v = b.get (byteOf (section, r));
            view.values[(size_t)s][(size_t)r] = v;
        }
    }

    for (int c = 0; c < comboCount; ++c)
        view.items[(size_t)c] = b.get (comboFirstByte + c);

    view.tempo = tempoOf (b);
    view.switches = modes.switches;
    return view;
}
} // namespace WrenBLogic
