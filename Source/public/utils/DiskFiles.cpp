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

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>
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
std::mutex faultLock;
DiskFiles::FaultForTesting faultForTesting;

// The system error a test makes this step fail with; 0 when it runs as usual.
int faultAt (DiskFiles::Step step, const juce::File& target)
{
    DiskFiles::FaultForTesting fault;
    {
        const std::lock_guard<std::mutex> lock (faultLock);
        fault = faultForTesting;
    }
    return fault ? fault (step, target) : 0;
}

std::mutex systemCallsLock;
DiskFiles::SystemCallsForTesting systemCallsForTesting;

DiskFiles::SystemCallsForTesting systemCalls()
{
    const std::lock_guard<std::mutex> lock (systemCallsLock);
    return systemCallsForTesting;
}

// What a writer's lock says when a clean-up took the temporary before it: neither 0 nor a system error.
constexpr int takenByACleanUp = -1;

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

// A temporary file a writer made, and the handle it writes through.
struct Temporary
{
    Handle handle = noHandle;
};

// 0, or the system's error. Unshared, the handle is the temporary's lock from the moment it exists: no
// clean-up can remove the file while it is open. Through it the writer asks the size, renames the file
// and deletes it.
int makeTemporary (Temporary& made, const juce::File& file, DiskFiles::Access)
{
    // The per-user folder's own access rules keep its files the owner's.
    made.handle =
        ::CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_WRITE | DELETE | FILE_READ_ATTRIBUTES, 0,
                       nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return made.handle == noHandle ? lastError() : 0;
}

// Nothing to take: the handle has held it since it was made.
int lockMade (Temporary&, const juce::File&, const juce::File& target)
{
    return faultAt (DiskFiles::Step::lock, target) == 0 ? 0 : takenByACleanUp;
}

// Through the handle, so that it can only be the writer's own file.
void removeIfOurs (Temporary& made, const juce::File&)
{
    if (made.handle == noHandle)
        return;
    FILE_DISPOSITION_INFO dispose{TRUE};
    ::SetFileInformationByHandle (made.handle, FileDispositionInfo, &dispose, sizeof (dispose));
}

void closeMade (Temporary& made)
{
    if (made.handle != noHandle)
        ::CloseHandle (std::exchange (made.handle, noHandle));
}

