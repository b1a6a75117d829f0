#include <gtest/gtest.h>

#include "HostileFiles.h"
#include "MessagePump.h"
#include "public/utils/DiskFiles.h"
#include "public/utils/SettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>

#include <sys/stat.h>

namespace
{
juce::MemoryBlock contentOf (const juce::File& f)
{
    juce::MemoryBlock b;
    f.loadFileAsData (b);
    return b;
}

// A file in the binary properties format, byte by byte: the mark, a count, then the given strings.
juce::MemoryBlock propertiesBytes (const char* mark, int count, const std::string& strings)
{
    juce::MemoryOutputStream out;
    out.write (mark, 4);
    out.writeInt (count);
    out.write (strings.data(), strings.size());
    return out.getMemoryBlock();
}

juce::PropertiesFile::Options frameworkOptions()
{
    juce::PropertiesFile::Options o;
    o.storageFormat = juce::PropertiesFile::storeAsBinary;
    o.millisecondsBeforeSaving = -1;
    return o;
}
} // namespace

// Files written before read as they did, and what is written reads back through the framework.
TEST (SettingsFile, KeepsTheFrameworksBinaryFormat)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("user.properties");
    const std::pair<const char*, juce::String> values[] = {
        {"token", "abc.def"}, {"user", juce::String::fromUTF8 ("\xe7\x94\xa8\xe6\x88\xb7")},
        {"pass", "1"},        {"expirationTime", "1800000000000"},
        {"empty", ""},
    };
    {
        juce::PropertiesFile framework (file, frameworkOptions());
        for (auto& [key, value] : values)
            framework.setValue (key, value);
        ASSERT_TRUE (framework.save());
    }
    const auto writtenByFramework = contentOf (file);

    SettingsFile ours (file, 3000);
    for (auto& [key, value] : values)
        EXPECT_EQ (ours.getValue (key), value) << key;
    EXPECT_EQ (SettingsFile::encode (ours.getAllProperties()), writtenByFramework);

    ours.setValue ("token", "ghi");
    ASSERT_TRUE (ours.saveIfNeeded().wasOk());
    juce::PropertiesFile framework (file, frameworkOptions());
    EXPECT_EQ (framework.getValue ("token"), "ghi");
    EXPECT_EQ (framework.getValue ("user"), values[1].second);
}

// A file the framework cannot read cleanly, or no regular file at all, counts as missing, quietly (a
// framework assertion fails the test); the next save replaces it with a good one.
TEST (SettingsFile, AFileThatDoesNotReadCleanlyCountsAsMissing)
{
    const std::string pair ("k\0v\0", 4);
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        bool pipe = false;
    };
    const Case cases[] = {
        {"two entries with an empty key", propertiesBytes ("PROP", 2, std::string ("\0a\0\0b\0", 6))},
        {"a value that is not text", propertiesBytes ("PROP", 1, std::string ("k\0\xc0\xaf\0", 5))},
        {"a key that is not text", propertiesBytes ("PROP", 1, std::string ("\xed\xa0\x80\0v\0", 6))},
        {"cut inside a value", propertiesBytes ("PROP", 1, std::string ("k\0v", 3))},
        {"fewer entries than counted", propertiesBytes ("PROP", 2, pair)},
        {"bytes after the entries", propertiesBytes ("PROP", 1, pair + "x")},
        {"a negative count", propertiesBytes ("PROP", -1, {})},
        {"a key twice", propertiesBytes ("PROP", 2, pair + pair)},
        {"the compressed format", propertiesBytes ("CPRP", 1, pair)},
        {"a count cut short", juce::MemoryBlock ("PROP\1\0", 6)},
        {"an empty file", {}},
        {"a named pipe", {}, true},
    };
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("user.properties");
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (c.pipe)
        {
            ASSERT_TRUE (makeNamedPipe (file));
        }
        else
        {
            // The framework's own write would delete the file for no bytes.
            ASSERT_TRUE (file.deleteFile() && file.create().wasOk());
            ASSERT_TRUE (file.appendData (c.bytes.getData(), c.bytes.getSize()));
        }
        PipeWatchdog watchdog (file);
        {
            SettingsFile settings (file, 3000);
            EXPECT_EQ (settings.getAllProperties().size(), 0);
            EXPECT_FALSE (settings.needsToBeSaved());
            settings.setValue ("token", "t");
            EXPECT_TRUE (settings.saveIfNeeded().wasOk());
        }
        EXPECT_FALSE (watchdog.stop()) << "the read blocked on the pipe";
        EXPECT_EQ (SettingsFile (file, 3000).getValue ("token"), "t");
    }

    // Clean files: none, no entries, entries.
    for (auto& clean : {juce::MemoryBlock(), propertiesBytes ("PROP", 0, {}), propertiesBytes ("PROP", 1, pair)})
    {
        file.deleteFile();
        if (!clean.isEmpty())
        {
            ASSERT_TRUE (file.replaceWithData (clean.getData(), clean.getSize()));
        }
        EXPECT_EQ (SettingsFile::decode (clean.getData(), clean.getSize()).has_value(), !clean.isEmpty());
        EXPECT_EQ (SettingsFile (file, 3000).getValue ("k"), clean.getSize() > 8 ? "v" : "");
    }
}

