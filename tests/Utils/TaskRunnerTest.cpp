#include <gtest/gtest.h>

#include "ManualClock.h"
#include "public/utils/TaskRunner.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Only a program that hangs reaches it: every wait given it ends on an event long before.
constexpr int hangGuardMs = 60000;

// Held by the work; freeing it tells the test and then waits for the test's word.
struct Held
{
    Held (juce::WaitableEvent& f, juce::WaitableEvent& m) : freeing (f), mayBeFreed (m) {}
    juce::WaitableEvent& freeing;
    juce::WaitableEvent& mayBeFreed;
    ~Held()
    {
        freeing.signal();
        mayBeFreed.wait (hangGuardMs);
    }
};
} // namespace

// A wait for background work (the program's at shut-down) returns only once the work has returned and
// what it held has been freed: nothing of it outlives the program's end. So for work that needs a thread of
// its own, such as a request's transfer.
TEST (TaskRunner, BackgroundWorkCountsAsRunningUntilWhatItHeldIsFreed)
{
    struct Case
    {
        const char* what;
        std::function<void (std::function<void()>)> start;
    };
    const Case cases[] = {
        {"in the background", [] (std::function<void()> work) { TaskRunner::runInBackground (std::move (work)); }},
        {"on a thread of its own",
         [] (std::function<void()> work) { ASSERT_TRUE (TaskRunner::startThread (std::move (work))); }},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::WaitableEvent running, mayReturn, freeing, mayBeFreed;
        auto held = std::make_shared<Held> (freeing, mayBeFreed);
        c.start (
            [held, &running, &mayReturn]
            {
                running.signal();
                mayReturn.wait (hangGuardMs);
            });
        held = nullptr; // the work's copy is the last
        ASSERT_TRUE (running.wait (hangGuardMs));
        EXPECT_FALSE (TaskRunner::waitForBackgroundWork (0)) << "running work not counted";

        mayReturn.signal();
        ASSERT_TRUE (freeing.wait (hangGuardMs));
        EXPECT_FALSE (TaskRunner::waitForBackgroundWork (0)) << "counted as ended before what it held was freed";

        mayBeFreed.signal();
        EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
    }
}

// A wait's bound is measured from its start: whatever wakes it meanwhile (some work ending while other work
// still runs), it ends when its clock reaches the bound, not before and not after, or once nothing runs.
// Each time it finds work running it blocks on its clock, until the bound.
TEST (RunningCount, AWaitEndsWhenItsClockReachesItsBoundWhateverWokeItBefore)
{
    using Events = std::vector<std::string>;
    const std::string looks = "finds some running", blocks = "waits until 2000 ms";
    struct Step
    {
        juce::int64 clockTo;
        int ending; // pieces of work that then end
        Events events;
    };
    struct Case
    {
        const char* what;
        int bound;
        int running;
        Events first;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"woken by work ending a moment before its bound, other work still running",
         2000,
         3,
         {looks, blocks},
         {{1900, 1, {looks, blocks}}, {1999, 0, {}}, {1999, 1, {looks, blocks}}, {2000, 0, {"ends false at 2000 ms"}}}},
        {"its clock passing the bound in one move", 2000, 1, {looks, blocks}, {{5000, 0, {"ends false at 5000 ms"}}}},
        {"all work ending before its bound",
         2000,
         2,
         {looks, blocks},
         {{700, 1, {looks, blocks}}, {1999, 1, {"ends true at 1999 ms"}}}},
        {"nothing running", 2000, 0, {"ends true at 0 ms"}, {}},
        {"a bound of none with work running", 0, 1, {"ends false at 0 ms"}, {}},
        {"a bound below none with work running", -5, 1, {"ends false at 0 ms"}, {}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RunningCount count;
        ManualClock clock;
        count.setClockForTesting (&clock);
        for (int i = 0; i < c.running; ++i)
            count.started();
        int running = c.running;
        std::thread waiter (
            [&]
            {
                const bool none = count.waitForNone (c.bound, [&] { clock.note (looks); });
                clock.note (std::string ("ends ") + (none ? "true" : "false") + " at " +
                            std::to_string (clock.nowMs()) + " ms");
            });
        // Up to `n` events; none follows the wait's end.
        const auto next = [&clock] (size_t n)
        {
            Events taken;
            while (taken.size() < n && (taken.empty() || taken.back().rfind ("ends", 0) != 0))
                taken.push_back (clock.nextEvent (hangGuardMs));
            return taken;
        };
        const auto first = next (c.first.size());
        EXPECT_EQ (first, c.first);
        // The steps after a wait that went wrong would wait for what it will not do.
        bool asExpected = first == c.first;
        for (auto step = c.steps.begin(); asExpected && step != c.steps.end(); ++step)
        {
            clock.set (step->clockTo);
            for (int i = 0; i < step->ending; ++i, --running)
                count.ended();
            const auto taken = next (step->events.size());
            EXPECT_EQ (taken, step->events) << "at " << step->clockTo << " ms";
            asExpected = taken == step->events;
        }
        EXPECT_EQ (clock.nextEvent (0), "") << "the wait went on";

        // A wait that went on past its bound ends here, so that a failure does not hang.
        clock.set (std::numeric_limits<int>::max());
        for (; running > 0; --running)
            count.ended();
        waiter.join();
    }
}

