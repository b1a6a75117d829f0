#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <functional>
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

    // False when some still runs after the bound. `waits` is called, without the lock, each time some
    // still runs and time is left, before the wait blocks.
    bool waitForNone (int milliseconds, const std::function<void()>& waits = {})
    {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds (juce::jmax (0, milliseconds));
        std::unique_lock<std::mutex> guard (lock);
        while (running != 0)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            if (waits)
            {
                guard.unlock();
                waits();
                guard.lock();
                if (running == 0)
                    break;
            }
            changed.wait_until (guard, deadline);
        }
        return true;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    int running = 0;
};
