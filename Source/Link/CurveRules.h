#pragma once

#include "SysExFraming.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

// What the velocity-curve window does for one model of a family: the curve codes its five presets
// keep, their names and button pictures, the graph and colours it draws with and where its buttons go.
// A family with a velocity curve gives one per model (or product id) its window tells apart.
struct CurveRules
{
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
    using Arts = std::array<Art, 5>;
    using Names = std::array<const char*, 5>;

    static constexpr Arts setL{Art::linearL, Art::softL, Art::hardL, Art::fixedL, Art::customL};
    static constexpr Arts setN{Art::linearN, Art::softN, Art::hardN, Art::fixedN, Art::customN};

    int firstModel = 0, lastModel = 0;   // the device selector ids it serves
    const char* pidText = nullptr;       // the product id it serves alone; nullptr: any other
    std::array<int, 5> codes{};          // the code the page keeps per preset; -1 where there is none
    const char* colourType = "1";        // the colour key of its graph
    juce::uint32 accent = 0, chart = 0;  // ARGB of the label text and Apply button, and of the large pictures
    Names names{};                       // the presets' own names; nullptr: the usual one
    Names connectedNames{};              // names shown only while the controller is connected; nullptr: as above
    Arts english = setL, chinese = setL; // the unselected button pictures in each language
    bool secondGraph = false;            // draws on the second graph (256 velocities)
    bool lastFromFinalColumn = false;    // the 128 velocities end on the table's final column
    bool zeroChoosesFirst = false;       // a stored 0 chooses the first preset as well
    bool customStartsAtReply = false;    // the custom curve starts where the last curve reply started
    bool largeFirstThree = false;        // the first three buttons are larger
    bool customSecond = false;           // the custom button takes the second place
    // The first button is narrower in English: by the window's layout, by the reset of its pictures, after
    // a click on it.
    std::array<bool, 3> narrowFirst{};

    bool serves (int modelId) const noexcept { return modelId >= firstModel && modelId <= lastModel; }

    // Rules with the usual answers; the setters below name what a model does otherwise.
    static CurveRules of (int first, int last, std::array<int, 5> presetCodes, const char* colourKey,
                          juce::uint32 colour)
    {
        CurveRules r;
        r.firstModel = first;
        r.lastModel = last;
        r.codes = presetCodes;
        r.colourType = colourKey;
        r.accent = r.chart = colour;
        return r;
    }
    CurveRules& forProductId (const char* pid) { return pidText = pid, *this; }
    CurveRules& named (Names n) { return names = n, *this; }
    CurveRules& namedWhenConnected (Names n) { return connectedNames = n, *this; }
    CurveRules& pictured (Arts inEnglish, Arts inChinese) { return english = inEnglish, chinese = inChinese, *this; }
    CurveRules& onSecondGraph() { return secondGraph = true, *this; }
    CurveRules& endingOnFinalColumn() { return lastFromFinalColumn = true, *this; }
    CurveRules& zeroAlsoChoosesFirst() { return zeroChoosesFirst = true, *this; }
    CurveRules& customFromLastReply() { return customStartsAtReply = true, *this; }
    CurveRules& withLargerFirstThree() { return largeFirstThree = true, *this; }
    CurveRules& withCustomSecond() { return customSecond = true, *this; }
    CurveRules& narrowFirstInEnglish (bool byLayout, bool byReset, bool byClick)
    {
        return narrowFirst = {byLayout, byReset, byClick}, *this;
    }
};

// What an Apply hands the family to build its curve messages from.
struct CurveWrite
{
    int modelId = 0;
    int code = 0;
    bool fixed = false, custom = false;
    juce::String pidText;
    std::vector<SysExBytes> settings; // the family's settings message where it carries the choice
    std::array<int, 12> points{};     // the shown curve's points; zeros for the first three presets
    std::vector<int> table;           // the velocity table of a drawn curve
};
