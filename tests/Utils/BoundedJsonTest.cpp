#include <gtest/gtest.h>

#include "public/utils/BoundedJson.h"

namespace
{
juce::String nested (int depth)
{
    return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth);
}

// Nested as deep, with commas and braces at every level: objects holding arrays holding objects.
juce::String nestedWithCommas (int depth)
{
    return juce::String::repeatedString (R"({"a":1,"b":[2,)", depth / 2) + R"([3,{"c":4},5])" +
           juce::String::repeatedString (R"(,6],"d":{"e":7}})", depth / 2);
}
} // namespace

TEST (BoundedJson, GrammarIsCheckedWithBoundsBeforeParsing)
{
    struct Case
    {
        juce::String text;
        bool acceptable;
    };
    const Case cases[] = {
        {R"({"a":[1,-2.5e-3,true,false,null,"x\u00e9\n"],"b":{}})", true},
        {nested (BoundedJson::maxDepth), true},
        {nested (BoundedJson::maxDepth + 1), false},
        {nested (50000), false}, // 100 kB of brackets: refused, not a stack overflow
        {"[" + juce::String::repeatedString ("{\"a\":[", 30000) + "]", false},
        // Numbers: an integer always fits 64 bits, exponents stay short.
        {"[922337203685477580]", true},
        {"[-922337203685477580]", true},
        {"[9223372036854775807]", false},
        {"[18446744073709551617]", false},
        {"[0.123456789012345678]", true},
        {"[0.1234567890123456789]", false},
        {"[1e308]", true},
        {"[1e-999]", true},
        {"[1e1000]", false},
        {"[1e+00000000000000000000000001]", false},
        {"[01]", false},
        {"[1.]", false},
        {"[-]", false},
        {"[+1]", false},
        {"[1e]", false},
        // Strings and members.
        {R"({"":1})", false},
        {R"({"a":"\x"})", false},
        {R"({"a":"\u12"})", false},
        {R"({"a":"x\u0000y"})", false}, // the framework's parser fails on an escaped zero
        {R"({"a":"x\u0001y"})", true},
        // A surrogate pair is one character; half of one is none.
        {R"(["\ud83d\ude00","\udbff\udfff"])", true},
        {R"(["\ud800"])", false},
        {R"(["\udc00\ud800"])", false},
        {R"(["\ud800\u0041"])", false},
        {R"(["\ud800\u12"])", false},
        {"{\"a\":\"tab\there\"}", false},
        {R"({"a":1,})", false},
        {R"({"a" 1})", false},
        {"[1] x", false},
        {"", false},
        // Only an object or an array, as the framework's parser takes.
        {R"("")", false},
        {"1", false},
        {"null", false},
    };
    for (auto& c : cases)
        EXPECT_EQ (BoundedJson::isAcceptable (c.text), c.acceptable) << c.text.substring (0, 60);

    EXPECT_EQ ((juce::int64)BoundedJson::parse ("[922337203685477580]", 100)[0], 922337203685477580LL);
    EXPECT_TRUE (BoundedJson::parse ("[1]", 3).isArray());
    EXPECT_TRUE (BoundedJson::parse ("[1] ", 3).isVoid()); // longer than the bound
}

