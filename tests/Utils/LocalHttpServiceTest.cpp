#include <gtest/gtest.h>

#include "LocalHttpService.h"
#include "MessagePump.h"
#include "public/utils/ServiceStream.h"

#include <cstdlib>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// The runner through the same client path the editor takes.
namespace
{
struct Fetched
{
    bool connected = false;
    int status = 0;
    juce::String body;
};

Fetched fetch (const juce::URL& url, bool post, int timeoutMs = 2000)
{
    Fetched result;
    ServiceStream stream (url, post, {}, timeoutMs);
    if (stream.connect() && !stream.isError())
    {
        result.connected = true;
        juce::MemoryOutputStream body;
        char buffer[4096];
        while (!stream.isExhausted())
            if (const int n = stream.read (buffer, (int)sizeof (buffer)); n > 0)
                body.write (buffer, (size_t)n);
        result.body = body.toString();
        result.status = stream.getStatusCode();
    }
    return result;
}

struct LocalHttpServiceTest : ::testing::Test
{
    LocalHttpService service;
};
} // namespace

TEST_F (LocalHttpServiceTest, AnswersRoutesAndRecordsFieldsInTheOrderSent)
{
    service.onPost ("/echo", [] (const httplib::Request& req, httplib::Response& res)
                    { LocalHttpService::replyJson (res, "{\"got\":\"" + req.get_param_value ("b") + "\"}"); });
    service.onGet ("/list",
                   [] (const httplib::Request&, httplib::Response& res) { LocalHttpService::replyJson (res, "[]"); });
    ASSERT_TRUE (service.start());

    const auto base = juce::URL (service.getBaseUrl());
    const auto posted =
        fetch (base.withNewSubPath ("echo").withParameter ("z", "1").withParameter ("b", "a \"q\",&x"), true);
    EXPECT_EQ (posted.body, "{\"got\":\"a \"q\",&x\"}");
    EXPECT_EQ (fetch (base.withNewSubPath ("list").withParameter ("k", "v"), false).body, "[]");
    EXPECT_EQ (fetch (base.withNewSubPath ("missing"), false).status, 404);

    const auto seen = service.takeReceived();
    ASSERT_EQ (seen.size(), 2u); // the unknown path reached no route
    EXPECT_EQ (seen[0].method, "POST");
    EXPECT_EQ (seen[0].fieldNames(), (std::vector<std::string>{"z", "b"}));
    EXPECT_EQ (seen[0].field ("b"), "a \"q\",&x");
    EXPECT_EQ (seen[1].path, "/list");
    EXPECT_EQ (seen[1].field ("k"), "v");
    EXPECT_EQ (service.receivedCount ("/list"), 0);
}

TEST_F (LocalHttpServiceTest, FailureModesReachTheClient)
{
    service.onGet ("/html", [] (const httplib::Request&, httplib::Response& res)
                   { LocalHttpService::replyHtmlErrorPage (res); });
    service.onGet ("/cut", [] (const httplib::Request&, httplib::Response& res)
                   { LocalHttpService::replyTruncated (res, "[{\"id\":1,\"key\":\"abc\"}]", 9); });
    service.onGet ("/late",
                   [this] (const httplib::Request&, httplib::Response& res)
                   {
                       service.holdReply();
                       LocalHttpService::replyJson (res, "{}");
                   });
    ASSERT_TRUE (service.start());
    const auto base = juce::URL (service.getBaseUrl());

    EXPECT_TRUE (fetch (base.withNewSubPath ("html"), false).body.startsWith ("<!DOCTYPE html>\n<html lang="));
    // The client may drop a reply that ends early or hand over what came; never more than was sent.
    const auto cut = fetch (base.withNewSubPath ("cut"), false);
    EXPECT_TRUE (cut.body.isEmpty() || cut.body == "[{\"id\":1,") << cut.body;

    // A reply held past the client's time-out never arrives; the held handler is let go afterwards.
    const auto late = fetch (base.withNewSubPath ("late"), false, 1000);
    EXPECT_EQ (late.body, "");
    EXPECT_EQ (service.heldReplies(), 1);
    service.releaseHeldReplies();

    service.stop();
    EXPECT_FALSE (fetch (base.withNewSubPath ("html"), false).connected);
}

