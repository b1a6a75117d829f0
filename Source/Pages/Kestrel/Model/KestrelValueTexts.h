#pragma once

#include <juce_core/juce_core.h>

#include <array>

// What a Kestrel value label shows for its slider's value, where that is a name, an option word, a
// numbered control or a colour rather than the bare number. Labels are told apart by their names.
namespace KestrelValueTexts
{
// The swatch colours of the colour rows; value v (1-30) shows entry v - 1, the last four are clear.
constexpr std::array<juce::uint32, 30> colourTable{
    0xffff0000, 0xffff6347, 0xffff7f00, 0xffff7300, 0xffffd747, 0xffffff00, 0xfffff68f, 0xffcaff70,
    0xff7fff00, 0xff00ff00, 0xff54ff9f, 0xff7fffd4, 0xff00ffff, 0xff00ced1, 0xff00bfff, 0xff1e90ff,
    0xff0000ff, 0xff4169e1, 0xff836fff, 0xffab82ff, 0xff9b30ff, 0xffe066ff, 0xffff83fa, 0xffff00ff,
    0xffff6eb4, 0xffff1493, 0x00000000, 0x00000000, 0x00000000, 0x00000000};
constexpr int colourCount = (int)colourTable.size();

// The value label's name of row 'row' in the section named 'base': base_font, base_font2, ...
juce::String valueLabelName (const juce::String& base, int row);

struct ValueText
{
    enum class Kind
    {
        unchanged, // not a row of this table, or a value outside the row's set
        text,
        colour
    };

    Kind kind = Kind::unchanged;
    juce::String text;
    juce::uint32 colour = 0;
};

// v is the slider's value truncated toward zero; padPageOn is the state of the Pad page switch.
ValueText valueTextFor (const juce::String& valueLabelName, int v, bool padPageOn);
} // namespace KestrelValueTexts