TEST (BoundedJson, AValueTheFrameworkCannotReadReadsAsNullInItsPlace)
{
    struct Case
    {
        juce::String text;
        juce::String readAs; // the same value written readably; "": nothing
    };
    const Case cases[] = {
        {R"([1,99999999999999999999,"a"])", R"([1,null,"a"])"},
        {R"({"a":"x\u0000y","b":-18446744073709551617,"c":1e1000,"d":0.1234567890123456789})",
         R"({"a":null,"b":null,"c":null,"d":null})"},
        // The object holding an unreadable member name goes whole, with what it holds.
        {R"([{"":1,"b":[1e1000,"\u0000"]},2])", R"([null,2])"},
        {R"([{"a":{"b\u0000":99999999999999999999},"c":[{"d":"\u0000"}]}])", R"([{"a":null,"c":[{"d":null}]}])"},
        {R"([922337203685477580,"\u0001"])", R"([922337203685477580,"\u0001"])"},
        // No JSON text, or no value left: nothing.
        {R"({"":1})", ""},
        {nested (BoundedJson::maxDepth), nested (BoundedJson::maxDepth)},
        // An entry nesting past the bound reads as null, however deep it goes.
        {nested (BoundedJson::maxDepth + 1), "[null]"},
        {"[1," + nested (50000) + R"(,{"a":)" + nested (20) + R"(},{"b":"\ud83d\ude00"},2])",
         R"([1,null,null,{"b":"\ud83d\ude00"},2])"},
        {R"({"a":)" + nested (20) + R"(,"b":1})", R"({"a":null,"b":1})"},
        // Commas and braces inside the part nested too deep end nothing before it closes.
        {"[1," + nestedWithCommas (20) + R"(,{"b":[2,3]},)" + nestedWithCommas (1000) + ",4]",
         R"([1,null,{"b":[2,3]},null,4])"},
        {R"({"a":)" + nestedWithCommas (20) + R"(,"b":1})", R"({"a":null,"b":1})"},
        {"[" + nestedWithCommas (BoundedJson::maxDepth - 4) + "]",
         "[" + nestedWithCommas (BoundedJson::maxDepth - 4) + "]"},
        {R"([{"a":"\ud800","b":"\ud83d\ude00"}])", R"([{"a":null,"b":"\ud83d\ude00"}])"},
        {R"([{"\udfff":1}])", "[null]"},
        {"[1," + nested (50000).dropLastCharacters (1) + "]", ""},
        {"[" + nested (30).replace ("[]", "[1 2]") + "]", ""},
        {"[1,]", ""},
        {"[\"tab\there\"]", ""},
        {"[01]", ""},
        {"99999999999999999999", ""},
        {"", ""},
    };
    constexpr size_t bound = 1 << 20;
    for (auto& c : cases)
    {
        const auto read = BoundedJson::parseReadable (c.text, bound);
        if (c.readAs.isEmpty())
        {
            EXPECT_TRUE (read.isVoid()) << c.text.substring (0, 80);
            continue;
        }
        juce::var expected; // written by the test: the framework reads it directly
        ASSERT_TRUE (juce::JSON::parse (c.readAs, expected).wasOk()) << c.readAs;
        EXPECT_EQ (juce::JSON::toString (read, true), juce::JSON::toString (expected, true))
            << c.text.substring (0, 80);
        // The strict reading refuses every text that needed a null.
        EXPECT_EQ (BoundedJson::parse (c.text, bound).isVoid(), c.text != c.readAs) << c.text.substring (0, 80);
    }
    EXPECT_TRUE (BoundedJson::parseReadable ("[1] ", 3).isVoid()); // longer than the bound

    // Both readings join a pair into its character, as UTF-8.
    for (auto read : {BoundedJson::parse, BoundedJson::parseReadable})
        EXPECT_EQ (std::string (read (R"(["\ud83d\ude00 live"])", 100)[0].toString().toRawUTF8()),
                   "\xf0\x9f\x98\x80 live");
}

TEST (BoundedJson, RepliesBecomeTextOnlyWhenTheyAreUtf8)
{
    struct Case
    {
        std::string bytes;
        bool text;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xe8\x8e\xb7\xe5\x8f\x96", true},
        {"a\nb\nvid:6dcc\xff", false},
        {"\xe8\x8e", false}, // cut inside a character
        {"\xc3", false},
        {"\x80", false},
        {"ok\xf4\x90\x80\x80", false}, // past the last code point
        {std::string ("a\0b", 3), false},
        {std::string ("a\0\xff", 3), false}, // the zero must not hide what follows
        // Overlong forms pass the framework's own check; a string made from them is written past its end.
        {"fg\xc1\x92", false},
        {"\xe0\x80\xaf", false},
        {"\xf0\x80\x80\xaf", false},
        {"\xed\xa0\x80", false}, // a surrogate
        {"tab\tand\r\nline", true},
        {"\xf0\x9f\x8e\xb9", true},
    };
    for (auto& c : cases)
    {
        const auto text = BoundedJson::textOf (c.bytes.data(), c.bytes.size());
        EXPECT_EQ (text.has_value(), c.text) << juce::String::toHexString (c.bytes.data(), (int)c.bytes.size());
        if (text.has_value())
        {
            EXPECT_EQ (text->toStdString(), c.bytes);
        }
    }
}
