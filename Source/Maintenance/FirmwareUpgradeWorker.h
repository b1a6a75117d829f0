#pragma once

#include "Maintenance/Model/FirmwareUpgrade.h"

#include <functional>
#include <memory>
#include <optional>

// Runs one firmware upgrade on a thread of its own and hands its progress and its end to the message
// thread. Destroying the worker stops the upgrade at its next wait and drops what it had still posted.
class FirmwareUpgradeWorker final : private juce::Thread
{
public:
    using Progress = std::function<void (int part, int block, int blockCount)>;
    using Finished = std::function<void (const FirmwareUpgrade::Outcome&)>;

    FirmwareUpgradeWorker (FirmwareUpgrade::Plan plan, Progress onProgress, Finished onFinished);
    ~FirmwareUpgradeWorker() override;

    void start() { startThread(); }

    // Tests run the boot loaders' waits at once and shorten the limits.
    static void setTimingForTesting (std::optional<FirmwareUpgrade::Timing> timing);

private:
    struct Hooks;

    void run() override;

    FirmwareUpgrade::Plan plan;
    std::shared_ptr<Hooks> hooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FirmwareUpgradeWorker)
};
