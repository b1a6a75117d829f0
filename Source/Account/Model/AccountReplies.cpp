/*
 * Turns account-service reply bodies into outcomes. Each reader parses the body as JSON, bounded
 * to `maxReplyBytes`, checks that it is an object (or, for the preset list, an array), and reads
 * members by name through the shared helpers in the anonymous namespace. A reply of any other
 * shape gives an empty or false result. Refusal reasons are taken from "message", falling back to
 * "msg", and trimmed for display.
 */
#include "AccountReplies.h"

#include "public/utils/BoundedJson.h"
#include "public/utils/StrictUtf8.h"

#include <algorithm>

namespace AccountReplies
{
namespace
{
juce::var parse (const juce::String& body)
{
    return BoundedJson::parse (body, (size_t)maxReplyBytes);
}

juce::String textMember (const juce::var& object, const char* name)
{
    const auto& value = object[name];
    // A member that is not a string, such as a number or null, reads as "".
    return value.isString() ? value.toString() : juce::String();
}

// The service's reason for a refusal: its "message" (or "msg") text, cut to what an alert can show.
juce::String reasonOf (const juce::var& object)
{
    auto reason = textMember (object, "message");
    if (reason.isEmpty())
        reason = textMember (object, "msg");
    // For example, a 350-character reason becomes its first 297 characters plus "...", 300 in all.
    if (reason.length() > maxMessageLength)
        reason = reason.substring (0, maxMessageLength - 3) + "...";
    return reason;
}

// Fixed texts that the readers compare exactly against the reply: the reason for a code request,
// the "msg" for a delete.
const juce::String codeSentText = juce::String::fromUTF8 ("\xe8\x8e\xb7\xe5\x8f\x96\xe6\x88\x90\xe5\x8a\x9f");
const juce::String deletedText = juce::String::fromUTF8 ("\xe7\xa7\xbb\xe9\x99\xa4\xe6\x88\x90\xe5\x8a\x9f");

// The reply's token, or "" when it has none a header line can carry.
juce::String tokenOf (const juce::var& object)
{
    const auto token = textMember (object, "access_token");
    // A token that fails the check is replaced by "", so the sign-in reads as refused.
    return isBearerToken (token) ? token : juce::String();
}
// A name the list can show and a dialog can edit: no control characters (C0, DEL or C1), whole characters only.
bool isCleanText (const juce::String& text)
{
    return StrictUtf8::isValid (text.toRawUTF8(), text.getNumBytesAsUTF8(), false);
}
} // namespace

bool isBearerToken (const juce::String& token)
{
    // For example, "abc==" trims to "abc" and passes; "===" trims to "" and fails; "a b" fails on
    // the space.
    if (token.isEmpty() || token.length() > maxTokenLength)
        return false;
    const auto body = token.trimCharactersAtEnd ("=");
    return body.isNotEmpty() &&
           body.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~+/");
}

SignIn parseSignIn (const juce::String& body)
{
    const auto reply = parse (body);
    // A reply that is not an object gives an empty token and no reason.
    if (!reply.isObject())
        return {};
    return {tokenOf (reply), reasonOf (reply)};
}

Outcome parseCodeRequest (const juce::String& body)
{
    const auto reply = parse (body);
    const auto reason = reasonOf (reply);
    // Accepted only when the reason equals the fixed text exactly; any other text is returned as
    // the reason.
    return {reply.isObject() && reason == codeSentText, reason};
}

Outcome parseRegistration (const juce::String& body)
{
    const auto reply = parse (body);
    // Accepted when the object holds a non-empty string "token". That token is neither checked
    // with `isBearerToken` nor returned.
    return {reply.isObject() && textMember (reply, "token").isNotEmpty(), reasonOf (reply)};
}

Outcome parsePasswordReset (const juce::String& body)
{
    const auto reply = parse (body);
    // Accepted when "data" is present and not void.
    return {reply.isObject() && reply.hasProperty ("data") && !reply["data"].isVoid(), reasonOf (reply)};
}

juce::String parseRefresh (const juce::String& body)
{
    const auto reply = parse (body);
    return reply.isObject() ? tokenOf (reply) : juce::String();
}

std::optional<CloudPresetList> parsePresetList (const juce::String& body)
{
    // One entry the framework cannot read drops itself, not the list.
    const auto reply = BoundedJson::parseReadable (body, (size_t)maxReplyBytes);
    const auto* entries = reply.getArray();
    if (entries == nullptr)
        return std::nullopt;

    CloudPresetList list;
    for (auto& entry : *entries)
    {
        const auto& id = entry["id"];
        const auto& key = entry["key"];
        const auto& data = entry["data"];
        // The id must be a whole number no larger than the largest int, so it fits the preset's
        // `int`.
        const auto number = BoundedJson::wholeNumber (id, std::numeric_limits<int>::max());
        if (!number.has_value() || !key.isString() || !data.isString() || !isCleanText (key.toString()))
            continue;
        // The first entry with a given id wins. For example, ids 5, 5, 7 keep the first 5 and the
        // 7. Id 0 is always skipped.
        if (*number == 0 ||
            std::any_of (list.begin(), list.end(), [&number] (const CloudPreset& p) { return p.id == *number; }))
            continue;
        list.push_back ({(int)*number, key.toString(), data.toString()});
    }
    return list;
}

bool parseSave (const juce::String& body)
{
    const auto reply = parse (body);
    return reply.isObject() && reply.hasProperty ("data") && !reply["data"].isVoid();
}

bool parseDelete (const juce::String& body)
{
    const auto reply = parse (body);
    // Only "msg" is checked here, not "message".
    return reply.isObject() && textMember (reply, "msg") == deletedText;
}

juce::String refusalReason (const juce::String& body)
{
    const auto reply = parse (body);
    return reply.isObject() ? reasonOf (reply) : juce::String();
}

bool isHtmlPage (const juce::String& body)
{
    // Both tests ignore case and leading whitespace, so "  <HTML>" counts as a page.
    return body.trimStart().startsWithIgnoreCase ("<!DOCTYPE html") || body.trimStart().startsWithIgnoreCase ("<html");
}

} // namespace AccountReplies
