#include <gtest/gtest.h>

#include "public/utils/VersionCompare.h"

TEST (VersionCompare, ComparesPartByPartAsNumbers)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool older;
    };
    const Case cases[] = {
        {"0.1.0.6", "0.1.0.7", true},
        {"0.1.0.7", "0.1.0.7", false},
        {"0.1.0.10", "0.1.0.7", false},
        {"0.0.4", "0.0.4.1", true},
        {"0.0.4.1", "0.0.4", false},
        {"", "0.0.0.1", true},
        {"", "", false},
        {"1.0", "0.9.9.9", false},
        {"0.0.12.0", "0.0.4.1", false},
        {"0.0.3.9", "0.0.4.0", true},
    };
    for (auto& c : cases)
        EXPECT_EQ (isVersionOlder (c.a, c.b), c.older) << c.a << " vs " << c.b;
}
