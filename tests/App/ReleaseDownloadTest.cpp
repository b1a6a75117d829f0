/*
 * Tests the release download from offer to updater start. A loopback service lists a zip as the
 * newest program version, the settings panel is opened and the download confirmed. Each test then
 * checks what was unpacked, what the recorded starter received, what the status label said and
 * what stayed in the downloads folder. The fixture points the maintenance services at that service
 * and swaps the archive starter for a recorder; `offer`, `confirm` and `expectEnded` must run in
 * that order, and `download` chains them. Limits and the starter that tests set are reset in
 * `TearDown`.
 */
#include "AppFixture.h"

#include "HostileFiles.h"

#include "Main/SidePanelMain.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "Maintenance/Model/ReleaseArchive.h"
#include "Maintenance/ReleaseDownloader.h"
#include "ReleaseService.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cerrno>

namespace
{
// Builds the zip in memory. A compression of 0 stores each entry as it is, while 9 packs it as
// small as the zip builder can. Each stream keeps its own copy of the UTF-8 bytes, so the
// temporary text pointer need not outlive the builder.
juce::MemoryBlock zipOf (const std::vector<std::pair<juce::String, juce::String>>& entries, int compression = 0)
{
    juce::ZipFile::Builder builder;
    for (auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), compression,
                          name, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

// Each test, or each loop case, gets a window from `offer`, through `makeMain`; `main` is that
// window and is used by the helpers below.
class ReleaseDownload : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE (http.start());
        MaintenanceServices::configure (http.getBaseUrl(), http.getBaseUrl());
        // Nothing is launched: the starter records the file it was given and notes whether the
        // overlay was hidden and the device selector enabled at that moment, which the first test
        // checks.
        ReleaseArchive::setStarterForTesting (
            [this] (const juce::File& f)
            {
                started.add (f);
                usableAtStart = main != nullptr && !insideOf (*main).upgradeOverlay().isVisible() &&
                                insideOf (*main).deviceSelector().isEnabled();
                return true;
            });
    }

    void TearDown() override
    {
        ReleaseDownloader::setLimitsForTesting ({});
        ReleaseArchive::setStarterForTesting ({});
        MaintenanceServices::configure ({}, {});
        AppFixture::TearDown();
        http.stop();
    }

