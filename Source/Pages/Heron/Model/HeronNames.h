#pragma once

#include <juce_core/juce_core.h>

// The Heron page's name tables. Every lookup is bounded: a value from outside that lies past a
// table gives an empty text, and the caller keeps what it shows.
namespace HeronNames
{
constexpr int firstScale = 1, lastScale = 17;

// The scale of a stored value 1-17 (1 "OFF"); empty outside.
juce::String scaleName (int value);

// The velocity curve caption of byte 3 (0 reads like 1); `instrumentNames` for the model whose curves
// are named after instruments. Empty for a byte outside 0-5.
juce::String curveName (int value, bool instrumentNames);
} // namespace HeronNames
