/*
 * Resolves a model key and product id to a Model that names one CurveRules entry of the model's
 * family. Each question of the velocity-curve window is then answered by finding that entry again
 * through rulesOf. Every lookup falls back to a fixed default when no rules match: no name, code
 * -1, colour key "1", accent 0, the cyan chart colour, no picture, or the default button place.
 */
#include "CurveChoice.h"

#include "Link/DeviceModel.h"
#include "Link/FamilyDescriptor.h"

namespace
{
using Model = CurveChoice::Model;

constexpr juce::uint32 cyan = 0xff00eaff;

bool validPreset (int preset)
{
    return preset >= 1 && preset <= CurveChoice::presetCount;
}

bool sameProductId (const char* a, const char* b)
{
    return juce::String (a) == juce::String (b);
}
} // namespace

CurveChoice::Model CurveChoice::modelOf (const juce::String& modelKey, const juce::String& pidText)
{
    const int id = DeviceModel::idOfKey (modelKey);
    const auto* family = Families::ofModel (id);
    if (family == nullptr)
        return {};

    // Rules kept for one product id come before the model's others.
    const CurveRules* chosen = nullptr;
    // Rules tied to a matching product id replace whatever was already chosen, while general rules
    // are taken only if nothing is chosen yet. So the product's own rules win whatever their
    // order, and of two general rules the first one wins.
    for (auto& r : family->curveRules())
        if (r.serves (id) && (r.pidText == nullptr ? chosen == nullptr : pidText == r.pidText))
            chosen = &r;
    // The model found is kept as the store model, since one set of rules may serve several models
    // whose curves live in separate stores.
    return chosen != nullptr ? Model{chosen->firstModel, chosen->pidText, id} : Model{};
}

const CurveRules* CurveChoice::rulesOf (Model m)
{
    if (const auto* family = Families::ofModel (m.modelId))
        for (auto& r : family->curveRules())
            if (r.firstModel == m.modelId && sameProductId (r.pidText, m.pidText))
                return &r;
    return nullptr;
}

bool CurveChoice::hasPreset (Model m, int preset)
{
    return curveCode (m, preset) >= 0;
}

int CurveChoice::curveCode (Model m, int preset)
{
    auto* rules = rulesOf (m);
    // Presets 1-5 index codes 0-4; a preset outside that range, or a model without rules, gives
    // -1.
    return rules != nullptr && validPreset (preset) ? rules->codes[(size_t)(preset - 1)] : -1;
}

int CurveChoice::presetOfCode (Model m, int code)
{
    auto* rules = rulesOf (m);
    // With zeroChoosesFirst, a stored 0 opens preset 1 whatever code preset 1 keeps.
    if (rules != nullptr && rules->zeroChoosesFirst && code == 0)
        return 1;

    for (int preset = 1; preset <= presetCount; ++preset)
        if (code >= 0 && curveCode (m, preset) == code)
            return preset;

    return 0;
}

int CurveChoice::storedCode (Model m, SettingsStores& stores)
{
    const int id = storeModelOf (m);
    auto* family = Families::ofModel (id);
    auto* store = stores.of (id);
    return family != nullptr && store != nullptr ? family->storedCurveCode (*store) : -1;
}

juce::String CurveChoice::curveName (Model m, int preset, bool outputOpen)
{
    static const char* const usual[] = {"Linear", "Soft", "Hard", "Fixed", "Custom"};

    if (!validPreset (preset))
        return {};

    const auto i = (size_t)(preset - 1);
    if (auto* rules = rulesOf (m))
    {
        // Names fall back in order: the connected name while the output is open, then the model's
        // own name, then the usual list.
        if (outputOpen && rules->connectedNames[i] != nullptr)
            return rules->connectedNames[i];
        if (rules->names[i] != nullptr)
            return rules->names[i];
    }
    return usual[i];
}

bool CurveChoice::usesWrenAGraph (Model m)
{
    auto* rules = rulesOf (m);
    return rules != nullptr && rules->secondGraph;
}

juce::String CurveChoice::colourType (Model m)
{
    auto* rules = rulesOf (m);
    return rules != nullptr ? rules->colourType : "1";
}

juce::uint32 CurveChoice::accentColour (Model m)
{
    auto* rules = rulesOf (m);
    return rules != nullptr ? rules->accent : 0;
}

juce::uint32 CurveChoice::chartColour (Model m)
{
    auto* rules = rulesOf (m);
    return rules != nullptr ? rules->chart : cyan;
}

std::optional<CurveChoice::Picture> CurveChoice::presetPicture (Model m, int preset, bool chinese)
{
    auto* rules = rulesOf (m);
    if (rules == nullptr || !hasPreset (m, preset))
        return std::nullopt;

    const auto i = (size_t)(preset - 1);
    return Picture{(chinese ? rules->chinese : rules->english)[i], chinese};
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
    // Buttons sit in one column at x 633 with rows 90 apart; a preset outside 1-5 is clamped, so 7
    // takes the last row at 375.
    static constexpr std::array<int, 5> rowY{15, 105, 195, 285, 375};
    const int p = juce::jlimit (1, presetCount, preset);
    Bounds b{633, rowY[(size_t)(p - 1)], 70, 80};

    auto* rules = rulesOf (m);
    if (rules == nullptr)
        return b;

    // The larger picture stays centred on the column, since 628 + 80/2 = 668 = 633 + 70/2, and it
    // is 10 taller.
    if (rules->largeFirstThree && p <= 3)
        return {628, b.y, 80, 90};

    // A model with customSecond shows its custom button in the second row.
    if (rules->customSecond && p == 5)
        return {633, 105, 70, 80};

    // The narrower first picture in English; the three places disagree on which models have it.
    if (p == 1 && !chinese && rules->narrowFirst[(size_t)placement])
        return {637, 15, 61, 80};

    return b;
}
