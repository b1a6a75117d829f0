/*
 * Checks how the main component takes its texts and pictures from a translation file: switching
 * files at run time, choosing the file at start from the region, surviving broken files, refusing
 * an oversized file, reporting a missing resource once, and reading every key of both shipped
 * files. Fixture tests build the main component with makeMain and inspect its parts through
 * insideOf. The Translations tests call the loader directly and clear the global mappings
 * afterwards.
 */
#include "AppFixture.h"

#include "Link/DeviceModel.h"
#include "public/utils/Translations.h"
#include "Pages/Ibis/IbisSeries_MainControl.h"
#include "public/utils/DebugOutput.h"

#include <map>
#include <regex>

TEST_F (AppFixture, FrameTextsFollowTheTranslationFile)
{
    auto& m = makeMain();
    // translate.zelt is the Chinese file: isChinese turns true, and the captions below read its
    // Chinese texts.
    m.setLanguageFile (program.folder.getChildFile ("translate.zelt"));
    EXPECT_TRUE (m.isChinese());
    EXPECT_EQ (insideOf (m).noDeviceLabel().getText(), juce::String::fromUTF8 ("未连接设备"));
    EXPECT_EQ (insideOf (m).deviceSelector().getTextWhenNothingSelected(), juce::String::fromUTF8 ("未连接"));
    EXPECT_EQ (insideOf (m).userCenterButton().getButtonText(), juce::String::fromUTF8 ("登录"));
    // The send button's picture is kept so the check below can show that switching files changes
    // it and switching back restores exactly this image.
    const auto chineseSend = insideOf (m).sendButton().getNormalImage();

    // translate_ES.zelt is read as the English file here, so the captions change to English.
    m.setLanguageFile (program.folder.getChildFile ("translate_ES.zelt"));
    EXPECT_FALSE (m.isChinese());
    EXPECT_EQ (insideOf (m).noDeviceLabel().getText(), "NO DEVICE CONNECTED");
    EXPECT_EQ (insideOf (m).deviceSelector().getTextWhenNothingSelected(), "Not Connected");
    EXPECT_NE (insideOf (m).sendButton().getNormalImage(), chineseSend); // the pictures follow the language too

    // A second switch back gives the first state again.
    m.setLanguageFile (program.folder.getChildFile ("translate.zelt"));
    EXPECT_EQ (insideOf (m).noDeviceLabel().getText(), juce::String::fromUTF8 ("未连接设备"));
    EXPECT_EQ (insideOf (m).sendButton().getNormalImage(), chineseSend);
}

// China as Windows reports it, and as the framework names it from a Linux locale.
TEST_F (AppFixture, RegionCNStartsInChinese)
{
    // Each region builds its own main component, so the language chosen at start is checked fresh
    // every time and is not carried over from an earlier switch.
    for (auto* region : {"CN", "China"})
    {
        SCOPED_TRACE (region);
        Region::setForTesting (region);
        auto& m = makeMain();
        EXPECT_TRUE (m.isChinese());
        EXPECT_EQ (insideOf (m).noDeviceLabel().getText(), juce::String::fromUTF8 ("未连接设备"));
    }
}

// Outside CN the English file is read at start, as the English button reads it: no key shows raw, and
// keys that carry a typo read in correct English.
TEST_F (AppFixture, RegionOtherThanCNStartsInEnglish)
{
    Region::setForTesting ("US");
    auto& m = makeMain();
    EXPECT_FALSE (m.isChinese());
    // The file chosen at start is translate_ES.zelt, not the Chinese file.
    EXPECT_EQ (insideOf (m).languageFile().getFileName(), "translate_ES.zelt");

    // The Ibis page is built at start and its titles are already English, so pages read the file
    // the same way the frame does.
    auto& ibis = dynamic_cast<IbisSeries_MainControl&> (*m.pageOf (DeviceModel::ibisSeries));
    EXPECT_EQ (ibis.type.title.getText(), "Type");
    EXPECT_EQ (ibis.channel.title.getText(), "Channel");

    // Each pair is a key as the program spells it and the text it must show; the last pair checks
    // a key that maps to itself.
    const std::pair<const char*, const char*> shown[] = {
        {"Norma1", "Normal"},
        {"Sing Up", "Sign Up"},
        {"Retset your password", "Reset your password"},
        {"Moudulation", "Modulation"},
        {"Liner", "Linear"},
        {"Switchs", "Switch"},
        {"Modifiled Preset", "Modified Preset"},
        {"Current Firmware Version: Unknow", "Current Firmware Version: Unknown"},
        {"Orcjestra", "Orchestra"},
        {"Not Connected", "Not Connected"},
    };
    // The key is streamed into a failure so the message names which entry went wrong.
    for (auto& [key, text] : shown)
        EXPECT_EQ (TRANS (key), text) << key;
}

