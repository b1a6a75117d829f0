/*
 * Two fixed tables back the lookups. scaleName shifts its value down by one before the bounds
 * test, so both 0 and 16 miss, since 16 - 1 = 15 is past the last of 15 entries. curveName indexes
 * its table directly with 0..4.
 */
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
} // namespace

juce::String scaleName (int value)
{
    return juce::isPositiveAndBelow (value - 1, (int)std::size (scales)) ? juce::String (scales[value - 1])
                                                                         : juce::String();
}

juce::String curveName (int value)
{
    return juce::isPositiveAndBelow (value, (int)std::size (curves)) ? juce::String (curves[value]) : juce::String();
}
} // namespace WrenANames
