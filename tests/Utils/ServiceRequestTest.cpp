#include <gtest/gtest.h>

#include "LocalHttpService.h"
#include "public/utils/ServiceRequest.h"
#include "public/utils/TaskRunner.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The caller of a request hears its outcome by the deadline, or at once when its owner ends it, however
// the service answers; what then goes on in the background reaches nothing of the caller's.
namespace
{
using Outcome = ServiceRequest::Result::Outcome;
using Stage = ServiceRequest::Stage;
// On the test's clock; the stream's own waits (in real time) are as long, and never end first.
constexpr int deadlineMs = 60000;
// Only a program that hangs reaches it: every wait below ends on an event long before.
constexpr int hangGuardMs = 60000;
// Enough header lines to keep the framework's stream busy well past the deadline.
constexpr size_t floodBytes = 100 * 1000;

// What a caller handed out while it waited: it outlives the caller, so a late call to it is counted
// instead of reaching freed memory.
struct Handed
{
    std::mutex lock;
    std::vector<bool> tracked; // whether each call handed a request or took it back
    bool returned = false;
    int callsAfterReturn = 0;
    std::atomic<ServiceRequest::Cancellable*> request{nullptr};
};

// Events seen from the request's caller, the transfer's thread and the test, in any order.
class Events
{
public:
    void set (bool Events::*flag)
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            this->*flag = true;
        }
        changed.notify_all();
    }
    // False only when the program hangs.
    bool waitFor (bool Events::*flag)
    {
        std::unique_lock<std::mutex> guard (lock);
        return changed.wait_for (guard, std::chrono::milliseconds (hangGuardMs), [&] { return this->*flag; });
    }
    bool is (bool Events::*flag)
    {
        const std::lock_guard<std::mutex> guard (lock);
        return this->*flag;
    }

    bool statusHeard = false, outcomeReady = false, callerReturned = false, go = false;
    // How often the caller has gone (back) to waiting.
    int waits = 0;
    void countWait()
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            ++waits;
        }
        changed.notify_all();
    }
    // Until the caller has waited more than `count` times, or has returned; false only on a hang.
    bool waitForWaitsOrReturn (int count)
    {
        std::unique_lock<std::mutex> guard (lock);
        return changed.wait_for (guard, std::chrono::milliseconds (hangGuardMs),
                                 [&] { return waits > count || callerReturned; });
    }
    int waitsSoFar()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return waits;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
};

// While it lives, the transfer's stages are told to `reached`, and deadlines run on a clock the test moves.
struct ScopedStages
{
    explicit ScopedStages (std::function<void (Stage)> reached)
    {
        ServiceRequest::setClockForTesting (0);
        ServiceRequest::setStagesForTesting (std::move (reached));
    }
    ~ScopedStages()
    {
        ServiceRequest::setStagesForTesting ({});
        ServiceRequest::setClockForTesting ({});
    }
};
} // namespace

