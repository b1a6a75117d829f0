#include <gtest/gtest.h>

#include "Account/AccountClient.h"
#include "Account/Model/AccountReplies.h"
#include "AccountService.h"
#include "MessagePump.h"
#include "public/utils/ServiceRequest.h"
#include "public/utils/TaskRunner.h"

#include <atomic>

namespace
{
// Only a program that hangs reaches it: every wait given it ends on an event long before.
constexpr int hangGuardMs = 60000;

// The requests keep their own time-outs, and their deadlines run on a clock only the test moves: a reply
// is late because the test says so, however slowly the machine runs.
struct AccountClientTest : ::testing::Test
{
    AccountClientTest() { ServiceRequest::setClockForTesting (now); }
    ~AccountClientTest() override { ServiceRequest::setClockForTesting ({}); }

    // Routes first (the service's constructor), then the port.
    juce::URL started()
    {
        EXPECT_TRUE (http.start());
        return juce::URL (http.getBaseUrl());
    }

    // The test's clock at the deadline of a request made now.
    juce::int64 deadlineOf (const AccountRequest& request) const { return now + request.timeoutMs; }
    void setClock (juce::int64 ms)
    {
        now = ms;
        ServiceRequest::setClockForTesting (ms);
    }

    // Sends and pumps the message loop until the reply's callback has run. Late: the service holds the
    // reply, and the request's deadline passes once the service has it.
    AccountClient::Reply roundTrip (const AccountRequest& request, bool late = false)
    {
        std::optional<AccountClient::Reply> got;
        const auto deadline = deadlineOf (request);
        const int heldBefore = http.heldReplies();
        client.send (request, [&] (const AccountClient::Reply& r) { got = r; });
        if (late)
        {
            EXPECT_TRUE (http.waitForHeldReplies (heldBefore + 1, hangGuardMs));
            setClock (deadline);
        }
        EXPECT_TRUE (pumpUntil ([&] { return got.has_value(); }, hangGuardMs));
        return got.value_or (AccountClient::Reply{});
    }

    juce::int64 now = 0;

    LocalHttpService http;
    AccountService service{http};
    AccountClient client{started()};
};

const auto listPath = "/api/v2/device/config";
} // namespace

