/*
 * Turns stored scale and velocity-curve bytes into caption text by indexing fixed tables, and
 * gives an empty string for any value that falls outside a table.
 */
#include "HeronNames.h"

namespace HeronNames
{
namespace
{
// Spellings are the controller's own and are also the translation keys.
constexpr const char* scales[] = {
    "OFF",         "China1", "China2", "Japan1",          "Japan2", "Blues",    "Blues2",         "Bebop", "Whole Tone",
    "Middle East", "Dorian", "Lydian", "Hungarian Minor", "Minor",  "Phrygian", "HarMonic Minor", "Egypt"};
// Forces exactly one name per scale value from firstScale to lastScale, so `value - firstScale`
// always lands inside the table.
static_assert (sizeof (scales) / sizeof (scales[0]) == lastScale - firstScale + 1);

constexpr const char* curves[] = {"Linear", "Fixed", "Soft", "Hard", "Custom"};
constexpr const char* instrumentCurves[] = {"Grand Piano", "Orcjestra", "Synthesizer", "Fixed Max", "Custom"};
} // namespace

juce::String scaleName (int value)
{
    return value >= firstScale && value <= lastScale ? juce::String (scales[value - firstScale]) : juce::String();
}

juce::String curveName (int value, bool instrumentNames)
{
    if (value < 0 || value > 5)
        return {};
    // Bytes 0 and 1 both pick the first name; byte 3, for example, gives index 2, the third name.
    const int i = juce::jmax (0, value - 1);
    return instrumentNames ? instrumentCurves[i] : curves[i];
}
} // namespace HeronNames
