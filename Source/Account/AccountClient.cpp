/*
 * Queues account-service requests on one worker thread, or runs an owner's request on a thread of
 * its own, performs each through ServiceRequest, and hands every reply back to the message thread
 * through handBack. The client and its worker share the heap flag `alive` and the message-thread
 * counter `pending`. `send` raises `pending`; `handBack` lowers it once the client is still alive,
 * and `dropQueued` or `dropQueuedCarrying` lowers it by the number of jobs removed. The destructor
 * clears `alive` before it destroys the worker, so any reply that arrives while the worker shuts
 * down is discarded.
 */
#include "AccountClient.h"

#include "Account/Model/AccountReplies.h"
#include "public/utils/BoundedJson.h"
#include "public/utils/ServiceRequest.h"
#include "public/utils/TaskRunner.h"

#include <algorithm>

namespace
{
// Used only when there is neither a test address nor a value in the environment variable.
const char* const defaultServiceAddress = "https://account.korvalis.example";
// Guards the test address, which is written and read only while it is held.
juce::CriticalSection addressLock;
juce::URL addressForTesting;
// Copied into each client's own time-out when the client is constructed; 0 leaves every request
// its own time-out.
std::atomic<int> newClientsTimeoutMs{0};
} // namespace

// One thread that takes jobs from a FIFO deque and performs them one at a time, in the order they
// were added.
class AccountClient::Worker final : public juce::Thread
{
public:
    // The thread starts here, so the client must already have the members that `timeoutFor` reads
    // when this runs.
    explicit Worker (AccountClient& c) : juce::Thread ("account service"), client (c) { startThread(); }

    ~Worker() override
    {
        // The exit flag is set before the cancel pass. A stream that `setCurrent` registers after
        // that pass then sees the flag and cancels itself.
        signalThreadShouldExit();
        {
            const juce::ScopedLock sl (lock);
            if (current != nullptr)
                current->cancel();
        }
        // Wakes a thread that is parked on an empty queue so that it sees the exit flag; it is
        // then given up to 10 s to finish.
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

    // Removes the waiting jobs that match and returns how many were removed, so the caller can
    // lower `pending` by that number. The job being performed has already been popped and is not
    // affected.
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
        // Covers a stream that starts after the destructor's cancel pass has run.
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
                // Waits until `add` or the destructor signals. A signal given while the queue was
                // being checked is kept until this wait takes it, so no job is missed.
                wake.wait (-1);
                continue;
            }

            // The time-out is read for each job, so a later `setTimeoutForTesting` applies to the
            // jobs that follow. The callback registers the open stream so that shutdown can cancel
            // it.
            auto reply = AccountClient::perform (*job, client.timeoutFor (job->request),
                                                 [this] (ServiceRequest::Cancellable* stream) { setCurrent (stream); });
            // No owner is passed, so the callback depends only on the client still being alive.
            AccountClient::handBack (client.alive, client, std::move (reply), std::move (job->onReply), nullptr);
        }
    }

private:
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

// The order is: test address, then the environment variable, then the built-in default. For
// example, with no test address and the variable unset, the default is returned.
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

AccountClient::Reply AccountClient::perform (const Job& job, int timeoutMs,
                                             const std::function<void (ServiceRequest::Cancellable*)>& track)
{
    Reply reply;
    // Leading slashes are stripped from the request path before it is appended. For example, a
    // base with an empty sub-path and "/api/v2/auth/login" gives "api/v2/auth/login".
    auto url = job.address.withNewSubPath (job.address.getSubPath() + job.request.path.trimCharactersAtStart ("/"));
    // `names` and `values` are parallel arrays filled by `field`, so index i pairs them, in the
    // order the fields were added.
    for (int i = 0; i < job.request.names.size(); ++i)
        url = url.withParameter (job.request.names[i], job.request.values[i]);

    ServiceRequest::Options options;
    options.post = job.request.post;
    options.extraHeaders = job.request.extraHeaders;
    options.timeoutMs = timeoutMs;
    // A reply longer than any the service sends is refused.
    options.maxBytes = (size_t)AccountReplies::maxReplyBytes;
    // The only root passed is the service's own address, without parameters.
    options.allowedRoots.add (job.address.toString (false));

    const auto result = ServiceRequest::perform (url, options, track);
    // `status` is copied even when the transfer did not complete; the body is read only when it
    // did.
    reply.connected = result.isComplete();
    reply.status = result.status;
    // A body that is no UTF-8 text is no reply of the service: it reads as empty.
    if (reply.connected)
        reply.body = BoundedJson::textOf (result.body.getData(), result.body.getSize()).value_or (juce::String());
    return reply;
}

