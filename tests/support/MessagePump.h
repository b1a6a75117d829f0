#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>
#include <functional>

// Runs the message loop until nothing is pending: every message posted so far has run, and so has
// everything those posted in turn. Timers not yet due are not waited for. The bound only guards
// against a loop that never goes idle (a peer that keeps answering); reaching it is a failure
// (returns false). Only a hang reaches the default: a busy machine may take seconds over any wait. A message that
// re-posts itself at once is drained in one go by the framework, so no bound can stop it.
bool pumpUntilIdle (int safetyBoundMilliseconds = 60000);

// The same, with other threads that feed the loop: `othersSettled` blocks until they have nothing in
// flight (the virtual MIDI ports' delivery thread, say) and returns false if they never get there.
// Returns once the loop was idle right after the others had settled.
bool pumpUntilIdle (const std::function<bool()>& othersSettled, int safetyBoundMilliseconds = 60000);

// Work held outside the message queue (incoming messages waiting for a batch timer, say): while a
// registered probe says some waits, the loop does not count as idle.
class WaitingWorkProbe
{
public:
    explicit WaitingWorkProbe (std::function<bool()> waits);
    ~WaitingWorkProbe();
    WaitingWorkProbe (const WaitingWorkProbe&) = delete;
    WaitingWorkProbe& operator= (const WaitingWorkProbe&) = delete;

private:
    std::function<bool()> waits;
};

// Runs the message loop until the condition holds (checked whenever the loop is idle), for work that
// ends on a timer or on another thread. The timeout only guards against a condition that never holds.
bool pumpUntil (std::function<bool()> condition, int timeoutMilliseconds = 60000);

// A temporary folder for one test; removed with the object.
struct TempFolder
{
    TempFolder();
    ~TempFolder();
    juce::File folder;
};

// Where tests write files for a person to look at (screenshots, renders).
juce::File testOutputFolder();
// Writes the image as a PNG of that name into the test output folder (replacing an older one).
bool saveTestPng (const juce::Image& image, const juce::String& fileName);
