#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// Background work and hand-back to the message thread, in one place so tests can run both in line.
namespace TaskRunner
{
void runInBackground (std::function<void()> work);
void postToMessageThread (std::function<void()> work);
void callAfterDelay (int milliseconds, std::function<void()> work);

// Tests: background work runs at once on the calling thread; posted work still goes through the queue.
void setSynchronousForTesting (bool synchronous);
} // namespace TaskRunner
