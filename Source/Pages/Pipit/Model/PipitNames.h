#pragma once

#include <juce_core/juce_core.h>

// The scale names of the keyboard's scale row; the index is the stored value.
namespace PipitNames
{
constexpr int scaleCount = 17;

// The entry at index, or an empty text when index lies outside the table.
juce::String scaleName (int index);
} // namespace PipitNames
