/*
 * Maps the Osprey page's rows and switches onto block bytes. Selection names the knob, transport
 * button, control button and pad being edited, and byteOf works out a row's byte from its section,
 * row, selection and the mode bytes 0, 40 and 77. rowEdited and valueOf both go through byteOf, or
 * through a row's fixed ByteRule, so writing and reading agree. bringIntoRange clamps a loaded
 * block, and showBlock resets the selection before doing so.
 */
#include "OspreyLogic.h"

namespace OspreyLogic
{
namespace
{
using OspreyRows::row;
using Place = PageKit::ByteRule::Place;

// Group sizes; each selection index is clamped to these before any byte arithmetic uses it.
constexpr int transportButtons = 6, controlButtons = 8, knobs = 8, pads = 8;

int clampToSteps (Section s, int r, int v)
{
    const auto& spec = row (s, r);
    return juce::jlimit (spec.step.minimum, spec.step.maximum, v);
}

// Keeps the index inside the group so the byte stays inside its group's span: a knob of 9 becomes
// 7, which uses bytes 38 and 39.
int knobOf (const Selection& s)
{
    return juce::jlimit (0, knobs - 1, s.knob);
}
int transportButtonOf (const Selection& s)
{
    return juce::jlimit (0, transportButtons - 1, s.transportButton);
}
int controlButtonOf (const Selection& s)
{
    return juce::jlimit (0, controlButtons - 1, s.controlButton);
}
int padOf (const Selection& s)
{
    return juce::jlimit (0, pads - 1, s.pad);
}

// The block as the kit's rows read it, for the page's view of it.
class ReadOnlyBlock final : public PageKit::RowBlock
{
public:
    // Writes are dropped, which lets readValue take a view over a const block.
    explicit ReadOnlyBlock (const OspreyBlock& b) : block (b) {}
    int byteAt (int index) const override { return block.get (index); }
    void setByte (int, int) override {}

private:
    const OspreyBlock& block;
};

void clampByte (OspreyBlock& b, int index, int low, int high)
{
    // Clamps the signed reading of the byte, so a byte read as negative is raised to low.
    b.set (index, juce::jlimit (low, high, b.getSigned (index)));
}
// Every Osprey switch tells one state by a byte of 1 (the pads' controller mode, a scale mode or button
// type off); any other byte shows the other state, which the switch stores as 0.
void normaliseSwitchByte (OspreyBlock& b, int index)
{
    b.set (index, PageKit::loadedOnlyWhenOne (b.get (index)));
}
} // namespace

int xKnobMode (const OspreyBlock& b)
{
    const int stored = b.getSigned (0);
    // 5 reads as 2 (DAW), and other values are clamped to 0..2: 3 shows as 2, while -1 shows as 0
    // (program).
    return stored == 5 ? 2 : juce::jlimit (0, 2, stored);
}

bool transportSendsControllers (const OspreyBlock& b)
{
    // Byte 5 holds 5 in the page's form of the controller's 1.
    return b.get (5) == 5;
}

bool controlSendsControllers (const OspreyBlock& b)
{
    return b.get (40) == 1;
}

bool padsSendControllers (const OspreyBlock& b)
{
    return b.get (77) == 1;
}

int byteOf (const OspreyBlock& b, const Selection& sel, Section s, int r)
{
    // A row with a fixed byte keeps it whatever the selection.
    const auto& rule = row (s, r).bytes;
    if (rule.place == Place::block)
        return rule.index;

    const int k = knobOf (sel), t = transportButtonOf (sel), c = controlButtonOf (sel), p = padOf (sel);
    switch (s)
    {
    case Section::xKnob:
    {
        // Program mode has no controller or channel: nothing may be read or written for it.
        const int mode = xKnobMode (b);
        // Byte 0 is where the X knob's mode is kept.
        if (r == OspreyRows::modeRow)
            return 0;
        if (mode == 0)
            return -1;
        // Mode 1 uses controller byte 1 and channel byte 2; mode 2 uses 3 and 4.
        return r == OspreyRows::xKnobChannelRow ? 2 * mode : 2 * mode - 1;
    }
    case Section::knob:
        // Knob k keeps its controller in byte 24+2k and its channel in 25+2k, so knob 7 uses 38
        // and 39.
        if (r == OspreyRows::knobChannelRow)
            return 25 + 2 * k;
        return r == OspreyRows::knobCcRow ? 24 + 2 * k : -1;
    case Section::transport:
        // Transport button t uses three bytes: controller 6+3t, channel 7+3t and type 8+3t. Button
        // 5, for example, uses 21, 22 and 23.
        if (r == OspreyRows::transportCcRow)
            return 6 + 3 * t;
        return r == OspreyRows::transportChannelRow ? 7 + 3 * t : -1;
    case Section::controlKnobs:
        // Control button c uses four bytes from 41+4c, and byte 40 picks its value byte: with c=2
        // that is byte 49 when sending controllers, otherwise 52.
        if (r == OspreyRows::controlValueRow)
            return controlSendsControllers (b) ? 41 + 4 * c : 44 + 4 * c;
        return r == OspreyRows::controlChannelRow ? 42 + 4 * c : -1;
    case Section::pad:
        if (r == OspreyRows::padValueRow)
            return padsSendControllers (b) ? 87 + 3 * p : 78 + p;
        if (r == OspreyRows::padChannelRow)
            return padsSendControllers (b) ? 88 + 3 * p : 86;
        return -1;
    case Section::keyboard:
    case Section::sustain:
    case Section::expression:
    case Section::touch:
        // These sections keep every row at a fixed byte, so they returned earlier.
        break;
    }
    return -1;
}

namespace
{
// Selector rows edit the selection rather than the block; the knob and pad selectors share one row
// number.
int* selectorOf (Selection& sel, Section s, int r)
{
    if (s == Section::knob && r == OspreyRows::selectorRow)
        return &sel.knob;
    if (s == Section::pad && r == OspreyRows::selectorRow)
        return &sel.pad;
    if (s == Section::transport && r == OspreyRows::transportSelectorRow)
        return &sel.transportButton;
    if (s == Section::controlKnobs && r == OspreyRows::controlSelectorRow)
        return &sel.controlButton;
    return nullptr;
}
} // namespace

int rowEdited (OspreyBlock& b, Selection& sel, Section s, int r, int value)
{
    const int v = clampToSteps (s, r, value);
    if (auto* selected = selectorOf (sel, s, r))
    {
        *selected = v - 1;
        return v;
    }

    if (s == Section::xKnob && r == OspreyRows::modeRow)
    {
        // DAW mode is stored as 5, so the page's 2 is written as 5.
        b.set (0, v == 2 ? 5 : v);
        return v;
    }

    const auto& rule = row (s, r).bytes;
    if (rule.place == Place::block)
    {
        Block view (b);
        PageKit::writeValue (rule, view, v);
        // A new mode starts again from the first button.
        if (s == Section::transport)
            sel.transportButton = 0;
        if (s == Section::controlKnobs)
            sel.controlButton = 0;
        return v;
    }

    b.set (byteOf (b, sel, s, r), v); // a row without a byte (-1) stores nothing
    return v;
}

void switchEdited (OspreyBlock& b, Selection& sel, Switch s, bool on)
{
    switch (s)
    {
    case Switch::scaleMode:
        // A switch that is on stores 0 and off stores 1, matching isOn's != 1 test; padMode is the
        // one switch the other way round.
        b.set (76, on ? 0 : 1);
        break;
    case Switch::transportType:
        b.set (8 + 3 * transportButtonOf (sel), on ? 0 : 1);
        break;
    case Switch::controlType:
        b.set (43 + 4 * controlButtonOf (sel), on ? 0 : 1);
        break;
    case Switch::padMode:
        b.set (77, on ? 1 : 0);
        // The pads' byte layout changes with the mode, so the selection goes back to the first
        // pad.
        sel.pad = 0;
        break;
    case Switch::padType:
        // In note mode no pad has a type byte, so the switch changes nothing.
        if (padsSendControllers (b))
            b.set (89 + 3 * padOf (sel), on ? 0 : 1);
        break;
    }
}

int valueOf (const OspreyBlock& b, const Selection& sel, Section s, int r)
{
    // selectorOf needs a mutable selection, so it reads a copy.
    auto copy = sel;
    if (const auto* selected = selectorOf (copy, s, r))
        return clampToSteps (s, r, *selected + 1);
    if (s == Section::xKnob && r == OspreyRows::modeRow)
        return xKnobMode (b);

    const auto& rule = row (s, r).bytes;
    if (rule.place == Place::block)
    {
        // A rule that yields no value shows as 0, clamped to the row's steps.
        return clampToSteps (s, r, PageKit::readValue (rule, ReadOnlyBlock (b)).value_or (0));
    }

    const int index = byteOf (b, sel, s, r);
    // Rows without a byte, such as the X knob's in program mode, show their minimum.
    return index >= 0 ? clampToSteps (s, r, b.getSigned (index)) : row (s, r).step.minimum;
}

bool isOn (const OspreyBlock& b, const Selection& sel, Switch s)
{
    switch (s)
    {
    case Switch::scaleMode:
        return b.get (76) != 1;
    case Switch::transportType:
        return b.get (8 + 3 * transportButtonOf (sel)) != 1;
    case Switch::controlType:
        return b.get (43 + 4 * controlButtonOf (sel)) != 1;
    case Switch::padMode:
        return padsSendControllers (b);
    case Switch::padType:
        return b.get (89 + 3 * padOf (sel)) != 1;
    }
    return false;
}

bool isRowShown (const OspreyBlock& b, Section s, int r)
{
    if (s == Section::xKnob)
        return r == OspreyRows::modeRow || xKnobMode (b) != 0;
    if (s == Section::transport)
        return r == OspreyRows::modeRow || transportSendsControllers (b);
    if (s == Section::controlKnobs)
        return r != OspreyRows::controlChannelRow || controlSendsControllers (b);
    return true;
}

bool isSwitchShown (const OspreyBlock& b, Switch s)
{
    // Each type switch appears only while its group sends controllers; the other switches are
    // always shown.
    switch (s)
    {
    case Switch::transportType:
        return transportSendsControllers (b);
    case Switch::controlType:
        return controlSendsControllers (b);
    case Switch::padType:
        return padsSendControllers (b);
    case Switch::scaleMode:
    case Switch::padMode:
        break;
    }
    return true;
}

int curvePicture (const OspreyBlock& b)
{
    // Curve codes 1 normal, 2 soft, 3 hard, 4 fixed, 5 custom; 0 shows the first curve.
    constexpr int pictures[] = {0, 0, 2, 3, 1, 4};
    const int code = b.get (OspreyBlock::velocityCurveByte);
    return juce::isPositiveAndBelow (code, 6) ? pictures[code] : -1;
}

void bringIntoRange (OspreyBlock& b)
{
    // Byte 0 is rewritten through xKnobMode: 3 or 7 become 5, 5 stays, and -2 becomes 0.
    b.set (0, xKnobMode (b) == 2 ? 5 : xKnobMode (b));
    // The transport mode byte is kept at 3..5.
    clampByte (b, 5, 3, 5);
    clampByte (b, 40, 0, 1);
    clampByte (b, 73, 1, 16);
    clampByte (b, 75, 0, OspreyRows::row (Section::keyboard, OspreyRows::scaleRow).maximum);
    for (const int index : {76, 77})
        normaliseSwitchByte (b, index);

    auto channel = [&b] (int index) { clampByte (b, index, 0, 16); };
    auto controller = [&b] (int index) { clampByte (b, index, 0, 127); };

    for (const int index : {2, 4, 86, 112, 114, 117, 119})
        channel (index);
    for (const int index : {1, 3, 111, 113, 118})
        controller (index);
    for (int t = 0; t < transportButtons; ++t)
    {
        controller (6 + 3 * t);
        channel (7 + 3 * t);
        normaliseSwitchByte (b, 8 + 3 * t);
    }
    for (int k = 0; k < knobs; ++k)
    {
        controller (24 + 2 * k);
        channel (25 + 2 * k);
    }
    for (int c = 0; c < controlButtons; ++c)
    {
        controller (41 + 4 * c);
        channel (42 + 4 * c);
        normaliseSwitchByte (b, 43 + 4 * c);
        controller (44 + 4 * c);
    }
    for (int p = 0; p < pads; ++p)
    {
        controller (78 + p);
        controller (87 + 3 * p);
        channel (88 + 3 * p);
        normaliseSwitchByte (b, 89 + 3 * p);
    }

    // Bytes 115 and 116 are read as one value of 128×high+low, capped at pitchBendValue and split
    // back. For example, 1 and 10 give 138 unless the cap is lower.
    const int pitch = juce::jlimit (0, OspreyRows::pitchBendValue, 128 * b.get (115) + b.get (116));
    b.set (115, pitch / 128);
    b.set (116, pitch % 128);

    // Curve codes 1 to 5: the byte is kept on one of them, so the curve picture and the wire agree.
    clampByte (b, OspreyBlock::velocityCurveByte, 1, 5);
    // A negative signed reading of the level becomes 0.
    clampByte (b, OspreyBlock::velocityLevelByte, 0, 127);
}

void showBlock (OspreyBlock& b, Selection& sel)
{
    // The selection is cleared first, so the page shows the first knob, button and pad.
    sel = {};
    bringIntoRange (b);
}
} // namespace OspreyLogic
