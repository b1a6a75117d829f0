#include "ReleaseDownloader.h"

#include "Maintenance/Model/MaintenanceServices.h"
#include "Maintenance/Model/ReleaseArchive.h"
#include "public/utils/DebugOutput.h"

#include <juce_cryptography/juce_cryptography.h>
#include <juce_events/juce_events.h>

struct ReleaseDownloader::Hooks
{
    std::atomic<bool> wanted{true};
    Progress progress;
    Finished finished;
};

ReleaseDownloader::ReleaseDownloader (Release r, juce::File folder, Progress onProgress, Finished onFinished)
    : juce::Thread ("Release download"), release (std::move (r)), downloads (std::move (folder)),
      hooks (std::make_shared<Hooks>())
{
    hooks->progress = std::move (onProgress);
    hooks->finished = std::move (onFinished);
}

ReleaseDownloader::~ReleaseDownloader()
{
    hooks->wanted = false;
    stopThread (10000);
}

void ReleaseDownloader::post (std::function<void (Hooks&)> call)
{
    juce::MessageManager::callAsync (
        [h = hooks, call]
        {
            if (h->wanted)
                call (*h);
        });
}

void ReleaseDownloader::run()
{
    const auto why = downloadAndStart();
    debugOutput (why.isEmpty() ? "downloaded ok" : "download failed: " + why);
    post ([why] (Hooks& h) { h.finished (why.isEmpty(), why); });
}

juce::String ReleaseDownloader::downloadAndStart()
{
    const juce::URL url (release.link);
    if (!MaintenanceServices::isAllowed (url))
        return "the link is not on a configured host";

    auto stream = url.createInputStream (juce::URL::InputStreamOptions (juce::URL::ParameterHandling::inAddress)
                                             .withConnectionTimeoutMs (30000)
                                             .withNumRedirectsToFollow (0));
    auto* web = dynamic_cast<juce::WebInputStream*> (stream.get());
    if (stream == nullptr || (web != nullptr && web->getStatusCode() != 200))
        return "no connection";

    // Every download gets folders of its own: nothing left from an earlier one is reused.
    const auto stamp = juce::String (juce::Time::currentTimeMillis()) + "-" + juce::String (juce::Random().nextInt());
    const auto archive = downloads.getChildFile ("release-" + stamp + ".zip");
    const auto folder = downloads.getChildFile ("release-" + stamp);
    if (!downloads.createDirectory() || !folder.createDirectory())
        return "no folder to download into";

    const auto total = stream->getTotalLength();
    juce::int64 received = 0;
    {
        juce::FileOutputStream out (archive);
        if (!out.openedOk())
            return "the archive cannot be written";
        juce::HeapBlock<char> buffer (65536);
        auto lastPost = juce::Time::getMillisecondCounter();
        while (!stream->isExhausted())
        {
            if (threadShouldExit())
                return "stopped";
            const int n = stream->read (buffer, 65536);
            if (n < 0 || (n == 0 && !stream->isExhausted()))
                return "the connection broke";
            if (!out.write (buffer, (size_t)n))
                return "the archive cannot be written";
            received += n;
            if (const auto now = juce::Time::getMillisecondCounter(); total > 0 && now - lastPost >= 100)
            {
                lastPost = now;
                const double percent = received * 100.0 / (double)total;
                post ([percent] (Hooks& h) { h.progress (percent); });
            }
        }
    }
    if (total >= 0 && received != total)
        return "fewer bytes than announced";

    juce::MemoryBlock body;
    if (!archive.loadFileAsData (body) || !MaintenanceServices::matchesGiven (body, release.size, release.sha256))
        return "the archive is not the one listed";
    post ([] (Hooks& h) { h.progress (100.0); });

    if (const auto unpacked = ReleaseArchive::unpackConfined (archive, folder); unpacked.failed())
        return unpacked.getErrorMessage();
    const auto updater = folder.getChildFile (ReleaseArchive::updaterName);
    if (!updater.existsAsFile())
        return "no updater in the archive";
    return ReleaseArchive::startUpdater (updater) ? juce::String() : "the updater did not start";
}
