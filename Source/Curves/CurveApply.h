#pragma once

#include "CurveChoice.h"
#include "CurveGeometry.h"

#include "Link/SysExFraming.h"

#include <optional>

// What the velocity-curve window sends and writes, without the window: the read request on opening,
// and for Apply the page bytes and the messages, in the order they go out.
class CurveApply
{
public:
    // The request for the controller's current curve; none for unknown models.
    static std::optional<SysExBytes> readRequest (CurveChoice::Model, const juce::String& pidText);

    // The velocity tables of a preset, from the graph the model uses (empty for presets 1-3 and models
    // without a table).
    static std::vector<int> velocityTable (CurveChoice::Model, int preset, const CurvePoints& curve,
                                           const CurvePoints& wrenACurve);

    // Writes the preset's curve code, and for the fixed preset the Osprey's and Pipit's level, into the
    // model's store. False (and nothing written) for unknown models and presets the model has not.
    static bool writeToPage (CurveChoice::Model, int preset, SettingsStores&, const CurvePoints& curve);

    // The messages of an Apply, built after writeToPage so the settings messages carry the new code.
    static std::vector<SysExBytes> messages (CurveChoice::Model, int preset, const juce::String& pidText,
                                             SettingsStores&, const CurvePoints& curve, const CurvePoints& wrenACurve);
};
