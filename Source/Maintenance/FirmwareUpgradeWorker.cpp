/*
 * Runs a FirmwareUpgrade on the worker's own thread, waiting through that thread's wait and exit
 * flag. Each accepted block and the final outcome are posted to the message thread. The posted
 * calls hold the shared Hooks, which outlive the worker. The destructor clears the wanted flag
 * first, so calls still queued after that do nothing.
 */
#include "FirmwareUpgradeWorker.h"

#include <juce_events/juce_events.h>

namespace
{
// Shared by every worker and read only when run starts; while empty, each upgrade uses the default
// Timing.
std::optional<FirmwareUpgrade::Timing> testTiming;
}

// What the posted calls share with the worker: they run only while the worker's owner still wants them.
struct FirmwareUpgradeWorker::Hooks
{
    std::atomic<bool> wanted{true};
    Progress progress;
    Finished finished;
};

FirmwareUpgradeWorker::FirmwareUpgradeWorker (FirmwareUpgrade::Plan p, Progress onProgress, Finished onFinished)
    : juce::Thread ("Firmware upgrade"), plan (std::move (p)), hooks (std::make_shared<Hooks>())
{
    hooks->progress = std::move (onProgress);
    hooks->finished = std::move (onFinished);
}

FirmwareUpgradeWorker::~FirmwareUpgradeWorker()
{
    // Cleared before stopping the thread, so an outcome posted while the thread winds down is
    // dropped instead of reaching an owner being destroyed.
    hooks->wanted = false;
    // Every wait of the upgrade returns at once once asked to stop; a read or write takes milliseconds.
    stopThread (10000);
}

void FirmwareUpgradeWorker::setTimingForTesting (std::optional<FirmwareUpgrade::Timing> timing)
{
    testTiming = timing;
}

void FirmwareUpgradeWorker::run()
{
    struct Waits final : FirmwareUpgrade::Waiter
    {
        explicit Waits (juce::Thread& t) : thread (t) {}
        bool wait (int milliseconds) override
        {
            // A zero or negative delay skips the sleep but still checks for a stop, so a false
            // return ends the upgrade.
            if (milliseconds > 0)
                thread.wait (milliseconds);
            return !thread.threadShouldExit();
        }
        bool stopRequested() override { return thread.threadShouldExit(); }
        juce::Thread& thread;
    } waits{*this};

    struct Poster final : FirmwareUpgrade::Observer
    {
        explicit Poster (std::shared_ptr<Hooks> h) : hooks (std::move (h)) {}
        void blockAccepted (int part, int block, int blockCount) override
        {
            // The lambda copies the shared hooks, which keeps progress callable after the worker
            // is gone; the wanted check decides whether it runs.
            juce::MessageManager::callAsync (
                [h = hooks, part, block, blockCount]
                {
                    if (h->wanted)
                        h->progress (part, block, blockCount);
                });
        }
        std::shared_ptr<Hooks> hooks;
    } poster{hooks};

    FirmwareUpgrade upgrade (plan, testTiming.value_or (FirmwareUpgrade::Timing{}), waits, poster);
    const auto outcome = upgrade.run();
    // The outcome is copied into the posted call, so it does not depend on this stack frame once
    // run returns.
    juce::MessageManager::callAsync (
        [h = hooks, outcome]
        {
            if (h->wanted)
                h->finished (outcome);
        });
}