// A full disk, with some room or none: the save fails and says why, the old file stays whole, and the
// changes stay pending for the next save.
TEST (SettingsFile, ASaveThatDoesNotFitKeepsTheOldFileWhole)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("user.properties");
    SettingsFile settings (file, 3000);
    settings.setValue ("token", "old");
    ASSERT_TRUE (settings.saveIfNeeded().wasOk());
    const auto old = contentOf (file);

    for (juce::int64 room : {4096, 0})
    {
        SCOPED_TRACE (room);
        settings.setValue ("token", juce::String::repeatedString ("n", 10000) + juce::String (room));
        {
            const ScopedFileSizeLimit limit (room);
            const auto saved = settings.saveIfNeeded();
            EXPECT_TRUE (saved.failed());
            EXPECT_EQ (saved.getErrorMessage(), DiskFiles::noSpaceReason);
        }
        EXPECT_EQ (contentOf (file), old);
        EXPECT_TRUE (settings.needsToBeSaved());
        EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    }
    ASSERT_TRUE (settings.saveIfNeeded().wasOk());
    EXPECT_EQ (SettingsFile (file, 3000).getValue ("token"), settings.getValue ("token"));
}

// Cleared values that do not fit replace the old file by no file, which reads back as no values: nothing
// the old file held outlives the clearing. Something that cannot be removed (a folder of the user's) stays,
// and the save says why.
TEST (SettingsFile, ClearedValuesThatDoNotFitRemoveTheOldFile)
{
    TempFolder temp;
    const auto file = temp.folder.getChildFile ("user.properties");
    SettingsFile settings (file, 3000);
    settings.setValue ("token", "old");
    ASSERT_TRUE (settings.saveIfNeeded().wasOk());
    settings.clear();
    {
        const ScopedFileSizeLimit limit (0);
        EXPECT_TRUE (settings.saveIfNeeded().wasOk());
    }
    EXPECT_FALSE (file.exists());
    EXPECT_FALSE (settings.needsToBeSaved());
    EXPECT_EQ (SettingsFile (file, 3000).getAllProperties().size(), 0);
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);

    ASSERT_TRUE (file.getChildFile ("the user's").createDirectory().wasOk());
    settings.setValue ("token", "new");
    settings.clear();
    const auto saved = settings.saveIfNeeded();
    EXPECT_EQ (saved.getErrorMessage(), DiskFiles::folderHasTheNameReason);
    EXPECT_TRUE (file.getChildFile ("the user's").isDirectory());
    EXPECT_TRUE (settings.needsToBeSaved());
}

// Its folder removed while the program runs (a clean-up tool, the user): the save makes it again, the
// owner's alone, and the session is there at the next start.
TEST (SettingsFile, ASaveMakesItsRemovedFolderAgainForItsOwnerAlone)
{
    TempFolder temp;
    const auto data = temp.folder.getChildFile ("data");
    const auto folder = data.getChildFile ("KORVALIS Mapdeck");
    const auto file = folder.getChildFile ("user.properties");
    struct Case
    {
        const char* what;
        juce::File removed;
    };
    const Case cases[] = {{"its folder", folder}, {"the folder above it too", data}};
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (folder.createDirectory().wasOk());
        SettingsFile settings (file, 3000);
        settings.setValue ("token", "before");
        ASSERT_TRUE (settings.saveIfNeeded().wasOk());

        ASSERT_TRUE (c.removed.deleteRecursively());
        settings.setValue ("token", c.what);
        const auto saved = settings.saveIfNeeded();
        EXPECT_TRUE (saved.wasOk()) << saved.getErrorMessage();
        EXPECT_FALSE (settings.needsToBeSaved());
        EXPECT_EQ (SettingsFile (file, 3000).getValue ("token"), c.what);
        for (auto& made : {file, folder, data})
        {
            struct stat info
            {
            };
            ASSERT_EQ (::stat (made.getFullPathName().toRawUTF8(), &info), 0);
            EXPECT_EQ (info.st_mode & 0777, made == file ? 0600u : 0700u) << made.getFileName();
            if (made == c.removed)
                break;
        }
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    }
}