TEST_F (AppFixture, BadTranslationFilesLeaveEnglishAndTheProgramRunning)
{
    // Each case writes one kind of broken file, and the one main component built below meets all
    // of them in turn.
    struct Case
    {
        const char* what;
        std::function<void (const juce::File&)> make;
        juce::String label; // what the no-device caption then reads
    };
    const juce::String english ("NO DEVICE CONNECTED");
    const Case cases[] = {
        {"missing", [] (const juce::File& f) { f.deleteFile(); }, english},
        {"empty", [] (const juce::File& f) { f.replaceWithText ({}); }, english},
        {"binary",
         [] (const juce::File& f)
         {
             // i * 37 cast to char runs through many byte values, giving 4096 bytes that do not
             // form a text of quoted pairs.
             juce::MemoryBlock b (4096);
             for (size_t i = 0; i < b.getSize(); ++i)
                 b[i] = (char)(i * 37);
             f.replaceWithData (b.getData(), b.getSize());
         },
         english},
        // A text cut off before its closing quote is taken as far as it goes.
        {"unterminated",
         [] (const juce::File& f)
         { f.replaceWithText (juce::String::fromUTF8 ("\"NO DEVICE CONNECTED\" = \"\xe6\x9c\xaa")); },
         juce::String::fromUTF8 ("\xe6\x9c\xaa")},
        {"no mappings", [] (const juce::File& f) { f.replaceWithText ("language: Chinese\n= = =\n\"\n"); }, english},
    };
    auto& m = makeMain();
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The same file name is rewritten for every case, so isChinese stays true whatever the
        // content is.
        auto file = program.folder.getChildFile ("translate.zelt");
        c.make (file);
        m.setLanguageFile (file);
        EXPECT_TRUE (m.isChinese()); // the pictures still follow the name
        EXPECT_EQ (insideOf (m).noDeviceLabel().getText(), c.label);
        // Building a model's page and going back to not connected shows the program still works
        // after loading the bad file.
        choose (1);
        choose (0);
    }
}

TEST (TranslationsTest, OversizedFileIsRefused)
{
    TempFolder t;
    auto f = t.folder.getChildFile ("translate.zelt");
    juce::String big ("\"a\" = \"b\"\n");
    juce::MemoryOutputStream out;
    // Appends ten-byte lines until the size passes maxFileSize, so the file is at most one line
    // over the limit, and load must return nullptr instead of reading it.
    while (out.getDataSize() <= (size_t)Translations::maxFileSize)
        out << big;
    f.replaceWithData (out.getData(), out.getDataSize());
    EXPECT_EQ (Translations::load (f), nullptr);
}

TEST (AppPathsTest, MissingResourceIsReportedOnce)
{
    TempFolder t;
    // Points resources at an empty temporary folder so DeviceStatus.gif cannot be found; the
    // folder is cleared at the end so later tests see the real one.
    AppPaths::setProgramFolderForTesting (t.folder);
    ScopedDebugCapture capture;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE (AppPaths::programResource ("DeviceStatus.gif").existsAsFile());
    // Three lookups give one debug line: repeated misses are not reported again.
    EXPECT_EQ (capture.count ("Missing resource: DeviceStatus.gif"), 1);
    AppPaths::setProgramFolderForTesting ({});
}

// Every line of both files, read as the program reads them, gives its own text: keys that differ only
// in letter case ("Gate" and "gate", "Global" and "GLOBAL") are separate keys.
TEST (TranslationsTest, EveryKeyGivesItsOwnText)
{
    // Matches one whole line of the form "key" = "text", where each quoted part may hold backslash
    // escapes; lines of any other shape, such as the language header, are skipped below.
    const std::regex line (R"re(^"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*$)re");
    // Turns escaped quotes and escaped backslashes back into the characters they stand for.
    auto unescape = [] (const std::string& s)
    { return juce::String::fromUTF8 (s.c_str()).replace ("\\\"", "\"").replace ("\\\\", "\\"); };

    for (auto* name : {"translate.zelt", "translate_ES.zelt"})
    {
        SCOPED_TRACE (name);
        const auto file = juce::File (KORVALIS_RESOURCES_DIR).getChildFile (name);
        std::map<juce::String, juce::String> entries;
        juce::StringArray lines;
        file.readLines (lines);
        for (auto& l : lines)
        {
            std::smatch m;
            const auto text = l.toStdString();
            if (!std::regex_match (text, m, line))
                continue;
            const auto key = unescape (m[1].str());
            // emplace fails on a key already seen; juce::String compares with letter case, so only
            // exact repeats are reported as twice.
            EXPECT_TRUE (entries.emplace (key, unescape (m[2].str())).second) << "twice: " << key;
        }
        // Guards against the pattern matching nothing, because an empty map would let the loop
        // below pass without checking anything.
        ASSERT_GT (entries.size(), 100u);

        // Installs the file as the global mappings so juce::translate answers from it; the
        // mappings are cleared after each file so the next file and later tests start with none.
        Translations::install (file);
        for (auto& [key, text] : entries)
            EXPECT_EQ (juce::translate (key), text) << key;
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }
}

TEST_F (AppFixture, LogOutStillSignsOutAfterALanguageSwitch)
{
    auto& m = makeMain();
    m.setLanguageFile (program.folder.getChildFile ("translate.zelt"));
    EXPECT_EQ (insideOf (m).userMenu().getItemText (0), juce::String::fromUTF8 ("退出登录"));

    // Selecting item id 1 synchronously runs the log-out handler at once, after the language
    // switch has replaced the menu texts.
    insideOf (m).userMenu().setSelectedId (1, juce::sendNotificationSync);
    // The confirmation prompt is counted by its Chinese text, so exactly one prompt was shown, in
    // the current language.
    EXPECT_EQ (RecordingPrompts::instance().countText (juce::String::fromUTF8 ("确定要退出当前账号吗？")), 1);
}
