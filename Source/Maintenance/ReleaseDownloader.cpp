/*
 * Runs one release download on its own thread. downloadAndUnpack checks the link and the checksum
 * text, clears leftovers, has download stream the archive into a file with a unique name, hashes
 * that file and unpacks it next to it. Cancel and the timer both signal the thread and break off
 * the live stream, which download publishes under streamLock only while it exists. Every callback
 * goes through post and runs on the message thread only while the shared Hooks are still wanted.
 * start sets the deadline before the timer and the thread begin.
 */
#include "ReleaseDownloader.h"

#include "Maintenance/Model/MaintenanceServices.h"
#include "public/utils/DebugOutput.h"
#include "public/utils/DiskFiles.h"

#include <juce_cryptography/juce_cryptography.h>

namespace
{
// Set by setLimitsForTesting; each downloader made afterwards copies it instead of the defaults.
std::optional<ReleaseDownloader::Limits> testLimits;

// Small reads, so that progress, the deadline and a cancel are seen even on a trickling connection.
constexpr int readSize = 1024;

// An outcome with no updater, so ready() is false; a non-empty userText is what the rest of this
// file takes as a failure.
ReleaseDownloader::Outcome failed (const char* userText, juce::String detail)
{
    ReleaseDownloader::Outcome o;
    o.userText = userText;
    o.detail = std::move (detail);
    return o;
}

// A file that could not be written whole: no room, or the system's reason, which the user sees too.
ReleaseDownloader::Outcome notSaved (const juce::String& reason)
{
    // The no-room reason gets its own text and no systemReason, so shownText adds nothing after
    // it.
    if (reason == DiskFiles::noSpaceReason)
        return failed ("Download failed: not enough disk space", reason);
    auto o = failed ("Download failed: the file cannot be saved", reason);
    o.systemReason = reason;
    return o;
}

// 64 hex digits in either case, the length of a SHA-256 digest in hex; the later comparison
// ignores case too.
bool isSha256Text (const juce::String& text)
{
    return text.length() == 64 && text.containsOnly ("0123456789abcdefABCDEF");
}
} // namespace

// Held through a shared_ptr so that posted calls can outlive the downloader; they do nothing once
// wanted is cleared.
struct ReleaseDownloader::Hooks
{
    std::atomic<bool> wanted{true};
    Progress progress;
    Finished finished;
};

ReleaseDownloader::ReleaseDownloader (Release r, juce::File folder, Progress onProgress, Finished onFinished)
    : juce::Thread ("Release download"), release (std::move (r)), downloads (std::move (folder)),
      limits (testLimits.value_or (Limits{})), hooks (std::make_shared<Hooks>())
{
    hooks->progress = std::move (onProgress);
    hooks->finished = std::move (onFinished);
    // Unpacking stops between pieces once cancel, the timer or the destructor asks the thread to
    // exit.
    limits.archive.keepGoing = [this] { return !threadShouldExit(); };
}

ReleaseDownloader::~ReleaseDownloader()
{
    // Cleared first, so nothing posted from now on reaches the owner's callbacks.
    hooks->wanted = false;
    stopTimer();
    cancel();
    // A cancelled read returns at once and unpacking stops between two pieces.
    stopThread (10000);
}

void ReleaseDownloader::setLimitsForTesting (std::optional<Limits> l)
{
    testLimits = std::move (l);
}

void ReleaseDownloader::start()
{
    deadline = juce::Time::getMillisecondCounterHiRes() + limits.deadlineMs;
    // Example: the default 30 minutes gives jlimit (10, 1000, 180000) = 1000 ms between checks; a
    // 50 ms test deadline gives 5, raised to 10 ms.
    startTimer (juce::jlimit (10, 1000, limits.deadlineMs / 10));
    startThread();
}

void ReleaseDownloader::cancel()
{
    // The flag lets stopped() see a cancel that comes before any stream exists.
    cancelled = true;
    signalThreadShouldExit();
    breakOffStream();
}

void ReleaseDownloader::timerCallback()
{
    // The deadline holds even while a read waits for bytes that come slowly or not at all.
    if (juce::Time::getMillisecondCounterHiRes() < deadline)
        return;
    stopTimer();
    // Set before the stream is broken off, so download reports the deadline rather than a cancel.
    timedOut = true;
    signalThreadShouldExit();
    breakOffStream();
}

