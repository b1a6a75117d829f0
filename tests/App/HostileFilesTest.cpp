#include "AppFixture.h"

#include "Account/Window2Component.h"
#include "HostileFiles.h"
#include "Link/DeviceModel.h"
#include "Widgets/AnimatedGIFComponent.h"
#include "public/utils/DiskFiles.h"
#include "public/utils/SettingsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The program on a machine that gets in its way: named pipes where its files are expected, damaged
// files, a full disk.
namespace
{
class HostileFilesTest : public AppFixture
{
protected:
    static juce::MemoryBlock contentOf (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }

    Window2Component& openAccountWindow()
    {
        insideOf (*main).accountDialog().open();
        EXPECT_TRUE (pumpUntil (
            [this]
            {
                auto* w = insideOf (*main).accountDialog().window();
                return w != nullptr && w->pageShown();
            }));
        return *insideOf (*main).accountDialog().window();
    }

    RecordingPrompts& prompts = RecordingPrompts::instance();
};

// Two entries whose key is empty, as a damaged settings file may hold them.
const juce::MemoryBlock emptyKeys ("PROP\2\0\0\0\0a\0\0b\0", 14);
const juce::MemoryBlock notText ("ann\xc0\xaf\0\0", 7);
} // namespace

// A named pipe where a file is expected, or a file that does not read cleanly, counts as missing: the
// program starts, switches language and model and loads without waiting on it, quietly and without an
// assertion, and a later save puts a good file in its place.
TEST_F (HostileFilesTest, PipesAndDamagedFilesCountAsMissing)
{
    const auto english = [this]
    {
        choose (DeviceModel::pipit);
        choose (0);
        EXPECT_EQ (TRANS ("Type1"), "Type");
        EXPECT_EQ (insideOf (*main).noDeviceLabel().getText(), "NO DEVICE CONNECTED");
    };
    const auto noSession = [this]
    {
        EXPECT_FALSE (main->hasStoredLogin());
        EXPECT_EQ (insideOf (*main).signedIn(), 0);
        main->storeLogin ("ann", "token");
        EXPECT_EQ (SettingsFile (user.folder.getChildFile ("user.properties"), 3000).getValue ("user"), "ann");
    };
    const auto noRememberedName = [this] { EXPECT_EQ (openAccountWindow().userEditor.getText(), ""); };

    struct Case
    {
        const char* what;
        bool inProgramFolder;
        const char* name;
        juce::MemoryBlock damaged; // empty: a named pipe
        const char* region;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"the English translation", true, "translate_ES.zelt", {}, "US", english},
        {"the Chinese translation",
         true,
         "translate.zelt",
         {},
         "CN",
         [this]
         {
             EXPECT_EQ (TRANS ("Type1"), "Type");
             main->setLanguageFile (program.folder.getChildFile ("translate.zelt"));
             EXPECT_EQ (TRANS ("Type1"), "Type");
         }},
        {"the session", false, "user.properties", {}, "US", noSession},
        {"a session with empty keys", false, "user.properties", emptyKeys, "US", noSession},
        {"the remembered name", false, "zelt.md", {}, "US", noRememberedName},
        {"a remembered name that is not text", false, "zelt.md", notText, "US", noRememberedName},
        {"the status animation",
         true,
         "DeviceStatus.gif",
         {},
         "US",
         [this] { EXPECT_TRUE (insideOf (*main).noDeviceAnimation()->getGIF().isEmpty()); }},
        {"a preset to import",
         true,
         "pipe.Pipit",
         {},
         "US",
         [this]
         {
             choose (DeviceModel::pipit);
             main->importPreset (program.folder.getChildFile ("pipe.Pipit"));
             EXPECT_TRUE (pumpUntilIdle());
             EXPECT_EQ (prompts.countText ("Unable to load file, please verify and try again"), 1);
         }},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        prompts.clear();
        Region::setForTesting (c.region);
        const auto file = (c.inProgramFolder ? program : user).folder.getChildFile (c.name);
        if (c.damaged.isEmpty())
        {
            ASSERT_TRUE (makeNamedPipe (file));
        }
        else
        {
            ASSERT_TRUE (file.replaceWithData (c.damaged.getData(), c.damaged.getSize()));
        }

        PipeWatchdog watchdog (file);
        makeMain();
        c.check();
        main = nullptr;
        EXPECT_TRUE (pumpUntilIdle());
        EXPECT_FALSE (watchdog.stop()) << "the program blocked on the pipe";
        if (juce::String (c.name) != "pipe.Pipit")
        {
            EXPECT_EQ (prompts.shown().size(), 0u);
        }
        file.deleteFile();
    }
}

