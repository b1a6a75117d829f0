#pragma once

#include "AppFixture.h"
#include "LiveController.h"

// The main component on virtual ports. Its housekeeping timer is stopped and ticked by the test, so
// nothing waits for the 600 ms period and every step happens in a known order.
class LiveFixture : public AppFixture
{
protected:
    VirtualMidiPorts ports;

    MainComponent& makeLiveMain()
    {
        auto& m = makeMain();
        EXPECT_TRUE (insideOf (m).timer().isTimerRunning());
        EXPECT_EQ (insideOf (m).timer().getTimerInterval(), 600);
        insideOf (m).timer().stopTimer();
        return m;
    }

    // Runs until nothing is in flight: no message queued, nothing on its way through the ports.
    void settle()
    {
        EXPECT_TRUE (pumpUntilIdle ([this] { return ports.waitUntilDelivered(); }));
    }

    // One housekeeping tick, and everything it set off.
    void tick()
    {
        insideOf (*main).timer().timerCallback();
        settle();
    }

    // Send, until the controller acknowledged it, and everything it set off.
    void sendAndSettle()
    {
        auto& prompts = RecordingPrompts::instance();
        const int acknowledged = prompts.countText ("Data has been sent to device successfully");
        insideOf (*main).sendButton().triggerClick();
        ASSERT_TRUE (
            pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") > acknowledged; }));
        settle();
    }

    // A tick that finds a newly plugged controller; its handshake goes out after a short delay.
    bool tickToConnect()
    {
        const auto sentBefore = ports.sentTrace().size();
        tick();
        const bool handshake = pumpUntil ([&] { return ports.sentTrace().size() > sentBefore; });
        settle();
        return handshake;
    }
};
