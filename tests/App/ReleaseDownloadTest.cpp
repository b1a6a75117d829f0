#include "AppFixture.h"

#include "Main/SidePanelMain.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "Maintenance/Model/ReleaseArchive.h"
#include "ReleaseService.h"

#include <juce_cryptography/juce_cryptography.h>

namespace
{
juce::MemoryBlock zipOf (const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    for (auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, name,
                          juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

class ReleaseDownload : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE (http.start());
        MaintenanceServices::configure (http.getBaseUrl(), http.getBaseUrl());
        ReleaseArchive::setStarterForTesting (
            [this] (const juce::File& f)
            {
                started.add (f);
                return true;
            });
    }

    void TearDown() override
    {
        ReleaseArchive::setStarterForTesting ({});
        MaintenanceServices::configure ({}, {});
        AppFixture::TearDown();
        http.stop();
    }

    // Offers the archive as the newest release and runs the confirmed download to its end.
    void download (const juce::MemoryBlock& archive, const juce::String& link, const juce::String& sha256)
    {
        service.setFile ("app.zip", archive);
        service.setProgramVersions (juce::String (R"([{"version": "1.0.3.0", "link": ")" + link + R"(", "size": )" +
                                                  juce::String ((int)archive.getSize()) + R"(, "sha256": ")" + sha256 +
                                                  "\"}]")
                                        .toStdString());
        auto& m = makeMain();
        m.menuButton.triggerClick();
        ASSERT_TRUE (pumpUntilIdle());
        auto& panel = *dynamic_cast<SidePanelMain*> (m.getSidePanel().getContent());
        ASSERT_TRUE (pumpUntil ([&] { return panel.hasTheProgramVersionAnswer(); }));
        ASSERT_TRUE (panel.softwareUpdateButton.isEnabled());
        panel.progressBar.onValueChange = [&] { highest = juce::jmax (highest, panel.progressBar.getValue()); };

        RecordingPrompts::instance().answerNext (1);
        panel.softwareUpdateButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return panel.isDownloadRunning(); }));
        EXPECT_TRUE (m.upgradeOverlay.isVisible());
        ASSERT_TRUE (pumpUntil ([&] { return !panel.isDownloadRunning(); }, 20000));
        ASSERT_TRUE (pumpUntilIdle());
        EXPECT_FALSE (m.upgradeOverlay.isVisible());
        EXPECT_TRUE (m.deviceSelector.isEnabled());
        EXPECT_FALSE (panel.progressBar.isVisible());
    }

    juce::String sha (const juce::MemoryBlock& b) { return juce::SHA256 (b).toHexString(); }

    LocalHttpService http;
    ReleaseService service{http};
    juce::Array<juce::File> started;
    double highest = 0;
};
} // namespace

TEST_F (ReleaseDownload, TheArchiveIsUnpackedIntoAFreshFolderAndItsUpdaterStarted)
{
    const auto archive = zipOf ({{"AutoStart.exe", "updater"}, {"data/readme.txt", "hello"}});
    download (archive, http.getBaseUrl() + "/files/app.zip", sha (archive));

    ASSERT_EQ (started.size(), 1);
    const auto updater = started[0];
    EXPECT_EQ (updater.getFileName(), "AutoStart.exe");
    EXPECT_EQ (updater.loadFileAsString(), "updater");
    EXPECT_EQ (updater.getSiblingFile ("data").getChildFile ("readme.txt").loadFileAsString(), "hello");
    EXPECT_TRUE (updater.isAChildOf (user.folder));
    EXPECT_EQ (highest, 100.0);
}

TEST_F (ReleaseDownload, NothingStartsFromAnArchiveThatIsNotTheListedOneOrLeavesItsFolder)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<juce::String, juce::String>> entries;
        bool wrongChecksum, elsewhere;
    };
    const Case cases[] = {
        {"checksum not the listed one", {{"AutoStart.exe", "x"}}, true, false},
        {"an entry climbing out", {{"AutoStart.exe", "x"}, {"../evil.txt", "x"}}, false, false},
        {"an absolute entry", {{"AutoStart.exe", "x"}, {"/tmp/korvalis-evil.txt", "x"}}, false, false},
        {"no updater", {{"readme.txt", "x"}}, false, false},
        {"a link on another host", {{"AutoStart.exe", "x"}}, false, true},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        started.clear();
        const auto archive = zipOf (c.entries);
        download (archive, c.elsewhere ? "http://127.0.0.2:9/files/app.zip" : http.getBaseUrl() + "/files/app.zip",
                  c.wrongChecksum ? "00" + sha (archive).substring (2) : sha (archive));
        EXPECT_TRUE (started.isEmpty());
        // A refused archive is refused whole: not one entry is written.
        EXPECT_TRUE (user.folder.findChildFiles (juce::File::findFiles, true, "AutoStart.exe").isEmpty());
        EXPECT_FALSE (user.folder.getChildFile ("evil.txt").exists());
        EXPECT_FALSE (juce::File ("/tmp/korvalis-evil.txt").exists());
    }
}
