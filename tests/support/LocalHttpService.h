#pragma once

#include <httplib.h>
#include <juce_core/juce_core.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP service on 127.0.0.1, on a port the system picks, answering from its own threads. Tests
// register routes, start it, point the editor at getBaseUrl() and stop it (or let it go out of scope).
// Routes of several kinds (account, versions, ...) live in their own files and are added to one runner.
class LocalHttpService
{
public:
    using Handler = std::function<void (const httplib::Request&, httplib::Response&)>;

    // One request as it reached the service, for tests that check what the editor sent.
    struct Received
    {
        std::string method, path, body, queryText;
        httplib::Params params; // query fields and form fields alike
        httplib::Headers headers;

        std::string field (const std::string& name) const;
        bool hasField (const std::string& name) const;
        std::string header (const std::string& name) const;
        std::vector<std::string> fieldNames() const; // in the order they were sent
    };

    LocalHttpService();
    ~LocalHttpService();

    // Routes must be registered before start(): the server reads them without a lock.
    void onGet (const std::string& pattern, Handler handler);
    void onPost (const std::string& pattern, Handler handler);

    // Binds 127.0.0.1 on a free port and starts answering; false when no port could be bound.
    bool start();
    // Releases held replies, closes the port and waits for the server's threads. A stopped service
    // refuses connections, which is how tests get "no connection".
    void stop();
    bool isRunning() const;

    int getPort() const { return port; }
    juce::String getBaseUrl() const; // "http://127.0.0.1:<port>"

    std::vector<Received> received() const;
    std::vector<Received> takeReceived(); // and forget them
    int receivedCount (const std::string& path) const;

    // A handler that must answer late calls holdReply(): it returns once the test calls
    // releaseHeldReplies() or the service stops. heldReplies() tells how many wait right now. Meanwhile it
    // watches its connection, for closedWhileHeld().
    void holdReply();
    void releaseHeldReplies();
    // Only the held replies to that path, the others still held.
    void releaseHeldReplies (const std::string& path);
    int heldReplies() const;
    // How many connections to that path their client closed while the reply was held (which it still is,
    // until released).
    int closedWhileHeld (const std::string& path) const;
    // Blocks the caller (the test's own thread) until n handlers are held; false after the bound.
    bool waitForHeldReplies (int n, int boundMilliseconds = 5000) const;

    // Reply helpers for failure modes.
    static void replyJson (httplib::Response& res, const std::string& json);
    static void replyHtmlErrorPage (httplib::Response& res);
    // Announces the whole body's length but sends only its first bytes, then drops the connection.
    static void replyTruncated (httplib::Response& res, const std::string& body, size_t bytesSent);
    // Announces the whole body but sends it a few bytes at a time, pausing between, as a slow service
    // does; a stop ends it early.
    void replyTrickled (httplib::Response& res, const std::string& body, size_t bytesPerStep, int pauseMs);
    // Announces the whole body and sends its first bytes; the rest follows only once the test calls
    // releaseHeldReplies() (or the service stops), so the reply is still arriving at any deadline.
    void replyStalled (httplib::Response& res, const std::string& body, size_t bytesFirst);
    // Header lines without pause, that many bytes of them, and then no end of the headers until the test
    // calls releaseHeldReplies() (or the service stops). The framework's stream takes in such a flood
    // under a lock, for longer the more lines come (about a second for 100 kB here).
    void replyHeaderFlood (httplib::Response& res, size_t bytes);

private:
    Handler recorded (Handler handler);
    void record (const httplib::Request& req);
    // Under the lock; every held reply, or those to one path.
    void wakeHeldReplies (const std::string* path = nullptr);

    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<Received> log;
    int held = 0;
    long releaseGeneration = 0;
    std::map<std::string, long> pathReleases; // releases of one path's held replies
    std::map<std::string, int> closedHeld;
    // A byte into each ends a held reply's watch of its connection (the write ends of their pipes, with the
    // path held).
    std::vector<std::pair<std::string, int>> wakeHeld;
    bool stopping = false;

    JUCE_DECLARE_NON_COPYABLE (LocalHttpService)
};
