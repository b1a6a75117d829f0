#pragma once

#include <juce_core/juce_core.h>

// Names of the Osprey page's pictures in the picture library.
namespace OspreyPictures
{
// The section frames; the two pedals share one.
enum class Panel
{
    keyboard,
    xKnob,
    knob,
    transport,
    controlKnobs,
    pad,
    pedals,
    touch
};
constexpr int panelCount = 8;

juce::String panelName (Panel, bool highlighted, bool chinese);
juce::String addName();
juce::String delName();
// The framed box under each pedal's and each touch strip's rows.
juce::String frameName();
} // namespace OspreyPictures
