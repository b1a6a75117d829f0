/*
 * Checks the account reply parsers and request builders with fixed replies, hostile preset lists
 * and random mutations. Parsers must keep only values that are well formed: tokens fit for a
 * header line, preset entries whose id, key and data all read cleanly, and reasons cut to a bound.
 * Request builders are compared against the expected path, method, field names in order and
 * timeout, and the address checks against forms that must be accepted or refused.
 */
#include <gtest/gtest.h>

#include "../Link/TestRandom.h"
#include "Account/Model/AccountReplies.h"
#include "Account/Model/AccountRequests.h"

#include <set>

using namespace AccountReplies;

namespace
{
// A reply whose escaped message parseCodeRequest takes as accepted; it is also a seed for the
// mutation test.
const juce::String codeSent = "{\"message\":\"\\u83b7\\u53d6\\u6210\\u529f\"}";
// The one delete reply that parseDelete accepts in this file; every other delete-shaped text below
// is refused.
const juce::String deleted = "{\"msg\":\"\\u79fb\\u9664\\u6210\\u529f\"}";
// An error page of the kind a gateway may send instead of JSON; no parser may read it as a value.
const juce::String htmlPage = "<!DOCTYPE html>\n<html lang=\"en\"><body>Bad Gateway</body></html>";
} // namespace

TEST (AccountReplies, EachReplyIsReadByMemberName)
{
    // Accepted forms, refusals with the service's reason, and shapes that are neither.
    const auto signIn = parseSignIn ("{\"token_type\":\"bearer\",\"access_token\":\"abc\"}");
    EXPECT_EQ (signIn.token, "abc");
    // A reply without a token leaves the token empty and carries the message, decoded from its
    // escapes into the characters compared below.
    const auto refused = parseSignIn ("{\"message\":\"\\u8d26\\u53f7\\u6216\\u5bc6\\u7801\\u9519\\u8bef\"}");
    EXPECT_EQ (refused.token, "");
    EXPECT_EQ (refused.message, juce::String::fromUTF8 ("账号或密码错误"));
    // A number for the token, an array instead of an object, the name used only as a value, an
    // unclosed object and an HTML start each give no token.
    for (auto* odd : {"", "{\"access_token\":5}", "[\"access_token\",\"abc\"]", "{\"x\":\"access_token\"}",
                      "{\"access_token\":\"abc\"", "<!DOCTYPE html>\n<html lang="})
        EXPECT_EQ (parseSignIn (odd).token, "") << odd;

    EXPECT_TRUE (parseCodeRequest (codeSent).accepted);
    // Blanks around the colon and the text written as raw UTF-8 instead of escapes are accepted as
    // well.
    EXPECT_TRUE (parseCodeRequest (juce::String::fromUTF8 ("{ \"message\" : \"获取成功\" }")).accepted);
    // Any other message means refused, and that message is passed on as the reason.
    const auto codeRefused = parseCodeRequest ("{\"message\":\"This phone or email is already registered\"}");
    EXPECT_FALSE (codeRefused.accepted);
    EXPECT_EQ (codeRefused.message, "This phone or email is already registered");

    EXPECT_TRUE (parseRegistration ("{\"token\":\"t1\"}").accepted);
    EXPECT_FALSE (parseRegistration ("{\"message\":\"The name has already been taken.\"}").accepted);
    // An empty token is refused like a missing one.
    EXPECT_FALSE (parseRegistration ("{\"token\":\"\"}").accepted);

    EXPECT_TRUE (parsePasswordReset ("{\"data\":{\"login\":\"ann\"}}").accepted);
    // A null data member is a refusal even when a message comes with it.
    EXPECT_FALSE (parsePasswordReset ("{\"data\":null,\"message\":\"no\"}").accepted);

    // The refresh takes "access_token" only as a member name.
    EXPECT_EQ (parseRefresh ("{\"access_token\":\"new\"}"), "new");
    EXPECT_EQ (parseRefresh ("{\"message\":\"access_token\"}"), "");

    EXPECT_TRUE (parseSave ("{\"data\":{\"id\":3}}"));
    EXPECT_FALSE (parseSave ("{\"message\":\"Unauthenticated.\"}"));
    // An empty body is not a successful save.
    EXPECT_FALSE (parseSave (""));

    // A failed delete is never taken for success: only the service's "removed" text counts.
    EXPECT_TRUE (parseDelete (deleted));
    // An empty body, a lone quote, an unclosed string, another msg text and a message member all
    // count as not deleted.
    for (auto* notDeleted : {"", "\"", "\"anything", "{\"msg\":\"other\"}", "{\"message\":\"Not found\"}"})
        EXPECT_FALSE (parseDelete (notDeleted)) << notDeleted;

    // A page that opens with a doctype is recognised; a JSON array is not.
    EXPECT_TRUE (isHtmlPage (htmlPage));
    EXPECT_FALSE (isHtmlPage ("[]"));
}

