#include "RunningCount.h"

#include <juce_core/juce_core.h>

namespace
{
class SteadyClock final : public RunningCount::Clock
{
public:
    RunningCount::TimePoint now() override { return std::chrono::steady_clock::now(); }
    void waitUntil (std::unique_lock<std::mutex>& guard, std::condition_variable& changed,
                    RunningCount::TimePoint until) override
    {
        changed.wait_until (guard, until);
    }
};
} // namespace

RunningCount::Clock& RunningCount::steadyClock()
{
    static SteadyClock clock;
    return clock;
}

void RunningCount::started()
{
    const std::lock_guard<std::mutex> guard (lock);
    ++running;
}

void RunningCount::ended()
{
    // Told under the lock: a wait that sees the work ended returns only after this, and the program may end
    // as soon as it has, taking the count with it.
    const std::lock_guard<std::mutex> guard (lock);
    --running;
    changed.notify_all();
}

bool RunningCount::waitForNone (int milliseconds, const std::function<void()>& waits)
{
    std::unique_lock<std::mutex> guard (lock);
    auto& clock = *measuredOn;
    // Taken once: whatever wakes the wait, it ends where it would have ended unwoken.
    const auto deadline = clock.now() + std::chrono::milliseconds (juce::jmax (0, milliseconds));
    while (running != 0)
    {
        if (clock.now() >= deadline)
            return false;
        if (waits)
        {
            guard.unlock();
            waits();
            guard.lock();
            if (running == 0)
                break;
        }
        clock.waitUntil (guard, changed, deadline);
    }
    return true;
}

void RunningCount::setClockForTesting (Clock* clock)
{
    const std::lock_guard<std::mutex> guard (lock);
    measuredOn = clock != nullptr ? clock : &steadyClock();
}
