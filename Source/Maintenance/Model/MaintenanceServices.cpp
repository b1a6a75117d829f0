#include "MaintenanceServices.h"

#include <juce_cryptography/juce_cryptography.h>

namespace
{
juce::CriticalSection lock;
juce::String releaseRoot = "https://release.korvalis.example", versionRoot = "https://version.korvalis.example";
juce::StringArray otherRoots;

int portOf (const juce::URL& url)
{
    if (const int port = url.getPort(); port > 0)
        return port;
    return url.getScheme() == "https" ? 443 : 80;
}

bool sameOrigin (const juce::URL& a, const juce::URL& b)
{
    return a.getScheme() == b.getScheme() && a.getDomain().equalsIgnoreCase (b.getDomain()) && portOf (a) == portOf (b);
}

bool isLoopback (const juce::String& host)
{
    return host == "localhost" || host.startsWith ("127.") || host == "[::1]" || host == "::1";
}
} // namespace

namespace MaintenanceServices
{
juce::String releaseServiceRoot()
{
    const juce::ScopedLock sl (lock);
    return releaseRoot;
}

juce::String versionServiceRoot()
{
    const juce::ScopedLock sl (lock);
    return versionRoot;
}

juce::StringArray downloadRoots()
{
    const juce::ScopedLock sl (lock);
    return otherRoots;
}

void configure (const juce::String& release, const juce::String& version, const juce::StringArray& others)
{
    const juce::ScopedLock sl (lock);
    releaseRoot = release;
    versionRoot = version;
    otherRoots = others;
}

bool isAllowed (const juce::URL& url)
{
    juce::StringArray roots;
    {
        const juce::ScopedLock sl (lock);
        roots.add (releaseRoot);
        roots.add (versionRoot);
        roots.addArray (otherRoots);
    }
    for (auto& root : roots)
    {
        if (root.isEmpty())
            continue;
        const juce::URL r (root);
        const bool secure = r.getScheme() == "https" || (r.getScheme() == "http" && isLoopback (r.getDomain()));
        if (secure && sameOrigin (r, url))
            return true;
    }
    return false;
}

bool fetch (const juce::URL& url, juce::MemoryBlock& body, int timeoutMs, int maxBytes)
{
    body.reset();
    if (!isAllowed (url))
        return false;
    // Redirects are not followed: they could lead off the configured hosts.
    auto stream = url.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                             .withConnectionTimeoutMs (timeoutMs)
                                             .withNumRedirectsToFollow (0));
    if (stream == nullptr)
        return false;
    if (auto* web = dynamic_cast<juce::WebInputStream*> (stream.get()); web != nullptr && web->getStatusCode() != 200)
        return false;
    if (stream->readIntoMemoryBlock (body, (ssize_t)maxBytes + 1) > (size_t)maxBytes || !stream->isExhausted())
    {
        body.reset();
        return false;
    }
    return true;
}

juce::String fetchText (const juce::URL& url, int timeoutMs, int maxBytes)
{
    juce::MemoryBlock body;
    return fetch (url, body, timeoutMs, maxBytes) ? body.toString() : juce::String();
}

juce::String replyToken (const juce::String& reply, int index)
{
    juce::StringArray tokens;
    tokens.addTokens (reply, "\"", " ");
    return tokens[index];
}

bool readProgramVersion (const juce::String& reply, juce::String& version, juce::String& link, juce::int64* size,
                         juce::String* sha256)
{
    const auto parsed = juce::JSON::parse (reply);
    const auto* array = parsed.getArray();
    if (array == nullptr)
        return false;
    version = {};
    for (auto& element : *array)
    {
        version = element["version"].toString();
        link = element["link"].toString();
        if (size != nullptr)
            *size = element.hasProperty ("size") ? (juce::int64)element["size"] : -1;
        if (sha256 != nullptr)
            *sha256 = element["sha256"].toString();
    }
    return true;
}

bool matchesGiven (const juce::MemoryBlock& body, juce::int64 size, const juce::String& sha256)
{
    if (size >= 0 && (juce::int64)body.getSize() != size)
        return false;
    return sha256.isEmpty() || juce::SHA256 (body).toHexString().equalsIgnoreCase (sha256);
}
} // namespace MaintenanceServices
