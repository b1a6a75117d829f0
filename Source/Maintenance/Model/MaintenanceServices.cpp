/*
 * Holds the service roots behind one lock and sends every fetch through ServiceRequest, with those
 * roots as the allowed list, a byte cap, and a timeout that tests can override. Text replies must
 * be UTF-8. Version replies must parse as JSON, and are then read either by token positions after
 * splitting on quotes (per model) or as an array of elements (program version). Downloaded bodies
 * can then be checked against the size and SHA-256 the service gave.
 */
#include "MaintenanceServices.h"

#include "public/utils/BoundedJson.h"
#include "public/utils/DebugOutput.h"
#include "public/utils/ServiceAddress.h"
#include "public/utils/ServiceRequest.h"

#include <juce_cryptography/juce_cryptography.h>

#include <atomic>

namespace
{
// The lock guards the three root settings; the test timeout is atomic instead, because fetch reads
// it without taking the lock.
juce::CriticalSection lock;
juce::String releaseRoot = "https://release.korvalis.example", versionRoot = "https://version.korvalis.example";
juce::StringArray otherRoots;
std::atomic<int> testTimeoutMs{0};

// A copy taken under the lock, so a configure call during a fetch cannot change the list
// mid-request; the release and version roots come first, then the others.
juce::StringArray configuredRoots()
{
    const juce::ScopedLock sl (lock);
    juce::StringArray roots (releaseRoot, versionRoot);
    roots.addArray (otherRoots);
    return roots;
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

void setTimeoutForTesting (int milliseconds)
{
    testTimeoutMs = milliseconds;
}

bool isAllowed (const juce::URL& url)
{
    // The address as a GET hands it to the transfer library.
    return ServiceAddress::isAllowed (url.toString (true), configuredRoots());
}

bool fetch (const juce::URL& url, juce::MemoryBlock& body, int timeoutMs, int maxBytes, const StreamTracker& track)
{
    body.reset();
    ServiceRequest::Options options;
    // Any positive test timeout replaces the caller's; 0 or less leaves the caller's own.
    options.timeoutMs = testTimeoutMs > 0 ? testTimeoutMs.load() : timeoutMs;
    // A negative cap becomes 0 instead of wrapping to a huge size_t.
    options.maxBytes = (size_t)juce::jmax (0, maxBytes);
    options.allowedRoots = configuredRoots();
    auto result = ServiceRequest::perform (url, options, track);
    // An incomplete transfer or a status other than 200 leaves the body empty, because it was
    // reset above.
    if (!result.isComplete() || result.status != 200)
        return false;
    body = std::move (result.body);
    return true;
}

juce::String fetchText (const juce::URL& url, int timeoutMs, int maxBytes, const StreamTracker& track)
{
    juce::MemoryBlock body;
    if (!fetch (url, body, timeoutMs, maxBytes, track))
        return {};
    const auto text = BoundedJson::textOf (body.getData(), body.getSize());
    if (!text.has_value())
        debugOutput ("reply refused: not UTF-8 text");
    return text.value_or (juce::String());
}

void readModelVersions (const juce::String& reply, bool modelKnown, juce::String& firmware, juce::String& software)
{
    // The parse only decides whether the reply is read at all; the versions still come from token
    // positions.
    const bool isJson = !BoundedJson::parse (reply, maxReplyBytes).isVoid();
    if (!isJson && reply.isNotEmpty())
        debugOutput ("version reply refused: not JSON");
    auto version = [&] (int index)
    {
        auto token = isJson ? replyToken (reply, index) : juce::String();
        if (token.length() <= maxVersionLength)
            return token;
        debugOutput ("version reply refused: token " + juce::String (index) + " is no version");
        return juce::String();
    };
    // Example: {"a":"1","b":"2"} splits into {, a, :, 1, comma, b, :, 2, } so index 3 is "1" and
    // index 7 is "2".
    firmware = modelKnown ? version (3) : juce::String();
    software = version (7);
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
    const auto parsed = BoundedJson::parse (reply, maxReplyBytes);
    const auto* array = parsed.getArray();
    if (array == nullptr)
        return false;
    // Cleared so that an array with no readable element gives an empty version while still
    // returning true; link, size and sha256 then keep whatever they held before.
    version = {};
    for (auto& element : *array)
    {
        // An element without "size" reads as -1; each readable element overwrites the one before,
        // so the last readable one wins.
        const auto givenSize = element.hasProperty ("size")
                                   ? BoundedJson::wholeNumber (element["size"], maxReleaseBytes)
                                   : std::optional<juce::int64> (-1);
        if (!givenSize.has_value())
            continue;
        version = element["version"].toString();
        link = element["link"].toString();
        if (size != nullptr)
            *size = *givenSize;
        if (sha256 != nullptr)
            *sha256 = element["sha256"].toString();
    }
    return true;
}

bool matchesGiven (const juce::MemoryBlock& body, juce::int64 size, const juce::String& sha256)
{
    // A negative size means none was given, and an empty hash skips the hash check; hex digits are
    // compared without regard to case.
    if (size >= 0 && (juce::int64)body.getSize() != size)
        return false;
    return sha256.isEmpty() || juce::SHA256 (body).toHexString().equalsIgnoreCase (sha256);
}
} // namespace MaintenanceServices
