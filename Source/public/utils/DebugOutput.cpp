/*
 * Sends each diagnostic line to the framework's debug output or, while a capture exists, only into
 * the newest capture's list, under that capture's lock.
 */
#include "DebugOutput.h"

namespace
{
std::atomic<ScopedDebugCapture*> activeCapture{nullptr};
}

void debugOutput (const juce::String& line)
{
    if (auto* capture = activeCapture.load())
    {
        const juce::ScopedLock sl (capture->lock);
        capture->captured.add (line);
        return;
    }
    juce::Logger::outputDebugString (line);
}

// The newest capture takes over; its destructor restores the one it replaced, so captures must end
// in reverse order of creation.
ScopedDebugCapture::ScopedDebugCapture() : previous (activeCapture.exchange (this)) {}
ScopedDebugCapture::~ScopedDebugCapture()
{
    activeCapture.store (previous);
}

juce::StringArray ScopedDebugCapture::lines() const
{
    const juce::ScopedLock sl (lock);
    return captured;
}

int ScopedDebugCapture::count (const juce::String& line) const
{
    const juce::ScopedLock sl (lock);
    int n = 0;
    for (auto& l : captured)
        n += (l == line) ? 1 : 0;
    return n;
}

void ScopedDebugCapture::clear()
{
    const juce::ScopedLock sl (lock);
    captured.clear();
}