void ReleaseDownloader::breakOffStream()
{
    // download clears liveStream under this lock before its stream is destroyed, so the stream
    // cannot vanish between the check and cancel.
    const juce::ScopedLock sl (streamLock);
    if (liveStream != nullptr)
        liveStream->cancel();
}

void ReleaseDownloader::post (std::function<void (Hooks&)> call)
{
    // The lambda holds its own copy of the Hooks pointer and checks wanted only when it runs.
    juce::MessageManager::callAsync (
        [h = hooks, call]
        {
            if (h->wanted)
                call (*h);
        });
}

void ReleaseDownloader::run()
{
    const auto outcome = downloadAndUnpack();
    debugOutput (outcome.ready() ? juce::String ("downloaded ok") : "download failed: " + outcome.detail);
    // Every run ends with one posted Finished, whatever the outcome.
    post ([outcome] (Hooks& h) { h.finished (outcome); });
}

ReleaseDownloader::Outcome ReleaseDownloader::downloadAndUnpack()
{
    // Host and checksum are refused before any folder is made or any leftover removed.
    if (!MaintenanceServices::isAllowed (juce::URL (release.link)))
        return failed ("Download failed: no connection", "the link is not on a configured host");
    // Nothing is started that cannot be checked.
    if (!isSha256Text (release.sha256))
        return failed ("Download failed: the release has no checksum", "the release gives no SHA-256");
    if (!downloads.createDirectory())
        return failed ("Download failed: the file cannot be saved", "no folder to download into");

    // What earlier attempts left behind goes first, a write cut short by a crash too.
    for (auto& old :
         downloads.findChildFiles (juce::File::findFilesAndDirectories, false,
                                   juce::String ("release-*;.release-*;") + DiskFiles::temporaryNamePattern))
        old.deleteRecursively();

    // The time and a random number name both the archive and the folder, so the folder
    // unpackConfined needs not to exist is unlikely to be there already.
    const auto stamp = juce::String (juce::Time::currentTimeMillis()) + "-" + juce::String (juce::Random().nextInt());
    const auto archive = downloads.getChildFile ("release-" + stamp + ".zip");
    const auto folder = downloads.getChildFile ("release-" + stamp);

    Outcome failure;
    const bool whole = download (archive, failure);
    if (whole)
    {
        const auto in = DiskFiles::openRegular (archive);
        // The hash is taken from the file on disk; a file that cannot be opened counts as a
        // mismatch.
        if (in == nullptr || !juce::SHA256 (*in).toHexString().equalsIgnoreCase (release.sha256))
            failure = failed ("Download failed: the file is not the listed one", "the checksum differs");
    }
    if (whole && failure.userText.isEmpty())
    {
        // Shown as complete while unpacking runs, which reports no progress of its own.
        post ([] (Hooks& h) { h.progress (1, 1); });
        juce::String notWritten;
        // A stop is checked first, because a keepGoing that returns false also fails the
        // unpacking. A write failure comes next, and any other failure is taken as a bad archive.
        if (const auto unpacked = ReleaseArchive::unpackConfined (archive, folder, limits.archive, &notWritten);
            unpacked.failed())
            failure = threadShouldExit() ? failed ("Download cancelled", "stopped while unpacking")
                      : notWritten.isNotEmpty()
                          ? notSaved (notWritten)
                          : failed ("Download failed: the archive is damaged or unsafe", unpacked.getErrorMessage());
    }
    // The archive goes on every path, whole or not.
    archive.deleteFile();
    if (failure.userText.isNotEmpty())
        return failure;

    Outcome done;
    done.updater = folder.getChildFile (ReleaseArchive::updaterName);
    // An archive that unpacks without the updater is refused and its folder removed, so ready() is
    // true only with an updater file present.
    if (!done.updater.existsAsFile())
    {
        folder.deleteRecursively();
        return failed ("Download failed: the archive is damaged or unsafe", "no updater in the archive");
    }
    return done;
}