// A session that does not fit on the disk, whether it has some room or none: the old file stays whole
// (so the next start finds the old session), and the user hears why; a sign-in hears too that it will not
// be remembered and that room is wanted. Nothing is written at shut-down either.
TEST_F (HostileFilesTest, ASessionThatDoesNotFitKeepsTheOldOneWholeAndSaysWhy)
{
    auto& m = makeMain();
    m.storeLogin ("ann", "old-token");
    const auto file = insideOf (m).settingsFile()->getFile();
    const auto old = contentOf (file);
    ASSERT_FALSE (old.isEmpty());

    struct Case
    {
        const char* what;
        juce::int64 room;
        std::function<void()> change;
        const char* told;
    };
    const Case cases[] = {
        {"a sign-in with a long token", 4096, [&] { m.storeLogin ("bob", juce::String::repeatedString ("t", 10000)); },
         "Not enough disk space: this sign-in will not be remembered. Free some space on the disk."},
        {"a sign-in with no room at all", 0, [&] { m.storeLogin ("bob", "new-token"); },
         "Not enough disk space: this sign-in will not be remembered. Free some space on the disk."},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        prompts.clear();
        {
            const ScopedFileSizeLimit limit (c.room);
            c.change();
            EXPECT_TRUE (pumpUntilIdle());
        }
        ASSERT_EQ (prompts.shown().size(), 1u);
        EXPECT_EQ (prompts.shown().back().message, c.told);
        EXPECT_EQ (contentOf (file), old);
        EXPECT_EQ (user.folder.findChildFiles (juce::File::findFiles, false, "*user.properties*").size(), 1);
    }
    {
        const ScopedFileSizeLimit limit (0);
        main = nullptr;
    }
    EXPECT_EQ (contentOf (file), old);

    makeMain();
    EXPECT_EQ (insideOf (*main).userName(), "ann");
    EXPECT_EQ (insideOf (*main).accessToken(), "old-token");
}

