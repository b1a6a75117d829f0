#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "public/utils/UserPrompts.h"
#include "RecordingPrompts.h"

// JUCE needs its message manager for timers, async updates and components; every test program
// runs on one message thread made here.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    RecordingPrompts prompts;
    UserPrompts::install (&prompts);
    const int result = RUN_ALL_TESTS();
    UserPrompts::install (nullptr);
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
