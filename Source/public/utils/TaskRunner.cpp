#include "RunningCount.h"
#include "TaskRunner.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{
std::atomic<bool> synchronous{false};

RunningCount backgroundWork;

std::mutex waitingStageLock;
std::function<void()> waitingStage;

// The work is held through `task` by whoever started it too: it is emptied, not only let go, before it
// counts as ended, so that nothing it holds outlives a wait for the end.
bool start (const std::shared_ptr<std::function<void()>>& task)
{
    // A plain thread: the framework's own thread object is freed only after its work has returned, too
    // late for a wait at shut-down to see.
    backgroundWork.started();
    try
    {
        std::thread (
            [task]
            {
                (*task)();
                *task = nullptr;
                backgroundWork.ended();
            })
            .detach();
        return true;
    }
    catch (const std::system_error&)
    {
        backgroundWork.ended();
        return false;
    }
}
} // namespace

namespace TaskRunner
{
bool startThread (std::function<void()> work)
{
    return start (std::make_shared<std::function<void()>> (std::move (work)));
}

void runInBackground (std::function<void()> work)
{
    if (synchronous.load())
        return work();
    auto task = std::make_shared<std::function<void()>> (std::move (work));
    if (!start (task))
        (*task)();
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
    std::function<void()> stage;
    {
        const std::lock_guard<std::mutex> guard (waitingStageLock);
        stage = waitingStage;
    }
    return backgroundWork.waitForNone (milliseconds, stage);
}

void setSynchronousForTesting (bool isSync)
{
    synchronous.store (isSync);
}

void setWaitingStageForTesting (std::function<void()> reached)
{
    const std::lock_guard<std::mutex> guard (waitingStageLock);
    waitingStage = std::move (reached);
}

void setClockForTesting (RunningCount::Clock* clock)
{
    backgroundWork.setClockForTesting (clock);
}
} // namespace TaskRunner
