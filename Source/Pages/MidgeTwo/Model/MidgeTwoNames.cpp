/*
 * Looks up the Midge+ transport command and velocity curve names: commands count from 1, so
 * command 1 reads "Stop" at index 0, and a number outside a table gives an empty text.
 */
#include "MidgeTwoNames.h"

namespace MidgeTwoNames
{
namespace
{
const char* const commands[] = {"Stop", "Play", "Fast Forward", "Rewind", "Record"};
const char* const curves[] = {"Linear", "Custom"};
} // namespace

juce::String commandName (int command)
{
    return juce::isPositiveAndBelow (command - 1, 5) ? juce::String (commands[command - 1]) : juce::String();
}

juce::String curveName (int curve)
{
    return juce::isPositiveAndBelow (curve, 2) ? juce::String (curves[curve]) : juce::String();
}
} // namespace MidgeTwoNames
