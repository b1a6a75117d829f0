#include "CurveChoice.h"

#include "Link/DeviceModel.h"
#include "Link/FamilyDescriptor.h"

#include <array>
#include <utility>

namespace
{
using Model = CurveChoice::Model;
using Art = CurveChoice::Art;

struct ModelRow
{
    Model model;
    std::array<int, 5> codes; // per preset; -1 where the model has none
    const char* colourType;
    juce::uint32 accent, chart;
};

constexpr juce::uint32 orange = 0xffde7200, cyan = 0xff00eaff, red = 0xffee5712;

// clang-format off
constexpr ModelRow rows[] = {
    { Model::wrenB,     { 0, 1, 2, 3, 4 },     "1", orange, orange },
    { Model::wrenA,     { 0, 1, 2, 3, 4 },     "1", orange, orange },
    { Model::heronAC,   { 1, 3, 4, 2, 5 },     "2", cyan,   cyan },
    { Model::heronD,    { 1, 2, 3, 4, 5 },     "2", cyan,   cyan },
    { Model::midge,     { 0, -1, -1, -1, 1 },  "2", red,    red },
    { Model::midgeTwo, { 0, -1, -1, -1, 1 },  "2", red,    red },
    { Model::kestrelAC, { 0, 2, 3, 1, 4 },     "1", orange, orange },
    { Model::kestrelD,  { 0, 2, 3, 1, 4 },     "1", orange, orange },
    { Model::osprey,    { 1, 2, 3, 4, 5 },     "1", orange, orange },
    { Model::pipit,     { 0, 1, 2, 3, 4 },     "2", cyan,   cyan },
};
// clang-format on

const ModelRow* rowOf (Model m)
{
    for (auto& r : rows)
        if (r.model == m)
            return &r;

    return nullptr;
}

bool validPreset (int preset)
{
    return preset >= 1 && preset <= CurveChoice::presetCount;
}

// The window's model of each device selector id (the Ibis has none); the larger Kestrel is told by its
// product id.
constexpr std::pair<int, Model> modelsOfIds[] = {
    {DeviceModel::wrenB, Model::wrenB},       {DeviceModel::wrenA, Model::wrenA},
    {DeviceModel::heronA, Model::heronAC},    {DeviceModel::heronB, Model::heronAC},
    {DeviceModel::heronC, Model::heronAC},    {DeviceModel::heronD, Model::heronD},
    {DeviceModel::midge, Model::midge},       {DeviceModel::midgeTwo, Model::midgeTwo},
    {DeviceModel::kestrel, Model::kestrelAC}, {DeviceModel::osprey, Model::osprey},
    {DeviceModel::pipit, Model::pipit},
};

constexpr std::array<Art, 5> setL{Art::linearL, Art::softL, Art::hardL, Art::fixedL, Art::customL};
constexpr std::array<Art, 5> setN{Art::linearN, Art::softN, Art::hardN, Art::fixedN, Art::customN};
} // namespace

CurveChoice::Model CurveChoice::modelOf (const juce::String& modelKey, const juce::String& pidText)
{
    const int id = DeviceModel::idOfKey (modelKey);
    if (id == DeviceModel::kestrel && pidText == "6dbd")
        return Model::kestrelD;

    for (auto& [modelId, model] : modelsOfIds)
        if (modelId == id)
            return model;
    return Model::none;
}

int CurveChoice::modelIdOf (Model m)
{
    if (m == Model::kestrelD)
        return DeviceModel::kestrel;

    for (auto& [modelId, model] : modelsOfIds)
        if (model == m)
            return modelId;
    return DeviceModel::notConnected;
}

bool CurveChoice::hasPreset (Model m, int preset)
{
    return curveCode (m, preset) >= 0;
}

int CurveChoice::curveCode (Model m, int preset)
{
    auto* row = rowOf (m);
    return row != nullptr && validPreset (preset) ? row->codes[(size_t)(preset - 1)] : -1;
}

int CurveChoice::presetOfCode (Model m, int code)
{
    // The smaller Herons keep 0 for the first curve as well.
    if (isHeron (m) && code == 0)
        return 1;

    for (int preset = 1; preset <= presetCount; ++preset)
        if (code >= 0 && curveCode (m, preset) == code)
            return preset;

    return 0;
}

int CurveChoice::storedCode (Model m, SettingsStores& stores)
{
    const int id = modelIdOf (m);
    auto* family = Families::ofModel (id);
    auto* store = stores.of (id);
    return family != nullptr && store != nullptr ? family->storedCurveCode (*store) : -1;
}

