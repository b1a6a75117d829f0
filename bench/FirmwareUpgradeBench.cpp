// A firmware upgrade of the largest image against the emulated controller: it enters boot mode, its
// boot loader takes every block and it restarts. The waits the boot loader specifies are counted, not
// slept, so the time measured is what our code (and the emulated bus) spends beyond them. Reported:
// milliseconds per upgrade and microseconds per block beyond the waits, and the waits themselves.

#include "../tests/Maintenance/FirmwareSamples.h"
#include "EmulatedUpgradeTarget.h"
#include "Maintenance/Model/FirmwareUpgrade.h"
#include "public/utils/DebugOutput.h"

#include <benchmark/benchmark.h>

namespace
{
struct CountedWaits final : FirmwareUpgrade::Waiter
{
    bool wait (int ms) override
    {
        total += ms;
        return true;
    }
    juce::int64 total = 0;
};

struct NoProgress final : FirmwareUpgrade::Observer
{
    void blockAccepted (int, int, int) override {}
};

// Block counts travel in 16 bits; a megabyte (1024 blocks) per part, two parts, is beyond any image
// the service lists today.
void largestImageUpgrade (benchmark::State& state)
{
    using namespace FirmwareSamples;
    const int blocks = (int)state.range (0);
    auto kestrel = controllerOf (DeviceModel::kestrel);
    const auto tables = tablesFor (kestrel, blocks);
    FirmwareUpgrade::Plan plan;
    if (FirmwareUpgrade::Plan::make (tables, kestrel.modelId, plan).failed())
    {
        state.SkipWithError ("no plan");
        return;
    }

    ScopedDebugCapture quiet;
    CountedWaits waits;
    NoProgress progress;
    juce::int64 specifiedMs = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        EmulatedHidBus bus;
        EmulatedUpgradeTarget target (bus, kestrel.normal, kestrel.boot);
        waits.total = 0;
        state.ResumeTiming();

        FirmwareUpgrade upgrade (plan, FirmwareUpgrade::Timing{}, waits, progress);
        const auto outcome = upgrade.run();

        state.PauseTiming();
        if (outcome.kind != FirmwareUpgrade::Outcome::Kind::success || !target.restarted())
            state.SkipWithError ("upgrade failed");
        specifiedMs = waits.total;
        quiet.clear();
        state.ResumeTiming();
    }
    const double totalBlocks = (double)blocks * plan.partCount;
    state.counters["blocks"] = totalBlocks;
    state.counters["specified_waits_s"] = (double)specifiedMs / 1000.0;
    state.counters["us_per_block_beyond_waits"] = benchmark::Counter (
        totalBlocks * 1.0e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (largestImageUpgrade)->Arg (1024)->Unit (benchmark::kMillisecond)->MinTime (2.0);
