#pragma once

#include <juce_events/juce_events.h>

#include "Account/Model/AccountRequests.h"
#include "public/utils/ServiceRequest.h"

#include <deque>
#include <functional>
#include <memory>

// Sends the frame's account service requests one after another on its own thread, and those of a window
// that may go before they end each on a thread of its own; hands each reply to its callback on the message
// thread. The message thread never waits for the network. Destroying the client cancels what its queue
// has in flight (an owner's request ends with its owner); no callback runs after that.
class AccountClient
{
public:
    struct Reply
    {
        bool connected = false; // false: no connection, refused address, time-out, or cancelled
        int status = 0;         // as received, even when the body then failed (cut, too long, late)
        juce::String body;      // "" when not connected
    };
    using Callback = std::function<void (const Reply&)>;

    // The service's address: KORVALIS_ACCOUNT_SERVICE when set, else the built-in default.
    static juce::URL configuredAddress();
    // Tests point every client made afterwards at their own service (an empty URL undoes it).
    static void setConfiguredAddressForTesting (const juce::URL& address);

    explicit AccountClient (juce::URL serviceAddress = configuredAddress());
    ~AccountClient();

    // What a queued request is for: a preset list that a newer choice makes pointless may be dropped.
    enum class Kind
    {
        kept,
        presetList
    };

    // Queues the request; the callback runs on the message thread once the reply is read. Requests to
    // another address than https or this machine's plain http are refused without a connection (the
    // callback still runs, with connected false).
    void send (const AccountRequest& request, Callback onReply, Kind kind = Kind::kept);

    // A request of a window, panel or dialog: sent at once on a thread of its own, beside the queue, so that
    // nothing another owner left waits ahead of it. The owner's stop ends it wherever it is (and its callback
    // never runs then); the frame's queue is not touched.
    void send (const std::shared_ptr<ServiceRequest::Stopper>& owner, const AccountRequest& request, Callback onReply);

    // Takes the requests of this kind that still wait for their turn off the queue: they are never
    // sent and their callbacks never run. One already under way goes on.
    void dropQueued (Kind kind);
    // The same for every waiting request that carries this session's token.
    void dropQueuedCarrying (const juce::String& token);

    // Requests queued or in flight whose replies have not been handed back yet (a stopped owner's too, until
    // its request has ended).
    int pendingRequests() const { return pending; }

    // Tests shorten every time-out to this (0 keeps the requests' own).
    void setTimeoutForTesting (int milliseconds) { testTimeoutMs = milliseconds; }
    // The same for every client made afterwards, from its first request on (0 undoes it).
    static void setTimeoutOfNewClientsForTesting (int milliseconds);

private:
    class Worker;
    struct Job
    {
        AccountRequest request;
        juce::URL address;
        Callback onReply;
        Kind kind = Kind::kept;
    };

    // Any thread. The reply and its callback go to the message thread, where the callback runs while the
    // client exists and the owner (if any) has not stopped.
    static void handBack (const std::shared_ptr<bool>& alive, AccountClient& client, Reply reply, Callback onReply,
                          std::shared_ptr<ServiceRequest::Stopper> owner);
    static Reply perform (const Job& job, int timeoutMs,
                          const std::function<void (ServiceRequest::Cancellable*)>& track);
    int timeoutFor (const AccountRequest& request) const;

    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
    juce::URL serviceAddress;
    std::unique_ptr<Worker> worker;
    int pending = 0; // message thread only
    std::atomic<int> testTimeoutMs{0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccountClient)
};