juce::String CurveChoice::curveName (Model m, int preset, bool outputOpen)
{
    static const char* const generic[] = {"Linear", "Soft", "Hard", "Fixed", "Custom"};
    static const char* const heronD[] = {"Grand Piano", "Orcjestra", "Synthesizer", "Fixed Max", "Custom"};
    static const char* const kestrelD[] = {"Grand Piano", "Orchestra", "Synth"};
    static const char* const kestrelAC[] = {"Normal", "Soft", "Hard"};

    if (!validPreset (preset))
        return {};

    const auto i = (size_t)(preset - 1);
    juce::String name = generic[i];

    if (m == Model::heronD)
        name = heronD[i];

    // The Kestrel's own names of the first two presets need its product id, known once it is connected.
    if (isKestrel (m) && (preset == 3 || (preset <= 2 && outputOpen)))
        name = m == Model::kestrelD ? kestrelD[i] : kestrelAC[i];

    if ((m == Model::osprey || m == Model::pipit) && preset == 1)
        name = "Normal";

    return name;
}

juce::String CurveChoice::colourType (Model m)
{
    auto* row = rowOf (m);
    return row != nullptr ? row->colourType : "1";
}

juce::uint32 CurveChoice::accentColour (Model m)
{
    auto* row = rowOf (m);
    return row != nullptr ? row->accent : 0;
}

juce::uint32 CurveChoice::chartColour (Model m)
{
    auto* row = rowOf (m);
    return row != nullptr ? row->chart : cyan;
}

std::optional<CurveChoice::Picture> CurveChoice::presetPicture (Model m, int preset, bool chinese)
{
    if (!hasPreset (m, preset))
        return std::nullopt;

    const auto i = (size_t)(preset - 1);
    auto picture = [chinese] (Art art) { return std::optional<Picture> (Picture{art, chinese}); };

    switch (m)
    {
    case Model::wrenB:
    case Model::heronAC:
    case Model::midge:
    case Model::midgeTwo:
        return picture (setL[i]);
    case Model::wrenA:
        return picture (setN[i]);
    case Model::heronD:
    {
        static constexpr std::array<Art, 4> quartet{Art::grandPianoH, Art::orcjestraH, Art::synthesizerH,
                                                    Art::fixesMaxH};
        if (preset == 5)
            return picture (Art::customL);
        // The fixed preset has no Chinese picture of its own.
        if (preset == 4 && chinese)
            return picture (Art::fixedL);
        return picture (quartet[i]);
    }
    case Model::osprey:
    case Model::kestrelAC:
        if (preset == 1)
            return picture (chinese ? Art::linearN : Art::normal);
        return picture (setN[i]);
    case Model::kestrelD:
    {
        static constexpr std::array<Art, 3> trio{Art::grandPianoD, Art::orchestraD, Art::synthD};
        return picture (preset <= 3 ? trio[i] : setN[i]);
    }
    case Model::pipit:
        if (preset == 1)
            return picture (chinese ? Art::linearL : Art::normalLarge);
        return picture (setL[i]);
    case Model::none:
        break;
    }

    return std::nullopt;
}

CurveChoice::Chart CurveChoice::chartOfPreset (int preset) noexcept
{
    switch (preset)
    {
    case 1:
        return Chart::first;
    case 2:
        return Chart::soft;
    case 3:
        return Chart::hard;
    default:
        return Chart::empty;
    }
}

CurveChoice::Bounds CurveChoice::presetButtonBounds (Model m, int preset, bool chinese, Placement placement)
{
    static constexpr std::array<int, 5> rowY{15, 105, 195, 285, 375};
    const int p = juce::jlimit (1, presetCount, preset);
    Bounds b{633, rowY[(size_t)(p - 1)], 70, 80};

    if (m == Model::kestrelD && p <= 3)
        return {628, b.y, 80, 90};

    if (isMidge (m) && p == 5)
        return {633, 105, 70, 80};

    // The narrower first picture of these models in English; the three places disagree on which models.
    const bool narrowFirst = placement == Placement::layout ? m == Model::osprey
                             : placement == Placement::reset
                                 ? (m == Model::osprey || m == Model::pipit || m == Model::kestrelAC)
                                 : (m == Model::osprey || m == Model::pipit);
    if (p == 1 && !chinese && narrowFirst)
        return {637, 15, 61, 80};

    return b;
}
