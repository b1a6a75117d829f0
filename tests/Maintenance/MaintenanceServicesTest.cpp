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
