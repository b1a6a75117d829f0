#pragma once

#include "public/utils/RunningCount.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// A clock for the waits of a RunningCount that stands still until the test moves it. A wait on it ends when
// its count wakes it or when the clock reaches the time it waits until, as a wait on the system's clock does,
// and not otherwise: a wait that waits too long is seen waiting, not ended by the next move. Each wait that
// blocks is written down ("waits until 2000 ms", in milliseconds from the clock's start), in order with
// what the test notes itself.
class ManualClock final : public RunningCount::Clock
{
public:
    RunningCount::TimePoint now() override;
    void waitUntil (std::unique_lock<std::mutex>& guard, std::condition_variable& changed,
                    RunningCount::TimePoint until) override;

    // Moves the clock to `ms` from its start; the waits it reaches end.
    void set (juce::int64 ms);
    juce::int64 nowMs();
    // The time the wait that blocked last waits until.
    juce::int64 lastWaitUntilMs();

    void note (const std::string& event);
    // The next event not yet taken, once there is one; empty only when the program hangs.
    std::string nextEvent (int hangGuardMs);

private:
    struct Waiting
    {
        std::mutex* countLock;
        std::condition_variable* changed;
        juce::int64 untilMs;
        const void* who;
    };

    std::mutex lock;
    std::condition_variable noted;
    juce::int64 nowAt = 0, lastUntil = 0;
    std::vector<Waiting> waiting;
    std::deque<std::string> events;
};
