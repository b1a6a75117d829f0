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
}

namespace
{
// The ctests in tests/CMakeLists.txt that expect this program to fail set KORVALIS_ASSERT_ELSEWHERE to
// where an assertion comes: "on_another_thread" in a test of its own, "after_the_tests", or
// "after_main" while the program ends.
struct Elsewhere
{
    struct WorkerAsserts final : ::testing::Test
    {
        void TestBody() override
        {
            std::thread ([] { jassertfalse; }).join();
        }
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
