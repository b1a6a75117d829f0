#pragma once

#include <juce_core/juce_core.h>

// The names the Osprey page shows for scales, pad notes and programs; each is also a translation key.
// An index outside a table gives an empty text.
namespace OspreyNames
{
constexpr int scaleCount = 17, noteCount = 128, programCount = 128;

juce::String scaleName (int index);
juce::String noteName (int note);
juce::String programName (int program);
} // namespace OspreyNames