// Moves the open file over `to`, in one step.
bool systemRenameOpen (Handle h, const juce::File& to)
{
    const std::wstring path (to.getFullPathName().toWideCharPointer());
    // The name runs on past the end of the structure, which holds room for its first character only
    // (here the terminating zero); the length the system reads excludes that zero.
    const auto bytes = sizeof (FILE_RENAME_INFO) + path.size() * sizeof (wchar_t);
    std::vector<std::max_align_t> storage ((bytes + sizeof (std::max_align_t) - 1) / sizeof (std::max_align_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*> (storage.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = (DWORD)(path.size() * sizeof (wchar_t));
    std::memcpy (info->FileName, path.c_str(), (path.size() + 1) * sizeof (wchar_t));
    return ::SetFileInformationByHandle (h, FileRenameInfo, info, (DWORD)bytes) != 0;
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

bool systemClose (Handle h)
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

bool renameOpen (Handle h, const juce::File& from, const juce::File& to)
{
    if (const auto calls = systemCalls(); calls.rename)
        return calls.rename (from, to, [h, to] { return systemRenameOpen (h, to); });
    return systemRenameOpen (h, to);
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

// A temporary file a writer made: the handle it writes through, and the file's identity, by which the
// name is known to be still the writer's own. The lock is taken through the written handle (a network
// disk gives an exclusive lock only on a handle open for writing, and one whose locks are binding refuses
// the IO of any other) and belongs to the open file, so a duplicate of the handle keeps it past the
// handle's close: a clean-up, of this copy of the program or another, leaves the file until it has its
// final name or is gone.
struct Temporary
{
    Handle handle = noHandle, lock = noHandle;
    bool identified = false;
    dev_t device = 0;
    ino_t node = 0;
};

// 0, or the system's error.
int makeTemporary (Temporary& made, const juce::File& file, DiskFiles::Access access)
{
    // A new name only: whatever else has it (a pipe, a link) is never opened.
    const mode_t mode = access == DiskFiles::Access::ownerOnly ? 0600 : 0644;
    made.handle = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, mode);
    if (made.handle == noHandle)
        return errno;
    struct stat info
    {
    };
    if (::fstat (made.handle, &info) != 0)
        return errno;
    made.identified = true;
    made.device = info.st_dev;
    made.node = info.st_ino;
    return 0;
}

bool isOurs (const Temporary& made, const juce::String& path)
{
    struct stat info
    {
    };
    return made.identified && ::lstat (path.toRawUTF8(), &info) == 0 && info.st_dev == made.device &&
           info.st_ino == made.node;
}

// One try at an exclusive lock that does not wait.
bool systemLock (Handle h)
{
    return ::flock (h, LOCK_EX | LOCK_NB) == 0;
}

// A signal can end a try before it has an answer (on a network disk the lock is a remote call): that is
// no refusal, so it is asked again.
bool lockFile (Handle h)
{
    const auto calls = systemCalls();
    for (;;)
    {
        if (calls.lock ? calls.lock (h, [h] { return systemLock (h); }) : systemLock (h))
            return true;
        if (errno != EINTR)
            return false;
    }
}

// 0, takenByACleanUp, or the system's error. Until it is locked, a clean-up may take the new file for a
// crash's leftover: only a lock that another holds says so, refused as held or, on a network disk (and
// where locks are made of record locks), as access denied. Any other refusal is a disk that gives no
// lock (no lock service, or none of this kind), where no clean-up can lock the file either: the write
// goes on without one. A lock had after a clean-up finished holds a file without a name (or another's
// under it), which only the name's identity tells.
int lockMade (Temporary& made, const juce::File& file, const juce::File& target)
{
    int error = faultAt (DiskFiles::Step::lock, target);
    if (error == 0 && !lockFile (made.handle))
        error = errno;
    if (error == EWOULDBLOCK || error == EACCES || !isOurs (made, file.getFullPathName()))
        return takenByACleanUp;
    made.lock = ::fcntl (made.handle, F_DUPFD_CLOEXEC, 0);
    return made.lock == noHandle ? errno : 0;
}

void removeIfOurs (Temporary& made, const juce::File& file)
{
    const auto path = file.getFullPathName();
    if (isOurs (made, path))
        ::unlink (path.toRawUTF8());
}

void closeMade (Temporary& made)
{
    if (made.handle != noHandle)
        ::close (std::exchange (made.handle, noHandle));
    if (made.lock != noHandle)
        ::close (std::exchange (made.lock, noHandle));
    made.identified = false;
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

bool systemClose (Handle h)
{
    return ::close (h) == 0;
}

void closeQuietly (Handle h)
{
    ::close (h);
}

// Removes a temporary file that no writer holds any more: a writer, of this program or another copy of
// it, keeps its own locked until it has its final name or is gone. Only a plain file, and nothing else is
// opened (not a link, nor a pipe or a device, whose opening may act). The lock is taken as the writer's
// is, on a handle open for writing; where it cannot be had, the file stays: on a disk that gives no lock,
// a writer holds none either.
void removeIfLeft (const juce::File& file)
{
    const auto path = file.getFullPathName();
    struct stat info
    {
    };
    if (::lstat (path.toRawUTF8(), &info) != 0 || !S_ISREG (info.st_mode))
        return;
    const int fd = ::open (path.toRawUTF8(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::fstat (fd, &info) == 0 && S_ISREG (info.st_mode) && lockFile (fd))
        ::unlink (path.toRawUTF8());
    ::close (fd);
}

int removeName (const juce::File& file)
{
    if (::unlink (file.getFullPathName().toRawUTF8()) == 0 || errno == ENOENT || errno == ENOTDIR)
        return 0;
    return errno;
}

bool systemRename (const juce::File& from, const juce::File& to)
{
    return ::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}

bool replace (const juce::File& from, const juce::File& to)
{
    if (const auto calls = systemCalls(); calls.rename)
        return calls.rename (from, to, [from, to] { return systemRename (from, to); });
    return systemRename (from, to);
}
#endif

juce::int64 writeSome (Handle h, const char* data, size_t size)
{
    if (const auto calls = systemCalls(); calls.write)
        return calls.write (h, data, size, [h] (const char* d, size_t n) { return systemWrite (h, d, n); });
    return systemWrite (h, data, size);
}

bool flushFile (Handle h)
{
    if (const auto calls = systemCalls(); calls.flush)
        return calls.flush (h, [h] { return systemFlush (h); });
    return systemFlush (h);
}

bool closeFile (Handle h)
{
    if (const auto calls = systemCalls(); calls.close)
        return calls.close (h, [h] { return systemClose (h); });
    return systemClose (h);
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

struct Writer::Native : Temporary
{
};

namespace
{
// A clean-up takes a new temporary only in the moment before its lock: a few fresh names are plenty.
constexpr int attemptsToMake = 16;

juce::Result failure (int error)
{
    return juce::Result::fail (reasonOf (error));
}

// The folders already cleared this run.
std::mutex clearedLock;
std::set<juce::String> clearedFolders;

bool isTemporaryName (const juce::String& name)
{
    return name.length() == 22 && name.startsWithChar ('.') && name.endsWith (".part") &&
           name.substring (1, 17).containsOnly ("0123456789abcdef");
}

// A write cut short by a crash leaves its temporary file, maybe a copy of a session: the first write
// into a folder in a run removes such files first.
void removeStaleTemporaries (const juce::File& folder)
{
    {
        const std::lock_guard<std::mutex> lock (clearedLock);
        if (!folder.isDirectory() || !clearedFolders.insert (folder.getFullPathName()).second)
            return;
    }
    DiskFiles::removeLeftTemporaries (folder);
}

// Hidden beside the target, so that the rename stays on one disk; of one short length, so that it fits
// wherever the target's name fits.
juce::File temporaryBeside (const juce::File& target)
{
    return target.getSiblingFile (
        "." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()).paddedLeft ('0', 16) + ".part");
}
} // namespace

Writer::Writer (const juce::File& t, Access access) : target (t), native (std::make_unique<Native>())
{
    if (target.getFileName().isEmpty())
        status = juce::Result::fail (nameNotValidReason);
    // Said before anything is written: the rename would fail, or on some systems give another reason.
    else if (target.isDirectory())
        status = juce::Result::fail (folderHasTheNameReason);
    else
        status = makeLocked (access);
}

juce::Result Writer::makeLocked (Access access)
{
    for (int attempt = 0; attempt < attemptsToMake; ++attempt)
    {
        // A new name each time: a clean-up that took the last one may still remove by that name.
        temporary = temporaryBeside (target);
        if (const int error = faultAt (Step::create, target); error != 0)
            return failure (error);
        if (attempt == 0)
            removeStaleTemporaries (target.getParentDirectory());
        int error = makeTemporary (*native, temporary, access);
        if (error == 0)
            error = lockMade (*native, temporary, target);
        if (error == 0)
            return juce::Result::ok();
        // Taken before it was locked (whatever it writes would go to a file without a name), or not made
        // whole: none of it stays.
        removeIfOurs (*native, temporary);
        closeMade (*native);
        if (error != takenByACleanUp)
            return failure (error);
    }
    return juce::Result::fail (notWrittenReason);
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
    if (!committed)
        removeIfOurs (*native, temporary);
    closeMade (*native);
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
    auto& made = *native;
    if (const int error = faultAt (Step::flush, target); error != 0 || !flushFile (made.handle))
        return stop (failure (error != 0 ? error : lastError()));
#if JUCE_WINDOWS
    // The open handle is the lock here: closed, a clean-up could remove the file before its rename. So
    // the size is asked of the handle and the file renamed through it before the close.
    if (faultAt (Step::sizeCheck, target) != 0 || sizeOf (made.handle) != meant)
        return stop (juce::Result::fail (noSpaceReason));
    if (const int error = faultAt (Step::rename, target); error != 0)
        return stop (failure (error));
    if (!renameOpen (made.handle, temporary, target))
        return stop (failure (lastError()));
    committed = true;
    // The file has its name; a close that fails is told all the same (a network disk may report a failed
    // write only then).
    const auto handle = std::exchange (made.handle, noHandle);
    if (const int error = faultAt (Step::close, target); error != 0)
    {
        closeQuietly (handle);
        return stop (failure (error));
    }
    if (!closeFile (handle))
        return stop (failure (lastError()));
#else
    if (const int error = faultAt (Step::close, target); error != 0)
        return stop (failure (error));
    // Closed before the size is asked: a network disk may report a failed write only at the close.
    if (!closeFile (std::exchange (made.handle, noHandle)))
        return stop (failure (lastError()));
    // What the disk holds, not what was handed over: a short write can pass unnoticed until here. Asked
    // through the lock, which outlives the written handle.
    if (faultAt (Step::sizeCheck, target) != 0 || sizeOf (made.lock) != meant)
        return stop (juce::Result::fail (noSpaceReason));
    if (const int error = faultAt (Step::rename, target); error != 0)
        return stop (failure (error));
    if (!replace (temporary, target))
        return stop (failure (lastError()));
    committed = true;
    closeMade (made);
#endif
    return status;
}

// A write past a file size limit raises a signal whose default ends the program; ignored, the write fails
// with EFBIG instead, which the writer tells as no room, and the old file stays whole. Windows raises no
// such signal.
void keepRunningPastSizeLimits()
{
#if !JUCE_WINDOWS
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset (&ignore.sa_mask);
    ::sigaction (SIGXFSZ, &ignore, nullptr);
#endif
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

// Never a temporary that a writer, of this copy of the program or another, still holds, and nothing else.
void removeLeftTemporaries (const juce::File& folder)
{
    for (auto& file : folder.findChildFiles (juce::File::findFiles, false, temporaryNamePattern))
        if (isTemporaryName (file.getFileName()))
            removeIfLeft (file);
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
