#pragma once

#include <juce_core/juce_core.h>

// The user's region code ("CN", "US", ...). Windows gives the code itself; on Linux the framework gives
// the locale's territory name ("China"), which is mapped to its code here. Tests set what the system
// would report; the machine's locale is never read by them.
namespace Region
{
juce::String current();
// The code of a region as the system reports it; a code passes unchanged.
juce::String codeOf (const juce::String& systemRegion);
void setForTesting (const juce::String& systemRegion); // empty text: back to the system's
} // namespace Region
