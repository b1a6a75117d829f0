#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// The one check every outbound request passes. An address is read the way the transfer library reads
// it (scheme, user info, host, port, path); anything it could read another way is refused.
namespace ServiceAddress
{
struct Parts
{
    juce::String scheme; // lower case
    juce::String host;   // lower case; an IPv6 literal without its brackets
    int port = 0;        // the scheme's own port when none is written
    juce::String path;   // from the first "/", "?" or "#" on
};

// Nothing for user info, backslashes, blanks or control characters, an empty or malformed host, a
// port that is not 1..65535, or a scheme other than http and https.
std::optional<Parts> parse (const juce::String& address);

// "localhost", "::1" or 127.0.0.0/8 written as four plain decimal numbers.
bool isLoopbackHost (const juce::String& host);

// True when the address parses, is https (or plain http to a loopback host) and has the scheme, host
// and port of one of the roots. Roots that do not parse, or that are plain http off loopback, allow nothing.
bool isAllowed (const juce::String& address, const juce::StringArray& roots);
} // namespace ServiceAddress
