#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

typedef struct _XDisplay Display;

// A program the test starts and watches from outside: its standard output and error are taken in, and
// where asked its name lookups go through the held-lookup library (tests/programs/HeldLookup.cpp), whose
// events are taken in line by line. The program is killed with the test program, however that ends.
class ChildProgram
{
public:
    struct Setup
    {
        std::vector<std::string> args;
        // Added to (or replacing in) the test's own environment; an empty value removes it.
        std::vector<std::pair<std::string, std::string>> environment;
        // The held-lookup library to put before the system's name lookup; empty for none.
        std::string heldLookupLibrary;
    };

    ~ChildProgram();

    bool start (const Setup& setup);

    // Waits until the program says something, ends, or `alsoReadable` (another descriptor) has something to
    // read, and takes in what it said. False past the hang guard, with the program killed.
    bool pump (int hangGuardMs, int alsoReadable = -1);
    bool hasEnded() const { return ended; }

    pid_t pid() const { return child; }
    // Once ended: the status waitpid gave, and everything it wrote.
    int status() const { return waitStatus; }
    const std::string& output() const { return text; }
    // The held-lookup library's events so far, one line each.
    const std::vector<std::string>& lookupEvents() const { return events; }

private:
    void kill();

    pid_t child = -1;
    int outputFd = -1, eventsFd = -1, letGoFd = -1;
    std::string text, partialEvent;
    std::vector<std::string> events;
    bool ended = false;
    int waitStatus = 0;
};

// The framework's top-level windows of one process on the display, found by the process id it gives them,
// and closed the way a user's window manager asks: a WM_DELETE_WINDOW message.
class ProgramWindows
{
public:
    ProgramWindows();
    ~ProgramWindows();

    bool isOpen() const { return display != nullptr; }
    // Readable when the display has news of a window (made, mapped, gone).
    int descriptor() const;
    // News read from the display while looking at its windows, which its descriptor no longer shows.
    bool hasNewsTakenIn() const;
    // Asks the program's window shown now to close, once per window: the program may make its window anew
    // before it has seen the message. False when it shows none, or none it was not asked already.
    bool askToClose (pid_t pid);

private:
    unsigned long shownWindowOf (pid_t pid);
    void takeNews();

    ::Display* display = nullptr;
    unsigned long askedWindow = 0;
};

// Closes the program's window as a user does and waits for the program to end, by events alone.
bool closeAndWaitForEnd (ChildProgram& program, int hangGuardMs);