// A Log out on a full disk, or one past the file size limit, still ends the session on disk: the file that
// cannot be written anew is removed, and the next start finds nobody signed in. Where no file was stored
// (the sign-in did not fit either) there is nothing to remove, and nothing to tell. Only where even the
// removal fails (a folder of the user's at the file's name, which it leaves) does the user hear that the
// session stays, and then what stands at the name is as it was.
TEST_F (HostileFilesTest, ALogOutWithNoRoomLeavesNoSessionStored)
{
    enum class AtTheName
    {
        // What the sign-in stored.
        theSession,
        // Nothing: the sign-in did not fit.
        nothing,
        // An empty folder of the user's, which the sign-in could not replace.
        anEmptyFolder
    };
    struct Case
    {
        const char* what;
        AtTheName atTheName;
        int removalError;
        const char* told;
    };
    const char* const notRemoved = "Your sign-in could not be removed from this computer";
    const Case cases[] = {
        {"the old file can be removed", AtTheName::theSession, 0, nullptr},
        {"the removal fails too", AtTheName::theSession, EACCES, notRemoved},
        {"no file was stored", AtTheName::nothing, 0, nullptr},
        {"an empty folder stands at the file's name", AtTheName::anEmptyFolder, 0, notRemoved},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        prompts.clear();
        auto& m = makeMain();
        const auto file = insideOf (m).settingsFile()->getFile();
        if (c.atTheName == AtTheName::anEmptyFolder)
        {
            ASSERT_TRUE (file.createDirectory().wasOk());
        }
        {
            std::unique_ptr<ScopedFileSizeLimit> full;
            if (c.atTheName == AtTheName::nothing)
                full = std::make_unique<ScopedFileSizeLimit> (0);
            m.storeLogin ("ann", "secret-token");
            EXPECT_TRUE (pumpUntilIdle());
        }
        const auto old = contentOf (file);
        if (c.atTheName == AtTheName::theSession)
        {
            ASSERT_EQ (SettingsFile::decode (old.getData(), old.getSize())->getValue ("token", {}), "secret-token");
            EXPECT_TRUE (prompts.shown().empty());
        }
        else
        {
            EXPECT_FALSE (file.existsAsFile());
            EXPECT_EQ (prompts.shown().size(), 1u);
            prompts.clear();
        }
        {
            const ScopedFileSizeLimit limit (0);
            std::unique_ptr<ScopedDiskFault> fault;
            if (c.removalError != 0)
                fault = std::make_unique<ScopedDiskFault> (DiskFiles::Step::remove, c.removalError);
            m.clearStoredLogin();
            EXPECT_TRUE (pumpUntilIdle());
            main = nullptr;
            EXPECT_TRUE (pumpUntilIdle());
        }
        EXPECT_TRUE (
            user.folder.findChildFiles (juce::File::findFiles, false, DiskFiles::temporaryNamePattern).isEmpty());
        if (c.told == nullptr)
        {
            EXPECT_TRUE (prompts.shown().empty());
            EXPECT_FALSE (file.exists());
            makeMain();
            EXPECT_EQ (insideOf (*main).userName(), "");
            EXPECT_EQ (insideOf (*main).accessToken(), "");
            EXPECT_FALSE (main->hasStoredLogin());
        }
        else
        {
            ASSERT_EQ (prompts.shown().size(), 1u);
            EXPECT_EQ (prompts.shown().back().message, c.told);
            EXPECT_EQ (contentOf (file), old);
            EXPECT_EQ (file.isDirectory(), c.atTheName == AtTheName::anEmptyFolder);
        }
        main = nullptr;
        EXPECT_TRUE (pumpUntilIdle());
        file.deleteFile();
    }
}

// In Chinese, the full-disk sign-in reads wholly in Chinese.
TEST_F (HostileFilesTest, AFullDiskSignInIsToldInTheChosenLanguage)
{
    Region::setForTesting ("CN");
    auto& m = makeMain();
    {
        const ScopedFileSizeLimit limit (0);
        m.storeLogin ("bob", "new-token");
        EXPECT_TRUE (pumpUntilIdle());
    }
    ASSERT_EQ (prompts.shown().size(), 1u);
    EXPECT_EQ (prompts.shown().back().message,
               juce::String::fromUTF8 ("磁盘空间不足：本次登录不会被记住，请释放磁盘空间。"));
}

// The data folder removed while the program runs (a clean-up tool, the user): the sign-in is kept all the
// same, quietly, and is there at the next start.
TEST_F (HostileFilesTest, ASessionIsKeptWhenItsFolderWasRemoved)
{
    auto& m = makeMain();
    const auto file = insideOf (m).settingsFile()->getFile();
    ASSERT_TRUE (file.getParentDirectory().deleteRecursively());
    m.storeLogin ("ann", "token");
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_TRUE (prompts.shown().empty());
    EXPECT_TRUE (file.existsAsFile());

    main = nullptr;
    makeMain();
    EXPECT_EQ (insideOf (*main).userName(), "ann");
    EXPECT_EQ (insideOf (*main).accessToken(), "token");
}

