#include <gtest/gtest.h>

#include "Maintenance/Model/FirmwareTables.h"
#include "Maintenance/Model/MaintenanceServices.h"

TEST (MaintenanceServices, OnlyConfiguredHostsAndPlainHttpOnlyOnLoopback)
{
    MaintenanceServices::configure ("http://127.0.0.1:8080", "https://version.example",
                                    {"http://downloads.example", "https://cdn.example:8443"});
    struct Case
    {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/api/v2/firmwares?model=x", true},
        {"http://127.0.0.1:8081/api", false},
        {"https://127.0.0.1:8080/api", false},
        {"https://version.example/api/v2/app-version?name=Midge+", true},
        {"https://version.example:443/x", true},
        {"http://version.example/x", false},
        {"https://other.example/x", false},
        {"http://downloads.example/release.zip", false}, // plain http off loopback, though configured
        {"https://cdn.example:8443/fw/a", true},
        {"https://cdn.example/fw/a", false},
        {"ftp://127.0.0.1:8080/x", false},
        // The host the transfer library connects to is the one after the user info.
        {"http://127.0.0.1:8080@192.0.2.2:18081/x", false},
        {"https://version.example:443@192.0.2.2:18081/x", false},
        {"https://version.example\\@192.0.2.2/x", false},
    };
    for (auto& c : cases)
        EXPECT_EQ (MaintenanceServices::isAllowed (juce::URL (c.url)), c.allowed) << c.url;

    // A configured root that only looks like loopback allows no plain http.
    MaintenanceServices::configure ("http://127.evil.example:8080", {});
    EXPECT_FALSE (MaintenanceServices::isAllowed (juce::URL ("http://127.evil.example:8080/api")));

    MaintenanceServices::configure ({}, {});
    EXPECT_FALSE (MaintenanceServices::isAllowed (juce::URL ("http://127.0.0.1:8080/api")));
}

TEST (MaintenanceServices, RepliesAreReadAsTheServiceWritesThem)
{
    const juce::String reply = R"({"firmware":"0.0.5.2","software":"1.0.3.1"})";
    EXPECT_EQ (MaintenanceServices::replyToken (reply, 3), "0.0.5.2");
    EXPECT_EQ (MaintenanceServices::replyToken (reply, 7), "1.0.3.1");
    EXPECT_EQ (MaintenanceServices::replyToken (R"({"a":"1")", 7), "");

    juce::MemoryBlock body ("abc", 3);
    EXPECT_TRUE (MaintenanceServices::matchesGiven (body, -1, {}));
    EXPECT_TRUE (MaintenanceServices::matchesGiven (
        body, 3, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
    EXPECT_FALSE (MaintenanceServices::matchesGiven (body, 4, {}));
    EXPECT_FALSE (MaintenanceServices::matchesGiven (body, 3, "00"));
}

TEST (MaintenanceServices, ListAndVersionRepliesPassTheBoundedGrammarFirst)
{
    const auto deep = juce::String::repeatedString ("[", 50000) + juce::String::repeatedString ("]", 50000);
    const auto longNumber = juce::String (R"([{"id":18446744073709551617,"version":"1.0.3.0","link":"x"}])");
    for (auto& reply : {deep, longNumber})
    {
        juce::String version, link;
        EXPECT_FALSE (MaintenanceServices::readProgramVersion (reply, version, link));
        juce::Array<FirmwareTables::ListEntry> entries;
        EXPECT_FALSE (FirmwareTables::parseList (reply, entries));
    }
}

TEST (MaintenanceServices, ANumberThatIsNoWholeNumberInRangeMakesItsEntryUnreadable)
{
    // A size: of the release archive (up to the download cap) and of a firmware description (up to a
    // reply's length). An unreadable element is passed over; the one beside it is read.
    struct Size
    {
        const char* number;
        juce::int64 release, firmware; // the size read, or -2 when the entry cannot be read
    };
    const auto releaseCap = MaintenanceServices::maxReleaseBytes;
    const auto firmwareCap = (juce::int64)MaintenanceServices::maxReplyBytes;
    const Size sizes[] = {
        {"0", 0, 0},
        {"4100", 4100, 4100},
        {"4100.0", 4100, 4100},
        {"8388608", 8388608, firmwareCap},
        {"8388609", 8388609, -2},
        {"268435456", releaseCap, -2},
        {"268435457", -2, -2},
        {"-1", -2, -2},
        {"-0.5", -2, -2},
        {"2.5", -2, -2},
        {"1e19", -2, -2},
        {"1e300", -2, -2},
        {"-1e300", -2, -2},
        {"\"12\"", -2, -2},
        {"true", -2, -2},
        {"null", -2, -2},
    };
    for (auto& c : sizes)
    {
        SCOPED_TRACE (c.number);
        const juce::String number (c.number);
        juce::String version, link, sha256;
        juce::int64 size = -3;
        ASSERT_TRUE (MaintenanceServices::readProgramVersion (
            R"([{"version":"1.0.0","link":"https://h/old","size":10},{"version":"2.0.0","link":"https://h/new","size":)" +
                number + "}]",
            version, link, &size, &sha256));
        const bool releaseRead = c.release != -2;
        EXPECT_EQ (version, releaseRead ? "2.0.0" : "1.0.0");
        EXPECT_EQ (link, releaseRead ? "https://h/new" : "https://h/old");
        EXPECT_EQ (size, releaseRead ? c.release : 10);

        juce::Array<FirmwareTables::ListEntry> entries;
        ASSERT_TRUE (FirmwareTables::parseList (R"([{"id":1,"firmware":{"url":"https://h/1","size":)" + number +
                                                    R"(}},{"id":2,"firmware":{"url":"u"}}])",
                                                entries));
        const bool firmwareRead = c.firmware != -2;
        ASSERT_EQ (entries.size(), firmwareRead ? 2 : 1);
        EXPECT_EQ (entries[0].idText, firmwareRead ? "1" : "2");
        EXPECT_EQ (entries[0].size, firmwareRead ? c.firmware : -1);
    }

    // A firmware id given as a number is one of the slots; given as text it is read when the tables are
    // filled.
    struct Id
    {
        const char* id;
        const char* idText; // nullptr: the entry cannot be read
    };
    const Id ids[] = {
        {"12", "12"},    {"12.0", "12"},   {"999", "999"},     {"1000", nullptr},
        {"-1", nullptr}, {"2.5", nullptr}, {"1e300", nullptr}, {"\"13\"", "13"},
    };
    for (auto& c : ids)
    {
        SCOPED_TRACE (c.id);
        juce::Array<FirmwareTables::ListEntry> entries;
        ASSERT_TRUE (FirmwareTables::parseList ("[{\"id\":" + juce::String (c.id) +
                                                    R"(,"firmware":{"url":"u"}},{"id":"7","firmware":{"url":"u"}}])",
                                                entries));
        ASSERT_EQ (entries.size(), c.idText != nullptr ? 2 : 1);
        EXPECT_EQ (entries[0].idText, c.idText != nullptr ? c.idText : "7");
    }
}
