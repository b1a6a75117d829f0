#include "DiskFiles.h"

#include <mutex>
#include <set>
#include <utility>

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
#if JUCE_WINDOWS
using Handle = HANDLE;
const Handle noHandle = INVALID_HANDLE_VALUE;

int lastError()
{
    return (int)::GetLastError();
}

const char* reasonOf (int error)
{
    switch ((DWORD)error)
    {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        return DiskFiles::noSpaceReason;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_DIRECTORY:
        return DiskFiles::noFolderReason;
    case ERROR_FILENAME_EXCED_RANGE:
        return DiskFiles::nameTooLongReason;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return DiskFiles::nameNotValidReason;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return DiskFiles::notAllowedReason;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return DiskFiles::inUseReason;
    default:
        return DiskFiles::notWrittenReason;
    }
}

Handle openForReading (const juce::File& file)
{
    // Opening a pipe's name fails at once when no instance waits; a folder does not open without
    // backup semantics.
    auto h = ::CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != noHandle && ::GetFileType (h) != FILE_TYPE_DISK)
    {
        ::CloseHandle (h);
        return noHandle;
    }
    return h;
}

Handle createForWriting (const juce::File& file, DiskFiles::Access)
{
    // The per-user folder's own access rules keep its files the owner's.
    return ::CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
}

juce::int64 sizeOf (Handle h)
{
    LARGE_INTEGER size{};
    return ::GetFileSizeEx (h, &size) ? (juce::int64)size.QuadPart : -1;
}

int readSome (Handle h, void* dest, int bytes)
{
    DWORD got = 0;
    return ::ReadFile (h, dest, (DWORD)bytes, &got, nullptr) ? (int)got : -1;
}

bool seek (Handle h, juce::int64 position)
{
    LARGE_INTEGER to{};
    to.QuadPart = position;
    return ::SetFilePointerEx (h, to, nullptr, FILE_BEGIN) != 0;
}

// The bytes written by one call, or -1.
juce::int64 systemWrite (Handle h, const char* data, size_t size)
{
    DWORD done = 0;
    return ::WriteFile (h, data, (DWORD)juce::jmin<size_t> (size, 1u << 30), &done, nullptr) ? (juce::int64)done : -1;
}

bool systemFlush (Handle h)
{
    return ::FlushFileBuffers (h) != 0;
}

bool closeFile (Handle h)
{
    return ::CloseHandle (h) != 0;
}

void closeQuietly (Handle h)
{
    ::CloseHandle (h);
}

// Removes a temporary file that no writer holds any more: a writer, of this program or another copy of
// it, holds its own open unshared, so the removal fails for it. Only a plain file, never a link.
void removeIfLeft (const juce::File& file)
{
    const auto path = file.getFullPathName().toWideCharPointer();
    const auto attributes = ::GetFileAttributesW (path);
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT)) == 0)
        ::DeleteFileW (path);
}

// 0 when nothing stands at the name any more, or the system's error.
int removeName (const juce::File& file)
{
    if (::DeleteFileW (file.getFullPathName().toWideCharPointer()))
        return 0;
    const auto error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : (int)error;
}

// Nothing to do: no signal ends a program that writes past a limit.
void keepRunningPastSizeLimits() {}

