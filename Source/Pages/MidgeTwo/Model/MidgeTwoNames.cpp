#include "MidgeTwoNames.h"

namespace MidgeTwoNames
{
namespace
{
const char* const pitchClasses[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const char* const commands[] = {"Stop", "Play", "Fast Forward", "Rewind", "Record"};
const char* const curves[] = {"Linear", "Custom"};
} // namespace

juce::String noteName (int note)
{
    if (!juce::isPositiveAndBelow (note, 128))
        return {};
    return juce::String (pitchClasses[note % 12]) + juce::String (note / 12 - 1);
}

juce::String commandName (int command)
{
    return juce::isPositiveAndBelow (command - 1, 5) ? juce::String (commands[command - 1]) : juce::String();
}

juce::String padName (int pad)
{
    return juce::isPositiveAndBelow (pad - 1, 16) ? "PAD" + juce::String (pad) : juce::String();
}

juce::String curveName (int curve)
{
    return juce::isPositiveAndBelow (curve, 2) ? juce::String (curves[curve]) : juce::String();
}
} // namespace MidgeTwoNames
