#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// Downloads a release archive on a thread of its own, checks it against the size and checksum the
// service gave, unpacks it into a new folder and starts its updater. Progress and the end reach the
// message thread; destroying the downloader stops it and drops what it had still posted.
class ReleaseDownloader final : private juce::Thread
{
public:
    struct Release
    {
        juce::String link;
        juce::int64 size = -1;
        juce::String sha256;
    };
    using Progress = std::function<void (double percent)>;
    using Finished = std::function<void (bool started, const juce::String& why)>;

    ReleaseDownloader (Release release, juce::File downloadsFolder, Progress onProgress, Finished onFinished);
    ~ReleaseDownloader() override;

    void start() { startThread(); }

private:
    struct Hooks;
    void run() override;
    juce::String downloadAndStart();
    void post (std::function<void (Hooks&)> call);

    Release release;
    juce::File downloads;
    std::shared_ptr<Hooks> hooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReleaseDownloader)
};
