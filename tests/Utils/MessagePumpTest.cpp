#if defined(__linux__)
// The framework's display classes, to send a window an event as the display server does.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include <gtest/gtest.h>

#include "MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

TEST (MessagePump, IdleMeansEveryPostAndWhatItPostedHasRun)
{
    int depth = 0;
    std::function<void()> chain = [&]
    {
        if (++depth < 5)
            juce::MessageManager::callAsync (chain);
    };
    juce::MessageManager::callAsync (chain);
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_EQ (depth, 5);

    // Stands for a delivery thread that has handed over one more message each time it is asked to
    // settle: the loop is idle only once it hands over nothing.
    int handedOver = 0, ran = 0;
    auto others = [&]
    {
        if (handedOver < 3)
        {
            ++handedOver;
            juce::MessageManager::callAsync ([&] { ++ran; });
        }
        return true;
    };
    EXPECT_TRUE (pumpUntilIdle (others));
    EXPECT_EQ (ran, 3);
    EXPECT_FALSE (pumpUntilIdle ([] { return false; }, 50));

    // A peer that never stops handing over never lets the loop go idle: the bound reports it.
    auto endless = []
    {
        juce::MessageManager::callAsync ([] {});
        return true;
    };
    EXPECT_FALSE (pumpUntilIdle (endless, 50));
    EXPECT_TRUE (pumpUntilIdle());
}

TEST (MessagePump, UntilWaitsForTimersAndGivesUpAtItsTimeout)
{
    bool fired = false;
    juce::Timer::callAfterDelay (20, [&] { fired = true; });
    EXPECT_FALSE (fired);
    EXPECT_TRUE (pumpUntil ([&] { return fired; }));
    EXPECT_FALSE (pumpUntil ([] { return false; }, 20));
}

#if JUCE_LINUX
namespace
{
struct ClosableWindow final : juce::Component
{
    void userTriedToCloseWindow() override { ++closeRequests; }
    int closeRequests = 0;
};
} // namespace

// An event the display delivered to the program, read into the connection's queue while the program waited for
// another reply, counts as pending too: idle means it has run. Here the window manager's close request, sent
// behind the framework's back, waits in the queue with nothing left to read on the connection. (A close request,
// not a move: the framework may still place a new window where it asked for it, and undo a move made meanwhile.)
TEST (MessagePump, IdleMeansTheDisplaysQueuedEventsHaveRun)
{
    ClosableWindow window;
    window.setBounds (100, 100, 200, 150);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntilIdle());
    ASSERT_EQ (window.closeRequests, 0);

    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    ASSERT_NE (display, nullptr);
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        const auto handle = (::Window) (juce::pointer_sized_uint)window.getPeer()->getNativeHandle();
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = handle;
        close.xclient.message_type = XInternAtom (display, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = (long)XInternAtom (display, "WM_DELETE_WINDOW", False);
        close.xclient.data.l[1] = CurrentTime;
        ASSERT_NE (XSendEvent (display, handle, False, NoEventMask, &close), 0);
        XSync (display, False);
        ASSERT_GT (XEventsQueued (display, QueuedAlready), 0);
    }
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (window.closeRequests, 1);
}
#endif
