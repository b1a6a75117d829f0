#include "AccountReplies.h"

namespace AccountReplies
{
namespace
{
// Checks the JSON grammar before the framework's parser sees the text: that parser recurses without a
// bound (a reply of nested brackets would exhaust the stack) and asserts on some malformed numbers and
// on empty member names. Replies of the service are a few levels deep and never use empty names.
class JsonShape
{
public:
    static bool isAcceptable (const juce::String& text)
    {
        JsonShape reader (text.toRawUTF8());
        return reader.value (0) && (reader.skipBlanks(), *reader.p == 0);
    }

private:
    explicit JsonShape (const char* text) : p (text) {}

    static constexpr int maxDepth = 16;

    void skipBlanks()
    {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            ++p;
    }

    bool literal (const char* word)
    {
        const auto length = strlen (word);
        if (strncmp (p, word, length) != 0)
            return false;
        p += length;
        return true;
    }

    bool digits()
    {
        if (!juce::CharacterFunctions::isDigit (*p))
            return false;
        while (juce::CharacterFunctions::isDigit (*p))
            ++p;
        return true;
    }

    bool number()
    {
        if (*p == '-')
            ++p;
        if (*p == '0')
            ++p;
        else if (!digits())
            return false;
        if (*p == '.' && (++p, !digits()))
            return false;
        if (*p == 'e' || *p == 'E')
        {
            ++p;
            if (*p == '+' || *p == '-')
                ++p;
            return digits();
        }
        return true;
    }

    // A string that is not empty unless allowed.
    bool string (bool mayBeEmpty)
    {
        if (*p++ != '"')
            return false;
        const auto* start = p;
        while (*p != '"')
        {
            if ((unsigned char)*p < 0x20)
                return false;
            if (*p == '\\')
            {
                ++p;
                if (*p == 'u')
                {
                    for (int i = 1; i <= 4; ++i)
                        if (juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char)p[i]) < 0)
                            return false;
                    p += 4;
                }
                else if (strchr ("\"\\/bfnrt", *p) == nullptr || *p == 0)
                    return false;
            }
            ++p;
        }
        const bool empty = p == start;
        ++p;
        return mayBeEmpty || !empty;
    }

    bool value (int depth)
    {
        skipBlanks();
        if (depth > maxDepth)
            return false;
        switch (*p)
        {
        case '{':
            return members (depth + 1, '}', true);
        case '[':
            return members (depth + 1, ']', false);
        case '"':
            return string (true);
        case 't':
            return literal ("true");
        case 'f':
            return literal ("false");
        case 'n':
            return literal ("null");
        default:
            return number();
        }
    }

    bool members (int depth, char close, bool named)
    {
        ++p;
        skipBlanks();
        if (*p == close)
            return ++p, true;
        for (;;)
        {
            if (named)
            {
                skipBlanks();
                if (!string (false))
                    return false;
                skipBlanks();
                if (*p++ != ':')
                    return false;
            }
            if (!value (depth))
                return false;
            skipBlanks();
            if (*p == close)
                return ++p, true;
            if (*p++ != ',')
                return false;
        }
    }

    const char* p;
};

juce::var parse (const juce::String& body)
{
    juce::var result;
    if (body.isEmpty() || body.getNumBytesAsUTF8() > (size_t)maxReplyBytes || !JsonShape::isAcceptable (body) ||
        juce::JSON::parse (body, result).failed())
        return {};
    return result;
}

juce::String textMember (const juce::var& object, const char* name)
{
    const auto& value = object[name];
    return value.isString() ? value.toString() : juce::String();
}

// The service's reason for a refusal: its "message" (or "msg") text.
juce::String reasonOf (const juce::var& object)
{
    auto reason = textMember (object, "message");
    return reason.isNotEmpty() ? reason : textMember (object, "msg");
}

const juce::String codeSentText = juce::String::fromUTF8 ("\xe8\x8e\xb7\xe5\x8f\x96\xe6\x88\x90\xe5\x8a\x9f");
const juce::String deletedText = juce::String::fromUTF8 ("\xe7\xa7\xbb\xe9\x99\xa4\xe6\x88\x90\xe5\x8a\x9f");
} // namespace

SignIn parseSignIn (const juce::String& body)
{
    const auto reply = parse (body);
    if (!reply.isObject())
        return {};
    return {textMember (reply, "access_token"), reasonOf (reply)};
}

Outcome parseCodeRequest (const juce::String& body)
{
    const auto reply = parse (body);
    const auto reason = reasonOf (reply);
    return {reply.isObject() && reason == codeSentText, reason};
}

Outcome parseRegistration (const juce::String& body)
{
    const auto reply = parse (body);
    return {reply.isObject() && textMember (reply, "token").isNotEmpty(), reasonOf (reply)};
}

Outcome parsePasswordReset (const juce::String& body)
{
    const auto reply = parse (body);
    return {reply.isObject() && reply.hasProperty ("data") && !reply["data"].isVoid(), reasonOf (reply)};
}

juce::String parseRefresh (const juce::String& body)
{
    const auto reply = parse (body);
    return reply.isObject() ? textMember (reply, "access_token") : juce::String();
}

std::optional<CloudPresetList> parsePresetList (const juce::String& body)
{
    const auto reply = parse (body);
    const auto* entries = reply.getArray();
    if (entries == nullptr)
        return std::nullopt;

    CloudPresetList list;
    for (auto& entry : *entries)
    {
        const auto& id = entry["id"];
        const auto& key = entry["key"];
        const auto& data = entry["data"];
        if (!(id.isInt() || id.isInt64()) || !key.isString() || !data.isString())
            continue;
        const auto number = (juce::int64)id;
        if (number <= 0 || number > std::numeric_limits<int>::max())
            continue;
        list.push_back ({(int)number, key.toString(), data.toString()});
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
    return reply.isObject() && textMember (reply, "msg") == deletedText;
}

bool isHtmlPage (const juce::String& body)
{
    return body.trimStart().startsWithIgnoreCase ("<!DOCTYPE html") || body.trimStart().startsWithIgnoreCase ("<html");
}

} // namespace AccountReplies
