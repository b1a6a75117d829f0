#include <gtest/gtest.h>

#include "MessagePump.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"
#include "public/utils/Translations.h"

// Before the frame picks a language, a page reads the Chinese file on a Chinese system only, and a
// file it cannot use leaves the translation it found. The region is injected as the system reports it.
TEST (RegionTranslation, OnlyAUsableChineseFileReplacesTheCurrentTranslation)
{
    struct Case
    {
        const char* region;
        const char* file; // nullptr: no file
        bool chinese;
        const char* shown; // what "Play" reads afterwards
    };
    const Case cases[] = {
        {"CN", "\"Play\" = \"bofang\"\n", true, "bofang"},    {"CN", nullptr, true, "kept"}, {"CN", "", true, "kept"},
        {"CN", "\"Play\" = \"\xc0\xaf\"\n", true, "kept"},    // not text
        {"China", "\"Play\" = \"bofang\"\n", true, "bofang"}, // as the framework names it on Linux
        {"US", "\"Play\" = \"bofang\"\n", false, "kept"},
    };
    TempFolder program;
    AppPaths::setProgramFolderForTesting (program.folder);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.region) + " " + (c.file != nullptr ? c.file : "(none)"));
        const auto file = program.folder.getChildFile ("translate.zelt");
        file.deleteFile();
        if (c.file != nullptr)
            file.replaceWithData (c.file, std::strlen (c.file));
        juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings ("\"Play\" = \"kept\"\n", false));
        Region::setForTesting (c.region);

        EXPECT_EQ (Translations::installForRegion(), c.chinese);
        EXPECT_EQ (TRANS ("Play"), juce::String (c.shown));
    }
    juce::LocalisedStrings::setCurrentMappings (nullptr);
    Region::setForTesting ({});
    AppPaths::setProgramFolderForTesting ({});
}
