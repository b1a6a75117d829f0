#pragma once

#include <juce_core/juce_core.h>

// The user's region code ("CN", "US", ...). Tests set it; the machine's locale is never read by them.
namespace Region
{
juce::String current();
void setForTesting (const juce::String& region); // empty text: back to the system's
} // namespace Region
