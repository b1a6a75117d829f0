#include "ServiceRequest.h"
#include "ServiceAddress.h"
#include "ServiceStream.h"
#include "TaskRunner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace ServiceRequest
{
namespace
{
std::mutex stagesLock;
std::function<void (Stage)> stagesForTesting;

void reach (Stage stage)
{
    std::function<void (Stage)> reached;
    {
        const std::lock_guard<std::mutex> guard (stagesLock);
        reached = stagesForTesting;
    }
    if (reached)
        reached (stage);
}

// A test's clock: its time, and the callers waiting on it (each woken under its own lock, so that none
// misses a new time between looking at it and waiting).
std::atomic<bool> testClockSet{false};
std::atomic<juce::int64> testClockNow{0};
std::mutex testClockLock;

// When a caller stops waiting: on the system's steady clock, or on the test's.
struct Deadline
{
    std::chrono::steady_clock::time_point steady;
    std::optional<juce::int64> onTestClock;

    bool hasPassed() const
    {
        return onTestClock.has_value() ? testClockNow.load() >= *onTestClock
                                       : std::chrono::steady_clock::now() >= steady;
    }
};

class Transfer;
std::set<Transfer*> waitingOnTestClock;

// One request, shared by its caller and the thread that runs the transfer; whichever is done last frees
// it, and the transfer's thread reaches nothing else. The framework's stream (used off Linux) holds a lock
// while it takes in what the service sends, for as long as the service keeps sending, and its cancel()
// waits for that lock: so the caller never calls it, and only waits on this object's own short-held lock.
class Transfer final : public Cancellable
{
public:
    Transfer (const juce::URL& url, const Options& options)
        : stream (url, options.post, options.extraHeaders, options.timeoutMs), maxBytes (options.maxBytes)
    {
    }

    void cancel() override { giveUp (Result::Outcome::noConnection); }

    // The caller: the result, or what it has come to at the deadline.
    Result await (const Deadline& deadline)
    {
        const WaitingOnTestClock onTestClock (*this, deadline.onTestClock.has_value());
        std::unique_lock<std::mutex> guard (lock);
        while (!finished && !abandoned.has_value() && !deadline.hasPassed())
        {
            reach (Stage::callerWaits);
            if (deadline.onTestClock.has_value())
                changed.wait (guard);
            else
                changed.wait_until (guard, deadline.steady);
        }
        // Whichever came first decides: the transfer ending, or its owner ending it. The transfer that a
        // cancel stops finishes soon after, maybe before this thread wakes, and is not heard then.
        if (finished && !abandoned.has_value())
            return std::move (result);
        if (!abandoned.has_value())
            abandoned = Result::Outcome::pastDeadline;
        Result late;
        late.outcome = *abandoned;
        late.status = status;
        guard.unlock();
        changed.notify_all();
        return late;
    }

    // The transfer's own thread.
    void run()
    {
        // Stops the stream once the caller has given up; this waits for the stream's lock, here alone.
        std::thread stopper;
        try
        {
            stopper = std::thread (
                [this]
                {
                    std::unique_lock<std::mutex> guard (lock);
                    changed.wait (guard, [this] { return finished || abandoned.has_value(); });
                    if (finished)
                        return;
                    guard.unlock();
                    stream.cancel();
                });
        }
        catch (const std::system_error&)
        {
            // Without it the transfer still ends by the stream's own time-outs.
        }

        auto outcome = transfer();
        reach (Stage::outcomeReady);
        {
            const std::lock_guard<std::mutex> guard (lock);
            finished = true;
            result = std::move (outcome);
        }
        changed.notify_all();
        if (stopper.joinable())
            stopper.join();
    }

    // Wakes a caller whose deadline is on the test's clock, once that has moved.
    void wake()
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
        }
        changed.notify_all();
    }

private:
    struct WaitingOnTestClock
    {
        WaitingOnTestClock (Transfer& t, bool waits) : transfer (waits ? &t : nullptr)
        {
            if (transfer == nullptr)
                return;
            const std::lock_guard<std::mutex> guard (testClockLock);
            waitingOnTestClock.insert (transfer);
        }
        ~WaitingOnTestClock()
        {
            if (transfer == nullptr)
                return;
            const std::lock_guard<std::mutex> guard (testClockLock);
            waitingOnTestClock.erase (transfer);
        }
        Transfer* const transfer;
    };

    void giveUp (Result::Outcome why)
    {
        // Told under the lock: the caller that sees it given up may return and free the request at once.
        const std::lock_guard<std::mutex> guard (lock);
        if (finished || abandoned.has_value())
            return;
        abandoned = why;
        changed.notify_all();
    }

    bool isAbandoned()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return abandoned.has_value();
    }

    Result transfer()
    {
        Result r;
        r.outcome = Result::Outcome::noConnection;
        juce::MemoryBlock body;
        bool tooLong = false;
        if (stream.connect())
        {
            {
                // A refusal's status counts even when its body is still arriving at the deadline.
                const std::lock_guard<std::mutex> guard (lock);
                status = stream.getStatusCode();
            }
            reach (Stage::statusHeard);
            juce::HeapBlock<char> buffer (16384);
            while (!stream.isExhausted() && !isAbandoned())
            {
                const int n = stream.read (buffer, 16384);
                if (n <= 0)
                    break;
                body.append (buffer, (size_t)n);
                if (body.getSize() > maxBytes)
                {
                    tooLong = true;
                    break;
                }
            }
        }

        r.status = stream.getStatusCode();
        if (tooLong)
            r.outcome = Result::Outcome::tooLong;
        else if (!stream.isError() && stream.isExhausted())
        {
            r.outcome = Result::Outcome::complete;
            r.body = std::move (body);
        }
        return r;
    }

    ServiceStream stream;
    const size_t maxBytes;
    std::mutex lock;
    std::condition_variable changed;
    bool finished = false;
    std::optional<Result::Outcome> abandoned; // why the caller stopped waiting
    int status = 0;
    Result result;
};
} // namespace

