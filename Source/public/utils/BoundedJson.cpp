#include "BoundedJson.h"

#include "StrictUtf8.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace BoundedJson
{
namespace
{
class Grammar
{
public:
    // Strict: anything the framework's parser cannot read fails the whole text. Lenient: a value it
    // cannot read is noted to be read as null, and the rest goes on.
    Grammar (const char* text, bool lenientValues) : begin (text), p (text), lenient (lenientValues) {}

    // The framework's parser takes an object or an array only.
    bool document()
    {
        skipBlanks();
        return (*p == '{' || *p == '[') && value (0) && (skipBlanks(), *p == 0);
    }

    // The text with every value noted as unreadable replaced by null.
    juce::String readableText() const
    {
        std::string text;
        const char* from = begin;
        for (auto& [start, end] : unreadable)
        {
            text.append (from, start);
            text += "null";
            from = end;
        }
        text += from;
        return juce::String::fromUTF8 (text.data(), (int)text.size());
    }

private:
    enum class Text
    {
        malformed,
        empty,
        readable,
        escapedZero // the framework's parser ends a string at an escaped zero and fails
    };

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

    // At least one digit; `withinBounds` is cleared when there are more than `most`.
    bool digits (int most, bool& withinBounds)
    {
        const auto* start = p;
        while (juce::CharacterFunctions::isDigit (*p))
            ++p;
        withinBounds = withinBounds && p - start <= most;
        return p > start;
    }

    // Strict: false. Lenient: notes the value from `start` to here as null and goes on. A value that
    // holds values noted before takes their place.
    bool cannotRead (const char* start)
    {
        if (!lenient)
            return false;
        while (!unreadable.empty() && unreadable.back().first >= start)
            unreadable.pop_back();
        unreadable.emplace_back (start, p);
        return true;
    }

    bool number()
    {
        const auto* start = p;
        bool withinBounds = true;
        if (*p == '-')
            ++p;
        if (*p == '0')
            ++p;
        else if (!digits (maxIntegerDigits, withinBounds))
            return false;
        if (*p == '.' && (++p, !digits (maxFractionDigits, withinBounds)))
            return false;
        if (*p == 'e' || *p == 'E')
        {
            ++p;
            if (*p == '+' || *p == '-')
                ++p;
            if (!digits (maxExponentDigits, withinBounds))
                return false;
        }
        return withinBounds || cannotRead (start);
    }

    Text string()
    {
        if (*p++ != '"')
            return Text::malformed;
        const auto* start = p;
        bool escapedZero = false;
        while (*p != '"')
        {
            if ((unsigned char)*p < 0x20)
                return Text::malformed;
            if (*p == '\\')
            {
                ++p;
                if (*p == 'u')
                {
                    int value = 0;
                    for (int i = 1; i <= 4; ++i)
                    {
                        const auto digit =
                            juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char)p[i]);
                        if (digit < 0)
                            return Text::malformed;
                        value = value * 16 + digit;
                    }
                    escapedZero = escapedZero || value == 0;
                    p += 4;
                }
                else if (*p == 0 || strchr ("\"\\/bfnrt", *p) == nullptr)
                    return Text::malformed;
            }
            ++p;
        }
        const bool empty = p == start;
        ++p;
        return escapedZero ? Text::escapedZero : empty ? Text::empty : Text::readable;
    }

    bool value (int depth)
    {
        skipBlanks();
        if (depth >= maxDepth)
            return false;
        const auto* start = p;
        switch (*p)
        {
        case '{':
            return members (depth + 1, '}', true);
        case '[':
            return members (depth + 1, ']', false);
        case '"':
        {
            const auto text = string();
            return text == Text::escapedZero ? cannotRead (start) : text != Text::malformed;
        }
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
        const auto* start = p;
        bool readableNames = true;
        ++p;
        skipBlanks();
        if (*p == close)
            return ++p, true;
        for (;;)
        {
            if (named)
            {
                skipBlanks();
                // The framework's parser asserts on an empty member name.
                const auto name = string();
                if (name == Text::malformed)
                    return false;
                readableNames = readableNames && name == Text::readable;
                skipBlanks();
                if (*p++ != ':')
                    return false;
            }
            if (!value (depth))
                return false;
            skipBlanks();
            if (*p == close)
                return ++p, readableNames || cannotRead (start);
            if (*p++ != ',')
                return false;
        }
    }

    const char* const begin;
    const char* p;
    const bool lenient;
    std::vector<std::pair<const char*, const char*>> unreadable;
};
} // namespace

bool isAcceptable (const juce::String& text)
{
    return Grammar (text.toRawUTF8(), false).document();
}

juce::var parse (const juce::String& text, size_t maxBytes)
{
    juce::var result;
    if (text.isEmpty() || text.getNumBytesAsUTF8() > maxBytes || !isAcceptable (text) ||
        juce::JSON::parse (text, result).failed())
        return {};
    return result;
}

juce::var parseReadable (const juce::String& text, size_t maxBytes)
{
    if (text.isEmpty() || text.getNumBytesAsUTF8() > maxBytes)
        return {};
    Grammar grammar (text.toRawUTF8(), true);
    juce::var result;
    if (!grammar.document() || juce::JSON::parse (grammar.readableText(), result).failed())
        return {};
    return result;
}

std::optional<juce::int64> wholeNumber (const juce::var& value, juce::int64 max)
{
    if (max < 0)
        return std::nullopt;
    if (value.isInt() || value.isInt64())
    {
        const auto n = (juce::int64)value;
        return n >= 0 && n <= max ? std::optional<juce::int64> (n) : std::nullopt;
    }
    if (!value.isDouble())
        return std::nullopt;
    // Compared as doubles before any conversion: 2^63 and above (and NaN) never reach the cast.
    const auto d = (double)value;
    if (!(d >= 0.0 && d < 9223372036854775808.0) || std::floor (d) != d)
        return std::nullopt;
    const auto n = (juce::int64)d;
    return n <= max ? std::optional<juce::int64> (n) : std::nullopt;
}

std::optional<juce::String> textOf (const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);
    if (size > (size_t)std::numeric_limits<int>::max() || !StrictUtf8::isValid (bytes, size))
        return std::nullopt;
    if (size == 0)
        return juce::String();
    return juce::String::fromUTF8 (bytes, (int)size);
}
} // namespace BoundedJson
