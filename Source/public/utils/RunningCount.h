#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// How many pieces of work on other threads are still running, and a bounded wait until none is.
class RunningCount
{
public:
    void started()
    {
        const std::lock_guard<std::mutex> guard (lock);
        ++running;
    }

    void ended()
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            --running;
        }
        changed.notify_all();
    }

    // False when some still runs after the bound.
    bool waitForNone (int milliseconds)
    {
        std::unique_lock<std::mutex> guard (lock);
        return changed.wait_for (guard, std::chrono::milliseconds (juce::jmax (0, milliseconds)),
                                 [this] { return running == 0; });
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    int running = 0;
};
