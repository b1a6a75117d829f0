#pragma once

#include <juce_core/juce_core.h>

// Names of the Midge page's pictures in the picture library.
namespace MidgePictures
{
enum class Panel
{
    keyboard,
    joystick,
    transport
};
constexpr int panelCount = 3;

juce::String panelName (Panel, bool highlighted, bool chinese);
juce::String plusName();
juce::String minusName();
juce::String columnFrameName(); // the dashed frame behind a transport button's column
juce::String paneFrameName();   // the frame of one joystick axis pair
} // namespace MidgePictures