void AccountClient::handBack (const std::shared_ptr<bool>& alive, AccountClient& client, Reply reply, Callback onReply,
                              std::shared_ptr<ServiceRequest::Stopper> owner)
{
    // The lambda keeps its own copy of `alive`, so the flag outlives the client. `client` is
    // captured by reference and is touched only after the flag has been checked.
    juce::MessageManager::callAsync (
        [alive, &client, reply = std::move (reply), onReply = std::move (onReply), owner = std::move (owner)]
        {
            // The flag is only read and cleared on the message thread.
            if (!*alive)
                return;
            // Lowered even when a stopped owner's callback is skipped, so `pending` still matches
            // the number of requests sent.
            --client.pending;
            if (onReply && (owner == nullptr || !owner->isStopped()))
                onReply (reply);
        });
}

int AccountClient::timeoutFor (const AccountRequest& request) const
{
    // For example, with a test time-out of 200 every request waits 200 ms; with 0, a code request
    // keeps its own 5000 ms.
    return testTimeoutMs > 0 ? testTimeoutMs.load() : request.timeoutMs;
}

void AccountClient::setTimeoutOfNewClientsForTesting (int milliseconds)
{
    newClientsTimeoutMs = milliseconds;
}

// `testTimeoutMs` is initialised before the body creates the worker whose thread reads it.
AccountClient::AccountClient (juce::URL address)
    : serviceAddress (std::move (address)), testTimeoutMs (newClientsTimeoutMs.load())
{
    worker = std::make_unique<Worker> (*this);
}

AccountClient::~AccountClient()
{
    // Clearing the flag first makes every reply still queued for the message thread return early
    // instead of reaching a client that is being destroyed.
    JUCE_ASSERT_MESSAGE_THREAD
    *alive = false;
    worker = nullptr;
}

void AccountClient::send (const AccountRequest& request, Callback onReply, Kind kind)
{
    // Counted from this point until `handBack` or a drop removes it.
    JUCE_ASSERT_MESSAGE_THREAD
    ++pending;
    worker->add ({request, serviceAddress, std::move (onReply), kind});
}

void AccountClient::send (const std::shared_ptr<ServiceRequest::Stopper>& owner, const AccountRequest& request,
                          Callback onReply)
{
    JUCE_ASSERT_MESSAGE_THREAD
    jassert (owner != nullptr);
    ++pending;
    // What the thread needs is copied: it may outlive the client, and never reaches it.
    auto job = std::make_shared<Job> (Job{request, serviceAddress, std::move (onReply), Kind::kept});
    // The time-out is read here, on the message thread. The client is used only through
    // `handBack`, after the `alive` check.
    auto run = [job, owner, alive = alive, &client = *this, timeoutMs = timeoutFor (request)]
    {
        // An owner gone before the thread came to it sends nothing.
        const auto reply = owner->isStopped() ? Reply{} : perform (*job, timeoutMs, owner->tracker());
        handBack (alive, client, reply, std::move (job->onReply), owner);
    };
    // If no thread can be started, an empty reply (not connected) is handed back, so the callback
    // still runs and `pending` is still lowered.
    if (!TaskRunner::startThread (run))
        handBack (alive, *this, {}, std::move (job->onReply), owner);
}

void AccountClient::dropQueued (Kind kind)
{
    JUCE_ASSERT_MESSAGE_THREAD
    pending -= worker->drop ([kind] (const Job& j) { return j.kind == kind; });
}

void AccountClient::dropQueuedCarrying (const juce::String& token)
{
    // Matches either a "token" field or the refresh request's "Authorization" field.
    JUCE_ASSERT_MESSAGE_THREAD
    pending -= worker->drop ([&token] (const Job& j) { return j.request.carriesToken (token); });
}
