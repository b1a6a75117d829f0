/*
 * Starts a program with fork and execve under a derived environment and collects what it writes,
 * without threads. Its output and error share one pipe; with a held-lookup library set, two more
 * pipes sit at fixed descriptor numbers in the program, one carrying line-based events read here,
 * one whose write end is only held here. pump waits on these pipes, plus one descriptor of the
 * caller's, with poll, and reaps the program once both readable pipes reach end of file.
 * ProgramWindows watches the display for top-level window changes and sends the close request, and
 * closeAndWaitForEnd alternates that request with pump until the program has ended.
 */
#include "ChildProgram.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace
{
// Where the held-lookup library finds its pipes in the program.
constexpr int eventsFdInProgram = 100, letGoFdInProgram = 101;

void closeFd (int& fd)
{
    // Any negative descriptor counts as not open, and -1 is always left behind, so closing twice
    // is harmless.
    if (fd >= 0)
        close (fd);
    fd = -1;
}

// Keeps each inherited entry whose name no change names, then appends each change with a non-empty
// value: with HOME=/a inherited and the change ("HOME", "/b") the result has HOME=/b only; with
// ("HOME", "") it has no HOME at all.
std::vector<std::string> environmentWith (const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string line = *entry;
        const auto name = line.substr (0, line.find ('='));
        bool replaced = false;
        for (auto& [changed, value] : changes)
            replaced = replaced || changed == name;
        if (!replaced)
            result.push_back (line);
    }
    for (auto& [name, value] : changes)
        if (!value.empty())
            result.push_back (name + "=" + value);
    return result;
}

// The pointers point into the strings' own buffers, so `lines` must outlive every use of the
// result; the trailing null ends the array as execve needs.
std::vector<char*> pointersTo (std::vector<std::string>& lines)
{
    std::vector<char*> pointers;
    for (auto& line : lines)
        pointers.push_back (line.data());
    pointers.push_back (nullptr);
    return pointers;
}
} // namespace

ChildProgram::~ChildProgram()
{
    if (!ended)
        kill();
    closeFd (outputFd);
    closeFd (eventsFd);
    closeFd (letGoFd);
}

bool ChildProgram::start (const Setup& setup)
{
    int output[2], lookupEvents[2] = {-1, -1}, letGo[2] = {-1, -1};
    // Close-on-exec on every pipe end, so the program keeps only the descriptors dup2 places for
    // it, which do not carry the flag.
    if (pipe2 (output, O_CLOEXEC) != 0)
        return false;
    auto changes = setup.environment;
    const bool holdsLookups = !setup.heldLookupLibrary.empty();
    if (holdsLookups)
    {
        if (pipe2 (lookupEvents, O_CLOEXEC) != 0 || pipe2 (letGo, O_CLOEXEC) != 0)
            return false;
        changes.emplace_back ("LD_PRELOAD", setup.heldLookupLibrary);
        changes.emplace_back ("KORVALIS_LOOKUP_EVENTS_FD", std::to_string (eventsFdInProgram));
        changes.emplace_back ("KORVALIS_LOOKUP_LET_GO_FD", std::to_string (letGoFdInProgram));
        // A sanitized program would refuse a library loaded before its runtime.
        const char* asan = std::getenv ("ASAN_OPTIONS");
        // Appended to the test's own options so those still apply.
        changes.emplace_back ("ASAN_OPTIONS", std::string (asan != nullptr ? asan : "") + ":verify_asan_link_order=0");
    }
    // Copied because pointersTo needs writable strings, and kept alive, like `environment`, until
    // execve has used the pointers.
    auto args = setup.args;
    auto argv = pointersTo (args);
    auto environment = environmentWith (changes);
    auto envp = pointersTo (environment);

    child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        // Only calls that are safe between a fork and an exec.
        prctl (PR_SET_PDEATHSIG, SIGKILL);
        // Standard input reads from /dev/null, so the program never waits on the test's input.
        const int null = open ("/dev/null", O_RDONLY);
        dup2 (null, STDIN_FILENO);
        // Output and error share one pipe, so their text interleaves in the order written.
        dup2 (output[1], STDOUT_FILENO);
        dup2 (output[1], STDERR_FILENO);
        if (holdsLookups)
        {
            dup2 (lookupEvents[1], eventsFdInProgram);
            dup2 (letGo[0], letGoFdInProgram);
        }
        // Returns only on failure; the child then ends with status 127 without running the
        // parent's exit handlers.
        execve (argv[0], argv.data(), envp.data());
        _exit (127);
    }
    // The parent's copy of the write end must go, or the output pipe would never reach end of file
    // when the program ends.
    close (output[1]);
    outputFd = output[0];
    if (holdsLookups)
    {
        close (lookupEvents[1]);
        // The program now holds the only read end of the let-go pipe, which reaches end of file
        // once letGoFd is closed here.
        close (letGo[0]);
        eventsFd = lookupEvents[0];
        letGoFd = letGo[1];
    }
    return true;
}

