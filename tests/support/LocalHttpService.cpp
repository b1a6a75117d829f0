/*
 * Runs an httplib server on a free loopback port in its own thread and records every routed
 * request before its handler answers. It offers replies that break HTTP on purpose: cut short,
 * trickled, stalled or flooded with headers. A handler can hold its reply in holdReply until a
 * test releases all holds or one path's, or until stop(); meanwhile it watches whether the client
 * closes the connection. One mutex guards the log, the hold counters and the release generations,
 * and one condition variable wakes every waiter. It relies on Linux's /proc/self/fd, POLLRDHUP and
 * pipe2.
 */
#include "LocalHttpService.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// The connection whose request the server's thread is answering, for a held reply to watch.
struct Answering
{
    // Set by the recorded wrapper on the thread that serves a request, and read by holdReply on
    // that same thread, from the handler or from a content provider.
    int servicePort = -1, clientPort = -1;
    std::string path;
};
thread_local Answering answering;

// Only IPv4 addresses give a port; anything else gives -1, which matches no connection.
int portOf (const sockaddr_storage& address)
{
    return address.ss_family == AF_INET ? ntohs (reinterpret_cast<const sockaddr_in&> (address).sin_port) : -1;
}

// The service's end of a loopback connection, found by its two ports among this process's descriptors (the
// client's end, in the same process, has them the other way round); -1 when none.
int serviceEndOf (const Answering& connection)
{
    auto* folder = opendir ("/proc/self/fd");
    if (folder == nullptr)
        return -1;
    int found = -1;
    while (auto* entry = readdir (folder))
    {
        const int fd = std::atoi (entry->d_name);
        sockaddr_storage address{};
        socklen_t size = sizeof (address);
        // For service port 40000 and client port 51234, the service's socket has local port 40000
        // and peer 51234; the client's own socket (local 51234) and the listening socket, which
        // has no peer, are skipped, as are names starting with a dot.
        if (entry->d_name[0] == '.' || getsockname (fd, (sockaddr*)&address, &size) != 0 ||
            portOf (address) != connection.servicePort)
            continue;
        size = sizeof (address);
        if (getpeername (fd, (sockaddr*)&address, &size) == 0 && portOf (address) == connection.clientPort)
        {
            found = fd;
            break;
        }
    }
    closedir (folder);
    return found;
}

