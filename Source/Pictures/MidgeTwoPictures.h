#pragma once

#include <juce_core/juce_core.h>

// Names of the Midge+ page's pictures in the picture library.
namespace MidgeTwoPictures
{
enum class Panel
{
    keyboard,
    joystick,
    knobs,
    pads,
    transport
};
constexpr int panelCount = 5;

juce::String panelName (Panel, bool highlighted, bool chinese);

enum class Part
{
    plus,
    minus,
    transportLine, // the dashed frame of one transport button's group
    frame,         // the dashed frame of a knob or a joystick direction
    bankFrame,
    playIcon,
    stopIcon,
    recordIcon
};
juce::String partName (Part);
} // namespace MidgeTwoPictures
