// The live link under a controller's full-speed traffic: the real main component and an emulated
// Kestrel on virtual ports that streams notes, controllers and aftertouch at the USB MIDI full-speed
// rate for a minute, while an edit is sent and the settings are read back. Reported: messages handled
// per second, message-thread time per message over the first and the last thousand messages, the
// longest wait of a posted message, and how often the acknowledgement and the dump were announced.

#include "FrameTestAccess.h"
#include "Pages/Kestrel/Model/KestrelSettings.h"
#include "Main/MainComponent.h"
#include "public/utils/AppPaths.h"
#include "public/utils/DebugOutput.h"

#include "LiveController.h"
#include "MessagePump.h"
#include "RecordingPrompts.h"

#include <benchmark/benchmark.h>

#include <thread>

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <time.h>
#endif

#if JUCE_LINUX
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); // the framework's loop step
}
#endif

namespace
{
using Bytes = EmulatedController::Bytes;

// CPU time of the calling thread: the message thread's own work, without its idle waits.
double threadCpuSeconds()
{
#if JUCE_WINDOWS
    FILETIME created, exited, kernel, user;
    GetThreadTimes (GetCurrentThread(), &created, &exited, &kernel, &user);
    auto toSeconds = [] (FILETIME t)
    { return (double)(((juce::uint64)t.dwHighDateTime << 32) | t.dwLowDateTime) * 1.0e-7; };
    return toSeconds (kernel) + toSeconds (user);
#else
    timespec ts{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1.0e-9;
#endif
}

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// Runs what the message loop has pending, or waits for it as the program's own loop does, so the
// thread's time is its work and not a polling harness.
void runNextMessages()
{
#if JUCE_LINUX
    juce::dispatchNextMessageOnSystemQueue (false);
#else
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
#endif
}

// A player's traffic: notes, a controller sweep, polyphonic and channel aftertouch, cycling.
Bytes playedMessage (int i)
{
    const auto note = (juce::uint8) (36 + (i / 5) % 48);
    const auto value = (juce::uint8) (i % 128);
    switch (i % 5)
    {
    case 0:
        return {0x90, note, 100};
    case 1:
        return {0xb0, 0x01, value};
    case 2:
        return {0xa0, note, value};
    case 3:
        return {0xd0, value};
    default:
        return {0x80, note, 0};
    }
}

struct Sample
{
    juce::uint64 handled;
    double cpuSeconds;
};

void BM_LinkUnderFullSpeedTraffic (benchmark::State& state)
{
    constexpr double bytesPerSecond = 3125.0; // USB MIDI full speed
    const double runMs = 1000.0 * (double)state.range (0), editAtMs = 0.4 * runMs, readAtMs = 0.65 * runMs;
    const juce::String sentText ("Data has been sent to device successfully"),
        readText ("Read from device successfully");

    for (auto _ : state)
    {
        TempFolder program, user;
        AppPaths::setProgramFolderForTesting (program.folder);
        AppPaths::setUserDataFolderForTesting (user.folder);
        RecordingPrompts prompts;
        UserPrompts::install (&prompts);
        VirtualMidiPorts ports;
        ScopedDebugCapture quiet; // the dumps' diagnostic lines

        auto main = std::make_unique<MainComponent>();
        LiveController kestrel (ports, EmulatedController::Family::kestrel, "Kestrel B MIDI In", "Kestrel B MIDI Out",
                                {}, 0x2a);
        if (!pumpUntil (
                [&] {
                    return insideOf (*main).deviceSelector().getSelectedId() == 10 &&
                           insideOf (*main).link().transferState == 2;
                },
                10000))
        {
            state.SkipWithError ("the controller did not connect");
            UserPrompts::install (nullptr);
            AppPaths::setProgramFolderForTesting ({});
            AppPaths::setUserDataFolderForTesting ({});
            break;
        }

        // The message thread's own cost with the controller connected and silent, for comparison.
        const double idleStartCpu = threadCpuSeconds(), idleStart = nowMs();
        while (nowMs() - idleStart < 1000.0)
            runNextMessages();
        const double idleCpuMsPerSecond = (threadCpuSeconds() - idleStartCpu) * 1.0e6 / (nowMs() - idleStart);

        // The stream, paced by bytes, with a probe posted every 20 ms to time the message thread's waits: each
        // probe wakes the thread itself, so probing more often would count the bench's own cost per message.
        std::atomic<bool> stop{false};
        struct Probes
        {
            std::atomic<int> posted{0}, run{0};
            double longestWaitMs = 0, longestWaitAtMs = 0; // message thread only
        };
        auto probes = std::make_shared<Probes>();
        std::atomic<int> streamed{0};
        std::thread player (
            [&]
            {
                const double start = nowMs();
                double bytes = 0, nextProbe = start;
                for (int i = 0; !stop;)
                {
                    const double now = nowMs();
                    if (now >= nextProbe)
                    {
                        ++probes->posted;
                        juce::MessageManager::callAsync (
                            [now, probes]
                            {
                                if (nowMs() - now > probes->longestWaitMs)
                                {
                                    probes->longestWaitMs = nowMs() - now;
                                    probes->longestWaitAtMs = now;
                                }
                                ++probes->run;
                            });
                        nextProbe += 20.0;
                    }
                    if (now < start + bytes * 1000.0 / bytesPerSecond)
                    {
                        std::this_thread::sleep_for (
                            std::chrono::microseconds (100)); // pacing the load, not waiting for a result
                        continue;
                    }
                    const auto m = playedMessage (i++);
                    kestrel.sendToHost (m);
                    bytes += (double)m.size();
                    ++streamed;
                }
            });

        const auto linesBefore = insideOf (*main).monitorLog().getTotalLinesAppended();
        auto handled = [&] { return insideOf (*main).monitorLog().getTotalLinesAppended() - linesBefore; };
        std::vector<Sample> samples;
        samples.reserve (20000);
        const double t0 = nowMs();
        samples.push_back ({0, threadCpuSeconds()});
        bool edited = false, read = false, editOnDevice = false;
        double longestBusyMs = 0, longestBusyAtMs = 0;
        for (double elapsed = 0; elapsed < runMs; elapsed = nowMs() - t0)
        {
            runNextMessages();
            samples.push_back ({handled(), threadCpuSeconds()});
            // The most the thread worked in one step of its loop: a message that held it.
            const double busyMs = (samples.back().cpuSeconds - samples[samples.size() - 2].cpuSeconds) * 1000.0;
            if (busyMs > longestBusyMs)
            {
                longestBusyMs = busyMs;
                longestBusyAtMs = nowMs() - t0;
            }
            if (!edited && elapsed >= editAtMs)
            {
                insideOf (*main).stores().get<KestrelSettings>().settingsBuffer[11] =
                    77; // the modulation wheel's controller number
                insideOf (*main).sendButton().triggerClick();
                edited = true;
            }
            if (!read && elapsed >= readAtMs)
            {
                editOnDevice = kestrel.controller().settingsData()[11] == 77;
                kestrel.controller().settingsData()[11] = 33; // changed on the controller's side
                insideOf (*main).readButton().triggerClick();
                read = true;
            }
        }
        stop = true;
        player.join();
        const int streamedCount = streamed;
        pumpUntil ([&] { return probes->run == probes->posted && handled() >= (juce::uint64)streamedCount; }, 10000);
        const double wallMs = nowMs() - t0;
        samples.push_back ({handled(), threadCpuSeconds()});

        // Message-thread time per message over the first and the last thousand messages handled.
        const auto total = samples.back().handled;
        double firstUs = 0, lastUs = 0;
        for (auto& s : samples)
            if (s.handled >= 1000)
            {
                firstUs = (s.cpuSeconds - samples.front().cpuSeconds) * 1.0e6 / (double)s.handled;
                break;
            }
        for (auto it = samples.rbegin(); it != samples.rend(); ++it)
            if (it->handled + 1000 <= total)
            {
                lastUs = (samples.back().cpuSeconds - it->cpuSeconds) * 1.0e6 / (double)(total - it->handled);
                break;
            }

        state.SetIterationTime (wallMs / 1000.0);
        state.counters["streamed"] = streamedCount;
        state.counters["handled"] = (double)total;
        state.counters["handled_per_s"] = (double)total * 1000.0 / wallMs;
        state.counters["first1000_us_per_msg"] = firstUs;
        state.counters["last1000_us_per_msg"] = lastUs;
        state.counters["last_over_first"] = firstUs > 0 ? lastUs / firstUs : 0;
        state.counters["us_per_msg"] =
            total > 0 ? (samples.back().cpuSeconds - samples.front().cpuSeconds) * 1.0e6 / (double)total : 0;
        state.counters["longest_wait_ms"] = probes->longestWaitMs;
        state.counters["longest_wait_at_s"] = (probes->longestWaitAtMs - t0) / 1000.0;
        state.counters["idle_cpu_ms_per_s"] = idleCpuMsPerSecond;
        state.counters["longest_busy_ms"] = longestBusyMs;
        state.counters["longest_busy_at_s"] = longestBusyAtMs / 1000.0;
        state.counters["sent_alerts"] = prompts.countText (sentText);
        state.counters["read_alerts"] = prompts.countText (readText);
        state.counters["edit_on_device"] = editOnDevice;
        state.counters["read_on_page"] = insideOf (*main).stores().get<KestrelSettings>().settingsBuffer[11] == 33;
        state.counters["log_lines_kept"] = insideOf (*main).monitorLog().getNumLines();

        kestrel.unplug();
        main = nullptr;
        pumpUntilIdle();
        UserPrompts::install (nullptr);
        AppPaths::setProgramFolderForTesting ({});
        AppPaths::setUserDataFolderForTesting ({});
    }
}
// One log line of a controller message, into an empty log and into one that has wrapped many times.
void BM_MonitorLogAppend (benchmark::State& state)
{
    MonitorLog log (0.0);
    const Bytes message{0xb0, 0x01, 0x40};
    for (int i = 0; i < state.range (0) * MonitorLog::defaultCapacity; ++i)
        log.appendLogLine (message.data(), (int)message.size(), 1.0, "Kestrel B MIDI In");

    for (auto _ : state)
        log.appendLogLine (message.data(), (int)message.size(), 1.0, "Kestrel B MIDI In");
    state.counters["lines_before"] = (double)state.range (0) * MonitorLog::defaultCapacity;
}
} // namespace

BENCHMARK (BM_MonitorLogAppend)->Arg (0)->Arg (50);
// The stream lasts a minute, long enough to show any cost that grows with what was handled before.
BENCHMARK (BM_LinkUnderFullSpeedTraffic)->Arg (60)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
