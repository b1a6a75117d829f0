#include <gtest/gtest.h>

#include "public/utils/TaskRunner.h"

#include <functional>
#include <memory>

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
