#include "AssertionHook.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
class Hook final : public juce::Logger
{
public:
    void logMessage (const juce::String& message) override
    {
        if (!message.startsWith ("JUCE Assertion failure"))
        {
            outputDebugString (message);
            return;
        }
        std::unique_lock<std::mutex> held (lock);
        if (inTest && std::this_thread::get_id() == testThread)
        {
            held.unlock();
            ADD_FAILURE() << message;
        }
        else if (inTest)
            fromOtherThreads.push_back (message.toStdString());
        else
        {
            outsideTests = true;
            std::fprintf (stderr, "%s outside any test\n", message.toRawUTF8());
            std::fflush (stderr);
            if (afterMain)
                std::_Exit (EXIT_FAILURE);
        }
    }

    void testStarts()
    {
        const std::lock_guard<std::mutex> held (lock);
        inTest = true;
        testThread = std::this_thread::get_id();
    }

    // Taken in one step with the end of the test, so that a later assertion counts as outside it.
    std::vector<std::string> takeOtherThreads (bool testEnds)
    {
        const std::lock_guard<std::mutex> held (lock);
        inTest = inTest && !testEnds;
        return std::exchange (fromOtherThreads, {});
    }

    bool assertedOutsideTests()
    {
        const std::lock_guard<std::mutex> held (lock);
        return outsideTests;
    }

    void mainReturns()
    {
        const std::lock_guard<std::mutex> held (lock);
        afterMain = true;
    }

private:
    std::mutex lock;
    bool inTest = false, outsideTests = false, afterMain = false;
    std::thread::id testThread;
    std::vector<std::string> fromOtherThreads;
};

// Made on first use, which the installer below makes before any other static object of the program:
// an assertion in another static object's constructor is caught too. Never destroyed: the framework may
// assert while static objects are destroyed after main.
Hook& theHook()
{
    static Hook& made = *new Hook;
    return made;
}

struct Installer
{
    Installer() { juce::Logger::setCurrentLogger (&theHook()); }
};
__attribute__ ((init_priority (101))) const Installer installer;

void fail (const std::vector<std::string>& messages)
{
    for (auto& message : messages)
        ADD_FAILURE() << message << " on another thread";
}

class Listener final : public ::testing::EmptyTestEventListener
{
    void OnTestStart (const ::testing::TestInfo&) override { theHook().testStarts(); }
    // Runs before the printer's own end of the test, which then reports these failures with it.
    void OnTestEnd (const ::testing::TestInfo&) override
    {
        AssertionHook::failIfSwitchedOff();
        fail (theHook().takeOtherThreads (true));
    }
};
} // namespace

void AssertionHook::install()
{
    ::testing::UnitTest::GetInstance()->listeners().Append (new Listener);
}

void AssertionHook::failIfSwitchedOff()
{
    if (juce::Logger::getCurrentLogger() == &theHook())
        return;
    ADD_FAILURE() << "the framework's log was taken from the assertion hook";
    juce::Logger::setCurrentLogger (&theHook());
}

void AssertionHook::failForOtherThreads()
{
    fail (theHook().takeOtherThreads (false));
}

bool AssertionHook::assertedOutsideTests()
{
    return theHook().assertedOutsideTests();
}

void AssertionHook::mainReturns()
{
    theHook().mainReturns();
}
