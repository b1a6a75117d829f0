// The system's name lookup as a name service that takes queries and does not answer, put before the C
// library's with LD_PRELOAD into a program a test starts. Each lookup is reported on the descriptor named by
// KORVALIS_LOOKUP_EVENTS_FD ("held <name>") and returns only once the test closes its end of the descriptor
// named by KORVALIS_LOOKUP_LET_GO_FD ("let-go <name>"). A lookup still held when the program ends is
// answered there, after everything the program tears down and unloads ("end held=<n>"), and the end waits
// for those lookups' threads to finish ("end ended=<n>"): a thread that comes back into a library the
// program unloaded crashes the program at its very end, where the test sees it.

#include <dlfcn.h>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// Only a thread that never finishes reaches it.
constexpr int hangGuardSeconds = 60;

int eventsFd = -1, letGoFd = -1;
int endPipe[2] = {-1, -1};

// Plain ones made in start(), never destroyed: C++ objects of the library are gone before end() runs.
pthread_mutex_t lock;
pthread_cond_t threadEnded;
int held = 0, endedAfterEnd = 0;
// Set on the threads of lookups answered at the end: its destructor tells when each thread is gone.
pthread_key_t answeredAtEndKey;
char answeredAtEndMark;

pid_t startedIn = 0;

void report (const std::string& line)
{
    if (eventsFd < 0 || getpid() != startedIn)
        return;
    const auto text = line + "\n";
    // One write of a short line: the test never reads half of one.
    [[maybe_unused]] const auto written = write (eventsFd, text.data(), text.size());
}

int descriptorFromEnvironment (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr && *value != '\0' ? std::atoi (value) : -1;
}

// The lookup's thread is gone, libcurl's code after the lookup included.
void onThreadEnd (void*)
{
    pthread_mutex_lock (&lock);
    ++endedAfterEnd;
    pthread_cond_broadcast (&threadEnded);
    pthread_mutex_unlock (&lock);
}

__attribute__ ((constructor)) void start()
{
    pthread_mutex_init (&lock, nullptr);
    pthread_cond_init (&threadEnded, nullptr);
    eventsFd = descriptorFromEnvironment ("KORVALIS_LOOKUP_EVENTS_FD");
    letGoFd = descriptorFromEnvironment ("KORVALIS_LOOKUP_LET_GO_FD");
    // Only the program the test started reports: not a program it starts, nor a copy of it made by a fork.
    startedIn = getpid();
    for (const char* name : {"LD_PRELOAD", "KORVALIS_LOOKUP_EVENTS_FD", "KORVALIS_LOOKUP_LET_GO_FD"})
        unsetenv (name);
    if (pipe (endPipe) != 0)
        endPipe[0] = endPipe[1] = -1;
    pthread_key_create (&answeredAtEndKey, onThreadEnd);
}

__attribute__ ((destructor)) void end()
{
    if (eventsFd < 0 || endPipe[1] < 0 || getpid() != startedIn)
        return;
    pthread_mutex_lock (&lock);
    const int stillHeld = held;
    pthread_mutex_unlock (&lock);
    report ("end held=" + std::to_string (stillHeld));

    // Left readable for good: every held lookup sees it.
    [[maybe_unused]] const auto written = write (endPipe[1], "x", 1);
    timespec until{};
    clock_gettime (CLOCK_REALTIME, &until);
    until.tv_sec += hangGuardSeconds;
    pthread_mutex_lock (&lock);
    while (endedAfterEnd < stillHeld && pthread_cond_timedwait (&threadEnded, &lock, &until) == 0)
    {
    }
    const int ended = endedAfterEnd;
    pthread_mutex_unlock (&lock);
    report ("end ended=" + std::to_string (ended));
}
} // namespace

extern "C" int getaddrinfo (const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    if (eventsFd < 0 || letGoFd < 0)
    {
        using Lookup = int (*) (const char*, const char*, const addrinfo*, addrinfo**);
        static const auto system = reinterpret_cast<Lookup> (dlsym (RTLD_NEXT, "getaddrinfo"));
        return system != nullptr ? system (node, service, hints, result) : EAI_SYSTEM;
    }

    const std::string name = node != nullptr ? node : "";
    pthread_mutex_lock (&lock);
    ++held;
    pthread_mutex_unlock (&lock);
    report ("held " + name);

    // The test lets go by closing its end; the program's end by writing to its own pipe.
    pollfd waits[2] = {{letGoFd, POLLIN, 0}, {endPipe[0], POLLIN, 0}};
    while (poll (waits, endPipe[0] >= 0 ? 2 : 1, -1) < 0 && errno == EINTR)
    {
    }
    const bool atEnd = (waits[1].revents & POLLIN) != 0 && (waits[0].revents & (POLLIN | POLLHUP)) == 0;

    pthread_mutex_lock (&lock);
    --held;
    pthread_mutex_unlock (&lock);
    if (atEnd)
        pthread_setspecific (answeredAtEndKey, &answeredAtEndMark);
    else
        report ("let-go " + name);
    // As a name service that gave up: try again later.
    *result = nullptr;
    return EAI_AGAIN;
}
