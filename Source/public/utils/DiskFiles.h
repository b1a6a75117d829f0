#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>

// Every file the program reads or writes goes through here.
// A file is read only when it is a regular file, opened by a call that cannot block: a pipe or a
// device in its place would hang the open or stream without end. Anything else counts as missing.
// A file is written to a temporary file beside it, which counts only once it is closed and found on
// disk at its full size; it then replaces the target in one rename. A full disk or any other failure
// keeps the old file whole and leaves nothing behind. Where the disk gives locks, the temporary is held
// locked from the moment it exists until it has its final name or is gone, so that no clean-up takes it
// for a crash's leftover.
namespace DiskFiles
{
// Why a write failed, as the user is told (each a translation key). The system's many errors come down
// to these, so that the user reads them in the chosen language.
// The disk, or the space the system allows, is full.
constexpr const char* noSpaceReason = "Not enough disk space";
// A folder on the way is missing, or is a file.
constexpr const char* noFolderReason = "The folder does not exist";
constexpr const char* folderHasTheNameReason = "A folder already has this name";
constexpr const char* nameTooLongReason = "The file name is too long";
constexpr const char* nameNotValidReason = "The file name is not valid";
// No permission, or a disk that is read-only.
constexpr const char* notAllowedReason = "No permission to save here";
constexpr const char* inUseReason = "The file is in use by another program";
// Any other failure.
constexpr const char* notWrittenReason = "The file could not be written";

constexpr const char* const everyReason[] = {noSpaceReason,     noFolderReason,     folderHasTheNameReason,
                                             nameTooLongReason, nameNotValidReason, notAllowedReason,
                                             inUseReason,       notWrittenReason};

// A temporary file's name: short and of one length, so that it fits wherever a target's name fits.
constexpr const char* temporaryNamePattern = ".????????????????.part";

// A stat only: never opens the file.
bool isRegular (const juce::File& file);
// An input over the file when it is a regular file; null otherwise.
std::unique_ptr<juce::InputStream> openRegular (const juce::File& file);
// The whole file when it is a regular file of at most `maxBytes`.
std::optional<juce::MemoryBlock> readRegular (const juce::File& file, juce::int64 maxBytes);

enum class Access
{
    usual,
    // Readable and writable by its owner alone from the moment it exists.
    ownerOnly
};

// Writes one file whole or not at all. Nothing reaches the target before commit(); a writer that is
// destroyed uncommitted, or whose commit fails, removes what it wrote.
class Writer
{
public:
    explicit Writer (const juce::File& target, Access access = Access::usual);
    ~Writer();

    // False once any write has failed; the failure is kept for commit().
    bool write (const void* data, size_t size);
    // Closes the temporary file, checks its size on disk against every byte handed to write() and
    // moves it over the target. The failure's message is the reason the user is told.
    juce::Result commit();

private:
    struct Native;
    juce::Result makeLocked (Access access);
    bool fail (juce::Result why);
    void discard();

    juce::File target, temporary;
    std::unique_ptr<Native> native;
    juce::int64 meant = 0;
    juce::Result status = juce::Result::ok();
    bool committed = false;

    JUCE_DECLARE_NON_COPYABLE (Writer)
};

juce::Result writeWhole (const juce::File& target, const void* data, size_t size, Access access = Access::usual);

// Removes the file or link at `file`, never a folder. Fails only when something still stands at the name.
juce::Result remove (const juce::File& file);

// Makes a write past a file size limit fail with its reason instead of ending the program. Called first
// thing at every program's start, before anything can write, the error output included.
void keepRunningPastSizeLimits();

// Removes what writes cut short by a crash, of this or any other copy of the program, left in `folder`:
// only plain files named as temporaries that it can lock itself, so that no writer still holds them. On a
// disk that gives no lock it removes none.
void removeLeftTemporaries (const juce::File& folder);

// The steps of a write, each of which a disk can fail.
enum class Step
{
    create,
    // Between the temporary's creation and its lock, where a clean-up can still take it.
    lock,
    write,
    flush,
    close,
    sizeCheck,
    rename,
    // remove()
    remove
};
// Tests only: asked before each step of every writer, on the writer's thread. A system error code (errno,
// or the error code on Windows) fails the step as if the system had returned it (a failed size check
// finds the file short; a failed lock is the lock's answer: EWOULDBLOCK or EACCES, or any error on
// Windows, counts the temporary as taken, and the writer starts again with a new one and fails when every
// one it makes is taken; any other error is a disk that gives no lock); 0 lets it run. An empty function
// ends it.
using FaultForTesting = std::function<int (Step, const juce::File& target)>;
void setFaultForTesting (FaultForTesting fault);

// The system's own handle to an open file.
#if JUCE_WINDOWS
using SystemHandle = void*;
#else
using SystemHandle = int;
#endif

// Tests only: stands between every writer and the system, as a disk that misbehaves below the writer's own
// checks, or has rules of its own, does. Each is handed the handle it acts on where there is one, and the
// real call; a failure sets the system error (errno, or the error code on Windows) as the system would.
// Empty members leave the real calls alone.
struct SystemCallsForTesting
{
    // One write of `size` bytes: the count the system reports taken, or -1.
    std::function<juce::int64 (SystemHandle h, const char* data, size_t size,
                               const std::function<juce::int64 (const char*, size_t)>& realWrite)>
        write;
    // The flush to the disk: whether the system reports it done.
    std::function<bool (SystemHandle h, const std::function<bool()>& realFlush)> flush;
    // One try at an exclusive lock that does not wait, by a writer or a clean-up (not on Windows, where a
    // writer's unshared handle is its lock): whether it was had. A try a signal interrupted is tried again.
    std::function<bool (SystemHandle h, const std::function<bool()>& realLock)> lock;
    // The close of a written file: whether the system reports it done.
    std::function<bool (SystemHandle h, const std::function<bool()>& realClose)> close;
    // The move of a written temporary over its target: whether it was done.
    std::function<bool (const juce::File& from, const juce::File& to, const std::function<bool()>& realRename)> rename;
};
void setSystemCallsForTesting (SystemCallsForTesting calls);
} // namespace DiskFiles
