/*
 * Tests CurveChoice, which maps a device key and product id to a curve model, and then maps that
 * model's presets to stored codes, names, pictures and button bounds. Presets are numbered alike
 * across models. Their stored codes, names and pictures are not: these depend on the model, and
 * sometimes on whether output is open or which language is shown.
 */
#include "Curves/CurveChoice.h"
#include "CurveModels.h"

#include <gtest/gtest.h>

namespace
{
using Art = CurveChoice::Art;
} // namespace

TEST (CurveChoice, ModelsByKeyAndProductId)
{
    // The key is matched with its trailing space as written.
    EXPECT_EQ (CurveChoice::modelOf ("Midge ", ""), M::midge);
    EXPECT_EQ (CurveChoice::modelOf ("HeronB", ""), M::heronAC);
    EXPECT_EQ (CurveChoice::modelOf ("HeronD", ""), M::heronD);
    // The Kestrel key alone does not decide the model; its product id picks D or A/C.
    EXPECT_EQ (CurveChoice::modelOf ("Kestrel", "6dbd"), M::kestrelD);
    EXPECT_EQ (CurveChoice::modelOf ("Kestrel", "6daa"), M::kestrelAC);
    // Keys with no curve model, including an empty one, give M::none.
    EXPECT_EQ (CurveChoice::modelOf ("Ibis Series", ""), M::none);
    EXPECT_EQ (CurveChoice::modelOf ("", ""), M::none);
}

TEST (CurveChoice, StoredCodesChooseTheirPreset)
{
    struct Case
    {
        M::Model model;
        int code, preset;
    };
    // The codes run differently down the buttons per model; the smaller Herons also take 0 for the first.
    const Case cases[] = {
        {M::heronAC, 0, 1},  {M::heronAC, 1, 1},  {M::heronAC, 2, 4}, {M::heronAC, 3, 2},  {M::heronAC, 4, 3},
        {M::heronAC, 5, 5},  {M::heronD, 0, 1},   {M::heronD, 2, 2},  {M::heronD, 4, 4},   {M::kestrelAC, 1, 4},
        {M::kestrelD, 2, 2}, {M::kestrelD, 4, 5}, {M::osprey, 0, 0},  {M::osprey, 1, 1},   {M::osprey, 5, 5},
        {M::pipit, 0, 1},    {M::wrenB, 4, 5},    {M::midge, 1, 5},   {M::midgeTwo, 2, 0}, {M::wrenA, 7, 0},
        {M::none, 0, 0},
    };

    for (auto& c : cases)
    {
        // Preset 0 marks a code the model does not know, as with Midge+ code 2 or Wren A code 7.
        EXPECT_EQ (CurveChoice::presetOfCode (c.model, c.code), c.preset) << c.model.modelId << " code " << c.code;

        // The reverse check skips Heron code 0: codes 0 and 1 both read as preset 1, and curveCode
        // gives back only 1.
        if (c.preset > 0 && !((c.model == M::heronAC || c.model == M::heronD) && c.code == 0))
        {
            EXPECT_EQ (CurveChoice::curveCode (c.model, c.preset), c.code) << c.model.modelId << " preset " << c.preset;
        }
    }

    // Midge offers preset 5 but not 3, matching the fixed preset 4 it lacks in CurveApply's cases.
    EXPECT_FALSE (CurveChoice::hasPreset (M::midge, 3));
    EXPECT_TRUE (CurveChoice::hasPreset (M::midge, 5));
}

