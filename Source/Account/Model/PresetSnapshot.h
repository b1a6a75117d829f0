#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

// The values of the preset last loaded from the list, one region per model (the Heron models share
// one), for the question Send asks before it overwrites the controller with a changed page.
class PresetSnapshot
{
public:
    // Keeps the values (as bytes) of a preset just loaded into the model's page.
    void record (int modelId, const std::vector<int>& values);

    // True when the page's values (PresetValues::take) differ from the model's region. Asking changes
    // nothing. A model without a recorded preset compares with zeros, as at start.
    bool differs (int modelId, const std::vector<int>& pageValues) const;

private:
    static int regionOf (int modelId);
    std::map<int, std::vector<juce::uint8>> regions;
};
