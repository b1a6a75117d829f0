#pragma once

#include "Maintenance/Model/FirmwareTables.h"

#include <functional>
#include <memory>

// The latest versions and the firmware list of one model choice, fetched on a thread of their own.
// Destroying the worker cancels the request in flight and waits for the thread, so a new choice or a
// closed window leaves no query running; nothing it had posted runs after that.
class VersionQueryWorker final : private juce::Thread
{
public:
    struct Query
    {
        int modelId = 0;
        juce::String modelKey, productIdText;
    };
    // On the message thread: the versions (empty when unknown), then the list's tables.
    using VersionsFound = std::function<void (const juce::String& firmware, const juce::String& software)>;
    using ListFound = std::function<void (const FirmwareTables&)>;

    VersionQueryWorker (Query, VersionsFound, ListFound);
    ~VersionQueryWorker() override;

    // Workers whose thread is still running, over the whole program.
    static int runningCount();

private:
    struct Hooks;

    void run() override;
    void track (juce::WebInputStream*);

    Query query;
    std::shared_ptr<Hooks> hooks;
    juce::CriticalSection streamLock;
    juce::WebInputStream* stream = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionQueryWorker)
};
