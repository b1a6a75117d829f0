// The editor's own application class run through the framework's main, as the shipped program runs it, with
// its services on the loopback root given as the first argument. The work a quit leaves is held where it
// ends, and only the quit's own wait for it lets it go: the transfer at its end first, the version query's
// thread (past its request) once the transfer's thread is gone and the wait still counts something running.
// A quit that does not wait, or does not count one of them, leaves it held; this program then says so and
// ends with status 3 once the application has ended.

#include "Application/Application.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "Maintenance/VersionQueryWorker.h"
#include "public/utils/DiskFiles.h"
#include "public/utils/ServiceRequest.h"
#include "public/utils/TaskRunner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace
{
// Only work that never ends reaches it.
constexpr int hangGuardMs = 60000;

juce::WaitableEvent transfersMayEnd{true}, queryMayEnd{true};
std::atomic<bool> transfersLetGo{false}, queryLetGo{false};
std::atomic<int> queriesHeld{0};

// The transfers that came to their end, and those of them whose thread is gone: a thread's own objects go
// after all its work, its count as background work included.
std::mutex transfersLock;
std::condition_variable transferThreadGone;
std::atomic<int> transfersHeld{0}, transferThreadsGone{0};

struct TransferThread
{
    ~TransferThread()
    {
        {
            const std::lock_guard<std::mutex> guard (transfersLock);
            ++transferThreadsGone;
        }
        transferThreadGone.notify_all();
    }
};

bool transfersAreGone()
{
    std::unique_lock<std::mutex> guard (transfersLock);
    return transferThreadGone.wait_for (guard, std::chrono::milliseconds (hangGuardMs),
                                        [] { return transfersHeld > 0 && transferThreadsGone == transfersHeld; });
}

void holdWhereWorkEnds()
{
    ServiceRequest::setStagesForTesting (
        [] (ServiceRequest::Stage stage)
        {
            if (stage != ServiceRequest::Stage::outcomeReady)
                return;
            thread_local TransferThread thread;
            {
                const std::lock_guard<std::mutex> guard (transfersLock);
                ++transfersHeld;
            }
            transfersMayEnd.wait (hangGuardMs);
        });
    VersionQueryWorker::setEndingHook (
        []
        {
            ++queriesHeld;
            queryMayEnd.wait (hangGuardMs);
        });
    // Called only while the quit's wait counts some work still running. Once the transfer is gone, the query's
    // thread is all that is left: a wait that does not count it finds nothing running, and it is never let go.
    TaskRunner::setWaitingStageForTesting (
        []
        {
            if (transfersLetGo)
                return;
            transfersLetGo = true;
            transfersMayEnd.signal();
            if (!transfersAreGone() || TaskRunner::waitForBackgroundWork (0))
                return;
            queryLetGo = true;
            queryMayEnd.signal();
        });
}
} // namespace

int main (int argc, char* argv[])
{
    // As the shipped program starts.
    DiskFiles::keepRunningPastSizeLimits();
    if (argc < 2)
    {
        std::fputs ("Give the services' root\n", stderr);
        return 2;
    }
    MaintenanceServices::configure (argv[1], argv[1]);
    // Work the program hands to the background otherwise (the status animation's decoding) runs in line,
    // so that the quit finds only the work held here still running.
    TaskRunner::setSynchronousForTesting (true);
    holdWhereWorkEnds();

    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase*
    { return new KorvalisControllerEditorApplication(); };
    const int status = juce::JUCEApplicationBase::main (argc, (const char**)argv);

    // Held threads that were never let go still wait on this program's objects: nothing may be torn down
    // under them.
    if (transfersHeld == 0 || queriesHeld == 0 || !transfersLetGo || !queryLetGo ||
        VersionQueryWorker::runningCount() != 0)
    {
        std::fprintf (stderr,
                      "Work held at its end was not let go by the quit's wait: transfers %s (%d held), the version "
                      "query %s (%d held)\n",
                      transfersLetGo ? "let go" : "never let go", transfersHeld.load(),
                      queryLetGo ? "let go" : "never let go", queriesHeld.load());
        std::fflush (stderr);
        std::_Exit (3);
    }
    return status;
}
