#include <gtest/gtest.h>

#include "MessagePump.h"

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