// Waits until the client closes the connection (true) or the wake pipe has a byte (false). A client that
// sends more instead is no close: the wait then goes on for the wake alone.
bool clientCloses (int socket, int wake)
{
    // watching tells whether the socket is still polled; it is dropped once the client has sent
    // data.
    for (bool watching = true;;)
    {
        pollfd fds[] = {{wake, POLLIN, 0}, {socket, (short)(POLLIN | POLLRDHUP), 0}};
        if (poll (fds, watching ? 2 : 1, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (fds[0].revents != 0)
            return false;
        // A hang-up or an error on the socket counts as the client closing.
        if ((fds[1].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
            return true;
        if ((fds[1].revents & POLLIN) != 0)
        {
            char byte = 0;
            // Peeks one byte without taking it or blocking: 0 means an orderly close, and a real
            // error counts as a close too.
            const auto n = recv (socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                return true;
            // Pending data would make poll return at once every time, so from then on only the
            // wake pipe ends the wait.
            watching = n < 0;
        }
    }
}

// Fields in the order they were sent: the server's own map sorts them by name.
std::vector<std::pair<std::string, std::string>> splitForm (const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> fields;
    // Splits on '&' alone and skips empty pieces; a piece without '=' gives its whole text as name
    // and an empty value, so "a=1&&b=x%20y" gives (a, 1) and (b, x y).
    for (auto& pair : juce::StringArray::fromTokens (juce::String (text), "&", {}))
    {
        if (pair.isEmpty())
            continue;
        const auto name = pair.upToFirstOccurrenceOf ("=", false, false);
        const auto value = pair.fromFirstOccurrenceOf ("=", false, false);
        fields.emplace_back (juce::URL::removeEscapeChars (name).toStdString(),
                             juce::URL::removeEscapeChars (value).toStdString());
    }
    return fields;
}

std::string queryOf (const std::string& target)
{
    const auto question = target.find ('?');
    // "/find?x=1&y=2" gives "x=1&y=2"; a target without '?' gives an empty string.
    return question == std::string::npos ? std::string() : target.substr (question + 1);
}

bool isForm (const httplib::Request& req)
{
    // A prefix test, so a Content-Type that adds a charset after the type still counts as a form.
    return req.get_header_value ("Content-Type").rfind ("application/x-www-form-urlencoded", 0) == 0;
}
} // namespace

// Empty both when the field is absent and when it was sent empty; hasField tells the two apart.
std::string LocalHttpService::Received::field (const std::string& name) const
{
    const auto found = params.find (name);
    return found == params.end() ? std::string() : found->second;
}

bool LocalHttpService::Received::hasField (const std::string& name) const
{
    return params.count (name) > 0;
}

std::string LocalHttpService::Received::header (const std::string& name) const
{
    const auto found = headers.find (name);
    return found == headers.end() ? std::string() : found->second;
}

std::vector<std::string> LocalHttpService::Received::fieldNames() const
{
    std::vector<std::string> names;
    // POST names come from the body whatever its content type, other methods' from the query;
    // duplicates are kept in the order sent.
    const auto& text = method == "POST" ? body : queryText;
    for (auto& field : splitForm (text))
        names.push_back (field.first);
    return names;
}

LocalHttpService::LocalHttpService() : server (std::make_unique<httplib::Server>())
{
    // Small replies go out at once instead of waiting for the peer's delayed acknowledgement.
    server->set_tcp_nodelay (true);
}

LocalHttpService::~LocalHttpService()
{
    stop();
}

void LocalHttpService::onGet (const std::string& pattern, Handler handler)
{
    // Routes must be added before start(); the assertion flags a late registration in debug
    // builds.
    jassert (!isRunning());
    server->Get (pattern, recorded (std::move (handler)));
}

void LocalHttpService::onPost (const std::string& pattern, Handler handler)
{
    jassert (!isRunning());
    server->Post (pattern, recorded (std::move (handler)));
}

// Recorded before the route answers, so tests see what was sent even when the route fails on purpose.
LocalHttpService::Handler LocalHttpService::recorded (Handler handler)
{
    return [this, handler = std::move (handler)] (const httplib::Request& req, httplib::Response& res)
    {
        // Saved so a holdReply later on this thread can find the connection by its two ports.
        answering = {req.local_port, req.remote_port, req.path};
        record (req);
        handler (req, res);
    };
}

bool LocalHttpService::start()
{
    // Already started: the bound port is kept.
    if (thread.joinable())
        return true;

    // Binds a port chosen by the system on the loopback address only; a value of 0 or less means
    // the bind failed.
    port = server->bind_to_any_port ("127.0.0.1");
    if (port <= 0)
        return false;

    {
        std::lock_guard<std::mutex> guard (lock);
        // Cleared here because holdReply treats stopping as a release.
        stopping = false;
    }
    // The socket already listens: a request made before the loop runs waits in the backlog.
    thread = std::thread ([this] { server->listen_after_bind(); });

    // stop() only acts on a running server, so wait until the loop has said it runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    // Spins for at most 5 seconds; false is returned if the loop never reported running.
    while (!server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return server->is_running();
}

void LocalHttpService::stop()
{
    {
        std::lock_guard<std::mutex> guard (lock);
        // Held replies are released before the server stops, so a handler blocked in holdReply
        // returns and the server's worker threads can end before the join.
        stopping = true;
        ++releaseGeneration;
        wakeHeldReplies();
    }
    changed.notify_all();

    // Only a started service has a thread; a second stop, such as the destructor's after an
    // explicit one, only bumps the generation again.
    if (thread.joinable())
    {
        server->stop();
        thread.join();
    }
}

bool LocalHttpService::isRunning() const
{
    return thread.joinable() && server->is_running();
}

juce::String LocalHttpService::getBaseUrl() const
{
    return "http://127.0.0.1:" + juce::String (port);
}

void LocalHttpService::record (const httplib::Request& req)
{
    Received entry;
    entry.method = req.method;
    entry.path = req.path;
    entry.body = req.body;
    entry.queryText = queryOf (req.target);
    entry.headers = req.headers;
    // Query fields are added before body fields, and the body is parsed only for a POST marked as
    // a form.
    for (auto& field : splitForm (entry.queryText))
        entry.params.emplace (field);
    if (req.method == "POST" && isForm (req))
        for (auto& field : splitForm (req.body))
            entry.params.emplace (field);

    {
        std::lock_guard<std::mutex> guard (lock);
        log.push_back (std::move (entry));
    }
    changed.notify_all();
}

std::vector<LocalHttpService::Received> LocalHttpService::received() const
{
    std::lock_guard<std::mutex> guard (lock);
    return log;
}

std::vector<LocalHttpService::Received> LocalHttpService::takeReceived()
{
    std::lock_guard<std::mutex> guard (lock);
    // A moved-from vector is valid but in an unspecified state, so it is cleared to be certainly
    // empty for the requests that follow.
    auto taken = std::move (log);
    log.clear();
    return taken;
}

int LocalHttpService::receivedCount (const std::string& path) const
{
    std::lock_guard<std::mutex> guard (lock);
    int count = 0;
    // Compares the path exactly; the path excludes the query, so "/a?x=1" counts as "/a".
    for (auto& entry : log)
        count += entry.path == path ? 1 : 0;
    return count;
}

void LocalHttpService::holdReply()
{
    // Copied from the thread-local set when this request was recorded.
    const auto connection = answering;
    const int socket = serviceEndOf (connection);
    int wake[2] = {-1, -1};
    // Without the service's socket or a pipe, the client's close is not watched and the hold only
    // waits for a release.
    const bool watched = socket >= 0 && pipe2 (wake, O_CLOEXEC) == 0;

    std::unique_lock<std::mutex> guard (lock);
    // The generations are read on entry, so only a release made after this point frees the hold;
    // with releaseGeneration at 3 here, releaseHeldReplies makes it 4 and released() turns true.
    const auto generation = releaseGeneration;
    const auto pathGeneration = pathReleases[connection.path];
    auto released = [&]
    { return stopping || releaseGeneration != generation || pathReleases[connection.path] != pathGeneration; };
    // Counted before any wait, so waitForHeldReplies sees the hold at once.
    ++held;
    changed.notify_all();
    if (watched)
    {
        // Registered with the generation taken: any release from now on wakes this wait.
        wakeHeld.emplace_back (connection.path, wake[1]);
        if (!released())
        {
            // The lock is dropped while polling so releases and queries go on; a release reaches
            // the poll through the pipe's write end.
            guard.unlock();
            const bool closed = clientCloses (socket, wake[0]);
            guard.lock();
            if (closed)
            {
                ++closedHeld[connection.path];
                changed.notify_all();
            }
        }
        // Removed under the lock, so no later release writes to a closed pipe.
        wakeHeld.erase (std::find (wakeHeld.begin(), wakeHeld.end(), std::make_pair (connection.path, wake[1])));
        close (wake[0]);
        close (wake[1]);
    }
    // Even after the client has closed, the hold lasts until a release or stop; the wait returns
    // at once if one came already.
    changed.wait (guard, released);
    --held;
}

void LocalHttpService::wakeHeldReplies (const std::string* path)
{
    // Runs with the lock held; a null path wakes every watched hold, otherwise only those on that
    // path.
    for (const auto& [heldPath, fd] : wakeHeld)
    {
        if (path != nullptr && heldPath != *path)
            continue;
        // A pipe too full to take it has a byte already.
        const auto written = write (fd, "", 1);
        // The byte sent is the literal's terminating zero; only its arrival matters.
        juce::ignoreUnused (written);
    }
}

void LocalHttpService::releaseHeldReplies()
{
    {
        std::lock_guard<std::mutex> guard (lock);
        // A new generation frees every hold in progress, whatever its path.
        ++releaseGeneration;
        wakeHeldReplies();
    }
    changed.notify_all();
}

void LocalHttpService::releaseHeldReplies (const std::string& path)
{
    {
        std::lock_guard<std::mutex> guard (lock);
        // Bumping this path's count frees only the holds on that path; holds on other paths keep
        // waiting.
        ++pathReleases[path];
        wakeHeldReplies (&path);
    }
    changed.notify_all();
}

int LocalHttpService::closedWhileHeld (const std::string& path) const
{
    std::lock_guard<std::mutex> guard (lock);
    const auto found = closedHeld.find (path);
    // Counts only holds that could watch their connection.
    return found == closedHeld.end() ? 0 : found->second;
}

int LocalHttpService::heldReplies() const
{
    std::lock_guard<std::mutex> guard (lock);
    return held;
}

bool LocalHttpService::waitForHeldReplies (int n, int boundMilliseconds) const
{
    std::unique_lock<std::mutex> guard (lock);
    // True as soon as at least n replies are held, false if the bound passes first.
    return changed.wait_for (guard, std::chrono::milliseconds (boundMilliseconds), [&] { return held >= n; });
}

void LocalHttpService::replyJson (httplib::Response& res, const std::string& json)
{
    res.set_content (json, "application/json");
}

void LocalHttpService::replyHtmlErrorPage (httplib::Response& res)
{
    // A 502 with an HTML page, for clients that expect JSON.
    res.status = 502;
    res.set_content ("<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>Bad Gateway</title></head>\n"
                     "<body><h1>Bad Gateway</h1></body>\n</html>\n",
                     "text/html");
}

void LocalHttpService::replyTruncated (httplib::Response& res, const std::string& body, size_t bytesSent)
{
    // For a 100-byte body and bytesSent 40, the reply announces 100 bytes, sends 40 and closes; a
    // bytesSent past the body is cut to its size.
    const auto part = body.substr (0, std::min (bytesSent, body.size()));
    const auto announced = body.size();
    res.body.clear(); // a body set earlier would be sent instead
    res.set_content_provider (announced, "application/json",
                              [part] (size_t offset, size_t, httplib::DataSink& sink)
                              {
                                  if (offset == 0 && !part.empty())
                                      sink.write (part.data(), part.size());
                                  return false; // abandons the reply: the connection closes early
                              });
}

void LocalHttpService::replyTrickled (httplib::Response& res, const std::string& body, size_t bytesPerStep, int pauseMs)
{
    res.body.clear();
    res.set_content_provider (body.size(), "application/json",
                              [this, body, bytesPerStep, pauseMs] (size_t offset, size_t, httplib::DataSink& sink)
                              {
                                  {
                                      // The service's own pace: a stop ends the wait and the reply.
                                      std::unique_lock<std::mutex> guard (lock);
                                      // The first step goes out at once; each later one waits
                                      // pauseMs, or ends the reply if stop() runs. A 10-byte body
                                      // at 4 bytes a step is written as 4, 4 and 2 bytes, with two
                                      // pauses.
                                      if (offset > 0 && changed.wait_for (guard, std::chrono::milliseconds (pauseMs),
                                                                          [this] { return stopping; }))
                                          return false;
                                  }
                                  const auto step = std::min (bytesPerStep, body.size() - offset);
                                  return sink.write (body.data() + offset, step);
                              });
}

void LocalHttpService::replyStalled (httplib::Response& res, const std::string& body, size_t bytesFirst)
{
    const auto first = std::min (bytesFirst, body.size());
    res.body.clear();
    res.set_content_provider (body.size(), "application/json",
                              [this, body, first] (size_t offset, size_t, httplib::DataSink& sink)
                              {
                                  // For a 100-byte body and bytesFirst 30, 30 bytes go out, the
                                  // reply holds, and the other 70 follow on release; with 0, the
                                  // hold comes before any byte.
                                  if (offset == 0 && first > 0)
                                      return sink.write (body.data(), first);
                                  holdReply();
                                  return sink.write (body.data() + offset, body.size() - offset);
                              });
}

void LocalHttpService::replyHeaderFlood (httplib::Response& res, size_t bytes)
{
    // An interim reply first: the client reads what follows it, written raw, as the real reply's headers.
    res.status = 100;
    res.body.clear();
    std::string lines;
    // 512 numbered lines make the pattern; each write starts again at its first line.
    for (int i = 0; i < 512; ++i)
        lines += "X-Flood: " + std::to_string (i) + "\r\n";
    // The announced length is huge, so the provider keeps being called until it returns false.
    res.set_content_provider ((size_t)1 << 40, "text/plain",
                              [this, bytes, lines] (size_t offset, size_t, httplib::DataSink& sink)
                              {
                                  if (offset == 0)
                                      return sink.write ("HTTP/1.1 200 OK\r\n", 17);
                                  if (offset < bytes)
                                      return sink.write (lines.data(), std::min (lines.size(), bytes - offset));
                                  // Once the limit is reached the reply holds until released, then
                                  // ends.
                                  holdReply();
                                  return false;
                              });
}
