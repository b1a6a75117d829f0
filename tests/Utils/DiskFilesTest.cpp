#include <gtest/gtest.h>

#include "HostileFiles.h"
#include "MessagePump.h"
#include "public/utils/DiskFiles.h"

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

    // The system's own reason where it is not a matter of room.
    const auto result = DiskFiles::writeWhole (temp.folder.getChildFile ("missing/new.bin"), "new", 3);
    EXPECT_TRUE (result.failed());
    EXPECT_NE (result.getErrorMessage(), DiskFiles::noSpaceReason);
    EXPECT_TRUE (result.getErrorMessage().isNotEmpty());
    EXPECT_EQ (entriesIn (temp.folder), 1);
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
