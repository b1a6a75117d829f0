#include <gtest/gtest.h>

#include "HostileFiles.h"
#include "MessagePump.h"
#include "public/utils/DiskFiles.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
juce::MemoryBlock bytesOf (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

juce::MemoryBlock contentOf (const juce::File& f)
{
    juce::MemoryBlock b;
    f.loadFileAsData (b);
    return b;
}

// Everything in the folder, hidden files included.
int entriesIn (const juce::File& folder)
{
    return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
}

// The handles this process holds open: a save gives back every one it took, whatever became of it.
int openHandles()
{
    int count = 0;
    if (auto* handles = ::opendir ("/proc/self/fd"))
    {
        while (const auto* entry = ::readdir (handles))
            count += entry->d_name[0] != '.';
        ::closedir (handles);
    }
    return count;
}
} // namespace

// On a disk with too little room (a file size limit here) a write fails and says why; the old file
// stays whole and nothing else is left beside it.
TEST (DiskFiles, AWriteThatDoesNotFitKeepsTheOldFileWholeAndLeavesNothing)
{
    struct Case
    {
        const char* what;
        juce::int64 limit;
        int bytes, pieces;
        bool fits;
    };
    const Case cases[] = {
        {"fits", 8192, 5000, 1, true},        {"fits, in pieces", 8192, 5000, 5, true},
        {"cut short", 4096, 10000, 1, false}, {"cut short, in pieces", 4096, 10000, 5, false},
        {"no room at all", 0, 10, 1, false},
    };
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("kept.bin");
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto old = bytesOf ("the old file");
        ASSERT_TRUE (target.replaceWithData (old.getData(), old.getSize()));
        juce::MemoryBlock content ((size_t)c.bytes);
        for (size_t i = 0; i < content.getSize(); ++i)
            content[i] = (char)('a' + i % 26);

        auto result = juce::Result::ok();
        {
            const ScopedFileSizeLimit limit (c.limit);
            DiskFiles::Writer writer (target);
            const auto piece = content.getSize() / (size_t)c.pieces;
            for (int p = 0; p < c.pieces; ++p)
                writer.write (content.begin() + (size_t)p * piece, piece);
            result = writer.commit();
        }
        EXPECT_EQ (result.wasOk(), c.fits) << result.getErrorMessage();
        EXPECT_EQ (contentOf (target), c.fits ? content : old);
        if (!c.fits)
        {
            EXPECT_EQ (result.getErrorMessage(), DiskFiles::noSpaceReason);
        }
        EXPECT_EQ (entriesIn (temp.folder), 1);
    }
}

TEST (DiskFiles, AWriteNotCommittedOrWithNowhereToGoChangesNothing)
{
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("kept.bin");
    ASSERT_TRUE (target.replaceWithText ("old"));
    {
        DiskFiles::Writer writer (target);
        EXPECT_TRUE (writer.write ("new", 3));
    }
    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_EQ (entriesIn (temp.folder), 1);

    // Nowhere to go: the reason, and nothing written.
    const auto result = DiskFiles::writeWhole (temp.folder.getChildFile ("missing/new.bin"), "new", 3);
    EXPECT_EQ (result.getErrorMessage(), juce::String (DiskFiles::noFolderReason));
    EXPECT_EQ (entriesIn (temp.folder), 1);
}

// Whichever step of a write the disk fails, the failure is told, nothing counts as written, the old
// file stays whole (or no file appears where there was none) and nothing is left beside it.
TEST (DiskFiles, AFailureAtAnyStepIsToldAndKeepsTheOldFileWhole)
{
    using Step = DiskFiles::Step;
    struct Case
    {
        const char* what;
        Step step;
        const char* told;
        int error = EIO;
    };
    const Case cases[] = {
        {"the temporary file cannot be made", Step::create, DiskFiles::notWrittenReason},
        // Another holds the lock of each new one made again too, until the writer gives up.
        {"the temporary file is never locked", Step::lock, DiskFiles::notWrittenReason, EWOULDBLOCK},
        {"a write fails", Step::write, DiskFiles::notWrittenReason},
        {"the flush fails", Step::flush, DiskFiles::notWrittenReason},
        {"the close fails", Step::close, DiskFiles::notWrittenReason},
        {"the file on disk is short", Step::sizeCheck, DiskFiles::noSpaceReason},
        {"the rename fails", Step::rename, DiskFiles::notWrittenReason},
    };
    TempFolder temp;
    const auto kept = temp.folder.getChildFile ("kept.bin");
    const auto fresh = temp.folder.getChildFile ("fresh.bin");
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (kept.replaceWithText ("the old file"));
        const int handles = openHandles();
        for (auto& target : {kept, fresh})
        {
            const ScopedDiskFault fault (c.step, c.error, target.getFileName());
            DiskFiles::Writer writer (target);
            const bool first = writer.write ("new", 3);
            const bool second = writer.write ("er", 2);
            EXPECT_EQ (first && second, c.step != Step::create && c.step != Step::lock && c.step != Step::write);
            const auto result = writer.commit();
            if (c.step == Step::lock)
            {
                EXPECT_GT (fault.failures(), 1);
            }
            else
            {
                EXPECT_EQ (fault.failures(), 1);
            }
            EXPECT_TRUE (result.failed());
            EXPECT_EQ (result.getErrorMessage(), juce::String (c.told));
            // A second commit neither writes nor forgets the failure.
            EXPECT_EQ (writer.commit().getErrorMessage(), juce::String (c.told));
        }
        EXPECT_EQ (kept.loadFileAsString(), "the old file");
        EXPECT_FALSE (fresh.exists());
        EXPECT_EQ (entriesIn (temp.folder), 1);
        EXPECT_EQ (openHandles(), handles);
    }
    // The same writer with no fault writes.
    ASSERT_TRUE (DiskFiles::writeWhole (kept, "newer", 5).wasOk());
    EXPECT_EQ (kept.loadFileAsString(), "newer");
}

