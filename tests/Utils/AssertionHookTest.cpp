#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "AssertionHook.h"

#include <cstdlib>
#include <string>
#include <thread>

TEST (AssertionHook, AnAssertionFailsTheRunningTest)
{
    EXPECT_NONFATAL_FAILURE ({ jassertfalse; }, "JUCE Assertion failure in AssertionHookTest.cpp");

    // Another thread's assertion waits for the end of the test, where the hook fails it as here.
    std::thread ([] { jassert (1 + 1 == 3); }).join();
    EXPECT_FALSE (HasNonfatalFailure());
    EXPECT_NONFATAL_FAILURE (AssertionHook::failForOtherThreads(), "JUCE Assertion failure in AssertionHookTest.cpp");

    // Other lines of the log fail nothing.
    juce::Logger::writeToLog ("a line that is not an assertion");
    EXPECT_FALSE (HasFailure());

    // A log taken from the hook fails the test, and the hook takes it back for the next assertion.
    juce::Logger::setCurrentLogger (nullptr);
    EXPECT_NONFATAL_FAILURE (AssertionHook::failIfSwitchedOff(), "taken from the assertion hook");
    EXPECT_NONFATAL_FAILURE ({ jassertfalse; }, "JUCE Assertion failure in AssertionHookTest.cpp");
}

namespace
{
// The ctests in tests/CMakeLists.txt that expect this program to fail set KORVALIS_ASSERT_ELSEWHERE to
// where an assertion comes: "on_another_thread" in a test of its own, "after_the_tests", "after_main"
// while the program ends, or "before_main" while static objects are made; or to "hook_switched_off",
// a test that takes the framework's log from the hook and leaves it so.
struct Elsewhere
{
    struct WorkerAsserts final : ::testing::Test
    {
        void TestBody() override
        {
            std::thread ([] { jassertfalse; }).join();
        }
    };

    struct SwitchesTheHookOff final : ::testing::Test
    {
        void TestBody() override { juce::Logger::setCurrentLogger (nullptr); }
    };

    struct AssertsAfterTheTests final : ::testing::Environment
    {
        void TearDown() override { jassertfalse; }
    };

    Elsewhere()
    {
        if (where == "on_another_thread")
            ::testing::RegisterTest ("AssertionHook", "AnotherThreadAssertsInThisTest", nullptr, nullptr, __FILE__,
                                     __LINE__, []() -> ::testing::Test* { return new WorkerAsserts; });
        if (where == "after_the_tests")
            ::testing::AddGlobalTestEnvironment (new AssertsAfterTheTests);
        if (where == "hook_switched_off")
            ::testing::RegisterTest ("AssertionHook", "SwitchesTheHookOff", nullptr, nullptr, __FILE__, __LINE__,
                                     []() -> ::testing::Test* { return new SwitchesTheHookOff; });
        if (where == "before_main")
            jassertfalse;
    }

    ~Elsewhere()
    {
        if (where == "after_main")
            jassertfalse;
    }

    const std::string where =
        std::getenv ("KORVALIS_ASSERT_ELSEWHERE") != nullptr ? std::getenv ("KORVALIS_ASSERT_ELSEWHERE") : "";
} elsewhere;
} // namespace
