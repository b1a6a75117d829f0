#include <gtest/gtest.h>

#include "public/utils/ServiceAddress.h"

TEST (ServiceAddress, OnlyAddressesThatReachAConfiguredHostAsWrittenPass)
{
    const juce::StringArray roots{"https://release.korvalis.example", "http://127.0.0.1:18081", "http://[::1]:18082"};
    struct Case
    {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://release.korvalis.example/api/v2/firmwares?model=x&pid=0x6DA9", true},
        {"HTTPS://Release.Korvalis.Example:443/fw/a%2Bb", true},
        {"http://127.0.0.1:18081/api/v2/app-version?name=Midge+", true},
        {"http://[::1]:18082/x", true},
        // Where the text before "?" or "#" ends the host, the transfer library ends it there too.
        {"https://release.korvalis.example?@192.0.2.2/", true},
        {"https://release.korvalis.example#@192.0.2.2/", true},
        // User info: the host is the part after "@", whatever comes before it.
        {"http://localhost:1@127.0.0.2:18081/", false},
        {"http://127.0.0.1:1@127.0.0.1:18081/", false},
        {"http://127.0.0.1:18081@192.0.2.2:18081/x", false},
        {"https://release.korvalis.example:443@192.0.2.2:18081/x", false},
        {"https://user@release.korvalis.example/x", false},
        {"https://:@release.korvalis.example/x", false},
        // Ambiguous text.
        {"https://release.korvalis.example\\@192.0.2.2/x", false},
        {"https://release.korvalis.example\\.evil.example/x", false},
        {"https://release.korvalis.example /x", false},
        {"https://release.korvalis.example/a b", false},
        {"https://release.korvalis.example\t/x", false},
        {"https://release.korvalis.example%2F@192.0.2.2/x", false},
        {"https:///x", false},
        {"https://:443/x", false},
        {"https://release.korvalis.example:/x", false},
        {"https://release.korvalis.example:0/x", false},
        {"https://release.korvalis.example:65536/x", false},
        {"https://release.korvalis.example:4 43/x", false},
        {"https://release.korvalis.example:+443/x", false},
        {"http://[::1/x", false},
        {"http://[::1%25lo]:18082/x", false},
        {"http://[::1]x:18082/x", false},
        // Other hosts, ports and schemes.
        {"https://release.korvalis.example.evil.example/x", false},
        {"https://evil.example/release.korvalis.example", false},
        {"https://release.korvalis.example:8443/x", false},
        {"http://release.korvalis.example/x", false},
        {"https://127.0.0.1:18081/x", false},
        {"http://127.0.0.1:18082/x", false},
        {"ftp://127.0.0.1:18081/x", false},
        {"//release.korvalis.example/x", false},
        {"release.korvalis.example/x", false},
        {"", false},
    };
    for (auto& c : cases)
        EXPECT_EQ (ServiceAddress::isAllowed (c.address, roots), c.allowed) << c.address;

    // A root that is plain http to another machine allows nothing.
    EXPECT_FALSE (ServiceAddress::isAllowed ("http://downloads.example/x", {"http://downloads.example"}));
}

TEST (ServiceAddress, LoopbackIsThisMachineWrittenPlainly)
{
    for (auto* host : {"localhost", "::1", "127.0.0.1", "127.255.255.254", "127.1.2.3"})
        EXPECT_TRUE (ServiceAddress::isLoopbackHost (host)) << host;
    for (auto* host : {"127.evil.example", "127.0.0.1.example.com", "127.0.0.01", "127.0.0.256", "127.1", "127.0.0.1.",
                       "128.0.0.1", "0x7f.0.0.1", "localhost.example", "::ffff:127.0.0.1", "", "127.0.0.-1"})
        EXPECT_FALSE (ServiceAddress::isLoopbackHost (host)) << host;
}

TEST (ServiceAddress, PartsAreReadAsTheTransferLibraryReadsThem)
{
    const auto parts = ServiceAddress::parse ("HTTP://[::1]:8080/a/b?c=d#e");
    ASSERT_TRUE (parts.has_value());
    EXPECT_EQ (parts->scheme, "http");
    EXPECT_EQ (parts->host, "::1");
    EXPECT_EQ (parts->port, 8080);
    EXPECT_EQ (parts->path, "/a/b?c=d#e");
    EXPECT_EQ (ServiceAddress::parse ("https://Example.COM")->port, 443);
    EXPECT_EQ (ServiceAddress::parse ("https://Example.COM")->host, "example.com");
    EXPECT_EQ (ServiceAddress::parse ("http://localhost")->port, 80);
}