// Every failure is told in a text of the program's own (a translation key), whatever the system calls it.
TEST (DiskFiles, EachFailureIsToldInATextOfOurOwn)
{
    TempFolder temp;
    const auto aFile = temp.folder.getChildFile ("a file");
    ASSERT_TRUE (aFile.replaceWithText ("x"));
    ASSERT_TRUE (temp.folder.getChildFile ("taken").createDirectory().wasOk());
    struct Case
    {
        const char* what;
        juce::File target;
        const char* told;
        int error = 0; // a fault given to the temporary file's creation; 0: the disk's own failure
    };
    const Case cases[] = {
        {"a missing folder", temp.folder.getChildFile ("missing/new.bin"), DiskFiles::noFolderReason},
        {"a file where the folder should be", aFile.getChildFile ("new.bin"), DiskFiles::noFolderReason},
        {"a folder with the name", temp.folder.getChildFile ("taken"), DiskFiles::folderHasTheNameReason},
        {"a name longer than the disk takes", temp.folder.getChildFile (juce::String::repeatedString ("n", 256)),
         DiskFiles::nameTooLongReason},
        {"no name", juce::File(), DiskFiles::nameNotValidReason},
        {"no permission", temp.folder.getChildFile ("new.bin"), DiskFiles::notAllowedReason, EACCES},
        {"not allowed", temp.folder.getChildFile ("new.bin"), DiskFiles::notAllowedReason, EPERM},
        {"a read-only disk", temp.folder.getChildFile ("new.bin"), DiskFiles::notAllowedReason, EROFS},
        {"a file in use", temp.folder.getChildFile ("new.bin"), DiskFiles::inUseReason, ETXTBSY},
        {"a quota", temp.folder.getChildFile ("new.bin"), DiskFiles::noSpaceReason, EDQUOT},
        {"a broken disk", temp.folder.getChildFile ("new.bin"), DiskFiles::notWrittenReason, EIO},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::unique_ptr<ScopedDiskFault> fault;
        if (c.error != 0)
            fault = std::make_unique<ScopedDiskFault> (DiskFiles::Step::create, c.error);
        const auto result = DiskFiles::writeWhole (c.target, "new", 3);
        EXPECT_EQ (result.getErrorMessage(), juce::String (c.told));
        EXPECT_EQ (entriesIn (temp.folder), 2);
    }
}

// The temporary file's name fits wherever the target's does: a name of the longest length the disk
// takes saves, one byte more is refused as too long.
TEST (DiskFiles, ANameOfAnyLengthTheDiskTakesSaves)
{
    TempFolder temp;
    // Two-byte characters too: the disk counts bytes.
    const juce::String twoBytes = juce::String::fromUTF8 ("\xc3\xa9");
    struct Case
    {
        juce::String name;
        bool saves;
    };
    const Case cases[] = {
        {"a", true},
        {juce::String::repeatedString ("n", 233), true},
        {juce::String::repeatedString ("n", 255), true},
        {juce::String::repeatedString (twoBytes, 127) + "n", true},
        {juce::String::repeatedString ("n", 256), false},
        {juce::String::repeatedString (twoBytes, 128), false},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name.getNumBytesAsUTF8()) + " bytes");
        const auto target = temp.folder.getChildFile (c.name);
        const auto result = DiskFiles::writeWhole (target, "new", 3);
        EXPECT_EQ (result.wasOk(), c.saves) << result.getErrorMessage();
        EXPECT_EQ (target.existsAsFile(), c.saves);
        if (!c.saves)
        {
            EXPECT_EQ (result.getErrorMessage(), juce::String (DiskFiles::nameTooLongReason));
        }
        target.deleteFile();
        EXPECT_EQ (entriesIn (temp.folder), 0);
    }
}

