// Compiled into every harness: a framework assertion (jassert) is a finding like a crash, so the run
// stops on it and keeps the input.

#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>

namespace
{
struct AbortOnAssertion final : juce::Logger
{
    AbortOnAssertion() { setCurrentLogger (this); }

    void logMessage (const juce::String& message) override
    {
        if (!message.startsWith ("JUCE Assertion failure"))
        {
            outputDebugString (message);
            return;
        }
        std::fprintf (stderr, "%s\n", message.toRawUTF8());
        std::abort();
    }
};

// Never destroyed: the framework may assert while the program ends.
[[maybe_unused]] const auto* const hook = new AbortOnAssertion;
} // namespace