// A file of the user's where the data folder should be: a sign-in leaves it as it was, and the user hears,
// in the chosen language, that the folder is missing.
TEST_F (HostileFilesTest, AFileWhereTheDataFolderShouldBeIsLeftAndTheFolderToldMissing)
{
    struct Case
    {
        const char* region;
        const char* told;
    };
    const Case cases[] = {{"US", "The folder does not exist"},
                          {"CN", "\xe6\x96\x87\xe4\xbb\xb6\xe5\xa4\xb9\xe4\xb8\x8d\xe5\xad\x98\xe5\x9c\xa8"}};
    const auto inTheWay = user.folder.getChildFile ("KORVALIS Mapdeck");
    ASSERT_TRUE (inTheWay.replaceWithText ("the user's"));
    ASSERT_EQ (::chmod (inTheWay.getFullPathName().toRawUTF8(), 0644), 0);
    AppPaths::setUserDataFolderForTesting (inTheWay);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.region);
        Region::setForTesting (c.region);
        auto& m = makeMain();
        prompts.clear();
        m.storeLogin ("ann", "token");
        EXPECT_TRUE (pumpUntilIdle());
        ASSERT_EQ (prompts.shown().size(), 1u);
        EXPECT_EQ (prompts.shown().back().message, juce::String::fromUTF8 (c.told));
        main = nullptr;
        struct stat info
        {
        };
        ASSERT_EQ (::stat (inTheWay.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (info.st_mode & 07777, 0644u);
        EXPECT_EQ (inTheWay.loadFileAsString(), "the user's");
    }
}

// Copies of a session that writes cut short by a crash left in the data folder are gone once a log out
// is saved; a file of another name stays.
TEST_F (HostileFilesTest, ALogOutLeavesNoCopyOfTheSessionThatACrashLeft)
{
    auto& m = makeMain();
    m.storeLogin ("ann", "new-token");
    EXPECT_TRUE (pumpUntilIdle());

    // Left after the sign-in's own save, as another copy of the program that crashed while saving leaves
    // them: this copy has written into the folder already.
    juce::StringPairArray session;
    session.set ("user", "ann");
    session.set ("token", "secret-token");
    const auto copy = SettingsFile::encode (session);
    const juce::StringArray left{".0123456789abcdef.part", ".fedcba9876543210.part"};
    for (auto& name : left)
        ASSERT_TRUE (user.folder.getChildFile (name).replaceWithData (
            copy.getData(), copy.getSize() / (size_t)(1 + left.indexOf (name))));
    const auto other = user.folder.getChildFile ("notes.part");
    ASSERT_TRUE (other.replaceWithText ("the user's"));
    // Another copy's save still under way holds its temporary locked: that one is the other copy's.
    const auto othersLive = user.folder.getChildFile (".3333333333333333.part");
    ASSERT_TRUE (othersLive.replaceWithData (copy.getData(), copy.getSize()));
    const int othersHandle = ::open (othersLive.getFullPathName().toRawUTF8(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE (othersHandle, 0);
    ASSERT_EQ (::flock (othersHandle, LOCK_EX | LOCK_NB), 0);

    m.clearStoredLogin();
    EXPECT_TRUE (pumpUntilIdle());
    for (auto& name : left)
        EXPECT_FALSE (user.folder.getChildFile (name).exists()) << name;
    EXPECT_EQ (other.loadFileAsString(), "the user's");
    EXPECT_TRUE (othersLive.existsAsFile());
    ::close (othersHandle);
    othersLive.deleteFile();
    const auto file = insideOf (m).settingsFile()->getFile();
    EXPECT_FALSE (file.loadFileAsString().contains ("-token"));
    EXPECT_TRUE (user.folder.findChildFiles (juce::File::findFiles, false, DiskFiles::temporaryNamePattern).isEmpty());
}