// Something of the user's where the settings folder should be: a save leaves it as it was (mode and
// content, also of what a link there leads to), makes nothing through it, and says the folder is missing;
// the changes stay pending. A folder of the user's there, or a link to one, is used as it is: only a
// folder the program makes itself is made the owner's alone.
TEST (SettingsFile, ASaveChangesNothingOfTheUsersWhereItsFolderShouldBe)
{
    TempFolder temp;
    const auto folder = temp.folder.getChildFile ("data").getChildFile ("KORVALIS Mapdeck");
    const auto elsewhere = temp.folder.getChildFile ("elsewhere");
    // Of the name itself, not of what a link leads to.
    const auto modeOf = [] (const juce::File& f)
    {
        struct stat info
        {
        };
        return ::lstat (f.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_mode : 0u;
    };
    struct Case
    {
        const char* what;
        std::function<void()> place;
        juce::File theUsers; // keeps its mode (and content, when a file)
        bool saves;
    };
    const auto aFile = [] (const juce::File& f)
    {
        ASSERT_TRUE (f.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (f.replaceWithText ("the user's"));
        ASSERT_EQ (::chmod (f.getFullPathName().toRawUTF8(), 0644), 0);
    };
    const auto aFolder = [] (const juce::File& f)
    {
        ASSERT_TRUE (f.createDirectory().wasOk());
        ASSERT_EQ (::chmod (f.getFullPathName().toRawUTF8(), 0755), 0);
    };
    const auto aLinkTo = [&] (const juce::File& to)
    {
        ASSERT_TRUE (folder.getParentDirectory().createDirectory().wasOk());
        ASSERT_TRUE (to.createSymbolicLink (folder, false));
    };
    const Case cases[] = {
        {"a file", [&] { aFile (folder); }, folder, false},
        {"a file where the folder above should be", [&] { aFile (folder.getParentDirectory()); },
         folder.getParentDirectory(), false},
        {"a link to a file elsewhere",
         [&]
         {
             aFile (elsewhere);
             aLinkTo (elsewhere);
         },
         elsewhere, false},
        {"a link that leads nowhere", [&] { aLinkTo (elsewhere); }, {}, false},
        {"a folder of the user's", [&] { aFolder (folder); }, folder, true},
        {"a link to a folder of the user's",
         [&]
         {
             aFolder (elsewhere);
             aLinkTo (elsewhere);
         },
         elsewhere, true},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        temp.folder.getChildFile ("data").deleteRecursively();
        elsewhere.deleteRecursively();
        c.place();
        const auto mode = c.theUsers == juce::File() ? 0u : modeOf (c.theUsers);

        SettingsFile settings (folder.getChildFile ("user.properties"), 3000);
        settings.setValue ("token", "secret");
        const auto saved = settings.saveIfNeeded();
        EXPECT_EQ (saved.wasOk(), c.saves) << saved.getErrorMessage();
        EXPECT_EQ (settings.needsToBeSaved(), !c.saves);
        if (!c.saves)
        {
            EXPECT_EQ (saved.getErrorMessage(), juce::String (DiskFiles::noFolderReason));
        }
        if (c.theUsers != juce::File())
        {
            EXPECT_EQ (modeOf (c.theUsers), mode);
            if (c.theUsers.existsAsFile())
            {
                EXPECT_EQ (c.theUsers.loadFileAsString(), "the user's");
            }
        }
        else
        {
            // Nothing was made where the link leads.
            EXPECT_FALSE (elsewhere.exists());
            EXPECT_TRUE (S_ISLNK (modeOf (folder)));
        }
        EXPECT_EQ (SettingsFile (folder.getChildFile ("user.properties"), 3000).getValue ("token"),
                   c.saves ? "secret" : "");
    }
}
