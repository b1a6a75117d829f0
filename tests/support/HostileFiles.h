#pragma once

#include <juce_core/juce_core.h>

#include "public/utils/DiskFiles.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// What a hostile machine puts in the program's way: a full disk, and a named pipe where a file was
// expected. POSIX only.

// While it lives, no file of this process grows past `bytes`: a write that would is cut short and
// then refused, as on a disk that is full. The signal such a write raises is left as the program set it:
// a program that does not ignore it ends.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (juce::int64 bytes);
    ~ScopedFileSizeLimit();

private:
    struct Saved;
    std::unique_ptr<Saved> saved;
    JUCE_DECLARE_NON_COPYABLE (ScopedFileSizeLimit)
};

// While it lives, no handle this process opens gets a number at or above `limit`: an open finds none free,
// as in a process that has used up its handles. Those already open stay.
class ScopedHandleLimit
{
public:
    explicit ScopedHandleLimit (int limit);
    ~ScopedHandleLimit();

private:
    struct Saved;
    std::unique_ptr<Saved> saved;
    JUCE_DECLARE_NON_COPYABLE (ScopedHandleLimit)
};

// While it lives, one step of the checked writer fails with the system error `error` for every target
// named `fileName` (any target when it is empty), as a disk would fail it.
class ScopedDiskFault
{
public:
    ScopedDiskFault (DiskFiles::Step step, int error, const juce::String& fileName = {});
    ~ScopedDiskFault();

    // How many times the step was failed.
    int failures() const { return *count; }

private:
    std::shared_ptr<std::atomic<int>> count = std::make_shared<std::atomic<int>> (0);
    JUCE_DECLARE_NON_COPYABLE (ScopedDiskFault)
};

// A named pipe, with no writer, in place of the file.
bool makeNamedPipe (const juce::File& file);

// Guards a test against a hang on a named pipe: should anything still be blocked on it after
// a generous grace, it is released (the pipe is opened for writing and closed again, so a blocked open
// returns and its read ends), and stop() says so. Reaching the grace is the fault, not a wait the
// test relies on: a program that never blocks ends long before it.
class PipeWatchdog
{
public:
    explicit PipeWatchdog (const juce::File& pipe, int graceMilliseconds = 10000);
    ~PipeWatchdog();
    // Ends the guard; true when something had blocked on the pipe.
    bool stop();

private:
    juce::File pipe;
    std::mutex lock;
    std::condition_variable wake;
    bool done = false;
    std::atomic<bool> released{false};
    std::thread thread;
};
