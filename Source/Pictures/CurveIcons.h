#pragma once

#include <juce_core/juce_core.h>

// The Kestrel, Osprey and Pipit pages' velocity-curve icons. Each draws the curve of the velocity-curve
// window's picture of the same preset for its model, under the page's own caption and at its own size.
namespace CurveIcons
{
enum class Set
{
    kestrel,  // Kestrel A-C and Osprey
    kestrelD, // the larger Kestrel's own icons 0, 2 and 3
    pipit
};

// Icon 0-4 (Normal, Fixed, Soft, Hard, Custom) of a set; empty where the set has none.
juce::String name (Set, int icon, bool chinese);
} // namespace CurveIcons