bool ReleaseDownloader::download (const juce::File& archive, Outcome& failure)
{
    auto stream =
        std::make_unique<ServiceStream> (juce::URL (release.link), false, juce::String(), limits.connectTimeoutMs);
    {
        const juce::ScopedLock sl (streamLock);
        // Published so that cancel and the timer can break off a read that is waiting for bytes.
        liveStream = stream.get();
    }
    // Declared after the stream, so it is destroyed first and clears liveStream on every return
    // before the stream goes.
    struct Unpublish
    {
        ~Unpublish()
        {
            const juce::ScopedLock sl (owner.streamLock);
            owner.liveStream = nullptr;
        }
        ReleaseDownloader& owner;
    } unpublish{*this};

    // Checks the deadline itself as well, since the timer only ticks now and then. A timeout wins
    // over a cancel, and it returns true once failure holds a reason.
    auto stopped = [&]
    {
        if (juce::Time::getMillisecondCounterHiRes() >= deadline)
            timedOut = true;
        if (timedOut)
            failure = failed ("Download failed: the download took too long", "past the deadline");
        else if (cancelled || threadShouldExit())
            failure = failed ("Download cancelled", "cancelled");
        return failure.userText.isNotEmpty();
    };
    if (stopped())
        return false;
    if (cancelled || timedOut)
        stream->cancel();

    // A stop during connecting is reported as a stop; only otherwise is it a lost connection, with
    // the status for the trace.
    if (!stream->connect() || stream->getStatusCode() != 200)
    {
        if (!stopped())
            failure = failed ("Download failed: no connection",
                              "no connection (status " + juce::String (stream->getStatusCode()) + ")");
        return false;
    }

    const auto total = stream->getTotalLength();
    // Example: a listed 40 MB under a 100 MB cap gives a 40 MB cap; with no listed size (-1) the
    // cap alone applies.
    const auto cap = release.size >= 0 ? juce::jmin (release.size, limits.maxDownloadBytes) : limits.maxDownloadBytes;
    // An announced length (-1 when none) must equal the listed size when both are known.
    if (release.size >= 0 && total >= 0 && total != release.size)
    {
        failure = failed ("Download failed: the file is not the listed one", "announced length differs");
        return false;
    }
    if (total > cap)
    {
        failure = failed ("Download failed: the file is too large", "announced length past the cap");
        return false;
    }

    DiskFiles::Writer out (archive);

    char buffer[readSize];
    juce::int64 received = 0;
    auto lastPost = juce::Time::getMillisecondCounter();
    post ([total] (Hooks& h) { h.progress (0, total); });
    while (!stream->isExhausted())
    {
        // stopped is checked right after each read, because a broken-off read returns early and
        // its count must not be taken as data.
        const int n = stream->read (buffer, readSize);
        if (stopped())
            return false;
        if (n <= 0)
            break;
        received += n;
        // Checked on every read, so a server that announces nothing, or too little, still cannot
        // write past the cap.
        if (received > cap)
        {
            failure = failed ("Download failed: the file is too large", "more bytes than the cap");
            return false;
        }
        if (!out.write (buffer, (size_t)n))
        {
            failure = notSaved (out.commit().getErrorMessage());
            return false;
        }
        // Unsigned subtraction keeps the interval right when the millisecond counter wraps.
        if (const auto now = juce::Time::getMillisecondCounter();
            now - lastPost >= (juce::uint32)limits.progressIntervalMs)
        {
            lastPost = now;
            post ([received, total] (Hooks& h) { h.progress (received, total); });
        }
    }
    if (stopped())
        return false;
    // Every known length, announced and listed, must match what arrived; a stream that ended early
    // shows up here.
    if (stream->isError() || (total >= 0 && received != total) || (release.size >= 0 && received != release.size))
    {
        failure = failed ("Download failed: the connection broke", "fewer bytes than announced");
        return false;
    }
    // Only a committed file counts as downloaded; the last progress post then shows the full
    // count.
    if (const auto saved = out.commit(); saved.failed())
    {
        failure = notSaved (saved.getErrorMessage());
        return false;
    }
    post ([received, total] (Hooks& h) { h.progress (received, total); });
    return true;
}
