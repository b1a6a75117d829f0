#pragma once

#include <juce_core/juce_core.h>

// Names of the Heron page's pictures in the picture library.
namespace HeronPictures
{
// In the order the page lays its sections out.
enum class Panel
{
    keyboard,
    xKnob,
    pedals,
    transport,
    knobs,
    wheels
};
constexpr int panelCount = 6;

// `compactTransport` picks the transport frame that holds only the mode row.
juce::String panelName (Panel, bool highlighted, bool chinese, bool compactTransport = false);

enum class Row
{
    pedal,  // shared by the two pedal rows
    button, // shared by the transport and knob rows
    wheel   // shared by the two wheel rows
};
juce::String rowName (Row);
juce::String addName();
juce::String delName();
} // namespace HeronPictures
