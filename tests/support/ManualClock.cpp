#include "ManualClock.h"

#include <algorithm>
#include <iterator>

namespace
{
juce::int64 millisecondsOf (RunningCount::TimePoint t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds> (t.time_since_epoch()).count();
}
} // namespace

RunningCount::TimePoint ManualClock::now()
{
    return RunningCount::TimePoint{} + std::chrono::milliseconds (nowMs());
}

juce::int64 ManualClock::nowMs()
{
    const std::lock_guard<std::mutex> guard (lock);
    return nowAt;
}

juce::int64 ManualClock::lastWaitUntilMs()
{
    const std::lock_guard<std::mutex> guard (lock);
    return lastUntil;
}

void ManualClock::waitUntil (std::unique_lock<std::mutex>& guard, std::condition_variable& changed,
                             RunningCount::TimePoint until)
{
    const auto untilMs = millisecondsOf (until);
    const int marker = 0;
    {
        // Written down and looked at under the count's lock: a move made after this reaches the wait, which
        // set() can only wake once it waits.
        const std::lock_guard<std::mutex> clockGuard (lock);
        lastUntil = untilMs;
        events.push_back ("waits until " + std::to_string (untilMs) + " ms");
        noted.notify_all();
        if (nowAt >= untilMs)
            return;
        waiting.push_back ({guard.mutex(), &changed, untilMs, &marker});
    }
    changed.wait (guard);
    const std::lock_guard<std::mutex> clockGuard (lock);
    waiting.erase (std::find_if (waiting.begin(), waiting.end(), [&] (const Waiting& w) { return w.who == &marker; }));
}

void ManualClock::set (juce::int64 ms)
{
    std::vector<Waiting> reached;
    {
        const std::lock_guard<std::mutex> guard (lock);
        nowAt = ms;
        std::copy_if (waiting.begin(), waiting.end(), std::back_inserter (reached),
                      [ms] (const Waiting& w) { return w.untilMs <= ms; });
    }
    // The count's lock, held by a waiter until it waits, lets no wake come between its look and its wait.
    for (auto& w : reached)
    {
        const std::lock_guard<std::mutex> guard (*w.countLock);
        w.changed->notify_all();
    }
}

void ManualClock::note (const std::string& event)
{
    const std::lock_guard<std::mutex> guard (lock);
    events.push_back (event);
    noted.notify_all();
}

std::string ManualClock::nextEvent (int hangGuardMs)
{
    std::unique_lock<std::mutex> guard (lock);
    if (!noted.wait_for (guard, std::chrono::milliseconds (hangGuardMs), [this] { return !events.empty(); }))
        return {};
    auto event = std::move (events.front());
    events.pop_front();
    return event;
}
