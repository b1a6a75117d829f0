#pragma once

#include "Maintenance/Model/MaintenanceServices.h"
#include "Maintenance/Model/ReleaseArchive.h"
#include "public/utils/ServiceStream.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>
#include <optional>

// Downloads a release archive on a thread of its own, straight into a file, checks it against the
// checksum the service gave, and unpacks it into a new folder. Progress and the end reach the message
// thread; the updater is started by the owner once it has unlocked its controls. The download has a
// size cap and an overall deadline and can be cancelled at any time; destroying the downloader cancels
// it, waits for its thread and drops what it had still posted.
class ReleaseDownloader final : private juce::Thread, private juce::Timer
{
public:
    struct Release
    {
        juce::String link;
        juce::int64 size = -1;
        juce::String sha256;
    };

    struct Limits
    {
        juce::int64 maxDownloadBytes = MaintenanceServices::maxReleaseBytes;
        int deadlineMs = 30 * 60 * 1000;
        int connectTimeoutMs = 30000;
        int progressIntervalMs = 500;
        ReleaseArchive::Limits archive;
    };

    struct Outcome
    {
        // The updater to start; empty unless the archive was unpacked whole.
        juce::File updater;
        // What the user is told when it failed (a translation key), and what the trace gets.
        juce::String userText, detail;
        // Why a file could not be written (a translation key), told after the text.
        juce::String systemReason;
        bool ready() const { return updater != juce::File(); }
        juce::String shownText() const
        {
            return systemReason.isEmpty() ? TRANS (userText) : TRANS (userText) + " (" + TRANS (systemReason) + ")";
        }
    };

    // Bytes so far, and the total the server announced (-1: none).
    using Progress = std::function<void (juce::int64 received, juce::int64 total)>;
    using Finished = std::function<void (const Outcome&)>;

    ReleaseDownloader (Release release, juce::File downloadsFolder, Progress onProgress, Finished onFinished);
    ~ReleaseDownloader() override;

    void start();
    // Ends the download at once (a read under way is broken off); Finished then says so.
    void cancel();

    // Tests use small caps and short deadlines.
    static void setLimitsForTesting (std::optional<Limits> limits);

private:
    struct Hooks;
    void run() override;
    void timerCallback() override;
    Outcome downloadAndUnpack();
    bool download (const juce::File& archive, Outcome& failure);
    void breakOffStream();
    void post (std::function<void (Hooks&)> call);

    Release release;
    juce::File downloads;
    Limits limits;
    std::shared_ptr<Hooks> hooks;
    juce::CriticalSection streamLock;
    ServiceStream* liveStream = nullptr;
    std::atomic<bool> cancelled{false}, timedOut{false};
    double deadline = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReleaseDownloader)
};
