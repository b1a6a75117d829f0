#include "ServiceRequest.h"
#include "ServiceAddress.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace ServiceRequest
{
namespace
{
// Cancels the stream when the deadline passes before the request ends.
class Deadline
{
public:
    Deadline (juce::WebInputStream& s, int milliseconds)
        : stream (s), watcher ([this, milliseconds] { watch (milliseconds); })
    {
    }

    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> guard (lock);
            ended = true;
        }
        changed.notify_all();
        watcher.join();
    }

    bool hasPassed() const { return passed; }

private:
    void watch (int milliseconds)
    {
        std::unique_lock<std::mutex> guard (lock);
        if (!changed.wait_for (guard, std::chrono::milliseconds (milliseconds), [this] { return ended; }))
        {
            passed = true;
            stream.cancel();
        }
    }

    juce::WebInputStream& stream;
    std::mutex lock;
    std::condition_variable changed;
    bool ended = false;
    std::atomic<bool> passed{false};
    std::thread watcher;
};
} // namespace

Result perform (const juce::URL& url, const Options& options, const std::function<void (juce::WebInputStream*)>& track)
{
    Result result;
    // The address exactly as the transfer library will receive it.
    if (!ServiceAddress::isAllowed (url.toString (!options.post), options.allowedRoots))
        return result;

    result.outcome = Result::Outcome::noConnection;
    juce::WebInputStream stream (url, options.post);
    stream.withExtraHeaders (options.extraHeaders)
        .withConnectionTimeout (options.timeoutMs)
        .withNumRedirectsToFollow (0);
    if (track)
        track (&stream);

    juce::MemoryBlock body;
    bool tooLong = false;
    bool passed = false;
    {
        Deadline deadline (stream, options.timeoutMs);
        if (stream.connect (nullptr))
        {
            juce::HeapBlock<char> buffer (16384);
            while (!stream.isExhausted() && !deadline.hasPassed())
            {
                const int n = stream.read (buffer, 16384);
                if (n <= 0)
                    break;
                body.append (buffer, (size_t)n);
                if (body.getSize() > options.maxBytes)
                {
                    tooLong = true;
                    break;
                }
            }
        }
        passed = deadline.hasPassed();
    }
    if (track)
        track (nullptr);

    result.status = stream.getStatusCode();
    if (passed)
        result.outcome = Result::Outcome::pastDeadline;
    else if (tooLong)
        result.outcome = Result::Outcome::tooLong;
    else if (!stream.isError() && stream.isExhausted())
    {
        result.outcome = Result::Outcome::complete;
        result.body = std::move (body);
    }
    return result;
}
} // namespace ServiceRequest
