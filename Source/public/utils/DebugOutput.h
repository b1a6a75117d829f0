/*
 * Declares the diagnostic output and a scoped capture that collects its lines for tests instead of
 * passing them on.
 */
#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// Diagnostics go to the debugger output; tests capture them instead.
void debugOutput (const juce::String& line);

class ScopedDebugCapture
{
public:
    ScopedDebugCapture();
    ~ScopedDebugCapture();

    juce::StringArray lines() const;
    int count (const juce::String& line) const;
    void clear();

private:
    mutable juce::CriticalSection lock;
    juce::StringArray captured;
    // The capture that was active before this one, put back at destruction.
    ScopedDebugCapture* previous = nullptr;

    friend void debugOutput (const juce::String&);
    JUCE_DECLARE_NON_COPYABLE (ScopedDebugCapture)
};
