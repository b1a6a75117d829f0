#pragma once

#include <juce_core/juce_core.h>

#include "public/utils/ServiceRequest.h"

#include <functional>

// The release and firmware service and the version service: where they are, what may be fetched, and
// the one way their replies and files are fetched (bounded, without following redirects).
namespace MaintenanceServices
{
// The configured service roots ("https://host[:port]"); empty when the services are off.
juce::String releaseServiceRoot();
juce::String versionServiceRoot();
// Roots of other hosts that may serve downloads and firmware descriptions.
juce::StringArray downloadRoots();
// Replaces the roots (settings, tests); empty roots switch the services off.
void configure (const juce::String& releaseRoot, const juce::String& versionRoot,
                const juce::StringArray& otherDownloadRoots = {});

// Tests: every request fetched from now on times out at this instead (its deadline, and the transfer's own
// limits on connecting and pauses); 0 gives each its own back.
void setTimeoutForTesting (int milliseconds);

// The longest list or version reply that is parsed.
constexpr size_t maxReplyBytes = 8 * 1024 * 1024;

// True for https on a configured host, or plain http on a configured loopback host (tests); the
// address is read as the transfer library reads it (see ServiceAddress).
bool isAllowed (const juce::URL& url);

// Handed a request while it runs (nullptr afterwards), so that its owner can cancel it.
using StreamTracker = std::function<void (ServiceRequest::Cancellable*)>;

// The body of a GET, at most maxBytes, ended at timeoutMs however slowly it comes; false (and empty)
// on failure, refusal, a longer body or a status other than 200. Text that is not UTF-8 reads as empty.
bool fetch (const juce::URL& url, juce::MemoryBlock& body, int timeoutMs = 30000, int maxBytes = 8 * 1024 * 1024,
            const StreamTracker& track = {});
juce::String fetchText (const juce::URL& url, int timeoutMs = 30000, int maxBytes = 8 * 1024 * 1024,
                        const StreamTracker& track = {});

// No version is longer: a longer text where a version stands is none.
constexpr int maxVersionLength = 64;

// The per-model version reply: read by token positions, but only once it has passed the grammar
// check as JSON; any other reply (an HTML page, a cut-off body) gives empty versions, and so does a
// token longer than any version.
void readModelVersions (const juce::String& reply, bool modelKnown, juce::String& firmware, juce::String& software);

// The per-model reply cut as the framework's tokenizer does with the double quote as break and the
// blank as quote character; a token past the end is empty.
juce::String replyToken (const juce::String& reply, int index);

// The largest release archive that is downloaded.
constexpr juce::int64 maxReleaseBytes = (juce::int64)256 * 1024 * 1024;

// The program-version reply: the last element's "version" and "link"; false when it is not an array.
// The element may give the archive's "size" and "sha256" (-1 and empty when it does not). An element
// whose size is no whole number from 0 to maxReleaseBytes cannot be read, and is passed over.
bool readProgramVersion (const juce::String& reply, juce::String& version, juce::String& link,
                         juce::int64* size = nullptr, juce::String* sha256 = nullptr);

// True when a body matches the size and SHA-256 the service gave (each only when given).
bool matchesGiven (const juce::MemoryBlock& body, juce::int64 size, const juce::String& sha256);
} // namespace MaintenanceServices
