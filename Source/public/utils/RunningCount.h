#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// How many pieces of work on other threads are still running, and a bounded wait until none is.
class RunningCount
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // What a wait's bound is measured on: the system's steady clock, or one a test moves.
    class Clock
    {
    public:
        virtual ~Clock() = default;
        virtual TimePoint now() = 0;
        // Called with `guard` held; returns when `changed` is notified, when this clock reaches `until`, or
        // spuriously, as a condition variable may.
        virtual void waitUntil (std::unique_lock<std::mutex>& guard, std::condition_variable& changed,
                                TimePoint until) = 0;
    };

    void started();
    void ended();

    // False when some still runs after the bound. `waits` is called, without the lock, each time some
    // still runs and time is left, before the wait blocks.
    bool waitForNone (int milliseconds, const std::function<void()>& waits = {});

    // Tests: waits that start from now on are measured on `clock` (nullptr: the steady clock again); it
    // outlives them.
    void setClockForTesting (Clock* clock);

private:
    static Clock& steadyClock();

    std::mutex lock;
    std::condition_variable changed;
    int running = 0;
    Clock* measuredOn = &steadyClock();
};