    // Offers the archive as the newest release (its size and checksum listed unless empty) and opens the
    // panel.
    SidePanelMain& offer (const juce::MemoryBlock& archive, const juce::String& link, const juce::String& sha256,
                          ReleaseService::Delivery delivery = ReleaseService::Delivery::whole, bool listSize = true)
    {
        service.setFile ("app.zip", archive, delivery);
        juce::String entry = R"({"version": "1.0.3.0", "link": ")" + link + "\"";
        if (listSize)
            entry << R"(, "size": )" << (int)archive.getSize();
        if (sha256.isNotEmpty())
            entry << R"(, "sha256": ")" << sha256 << "\"";
        service.setProgramVersions (("[" + entry + "}]").toStdString());
        auto& m = makeMain();
        insideOf (m).menuButton().triggerClick();
        EXPECT_TRUE (pumpUntilIdle());
        auto& panel = *dynamic_cast<SidePanelMain*> (m.getSidePanel().getContent());
        // The update button is checked only after the version answer arrives, so an enabled button
        // means the offer was accepted.
        EXPECT_TRUE (pumpUntil ([&] { return panel.hasTheProgramVersionAnswer(); }));
        EXPECT_TRUE (panel.softwareUpdateButton.isEnabled());
        // A new window has a new overlay, so the listener is attached again for each offer. The
        // panel is held by a SafePointer so that a panel already gone reads as "not downloading"
        // instead of being touched.
        insideOf (m).upgradeOverlay().addComponentListener (&lockedForDownload);
        lockedForDownload.downloading = [shown = juce::Component::SafePointer<SidePanelMain> (&panel)]
        { return shown != nullptr && shown->isDownloadRunning(); };
        // The progress bar is hidden at the end, so its peak value is kept here while it changes.
        panel.progressBar.onValueChange = [&] { highest = juce::jmax (highest, panel.progressBar.getValue()); };
        // Cleared so that each offer collects only the status texts of its own download.
        statusTexts.clear();
        panel.downloadStatusLabel.onTextChange = [&] { statusTexts.add (panel.downloadStatusLabel.getText()); };
        return panel;
    }

    void confirm (SidePanelMain& panel)
    {
        // The count taken before the click makes the wait succeed only on a new lock, not one left
        // from an earlier case. The prompt the click raises is answered in advance with 1.
        const int before = lockedForDownload.times;
        RecordingPrompts::instance().answerNext (1);
        panel.softwareUpdateButton.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return lockedForDownload.times > before; }))
            << "no download ran with the editor locked";
    }

    void expectEnded (SidePanelMain& panel)
    {
        // The download is first seen stopped, then the message loop drained so that the unlock and
        // the hiding of the bar have happened before they are checked.
        ASSERT_TRUE (pumpUntil ([&] { return !panel.isDownloadRunning(); }));
        ASSERT_TRUE (pumpUntilIdle());
        expectEditorUsable();
        EXPECT_FALSE (panel.progressBar.isVisible());
    }

    void expectEditorUsable()
    {
        EXPECT_FALSE (insideOf (*main).upgradeOverlay().isVisible());
        EXPECT_TRUE (insideOf (*main).deviceSelector().isEnabled());
        EXPECT_TRUE (main->getSidePanel().isEnabled());
    }

    // Runs the confirmed download to its end.
    void download (const juce::MemoryBlock& archive, const juce::String& link, const juce::String& sha256,
                   ReleaseService::Delivery delivery = ReleaseService::Delivery::whole, bool listSize = true)
    {
        auto& panel = offer (archive, link, sha256, delivery, listSize);
        confirm (panel);
        expectEnded (panel);
    }

    // What the attempts left in the downloads folder besides an unpacked release.
    juce::Array<juce::File> leftovers()
    {
        // Only the top level of the downloads folder is searched; a folder holding `AutoStart.exe`
        // is the unpacked release and is skipped, while anything else, such as the archive or a
        // temporary file, counts.
        juce::Array<juce::File> found;
        for (auto& f :
             user.folder.getChildFile ("downloads").findChildFiles (juce::File::findFilesAndDirectories, false))
            if (!f.getChildFile ("AutoStart.exe").existsAsFile())
                found.add (f);
        return found;
    }

    SidePanelMain& panelShown() { return *dynamic_cast<SidePanelMain*> (main->getSidePanel().getContent()); }

    juce::String sha (const juce::MemoryBlock& b) { return juce::SHA256 (b).toHexString(); }
    // A checksum that differs from the archive's in its first digit, whatever that digit is.
    juce::String otherSha (const juce::MemoryBlock& b)
    {
        const auto real = sha (b);
        // For example, "3fa…" becomes "0fa…" and "0fa…" becomes "1fa…"; the rest of the digits
        // stay, so only the checksum comparison can refuse it.
        return juce::String::charToString (real[0] == '0' ? '1' : '0') + real.substring (1);
    }

    // The editor locked with a download running, counted as it happens: a download refused at its first
    // step can start and end within one pass of the message loop, before a look between passes sees it.
    struct LockWatch final : juce::ComponentListener
    {
        void componentVisibilityChanged (juce::Component& overlay) override
        {
            // Counts only the showings that happen while the panel reports a download running.
            if (overlay.isVisible() && downloading())
                ++times;
        }
        std::function<bool()> downloading;
        int times = 0;
    };

    LockWatch lockedForDownload;
    LocalHttpService http;
    ReleaseService service{http};
    juce::Array<juce::File> started;
    double highest = 0;
    juce::StringArray statusTexts;
    // Whether the editor was usable when the updater started.
    bool usableAtStart = false;
};
} // namespace

TEST_F (ReleaseDownload, TheArchiveIsUnpackedIntoAFreshFolderAndItsUpdaterStarted)
{
    const auto archive = zipOf ({{"AutoStart.exe", "updater"}, {"data/readme.txt", "hello"}});
    download (archive, http.getBaseUrl() + "/files/app.zip", sha (archive));

    // Exactly one start, with the unpacked updater inside the user folder next to the unpacked
    // data folder.
    ASSERT_EQ (started.size(), 1);
    const auto updater = started[0];
    EXPECT_EQ (updater.getFileName(), "AutoStart.exe");
    EXPECT_EQ (updater.loadFileAsString(), "updater");
    EXPECT_EQ (updater.getSiblingFile ("data").getChildFile ("readme.txt").loadFileAsString(), "hello");
    EXPECT_TRUE (updater.isAChildOf (user.folder));
    // The bar must have reached full before it was hidden.
    EXPECT_EQ (highest, 100.0);
    EXPECT_TRUE (usableAtStart) << "the editor is unlocked before the updater starts";
    EXPECT_TRUE (leftovers().isEmpty()) << "the archive itself is removed";
}