Result perform (const juce::URL& url, const Options& options, const std::function<void (Cancellable*)>& track)
{
    Result result;
    // The address exactly as the transfer library will receive it.
    if (!ServiceAddress::isAllowed (url.toString (!options.post), options.allowedRoots))
        return result;

    const auto timeoutMs = juce::jmax (0, options.timeoutMs);
    Deadline deadline;
    deadline.steady = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);
    if (testClockSet)
    {
        const auto now = testClockNow.load();
        deadline.onTestClock = now > std::numeric_limits<juce::int64>::max() - timeoutMs ? now : now + timeoutMs;
    }
    auto transfer = std::make_shared<Transfer> (url, options);
    if (!TaskRunner::startThread ([transfer] { transfer->run(); }))
    {
        result.outcome = Result::Outcome::noConnection;
        return result;
    }

    if (track)
        track (transfer.get());
    result = transfer->await (deadline);
    if (track)
        track (nullptr);
    reach (Stage::callerHeard);
    return result;
}

std::function<void (Cancellable*)> Stopper::tracker()
{
    return [self = shared_from_this()] (Cancellable* request)
    {
        const std::lock_guard<std::mutex> guard (self->lock);
        self->current = request;
        if (request != nullptr && self->stopped)
            request->cancel();
    };
}

void Stopper::stop()
{
    stopped = true;
    const std::lock_guard<std::mutex> guard (lock);
    if (current != nullptr)
        current->cancel();
}

void setClockForTesting (std::optional<juce::int64> nowMs)
{
    // Set in this order, a request made meanwhile never reads the time that ends every deadline.
    if (nowMs.has_value())
    {
        testClockNow = *nowMs;
        testClockSet = true;
    }
    else
    {
        testClockSet = false;
        testClockNow = std::numeric_limits<juce::int64>::max();
    }
    const std::lock_guard<std::mutex> guard (testClockLock);
    for (auto* transfer : waitingOnTestClock)
        transfer->wake();
}

void setStagesForTesting (std::function<void (Stage)> reached)
{
    const std::lock_guard<std::mutex> guard (stagesLock);
    stagesForTesting = std::move (reached);
}
} // namespace ServiceRequest
