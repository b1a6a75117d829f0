#if defined(__linux__)
// The framework's display classes, for the display's pending events below.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "MessagePump.h"

#include <algorithm>
#include <vector>

#if JUCE_LINUX
#include <juce_gui_basics/juce_gui_basics.h>
// The framework's own entry to the handler of one of its descriptors, here the display's.
#include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

// The framework's own one-step dispatch (Linux and Windows): runs what is ready and says whether
// anything was, which is what tells an idle loop from a busy one.
namespace juce
{
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
// Dispatches until nothing is ready; -1 when the deadline passed first, else the number of dispatches.
int dispatchPending (juce::uint32 deadline)
{
    int count = 0;
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
        ++count;
        if (juce::Time::getMillisecondCounter() >= deadline)
            return -1;
    }
    return count;
}

std::vector<const std::function<bool()>*>& probes()
{
    static std::vector<const std::function<bool()>*> list;
    return list;
}

bool workWaits()
{
    for (auto* waits : probes())
        if ((*waits)())
            return true;
    return false;
}

// What the display still holds for the program's windows: the framework reads the display's events only
// when its connection has bytes to read, but a call that waits for a reply reads every event before it into
// the connection's queue, where they wait, unread, until the next bytes come. A round trip brings in all the
// server has made of the program's requests so far, and the framework's handler then takes what is queued.
// True when there was any.
bool dispatchDisplayEvents()
{
#if JUCE_LINUX
    auto* windows = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windows != nullptr ? windows->getDisplay() : nullptr;
    if (display == nullptr)
        return false;
    auto& x = *juce::X11Symbols::getInstance();
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        x.xSync (display, False);
        if (x.xEventsQueued (display, QueuedAlready) == 0)
            return false;
    }
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x.xConnectionNumber (display));
    return true;
#else
    return false;
#endif
}

// Dispatches until nothing is ready and no held work waits; -1 when the deadline passed first.
int dispatchUntilIdle (juce::uint32 deadline)
{
    int count = 0;
    for (;;)
    {
        const int dispatched = dispatchPending (deadline);
        if (dispatched < 0)
            return -1;
        count += dispatched;
        if (dispatchDisplayEvents())
        {
            ++count;
            if (juce::Time::getMillisecondCounter() >= deadline)
                return -1;
            continue;
        }
        if (!workWaits())
            return count;
        if (juce::Time::getMillisecondCounter() >= deadline)
            return -1;
        // Held work is let go by a timer: give it a moment.
        juce::Thread::sleep (1);
    }
}

juce::uint32 deadlineAfter (int milliseconds)
{
    return juce::Time::getMillisecondCounter() + (juce::uint32)juce::jmax (0, milliseconds);
}
} // namespace

bool pumpUntilIdle (int safetyBoundMilliseconds)
{
    return dispatchUntilIdle (deadlineAfter (safetyBoundMilliseconds)) >= 0;
}

bool pumpUntilIdle (const std::function<bool()>& othersSettled, int safetyBoundMilliseconds)
{
    const auto deadline = deadlineAfter (safetyBoundMilliseconds);
    for (;;)
    {
        // Settled others and then nothing to dispatch: nobody is left to post anything.
        if (!othersSettled())
            return false;
        const int dispatched = dispatchUntilIdle (deadline);
        if (dispatched == 0)
            return true;
        if (dispatched < 0)
            return false;
    }
}

bool pumpUntil (std::function<bool()> condition, int timeoutMilliseconds)
{
    const auto deadline = deadlineAfter (timeoutMilliseconds);
    for (;;)
    {
        if (dispatchPending (deadline) < 0)
            return condition();
        if (condition())
            return true;
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;
        // Nothing ready: give the timer and other threads a moment before looking again.
        juce::Thread::sleep (1);
    }
}

WaitingWorkProbe::WaitingWorkProbe (std::function<bool()> w) : waits (std::move (w))
{
    probes().push_back (&waits);
}

WaitingWorkProbe::~WaitingWorkProbe()
{
    auto& list = probes();
    list.erase (std::remove (list.begin(), list.end(), &waits), list.end());
}

// Unique names: test programs run side by side, and one must never remove another's folder.
TempFolder::TempFolder()
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                  .getChildFile ("korvalis-test-" + juce::Uuid().toString()))
{
    folder.createDirectory();
}

TempFolder::~TempFolder()
{
    folder.deleteRecursively();
}

juce::File testOutputFolder()
{
    auto path = juce::SystemStats::getEnvironmentVariable ("KORVALIS_TEST_OUTPUT", {});
    juce::File folder =
        path.isNotEmpty() ? juce::File (path) : juce::File::getCurrentWorkingDirectory().getChildFile ("test-output");
    folder.createDirectory();
    return folder;
}

bool saveTestPng (const juce::Image& image, const juce::String& fileName)
{
    // Written beside and moved into place, so two runs writing the same picture never mix their bytes.
    juce::TemporaryFile temporary (testOutputFolder().getChildFile (fileName));
    {
        juce::FileOutputStream out (temporary.getFile());
        if (!out.openedOk() || !juce::PNGImageFormat().writeImageToStream (image, out))
            return false;
    }
    return temporary.overwriteTargetFileWithTemporary();
}
