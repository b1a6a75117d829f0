#include "PipitNames.h"

namespace PipitNames
{
namespace
{
// Spellings are the device's own and are also the translation keys.
constexpr const char* scaleNames[scaleCount] = {
    "OFF",         "China1", "China2", "Japan1",         "Japan2", "Blues1",   "Blues2",          "Bebop", "Whole Tone",
    "Middle East", "Dorian", "Lydian", "HarMonic Minor", "Minor",  "Phrygian", "Hungarian Minor", "Egypt"};
} // namespace

juce::String scaleName (int index)
{
    return juce::isPositiveAndBelow (index, scaleCount) ? juce::String (scaleNames[index]) : juce::String();
}
} // namespace PipitNames
