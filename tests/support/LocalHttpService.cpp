#include "LocalHttpService.h"

#include <chrono>

namespace
{
// Fields in the order they were sent: the server's own map sorts them by name.
std::vector<std::pair<std::string, std::string>> splitForm (const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> fields;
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
    return question == std::string::npos ? std::string() : target.substr (question + 1);
}

bool isForm (const httplib::Request& req)
{
    return req.get_header_value ("Content-Type").rfind ("application/x-www-form-urlencoded", 0) == 0;
}
} // namespace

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
        record (req);
        handler (req, res);
    };
}

bool LocalHttpService::start()
{
    if (thread.joinable())
        return true;

    port = server->bind_to_any_port ("127.0.0.1");
    if (port <= 0)
        return false;

    {
        std::lock_guard<std::mutex> guard (lock);
        stopping = false;
    }
    // The socket already listens: a request made before the loop runs waits in the backlog.
    thread = std::thread ([this] { server->listen_after_bind(); });

    // stop() only acts on a running server, so wait until the loop has said it runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (5);
    while (!server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return server->is_running();
}

void LocalHttpService::stop()
{
    {
        std::lock_guard<std::mutex> guard (lock);
        stopping = true;
        ++releaseGeneration;
    }
    changed.notify_all();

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
    auto taken = std::move (log);
    log.clear();
    return taken;
}

int LocalHttpService::receivedCount (const std::string& path) const
{
    std::lock_guard<std::mutex> guard (lock);
    int count = 0;
    for (auto& entry : log)
        count += entry.path == path ? 1 : 0;
    return count;
}

void LocalHttpService::holdReply()
{
    std::unique_lock<std::mutex> guard (lock);
    const auto generation = releaseGeneration;
    ++held;
    changed.notify_all();
    changed.wait (guard, [&] { return stopping || releaseGeneration != generation; });
    --held;
}

void LocalHttpService::releaseHeldReplies()
{
    {
        std::lock_guard<std::mutex> guard (lock);
        ++releaseGeneration;
    }
    changed.notify_all();
}

int LocalHttpService::heldReplies() const
{
    std::lock_guard<std::mutex> guard (lock);
    return held;
}

bool LocalHttpService::waitForHeldReplies (int n, int boundMilliseconds) const
{
    std::unique_lock<std::mutex> guard (lock);
    return changed.wait_for (guard, std::chrono::milliseconds (boundMilliseconds), [&] { return held >= n; });
}

void LocalHttpService::replyJson (httplib::Response& res, const std::string& json)
{
    res.set_content (json, "application/json");
}

void LocalHttpService::replyHtmlErrorPage (httplib::Response& res)
{
    res.status = 502;
    res.set_content ("<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>Bad Gateway</title></head>\n"
                     "<body><h1>Bad Gateway</h1></body>\n</html>\n",
                     "text/html");
}

void LocalHttpService::replyTruncated (httplib::Response& res, const std::string& body, size_t bytesSent)
{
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
    for (int i = 0; i < 512; ++i)
        lines += "X-Flood: " + std::to_string (i) + "\r\n";
    res.set_content_provider ((size_t)1 << 40, "text/plain",
                              [this, bytes, lines] (size_t offset, size_t, httplib::DataSink& sink)
                              {
                                  if (offset == 0)
                                      return sink.write ("HTTP/1.1 200 OK\r\n", 17);
                                  if (offset < bytes)
                                      return sink.write (lines.data(), std::min (lines.size(), bytes - offset));
                                  holdReply();
                                  return false;
                              });
}