TEST_F (AccountClientTest, SendsFormFieldsInOrderWithHeadersAndReadsTheReply)
{
    service.addUser ("ann", "ann@example.com", "pw \"1\",&");
    const auto signIn = roundTrip (AccountRequests::passwordSignIn ("ann", "pw \"1\",&"));
    EXPECT_TRUE (signIn.connected);
    EXPECT_TRUE (signIn.body.contains ("access_token")) << signIn.body;

    const auto code = roundTrip (AccountRequests::verificationCode ("new@example.com", true));
    EXPECT_EQ (code.body, AccountService::codeSentReply);

    const auto seen = http.takeReceived();
    ASSERT_EQ (seen.size(), 2u);
    EXPECT_EQ (seen[0].method, "POST");
    EXPECT_EQ (seen[0].header ("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ (seen[0].fieldNames(), (std::vector<std::string>{"reg_type", "login", "password"}));
    EXPECT_EQ (seen[0].field ("password"), "pw \"1\",&");
    EXPECT_EQ (seen[1].header ("app-name"), "korvalis_mapdeck");
    EXPECT_EQ (client.pendingRequests(), 0);
}

TEST_F (AccountClientTest, FailuresArriveAsNoConnectionOrAsTheBodyReceived)
{
    const auto token = service.issueToken ("nobody");
    const auto request = AccountRequests::presetList ("sn", "Pipit", token);
    struct Case
    {
        AccountService::Failure failure;
        bool connected;
        juce::String bodyStart;
    };
    const Case cases[] = {
        {AccountService::Failure::htmlPage, true, "<!DOCTYPE html>\n<html lang="},
        {AccountService::Failure::emptyBody, true, ""},
        {AccountService::Failure::slow, false, ""}, // past the time-out
    };
    for (auto& c : cases)
    {
        service.failWith (listPath, c.failure);
        const auto reply = roundTrip (request, c.failure == AccountService::Failure::slow);
        EXPECT_EQ (reply.connected, c.connected) << (int)c.failure;
        EXPECT_TRUE (reply.body.startsWith (c.bodyStart)) << reply.body;
        http.releaseHeldReplies();
    }

    // A reply cut short never arrives whole.
    for (auto failure : {AccountService::Failure::truncatedBody, AccountService::Failure::droppedConnection})
    {
        service.clearFailures();
        service.replyWith (listPath, "[{\"id\":1,\"key\":\"abcdefgh\",\"data\":\"1 2 3 4 5 6 7 8 \"}]");
        service.failWith (listPath, failure);
        EXPECT_NE (roundTrip (request).body, "[{\"id\":1,\"key\":\"abcdefgh\",\"data\":\"1 2 3 4 5 6 7 8 \"}]");
    }

    http.stop();
    EXPECT_FALSE (roundTrip (request).connected);
}

TEST_F (AccountClientTest, TheMessageThreadRunsOnWhileAReplyIsLate)
{
    service.failWith (listPath, AccountService::Failure::slow);
    bool replied = false;
    client.send (AccountRequests::presetList ("sn", "Pipit", "t"),
                 [&] (const AccountClient::Reply&) { replied = true; });
    ASSERT_TRUE (http.waitForHeldReplies (1, hangGuardMs));

    bool posted = false;
    juce::MessageManager::callAsync ([&] { posted = true; });
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_TRUE (posted);
    EXPECT_FALSE (replied);
    EXPECT_EQ (client.pendingRequests(), 1);

    http.releaseHeldReplies();
    EXPECT_TRUE (pumpUntil ([&] { return replied; }, hangGuardMs));
}

TEST_F (AccountClientTest, RefusedAddressesAndShutdownCallNothingBack)
{
    // Plain http to another machine is never attempted.
    AccountClient remote{juce::URL ("http://account.example.com")};
    std::optional<AccountClient::Reply> got;
    remote.send (AccountRequests::presetList ("sn", "Pipit", "t"), [&] (const AccountClient::Reply& r) { got = r; });
    ASSERT_TRUE (pumpUntil ([&] { return got.has_value(); }));
    EXPECT_FALSE (got->connected);

    // A client destroyed while its request waits cancels it and never calls back.
    service.failWith (listPath, AccountService::Failure::slow);
    bool called = false;
    {
        AccountClient shortLived{juce::URL (http.getBaseUrl())};
        shortLived.send (AccountRequests::presetList ("sn", "Pipit", "t"),
                         [&] (const AccountClient::Reply&) { called = true; });
        ASSERT_TRUE (http.waitForHeldReplies (1, hangGuardMs));
    }
    http.releaseHeldReplies();
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_FALSE (called);
}

TEST_F (AccountClientTest, RepliesAreTakenOnlyDirectAndWithinTheirBounds)
{
    const auto request = AccountRequests::presetList ("sn", "Pipit", "t");
    // A list whose body is exactly this many bytes.
    auto listOf = [] (size_t bytes)
    {
        const std::string head = "[{\"id\":1,\"key\":\"k\",\"data\":\"", tail = "\"}]";
        return head + std::string (bytes - head.size() - tail.size(), '1') + tail;
    };

    // Redirects are not followed: they could lead anywhere.
    service.failWith (listPath, AccountService::Failure::redirect);
    EXPECT_NE (roundTrip (request).body, AccountService::movedReply);
    EXPECT_EQ (http.receivedCount (AccountService::movedPath), 0);

    // The reply bound holds to the byte.
    service.clearFailures();
    const auto longest = listOf ((size_t)AccountReplies::maxReplyBytes);
    service.replyWith (listPath, longest);
    EXPECT_EQ (roundTrip (request).body.length(), (int)longest.size());
    service.replyWith (listPath, listOf (longest.size() + 1));
    const auto tooLong = roundTrip (request);
    EXPECT_FALSE (tooLong.connected);
    EXPECT_TRUE (tooLong.body.isEmpty());

    // A reply trickling in (20 bytes every 50 ms, each step well inside the time-out) ends at the request's
    // deadline: that passes once the status is in, and the transfer's thread waits there until the caller
    // has heard, so the reply cannot complete first.
    service.replyWith (listPath, listOf (2000));
    service.failWith (listPath, AccountService::Failure::trickle);
    const auto deadline = deadlineOf (request);
    juce::WaitableEvent heard;
    std::atomic<bool> deadlinePassed{false};
    ServiceRequest::setStagesForTesting (
        [&] (ServiceRequest::Stage stage)
        {
            if (stage != ServiceRequest::Stage::statusHeard)
                return;
            ServiceRequest::setClockForTesting (deadline);
            deadlinePassed = true;
            heard.wait (hangGuardMs);
        });
    std::optional<AccountClient::Reply> slow;
    client.send (request,
                 [&] (const AccountClient::Reply& r)
                 {
                     slow = r;
                     heard.signal();
                 });
    EXPECT_TRUE (pumpUntil ([&] { return slow.has_value(); }, hangGuardMs));
    // The hook refers to this test's objects until the transfer's thread has left it.
    EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
    ServiceRequest::setStagesForTesting ({});
    EXPECT_TRUE (deadlinePassed);
    ASSERT_TRUE (slow.has_value());
    EXPECT_FALSE (slow->connected);
    EXPECT_EQ (slow->status, 200); // the status as heard before the deadline
}

// On the program's own clock (no test clock set): a short real deadline against a service that keeps its
// reply coming, too slowly ever to end it within the hang guard yet fast enough for the stream's own pause
// limit, so that only the request's deadline can end the wait.
TEST_F (AccountClientTest, ARequestEndsAtItsRealDeadlineWhileTheReplyKeepsComing)
{
    ServiceRequest::setClockForTesting ({});
    client.setTimeoutForTesting (300);
    // 100 kB at 20 bytes every 50 ms takes over four minutes.
    service.replyWith (listPath, std::string (100 * 1000, ' '));
    service.failWith (listPath, AccountService::Failure::trickle);
    std::optional<AccountClient::Reply> got;
    client.send (AccountRequests::presetList ("sn", "Pipit", "t"), [&] (const AccountClient::Reply& r) { got = r; });
    ASSERT_TRUE (pumpUntil ([&] { return got.has_value(); }, hangGuardMs)) << "the request outlived its deadline";
    EXPECT_FALSE (got->connected);
    EXPECT_TRUE (got->body.isEmpty());
}

namespace
{
// Tells when the thread it was made on has gone, all its work done.
struct ThreadGone
{
    explicit ThreadGone (juce::WaitableEvent& e) : gone (e) {}
    ~ThreadGone() { gone.signal(); }
    juce::WaitableEvent& gone;
};
} // namespace

// An owner's request runs on a thread the quit's wait counts until that thread has ended: held past its
// request, once the transfer's own thread has gone, it is still counted, and so nothing of it runs into the
// program's end.
TEST_F (AccountClientTest, AnOwnersRequestCountsAsRunningUntilItsThreadEnds)
{
    juce::WaitableEvent transferGone, callerHeld, callerMayGo{true};
    // Whatever a failure left held goes on to its end.
    const juce::ScopeGuard letGo{[&]
                                 {
                                     callerMayGo.signal();
                                     ServiceRequest::setStagesForTesting (nullptr);
                                 }};
    ServiceRequest::setStagesForTesting (
        [&] (ServiceRequest::Stage stage)
        {
            if (stage == ServiceRequest::Stage::outcomeReady)
                thread_local ThreadGone marker (transferGone);
            if (stage != ServiceRequest::Stage::callerHeard)
                return;
            callerHeld.signal();
            callerMayGo.wait (hangGuardMs);
        });
    std::optional<AccountClient::Reply> answered;
    client.send (std::make_shared<ServiceRequest::Stopper>(),
                 AccountRequests::verificationCode ("new@example.com", true),
                 [&] (const AccountClient::Reply& r) { answered = r; });
    ASSERT_TRUE (callerHeld.wait (hangGuardMs));
    ASSERT_TRUE (transferGone.wait (hangGuardMs));
    EXPECT_FALSE (TaskRunner::waitForBackgroundWork (0)) << "the owner's thread is not counted";

    callerMayGo.signal();
    EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
    ASSERT_TRUE (pumpUntil ([&] { return answered.has_value(); }, hangGuardMs));
    EXPECT_EQ (answered->body, AccountService::codeSentReply);
}

// A window's request goes out at once beside the frame's queue, even while the queue's request is held, and
// ends when its owner stops, sent or not yet: the service sees its connection closed, and its callback never
// runs. The queue's request goes on; and no callback runs once the client has gone.
TEST_F (AccountClientTest, AnOwnersRequestGoesBesideTheQueueAndEndsWithItsOwner)
{
    const auto codePath = "/api/v2/verifycodes/register";
    const auto code = AccountRequests::verificationCode ("new@example.com", true);
    // The transfer's own limits on pauses run on the real clock: they lie far past any wait here.
    client.setTimeoutForTesting (10 * hangGuardMs);
    service.failWith (listPath, AccountService::Failure::slow);
    std::optional<AccountClient::Reply> listed;
    client.send (AccountRequests::presetList ("sn", "Pipit", "t"), [&] (const AccountClient::Reply& r) { listed = r; });
    ASSERT_TRUE (http.waitForHeldReplies (1, hangGuardMs));

    auto owner = std::make_shared<ServiceRequest::Stopper>();
    std::optional<AccountClient::Reply> answered;
    client.send (owner, code, [&] (const AccountClient::Reply& r) { answered = r; });
    ASSERT_TRUE (pumpUntil ([&] { return answered.has_value(); }, hangGuardMs)) << "it waited behind the queue";
    EXPECT_EQ (answered->body, AccountService::codeSentReply);

    service.failWith (codePath, AccountService::Failure::slow);
    int called = 0;
    client.send (owner, code, [&] (const AccountClient::Reply&) { ++called; });
    ASSERT_TRUE (http.waitForHeldReplies (2, hangGuardMs));
    owner->stop();
    ASSERT_TRUE (pumpUntil ([&] { return http.closedWhileHeld (codePath) == 1; }, hangGuardMs));
    client.send (owner, code, [&] (const AccountClient::Reply&) { ++called; });
    ASSERT_TRUE (pumpUntil ([&] { return client.pendingRequests() == 1; }, hangGuardMs));
    EXPECT_EQ (called, 0);
    EXPECT_EQ (http.receivedCount (codePath), 2) << "a request made after its owner's stop was sent";

    // The frame's list was never ended.
    service.clearFailures();
    http.releaseHeldReplies();
    ASSERT_TRUE (pumpUntil ([&] { return listed.has_value(); }, hangGuardMs));
    EXPECT_TRUE (listed->connected);
    EXPECT_EQ (http.closedWhileHeld (listPath), 0);

    // An owner's request still out when the client goes calls nothing back.
    ASSERT_TRUE (pumpUntil ([&] { return http.heldReplies() == 0; }, hangGuardMs));
    service.failWith (codePath, AccountService::Failure::slow);
    {
        AccountClient shortLived{juce::URL (http.getBaseUrl())};
        shortLived.send (std::make_shared<ServiceRequest::Stopper>(), code,
                         [&] (const AccountClient::Reply&) { ++called; });
        ASSERT_TRUE (http.waitForHeldReplies (1, hangGuardMs));
    }
    service.clearFailures();
    http.releaseHeldReplies();
    EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_EQ (called, 0);
}