// On the system's own clock too, the quit's wait for work that goes on past its bound ends at that bound: not
// before it, and not never.
TEST (TaskRunner, AWaitOnTheSteadyClockEndsAtItsBoundWhileWorkStillRuns)
{
    constexpr int boundMs = 50;
    juce::WaitableEvent running, mayReturn, waitEnded;
    ASSERT_TRUE (TaskRunner::startThread (
        [&]
        {
            running.signal();
            mayReturn.wait (hangGuardMs);
        }));
    ASSERT_TRUE (running.wait (hangGuardMs));

    std::atomic<bool> noneRunning{true};
    std::chrono::steady_clock::duration waited{};
    std::thread quitting (
        [&]
        {
            const auto began = std::chrono::steady_clock::now();
            noneRunning = TaskRunner::waitForBackgroundWork (boundMs);
            waited = std::chrono::steady_clock::now() - began;
            waitEnded.signal();
        });
    const bool endedOfItself = waitEnded.wait (hangGuardMs);
    mayReturn.signal(); // a wait that never reached its bound ends with the work
    quitting.join();
    EXPECT_TRUE (endedOfItself) << "the wait went on past its bound";
    EXPECT_FALSE (noneRunning);
    EXPECT_GE (waited, std::chrono::milliseconds (boundMs)) << "the wait ended before its bound";
    EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
}

#if defined(__linux__)
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
// The sanitizers that shadow the whole address space reserve far more of it than any limit would leave.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool shadowsMemory = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool shadowsMemory = true;
#else
constexpr bool shadowsMemory = false;
#endif
#else
constexpr bool shadowsMemory = false;
#endif

// Leaves the process less address space than a new thread's stack takes, and room for the rest.
void leaveNoRoomForAThreadsStack()
{
    pthread_attr_t defaults;
    size_t stackBytes = 0;
    pthread_getattr_default_np (&defaults);
    pthread_attr_getstacksize (&defaults, &stackBytes);
    pthread_attr_destroy (&defaults);
    long pages = 0;
    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose (statm);
    }
    const auto inUse = (rlim_t)pages * (rlim_t)sysconf (_SC_PAGESIZE);
    const rlimit limit{inUse + stackBytes / 2, inUse + stackBytes / 2};
    ::setrlimit (RLIMIT_AS, &limit);
}
} // namespace

// Where the system can make no thread, nothing is left counted as running: work that needs a thread of its
// own is refused, work for the background runs in line, and a wait for background work (the quit's) then
// finds none. A child process, so that the limit stays in it.
TEST (TaskRunnerDeathTest, WhereNoThreadCanBeMadeNothingIsLeftRunning)
{
    if (shadowsMemory)
    {
        GTEST_SKIP() << "the sanitizer's shadow memory leaves no address space limit to lower";
    }
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    EXPECT_EXIT (
        {
            leaveNoRoomForAThreadsStack();
            bool ran = false;
            const bool started = TaskRunner::startThread ([&ran] { ran = true; });
            std::fprintf (stderr, "a thread of its own: %s, the work %s; ", started ? "started" : "refused",
                          ran ? "run" : "not run");
            std::fprintf (stderr, "counted: %s\n", TaskRunner::waitForBackgroundWork (0) ? "none" : "some");

            const auto caller = std::this_thread::get_id();
            std::thread::id ranOn;
            TaskRunner::runInBackground ([&ranOn] { ranOn = std::this_thread::get_id(); });
            std::fprintf (stderr, "background work: %s; ",
                          ranOn == caller ? "run in line" : (ranOn == std::thread::id() ? "not run" : "run apart"));
            std::fprintf (stderr, "counted: %s\n", TaskRunner::waitForBackgroundWork (0) ? "none" : "some");
            std::_Exit (0);
        },
        ::testing::ExitedWithCode (0),
        "a thread of its own: refused, the work not run; counted: none\n"
        "background work: run in line; counted: none\n");
}
#endif
