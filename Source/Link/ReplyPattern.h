#pragma once

#include "LinkReply.h"
#include "ReceivedMessage.h"

#include <array>

// One condition on a received message: a run of bytes from a position, one of two values, or a value
// that must not be there (a missing position is not equal to anything).
struct Check
{
    enum Kind
    {
        unused,
        run,
        either,
        notEqual
    };

    Kind kind = unused;
    int position = 0;
    int count = 0;
    std::array<juce::uint8, 8> bytes{};

    bool holds (const ReceivedMessage& m) const noexcept
    {
        switch (kind)
        {
        case run:
            for (int i = 0; i < count; ++i)
                if (!m.has ((size_t)(position + i), bytes[(size_t)i]))
                    return false;
            return true;
        case either:
            return m.has ((size_t)position, bytes[0]) || m.has ((size_t)position, bytes[1]);
        case notEqual:
            return !m.has ((size_t)position, bytes[0]);
        case unused:
            break;
        }

        return true;
    }
};

namespace ReplyChecks
{
constexpr int hexDigit (char c)
{
    return c <= '9' ? c - '0' : c - 'A' + 10;
}

// at (3, "5D 01 06"): the bytes 5D 01 06 from position 3 on.
template <size_t N> constexpr Check at (int position, const char (&hex)[N])
{
    static_assert (N % 3 == 0 && N / 3 <= 8, "pairs of hex digits separated by single blanks");
    Check c;
    c.kind = Check::run;
    c.position = position;
    c.count = (int)(N / 3);

    for (size_t i = 0; i < N / 3; ++i)
        c.bytes[i] = (juce::uint8) (hexDigit (hex[3 * i]) * 16 + hexDigit (hex[3 * i + 1]));

    return c;
}

constexpr Check either (int position, juce::uint8 a, juce::uint8 b)
{
    Check c;
    c.kind = Check::either;
    c.position = position;
    c.bytes[0] = a;
    c.bytes[1] = b;
    return c;
}

constexpr Check notAt (int position, juce::uint8 value)
{
    Check c;
    c.kind = Check::notEqual;
    c.position = position;
    c.bytes[0] = value;
    return c;
}

} // namespace ReplyChecks

using CheckSet = std::array<Check, 3>;

inline bool allHold (const CheckSet& checks, const ReceivedMessage& m) noexcept
{
    for (auto& check : checks)
        if (!check.holds (m))
            return false;
    return true;
}

// A reply the parser recognises by up to three checks; positions count the leading F0 as 0.
struct ReplyPattern
{
    LinkReply reply;
    CheckSet checks;

    bool matches (const ReceivedMessage& m) const noexcept { return allHold (checks, m); }
};

// A settings reply of one family, tested right after one of the link's own replies (which decides the
// order when a message matches several). The family decodes it by its place in the family's list.
struct FamilyReply
{
    // What the link does once the reply has filled the family's store.
    enum class Handling
    {
        dump,         // shows the store and announces a Read
        choosingDump, // as a dump; the first one after connecting chooses the family's model, silently
        silent,       // nothing more
        pageValues,   // the model's page shows the values that arrived at once
        scene         // the model's page selects the scene the store names
    };

    LinkReply testedAfter;
    Handling handling;
    CheckSet checks;

    bool matches (const ReceivedMessage& m) const noexcept { return allHold (checks, m); }
};
