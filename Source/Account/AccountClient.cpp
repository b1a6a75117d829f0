#include "AccountClient.h"

#include "Account/Model/AccountReplies.h"
#include "public/utils/BoundedJson.h"
#include "public/utils/ServiceRequest.h"

#include <algorithm>

namespace
{
const char* const defaultServiceAddress = "https://account.korvalis.example";
juce::CriticalSection addressLock;
juce::URL addressForTesting;
} // namespace

class AccountClient::Worker final : public juce::Thread
{
public:
    explicit Worker (AccountClient& c) : juce::Thread ("account service"), client (c) { startThread(); }

    ~Worker() override
    {
        signalThreadShouldExit();
        {
            const juce::ScopedLock sl (lock);
            if (current != nullptr)
                current->cancel();
        }
        wake.signal();
        stopThread (10000);
    }

    void add (Job job)
    {
        {
            const juce::ScopedLock sl (lock);
            jobs.push_back (std::move (job));
        }
        wake.signal();
    }

    int drop (const std::function<bool (const Job&)>& dropped)
    {
        const juce::ScopedLock sl (lock);
        const auto before = jobs.size();
        jobs.erase (std::remove_if (jobs.begin(), jobs.end(), dropped), jobs.end());
        return (int)(before - jobs.size());
    }

    // Called by the client on this thread while it waits for a reply, so a shutdown can cancel it.
    void setCurrent (ServiceRequest::Cancellable* stream)
    {
        const juce::ScopedLock sl (lock);
        current = stream;
        if (stream != nullptr && threadShouldExit())
            stream->cancel();
    }

    void run() override
    {
        while (!threadShouldExit())
        {
            std::optional<Job> job;
            {
                const juce::ScopedLock sl (lock);
                if (!jobs.empty())
                {
                    job = std::move (jobs.front());
                    jobs.pop_front();
                }
            }
            if (!job.has_value())
            {
                wake.wait (-1);
                continue;
            }

            auto reply = std::make_shared<Reply> (perform (*job));
            auto alive = client.alive;
            auto callback = std::move (job->onReply);
            juce::MessageManager::callAsync (
                [alive, reply, callback, &owner = client]
                {
                    // The flag is only read and cleared on the message thread.
                    if (!*alive)
                        return;
                    --owner.pending;
                    if (callback)
                        callback (*reply);
                });
        }
    }

private:
    Reply perform (const Job& job)
    {
        Reply reply;
        auto url = job.address.withNewSubPath (job.address.getSubPath() + job.request.path.trimCharactersAtStart ("/"));
        for (int i = 0; i < job.request.names.size(); ++i)
            url = url.withParameter (job.request.names[i], job.request.values[i]);

        ServiceRequest::Options options;
        options.post = job.request.post;
        options.extraHeaders = job.request.extraHeaders;
        options.timeoutMs = client.testTimeoutMs > 0 ? client.testTimeoutMs.load() : job.request.timeoutMs;
        // A reply longer than any the service sends is refused.
        options.maxBytes = (size_t)AccountReplies::maxReplyBytes;
        options.allowedRoots.add (job.address.toString (false));

        const auto result = ServiceRequest::perform (
            url, options, [this] (ServiceRequest::Cancellable* stream) { setCurrent (stream); });
        reply.connected = result.isComplete();
        reply.status = result.status;
        // A body that is no UTF-8 text is no reply of the service: it reads as empty.
        if (reply.connected)
            reply.body = BoundedJson::textOf (result.body.getData(), result.body.getSize()).value_or (juce::String());
        return reply;
    }

    AccountClient& client;
    juce::CriticalSection lock;
    std::deque<Job> jobs;
    ServiceRequest::Cancellable* current = nullptr;
    juce::WaitableEvent wake;
};

//==============================================================================
void AccountClient::setConfiguredAddressForTesting (const juce::URL& address)
{
    const juce::ScopedLock sl (addressLock);
    addressForTesting = address;
}

juce::URL AccountClient::configuredAddress()
{
    {
        const juce::ScopedLock sl (addressLock);
        if (!addressForTesting.isEmpty())
            return addressForTesting;
    }
    const auto configured = juce::SystemStats::getEnvironmentVariable ("KORVALIS_ACCOUNT_SERVICE", {});
    return juce::URL (configured.isNotEmpty() ? configured : juce::String (defaultServiceAddress));
}

AccountClient::AccountClient (juce::URL address) : serviceAddress (std::move (address))
{
    worker = std::make_unique<Worker> (*this);
}

AccountClient::~AccountClient()
{
    JUCE_ASSERT_MESSAGE_THREAD
    *alive = false;
    worker = nullptr;
}

void AccountClient::send (const AccountRequest& request, Callback onReply, Kind kind)
{
    JUCE_ASSERT_MESSAGE_THREAD
    ++pending;
    worker->add ({request, serviceAddress, std::move (onReply), kind});
}

void AccountClient::dropQueued (Kind kind)
{
    JUCE_ASSERT_MESSAGE_THREAD
    pending -= worker->drop ([kind] (const Job& j) { return j.kind == kind; });
}

void AccountClient::dropQueuedCarrying (const juce::String& token)
{
    JUCE_ASSERT_MESSAGE_THREAD
    pending -= worker->drop ([&token] (const Job& j) { return j.request.carriesToken (token); });
}
