#include "BoundedJson.h"

#include "StrictUtf8.h"

#include <cmath>
#include <cstdint>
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
    // cannot read, or one nested past the depth bound, is noted to be read as null, and the rest goes on.
    Grammar (const char* text, bool lenientValues) : begin (text), p (text), lenient (lenientValues) {}

    // The framework's parser takes an object or an array only.
    bool document()
    {
        skipBlanks();
        return (*p == '{' || *p == '[') && value (0) && (skipBlanks(), *p == 0);
    }

    // The text as the framework's parser is to read it: every value noted as unreadable replaced by
    // null, every escaped surrogate pair by its character. The parser would write each half of a pair
    // as a character of its own, which is no UTF-8.
    juce::String readableText() const
    {
        std::string text;
        const char* from = begin;
        for (auto& r : replaced)
        {
            text.append (from, r.start);
            text += r.with;
            from = r.end;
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
        unreadable // an escaped zero (the framework's parser ends the string there and fails), or half a pair
    };

    struct Replacement
    {
        const char* start;
        const char* end;
        std::string with;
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
        while (!replaced.empty() && replaced.back().start >= start)
            replaced.pop_back();
        replaced.push_back ({start, p, "null"});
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

    // The four hexadecimal digits at `at`, or -1; reads no further than the first that is none.
    static int hexUnit (const char* at)
    {
        int unit = 0;
        for (int i = 0; i < 4; ++i)
        {
            const auto digit = juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char)at[i]);
            if (digit < 0)
                return -1;
            unit = unit * 16 + digit;
        }
        return unit;
    }

    static bool isHighSurrogate (int unit) { return unit >= 0xd800 && unit <= 0xdbff; }
    static bool isLowSurrogate (int unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

    static std::string utf8Of (std::uint32_t c)
    {
        return {(char)(0xf0 | (c >> 18)), (char)(0x80 | ((c >> 12) & 0x3f)), (char)(0x80 | ((c >> 6) & 0x3f)),
                (char)(0x80 | (c & 0x3f))};
    }

    Text string()
    {
        if (*p++ != '"')
            return Text::malformed;
        const auto* start = p;
        bool readable = true;
        while (*p != '"')
        {
            if ((unsigned char)*p < 0x20)
                return Text::malformed;
            if (*p == '\\')
            {
                const auto* escape = p++;
                if (*p == 'u')
                {
                    const auto unit = hexUnit (p + 1);
                    if (unit < 0)
                        return Text::malformed;
                    p += 4;
                    const auto low = isHighSurrogate (unit) && p[1] == '\\' && p[2] == 'u' ? hexUnit (p + 3) : -1;
                    if (isLowSurrogate (low))
                    {
                        p += 6;
                        replaced.push_back (
                            {escape, p + 1,
                             utf8Of (0x10000u + (std::uint32_t) ((unit - 0xd800) << 10 | (low - 0xdc00)))});
                    }
                    else if (unit == 0 || isHighSurrogate (unit) || isLowSurrogate (unit))
                        readable = false;
                }
                else if (*p == 0 || strchr ("\"\\/bfnrt", *p) == nullptr)
                    return Text::malformed;
            }
            ++p;
        }
        const bool empty = p == start;
        ++p;
        return !readable ? Text::unreadable : empty ? Text::empty : Text::readable;
    }

    // A member's name and its colon.
    Text memberName()
    {
        skipBlanks();
        const auto name = string();
        if (name == Text::malformed)
            return name;
        skipBlanks();
        return *p++ == ':' ? name : Text::malformed;
    }

    // A string, a literal or a number.
    bool scalar()
    {
        const auto* start = p;
        switch (*p)
        {
        case '"':
        {
            const auto text = string();
            return text == Text::unreadable ? cannotRead (start) : text != Text::malformed;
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

    bool value (int depth)
    {
        skipBlanks();
        if (depth >= maxDepth)
            return lenient && tooDeep();
        const auto* start = p;
        const bool wellFormed = *p == '{'   ? members (depth + 1, '}', true)
                                : *p == '[' ? members (depth + 1, ']', false)
                                            : scalar();
        // An entry of the outermost array or object that nests too deep is unreadable as a whole.
        if (wellFormed && depth == 1 && nestedTooDeep)
        {
            nestedTooDeep = false;
            return cannotRead (start);
        }
        return wellFormed;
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
                // The framework's parser asserts on an empty member name.
                const auto name = memberName();
                if (name == Text::malformed)
                    return false;
                readableNames = readableNames && name == Text::readable;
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

    // A value nested past the depth bound: only its grammar is checked, without recursion, so that no
    // nesting can exhaust the stack; the entry holding it is then read as null.
    bool tooDeep()
    {
        std::vector<char> open; // the brackets still to close, innermost last
        for (;;)
        {
            skipBlanks();
            if (*p == '{' || *p == '[')
            {
                open.push_back (*p++ == '{' ? '}' : ']');
                skipBlanks();
                if (*p != open.back())
                {
                    if (open.back() == '}' && memberName() == Text::malformed)
                        return false;
                    continue;
                }
                ++p;
                open.pop_back();
            }
            else if (!scalar())
                return false;

            // After a value: close what ends here, then on to the next.
            for (;;)
            {
                if (open.empty())
                    return nestedTooDeep = true;
                skipBlanks();
                if (*p != open.back())
                    break;
                ++p;
                open.pop_back();
            }
            if (*p++ != ',' || (open.back() == '}' && memberName() == Text::malformed))
                return false;
        }
    }

    const char* const begin;
    const char* p;
    const bool lenient;
    std::vector<Replacement> replaced; // in the order of the text, none inside another
    bool nestedTooDeep = false;        // in the entry being read
};
} // namespace

bool isAcceptable (const juce::String& text)
{
    return Grammar (text.toRawUTF8(), false).document();
}

namespace
{
juce::var read (const juce::String& text, size_t maxBytes, bool lenient)
{
    if (text.isEmpty() || text.getNumBytesAsUTF8() > maxBytes)
        return {};
    Grammar grammar (text.toRawUTF8(), lenient);
    juce::var result;
    if (!grammar.document() || juce::JSON::parse (grammar.readableText(), result).failed())
        return {};
    return result;
}
} // namespace

juce::var parse (const juce::String& text, size_t maxBytes)
{
    return read (text, maxBytes, false);
}

juce::var parseReadable (const juce::String& text, size_t maxBytes)
{
    return read (text, maxBytes, true);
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
