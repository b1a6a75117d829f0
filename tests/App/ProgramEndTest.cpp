#include "AppFixture.h"
#include "ManualClock.h"

#include "Application/Application.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "Maintenance/VersionQueryWorker.h"
#include "ReleaseService.h"
#include "public/utils/ServiceRequest.h"
#include "public/utils/TaskRunner.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
// Only a program that hangs reaches it: every wait given it ends on an event long before.
constexpr int hangGuardMs = 60000;

// The program's window against a release and version service on loopback that takes every version request
// and holds its answer, as a proxy or a captive portal that accepts and stalls does. No request reaches its
// deadline: only its owner going can end it.
class ProgramEnd : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE (http.start());
        MaintenanceServices::configure (http.getBaseUrl(), http.getBaseUrl());
        service.holdVersionReplies (true);
        ServiceRequest::setClockForTesting (0);
    }

    void TearDown() override
    {
        // Whatever a failure left held goes on to its end.
        workMayEnd.signal();
        transfersMayEnd.signal();
        ServiceRequest::setStagesForTesting (nullptr);
        TaskRunner::setWaitingStageForTesting (nullptr);
        window = nullptr;
        ServiceRequest::setClockForTesting (std::nullopt);
        MaintenanceServices::configure ({}, {});
        http.stop();
        EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
        AppFixture::TearDown();
    }

    juce::WaitableEvent workMayEnd{true}, transfersMayEnd{true};
    LocalHttpService http;
    ReleaseService service{http};
    std::unique_ptr<MainWindow> window;
};
} // namespace

// Closing the window ends every request it and its settings panel started, and the program's end then waits,
// within its one bound, for the work, the transfers and the query still ending: once it returns nothing the
// program started still runs, and the service still holds every request unanswered.
TEST_F (ProgramEnd, WaitsForWhatTheWindowLeftAndNothingRunsPastIt)
{
    // Each transfer, once ended, stays at its end until the program's end waits for it; so does a piece of
    // background work, as the status animation's decoding may. The work is let go first, the transfers only
    // once it has ended: a transfer the wait does not count is never let go by it.
    std::atomic<int> transfersEnding{0};
    std::atomic<bool> endWaited{false}, workEnded{false}, transfersLetGo{false};
    ServiceRequest::setStagesForTesting (
        [&] (ServiceRequest::Stage stage)
        {
            if (stage != ServiceRequest::Stage::outcomeReady)
                return;
            ++transfersEnding;
            transfersMayEnd.wait (hangGuardMs);
        });
    TaskRunner::setWaitingStageForTesting (
        [&]
        {
            endWaited = true;
            workMayEnd.signal();
            if (!workEnded)
                return;
            transfersLetGo = true;
            transfersMayEnd.signal();
        });

    window = std::make_unique<MainWindow> ("KORVALIS Mapdeck");
    auto& m = dynamic_cast<MainComponent&> (*window->getContentComponent());
    settleStart (m);
    // The version query of the start, and the program's version asked by the settings panel once it shows.
    insideOf (m).menuButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return http.heldReplies() == 2; }));
    ASSERT_EQ (http.receivedCount ("/api/v2/app_version"), 1);
    ASSERT_EQ (VersionQueryWorker::runningCount(), 1);
    TaskRunner::runInBackground (
        [&]
        {
            workMayEnd.wait (hangGuardMs);
            workEnded = true;
        });

    window = nullptr;
    endWhatStillRuns();

    EXPECT_TRUE (endWaited) << "the program's end found nothing running to wait for";
    EXPECT_TRUE (workEnded);
    EXPECT_TRUE (transfersLetGo) << "the program's end stopped waiting with transfers still running";
    EXPECT_EQ (transfersEnding.load(), 2);
    EXPECT_EQ (VersionQueryWorker::runningCount(), 0);
    EXPECT_TRUE (TaskRunner::waitForBackgroundWork (0));
    EXPECT_EQ (http.heldReplies(), 2) << "a request ended by the service, not by its owner going";
    http.releaseHeldReplies();
    EXPECT_TRUE (pumpUntilIdle());
}

// Work that still runs past the bound (a thread stuck in a system call) never meets the program's teardown:
// the program ends at once, and says so. The bound is the quit's own, kept from the start of its wait: other
// work ending a moment before it does not start it again, and the wait ends when its clock reaches it.
TEST (ProgramEndDeathTest, PastItsBoundTheProgramEndsAtOnceWithoutTearingDown)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    const auto waitsForTheBound = "waits until " + std::to_string (quitBoundMs) + " ms\n";
    EXPECT_EXIT (
        {
            static ManualClock clock;
            static juce::WaitableEvent never;
            static juce::WaitableEvent otherMayEnd;
            TaskRunner::setClockForTesting (&clock);
            TaskRunner::runInBackground ([] { never.wait (-1); });
            TaskRunner::runInBackground ([] { otherMayEnd.wait (-1); });
            // Moves the clock to the times the quit's wait waits until, so that a wait of any length ends, and
            // tells each: a moment before the first the other work ends; the program ends at the second. A wait
            // that goes on past that, or never waits on the clock, is ended here instead of hanging.
            std::thread (
                []
                {
                    const auto told = []
                    {
                        const auto event = clock.nextEvent (hangGuardMs);
                        std::fprintf (stderr, "%s\n", event.c_str());
                        return !event.empty();
                    };
                    if (told())
                    {
                        clock.set (clock.lastWaitUntilMs() - 1);
                        otherMayEnd.signal();
                        if (told())
                        {
                            clock.set (clock.lastWaitUntilMs());
                            told();
                        }
                    }
                    std::_Exit (2);
                })
                .detach();
            endWhatStillRuns();
        },
        ::testing::ExitedWithCode (1), waitsForTheBound + waitsForTheBound + "Work was still running at quit");
}