TEST_F (LocalHttpServiceTest, StopsWhileAReplyIsHeld)
{
    service.onGet ("/late",
                   [this] (const httplib::Request&, httplib::Response& res)
                   {
                       service.holdReply();
                       LocalHttpService::replyJson (res, "{}");
                   });
    ASSERT_TRUE (service.start());
    auto url = juce::URL (service.getBaseUrl()).withNewSubPath ("late");
    std::thread client ([url] { fetch (url, false, 5000); });
    ASSERT_TRUE (service.waitForHeldReplies (1));
    service.stop();
    client.join();
    EXPECT_FALSE (service.isRunning());
}

namespace
{
// A client on a plain socket: it sends its request and then holds the connection until told to close it.
struct PlainClient
{
    explicit PlainClient (int port) : fd (socket (AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons ((uint16_t)port);
        address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
        const std::string request = "GET /late HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        connected = connect (fd, (sockaddr*)&address, sizeof (address)) == 0 &&
                    send (fd, request.data(), request.size(), 0) == (ssize_t)request.size();
    }
    ~PlainClient() { closeNow(); }
    void closeNow()
    {
        if (fd >= 0)
            ::close (fd);
        fd = -1;
    }
    // What came back until the service closed or the first bytes of the reply (the status line) came.
    std::string replyStart()
    {
        char buffer[64] = {};
        const auto n = recv (fd, buffer, sizeof (buffer) - 1, 0);
        return n > 0 ? std::string (buffer, (size_t)n) : std::string();
    }
    int fd;
    bool connected = false;
};
} // namespace

// A held reply tells when its client closed the connection, and only then: a client still waiting is not
// counted, even once its reply has been let go.
TEST_F (LocalHttpServiceTest, AHeldReplyCountsItsConnectionClosedByTheClientOnly)
{
    service.onGet ("/late",
                   [this] (const httplib::Request&, httplib::Response& res)
                   {
                       service.holdReply();
                       LocalHttpService::replyJson (res, "{}");
                   });
    ASSERT_TRUE (service.start());
    PlainClient leaving (service.getPort()), staying (service.getPort());
    ASSERT_TRUE (leaving.connected && staying.connected);
    ASSERT_TRUE (service.waitForHeldReplies (2, 60000));
    EXPECT_EQ (service.closedWhileHeld ("/late"), 0);

    leaving.closeNow();
    ASSERT_TRUE (pumpUntil ([this] { return service.closedWhileHeld ("/late") == 1; }));
    EXPECT_EQ (service.heldReplies(), 2) << "a closed connection let its reply go";

    service.releaseHeldReplies();
    EXPECT_EQ (staying.replyStart().rfind ("HTTP/1.1 200", 0), 0u);
    EXPECT_EQ (service.closedWhileHeld ("/late"), 1);
    EXPECT_EQ (service.closedWhileHeld ("/other"), 0);
}

// Two handlers that touch one counter without a lock once their replies are let go: a race between our own
// code on the library's threads. Run only by the thread-sanitized build's check (tests/CMakeLists.txt),
// which passes when the sanitizer reports this race, so that what it is told to leave out of that library
// never hides our handlers.
TEST_F (LocalHttpServiceTest, ARaceBetweenTwoHandlersIsReported)
{
    if (std::getenv ("KORVALIS_RACE_BETWEEN_HANDLERS") == nullptr)
        GTEST_SKIP() << "races on purpose; run by the thread-sanitized build's check";
    static int unguarded = 0;
    service.onGet ("/late",
                   [this] (const httplib::Request&, httplib::Response& res)
                   {
                       service.holdReply();
                       ++unguarded;
                       LocalHttpService::replyJson (res, "{}");
                   });
    ASSERT_TRUE (service.start());
    PlainClient first (service.getPort()), second (service.getPort());
    ASSERT_TRUE (first.connected && second.connected);
    ASSERT_TRUE (service.waitForHeldReplies (2, 60000));
    service.releaseHeldReplies();
    EXPECT_EQ (first.replyStart().rfind ("HTTP/1.1 200", 0), 0u);
    EXPECT_EQ (second.replyStart().rfind ("HTTP/1.1 200", 0), 0u);
}

TEST (ServiceStreamTest, OnlyWebAddressesAreFetched)
{
    const juce::TemporaryFile file;
    ASSERT_TRUE (file.getFile().replaceWithText ("not for the network"));
    const auto fetched = fetch (juce::URL (file.getFile()), false);
    EXPECT_EQ (fetched.body, "");
}
