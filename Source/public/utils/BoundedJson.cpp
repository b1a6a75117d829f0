#include "BoundedJson.h"

#include "StrictUtf8.h"

#include <cstring>

namespace BoundedJson
{
namespace
{
class Grammar
{
public:
    explicit Grammar (const char* text) : p (text) {}

    // The framework's parser takes an object or an array only.
    bool document()
    {
        skipBlanks();
        return (*p == '{' || *p == '[') && value (0) && (skipBlanks(), *p == 0);
    }

private:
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

    bool digits (int most)
    {
        const auto* start = p;
        while (juce::CharacterFunctions::isDigit (*p))
            ++p;
        return p > start && p - start <= most;
    }

    bool number()
    {
        if (*p == '-')
            ++p;
        if (*p == '0')
            ++p;
        else if (!digits (maxIntegerDigits))
            return false;
        if (*p == '.' && (++p, !digits (maxFractionDigits)))
            return false;
        if (*p == 'e' || *p == 'E')
        {
            ++p;
            if (*p == '+' || *p == '-')
                ++p;
            return digits (maxExponentDigits);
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
                    int value = 0;
                    for (int i = 1; i <= 4; ++i)
                    {
                        const auto digit =
                            juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char)p[i]);
                        if (digit < 0)
                            return false;
                        value = value * 16 + digit;
                    }
                    // The framework's parser ends a string at an escaped zero and fails.
                    if (value == 0)
                        return false;
                    p += 4;
                }
                else if (*p == 0 || strchr ("\"\\/bfnrt", *p) == nullptr)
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
        if (depth >= maxDepth)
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
} // namespace

bool isAcceptable (const juce::String& text)
{
    return Grammar (text.toRawUTF8()).document();
}

juce::var parse (const juce::String& text, size_t maxBytes)
{
    juce::var result;
    if (text.isEmpty() || text.getNumBytesAsUTF8() > maxBytes || !isAcceptable (text) ||
        juce::JSON::parse (text, result).failed())
        return {};
    return result;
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
