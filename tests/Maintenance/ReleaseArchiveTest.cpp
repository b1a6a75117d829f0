#include <gtest/gtest.h>

#include "Maintenance/Model/ReleaseArchive.h"
#include "MessagePump.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>

namespace
{
// An archive written byte by byte, so that names, sizes and attributes can say what a hostile one says.
struct Entry
{
    std::string name;
    std::string data;
    bool deflate = false;
    juce::int64 declaredSize = -1; // -1: the true size
    juce::uint32 attributes = 0;   // external attributes (a link: 0xA1FF << 16)
};

void put16 (juce::MemoryOutputStream& out, int v)
{
    out.writeShort ((short)v);
}

void put32 (juce::MemoryOutputStream& out, juce::int64 v)
{
    out.writeInt ((int)(juce::uint32)v);
}

juce::MemoryBlock zipOf (const std::vector<Entry>& entries)
{
    juce::MemoryOutputStream out, directory;
    for (auto& e : entries)
    {
        juce::MemoryOutputStream packed;
        if (e.deflate)
        {
            juce::GZIPCompressorOutputStream z (packed, 9, juce::GZIPCompressorOutputStream::windowBitsRaw);
            z.write (e.data.data(), e.data.size());
        }
        else
        {
            packed.write (e.data.data(), e.data.size());
        }
        const auto declared = e.declaredSize >= 0 ? e.declaredSize : (juce::int64)e.data.size();
        const auto offset = (juce::int64)out.getPosition();
        auto header = [&] (juce::MemoryOutputStream& s, bool central)
        {
            put32 (s, central ? 0x02014b50 : 0x04034b50);
            if (central)
                put16 (s, (3 << 8) | 20); // made on a Unix system
            put16 (s, 20);
            put16 (s, 1 << 11);
            put16 (s, e.deflate ? 8 : 0);
            put32 (s, 0); // time and date
            put32 (s, 0); // the reader does not check the CRC; the archive's SHA-256 is checked
            put32 (s, (juce::int64)packed.getDataSize());
            put32 (s, declared);
            put16 (s, (int)e.name.size());
            put16 (s, 0);
            if (central)
            {
                put16 (s, 0);
                put16 (s, 0);
                put16 (s, 0);
                put32 (s, e.attributes);
                put32 (s, offset);
            }
            s.write (e.name.data(), e.name.size());
        };
        header (out, false);
        out << packed.getMemoryBlock();
        header (directory, true);
    }
    const auto directoryStart = (juce::int64)out.getPosition();
    out << directory.getMemoryBlock();
    put32 (out, 0x06054b50);
    put32 (out, 0);
    put16 (out, (int)entries.size());
    put16 (out, (int)entries.size());
    put32 (out, (juce::int64)directory.getDataSize());
    put32 (out, directoryStart);
    put16 (out, 0);
    return out.getMemoryBlock();
}

// HOME points at a scratch folder while a test runs, so that a name read as the home folder shows.
struct ScratchHome
{
    ScratchHome()
    {
        if (const char* was = std::getenv ("HOME"))
            previous = was;
        setenv ("HOME", home.folder.getFullPathName().toRawUTF8(), 1);
    }
    ~ScratchHome()
    {
        if (previous.has_value())
            setenv ("HOME", previous->c_str(), 1);
        else
            unsetenv ("HOME");
    }
    bool isEmpty() const { return home.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories) == 0; }

    TempFolder home;
    std::optional<std::string> previous;
};

class ReleaseArchiveUnpack : public ::testing::Test
{
protected:
    juce::Result unpack (const juce::MemoryBlock& bytes, const ReleaseArchive::Limits& limits = {})
    {
        archive.replaceWithData (bytes.getData(), bytes.getSize());
        return ReleaseArchive::unpackConfined (archive, target, limits);
    }

