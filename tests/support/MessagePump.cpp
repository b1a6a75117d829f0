#include "MessagePump.h"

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

juce::uint32 deadlineAfter (int milliseconds)
{
    return juce::Time::getMillisecondCounter() + (juce::uint32)juce::jmax (0, milliseconds);
}
} // namespace

bool pumpUntilIdle (int safetyBoundMilliseconds)
{
    return dispatchPending (deadlineAfter (safetyBoundMilliseconds)) >= 0;
}

bool pumpUntilIdle (const std::function<bool()>& othersSettled, int safetyBoundMilliseconds)
{
    const auto deadline = deadlineAfter (safetyBoundMilliseconds);
    for (;;)
    {
        // Settled others and then nothing to dispatch: nobody is left to post anything.
        if (!othersSettled())
            return false;
        const int dispatched = dispatchPending (deadline);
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
