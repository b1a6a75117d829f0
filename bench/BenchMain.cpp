#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Components and timers need JUCE's message manager, so the benchmark program makes it first.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    juce::DeletedAtShutdown::deleteAll();
    return 0;
}