TEST (AccountReplies, PresetListKeepsEachPresetsOwnIdWhateverItsName)
{
    // Names with quotes, commas, braces and colons cannot move another preset's id or values.
    const auto list = parsePresetList ("[{\"id\":12,\"key\":\"a \\\"b\\\", c\",\"data\":\"1 2 \"},"
                                       "{\"id\":7,\"key\":\"},{\\\"id\\\":99,\",\"data\":\"3 \"},"
                                       "{\"data\":\"4 \",\"key\":\"x\",\"id\":8}]");
    // The second key holds text shaped like the start of an entry with id 99; read as structure,
    // it would add an entry or move an id.
    ASSERT_TRUE (list.has_value());
    ASSERT_EQ (list->size(), 3u);
    // The third entry puts its id last, so the id is found by name and not by position.
    EXPECT_EQ ((*list)[0].id, 12);
    EXPECT_EQ ((*list)[0].key, "a \"b\", c");
    EXPECT_EQ ((*list)[0].data, "1 2 ");
    EXPECT_EQ ((*list)[1].id, 7);
    EXPECT_EQ ((*list)[1].key, "},{\"id\":99,");
    EXPECT_EQ ((*list)[2].id, 8);

    // An empty list is a present, empty result, not a failure.
    EXPECT_EQ (parsePresetList ("[]")->size(), 0u);
    // Entries of another shape are left out; the others stay.
    const auto mixed =
        parsePresetList ("[{\"id\":0,\"key\":\"a\",\"data\":\"\"},{\"id\":\"5\",\"key\":\"b\",\"data\":\"\"},"
                         "{\"id\":5000000000,\"key\":\"c\",\"data\":\"\"},{\"id\":4,\"key\":3,\"data\":\"\"},"
                         "{\"id\":-2,\"key\":\"d\",\"data\":\"\"},7,{\"id\":6,\"key\":\"ok\",\"data\":\"1 \"}]");
    // Of seven entries only the last survives: id 0, a string id, an id past 32 bits, a numeric
    // key, a negative id and a bare number are each dropped.
    ASSERT_TRUE (mixed.has_value());
    ASSERT_EQ (mixed->size(), 1u);
    EXPECT_EQ ((*mixed)[0].key, "ok");

    // Nor is anything the framework's parser would choke on (or assert on, which fails the test):
    // deep nesting, bad numbers, empty names.
    const auto deep = juce::String::repeatedString ("[", 100000) + juce::String::repeatedString ("]", 100000);
    // The outer array is well formed and its single entry is no preset, so the result is a list
    // with no entries.
    ASSERT_TRUE (parsePresetList (deep).has_value());
    EXPECT_TRUE (parsePresetList (deep)->empty());
    // Each is refused whole: empty, an object, cut short, null, a lone minus, a leading zero, a
    // trailing point, a bad or short escape, text after the list, an empty member name, and a raw
    // tab inside a string.
    for (auto* notAList :
         {"", "{\"message\":\"Unauthenticated.\"}", "[{\"id\":1,", "null", "[-]", "[01]", "[1.]", "[\"\\x\"]",
          "[\"\\u12\"]", "[1] x", "{\"\":[]}", "[{\"id\":1,\"key\":\"tab\there\",\"data\":\"\"}]"})
        EXPECT_FALSE (parsePresetList (notAList).has_value()) << notAList;
    // An HTML page is not a list either.
    EXPECT_FALSE (parsePresetList (htmlPage).has_value());
}

