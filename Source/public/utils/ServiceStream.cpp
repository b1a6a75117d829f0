/*
 * Gives the request code one stream interface over two transports: on Linux a libcurl transfer
 * driven step by step, elsewhere the framework's web stream with redirects turned off. On Linux,
 * curl() loads the library and resolves its functions once. Impl puts an easy handle inside a
 * multi handle; its step() drives the transfer while the write callback received() gathers bytes
 * into pending, and read() hands them out from there. connect() must run before status and length
 * are known, so getStatusCode, getTotalLength and read call it first, and it does its work only
 * once. cancel() may come from another thread: it only sets an atomic flag and wakes the poll.
 */
#include "ServiceStream.h"

#if JUCE_LINUX

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace
{
// libcurl's calls, looked up when the first request is made: a program that asks no service never
// loads it, nor the many libraries it brings.
struct Curl
{
    // Each pointer is filled by lookUp from the loaded library; usable is set only when every
    // lookup and the global initialisation have succeeded.
    decltype (&curl_global_init) globalInit = nullptr;
    decltype (&curl_version_info) versionInfo = nullptr;
    decltype (&curl_easy_init) easyInit = nullptr;
    decltype (&curl_easy_setopt) easySetopt = nullptr;
    decltype (&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype (&curl_easy_cleanup) easyCleanup = nullptr;
    decltype (&curl_multi_init) multiInit = nullptr;
    decltype (&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype (&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype (&curl_multi_perform) multiPerform = nullptr;
    decltype (&curl_multi_poll) multiPoll = nullptr;
    decltype (&curl_multi_wakeup) multiWakeup = nullptr;
    decltype (&curl_multi_info_read) multiInfoRead = nullptr;
    decltype (&curl_multi_cleanup) multiCleanup = nullptr;
    decltype (&curl_slist_append) slistAppend = nullptr;
    decltype (&curl_slist_free_all) slistFreeAll = nullptr;
    juce::String userAgent;
    bool usable = false;
};

// A missing symbol leaves the pointer null and returns false, which stops the && chain in curl()
// at the first gap.
template <typename Function> bool lookUp (void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function> (dlsym (library, name));
    return function != nullptr;
}

const Curl& curl()
{
    // A function-local static is initialised once even when several threads make their first
    // request at the same time, so the library is opened and initialised once.
    static const Curl loaded = []
    {
        Curl c;
        // Never unloaded, not even by the program's exit: a name lookup that a quit left behind still
        // returns into libcurl's code on its own thread, at whatever moment it answers.
        constexpr int mode = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
        void* library = dlopen ("libcurl.so.4", mode);
        if (library == nullptr)
            library = dlopen ("libcurl.so", mode);
        if (library == nullptr)
            return c;
        const bool found =
            lookUp (library, c.globalInit, "curl_global_init") &&
            lookUp (library, c.versionInfo, "curl_version_info") && lookUp (library, c.easyInit, "curl_easy_init") &&
            lookUp (library, c.easySetopt, "curl_easy_setopt") &&
            lookUp (library, c.easyGetinfo, "curl_easy_getinfo") &&
            lookUp (library, c.easyCleanup, "curl_easy_cleanup") && lookUp (library, c.multiInit, "curl_multi_init") &&
            lookUp (library, c.multiAddHandle, "curl_multi_add_handle") &&
            lookUp (library, c.multiRemoveHandle, "curl_multi_remove_handle") &&
            lookUp (library, c.multiPerform, "curl_multi_perform") &&
            lookUp (library, c.multiPoll, "curl_multi_poll") && lookUp (library, c.multiWakeup, "curl_multi_wakeup") &&
            lookUp (library, c.multiInfoRead, "curl_multi_info_read") &&
            lookUp (library, c.multiCleanup, "curl_multi_cleanup") &&
            lookUp (library, c.slistAppend, "curl_slist_append") &&
            lookUp (library, c.slistFreeAll, "curl_slist_free_all");
        // Once, before any thread makes a handle.
        if (!found || c.globalInit (CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return c;
        // The user agent becomes "curl/" followed by the library's version text; with no version
        // it stays empty, and Impl then sets none.
        if (const auto* version = c.versionInfo (CURLVERSION_NOW); version != nullptr && version->version != nullptr)
            c.userAgent = juce::String ("curl/") + version->version;
        c.usable = true;
        return c;
    }();
    return loaded;
}

// The form a POST sends: the address's parameters, escaped as in its query.
juce::MemoryBlock formOf (const juce::URL& url)
{
    juce::String form;
    const auto& names = url.getParameterNames();
    const auto& values = url.getParameterValues();
    // Names ["a", "b"] with values ["1", ""] give "a=1&b", since an empty value drops its "=". Any
    // raw post data the address carries follows the form directly.
    for (int i = 0; i < names.size(); ++i)
    {
        if (i > 0)
            form << '&';
        form << juce::URL::addEscapeChars (names[i], true);
        if (values[i].isNotEmpty())
            form << '=' << juce::URL::addEscapeChars (values[i], true);
    }
    juce::MemoryBlock data (form.toRawUTF8(), form.getNumBytesAsUTF8());
    data.append (url.getPostDataAsMemoryBlock().getData(), url.getPostDataAsMemoryBlock().getSize());
    return data;
}
} // namespace

struct ServiceStream::Impl
{
    // When the library is unusable, a handle is missing or any option gathered in set fails, ready
    // stays false. connect() then returns false, and read() returns 0 without calling libcurl.
    Impl (const juce::URL& url, bool post, const juce::String& extraHeaders, int timeoutMs) : c (curl())
    {
        if (!c.usable)
            return;
        easy = c.easyInit();
        multi = c.multiInit();
        if (easy == nullptr || multi == nullptr)
            return;

        // For a GET the parameters stay in the address; for a POST they are left out of it and
        // sent as the form body instead.
        address = url.toString (!post);
        auto headerLines = juce::StringArray::fromLines (extraHeaders);
        if (post)
        {
            form = formOf (url);
            if (!extraHeaders.containsIgnoreCase ("Content-Type"))
                headerLines.add ("Content-Type: application/x-www-form-urlencoded");
        }
        // slistAppend returns null on failure; keeping the previous list then drops only that one
        // line, not the whole list.
        for (auto& line : headerLines)
            if (line.isNotEmpty())
                if (auto* appended = c.slistAppend (headers, line.toRawUTF8()); appended != nullptr)
                    headers = appended;

        // Rounded up to whole seconds: 1500 ms gives 2 and 30000 gives 30. A value of 0 gives 0,
        // which skips the time-out options below and leaves libcurl's defaults in place.
        const long timeoutSeconds = ((long)juce::jmax (0, timeoutMs) + 999) / 1000;
        // NOSIGNAL keeps libcurl from using signals for its time-outs, as a multithreaded program
        // needs. Redirects are turned off both by FOLLOWLOCATION and by MAXREDIRS.
        bool set = option (CURLOPT_URL, address.toRawUTF8()) && option (CURLOPT_NOSIGNAL, 1L) &&
                   option (CURLOPT_FOLLOWLOCATION, 0L) && option (CURLOPT_MAXREDIRS, 0L) &&
                   // Only the web: an address from a reply never reaches a file or another protocol.
                   option (CURLOPT_PROTOCOLS_STR, "http,https") && option (CURLOPT_WRITEFUNCTION, &Impl::received) &&
                   option (CURLOPT_WRITEDATA, this) && option (CURLOPT_HTTPHEADER, headers);
        if (set && c.userAgent.isNotEmpty())
            set = option (CURLOPT_USERAGENT, c.userAgent.toRawUTF8());
        if (set && post)
        {
            // Never a null body: libcurl would read one from the program's input.
            static const char nothing[] = "";
            // The size is set explicitly so that libcurl does not measure the body with strlen,
            // which would stop at a zero byte.
            set = option (CURLOPT_POST, 1L) && option (CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)form.getSize()) &&
                  option (CURLOPT_POSTFIELDS, form.getSize() > 0 ? form.getData() : (const void*)nothing);
        }
        // The low-speed pair aborts a reply that averages under 100 bytes a second over the whole
        // time-out, which bounds pauses in the reply as well as connecting.
        if (set && timeoutSeconds > 0)
            set = option (CURLOPT_CONNECTTIMEOUT, timeoutSeconds) && option (CURLOPT_LOW_SPEED_LIMIT, 100L) &&
                  option (CURLOPT_LOW_SPEED_TIME, timeoutSeconds);
        // A transfer ended while its name lookup is under way leaves the lookup's thread to end on its own
        // instead of joining it, so that a name service that never answers cannot hold the quit: that thread
        // holds only its own copy of the name, its answer and its end of a socket pair, and frees them itself.
        // A libcurl older than the option does not know it and joins as before; the request still goes on.
        option (CURLOPT_QUICK_EXIT, 1L);
        ready = set && c.multiAddHandle (multi, easy) == CURLM_OK;
        added = ready;
    }

    ~Impl()
    {
        // The easy handle leaves the multi handle before either is cleaned up, and the header list
        // is freed last, once libcurl has let go of it.
        if (added)
            c.multiRemoveHandle (multi, easy);
        if (easy != nullptr)
            c.easyCleanup (easy);
        if (multi != nullptr)
            c.multiCleanup (multi);
        if (headers != nullptr)
            c.slistFreeAll (headers);
    }

    template <typename Value> bool option (CURLoption which, Value value)
    {
        return c.easySetopt (easy, which, value) == CURLE_OK;
    }

    // Runs on the thread that calls step(). Returning 0, less than libcurl offered, makes libcurl
    // end the transfer with a write error, which is how a cancel stops a body that is still
    // arriving.
    static size_t received (char* data, size_t size, size_t count, void* user)
    {
        auto& self = *static_cast<Impl*> (user);
        if (self.cancelled)
            return 0;
        const auto bytes = size * count;
        self.pending.insert (self.pending.end(), data, data + bytes);
        return bytes;
    }

    size_t buffered() const { return pending.size() - readFrom; }

    // One turn of the transfer: what is ready is taken in, else it waits for its sockets (or a cancel).
    void step()
    {
        if (finished)
            return;
        if (cancelled)
        {
            finished = failed = true;
            return;
        }
        int running = 0;
        if (c.multiPerform (multi, &running) != CURLM_OK)
        {
            finished = failed = true;
            return;
        }
        // When no handle is left running, the result comes from this handle's DONE message; failed
        // stays true if no such message is found.
        if (running == 0)
        {
            int left = 0;
            failed = true;
            while (auto* message = c.multiInfoRead (multi, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    failed = message->data.result != CURLE_OK;
            finished = true;
            return;
        }
        // Waits at most a second for socket activity; the wakeup from cancel() ends the wait
        // early, and the next step sees cancelled.
        if (buffered() == 0 && c.multiPoll (multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
            finished = failed = true;
    }

    bool connect()
    {
        if (connectCalled)
            return !isError();
        connectCalled = true;
        if (!ready)
            return false;
        // Steps until the first body bytes arrive or the transfer ends, so the status and length
        // read below come after the headers.
        while (!finished && buffered() == 0)
            step();
        long code = 0;
        if (c.easyGetinfo (easy, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK)
            status = (int)code;
        curl_off_t announced = -1;
        if (c.easyGetinfo (easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK)
            length = announced;
        // Later calls report isError(); this first call returns false only when the stream is not
        // ready or has been cancelled.
        return !cancelled;
    }

    int read (void* destination, int bytes)
    {
        connect();
        if (!ready || bytes <= 0)
            return 0;
        while (!finished && buffered() == 0)
            step();
        // Example: with 10 bytes pending and 4 asked for, it returns 4 and readFrom becomes 4. A
        // later request for 16 returns the other 6, and the buffer is then emptied so it does not
        // grow across the reply.
        const auto n = juce::jmin ((size_t)bytes, buffered());
        if (n > 0)
            memcpy (destination, pending.data() + readFrom, n);
        readFrom += n;
        if (readFrom == pending.size())
        {
            pending.clear();
            readFrom = 0;
        }
        return (int)n;
    }

    bool isError() const { return !ready || cancelled || failed; }

    // May be called from another thread while step() runs; it touches only the atomic flag and the
    // multi handle's wakeup.
    void cancel()
    {
        cancelled = true;
        if (multi != nullptr)
            c.multiWakeup (multi);
    }

    const Curl& c;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headers = nullptr;
    juce::String address;
    juce::MemoryBlock form;
    bool ready = false, added = false, connectCalled = false, finished = false, failed = false;
    std::atomic<bool> cancelled{false};
    std::vector<char> pending;
    size_t readFrom = 0;
    int status = 0;
    // Stays -1 until connect() reads an announced length; libcurl also reports -1 when no length
    // was announced.
    juce::int64 length = -1;
};

ServiceStream::ServiceStream (const juce::URL& url, bool post, const juce::String& extraHeaders, int timeoutMs)
    : impl (std::make_unique<Impl> (url, post, extraHeaders, timeoutMs))
{
}

ServiceStream::~ServiceStream() = default;

bool ServiceStream::connect()
{
    return impl->connect();
}

int ServiceStream::getStatusCode()
{
    impl->connect();
    return impl->status;
}

juce::int64 ServiceStream::getTotalLength()
{
    impl->connect();
    return impl->length;
}

int ServiceStream::read (void* destination, int bytes)
{
    return impl->read (destination, bytes);
}

bool ServiceStream::isExhausted()
{
    // Bytes gathered before an error or a cancel still count, so they can be read before the
    // stream reports itself exhausted.
    return (impl->isError() || impl->finished) && impl->buffered() == 0;
}

bool ServiceStream::isError() const
{
    return impl->isError();
}

void ServiceStream::cancel()
{
    impl->cancel();
}

#else

struct ServiceStream::Impl
{
    // Redirects are never followed, as on Linux, and the time-out given applies to connecting.
    Impl (const juce::URL& url, bool post, const juce::String& extraHeaders, int timeoutMs) : stream (url, post)
    {
        stream.withExtraHeaders (extraHeaders).withConnectionTimeout (timeoutMs).withNumRedirectsToFollow (0);
    }

    juce::WebInputStream stream;
};

ServiceStream::ServiceStream (const juce::URL& url, bool post, const juce::String& extraHeaders, int timeoutMs)
    : impl (std::make_unique<Impl> (url, post, extraHeaders, timeoutMs))
{
}

ServiceStream::~ServiceStream() = default;

bool ServiceStream::connect()
{
    return impl->stream.connect (nullptr);
}

int ServiceStream::getStatusCode()
{
    return impl->stream.getStatusCode();
}

juce::int64 ServiceStream::getTotalLength()
{
    return impl->stream.getTotalLength();
}

int ServiceStream::read (void* destination, int bytes)
{
    return impl->stream.read (destination, bytes);
}

bool ServiceStream::isExhausted()
{
    return impl->stream.isExhausted();
}

bool ServiceStream::isError() const
{
    return impl->stream.isError();
}

void ServiceStream::cancel()
{
    impl->stream.cancel();
}

#endif
