// The editor's own application class run through the framework's main, as the shipped program runs it, with
// its services on the loopback root given as the first argument. The work a quit leaves is held where it
// ends, and only the quit's own wait for it lets it go: each transfer at its end first, the version query's
// thread (past its request) once they are gone. A quit that does not wait, or does not count one of them,
// leaves it held; this program then says so and ends with status 3 once the application has ended.

#include "Application/Application.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "Maintenance/VersionQueryWorker.h"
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
std::atomic<int> transfersHeld{0}, queriesHeld{0};

// Transfer threads that came to their end, and those of them gone: the thread's own objects are destroyed
// after all its work, the count of background work included.
std::mutex threadsLock;
std::condition_variable threadGone;
int transferThreadsEnding = 0, transferThreadsGone = 0;

struct TransferThreadEnd
{
    TransferThreadEnd()
    {
        const std::lock_guard<std::mutex> guard (threadsLock);
        ++transferThreadsEnding;
    }
    ~TransferThreadEnd()
    {
        {
            const std::lock_guard<std::mutex> guard (threadsLock);
            ++transferThreadsGone;
        }
        threadGone.notify_all();
    }
};

bool transferThreadsAreGone()
{
    std::unique_lock<std::mutex> guard (threadsLock);
    return threadGone.wait_for (guard, std::chrono::milliseconds (hangGuardMs),
                                [] { return transferThreadsGone == transferThreadsEnding; });
}

void holdWhereWorkEnds()
{
    ServiceRequest::setStagesForTesting (
        [] (ServiceRequest::Stage stage)
        {
            if (stage != ServiceRequest::Stage::outcomeReady)
                return;
            thread_local TransferThreadEnd end;
            ++transfersHeld;
            transfersMayEnd.wait (hangGuardMs);
        });
    VersionQueryWorker::setEndingHook (
        []
        {
            ++queriesHeld;
            queryMayEnd.wait (hangGuardMs);
        });
    // Called only while the quit's wait counts some work still running. The query is let go only once the
    // transfers are gone: a query the wait does not count is then never let go, since nothing is left running.
    TaskRunner::setWaitingStageForTesting (
        []
        {
            if (!transfersLetGo)
            {
                transfersLetGo = true;
                transfersMayEnd.signal();
                return;
            }
            if (queryLetGo || !transferThreadsAreGone())
                return;
            queryLetGo = true;
            queryMayEnd.signal();
        });
}
} // namespace

int main (int argc, char* argv[])
{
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
