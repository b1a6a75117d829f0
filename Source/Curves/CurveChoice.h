#pragma once

#include <juce_core/juce_core.h>

#include "Link/CurveRules.h"
#include "Link/FamilyStore.h"

#include <optional>

// What the velocity-curve window offers each controller model: its presets with their names and
// the curve codes its page keeps, the graph it draws on, its colours, pictures and button places. The
// rules are the families' own (CurveRules); this only looks them up.
class CurveChoice
{
public:
    // A model as the window tells it: the first device selector id of its family's rules and the product
    // id they serve alone. The default is none: the Ibis Series, or no model selected.
    struct Model
    {
        int modelId = 0;
        const char* pidText = nullptr;
        // The model it was found for, whose own store keeps its curve (0: the rules' first model). Models
        // that share rules are the same window model.
        int storeModel = 0;

        bool operator== (const Model& o) const noexcept
        {
            return modelId == o.modelId && juce::String (pidText) == juce::String (o.pidText);
        }
        bool operator!= (const Model& o) const noexcept { return !(*this == o); }
    };

    static constexpr int presetCount = 5;
    static constexpr int fixedPreset = 4;
    static constexpr int customPreset = 5;

    static Model modelOf (const juce::String& modelKey, const juce::String& pidText);
    // A device selector id of the model, whose family keeps its curve; 0 for none.
    static int modelIdOf (Model m) noexcept { return m.modelId; }
    // The device selector id whose store keeps the model's curve.
    static int storeModelOf (Model m) noexcept { return m.storeModel != 0 ? m.storeModel : m.modelId; }
    // The model's rules; null for none.
    static const CurveRules* rulesOf (Model);

    // Preset n (1-5) of the model, or false where it has none (Midge 2-4, unknown models).
    static bool hasPreset (Model, int preset);
    // The curve code the model's page keeps for a preset; -1 where there is no such preset.
    static int curveCode (Model, int preset);
    // The preset a stored code chooses on opening; 0 for a code the model does not know.
    static int presetOfCode (Model, int code);
    // The code stored in the model's family's store; -1 for unknown models.
    static int storedCode (Model, SettingsStores&);

    // The label text (before translation). Some names need the controller connected.
    static juce::String curveName (Model, int preset, bool outputOpen);

    // Whether the model draws on the second graph (256 velocities); the others on the first.
    static bool usesWrenAGraph (Model);
    // The colour key of the graph the model uses ("1" or "2"); "1" for unknown models.
    static juce::String colourType (Model);
    // ARGB of the label text and the Apply button; 0 where the model has none.
    static juce::uint32 accentColour (Model);
    // ARGB of the curve in the large pictures.
    static juce::uint32 chartColour (Model);

    // The artwork of a preset button.
    using Art = CurveRules::Art;
    static constexpr int artCount = CurveRules::artCount;

    struct Picture
    {
        Art art;
        bool chinese;
    };
    // The unselected picture of a preset button in a language; none for unknown models and missing presets.
    static std::optional<Picture> presetPicture (Model, int preset, bool chinese);

    // The large picture behind the graph.
    enum class Chart
    {
        first,
        soft,
        hard,
        fixed, // the smaller picture of construction, never shown by a choice
        empty
    };
    static Chart chartOfPreset (int preset) noexcept;

    struct Bounds
    {
        int x, y, w, h;
        bool operator== (const Bounds& o) const noexcept { return x == o.x && y == o.y && w == o.w && h == o.h; }
    };
    // Where a preset button goes: by the window's layout, by the reset of the pictures, or after a click on it.
    enum class Placement
    {
        layout,
        reset,
        click
    };
    static Bounds presetButtonBounds (Model, int preset, bool chinese, Placement);
};
