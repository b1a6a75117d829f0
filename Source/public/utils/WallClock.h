#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// Milliseconds since 1970-01-01 UTC, as the session's expiry is kept. Tests stop the clock at a time of
// their choosing.
namespace WallClock
{
juce::int64 nowMillis();
// Stops the clock at that time; an empty value lets it run again.
void setForTesting (std::optional<juce::int64> fixedMillis);
} // namespace WallClock
