#pragma once

#include <juce_graphics/juce_graphics.h>

// Names of the Wren B page's pictures in the picture library.
namespace WrenBPictures
{
enum class Panel
{
    keyboard,
    transport,
    touch,
    knobs,
    arpeggio
};
constexpr int panelCount = 5;

juce::String panelName (Panel, bool highlighted, bool chinese);
juce::String plusName();
juce::String minusName();
juce::String columnFrameName(); // the dashed frame behind a transport button's column
juce::String axisFrameName();   // the dashed frame of a touch pad axis or a knob
enum class Icon
{
    play,
    stop,
    record
};
juce::String iconName (Icon);

void paintTransportIcon (juce::Graphics&, juce::Rectangle<float> area, Icon);
void paintDashedFrame (juce::Graphics&, juce::Rectangle<float> area, float unit, juce::Colour colour, bool filled);
} // namespace WrenBPictures
