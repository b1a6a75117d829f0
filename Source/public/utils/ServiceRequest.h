#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

// The one way a request leaves the program for a service: the address passes ServiceAddress, redirects
// are not followed (they could lead anywhere), the reply is read up to a byte bound, and the caller hears
// the outcome by a deadline however the service answers.
namespace ServiceRequest
{
struct Options
{
    bool post = false;
    juce::String extraHeaders;
    // Connecting, and any pause in the reply; also the deadline of the whole request.
    int timeoutMs = 30000;
    size_t maxBytes = 1 << 20;
    // The scheme, host and port a request may go to (see ServiceAddress::isAllowed).
    juce::StringArray allowedRoots;
};

struct Result
{
    enum class Outcome
    {
        refused,      // the address did not pass; nothing was sent
        noConnection, // no connection, it broke, or the request was cancelled
        tooLong,      // the reply was longer than maxBytes
        pastDeadline, // the reply did not complete in time
        complete
    };
    Outcome outcome = Outcome::refused;
    int status = 0;         // as received, whatever became of the body; 0 or less when none came
    juce::MemoryBlock body; // empty unless complete

    bool isComplete() const { return outcome == Outcome::complete; }
};

// A request under way, as its owner may end it (on shutdown, say). Ending it never waits for the
// transfer: the caller hears noConnection at once.
class Cancellable
{
public:
    virtual ~Cancellable() = default;
    virtual void cancel() = 0;
};

// What a request's owner (a window, panel or dialog) shares with the thread that makes its requests:
// when the owner goes it stops them, the one in flight at once and any made later as soon as it starts.
class Stopper final : public std::enable_shared_from_this<Stopper>
{
public:
    // Handed to perform() as its track; it keeps this alive while the request lasts.
    std::function<void (Cancellable*)> tracker();
    void stop();
    bool isStopped() const { return stopped.load(); }

private:
    std::mutex lock;
    Cancellable* current = nullptr;
    std::atomic<bool> stopped{false};
};

// Blocking; run it off the message thread. Returns at the deadline at the latest; a transfer that has
// not ended by then (a service that never stops sending) ends on its own thread, counted as background
// work (TaskRunner) until it has ended and freed all it held, touching nothing of the caller's. The
// request is handed to track while the call lasts (nullptr before it returns).
Result perform (const juce::URL& url, const Options& options, const std::function<void (Cancellable*)>& track = {});

// Tests only: deadlines of requests made from now on are measured on a clock the test sets (milliseconds
// from any start), and each new value wakes the callers that wait; an empty value ends every such deadline
// and gives new requests back to the system's steady clock.
void setClockForTesting (std::optional<juce::int64> nowMs);

// Tests only: the points a request passes. The function is called there, on that thread; an empty
// function ends it.
enum class Stage
{
    // The caller has found its deadline not passed and waits (again); called under the request's lock,
    // so it must not hold the thread nor call the request.
    callerWaits,
    // The transfer's thread, in this order; it may hold the thread there.
    statusHeard,  // the reply's status is known
    outcomeReady, // the transfer has ended, and its outcome is not yet told to the caller
                  // The caller's thread, once it has the outcome and before it returns with it; it may hold the thread
                  // there.
    callerHeard
};
void setStagesForTesting (std::function<void (Stage)> reached);
} // namespace ServiceRequest