TEST (ServiceRequest, TheCallerHearsTheOutcomeByItsDeadlineWhateverTheServiceSends)
{
    LocalHttpService http;
    using Q = const httplib::Request&;
    using S = httplib::Response&;
    http.onGet ("/flood", [&] (Q, S res) { http.replyHeaderFlood (res, floodBytes); });
    http.onGet ("/refusing",
                [&] (Q, S res)
                {
                    res.status = 401;
                    http.replyStalled (res, "{\"message\":\"Unauthenticated.\"}", 4);
                });
    http.onGet ("/held",
                [&] (Q, S res)
                {
                    http.holdReply();
                    LocalHttpService::replyJson (res, "[]");
                });
    ASSERT_TRUE (http.start());

    struct Case
    {
        const char* path;
        bool ownerEnds; // as on shutdown, once the service has the request; else the deadline ends it
        Outcome outcome;
        int status; // as heard
    };
    const Case cases[] = {
        {"/flood", true, Outcome::noConnection, 0},
        {"/flood", false, Outcome::pastDeadline, 0},      // header lines that do not end
        {"/refusing", false, Outcome::pastDeadline, 401}, // a refusal whose body is still arriving
        {"/held", false, Outcome::pastDeadline, 0},       // nothing at all
    };
    std::vector<std::shared_ptr<Handed>> handed;
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.path) + (c.ownerEnds ? ", ended by its owner" : ""));
        auto h = handed.emplace_back (std::make_shared<Handed>());
        Events events;
        bool transferWaitedFor = false;
        // The transfer's thread is held once it has ended until its caller has heard the outcome: a
        // caller (or an owner) that waits for the transfer would wait here for ever.
        const ScopedStages stages (
            [&] (Stage stage)
            {
                if (stage == Stage::callerWaits)
                    events.countWait();
                if (stage == Stage::statusHeard)
                    events.set (&Events::statusHeard);
                if (stage == Stage::outcomeReady && !events.waitFor (&Events::callerReturned))
                    transferWaitedFor = true;
            });
        ServiceRequest::Options options;
        options.timeoutMs = deadlineMs;
        options.allowedRoots.add (http.getBaseUrl());
        const auto url = juce::URL (http.getBaseUrl()).withNewSubPath (c.path);
        const int heldBefore = http.heldReplies();

        // The caller is a thread of its own, gone once it has heard the outcome.
        ServiceRequest::Result result;
        std::thread caller (
            [&]
            {
                auto r = ServiceRequest::perform (url, options,
                                                  [h] (ServiceRequest::Cancellable* request)
                                                  {
                                                      const std::lock_guard<std::mutex> guard (h->lock);
                                                      h->tracked.push_back (request != nullptr);
                                                      h->callsAfterReturn += h->returned ? 1 : 0;
                                                      h->request = request;
                                                  });
                {
                    const std::lock_guard<std::mutex> guard (h->lock);
                    h->returned = true;
                    result = std::move (r);
                }
                events.set (&Events::callerReturned);
            });
        // Once the service holds its reply (for the flood, once the whole flood is out), and the
        // status is in when one comes.
        EXPECT_TRUE (http.waitForHeldReplies (heldBefore + 1, hangGuardMs)) << "the request never reached the service";
        if (c.status != 0)
        {
            EXPECT_TRUE (events.waitFor (&Events::statusHeard));
        }
        EXPECT_FALSE (events.is (&Events::callerReturned)) << "heard before the deadline";
        if (c.ownerEnds)
        {
            // The caller hands the request out before it waits; the service has it, so that is done or
            // about to be.
            ServiceRequest::Cancellable* request = nullptr;
            while ((request = h->request.load()) == nullptr && !events.is (&Events::callerReturned))
                std::this_thread::yield();
            ASSERT_NE (request, nullptr);
            request->cancel();
        }
        else
        {
            // A moment short of the deadline the caller looks again and goes on waiting; at the deadline
            // it hears.
            EXPECT_TRUE (events.waitForWaitsOrReturn (0));
            const int waits = events.waitsSoFar();
            ServiceRequest::setClockForTesting (deadlineMs - 1);
            EXPECT_TRUE (events.waitForWaitsOrReturn (waits));
            EXPECT_FALSE (events.is (&Events::callerReturned)) << "heard before the deadline";
            ServiceRequest::setClockForTesting (deadlineMs);
        }
        caller.join();

        EXPECT_EQ (result.outcome, c.outcome);
        EXPECT_EQ (juce::jmax (0, result.status), c.status);
        EXPECT_TRUE (result.body.isEmpty());
        // Ended by the caller giving up, the transfer ends while the service still holds its reply.
        EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
        EXPECT_FALSE (transferWaitedFor) << "the caller waited for the transfer to end";
    }

    http.releaseHeldReplies();
    EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
    for (auto& h : handed)
    {
        const std::lock_guard<std::mutex> guard (h->lock);
        EXPECT_EQ (h->tracked, (std::vector<bool>{true, false}));
        EXPECT_EQ (h->callsAfterReturn, 0);
    }
}

// Whichever comes first decides: a request its owner ends before the transfer's outcome is told is
// heard as ended (no connection), even when the reply completed meanwhile and the transfer ended before
// the caller looked; ended after that, the caller hears the reply.
TEST (ServiceRequest, WhetherTheOwnerOrTheTransferEndedFirstDecides)
{
    LocalHttpService http;
    http.onGet ("/list",
                [] (const httplib::Request&, httplib::Response& res) { LocalHttpService::replyJson (res, "[]"); });
    ASSERT_TRUE (http.start());
    ASSERT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));

    struct Case
    {
        const char* what;
        bool ownerFirst;
        Outcome outcome;
        const char* body;
    };
    const Case cases[] = {
        {"ended by its owner first", true, Outcome::noConnection, ""},
        {"ended by its transfer first", false, Outcome::complete, "[]"},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Events events;
        // Held with its outcome (the whole reply) in hand until the test lets it go on.
        const ScopedStages stages (
            [&] (Stage stage)
            {
                if (stage != Stage::outcomeReady)
                    return;
                events.set (&Events::outcomeReady);
                EXPECT_TRUE (events.waitFor (&Events::go));
            });
        ServiceRequest::Options options;
        options.allowedRoots.add (http.getBaseUrl());
        // The caller's own thread runs this before it waits: the order is set before it looks.
        const auto order = [&] (ServiceRequest::Cancellable* request)
        {
            if (request == nullptr)
                return;
            EXPECT_TRUE (events.waitFor (&Events::outcomeReady));
            if (c.ownerFirst)
                request->cancel();
            events.set (&Events::go);
            EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
            if (!c.ownerFirst)
                request->cancel();
        };
        const auto result =
            ServiceRequest::perform (juce::URL (http.getBaseUrl()).withNewSubPath ("/list"), options, order);
        EXPECT_EQ (result.outcome, c.outcome);
        EXPECT_EQ (result.body.toString(), c.body);
    }
}

