/*
 * Implements the hostile-file helpers with POSIX calls. Two scoped limits lower a soft resource
 * limit and restore the saved one. A scoped hook fails a chosen DiskFiles step. There is also a
 * FIFO maker, and a watchdog thread that frees anything stuck on a FIFO. Each scoped object undoes
 * its change in its destructor.
 */
#include "HostileFiles.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

struct ScopedFileSizeLimit::Saved
{
    // The limit found at construction, restored whole by the destructor.
    struct rlimit limit
    {
    };
};

ScopedFileSizeLimit::ScopedFileSizeLimit (juce::int64 bytes) : saved (std::make_unique<Saved>())
{
    ::getrlimit (RLIMIT_FSIZE, &saved->limit);
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // limit back.
    auto limited = saved->limit;
    limited.rlim_cur = (rlim_t)bytes;
    ::setrlimit (RLIMIT_FSIZE, &limited);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    ::setrlimit (RLIMIT_FSIZE, &saved->limit);
}

struct ScopedHandleLimit::Saved
{
    struct rlimit limit
    {
    };
};

ScopedHandleLimit::ScopedHandleLimit (int limit) : saved (std::make_unique<Saved>())
{
    ::getrlimit (RLIMIT_NOFILE, &saved->limit);
    auto limited = saved->limit;
    // Only the soft limit is lowered, as for the file-size limit, so the saved value can be put
    // back.
    limited.rlim_cur = (rlim_t)limit;
    ::setrlimit (RLIMIT_NOFILE, &limited);
}

ScopedHandleLimit::~ScopedHandleLimit()
{
    ::setrlimit (RLIMIT_NOFILE, &saved->limit);
}

ScopedDiskFault::ScopedDiskFault (DiskFiles::Step step, int error, const juce::String& fileName)
{
    DiskFiles::setFaultForTesting (
        [step, error, fileName, counted = count] (DiskFiles::Step at, const juce::File& target)
        {
            // Returning 0 lets the step pass; a matching step and, when a name is given, a
            // matching file name get the error.
            if (at != step || (fileName.isNotEmpty() && target.getFileName() != fileName))
                return 0;
            ++*counted;
            return error;
        });
}

ScopedDiskFault::~ScopedDiskFault()
{
    // An empty hook removes the fault for later writes.
    DiskFiles::setFaultForTesting ({});
}

bool makeNamedPipe (const juce::File& file)
{
    // mkfifo fails when the path already exists, so any old file there is removed first.
    file.deleteFile();
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

namespace
{
// Opening a pipe for writing succeeds only while a reader has it open: that reader is stuck, and the
// open lets it go on (its read then ends when the writer closes).
bool releaseReader (const juce::File& pipe)
{
    const auto path = pipe.getFullPathName();
    struct stat info
    {
    };
    // Only a FIFO is opened, so a regular file at the path is never touched.
    if (::stat (path.toRawUTF8(), &info) != 0 || !S_ISFIFO (info.st_mode))
        return false;
    // With O_NONBLOCK, opening a FIFO for writing fails at once when no reader has it open,
    // instead of waiting for one.
    const int fd = ::open (path.toRawUTF8(), O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close (fd);
    return true;
}
} // namespace

PipeWatchdog::PipeWatchdog (const juce::File& p, int graceMilliseconds) : pipe (p)
{
    thread = std::thread (
        [this, graceMilliseconds]
        {
            std::unique_lock<std::mutex> l (lock);
            auto grace = std::chrono::milliseconds (graceMilliseconds);
            // Each time the grace runs out before stop(), a release is tried.
            while (!wake.wait_for (l, grace, [this] { return done; }))
            {
                if (releaseReader (pipe))
                    released = true;
                // Once stuck, the test has failed: later opens are released promptly.
                if (released)
                    grace = std::chrono::milliseconds (50);
            }
        });
}

PipeWatchdog::~PipeWatchdog()
{
    stop();
}

// done is set under the lock so the wait's predicate sees it; the thread is joined before released
// is read, so the result covers every attempt.
bool PipeWatchdog::stop()
{
    {
        const std::lock_guard<std::mutex> l (lock);
        done = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
    return released;
}
