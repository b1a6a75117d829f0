#pragma once

#include <juce_core/juce_core.h>

// The read-only presets at the top of every model's preset list.
namespace FactoryPresets
{
// How many factory presets the model has; 0 for no model.
int count (int modelId);
// The name shown for row `row` (0 to count() - 1), or "" outside.
juce::String name (int modelId, int row);
// The value text of row `row`, or "" outside.
juce::String valueText (int modelId, int row);
} // namespace FactoryPresets