TEST_F (ReleaseDownload, NothingStartsFromAnArchiveThatIsNotTheListedOneOrLeavesItsFolder)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<juce::String, juce::String>> entries;
        bool wrongChecksum, elsewhere;
    };
    // Every case but the first lists the archive's real checksum, so only the named fault can
    // cause the refusal.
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
                  c.wrongChecksum ? otherSha (archive) : sha (archive));
        EXPECT_TRUE (started.isEmpty());
        EXPECT_TRUE (panelShown().downloadStatusLabel.isVisible());
        EXPECT_TRUE (panelShown().downloadStatusLabel.getText().startsWith ("Download failed: "));
        EXPECT_TRUE (leftovers().isEmpty());
        // A refused archive is refused whole: not one entry is written.
        EXPECT_TRUE (user.folder.findChildFiles (juce::File::findFiles, true, "AutoStart.exe").isEmpty());
        EXPECT_FALSE (user.folder.getChildFile ("evil.txt").exists());
        EXPECT_FALSE (juce::File ("/tmp/korvalis-evil.txt").exists());
    }
}

TEST_F (ReleaseDownload, AListedSizeThatIsNoWholeNumberInRangeOffersNothing)
{
    // Converted, these would read as "no size listed" and let any length through.
    const auto archive = zipOf ({{"AutoStart.exe", "x"}});
    for (auto* size : {"1e19", "1e300", "-1", "2.5"})
    {
        SCOPED_TRACE (size);
        // The checksum is the real one, so the size alone must keep the update button disabled.
        service.setFile ("app.zip", archive);
        service.setProgramVersions ((R"([{"version": "1.0.3.0", "link": ")" + http.getBaseUrl() +
                                     R"(/files/app.zip", "size": )" + size + R"(, "sha256": ")" + sha (archive) +
                                     "\"}]")
                                        .toStdString());
        auto& m = makeMain();
        insideOf (m).menuButton().triggerClick();
        ASSERT_TRUE (pumpUntilIdle());
        auto& panel = panelShown();
        ASSERT_TRUE (pumpUntil ([&] { return panel.hasTheProgramVersionAnswer(); }));
        EXPECT_FALSE (panel.softwareUpdateButton.isEnabled());
    }
}

TEST_F (ReleaseDownload, NoChecksumNoStart)
{
    // A release that the service gives neither a size nor a checksum for is refused before a byte is
    // fetched, so it may end before the download was ever seen running: wait for its end, not its run.
    const auto archive = zipOf ({{"AutoStart.exe", "x"}});
    // Neither size nor checksum is listed.
    auto& panel = offer (archive, http.getBaseUrl() + "/files/app.zip", {}, ReleaseService::Delivery::whole, false);
    RecordingPrompts::instance().answerNext (1);
    panel.softwareUpdateButton.triggerClick();
    // Either sign is enough to show the download began and may already be over, since a refused
    // release can end within one pass.
    ASSERT_TRUE (pumpUntil ([&] { return !statusTexts.isEmpty() || panel.isDownloadRunning(); }));
    expectEnded (panel);
    // No request for the file proves the refusal came before any byte was fetched.
    EXPECT_EQ (http.receivedCount ("/files/app.zip"), 0);
    EXPECT_TRUE (started.isEmpty());
    EXPECT_EQ (panelShown().downloadStatusLabel.getText(), "Download failed: the release has no checksum");
    EXPECT_TRUE (leftovers().isEmpty());
}

TEST_F (ReleaseDownload, WithoutALengthTheBytesReceivedAreShown)
{
    // Larger than one progress step's worth of reads, sent in pieces without a length.
    juce::String big;
    // The text runs to 108,890 characters (0–9 take 20, 10–99 take 270, up to 19999 the rest), all
    // stored uncompressed.
    for (int i = 0; i < 20000; ++i)
        big << juce::String (i) << " ";
    const auto archive = zipOf ({{"AutoStart.exe", "updater"}, {"big.txt", big}});
    download (archive, http.getBaseUrl() + "/files/app.zip", sha (archive), ReleaseService::Delivery::chunked, false);

    ASSERT_EQ (started.size(), 1);
    ASSERT_FALSE (statusTexts.isEmpty());
    // The final text is not the one checked; the one before it must give the whole archive's size
    // in the form `descriptionOfSizeInBytes` writes it.
    EXPECT_EQ (statusTexts[statusTexts.size() - 2],
               "Received " + juce::File::descriptionOfSizeInBytes ((juce::int64)archive.getSize()));
    EXPECT_FALSE (panelShown().downloadStatusLabel.isVisible()) << "nothing to say after a success";
}

