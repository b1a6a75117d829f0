#include "WrenANames.h"

namespace WrenANames
{
namespace
{
// Spellings are the device's own and are also the translation keys.
constexpr const char* scales[] = {"OFF",         "China1",         "China2",     "Japan1",   "Japan2",
                                  "Blues",       "Bebop",          "Whole Tone", "Egypt",    "Dorian",
                                  "Middle East", "HarMonic Minor", "Minor",      "Phrygian", "Hungarian Minor"};
constexpr const char* curves[] = {"Linear", "Soft", "Hard", "Fixed", "Custom"};
constexpr const char* pitchClasses[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
} // namespace

juce::String scaleName (int value)
{
    return juce::isPositiveAndBelow (value - 1, (int)std::size (scales)) ? juce::String (scales[value - 1])
                                                                         : juce::String();
}

juce::String noteName (int note)
{
    if (!juce::isPositiveAndBelow (note, 128))
        return {};
    return juce::String (pitchClasses[note % 12]) + juce::String (note / 12 - 1);
}

juce::String curveName (int value)
{
    return juce::isPositiveAndBelow (value, (int)std::size (curves)) ? juce::String (curves[value]) : juce::String();
}

juce::String padName (int pad)
{
    return pad >= 1 && pad <= 16 ? "PAD" + juce::String (pad) : juce::String();
}
} // namespace WrenANames
