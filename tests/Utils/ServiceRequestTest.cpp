#include <gtest/gtest.h>

#include "LocalHttpService.h"
#include "public/utils/ServiceRequest.h"

#include <chrono>
#include <thread>

// The caller of a request hears its outcome by the deadline, or at once when its owner ends it, however
// the service answers; what then goes on in the background reaches nothing of the caller's.
namespace
{
using Outcome = ServiceRequest::Result::Outcome;
using Clock = std::chrono::steady_clock;
constexpr int deadlineMs = 200, slackMs = 250;
// Enough header lines to keep the framework's stream busy well past the deadline.
constexpr size_t floodBytes = 100 * 1000;

double msSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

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
        ServiceRequest::Options options;
        options.timeoutMs = c.ownerEnds ? 30000 : deadlineMs;
        options.allowedRoots.add (http.getBaseUrl());
        const auto url = juce::URL (http.getBaseUrl()).withNewSubPath (c.path);
        const int heldBefore = http.heldReplies();

        // The caller is a thread of its own, gone once it has heard the outcome.
        auto start = Clock::now();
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
                const std::lock_guard<std::mutex> guard (h->lock);
                h->returned = true;
                result = std::move (r);
            });
        if (c.ownerEnds)
        {
            // Once the whole flood is out, while the stream is still taking it in.
            const auto bound = Clock::now() + std::chrono::seconds (5);
            while (http.heldReplies() == heldBefore && Clock::now() < bound)
                std::this_thread::yield();
            start = Clock::now();
            if (auto* request = h->request.load())
                request->cancel();
            else
                ADD_FAILURE() << "the request never reached the service";
            EXPECT_LE (msSince (start), (double)slackMs) << "the owner waited";
        }
        caller.join();
        const auto elapsed = msSince (start);

        EXPECT_EQ (result.outcome, c.outcome);
        EXPECT_EQ (juce::jmax (0, result.status), c.status);
        EXPECT_TRUE (result.body.isEmpty());
        EXPECT_LE (elapsed, (c.ownerEnds ? 0 : deadlineMs) + slackMs);
        if (!c.ownerEnds)
        {
            EXPECT_GE (elapsed, deadlineMs - 1.0);
        }
    }

    http.releaseHeldReplies();
    EXPECT_TRUE (ServiceRequest::waitForTransfersToEnd (10000));
    for (auto& h : handed)
    {
        const std::lock_guard<std::mutex> guard (h->lock);
        EXPECT_EQ (h->tracked, (std::vector<bool>{true, false}));
        EXPECT_EQ (h->callsAfterReturn, 0);
    }
}
