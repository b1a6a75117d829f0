#pragma once

#include "Pages/Common/Model/RowTable.h"

#include <array>

// The Kestrel page's value rows as one table: caption, range, steps, bytes, value text and place of
// every knob, in the order the page builds them.
namespace KestrelRows
{
// Sections with value rows, in the order they are built.
enum class Section
{
    xKnob,
    transport,
    afterTouch,
    pitchBend,
    knob,
    button,
    fader,
    global,
    keyboard,
    modulation,
    xBand,
    pad,
    pedals,
    splitLeftPart,
    splitRightPart,
    splitControlAssign,
    arpeggiator
};
constexpr int sectionCount = 17;

// Option switches (vertical, thumb at the top while off), in the order they are built. Off means the
// first position, on the second.
enum class Switch
{
    transportType,
    buttonType,
    scaleMode,
    keyboardAftertouch,
    xBandMode,
    keyAftertouchCurve,
    padPage,
    padType,
    assignMode,
    progSwitchMode,
    sustainMode,
    assignResponse,
    progSwitchResponse,
    sustainResponse
};
constexpr int switchCount = 14;

// The page's modes that change how rows look. A pedal's mode is on while it sends controllers.
enum Mode
{
    buttonVoiceMode,
    padControllerMode,
    assignControllerMode,
    progSwitchControllerMode,
    sustainControllerMode
};
constexpr int modeCount = 5;

// The widgets of a section are named after it: the knobs `base`, the value labels base_font, base_font2
// ..., captions, step buttons and everything else of the section base_combine.
const char* baseName (Section s);
// The value label's name of row `row` in the section named `base`.
juce::String valueLabelName (const juce::String& base, int row);

// The rows of one section, in row order.
using PageKit::SectionRows, PageKit::rowsOf, PageKit::row;
const PageKit::SectionTable& sectionTable (Section = {});

// The LED swatch colours of the colour rows; value v (1-30) shows entry v - 1, the last four are clear.
constexpr std::array<juce::uint32, 30> colourTable{
    0xffff0000, 0xffff6347, 0xffff7f00, 0xffff7300, 0xffffd747, 0xffffff00, 0xfffff68f, 0xffcaff70,
    0xff7fff00, 0xff00ff00, 0xff54ff9f, 0xff7fffd4, 0xff00ffff, 0xff00ced1, 0xff00bfff, 0xff1e90ff,
    0xff0000ff, 0xff4169e1, 0xff836fff, 0xffab82ff, 0xff9b30ff, 0xffe066ff, 0xffff83fa, 0xffff00ff,
    0xffff6eb4, 0xffff1493, 0x00000000, 0x00000000, 0x00000000, 0x00000000};

// The pad selector names the second page of pads while the page switch shows "9~16".
constexpr int padPageShift = 8;
} // namespace KestrelRows
