#include "VersionQueryWorker.h"

#include "Link/DeviceModel.h"
#include "Maintenance/Model/FirmwareListQuery.h"
#include "Maintenance/Model/MaintenanceServices.h"

#include "public/utils/TaskRunner.h"

#include <juce_events/juce_events.h>

#include <mutex>

namespace
{
std::atomic<int> running{0};
std::mutex hookLock;
std::function<void()> endingHook;
} // namespace

// What the thread shares with its worker; it lives until both are done with it. The callbacks are
// only touched on the message thread, and only while the worker still wants them.
struct VersionQueryWorker::Shared
{
    std::shared_ptr<ServiceRequest::Stopper> requests = std::make_shared<ServiceRequest::Stopper>();
    VersionsFound versionsFound;
    ListFound listFound;

    bool wanted() const { return !requests->isStopped(); }

    void cancel()
    {
        versionsFound = nullptr;
        listFound = nullptr;
        requests->stop();
    }
};

VersionQueryWorker::VersionQueryWorker (Query q, VersionsFound onVersions, ListFound onList)
    : shared (std::make_shared<Shared>())
{
    shared->versionsFound = std::move (onVersions);
    shared->listFound = std::move (onList);
    ++running;
    // Counted as background work too, so that the program's end waits for it.
    if (!TaskRunner::startThread ([s = shared, query = std::move (q)] { run (s, query); }))
        --running;
}

VersionQueryWorker::~VersionQueryWorker()
{
    shared->cancel();
}

int VersionQueryWorker::runningCount()
{
    return running.load();
}

void VersionQueryWorker::setEndingHook (std::function<void()> hook)
{
    const std::lock_guard<std::mutex> guard (hookLock);
    endingHook = std::move (hook);
}

void VersionQueryWorker::run (const std::shared_ptr<Shared>& s, const Query& query)
{
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + FirmwareListQuery::totalDeadlineMs;
    const auto tracker = s->requests->tracker();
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
        if (s->wanted())
            juce::MessageManager::callAsync (
                [s, firmware, software]
                {
                    if (s->wanted() && s->versionsFound)
                        s->versionsFound (firmware, software);
                });
    }

    // With no controller chosen there is no firmware to list; the program's own version is still asked.
    if (query.modelId != DeviceModel::notConnected && MaintenanceServices::releaseServiceRoot().isNotEmpty() &&
        s->wanted())
    {
        FirmwareListQuery::Control control;
        control.deadline = deadline;
        control.shouldStop = [s] { return !s->wanted(); };
        control.track = tracker;
        if (auto tables = FirmwareListQuery::fetch (query.modelId, query.productIdText, control))
            juce::MessageManager::callAsync (
                [s, t = std::make_shared<FirmwareTables> (std::move (*tables))]
                {
                    if (s->wanted() && s->listFound)
                        s->listFound (*t);
                });
    }
    std::function<void()> hook;
    {
        const std::lock_guard<std::mutex> guard (hookLock);
        hook = endingHook;
    }
    if (hook)
        hook();
    --running;
}
