#include <gtest/gtest.h>

#include "LocalHttpService.h"
#include "public/utils/ServiceStream.h"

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

TEST (ServiceStreamTest, OnlyWebAddressesAreFetched)
{
    const juce::TemporaryFile file;
    ASSERT_TRUE (file.getFile().replaceWithText ("not for the network"));
    const auto fetched = fetch (juce::URL (file.getFile()), false);
    EXPECT_EQ (fetched.body, "");
}
