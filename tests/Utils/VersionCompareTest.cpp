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
        {"0.1.0", "0.1.0.7", true},      // the missing part reads 0
        {"0.1.0.7.0", "0.1.0.7", false}, // a trailing 0 changes nothing
        {"1.10", "1.9", false},          // numbers, not text
        {"", "0.0.4.1", true},
        {"", "0.0.0", false},
        {"V1.2", "0.5", true}, // V1 reads 0, then 2 < 5
        {"0..1", "0.0.2", true},
        // Parts read as 32-bit numbers, held at the limits.
        {"2147483647", "2147483648", false},
        {"1.99999999999999999999", "1.2147483647", false},
        {"-2147483649", "-2147483648", false},
        // Parts of 20 digits are held too: read without the hold they would wrap to 1, -1 or below 0.
        {"18446744073709551617", "2", false},
        {"-18446744073709551617", "-2", true},
        {"1.9223372036854775808", "1.0", false},
        {"0.99999999999999999999999", "0.2147483646", false},
        {" +7.1", "7.2", true},
    };
    for (auto& c : cases)
        EXPECT_EQ (isVersionOlder (c.a, c.b), c.older) << c.a << " vs " << c.b;
}
