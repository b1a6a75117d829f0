#pragma once

#include "RunningCount.h"

#include <juce_core/juce_core.h>
#include <functional>

// Background work and hand-back to the message thread, in one place so tests can run both in line.
namespace TaskRunner
{
void runInBackground (std::function<void()> work);
void postToMessageThread (std::function<void()> work);
void callAfterDelay (int milliseconds, std::function<void()> work);

// Work that needs a thread of its own whatever the tests ask (a request and its transfer), counted as
// background work like the rest. False, with the work not run, when no thread could be made.
bool startThread (std::function<void()> work);

// Waits until all background work has ended and freed what it held; the program gives it a moment at
// shut-down, so that nothing of it outlives the program's end. False when some still runs after the bound.
bool waitForBackgroundWork (int milliseconds);

// Tests: background work runs at once on the calling thread; posted work still goes through the queue.
void setSynchronousForTesting (bool synchronous);

// Tests: called on the waiting thread each time a wait for background work finds some still running with
// time left, before it blocks; it must not wait for that work itself. An empty function ends it.
void setWaitingStageForTesting (std::function<void()> reached);

// Tests: waits for background work that start from now on have their bound measured on `clock` (nullptr:
// the system's steady clock again); it outlives them.
void setClockForTesting (RunningCount::Clock* clock);
} // namespace TaskRunner
