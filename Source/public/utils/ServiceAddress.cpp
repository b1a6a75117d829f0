/*
 * Splits an address into scheme, host, port and path, and decides whether a request may go to it.
 * parse first scans the whole text for refused characters. It then cuts the text at "://", and
 * again at the first "/", "?" or "#", into scheme, authority and path, and reads the authority
 * either as a bracketed IPv6 literal or as a name with an optional port. isAllowed parses the
 * address and each root, then compares their scheme, host and port, with isLoopbackHost deciding
 * where plain http may go.
 */
#include "ServiceAddress.h"

namespace ServiceAddress
{
namespace
{
bool isHostCharacter (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '-' || c == '.' || c == '_';
}

// Plain decimal, no leading zeros (the resolver would read 010 as octal), 0..255.
bool isOctet (const juce::String& part)
{
    // Examples: "255" passes; "256" fails on value, "010" on its leading zero, "1000" on length,
    // and "" and "1a" on their characters.
    if (part.isEmpty() || part.length() > 3 || !part.containsOnly ("0123456789") ||
        (part.length() > 1 && part[0] == '0'))
        return false;
    return part.getIntValue() <= 255;
}

std::optional<int> portOf (const juce::String& text)
{
    // Five digits at most keeps getIntValue in range. Leading zeros are accepted here, so "080"
    // gives 80, while "0" and "65536" fail the range check.
    if (text.isEmpty() || text.length() > 5 || !text.containsOnly ("0123456789"))
        return std::nullopt;
    const int port = text.getIntValue();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}
} // namespace

std::optional<Parts> parse (const juce::String& address)
{
    // Characters that the transfer library, a resolver or a proxy may each read differently.
    for (auto p = address.getCharPointer(); !p.isEmpty(); ++p)
        if (*p <= ' ' || *p == 0x7f || *p == '\\' || *p > 0x7e)
            return std::nullopt;

    const int schemeEnd = address.indexOf ("://");
    if (schemeEnd <= 0)
        return std::nullopt;
    Parts parts;
    parts.scheme = address.substring (0, schemeEnd).toLowerCase();
    if (parts.scheme != "http" && parts.scheme != "https")
        return std::nullopt;

    const auto rest = address.substring (schemeEnd + 3);
    int authorityEnd = rest.indexOfAnyOf ("/?#");
    if (authorityEnd < 0)
        authorityEnd = rest.length();
    const auto authority = rest.substring (0, authorityEnd);
    parts.path = rest.substring (authorityEnd);
    if (authority.containsChar ('@') || authority.isEmpty())
        return std::nullopt;

    juce::String portText;
    bool hasPort = false;
    if (authority[0] == '[')
    {
        const int close = authority.indexOfChar (']');
        if (close < 0)
            return std::nullopt;
        parts.host = authority.substring (1, close).toLowerCase();
        // Zone ids ("%eth0") and anything but hexadecimal groups are refused.
        if (parts.host.isEmpty() || !parts.host.containsOnly ("0123456789abcdef:.") || !parts.host.containsChar (':'))
            return std::nullopt;
        const auto after = authority.substring (close + 1);
        if (after.isNotEmpty() && after[0] != ':')
            return std::nullopt;
        // "[::1]:" sets hasPort with an empty portText, which portOf refuses; "[::1]" alone takes
        // the scheme's port.
        hasPort = after.isNotEmpty();
        portText = after.substring (1);
    }
    else
    {
        const int colon = authority.indexOfChar (':');
        parts.host = (colon < 0 ? authority : authority.substring (0, colon)).toLowerCase();
        hasPort = colon >= 0;
        // With no colon, colon is -1 and portText is the whole authority, but hasPort is false, so
        // portText is never read.
        portText = authority.substring (colon + 1);
        if (parts.host.isEmpty())
            return std::nullopt;
        for (auto p = parts.host.getCharPointer(); !p.isEmpty(); ++p)
            if (!isHostCharacter (*p))
                return std::nullopt;
    }

    if (hasPort)
    {
        const auto port = portOf (portText);
        if (!port.has_value())
            return std::nullopt;
        parts.port = *port;
    }
    else
    {
        parts.port = parts.scheme == "https" ? 443 : 80;
    }
    return parts;
}

bool isLoopbackHost (const juce::String& host)
{
    if (host == "localhost" || host == "::1")
        return true;
    const auto octets = juce::StringArray::fromTokens (host, ".", "");
    if (octets.size() != 4 || octets[0] != "127")
        return false;
    for (auto& octet : octets)
        if (!isOctet (octet))
            return false;
    return true;
}

bool isAllowed (const juce::String& address, const juce::StringArray& roots)
{
    const auto target = parse (address);
    if (!target.has_value() || (target->scheme == "http" && !isLoopbackHost (target->host)))
        return false;
    for (auto& root : roots)
    {
        const auto r = parse (root);
        if (r.has_value() && r->scheme == target->scheme && r->host == target->host && r->port == target->port)
            return true;
    }
    return false;
}
} // namespace ServiceAddress
