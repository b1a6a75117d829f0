#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// A request to a service with its reply read as a stream; redirects are never followed. On Linux it
// runs on libcurl, opened at the first request, and waits on the transfer's sockets: the framework's
// own stream there sleeps a tenth of a second before every request. Elsewhere it is the framework's.
class ServiceStream
{
public:
    // A POST sends the address's parameters as a form; connecting, and any pause in the reply, end
    // after timeoutMs.
    ServiceStream (const juce::URL& url, bool post, const juce::String& extraHeaders, int timeoutMs);
    ~ServiceStream();

    // Sends the request and waits for the first bytes of the reply or its end. False only when the
    // request could not be made or was cancelled: a failed transfer shows in isError().
    bool connect();
    int getStatusCode();
    // As the service announced it; -1 when it did not.
    juce::int64 getTotalLength();
    // Waits for up to `bytes` of the reply; 0 at its end, on an error or once cancelled.
    int read (void* destination, int bytes);
    bool isExhausted();
    bool isError() const;
    // From any thread: the transfer stops, and what it was waiting for returns.
    void cancel();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (ServiceStream)
};
