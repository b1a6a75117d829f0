#pragma once

#include <juce_core/juce_core.h>

#include "Link/FamilyStore.h"

#include <optional>

// What the velocity-curve window offers each controller model: its presets with their names and
// the curve codes its page keeps, the graph it draws on, its colours, pictures and button places.
class CurveChoice
{
public:
    enum class Model
    {
        none, // the Ibis Series, or no model selected
        wrenB,
        wrenA,
        heronAC,
        heronD,
        midge,
        midgeTwo,
        kestrelAC,
        kestrelD,
        osprey,
        pipit
    };

    static constexpr int presetCount = 5;
    static constexpr int fixedPreset = 4;
    static constexpr int customPreset = 5;

    static Model modelOf (const juce::String& modelKey, const juce::String& pidText);
    // A device selector id of the model, whose family keeps its curve; 0 for none.
    static int modelIdOf (Model);

    static bool isWren (Model m) noexcept { return m == Model::wrenB || m == Model::wrenA; }
    static bool isHeron (Model m) noexcept { return m == Model::heronAC || m == Model::heronD; }
    static bool isKestrel (Model m) noexcept { return m == Model::kestrelAC || m == Model::kestrelD; }
    static bool isMidge (Model m) noexcept { return m == Model::midge || m == Model::midgeTwo; }

    // Preset n (1-5) of the model, or false where it has none (Midge 2-4, unknown models).
    static bool hasPreset (Model, int preset);
    // The curve code the model's page keeps for a preset; -1 where there is no such preset.
    static int curveCode (Model, int preset);
    // The preset a stored code chooses on opening; 0 for a code the model does not know.
    static int presetOfCode (Model, int code);
    // The code stored in the model's family's store; -1 for unknown models.
    static int storedCode (Model, SettingsStores&);

    // The label text (before translation). Some Kestrel names need the controller connected.
    static juce::String curveName (Model, int preset, bool outputOpen);

    // Wren A, Midge and Midge+ draw on the second graph; the others on the first.
    static bool usesWrenAGraph (Model m) noexcept { return m == Model::wrenA || isMidge (m); }
    // The colour key of the graph the model uses ("1" or "2"); "1" for unknown models.
    static juce::String colourType (Model);
    // ARGB of the label text and the Apply button; 0 where the model has none.
    static juce::uint32 accentColour (Model);
    // ARGB of the curve in the large pictures.
    static juce::uint32 chartColour (Model);

    // The artwork of a preset button.
    enum class Art
    {
        linearL,
        softL,
        hardL,
        fixedL,
        customL,
        linearN,
        softN,
        hardN,
        fixedN,
        customN,
        normal,      // 103 x 125
        normalLarge, // 206 x 250
        grandPianoD, // the larger Kestrel's trio
        orchestraD,
        synthD,
        grandPianoH, // the larger Heron's quartet
        orcjestraH,
        synthesizerH,
        fixesMaxH
    };
    static constexpr int artCount = 19;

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
