#pragma once

#include "Maintenance/Model/FirmwareTables.h"

#include <functional>
#include <memory>

// The latest versions and the firmware list of one model choice, fetched on a thread of their own.
// Destroying the worker cancels the request in flight without waiting: the thread ends on its own
// (a cancelled transfer takes a moment to notice), as background work the program's end waits for, and
// nothing it finds after that is handed on, so a new choice or a closed window is never held up by an
// old query.
class VersionQueryWorker final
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
    ~VersionQueryWorker();

    // Query threads still running, cancelled ones included, over the whole program.
    static int runningCount();
    // Tests: called on each query's thread as it ends, after all it does.
    static void setEndingHook (std::function<void()>);

private:
    struct Shared;
    static void run (const std::shared_ptr<Shared>&, const Query&);

    std::shared_ptr<Shared> shared;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionQueryWorker)
};
