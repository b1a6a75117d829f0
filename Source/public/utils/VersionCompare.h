#pragma once

#include <juce_core/juce_core.h>

// Compares dotted versions part by part as integers; a missing part counts as 0.
// True when a is lower than b.
bool isVersionOlder (const juce::String& a, const juce::String& b);
