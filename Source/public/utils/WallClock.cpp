/*
 * Gives the system's wall-clock milliseconds or, once a test freezes it, the stored time; both
 * settings are atomics that any thread may read.
 */
#include "WallClock.h"

#include <atomic>

namespace
{
std::atomic<bool> fixed{false};
std::atomic<juce::int64> fixedAt{0};
} // namespace

namespace WallClock
{
juce::int64 nowMillis()
{
    return fixed ? fixedAt.load() : juce::Time::currentTimeMillis();
}

void setForTesting (std::optional<juce::int64> fixedMillis)
{
    fixedAt = fixedMillis.value_or (0);
    fixed = fixedMillis.has_value();
}
} // namespace WallClock