TEST (AccountReplies, AnEntryThatCannotBeReadDropsItselfOnly)
{
    // Each entry next to a good one in a well-formed list: the good one is listed, the bad one is not.
    // Numbers past 64 bits would wrap in the framework's parser (18446744073709551617 to 1), it fails on
    // an escaped zero, asserts on an empty member name and writes half a surrogate pair as a character.
    const auto deeper = [] (int levels)
    {
        // A valid entry whose extra member x holds the given number of nested empty arrays.
        return R"({"id":8,"key":"b","data":"1 ","x":)" + juce::String::repeatedString ("[", levels) +
               juce::String::repeatedString ("]", levels) + "}";
    };
    // Too deep with commas and braces at every level, and an entry of the list's own shape at the bottom:
    // read as ending at any of its commas, the rest would come up as entries of their own.
    const auto deeperWithCommas = [] (int levels)
    {
        // A valid entry whose x member nests objects and arrays with an inner entry of id 9 at the
        // bottom; neither that inner entry nor id 8 may be listed.
        return R"({"id":8,"key":"b","data":"1 ","x":)" + juce::String::repeatedString (R"({"id":5,"v":[0,)", levels) +
               R"({"id":9,"key":"inner","data":"2 "})" +
               juce::String::repeatedString (R"(],"key":"deep","data":"3 "})", levels) + "}";
    };
    // Each entry breaks one rule: an id too large for a positive 32-bit int, not an integer, zero
    // or negative; a key with a NUL, a line break, a C0, C1 or delete control, or a lone or
    // misordered surrogate; nesting too deep; a bad or empty member name; a key that is an object;
    // or a list item that is no object.
    const juce::String badEntries[] = {
        R"({"id":99999999999999999999,"key":"a","data":""})",
        R"({"id":18446744073709551617,"key":"a","data":""})",
        R"({"id":9223372036854775809,"key":"a","data":""})",
        R"({"id":-99999999999999999999,"key":"a","data":""})",
        R"({"id":1e99999999999,"key":"a","data":""})",
        R"({"id":1e400,"key":"a","data":""})",
        R"({"id":1.1234567890123456789,"key":"a","data":""})",
        R"({"id":2147483648,"key":"a","data":""})",
        R"({"id":2.5,"key":"a","data":""})",
        R"({"id":0,"key":"a","data":""})",
        R"({"id":-1,"key":"a","data":""})",
        R"({"id":4,"key":"a\u0000b","data":""})",
        R"({"id":4,"key":"\u0000","data":""})",
        R"({"id":4,"key":"line\nbreak","data":""})",
        R"({"id":4,"key":"bell\u0007","data":""})",
        R"({"id":4,"key":"a\u0085b","data":""})",
        R"({"id":4,"key":"a\u009b[2Jb","data":""})",
        R"({"id":4,"key":"\u0080","data":""})",
        R"({"id":4,"key":"\u009f","data":""})",
        R"({"id":4,"key":"\u007f","data":""})",
        R"({"id":4,"key":"a\ud800","data":""})",
        R"({"id":4,"key":"\udfff b","data":""})",
        R"({"id":4,"key":"\ude00\ud83d","data":""})",
        R"({"id":4,"key":"\ud83d\u0041","data":""})",
        R"({"id":4,"key":"\ud83d\ude00\ud83d","data":""})",
        R"({"id":4,"key":"a","data":"","\ud800":1})",
        deeper (20),
        deeper (100000),
        deeperWithCommas (20),
        deeperWithCommas (5000),
        R"({"id":4,"key":"a","data":"1 \u0000"})",
        R"({"id":4,"key":"a","data":"","":1})",
        R"({"id":4,"key":"a","data":"","x\u0000":1})",
        R"({"id":4,"key":{"a":1},"data":""})",
        R"(99999999999999999999)",
        R"("\u0000")",
    };
    // The entry that must survive next to each bad one, with its id, key and data checked exactly.
    const juce::String good = R"({"id":3,"key":"good","data":"1 2 "})";
    // Each bad entry goes both before and after the good one, so neither a leading nor a trailing
    // failure may take the good entry with it.
    for (auto& bad : badEntries)
        for (auto& text : {"[" + bad + "," + good + "]", "[" + good + "," + bad + "]"})
        {
            const auto list = parsePresetList (text);
            // Only the first 80 characters go into a failure message, since the deep cases run to
            // hundreds of thousands.
            ASSERT_TRUE (list.has_value()) << text.substring (0, 80);
            ASSERT_EQ (list->size(), 1u) << text.substring (0, 80);
            EXPECT_EQ ((*list)[0].id, 3);
            EXPECT_EQ ((*list)[0].key, "good");
            EXPECT_EQ ((*list)[0].data, "1 2 ");
        }

    // What the framework cannot read elsewhere in an entry does not cost it its place.
    const auto kept =
        parsePresetList (R"([{"id":5,"key":"kept \u00e9\u00a0","data":"3 ","size":99999999999999999999,)"
                         R"("note":"\u0000","more":{"":[1]},"half":"\ud800"},{"id":6,"key":"","data":""}])");
    // Unreadable values in members other than id, key and data are ignored; the key's two escaped
    // characters come back as their UTF-8 bytes, and an empty key with empty data still counts.
    ASSERT_TRUE (kept.has_value());
    ASSERT_EQ (kept->size(), 2u);
    EXPECT_EQ ((*kept)[0].key, juce::String::fromUTF8 ("kept \xc3\xa9\xc2\xa0"));
    EXPECT_EQ ((*kept)[1].id, 6);

    // A surrogate pair, as JSON writes a character past U+FFFF, is that one character, held as UTF-8.
    const auto paired = parsePresetList (R"([{"id":7,"key":"\ud83d\ude00 live \udbff\udfff","data":"1 "}])");
    ASSERT_TRUE (paired.has_value());
    ASSERT_EQ (paired->size(), 1u);
    // Each pair becomes one four-byte UTF-8 sequence; the second pair is the highest code point,
    // U+10FFFF, so the top of the pair range is covered.
    EXPECT_EQ (std::string ((*paired)[0].key.toRawUTF8()), "\xf0\x9f\x98\x80 live \xf4\x8f\xbf\xbf");
}

TEST (AccountReplies, ATokenHoldsOnlyWhatAHeaderLineMayCarry)
{
    struct Case
    {
        const char* token; // as the JSON reply writes it
        bool taken;
    };
    // Escapes are the reply's own: the parsed token holds the character.
    const Case cases[] = {
        {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOjF9.c2ln-_~+/", true},
        {"abc==", true},
        {"a", true},
        {"abc\\r\\nX-Injected: yes", false},
        {"abc\\nX", false},
        {"abc def", false},
        {"a=b", false},
        {"==", false},
        {"abc;x", false},
        {"abc,x", false},
        {"abc\\\"", false},
        {"\\u00e9t\\u00e9", false},
        {"", false},
    };
    // Taken tokens use only letters, digits and the characters dash, underscore, dot, tilde, plus
    // and slash, with equals signs only as trailing padding after other characters; blanks, line
    // breaks, quotes, semicolons, commas, non-ASCII text, an all-padding token and an empty one
    // are refused.
    for (auto& c : cases)
    {
        // The token goes into a sign-in reply as written, so its JSON escapes are decoded before
        // the check.
        const auto reply = juce::String ("{\"access_token\":\"") + c.token + "\"}";
        // parseSignIn and parseRefresh must agree on every case.
        EXPECT_EQ (parseSignIn (reply).token.isNotEmpty(), c.taken) << c.token;
        EXPECT_EQ (parseRefresh (reply).isNotEmpty(), c.taken) << c.token;
    }
    // A token exactly maxTokenLength long passes and one character more fails.
    const auto longest = juce::String::repeatedString ("a", maxTokenLength);
    EXPECT_TRUE (isBearerToken (longest));
    EXPECT_FALSE (isBearerToken (longest + "a"));
}

TEST (AccountReplies, APresetIdGivenTwiceKeepsItsFirstPresetOnly)
{
    const auto list = parsePresetList ("[{\"id\":4,\"key\":\"first\",\"data\":\"1 \"},"
                                       "{\"id\":5,\"key\":\"other\",\"data\":\"2 \"},"
                                       "{\"id\":4,\"key\":\"second\",\"data\":\"3 \"}]");
    ASSERT_TRUE (list.has_value());
    // The third entry reuses id 4 and is dropped; the first one with that id stays, and the order
    // is kept.
    ASSERT_EQ (list->size(), 2u);
    EXPECT_EQ ((*list)[0].key, "first");
    EXPECT_EQ ((*list)[1].key, "other");
}

TEST (AccountReplies, AReasonIsCutToWhatAnAlertCanShow)
{
    const auto longText = juce::String::repeatedString ("x", 1000000);
    const auto refusal = parseSignIn ("{\"message\":\"" + longText + "\"}");
    // A million-character reason is cut to exactly maxMessageLength characters, the last three
    // being dots.
    EXPECT_EQ (refusal.message.length(), maxMessageLength);
    EXPECT_TRUE (refusal.message.startsWith ("xxx") && refusal.message.endsWith ("...")) << refusal.message;
    const auto exact = juce::String::repeatedString ("y", maxMessageLength);
    // A reason already at the bound comes back unchanged, here read from a msg member.
    EXPECT_EQ (parseRegistration ("{\"msg\":\"" + exact + "\"}").message, exact);
}

TEST (AccountReplies, MutatedRepliesNeverBreakAParser)
{
    // Every parser gets cut, spliced and byte-flipped versions of every reply the service sends.
    const juce::StringArray seeds{
        codeSent,
        deleted,
        "{\"access_token\":\"tk1.abc\",\"token_type\":\"bearer\",\"expires_in\":3600}",
        "{\"token\":\"tk2\"}",
        "{\"data\":{\"id\":3,\"key\":\"n\",\"data\":\"1 2 3 \"}}",
        "[{\"id\":1,\"key\":\"a,\\\"b\",\"data\":\"1 2 \"},{\"id\":2,\"key\":\"c\",\"data\":\"3 \"}]",
        "{\"message\":\"\\u9a8c\\u8bc1\\u7801\\u9519\\u8bef\"}",
        htmlPage};
    // Mutation characters: JSON punctuation, escape and hex characters, number parts, a blank and
    // one control byte; sizeof minus one leaves the terminating zero out of the draw.
    const char alphabet[] = "{}[]\":,\\u0123456789abcdef -.eE\x01";
    // A fixed seed, so every run tries the same 4000 texts.
    TestRandom random (20261214);

    for (int round = 0; round < 4000; ++round)
    {
        auto text = seeds[random.nextInt (seeds.size())].toStdString();
        // One to four edits per round.
        const int edits = 1 + random.nextInt (4);
        // Stops once a cut leaves the text empty, as there is then no position to draw.
        for (int e = 0; e < edits && !text.empty(); ++e)
        {
            const auto at = (size_t)random.nextInt ((int)text.size());
            // Case 0 cuts the text at the position, 1 overwrites one byte, 2 inserts one, and the
            // last repeats the part before the position in place, doubling it.
            switch (random.nextInt (4))
            {
            case 0:
                text.resize (at);
                break;
            case 1:
                text[at] = alphabet[random.nextInt ((int)sizeof (alphabet) - 1)];
                break;
            case 2:
                text.insert (at, 1, alphabet[random.nextInt ((int)sizeof (alphabet) - 1)]);
                break;
            default:
                text.insert (at, text.substr (0, at));
                break;
            }
        }
        const juce::String reply (text); // plain ASCII: the client refuses bodies that are no UTF-8

        // Whatever a parser returns must keep its rule: a token is empty or fit for a header, a
        // delete is only reported on text containing msg, and a list holds positive ids with none
        // given twice.
        const auto signIn = parseSignIn (reply).token, refreshed = parseRefresh (reply);
        for (auto& token : {signIn, refreshed})
            EXPECT_TRUE (token.isEmpty() || isBearerToken (token)) << reply;
        (void)parseCodeRequest (reply);
        (void)parseRegistration (reply);
        (void)parsePasswordReset (reply);
        (void)parseRefresh (reply);
        (void)parseSave (reply);
        (void)isHtmlPage (reply);
        if (parseDelete (reply))
        {
            EXPECT_TRUE (reply.contains ("msg")) << reply;
        }
        if (auto list = parsePresetList (reply))
        {
            std::set<int> ids;
            for (auto& p : *list)
            {
                EXPECT_GT (p.id, 0) << reply;
                // insert reports false for an id already seen, which fails the test on a
                // duplicate.
                EXPECT_TRUE (ids.insert (p.id).second) << reply;
            }
        }
    }

    // A reply longer than the bound is refused whole.
    juce::MemoryOutputStream huge;
    huge << "[";
    // Entries are added until the body passes maxReplyBytes; the list closed after the loop is
    // well formed, so only its length can cause the refusal.
    while (huge.getDataSize() <= (size_t)maxReplyBytes)
        huge << "{\"id\":1,\"key\":\"k\",\"data\":\"0 \"},";
    huge << "{\"id\":1,\"key\":\"k\",\"data\":\"0 \"}]";
    EXPECT_FALSE (parsePresetList (huge.toString()).has_value());
}

TEST (AccountRequests, FieldsGoInTheirOrderUnderTheAddressesName)
{
    struct Case
    {
        AccountRequest request;
        const char* path;
        bool post;
        juce::StringArray names;
        int timeoutMs;
    };
    // Verification-code and token-refresh requests use the 5000 ms timeout, the rest 30000 ms.
    const Case cases[] = {
        {AccountRequests::passwordSignIn ("ann", "pw"),
         "/api/v2/auth/login",
         true,
         {"reg_type", "login", "password"},
         30000},
        {AccountRequests::codeSignIn ("a@b.cn", "1"),
         "/api/v2/auth/login",
         true,
         {"reg_type", "login", "verifiable_code"},
         30000},
        {AccountRequests::verificationCode ("a@b.cn", true), "/api/v2/verifycodes/register", true, {"email"}, 5000},
        {AccountRequests::verificationCode ("13800", false), "/api/v2/verifycodes", true, {"phone"}, 5000},
        {AccountRequests::registration ("ann", "13800", "pw", "1"),
         "/api/v2/users",
         true,
         {"phone", "verifiable_code", "password", "reg_type", "verifiable_type", "name"},
         30000},
        {AccountRequests::passwordReset ("a@b.cn", "pw", "1"),
         "/api/v2/user/retrieve-password",
         true,
         {"phone", "password", "verifiable_type", "verifiable_code"},
         30000},
        {AccountRequests::tokenRefresh ("t"), "/api/v2/auth/refresh", true, {"Authorization"}, 5000},
        {AccountRequests::presetList ("sn", "Pipit", "t"),
         "/api/v2/device/config",
         false,
         {"device_sn", "device_name", "token"},
         30000},
        {AccountRequests::presetSave ("sn", "Pipit", 0, "k", "t", "1 "),
         "/api/v2/device/config",
         true,
         {"device_sn", "device_name", "key", "token", "data"},
         30000},
        {AccountRequests::presetSave ("sn", "Pipit", 4, "k", "t", "1 "),
         "/api/v2/device/config",
         true,
         {"device_sn", "device_name", "id", "key", "token", "data"},
         30000},
        {AccountRequests::presetDelete ("sn", "Pipit", 4, "k", "t"),
         "/api/v2/device/config/delete",
         false,
         {"device_sn", "device_name", "id", "key", "token"},
         30000},
    };
    // A preset saved with id 0 is sent without an id field, which is the only difference between
    // the two save cases; the list and delete requests are not POSTs.
    for (auto& c : cases)
    {
        EXPECT_EQ (c.request.path, c.path);
        EXPECT_EQ (c.request.post, c.post) << c.path;
        EXPECT_EQ (c.request.names, c.names) << c.path;
        EXPECT_EQ (c.request.timeoutMs, c.timeoutMs) << c.path;
    }
    // The verifiable type follows the contact: an email address gives mail, a phone number sms.
    EXPECT_EQ (AccountRequests::registration ("ann", "a@b.cn", "pw", "1").valueOf ("verifiable_type"), "mail");
    EXPECT_EQ (AccountRequests::registration ("ann", "13800", "pw", "1").valueOf ("verifiable_type"), "sms");
    // Fixed extra headers: an app name on code requests, and the bearer token on a refresh.
    EXPECT_EQ (AccountRequests::verificationCode ("x", false).extraHeaders, "app-name:korvalis_mapdeck");
    EXPECT_EQ (AccountRequests::tokenRefresh ("t1").extraHeaders, "Authorization: Bearer t1");
}

TEST (AccountRequests, AddressesAndServiceHosts)
{
    // Dots and underscores in the local part and several domain labels are accepted.
    for (auto* good : {"a@b.cn", "first.last@mail.example.com", "a_1@b2.c3"})
        EXPECT_TRUE (AccountRequests::isWellFormedEmail (good)) << good;
    // Refused: no dot in the domain, an empty local part, an empty label, a blank, a trailing dot
    // and a doubled at sign.
    for (auto* bad : {"a@b", "@b.cn", "a@.cn", "a b@c.cn", "a@b.cn.", "a@@b.cn"})
        EXPECT_FALSE (AccountRequests::isWellFormedEmail (bad)) << bad;

    // Plain http only to this machine; anything else needs https.
    for (auto* allowed : {"https://account.example.com", "http://127.0.0.1:8080", "http://localhost:1/"})
        EXPECT_TRUE (AccountRequests::isAllowedServiceAddress (juce::URL (allowed))) << allowed;
    // Refused: plain http to other hosts, hosts that only begin with the loopback address, user
    // info naming a loopback host before another host, other schemes, no scheme, a private
    // address, and a backslash before the at sign that leaves the real host unclear.
    for (auto* refused : {"http://account.example.com", "http://127.0.0.1.example.com", "http://127.0.0.1@example.com",
                          "ftp://127.0.0.1", "account.example.com", "http://10.0.0.1",
                          "http://localhost:1@127.0.0.2:8080/", "http://127.0.0.1:1@127.0.0.2:8080/",
                          "http://127.evil.example:8080", "https://account.example.com\\@10.0.0.1"})
        EXPECT_FALSE (AccountRequests::isAllowedServiceAddress (juce::URL (refused))) << refused;
}