TEST_F (ReleaseDownload, AStalledDownloadEndsByCancelByDeadlineOrWithThePanelAndLeavesNothing)
{
    // The service holds its reply to this archive, so the transfer never finishes on its own.
    const auto archive = zipOf ({{"AutoStart.exe", std::string (20000, 'u')}});
    struct Case
    {
        const char* what;
        int deadlineMs;
        std::function<void()> end;
        const char* told;
    };
    // The third case closes the panel, so there is no label to read (`told` is null) and only the
    // editor's state is checked.
    const Case cases[] = {
        {"cancel", 60000, [&] { panelShown().cancelDownloadButton.triggerClick(); }, "Download cancelled"},
        {"deadline", 300, [] {}, "Download failed: the download took too long"},
        {"the menu pressed, then the panel goes", 60000,
         [&]
         {
             auto* before = &panelShown();
             // The menu button's listener is called directly, as a press would, while the download
             // is busy.
             insideOf (*main).buttonListener().buttonClicked (&insideOf (*main).menuButton());
             EXPECT_EQ (&panelShown(), before) << "a busy panel is not replaced";
             main->getSidePanel().setContent (nullptr);
         },
         nullptr},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ReleaseDownloader::Limits limits;
        // A deadline of 300 ms lets the "deadline" case end by itself; 60000 ms leaves the other
        // cases to their own action.
        limits.deadlineMs = c.deadlineMs;
        ReleaseDownloader::setLimitsForTesting (limits);
        started.clear();
        auto& panel =
            offer (archive, http.getBaseUrl() + "/files/app.zip", sha (archive), ReleaseService::Delivery::stalled);
        confirm (panel);
        // The service now holds the file reply, so the download is stalled mid-transfer when the
        // case acts.
        ASSERT_TRUE (pumpUntil ([&] { return http.heldReplies() == 1; }));
        EXPECT_TRUE (panel.cancelDownloadButton.isVisible());

        c.end();
        if (c.told != nullptr)
        {
            expectEnded (panel);
            EXPECT_EQ (panel.downloadStatusLabel.getText(), c.told);
        }
        else
        {
            ASSERT_TRUE (pumpUntilIdle());
            expectEditorUsable();
        }
        EXPECT_TRUE (started.isEmpty());
        EXPECT_TRUE (leftovers().isEmpty());
        // The held reply is released and the window dropped before the next case, so each case
        // starts without an open request or an old panel.
        http.releaseHeldReplies();
        main = nullptr;
        ASSERT_TRUE (pumpUntilIdle());
    }
}

TEST_F (ReleaseDownload, ADownloadPastTheCapIsBrokenOff)
{
    ReleaseDownloader::Limits limits;
    // A 4000-byte cap against an archive of over 10,000 stored bytes. No size is listed, so only
    // the bytes received can exceed it, whether sent whole or in pieces.
    limits.maxDownloadBytes = 4000;
    ReleaseDownloader::setLimitsForTesting (limits);
    const auto archive = zipOf ({{"AutoStart.exe", juce::String::repeatedString ("0123456789", 1000)}});
    ASSERT_GT (archive.getSize(), 4000u);
    for (auto delivery : {ReleaseService::Delivery::whole, ReleaseService::Delivery::chunked})
    {
        started.clear();
        download (archive, http.getBaseUrl() + "/files/app.zip", sha (archive), delivery, false);
        EXPECT_TRUE (started.isEmpty());
        EXPECT_EQ (panelShown().downloadStatusLabel.getText(), "Download failed: the file is too large");
        EXPECT_TRUE (leftovers().isEmpty());
    }
}

// A disk with too little room (a file size limit here): whether the archive does not fit or an entry
// it unpacks to does, nothing is started, nothing is left, and the user hears why.
TEST_F (ReleaseDownload, AReleaseThatDoesNotFitOnTheDiskStartsNothingAndSaysWhy)
{
    // Every file written while the limit holds is capped at 4096 bytes.
    const juce::int64 room = 4096;
    // An updater of 10,000 bytes, stored as it is or packed small.
    for (int compression : {0, 9})
    {
        SCOPED_TRACE (compression == 0 ? "the archive does not fit" : "the updater does not fit");
        started.clear();
        const auto archive = zipOf ({{"AutoStart.exe", std::string (10000, 'u')}}, compression);
        // Stored, the 10,000-byte updater makes the archive itself too large; packed, 10,000
        // identical bytes shrink below 4096, so the archive fits and only the unpacked updater
        // does not.
        ASSERT_EQ ((juce::int64)archive.getSize() > room, compression == 0);
        auto& panel = offer (archive, http.getBaseUrl() + "/files/app.zip", sha (archive));
        {
            // The limit covers just the download and its end, so the checks after it run without
            // the limit.
            const ScopedFileSizeLimit limit (room);
            confirm (panel);
            expectEnded (panel);
        }
        EXPECT_TRUE (started.isEmpty());
        EXPECT_EQ (panel.downloadStatusLabel.getText(), "Download failed: not enough disk space");
        EXPECT_TRUE (leftovers().isEmpty());
        EXPECT_TRUE (user.folder.findChildFiles (juce::File::findFiles, true, "*AutoStart.exe*").isEmpty());
    }
}