// A file is read only when it is a regular one, by calls that cannot block: a pipe or a device in its
// place is missing, at once.
TEST (DiskFiles, OnlyARegularFileIsRead)
{
    TempFolder temp;
    const auto pipe = temp.folder.getChildFile ("pipe");
    ASSERT_TRUE (makeNamedPipe (pipe));
    const auto file = temp.folder.getChildFile ("file");
    ASSERT_TRUE (file.replaceWithText ("0123456789"));
    const auto empty = temp.folder.getChildFile ("empty");
    ASSERT_TRUE (empty.create().wasOk());

    struct Case
    {
        const char* what;
        juce::File file;
        const char* content; // nullptr: missing
    };
    const Case cases[] = {
        {"a file", file, "0123456789"},
        {"an empty file", empty, ""},
        {"a named pipe without a writer", pipe, nullptr},
        {"a device without end", juce::File ("/dev/zero"), nullptr},
        {"a folder", temp.folder, nullptr},
        {"nothing", temp.folder.getChildFile ("missing"), nullptr},
        {"no name", juce::File(), nullptr},
    };
    PipeWatchdog watchdog (pipe);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto read = DiskFiles::readRegular (c.file, 100);
        const auto stream = DiskFiles::openRegular (c.file);
        EXPECT_EQ (DiskFiles::isRegular (c.file), c.content != nullptr);
        if (c.content == nullptr)
        {
            EXPECT_FALSE (read.has_value());
            EXPECT_EQ (stream, nullptr);
            continue;
        }
        ASSERT_TRUE (read.has_value());
        EXPECT_EQ (*read, bytesOf (c.content));
        ASSERT_NE (stream, nullptr);
        EXPECT_EQ (stream->getTotalLength(), (juce::int64)std::strlen (c.content));
    }
    EXPECT_FALSE (watchdog.stop()) << "a read blocked on the pipe";

    // Larger than allowed: refused unread. The stream goes where it is sent, as an archive reader needs.
    EXPECT_FALSE (DiskFiles::readRegular (file, 9).has_value());
    EXPECT_TRUE (DiskFiles::readRegular (file, 10).has_value());
    const auto stream = DiskFiles::openRegular (file);
    char two[2] = {};
    ASSERT_TRUE (stream->setPosition (7));
    EXPECT_EQ (stream->read (two, 2), 2);
    EXPECT_EQ (std::string (two, 2), "78");
    EXPECT_EQ (stream->read (two, 2), 1);
    EXPECT_TRUE (stream->isExhausted());
}

namespace
{
// While it lives, the system calls under every writer act as `calls` says.
struct ScopedSystemCalls
{
    explicit ScopedSystemCalls (DiskFiles::SystemCallsForTesting calls)
    {
        DiskFiles::setSystemCallsForTesting (std::move (calls));
    }
    ~ScopedSystemCalls() { DiskFiles::setSystemCallsForTesting ({}); }
};

using RealWrite = std::function<juce::int64 (const char*, size_t)>;
using RealCall = std::function<bool()>;

DiskFiles::SystemCallsForTesting writing (decltype (DiskFiles::SystemCallsForTesting::write) write)
{
    DiskFiles::SystemCallsForTesting calls;
    calls.write = std::move (write);
    return calls;
}

DiskFiles::SystemCallsForTesting flushing (decltype (DiskFiles::SystemCallsForTesting::flush) flush)
{
    DiskFiles::SystemCallsForTesting calls;
    calls.flush = std::move (flush);
    return calls;
}

// A close that the system carries out and then reports failed, as a network disk does with a write it
// could not complete before.
DiskFiles::SystemCallsForTesting closeThatFails (int error)
{
    DiskFiles::SystemCallsForTesting calls;
    calls.close = [error] (int, const RealCall& close)
    {
        close();
        errno = error;
        return false;
    };
    return calls;
}

mode_t modeOf (const juce::File& f)
{
    struct stat info
    {
    };
    return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_mode : 0;
}
} // namespace

// A disk that misbehaves below the writer: a write the system says it took whole but that holds less
// on disk, a flush the system refuses, a close that reports a write it could not complete. The writer's
// own checks catch them: the failure is told, the old file stays whole and nothing is left beside it. A
// system that takes a write a few bytes at a time, and says so, still writes the whole file.
TEST (DiskFiles, WhatTheDiskReallyHoldsAndFlushesDecides)
{
    struct Case
    {
        const char* what;
        DiskFiles::SystemCallsForTesting calls;
        const char* told; // nullptr: written whole
    };
    const Case cases[] = {
        {"a write said to be whole that is short on disk",
         writing (
             [] (int, const char* data, size_t size, const RealWrite& write)
             {
                 const auto done = write (data, size / 2);
                 return done < 0 ? done : (juce::int64)size;
             }),
         DiskFiles::noSpaceReason},
        {"a flush that fails",
         flushing (
             [] (int, const RealCall& flush)
             {
                 flush();
                 errno = EIO;
                 return false;
             }),
         DiskFiles::notWrittenReason},
        {"a flush that finds no room",
         flushing (
             [] (int, const RealCall&)
             {
                 errno = ENOSPC;
                 return false;
             }),
         DiskFiles::noSpaceReason},
        {"a close that reports a failed write", closeThatFails (EIO), DiskFiles::notWrittenReason},
        {"a close that finds no room", closeThatFails (ENOSPC), DiskFiles::noSpaceReason},
        {"a write taken three bytes at a time",
         writing ([] (int, const char* data, size_t size, const RealWrite& write)
                  { return write (data, std::min<size_t> (size, 3)); }),
         nullptr},
    };
    TempFolder temp;
    const auto kept = temp.folder.getChildFile ("kept.bin");
    const auto content = bytesOf ("the new file, longer than the old one");
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (kept.replaceWithText ("the old file"));
        const int handles = openHandles();
        auto result = juce::Result::ok();
        {
            const ScopedSystemCalls calls (c.calls);
            result = DiskFiles::writeWhole (kept, content.getData(), content.getSize());
        }
        if (c.told == nullptr)
        {
            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (contentOf (kept), content);
        }
        else
        {
            EXPECT_EQ (result.getErrorMessage(), juce::String (c.told));
            EXPECT_EQ (kept.loadFileAsString(), "the old file");
        }
        EXPECT_EQ (entriesIn (temp.folder), 1);
        EXPECT_EQ (openHandles(), handles);
    }
}

