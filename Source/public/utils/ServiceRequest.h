#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The one way a request leaves the program for a service: the address passes ServiceAddress, redirects
// are not followed (they could lead anywhere), the reply is read up to a byte bound, and the whole
// request, reply included, ends at a deadline however slowly the service answers.
namespace ServiceRequest
{
struct Options
{
    bool post = false;
    juce::String extraHeaders;
    // Connecting, and any pause in the reply; also the deadline of the whole request.
    int timeoutMs = 30000;
    size_t maxBytes = 1 << 20;
    // The scheme, host and port a request may go to (see ServiceAddress::isAllowed).
    juce::StringArray allowedRoots;
};

struct Result
{
    enum class Outcome
    {
        refused,      // the address did not pass; nothing was sent
        noConnection, // no connection, or it broke
        tooLong,      // the reply was longer than maxBytes
        pastDeadline, // the reply did not complete in time
        complete
    };
    Outcome outcome = Outcome::refused;
    int status = 0;         // as received, whatever became of the body; 0 or less when none came
    juce::MemoryBlock body; // empty unless complete

    bool isComplete() const { return outcome == Outcome::complete; }
};

// Blocking; run it off the message thread. The stream is handed to track while it exists (nullptr
// afterwards) so that an owner can cancel it on shutdown.
Result perform (const juce::URL& url, const Options& options,
                const std::function<void (juce::WebInputStream*)>& track = {});
} // namespace ServiceRequest