// Whichever step of an unpacked entry's commit the disk fails (the first entry or the last), nothing is
// started, nothing is left, and the user hears why. A temporary file an earlier run left goes too.
TEST_F (ReleaseDownload, AnEntryThatCannotBeWrittenWholeStartsNothingAndLeavesNothing)
{
    using Step = DiskFiles::Step;
    struct Case
    {
        Step step;
        const char* what;
        const char* told;
    };
    const Case cases[] = {
        {Step::write, "write", "Download failed: the file cannot be saved (The file could not be written)"},
        {Step::flush, "flush", "Download failed: the file cannot be saved (The file could not be written)"},
        {Step::close, "close", "Download failed: the file cannot be saved (The file could not be written)"},
        {Step::sizeCheck, "size check", "Download failed: not enough disk space"},
        {Step::rename, "rename", "Download failed: the file cannot be saved (The file could not be written)"},
    };
    const auto archive = zipOf ({{"AutoStart.exe", "updater"}, {"data/readme.txt", "hello"}});
    for (auto& c : cases)
        for (auto* entry : {"AutoStart.exe", "readme.txt"})
        {
            SCOPED_TRACE (juce::String (c.what) + " of " + entry);
            started.clear();
            const auto downloads = user.folder.getChildFile ("downloads");
            // A stale temporary file from an earlier run; the leftovers check below passes only if
            // the download removes it.
            ASSERT_TRUE (downloads.getChildFile (".0123456789abcdef.part").create().wasOk());
            auto& panel = offer (archive, http.getBaseUrl() + "/files/app.zip", sha (archive));
            {
                // The chosen step fails with EIO for the named entry only; `failures()` equal to 1
                // proves the fault was hit exactly once.
                const ScopedDiskFault fault (c.step, EIO, entry);
                confirm (panel);
                expectEnded (panel);
                EXPECT_EQ (fault.failures(), 1);
            }
            EXPECT_TRUE (started.isEmpty());
            EXPECT_EQ (panel.downloadStatusLabel.getText(), c.told);
            EXPECT_TRUE (leftovers().isEmpty());
            EXPECT_TRUE (user.folder.findChildFiles (juce::File::findFiles, true, "*AutoStart.exe*").isEmpty());
            EXPECT_TRUE (user.folder.findChildFiles (juce::File::findFiles, true, "*readme.txt*").isEmpty());
            // Dropping the window before the next pass starts each combination with a fresh panel.
            main = nullptr;
            ASSERT_TRUE (pumpUntilIdle());
        }
}

// No time-out of the download's own can end it here, only the editor's going: a going that waited for the
// network would meet the framework's forced stop of the download's thread, an assertion, and the connection
// would stay open.
TEST_F (ReleaseDownload, QuittingWithADownloadRunningEndsItAtOnce)
{
    ReleaseDownloader::Limits limits;
    // Ten minutes for both connect and deadline, so neither can end the download within the test.
    limits.connectTimeoutMs = limits.deadlineMs = 10 * 60000;
    ReleaseDownloader::setLimitsForTesting (limits);
    const auto archive = zipOf ({{"AutoStart.exe", std::string (20000, 'u')}});
    auto& panel =
        offer (archive, http.getBaseUrl() + "/files/app.zip", sha (archive), ReleaseService::Delivery::stalled);
    confirm (panel);
    ASSERT_TRUE (pumpUntil ([&] { return http.heldReplies() == 1; }));

    main = nullptr;
    // The connection must be closed by the client while the service still holds the reply; the
    // held count still being 1 shows the service never answered it.
    ASSERT_TRUE (pumpUntil ([&] { return http.closedWhileHeld ("/files/app.zip") == 1; }));
    EXPECT_EQ (http.heldReplies(), 1) << "the service, not the editor's going, ended the download";
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_TRUE (started.isEmpty());
    EXPECT_TRUE (leftovers().isEmpty());
    http.releaseHeldReplies();
}
