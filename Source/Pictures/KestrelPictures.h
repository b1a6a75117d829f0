#pragma once

#include <juce_core/juce_core.h>

// Names of the Kestrel page's pictures in the picture library.
namespace KestrelPictures
{
// The fifteen section panels, in the order of the page's picture records.
enum class Panel
{
    xKnob,
    transport,
    afterTouch,
    knob,
    button,
    fader,
    global,
    keyboard,
    modulation,
    xBand,
    pad,
    pedals,
    split,
    arpeggiator,
    pitchBend
};
constexpr int panelCount = 15;

juce::String panelName (Panel panel, bool highlighted, bool chinese);
juce::String backgroundName();
juce::String boxName();
juce::String addButtonName();
juce::String delButtonName();
// The velocity-curve icon of curve 0-4; empty for any other choice.
juce::String velocityCurveName (int choice, bool kestrelD, bool chinese);
} // namespace KestrelPictures
