#include "RunningCount.h"
#include "TaskRunner.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{
std::atomic<bool> synchronous{false};

RunningCount backgroundWork;
} // namespace

namespace TaskRunner
{
void runInBackground (std::function<void()> work)
{
    if (synchronous.load())
        return work();

    // A plain thread: the framework's own thread object is freed only after its work has returned, too
    // late for a wait at shut-down to see.
    auto task = std::make_shared<std::function<void()>> (std::move (work));
    backgroundWork.started();
    try
    {
        std::thread (
            [task]
            {
                (*task)();
                // Freed before it counts as ended, so that nothing it holds outlives a wait for the end.
                *task = nullptr;
                backgroundWork.ended();
            })
            .detach();
    }
    catch (const std::system_error&)
    {
        backgroundWork.ended();
        (*task)();
    }
}

void postToMessageThread (std::function<void()> work)
{
    juce::MessageManager::callAsync (std::move (work));
}

void callAfterDelay (int milliseconds, std::function<void()> work)
{
    juce::Timer::callAfterDelay (milliseconds, std::move (work));
}

bool waitForBackgroundWork (int milliseconds)
{
    return backgroundWork.waitForNone (milliseconds);
}

void setSynchronousForTesting (bool isSync)
{
    synchronous.store (isSync);
}
} // namespace TaskRunner