// The requests of an owner that has gone end at once with no connection: the one in flight when it goes,
// and one made after, whose service still holds them unanswered. Nothing else ends them: their deadlines
// are on the test's clock, which stands still.
TEST (ServiceRequest, AStoppedOwnersRequestsEndAtOnce)
{
    LocalHttpService http;
    http.onGet ("/held",
                [&http] (const httplib::Request&, httplib::Response& res)
                {
                    http.holdReply();
                    LocalHttpService::replyJson (res, "[]");
                });
    ASSERT_TRUE (http.start());
    ServiceRequest::setClockForTesting (0);
    ServiceRequest::Options options;
    options.timeoutMs = deadlineMs;
    options.allowedRoots.add (http.getBaseUrl());
    const auto url = juce::URL (http.getBaseUrl()).withNewSubPath ("/held");

    for (const bool inFlight : {true, false})
    {
        SCOPED_TRACE (inFlight ? "stopped in flight" : "made after the stop");
        const int heldBefore = http.heldReplies();
        auto owner = std::make_shared<ServiceRequest::Stopper>();
        if (!inFlight)
            owner->stop();
        ServiceRequest::Result result;
        juce::WaitableEvent returned;
        std::thread caller (
            [&, track = owner->tracker()]
            {
                result = ServiceRequest::perform (url, options, track);
                returned.signal();
            });
        if (inFlight)
        {
            EXPECT_TRUE (http.waitForHeldReplies (heldBefore + 1, hangGuardMs));
            owner->stop();
        }
        // A request the stop did not end would wait for ever: its deadline ends it for the next case.
        EXPECT_TRUE (returned.wait (hangGuardMs)) << "the stop did not end the request";
        ServiceRequest::setClockForTesting (deadlineMs);
        caller.join();
        ServiceRequest::setClockForTesting (0);
        EXPECT_EQ (result.outcome, Outcome::noConnection);
        EXPECT_TRUE (owner->isStopped());
    }
    EXPECT_GE (http.heldReplies(), 1) << "the service answered, not the owner's stop";
    http.releaseHeldReplies();
    ServiceRequest::setClockForTesting (std::nullopt);
    EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
}

// An owner that goes while its request is in flight (the settings panel closing during its fetch) leaves
// what the request shares with it alive until the request is done with it: the request's last call, which
// comes only once the owner has gone, reaches nothing freed (under the address sanitizer, a report).
TEST (ServiceRequest, AnOwnerThatGoesWhileItsRequestRunsIsNotReachedOnceGone)
{
    LocalHttpService http;
    http.onGet ("/held",
                [&http] (const httplib::Request&, httplib::Response& res)
                {
                    http.holdReply();
                    LocalHttpService::replyJson (res, "[]");
                });
    ASSERT_TRUE (http.start());
    ServiceRequest::setClockForTesting (0);
    ServiceRequest::Options options;
    options.timeoutMs = deadlineMs;
    options.allowedRoots.add (http.getBaseUrl());

    auto owner = std::make_shared<ServiceRequest::Stopper>();
    juce::WaitableEvent ownerGone;
    const auto track = [tracker = owner->tracker(), &ownerGone] (ServiceRequest::Cancellable* request)
    {
        if (request == nullptr)
            ownerGone.wait (hangGuardMs);
        tracker (request);
    };
    ServiceRequest::Result result;
    juce::WaitableEvent returned;
    std::thread caller (
        [&]
        {
            result = ServiceRequest::perform (juce::URL (http.getBaseUrl()).withNewSubPath ("/held"), options, track);
            returned.signal();
        });
    EXPECT_TRUE (http.waitForHeldReplies (1, hangGuardMs));
    owner->stop();
    owner = nullptr;
    ownerGone.signal();
    // A request the stop did not end would wait for ever: its deadline ends it.
    EXPECT_TRUE (returned.wait (hangGuardMs)) << "the stop did not end the request";
    ServiceRequest::setClockForTesting (deadlineMs);
    caller.join();
    EXPECT_EQ (result.outcome, Outcome::noConnection);

    http.releaseHeldReplies();
    ServiceRequest::setClockForTesting (std::nullopt);
    EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
}