TEST (CurveChoice, NamesDependOnModelAndConnection)
{
    struct Case
    {
        M::Model model;
        int preset;
        bool outputOpen;
        const char* name;
    };
    const Case cases[] = {
        {M::heronD, 2, true, "Orcjestra"}, {M::kestrelD, 2, true, "Orchestra"}, {M::kestrelD, 1, true, "Grand Piano"},
        {M::kestrelD, 1, false, "Linear"}, {M::kestrelAC, 2, false, "Soft"},    {M::kestrelAC, 3, false, "Hard"},
        {M::kestrelD, 3, false, "Synth"},  {M::kestrelAC, 1, true, "Normal"},   {M::kestrelD, 4, true, "Fixed"},
        {M::heronD, 4, true, "Fixed Max"}, {M::pipit, 1, false, "Normal"},      {M::osprey, 1, true, "Normal"},
        {M::wrenA, 1, true, "Linear"},     {M::none, 5, true, "Custom"},
    };

    // An open output can rename a preset: Kestrel D preset 1 reads Grand Piano when open and
    // Linear when closed, and any model's preset 5 reads Custom.
    for (auto& c : cases)
        EXPECT_EQ (CurveChoice::curveName (c.model, c.preset, c.outputOpen), c.name)
            << c.model.modelId << " preset " << c.preset;
}

TEST (CurveChoice, PicturesPerModelAndLanguage)
{
    struct Case
    {
        M::Model model;
        int preset;
        bool chinese;
        Art art;
    };
    const Case cases[] = {
        {M::pipit, 1, false, Art::normalLarge},  {M::pipit, 1, true, Art::linearL},
        {M::osprey, 1, false, Art::normal},      {M::osprey, 1, true, Art::linearN},
        {M::kestrelD, 2, true, Art::orchestraD}, {M::kestrelD, 4, false, Art::fixedN},
        {M::heronD, 4, false, Art::fixesMaxH},   {M::heronD, 4, true, Art::fixedL},
        {M::heronD, 5, false, Art::customL},     {M::wrenA, 2, false, Art::softN},
        {M::wrenB, 2, false, Art::softL},        {M::midge, 5, true, Art::customL},
    };

    for (auto& c : cases)
    {
        const auto picture = CurveChoice::presetPicture (c.model, c.preset, c.chinese);
        ASSERT_TRUE (picture.has_value()) << c.model.modelId << " preset " << c.preset;
        EXPECT_EQ (picture->art, c.art) << c.model.modelId << " preset " << c.preset;
        // The picture reports back the language it was chosen for.
        EXPECT_EQ (picture->chinese, c.chinese);
    }

    // Models without a curve, and presets a model lacks, give no picture.
    EXPECT_FALSE (CurveChoice::presetPicture (M::none, 1, false).has_value());
    EXPECT_FALSE (CurveChoice::presetPicture (M::midge, 2, false).has_value());
}

TEST (CurveChoice, PresetButtonPlaces)
{
    using P = CurveChoice::Placement;
    using B = CurveChoice::Bounds;
    struct Case
    {
        M::Model model;
        int preset;
        bool chinese;
        P placement;
        B bounds;
    };
    const Case cases[] = {
        {M::pipit, 1, false, P::click, {637, 15, 61, 80}},     {M::pipit, 1, true, P::click, {633, 15, 70, 80}},
        {M::pipit, 1, false, P::layout, {633, 15, 70, 80}},    {M::kestrelAC, 1, false, P::reset, {637, 15, 61, 80}},
        {M::kestrelAC, 1, false, P::click, {633, 15, 70, 80}}, {M::osprey, 1, false, P::layout, {637, 15, 61, 80}},
        {M::kestrelD, 3, false, P::click, {628, 195, 80, 90}}, {M::kestrelD, 4, false, P::layout, {633, 285, 70, 80}},
        {M::midge, 5, false, P::layout, {633, 105, 70, 80}},   {M::midge, 5, false, P::reset, {633, 105, 70, 80}},
        {M::wrenB, 5, false, P::click, {633, 375, 70, 80}},
    };

    for (auto& c : cases)
    {
        // Rows lie 90 apart from y 15, by button position rather than preset number: Wren B's
        // preset 5, in the fifth row, lies at 15 + 4 × 90 = 375, while Midge's preset 5 is in the
        // second row, at 105.
        const auto b = CurveChoice::presetButtonBounds (c.model, c.preset, c.chinese, c.placement);
        EXPECT_EQ (b, c.bounds) << c.model.modelId << " preset " << c.preset << " placement " << (int)c.placement
                                << ": " << b.x << "," << b.y << "," << b.w << "," << b.h;
    }
}
