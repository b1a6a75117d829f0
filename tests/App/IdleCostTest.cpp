#include "AppFixture.h"

#include "LiveController.h"

#include <sys/resource.h>

namespace
{
double cpuSeconds()
{
    rusage usage{};
    getrusage (RUSAGE_SELF, &usage);
    return (double)usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + (double)usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec * 1e-6;
}

// CPU time of the idle housekeeping, with and without a connected controller. A measurement, not a
// check: it runs only when KORVALIS_IDLE_SECONDS is set, and prints its figures.
class IdleCost : public AppFixture
{
protected:
    double seconds() const
    {
        return juce::SystemStats::getEnvironmentVariable ("KORVALIS_IDLE_SECONDS", "0").getDoubleValue();
    }

    double measure (double s)
    {
        EXPECT_TRUE (pumpUntilIdle());
        const double before = cpuSeconds();
        // The one place that runs the loop for a set time: the time is what is measured.
        juce::MessageManager::getInstance()->runDispatchLoopUntil ((int)(s * 1000));
        return cpuSeconds() - before;
    }
};
} // namespace

TEST_F (IdleCost, HousekeepingWithAndWithoutAController)
{
    const double s = seconds();
    if (s <= 0)
        GTEST_SKIP() << "set KORVALIS_IDLE_SECONDS to measure";

    VirtualMidiPorts ports;
    makeMain();
    const double alone = measure (s);
    LiveController wrenB (ports, EmulatedController::Family::wrenB, "Wren B", "Wren B");
    ASSERT_TRUE (pumpUntil ([&] { return main->deviceSelector.getSelectedId() == 1; }, 4000));
    const double connected = measure (s);
    std::printf ("idle CPU per minute: no device %.3f s, connected %.3f s\n", alone * 60.0 / s, connected * 60.0 / s);
}
