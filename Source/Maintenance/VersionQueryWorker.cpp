#include "VersionQueryWorker.h"

#include "Link/DeviceModel.h"
#include "Maintenance/Model/FirmwareListQuery.h"
#include "Maintenance/Model/MaintenanceServices.h"

#include <juce_events/juce_events.h>

namespace
{
std::atomic<int> running{0};
}

// What the posted calls share with the worker: they run only while its owner still wants them.
struct VersionQueryWorker::Hooks
{
    std::atomic<bool> wanted{true};
    VersionsFound versionsFound;
    ListFound listFound;
};

VersionQueryWorker::VersionQueryWorker (Query q, VersionsFound onVersions, ListFound onList)
    : juce::Thread ("Firmware list"), query (std::move (q)), hooks (std::make_shared<Hooks>())
{
    hooks->versionsFound = std::move (onVersions);
    hooks->listFound = std::move (onList);
    startThread();
}

VersionQueryWorker::~VersionQueryWorker()
{
    hooks->wanted = false;
    signalThreadShouldExit();
    {
        const juce::ScopedLock sl (streamLock);
        if (stream != nullptr)
            stream->cancel();
    }
    // A cancelled transfer returns within its poll interval (about a second).
    stopThread (10000);
}

int VersionQueryWorker::runningCount()
{
    return running.load();
}

void VersionQueryWorker::track (juce::WebInputStream* s)
{
    const juce::ScopedLock sl (streamLock);
    stream = s;
    if (stream != nullptr && threadShouldExit())
        stream->cancel();
}

void VersionQueryWorker::run()
{
    ++running;
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + FirmwareListQuery::totalDeadlineMs;
    auto tracker = [this] (juce::WebInputStream* s) { track (s); };
    auto timeLeft = [deadline]
    { return juce::jlimit (1, 30000, (int)(deadline - juce::Time::getMillisecondCounterHiRes())); };

    if (MaintenanceServices::versionServiceRoot().isNotEmpty())
    {
        const auto key = DeviceModel::applicationVersionKey (query.modelKey);
        // Sent exactly as written: the "+" of "Midge+" is not encoded.
        const auto reply =
            MaintenanceServices::fetchText (juce::URL::createWithoutParsing (MaintenanceServices::versionServiceRoot() +
                                                                             "/api/v2/app-version?name=" + key),
                                            timeLeft(), (int)MaintenanceServices::maxReplyBytes, tracker);
        juce::String firmware, software;
        MaintenanceServices::readModelVersions (reply, DeviceModel::idOfKey (query.modelKey) != 0, firmware, software);
        if (!threadShouldExit())
            juce::MessageManager::callAsync (
                [h = hooks, firmware, software]
                {
                    if (h->wanted)
                        h->versionsFound (firmware, software);
                });
    }

    // With no controller chosen there is no firmware to list; the program's own version is still asked.
    if (query.modelId != DeviceModel::notConnected && MaintenanceServices::releaseServiceRoot().isNotEmpty() &&
        !threadShouldExit())
    {
        FirmwareListQuery::Control control;
        control.deadline = deadline;
        control.shouldStop = [this] { return threadShouldExit(); };
        control.track = tracker;
        if (auto tables = FirmwareListQuery::fetch (query.modelId, query.productIdText, control))
            juce::MessageManager::callAsync (
                [h = hooks, t = std::make_shared<FirmwareTables> (std::move (*tables))]
                {
                    if (h->wanted)
                        h->listFound (*t);
                });
    }
    --running;
}