bool ChildProgram::pump (int hangGuardMs, int alsoReadable)
{
    if (ended)
        return true;
    std::vector<pollfd> waits;
    // Negative descriptors are left out, so the poll set shrinks as pipes close and the caller's
    // descriptor is optional.
    for (int fd : {outputFd, eventsFd, alsoReadable})
        if (fd >= 0)
            waits.push_back ({fd, POLLIN, 0});
    int ready = 0;
    // A signal interrupting poll restarts the wait with the full guard.
    while ((ready = poll (waits.data(), (nfds_t)waits.size(), hangGuardMs)) < 0 && errno == EINTR)
    {
    }
    // A timeout and a poll error both count as a hang: the program is killed and reaped.
    if (ready <= 0)
    {
        kill();
        return false;
    }

    char buffer[4096];
    for (auto& w : waits)
    {
        // The caller's descriptor only wakes the wait; reading it is left to the caller.
        if (w.revents == 0 || w.fd == alsoReadable)
            continue;
        const auto n = read (w.fd, buffer, sizeof (buffer));
        if (n <= 0)
        {
            // End of file or a read error closes that pipe for good.
            closeFd (w.fd == outputFd ? outputFd : eventsFd);
            continue;
        }
        if (w.fd == outputFd)
        {
            text.append (buffer, (size_t)n);
            continue;
        }
        partialEvent.append (buffer, (size_t)n);
        // Splits off complete lines and keeps the unfinished tail for the next read: "held a\nhe"
        // yields the event "held a" and keeps "he".
        for (auto newline = partialEvent.find ('\n'); newline != std::string::npos; newline = partialEvent.find ('\n'))
        {
            events.push_back (partialEvent.substr (0, newline));
            partialEvent.erase (0, newline + 1);
        }
    }
    // Both pipes end only with the program.
    if (outputFd < 0 && eventsFd < 0)
    {
        // Blocks until the program is reaped, which fills the status.
        waitpid (child, &waitStatus, 0);
        ended = true;
        closeFd (letGoFd);
    }
    return true;
}

void ChildProgram::kill()
{
    // Skips a program never started and one already reaped, whose pid may by now belong to another
    // process.
    if (child <= 0 || ended)
        return;
    ::kill (child, SIGKILL);
    waitpid (child, &waitStatus, 0);
    ended = true;
}

//==============================================================================
ProgramWindows::ProgramWindows() : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        return;
    // Close-on-exec keeps the display connection out of programs started afterwards.
    fcntl (ConnectionNumber (display), F_SETFD, FD_CLOEXEC);
    // Subscribes to the creation, mapping and destruction of top-level windows, which is what
    // makes the descriptor readable.
    XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
    // Waits for the server so the subscription is in force before the program makes any window.
    XSync (display, False);
}

ProgramWindows::~ProgramWindows()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

int ProgramWindows::descriptor() const
{
    return ConnectionNumber (display);
}

bool ProgramWindows::hasNewsTakenIn() const
{
    // QueuedAlready counts only events already read into the client's queue, without touching the
    // connection.
    return XEventsQueued (display, QueuedAlready) > 0;
}

void ProgramWindows::takeNews()
{
    // Only the news that something changed counts; the windows are looked at afresh.
    while (XPending (display) > 0)
    {
        // Each event is discarded; XPending in the loop condition also reads what the connection
        // holds, so the loop never blocks.
        XEvent event;
        XNextEvent (display, &event);
    }
}

unsigned long ProgramWindows::shownWindowOf (pid_t pid)
{
    const auto pidAtom = XInternAtom (display, "_NET_WM_PID", False);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are looked at, with one query of the window tree per call.
    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return 0;
    ::Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* value = nullptr;
        // Reads one 32-bit item of the pid property; windows lacking it return no value and are
        // passed over.
        if (XGetWindowProperty (display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                                &value) == Success &&
            value != nullptr)
        {
            XWindowAttributes attributes{};
            // Xlib hands 32-bit property items back as longs, hence the unsigned long read; the
            // window must also be viewable, and the first match ends the loop.
            if (format == 32 && items == 1 && (pid_t) * reinterpret_cast<unsigned long*> (value) == pid &&
                XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                found = children[i];
        }
        if (value != nullptr)
            XFree (value);
    }
    if (children != nullptr)
        XFree (children);
    return found;
}

bool ProgramWindows::askToClose (pid_t pid)
{
    // Draining first means hasNewsTakenIn afterwards shows only news read during this look.
    takeNews();
    const auto window = shownWindowOf (pid);
    // One request per window: a window made anew gets its own, a window already asked gets none.
    if (window == 0 || window == askedWindow)
        return false;
    askedWindow = window;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom (display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XFlush (display);
    return true;
}

bool closeAndWaitForEnd (ChildProgram& program, int hangGuardMs)
{
    ProgramWindows windows;
    if (!windows.isOpen())
        return false;
    while (!program.hasEnded())
    {
        // Asked on every round; nothing is sent to a window already asked.
        windows.askToClose (program.pid());
        // News the looking took in already would not wake the wait.
        if (windows.hasNewsTakenIn())
            continue;
        // Wakes on the program's pipes or on window news, so a window made after the first request
        // is asked next round; false once the guard passed and the program was killed.
        if (!program.pump (hangGuardMs, windows.descriptor()))
            return false;
    }
    return true;
}