    // Only the archive itself is left beside the folder that was not made.
    void expectNothingWritten()
    {
        EXPECT_FALSE (target.exists());
        EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
        EXPECT_FALSE (juce::File ("/tmp/korvalis-archive-escape").exists());
        EXPECT_TRUE (scratchHome.isEmpty());
        // One case's leftovers must not fail the next.
        for (auto& f : temp.folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            if (f != archive)
                f.deleteRecursively();
        juce::File ("/tmp/korvalis-archive-escape").deleteFile();
        for (auto& f : scratchHome.home.folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            f.deleteRecursively();
    }

    ScratchHome scratchHome;
    TempFolder temp;
    juce::File archive = temp.folder.getChildFile ("release.zip");
    juce::File target = temp.folder.getChildFile ("release");
};
} // namespace

TEST_F (ReleaseArchiveUnpack, AWholeArchiveBecomesItsFolder)
{
    const std::string big (200000, 'x');
    ASSERT_TRUE (unpack (zipOf ({{"AutoStart.exe", "updater"},
                                 {"data/", ""},
                                 {"data/big.bin", big, true},
                                 {"data/\xe4\xb8\xad\xe6\x96\x87.txt", "text"},
                                 // Names that only begin like a device's.
                                 {"console.txt", "c"},
                                 {"com10", "c"},
                                 {"data/lpt.log", "c"},
                                 {"auxiliary/nul_of.txt", "c"},
                                 {"conin.txt", "c"},
                                 {"conout$$", "c"},
                                 // Names, never paths of their own: a home folder is only a name here.
                                 {"~/home.txt", "h"},
                                 {"data/~/x", "h"}}))
                     .wasOk());
    EXPECT_EQ (target.getChildFile ("AutoStart.exe").loadFileAsString(), "updater");
    EXPECT_EQ (target.getChildFile ("data/big.bin").getSize(), (juce::int64)big.size());
    EXPECT_EQ (target.getChildFile ("data")
                   .getChildFile (juce::String::fromUTF8 ("\xe4\xb8\xad\xe6\x96\x87.txt"))
                   .loadFileAsString(),
               "text");
    for (auto* name : {"console.txt", "com10", "data/lpt.log", "auxiliary/nul_of.txt", "conin.txt", "conout$$"})
        EXPECT_EQ (target.getChildFile (name).loadFileAsString(), "c") << name;
    for (auto* path : {"~/home.txt", "data/~/x"})
        EXPECT_EQ (juce::File (target.getFullPathName() + "/" + path).loadFileAsString(), "h") << path;
    EXPECT_TRUE (scratchHome.isEmpty());
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << "no partial folder";
}

TEST_F (ReleaseArchiveUnpack, AHostileArchiveIsRefusedWholeAndLeavesNothing)
{
    const std::string zeros (4 * 1024 * 1024, '\0');
    struct Case
    {
        const char* what;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"a name that is not UTF-8", {{"ok.txt", "a"}, {"\xff\xfe\xfd.txt", "b"}}},
        {"a name cut inside a character", {{"ok.txt", "a"}, {"a\xe4\xb8", "b"}}},
        {"an overlong slash",
         {{"a\xc0\xaf..\xc0\xaf"
           "b",
           "b"}}},
        {"a surrogate", {{"\xed\xa0\x80.txt", "b"}}},
        {"a control character",
         {{"a\x01"
           "b.txt",
           "b"}}},
        {"climbing out", {{"ok.txt", "a"}, {"../escape.txt", "b"}}},
        // Written before a later entry is refused as it is written: nothing of them may stay anywhere.
        {"the home folder, then an entry cut short",
         {{"AutoStart.exe", "a"}, {"~/x.txt", "b"}, {"b.bin", "short", false, 100}}},
        {"a folder in the home folder, then an entry cut short", {{"~/.d/y.txt", "b"}, {"b.bin", "short", false, 100}}},
        {"climbing out behind a backslash", {{"dir\\..\\..\\escape.txt", "b"}}},
        {"an absolute path", {{"/tmp/korvalis-archive-escape", "b"}}},
        {"a drive", {{"C:/escape.txt", "b"}}},
        {"an empty part", {{"a//b.txt", "b"}}},
        {"a device name", {{"ok.txt", "a"}, {"con", "b"}}},
        {"a device name with an extension", {{"aux.txt", "b"}}},
        {"a device name in another case, in a folder", {{"d/Nul.tar.gz", "b"}}},
        {"a numbered device", {{"COM1", "b"}}},
        {"a numbered device with an extension", {{"lpt9.log", "b"}}},
        {"a device numbered by a superscript", {{"com\xc2\xb9.txt", "b"}}},
        {"a device name before a blank", {{"prn .txt", "b"}}},
        {"a device name as a folder", {{"con/a.txt", "b"}}},
        {"the console's input", {{"CONIN$", "b"}}},
        {"the console's output with an extension, in another case, in a folder", {{"d/Conout$.log", "b"}}},
        {"the console's input as a folder", {{"conin$/a.txt", "b"}}},
        {"a link", {{"ok.txt", "a"}, {"link", "/etc/passwd", false, -1, 0xA1FFu << 16}}},
        {"a name given twice", {{"AutoStart.exe", "real"}, {"AutoStart.exe", "other"}}},
        {"a name given twice in another case", {{"AutoStart.exe", "real"}, {"autostart.EXE", "other"}}},
        {"a name given twice with a backslash", {{"d/a.txt", "real"}, {"d\\a.txt", "other"}}},
        {"more declared than allowed", {{"ok.txt", "a"}, {"bomb.bin", zeros, true}}},
        {"inflating past its declared size", {{"ok.txt", "a"}, {"bomb.bin", zeros, true, 100}}},
        {"stored bytes past its declared size", {{"ok.txt", "a"}, {"b.bin", std::string (5000, 'b'), false, 100}}},
        {"fewer bytes than declared", {{"ok.txt", "a"}, {"b.bin", "short", false, 100}}},
        {"too many entries", {{"1", "a"}, {"2", "a"}, {"3", "a"}, {"4", "a"}}},
        {"no entries", {}},
    };
    ReleaseArchive::Limits limits;
    limits.maxTotalBytes = 1024 * 1024;
    limits.maxEntries = 3;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_TRUE (unpack (zipOf (c.entries), limits).failed());
        expectNothingWritten();
    }

    SCOPED_TRACE ("not an archive");
    EXPECT_TRUE (unpack (juce::MemoryBlock ("PK\x05\x06 but nothing else", 26), limits).failed());
    expectNothingWritten();
}

TEST_F (ReleaseArchiveUnpack, AnExistingFolderIsNeverWrittenInto)
{
    ASSERT_TRUE (target.createDirectory());
    EXPECT_TRUE (unpack (zipOf ({{"AutoStart.exe", "updater"}})).failed());
    EXPECT_FALSE (target.getChildFile ("AutoStart.exe").exists());
}
