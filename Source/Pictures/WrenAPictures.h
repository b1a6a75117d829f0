#pragma once

#include <juce_core/juce_core.h>

// Names of the Wren A page's pictures in the picture library.
namespace WrenAPictures
{
// In the order of the page's sections.
enum class Panel
{
    keyboard,
    knob,
    pad,
    transport,
    touch,
    arp,
    cv,
    controller
};
constexpr int panelCount = 8;

juce::String panelName (Panel, bool highlighted, bool chinese);
juce::String plusName();
juce::String minusName();

enum class Frame
{
    knob,         // behind each knob's two rows
    transportRow, // around one transport row
    touchMod,     // around the MOD strip
    touchPitch,   // around the PITCH strip and the mode switch
    cvOutputs,    // around the pitch and gate outputs
    cvModulation, // around the modulation output
    cvNotePanel   // joins the 0 V note and octave under one caption
};
juce::String frameName (Frame);

// The transport rows' glyphs: play, stop, record.
juce::String transportIconName (int row);
} // namespace WrenAPictures
