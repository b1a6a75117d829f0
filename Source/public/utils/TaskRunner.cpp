#include "TaskRunner.h"

#include <juce_events/juce_events.h>

namespace
{
std::atomic<bool> synchronous{false};
}

namespace TaskRunner
{
void runInBackground (std::function<void()> work)
{
    if (synchronous.load() || !juce::Thread::launch (work))
        work();
}

void postToMessageThread (std::function<void()> work)
{
    juce::MessageManager::callAsync (std::move (work));
}

void callAfterDelay (int milliseconds, std::function<void()> work)
{
    juce::Timer::callAfterDelay (milliseconds, std::move (work));
}

void setSynchronousForTesting (bool isSync)
{
    synchronous.store (isSync);
}
} // namespace TaskRunner
