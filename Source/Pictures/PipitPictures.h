#pragma once

#include <juce_core/juce_core.h>

// Names of the Pipit page's pictures in the picture library.
namespace PipitPictures
{
enum class Panel
{
    keyboard,
    xKnob,
    transport,
    knob,
    touch,
    pedals
};
constexpr int panelCount = 6;

// `shortTransport` picks the transport frame that holds only the mode row.
juce::String panelName (Panel, bool highlighted, bool chinese, bool shortTransport = false);
juce::String plusName();
juce::String minusName();
enum class Box
{
    transportButton,
    knob,
    touch
};
juce::String boxName (Box);
// The velocity-curve icon 0-4, numbered as the Kestrel's (Normal, Fixed, Soft, Hard, Custom); empty for any
// other.
juce::String velocityCurveName (int icon, bool chinese);
} // namespace PipitPictures