namespace
{
// Tells whether anything opened the file since the watch began: the system reports every open of it.
class OpenWatch
{
public:
    explicit OpenWatch (const juce::File& file) : watch (::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
    {
        watched = watch >= 0 && ::inotify_add_watch (watch, file.getFullPathName().toRawUTF8(), IN_OPEN) >= 0;
    }
    ~OpenWatch()
    {
        if (watch >= 0)
            ::close (watch);
    }
    bool watching() const { return watched; }
    bool opened() const
    {
        alignas (struct inotify_event) char events[4096];
        return ::read (watch, events, sizeof (events)) > 0;
    }

private:
    const int watch;
    bool watched = false;
    JUCE_DECLARE_NON_COPYABLE (OpenWatch)
};

// A device in place of the file (the null device once more) that opens for writing here; false where none
// can be made (no right to) or opened (a disk mounted without devices).
bool makeDevice (const juce::File& file)
{
    const auto path = file.getFullPathName();
    struct stat null
    {
    };
    if (::stat ("/dev/null", &null) != 0 || ::mknod (path.toRawUTF8(), S_IFCHR | 0600, null.st_rdev) != 0)
        return false;
    const int opened = ::open (path.toRawUTF8(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
    {
        ::unlink (path.toRawUTF8());
        return false;
    }
    ::close (opened);
    return true;
}
} // namespace

// A write cut short by a crash leaves its temporary file beside the target (a copy of a session, say).
// The next write into that folder removes every such file of the writer's own making, and nothing else:
// not a file or folder of another name, not a link, not the temporary file of a write still under way.
// Nor does it open anything but a plain file.
TEST (DiskFiles, TheNextWriteRemovesWhatACrashLeftAndNothingElse)
{
    TempFolder temp;
    const auto folder = temp.folder.getChildFile ("data");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    // The same folder by another way, as a writer of this process may reach it.
    const auto otherWay = temp.folder.getChildFile ("link");
    ASSERT_TRUE (folder.createSymbolicLink (otherWay, false));

    // A write under way through the other way: its temporary file is in the folder already.
    DiskFiles::Writer underWay (otherWay.getChildFile ("other.bin"));
    ASSERT_TRUE (underWay.write ("still writing", 13));
    const auto live = folder.findChildFiles (juce::File::findFiles, false, DiskFiles::temporaryNamePattern);
    ASSERT_EQ (live.size(), 1);
    {
        // Held locked, so that another copy of the program clearing the folder leaves it.
        const int probe = ::open (live[0].getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE (probe, 0);
        EXPECT_NE (::flock (probe, LOCK_EX | LOCK_NB), 0);
        ::close (probe);
    }

    struct Case
    {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {".0123456789abcdef.part", true},  {".ffffffffffffffff.part", true},     {".0000000000000000.part", true},
        {".0123456789ABCDEF.part", false}, // the writer names them in lower case
        {".0123456789abcdeg.part", false}, {".0123456789abcde.part", false},     {".0123456789abcdef0.part", false},
        {"0123456789abcdef.part", false},  {".0123456789abcdef.partial", false}, {"user.properties.part", false},
    };
    for (auto& c : cases)
        ASSERT_TRUE (folder.getChildFile (c.name).replaceWithText ("token=secret"));
    const auto aFolder = folder.getChildFile (".1111111111111111.part");
    ASSERT_TRUE (aFolder.createDirectory().wasOk());
    const auto elsewhere = temp.folder.getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.replaceWithText ("the user's"));
    const auto aLink = folder.getChildFile (".2222222222222222.part");
    ASSERT_TRUE (elsewhere.createSymbolicLink (aLink, false));
    // A named pipe is no file a writer made, whatever its name. With a reader it opens for writing, and a
    // device does, either acting on the opening: nothing but a plain file is ever opened.
    const auto aPipe = folder.getChildFile (".4444444444444444.part");
    ASSERT_TRUE (makeNamedPipe (aPipe));
    const int pipeReader = ::open (aPipe.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE (pipeReader, 0);
    const auto aDevice = folder.getChildFile (".5555555555555555.part");
    const bool withADevice = makeDevice (aDevice);
    if (!withADevice)
        std::printf ("No device opens in %s: only the pipe is watched\n", folder.getFullPathName().toRawUTF8());
    const OpenWatch pipeOpened (aPipe), deviceOpened (aDevice);
    ASSERT_TRUE (pipeOpened.watching());
    ASSERT_EQ (deviceOpened.watching(), withADevice);
    // Another copy of the program writing there meanwhile holds its temporary locked, as the writer does.
    const auto othersLive = folder.getChildFile (".3333333333333333.part");
    ASSERT_TRUE (othersLive.replaceWithText ("token=theirs"));
    const int othersHandle = ::open (othersLive.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE (othersHandle, 0);
    ASSERT_EQ (::flock (othersHandle, LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE (DiskFiles::writeWhole (folder.getChildFile ("user.properties"), "new", 3).wasOk());

    for (auto& c : cases)
        EXPECT_NE (folder.getChildFile (c.name).exists(), c.removed) << c.name;
    EXPECT_TRUE (aFolder.isDirectory());
    EXPECT_TRUE (S_ISLNK (modeOf (aLink)));
    EXPECT_TRUE (S_ISFIFO (modeOf (aPipe)));
    EXPECT_FALSE (pipeOpened.opened()) << "the pipe was opened";
    ::close (pipeReader);
    if (withADevice)
    {
        EXPECT_TRUE (S_ISCHR (modeOf (aDevice)));
        EXPECT_FALSE (deviceOpened.opened()) << "the device was opened";
    }
    EXPECT_EQ (elsewhere.loadFileAsString(), "the user's");
    EXPECT_TRUE (live[0].existsAsFile());
    EXPECT_EQ (othersLive.loadFileAsString(), "token=theirs");
    ::close (othersHandle);
    ASSERT_TRUE (underWay.write ("!", 1));
    EXPECT_TRUE (underWay.commit().wasOk());
    EXPECT_EQ (folder.getChildFile ("other.bin").loadFileAsString(), "still writing!");
}

// A removal takes away the file or link at the name, never what a link leads to and never a folder, not
// even an empty one, which stays and is told. Nothing at the name is nothing left to remove.
TEST (DiskFiles, ARemovalTakesAFileOrALinkAndNeverAFolder)
{
    TempFolder temp;
    const auto elsewhere = temp.folder.getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.replaceWithText ("the user's"));
    struct Case
    {
        const char* what;
        std::function<bool (const juce::File&)> place;
        const char* told; // nullptr: removed
    };
    const Case cases[] = {
        {"a file", [] (const juce::File& f) { return f.replaceWithText ("token=secret"); }, nullptr},
        {"nothing", [] (const juce::File&) { return true; }, nullptr},
        {"an empty folder", [] (const juce::File& f) { return f.createDirectory().wasOk(); },
         DiskFiles::folderHasTheNameReason},
        {"a link to a file", [&] (const juce::File& f) { return elsewhere.createSymbolicLink (f, false); }, nullptr},
        {"a link that leads nowhere",
         [&] (const juce::File& f) { return elsewhere.getSiblingFile ("gone").createSymbolicLink (f, false); },
         nullptr},
    };
    int n = 0;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto folder = temp.folder.getChildFile (juce::String (n++));
        ASSERT_TRUE (folder.createDirectory().wasOk());
        const auto name = folder.getChildFile ("user.properties");
        ASSERT_TRUE (c.place (name));
        const auto mode = modeOf (name);

        const auto result = DiskFiles::remove (name);
        EXPECT_EQ (result.getErrorMessage(), juce::String (c.told != nullptr ? c.told : ""));
        EXPECT_EQ (modeOf (name), c.told != nullptr ? mode : 0u);
        EXPECT_EQ (elsewhere.loadFileAsString(), "the user's");
    }
}

namespace
{
// While it lives, `steps` is asked at each step of every writer.
struct ScopedWriterSteps
{
    explicit ScopedWriterSteps (DiskFiles::FaultForTesting steps) { DiskFiles::setFaultForTesting (std::move (steps)); }
    ~ScopedWriterSteps() { DiskFiles::setFaultForTesting ({}); }
};

juce::Array<juce::File> temporariesIn (const juce::File& folder)
{
    return folder.findChildFiles (juce::File::findFiles, false, DiskFiles::temporaryNamePattern);
}
} // namespace

namespace
{
// A disk that gives no lock at all: every lock is refused with `error`.
DiskFiles::SystemCallsForTesting withoutLocks (int error)
{
    DiskFiles::SystemCallsForTesting calls;
    calls.lock = [error] (int, const RealCall&)
    {
        errno = error;
        return false;
    };
    return calls;
}

// A network disk whose lock is a remote call: a signal interrupts it `times` times before each answer.
DiskFiles::SystemCallsForTesting interruptedLocks (int times)
{
    DiskFiles::SystemCallsForTesting calls;
    calls.lock = [times, interrupted = std::make_shared<int> (0)] (int, const RealCall& lock)
    {
        if (*interrupted < times)
        {
            ++*interrupted;
            errno = EINTR;
            return false;
        }
        *interrupted = 0;
        return lock();
    };
    return calls;
}

// A network disk that gives an exclusive lock only on a handle open for writing.
DiskFiles::SystemCallsForTesting exclusiveLocksOnlyForWriting()
{
    DiskFiles::SystemCallsForTesting calls;
    calls.lock = [] (int h, const RealCall& lock)
    {
        if ((::fcntl (h, F_GETFL) & O_ACCMODE) == O_RDONLY)
        {
            errno = EBADF;
            return false;
        }
        return lock();
    };
    return calls;
}

// Whether another open file than the handle's own holds a lock on its file: the system lists every lock,
// and the handle's own among its details.
bool lockedByAnotherOpenFile (int h)
{
    struct stat info
    {
    };
    if (::fstat (h, &info) != 0)
        return false;
    std::ifstream own ("/proc/self/fdinfo/" + std::to_string (h));
    for (std::string line; std::getline (own, line);)
        if (line.rfind ("lock:", 0) == 0)
            return false;
    char file[64];
    std::snprintf (file, sizeof (file), " %02x:%02x:%lu ", ::major (info.st_dev), ::minor (info.st_dev),
                   (unsigned long)info.st_ino);
    std::ifstream locks ("/proc/locks");
    for (std::string line; std::getline (locks, line);)
        if (line.find ("FLOCK") != std::string::npos && line.find ("->") == std::string::npos &&
            line.find (file) != std::string::npos)
            return true;
    return false;
}

// A network disk whose locks bind: once a file is locked, a write through any other open file of it fails,
// and a lock another holds is refused as access denied.
DiskFiles::SystemCallsForTesting bindingLocks()
{
    DiskFiles::SystemCallsForTesting calls;
    calls.lock = [] (int, const RealCall& lock)
    {
        if (lock())
            return true;
        if (errno == EWOULDBLOCK)
            errno = EACCES;
        return false;
    };
    calls.write = [] (int h, const char* data, size_t size, const RealWrite& write) -> juce::int64
    {
        if (lockedByAnotherOpenFile (h))
        {
            errno = EACCES;
            return -1;
        }
        return write (data, size);
    };
    return calls;
}
} // namespace

// Another copy of the program, or this one, clears the folder of what crashes left (as every Log out and
// refused session does) while a save is under way. Before the save's temporary is locked the clean-up may
// take it: the save makes a new one, under a new name. From the lock on, until the file has its name, the
// clean-up leaves it, the close, the size check and the system's rename included. Either way the save
// writes the new file whole and leaves nothing, not even a handle. So too on a network disk whose locks bind,
// where a lock another holds is refused as access denied.
TEST (DiskFiles, ASaveOutlastsACleanUpAtAnyPoint)
{
    using Step = DiskFiles::Step;
    enum class CleanUp
    {
        // The program's own, whole.
        whole,
        // As another copy's: it holds the temporary locked now, and removes it by its name only once the
        // writer has made and locked a new one.
        heldThenRemovedByName,
        // Another copy's, whole: this test program started again to clear the folder, as its Log out does.
        anotherCopy
    };
    struct Case
    {
        const char* what;
        // Before this step of the writer; none: in the system's rename, just before it moves the file.
        std::optional<Step> at;
        CleanUp cleanUp;
        int temporariesMade;
        // The disk's own rules, played below the writer; empty: a local disk.
        DiskFiles::SystemCallsForTesting disk = {};
    };
    const Case cases[] = {
        {"made, not yet locked", Step::lock, CleanUp::whole, 2},
        {"made, not yet locked, while a clean-up holds it", Step::lock, CleanUp::heldThenRemovedByName, 2},
        {"being written", Step::write, CleanUp::whole, 1},
        {"closed, its size not yet checked", Step::sizeCheck, CleanUp::whole, 1},
        {"checked, not yet renamed", Step::rename, CleanUp::whole, 1},
        {"being renamed", std::nullopt, CleanUp::whole, 1},
        {"made, not yet locked, by another copy", Step::lock, CleanUp::anotherCopy, 2},
        {"closed, its size not yet checked, by another copy", Step::sizeCheck, CleanUp::anotherCopy, 1},
        {"checked, not yet renamed, by another copy", Step::rename, CleanUp::anotherCopy, 1},
        {"being renamed, by another copy", std::nullopt, CleanUp::anotherCopy, 1},
        {"made, not yet locked, while a clean-up holds it, where locks bind", Step::lock,
         CleanUp::heldThenRemovedByName, 2, bindingLocks()},
        {"being written, where locks bind", Step::write, CleanUp::whole, 1, bindingLocks()},
    };
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("user.properties");
    const auto content = bytesOf ("user=ann\ntoken=new");
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (target.replaceWithText ("user=ann\ntoken=old"));
        const int handles = openHandles();
        int made = 0, locks = 0, cleanUps = 0;
        juce::File held;
        int heldHandle = -1;
        auto cleanUp = [&]
        {
            if (cleanUps > 0)
                return;
            ++cleanUps;
            if (c.cleanUp == CleanUp::whole)
            {
                DiskFiles::removeLeftTemporaries (temp.folder);
                return;
            }
            if (c.cleanUp == CleanUp::anotherCopy)
            {
                juce::ChildProcess copy;
                EXPECT_TRUE (copy.start (
                    juce::StringArray{
                        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                        "--remove-left-temporaries", temp.folder.getFullPathName()},
                    0));
                // Bounded only against a hang.
                EXPECT_TRUE (copy.waitForProcessToFinish (60000));
                EXPECT_EQ (copy.getExitCode(), 0u);
                return;
            }
            const auto live = temporariesIn (temp.folder);
            EXPECT_EQ (live.size(), 1);
            if (live.size() == 1)
            {
                held = live[0];
                heldHandle = ::open (held.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
                EXPECT_EQ (::flock (heldHandle, LOCK_EX | LOCK_NB), 0);
            }
        };
        auto result = juce::Result::ok();
        {
            const ScopedWriterSteps steps (
                [&] (Step step, const juce::File&)
                {
                    made += step == Step::create;
                    locks += step == Step::lock;
                    if (heldHandle >= 0 && locks > 1 && step != Step::lock)
                    {
                        ::unlink (held.getFullPathName().toRawUTF8());
                        ::close (std::exchange (heldHandle, -1));
                    }
                    if (c.at == step)
                        cleanUp();
                    return 0;
                });
            auto calls = c.disk;
            if (!c.at)
                calls.rename = [&] (const juce::File&, const juce::File&, const RealCall& rename)
                {
                    cleanUp();
                    return rename();
                };
            const ScopedSystemCalls system (calls);
            result = DiskFiles::writeWhole (target, content.getData(), content.getSize());
        }
        if (heldHandle >= 0)
            ::close (heldHandle);
        EXPECT_EQ (cleanUps, 1);
        EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        EXPECT_EQ (contentOf (target), content);
        EXPECT_EQ (made, c.temporariesMade);
        EXPECT_EQ (entriesIn (temp.folder), 1);
        EXPECT_EQ (openHandles(), handles);
    }
}

// The disks a home folder can be on lock by rules of their own, played here below the writer. On each,
// every save is kept whole and leaves nothing, not even a handle. A clean-up (the first write into a
// folder, a Log out) removes a crash's leftover only where it can lock it itself, and never the temporary
// of a save under way: on a disk that gives no lock, it removes nothing.
TEST (DiskFiles, EverySaveIsKeptOnEachDiskAndACleanUpRemovesOnlyWhatItLocks)
{
    struct Disk
    {
        const char* what;
        DiskFiles::SystemCallsForTesting calls;
        bool locks;
    };
    const Disk disks[] = {
        {"a local disk", {}, true},
        {"a network disk without its lock service", withoutLocks (ENOLCK), false},
        {"a disk without this kind of lock", withoutLocks (EOPNOTSUPP), false},
        {"a disk without locks", withoutLocks (ENOSYS), false},
        {"a disk that takes no lock", withoutLocks (EINVAL), false},
        {"a network disk that locks only a handle open for writing", exclusiveLocksOnlyForWriting(), true},
        {"a network disk whose locks bind", bindingLocks(), true},
        {"a network disk whose lock is interrupted once", interruptedLocks (1), true},
        {"a network disk whose lock is interrupted three times", interruptedLocks (3), true},
    };
    for (auto& d : disks)
    {
        SCOPED_TRACE (d.what);
        TempFolder temp;
        const auto target = temp.folder.getChildFile ("user.properties");
        ASSERT_TRUE (target.replaceWithText ("user=ann\ntoken=old"));
        const auto leftover = temp.folder.getChildFile (".0123456789abcdef.part");
        ASSERT_TRUE (leftover.replaceWithText ("token=crashed"));
        const auto preset = temp.folder.getChildFile ("preset.kvp");
        const int handles = openHandles();
        {
            const ScopedSystemCalls calls (d.calls);
            // The first write into the folder clears it.
            DiskFiles::Writer underWay (preset, DiskFiles::Access::ownerOnly);
            EXPECT_TRUE (underWay.write ("still", 5));
            EXPECT_EQ (leftover.existsAsFile(), !d.locks);
            // Where the disk gives locks, the system holds the save's temporary locked against any other.
            for (auto& live : temporariesIn (temp.folder))
                if (live != leftover)
                {
                    const int probe = ::open (live.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
                    EXPECT_GE (probe, 0);
                    EXPECT_EQ (::flock (probe, LOCK_EX | LOCK_NB) != 0, d.locks);
                    ::close (probe);
                }
            // A Log out while the save is under way.
            DiskFiles::removeLeftTemporaries (temp.folder);
            EXPECT_EQ (temporariesIn (temp.folder).size(), d.locks ? 1 : 2);
            for (int n = 0; n < 3; ++n)
            {
                const auto content = bytesOf ("user=ann\ntoken=" + juce::String (n));
                const auto result =
                    DiskFiles::writeWhole (target, content.getData(), content.getSize(),
                                           n == 1 ? DiskFiles::Access::ownerOnly : DiskFiles::Access::usual);
                EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
                EXPECT_EQ (contentOf (target), content);
            }
            EXPECT_TRUE (underWay.write (" writing", 8));
            const auto result = underWay.commit();
            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
        }
        EXPECT_EQ (preset.loadFileAsString(), "still writing");
        EXPECT_EQ (leftover.existsAsFile(), !d.locks);
        EXPECT_EQ (entriesIn (temp.folder), d.locks ? 2 : 3);
        EXPECT_EQ (openHandles(), handles);
    }
}

// A save that cannot keep its lock past the written handle's close (no handle is left for the duplicate
// that holds it) fails before anything is written, with the reason, and leaves nothing.
TEST (DiskFiles, ASaveThatCannotKeepItsLockFailsAndLeavesNothing)
{
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("user.properties");
    // The folder's first write clears it, with handles of its own.
    ASSERT_TRUE (DiskFiles::writeWhole (target, "old", 3).wasOk());
    const int handles = openHandles();
    // The number the temporary gets is the one free below the limit.
    const int first = ::open ("/dev/null", O_RDONLY | O_CLOEXEC), second = ::open ("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE (first, 0);
    ASSERT_GT (second, first);
    ::close (first);
    ::close (second);
    int locks = 0;
    auto result = juce::Result::ok();
    {
        DiskFiles::SystemCallsForTesting calls;
        calls.lock = [&locks] (int, const RealCall& lock)
        {
            ++locks;
            return lock();
        };
        const ScopedSystemCalls system (calls);
        const ScopedHandleLimit limit (second);
        result = DiskFiles::writeWhole (target, "new", 3);
    }
    // Made and locked: only the duplicate found no handle.
    EXPECT_EQ (locks, 1);
    EXPECT_EQ (result.getErrorMessage(), juce::String (DiskFiles::notWrittenReason));
    EXPECT_EQ (target.loadFileAsString(), "old");
    EXPECT_EQ (entriesIn (temp.folder), 1);
    EXPECT_EQ (openHandles(), handles);
}

namespace
{
// A program started as the editor starts the release's updater (the framework's child process, none of its
// output wanted), standing in for it: at its start it tells what each handle it was given leads to, and it
// runs until it is let go.
class StartedProgram
{
public:
    explicit StartedProgram (const juce::File& pipe)
    {
        const auto path = pipe.getFullPathName();
        if (!makeNamedPipe (pipe) || (reader = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) < 0)
            return;
        if (!program.start (
                juce::StringArray{juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                                  "--tell-given-handles", path},
                0))
            return;
        std::string told;
        for (;;)
        {
            if (told.size() >= 4 && told.compare (told.size() - 4, 4, "end\n") == 0)
            {
                ended = true;
                break;
            }
            // Bounded only against a hang.
            pollfd said{reader, POLLIN, 0};
            if (::poll (&said, 1, 60000) <= 0)
                break;
            char some[512];
            const auto got = ::read (reader, some, sizeof (some));
            if (got <= 0)
                break;
            told.append (some, (size_t)got);
        }
        std::istringstream lines (told);
        for (unsigned long long device = 0, node = 0; lines >> device >> node;)
            given.insert ({device, node});
    }
    ~StartedProgram() { letGo(); }

    // Whether it told all it was given.
    bool told() const { return ended; }
    bool holdsAHandleOf (const struct stat& file) const
    {
        return given.count ({(unsigned long long)file.st_dev, (unsigned long long)file.st_ino}) > 0;
    }
    // Whether it ended, and well, once let go.
    bool letGo()
    {
        if (reader >= 0)
            ::close (std::exchange (reader, -1));
        // Bounded only against a hang.
        return program.waitForProcessToFinish (60000) && program.getExitCode() == 0;
    }

private:
    juce::ChildProcess program;
    int reader = -1;
    bool ended = false;
    std::set<std::pair<unsigned long long, unsigned long long>> given;
    JUCE_DECLARE_NON_COPYABLE (StartedProgram)
};
} // namespace

// A program the editor starts while it saves, reads or clears a folder is given no handle of the file: not
// a save's new temporary, nor the temporary and its lock as it is written, nor the lock alone once the
// temporary is closed, nor a clean-up's handle as it locks a leftover, nor a file being read. Given the
// lock, it would keep what a crash leaves locked for as long as it runs, and no clean-up could remove it:
// a second name the file gets meanwhile, as a crash at that moment would leave it, is removed by a clean-up
// while the program still runs.
TEST (DiskFiles, AProgramTheEditorStartsIsGivenNoHandleOfItsFiles)
{
    using Step = DiskFiles::Step;
    enum class While
    {
        saving,
        cleaningUp,
        reading
    };
    struct Case
    {
        const char* what;
        While during;
        // The program starts before this step of the save.
        Step at = Step::lock;
    };
    const Case cases[] = {
        {"a save's temporary, made, not yet locked", While::saving, Step::lock},
        {"a save's temporary and its lock, being written", While::saving, Step::write},
        {"a save's lock alone, the temporary closed and checked", While::saving, Step::rename},
        {"a clean-up's handle, as it locks a leftover", While::cleaningUp},
        {"a file being read", While::reading},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TempFolder temp, programs;
        const auto target = temp.folder.getChildFile ("user.properties");
        ASSERT_TRUE (target.replaceWithText ("token=old"));
        const auto secondName = temp.folder.getChildFile (".fedcba9876543210.part");
        std::unique_ptr<StartedProgram> program;
        struct stat held
        {
        };
        auto startWhileHeld = [&] (const juce::File& file)
        {
            if (program != nullptr)
                return;
            EXPECT_EQ (::stat (file.getFullPathName().toRawUTF8(), &held), 0);
            EXPECT_EQ (::link (file.getFullPathName().toRawUTF8(), secondName.getFullPathName().toRawUTF8()), 0);
            program = std::make_unique<StartedProgram> (programs.folder.getChildFile ("told"));
        };
        if (c.during == While::saving)
        {
            const ScopedWriterSteps steps (
                [&] (Step step, const juce::File&)
                {
                    if (step != c.at || program != nullptr)
                        return 0;
                    const auto live = temporariesIn (temp.folder);
                    EXPECT_EQ (live.size(), 1);
                    if (live.size() == 1)
                        startWhileHeld (live[0]);
                    return 0;
                });
            const auto content = bytesOf ("token=new");
            const auto result = DiskFiles::writeWhole (target, content.getData(), content.getSize());
            EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ (contentOf (target), content);
        }
        else if (c.during == While::cleaningUp)
        {
            const auto leftover = temp.folder.getChildFile (".0123456789abcdef.part");
            ASSERT_TRUE (leftover.replaceWithText ("token=crashed"));
            DiskFiles::SystemCallsForTesting calls;
            calls.lock = [&] (int, const RealCall& lock)
            {
                startWhileHeld (leftover);
                return lock();
            };
            const ScopedSystemCalls system (calls);
            DiskFiles::removeLeftTemporaries (temp.folder);
            EXPECT_FALSE (leftover.exists());
        }
        else
        {
            const auto stream = DiskFiles::openRegular (target);
            ASSERT_NE (stream, nullptr);
            startWhileHeld (target);
        }
        ASSERT_NE (program, nullptr);
        EXPECT_TRUE (program->told());
        // What it tells is what it has: its output, which the editor does not want, goes to the null device.
        struct stat null
        {
        };
        ASSERT_EQ (::stat ("/dev/null", &null), 0);
        EXPECT_TRUE (program->holdsAHandleOf (null));
        EXPECT_FALSE (program->holdsAHandleOf (held)) << "the started program was given a handle of the file";
        DiskFiles::removeLeftTemporaries (temp.folder);
        EXPECT_FALSE (secondName.exists()) << "the file stays locked while the started program runs";
        EXPECT_TRUE (program->letGo());
        EXPECT_EQ (entriesIn (temp.folder), 1);
    }
}