bool replace (const juce::File& from, const juce::File& to)
{
    return ::MoveFileExW (from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
#else
using Handle = int;
constexpr Handle noHandle = -1;

int lastError()
{
    return errno;
}

const char* reasonOf (int error)
{
    switch (error)
    {
    // A file size limit counts as no room too: the file does not fit where it is allowed to go.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFiles::noSpaceReason;
    case ENOENT:
    case ENOTDIR:
        return DiskFiles::noFolderReason;
    case EISDIR:
    case ENOTEMPTY:
        return DiskFiles::folderHasTheNameReason;
    case ENAMETOOLONG:
        return DiskFiles::nameTooLongReason;
    case EINVAL:
    case EILSEQ:
        return DiskFiles::nameNotValidReason;
    case EACCES:
    case EPERM:
    case EROFS:
        return DiskFiles::notAllowedReason;
    case ETXTBSY:
        return DiskFiles::inUseReason;
    default:
        return DiskFiles::notWrittenReason;
    }
}

Handle openForReading (const juce::File& file)
{
    // Non-blocking, so that a pipe without a writer or a device cannot hang the open; only then is it
    // known to be a regular file, whose reads never wait.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return noHandle;
    struct stat info
    {
    };
    if (::fstat (fd, &info) != 0 || !S_ISREG (info.st_mode))
    {
        ::close (fd);
        return noHandle;
    }
    return fd;
}

Handle createForWriting (const juce::File& file, DiskFiles::Access access)
{
    // A new name only: whatever else has it (a pipe, a link) is never opened.
    const mode_t mode = access == DiskFiles::Access::ownerOnly ? 0600 : 0644;
    const int fd =
        ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    // Locked while it is written, so that another copy of the program never takes it for a crash's leftover.
    if (fd >= 0)
        ::flock (fd, LOCK_EX | LOCK_NB);
    return fd;
}

juce::int64 sizeOf (Handle h)
{
    struct stat info
    {
    };
    return ::fstat (h, &info) == 0 ? (juce::int64)info.st_size : -1;
}

int readSome (Handle h, void* dest, int bytes)
{
    for (;;)
    {
        const auto got = ::read (h, dest, (size_t)bytes);
        if (got >= 0 || errno != EINTR)
            return (int)got;
    }
}

bool seek (Handle h, juce::int64 position)
{
    return ::lseek (h, (off_t)position, SEEK_SET) == (off_t)position;
}

juce::int64 systemWrite (Handle h, const char* data, size_t size)
{
    for (;;)
    {
        const auto done = ::write (h, data, juce::jmin<size_t> (size, 1u << 30));
        if (done >= 0 || errno != EINTR)
            return (juce::int64)done;
    }
}

bool systemFlush (Handle h)
{
    return ::fsync (h) == 0;
}

bool closeFile (Handle h)
{
    return ::close (h) == 0;
}

void closeQuietly (Handle h)
{
    ::close (h);
}

// Removes a temporary file that no writer holds any more: a writer, of this program or another copy of
// it, keeps its own locked until it is closed. Only a plain file, never a link.
void removeIfLeft (const juce::File& file)
{
    const auto path = file.getFullPathName();
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info
    {
    };
    if (::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && ::flock (fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink (path.toRawUTF8());
    ::close (fd);
}

int removeName (const juce::File& file)
{
    if (::unlink (file.getFullPathName().toRawUTF8()) == 0 || errno == ENOENT || errno == ENOTDIR)
        return 0;
    return errno;
}

// A write past a file size limit raises a signal whose default ends the program; ignored, the write fails
// with EFBIG instead, which the writer tells as no room, and the old file stays whole.
void keepRunningPastSizeLimits()
{
    static std::once_flag once;
    std::call_once (once,
                    []
                    {
                        struct sigaction ignore
                        {
                        };
                        ignore.sa_handler = SIG_IGN;
                        ::sigemptyset (&ignore.sa_mask);
                        ::sigaction (SIGXFSZ, &ignore, nullptr);
                    });
}

bool replace (const juce::File& from, const juce::File& to)
{
    return ::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}
#endif

std::mutex systemCallsLock;
DiskFiles::SystemCallsForTesting systemCallsForTesting;

DiskFiles::SystemCallsForTesting systemCalls()
{
    const std::lock_guard<std::mutex> lock (systemCallsLock);
    return systemCallsForTesting;
}

juce::int64 writeSome (Handle h, const char* data, size_t size)
{
    if (const auto calls = systemCalls(); calls.write)
        return calls.write (data, size, [h] (const char* d, size_t n) { return systemWrite (h, d, n); });
    return systemWrite (h, data, size);
}

bool flushFile (Handle h)
{
    if (const auto calls = systemCalls(); calls.flush)
        return calls.flush ([h] { return systemFlush (h); });
    return systemFlush (h);
}

class RegularFileInput final : public juce::InputStream
{
public:
    RegularFileInput (Handle h) : handle (h), length (sizeOf (h)) {}
    ~RegularFileInput() override { closeQuietly (handle); }

    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return position >= length; }
    juce::int64 getPosition() override { return position; }

    bool setPosition (juce::int64 newPosition) override
    {
        if (newPosition == position)
            return true;
        if (newPosition < 0 || !seek (handle, newPosition))
            return false;
        position = newPosition;
        return true;
    }

    int read (void* dest, int bytes) override
    {
        if (bytes <= 0)
            return 0;
        const int got = readSome (handle, dest, bytes);
        if (got <= 0)
            return 0;
        position += got;
        return got;
    }

private:
    Handle handle;
    juce::int64 length, position = 0;
};
} // namespace

namespace DiskFiles
{
bool isRegular (const juce::File& file)
{
#if JUCE_WINDOWS
    const auto attributes = ::GetFileAttributesW (file.getFullPathName().toWideCharPointer());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
#else
    struct stat info
    {
    };
    return file.getFullPathName().isNotEmpty() && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 &&
           S_ISREG (info.st_mode);
#endif
}

std::unique_ptr<juce::InputStream> openRegular (const juce::File& file)
{
    if (file.getFullPathName().isEmpty())
        return nullptr;
    const auto h = openForReading (file);
    if (h == noHandle)
        return nullptr;
    return std::make_unique<RegularFileInput> (h);
}

std::optional<juce::MemoryBlock> readRegular (const juce::File& file, juce::int64 maxBytes)
{
    auto in = openRegular (file);
    if (in == nullptr || in->getTotalLength() < 0 || in->getTotalLength() > maxBytes)
        return std::nullopt;
    // One byte more than allowed tells a file that grew since it was measured.
    juce::MemoryBlock bytes;
    if (in->readIntoMemoryBlock (bytes, (ssize_t)maxBytes + 1) > (size_t)maxBytes)
        return std::nullopt;
    return bytes;
}

struct Writer::Native
{
    Handle handle = noHandle;
};

namespace
{
std::mutex faultLock;
FaultForTesting faultForTesting;

// The system error a test makes this step fail with; 0 when it runs as usual.
int faultAt (Step step, const juce::File& target)
{
    FaultForTesting fault;
    {
        const std::lock_guard<std::mutex> lock (faultLock);
        fault = faultForTesting;
    }
    return fault ? fault (step, target) : 0;
}

juce::Result failure (int error)
{
    return juce::Result::fail (reasonOf (error));
}

// The temporary files of this process's writers that still exist, by name (each name is drawn at random,
// so it is one writer's wherever its folder is reached from), and the folders already cleared this run.
std::mutex temporariesLock;
std::set<juce::String> liveTemporaries;
std::set<juce::String> clearedFolders;

bool isTemporaryName (const juce::String& name)
{
    return name.length() == 22 && name.startsWithChar ('.') && name.endsWith (".part") &&
           name.substring (1, 17).containsOnly ("0123456789abcdef");
}

// With temporariesLock held. Never a temporary that a writer of this process (until its rename) or of
// another copy of the program still uses, and nothing else.
void removeLeftLocked (const juce::File& folder)
{
    for (auto& file : folder.findChildFiles (juce::File::findFiles, false, DiskFiles::temporaryNamePattern))
        if (isTemporaryName (file.getFileName()) && liveTemporaries.count (file.getFileName()) == 0)
            removeIfLeft (file);
}

// A write cut short by a crash leaves its temporary file, maybe a copy of a session: the first write
// into a folder in a run removes such files first.
void removeStaleTemporaries (const juce::File& folder)
{
    const std::lock_guard<std::mutex> lock (temporariesLock);
    if (folder.isDirectory() && clearedFolders.insert (folder.getFullPathName()).second)
        removeLeftLocked (folder);
}

void setLive (const juce::File& temporary, bool live)
{
    const std::lock_guard<std::mutex> lock (temporariesLock);
    if (live)
        liveTemporaries.insert (temporary.getFileName());
    else
        liveTemporaries.erase (temporary.getFileName());
}
} // namespace

Writer::Writer (const juce::File& t, Access access) : target (t), native (std::make_unique<Native>())
{
    // Hidden beside the target, so that the rename stays on one disk; of one short length, so that it
    // fits wherever the target's name fits.
    temporary = target.getSiblingFile (
        "." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()).paddedLeft ('0', 16) + ".part");
    if (target.getFileName().isEmpty())
        status = juce::Result::fail (nameNotValidReason);
    // Said before anything is written: the rename would fail, or on some systems give another reason.
    else if (target.isDirectory())
        status = juce::Result::fail (folderHasTheNameReason);
    else if (const int error = faultAt (Step::create, target); error != 0)
        status = failure (error);
    else
    {
        keepRunningPastSizeLimits();
        removeStaleTemporaries (target.getParentDirectory());
        setLive (temporary, true);
        if ((native->handle = createForWriting (temporary, access)) == noHandle)
            status = failure (lastError());
    }
}

Writer::~Writer()
{
    discard();
}

bool Writer::fail (juce::Result why)
{
    if (status.wasOk())
        status = std::move (why);
    discard();
    return false;
}

void Writer::discard()
{
    if (native->handle != noHandle)
        closeQuietly (std::exchange (native->handle, noHandle));
    if (!committed)
        temporary.deleteFile();
    setLive (temporary, false);
}

bool Writer::write (const void* data, size_t size)
{
    // Everything handed over counts, taken or not: the disk is checked against it.
    meant += (juce::int64)size;
    if (status.failed())
        return false;
    const auto* bytes = static_cast<const char*> (data);
    while (size > 0)
    {
        if (const int error = faultAt (Step::write, target); error != 0)
            return fail (failure (error));
        const auto done = writeSome (native->handle, bytes, size);
        if (done < 0)
            return fail (failure (lastError()));
        // Nothing taken and no error: there is no room left.
        if (done == 0)
            return fail (juce::Result::fail (noSpaceReason));
        bytes += done;
        size -= (size_t)done;
    }
    return true;
}

juce::Result Writer::commit()
{
    if (status.failed())
        return status;

    // Each step's own failure is the reason; the temporary file goes with any of them.
    auto stop = [this] (juce::Result why)
    {
        fail (std::move (why));
        return status;
    };
    const auto handle = std::exchange (native->handle, noHandle);
    if (const int error = faultAt (Step::flush, target); error != 0 || !flushFile (handle))
    {
        const int why = error != 0 ? error : lastError();
        closeQuietly (handle);
        return stop (failure (why));
    }
    if (const int error = faultAt (Step::close, target); error != 0)
    {
        closeQuietly (handle);
        return stop (failure (error));
    }
    if (!closeFile (handle))
        return stop (failure (lastError()));
    // What the disk holds, not what was handed over: a short write can pass unnoticed until here.
    if (faultAt (Step::sizeCheck, target) != 0 || temporary.getSize() != meant)
        return stop (juce::Result::fail (noSpaceReason));
    if (const int error = faultAt (Step::rename, target); error != 0)
        return stop (failure (error));
    if (!replace (temporary, target))
        return stop (failure (lastError()));
    committed = true;
    setLive (temporary, false);
    return status;
}

juce::Result writeWhole (const juce::File& target, const void* data, size_t size, Access access)
{
    Writer writer (target, access);
    if (size > 0)
        writer.write (data, size);
    return writer.commit();
}

juce::Result remove (const juce::File& file)
{
    if (const int error = faultAt (Step::remove, file); error != 0)
        return failure (error);
    if (const int error = removeName (file); error != 0)
        return failure (error);
    return juce::Result::ok();
}

void removeLeftTemporaries (const juce::File& folder)
{
    const std::lock_guard<std::mutex> lock (temporariesLock);
    removeLeftLocked (folder);
}

void setFaultForTesting (FaultForTesting fault)
{
    const std::lock_guard<std::mutex> lock (faultLock);
    faultForTesting = std::move (fault);
}

void setSystemCallsForTesting (SystemCallsForTesting calls)
{
    const std::lock_guard<std::mutex> lock (systemCallsLock);
    systemCallsForTesting = std::move (calls);
}
} // namespace DiskFiles
