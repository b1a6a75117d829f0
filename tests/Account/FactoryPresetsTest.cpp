/*
 * Checks the built-in factory preset tables model by model. It checks each model's row count and
 * names, and that each row's value text parses into a preset that PresetValues accepts. It also
 * checks how many values differ between chosen rows and spot values at known positions. Finally it
 * compares every table entry against FactoryPresetFixture, which the four Heron models all share.
 * The helpers turn a row's text into values through PresetValues::parseText and count differing
 * positions.
 */
#include <gtest/gtest.h>

#include "Account/Model/FactoryPresets.h"
#include "FactoryPresetFixture.h"
#include "PresetSamples.h"

namespace
{
// Parses a row's text with the model's value count. A failed parse marks the test failed through
// EXPECT_TRUE without stopping it.
std::vector<int> valuesOf (int id, int row)
{
    std::vector<int> values;
    EXPECT_TRUE (PresetValues::parseText (FactoryPresets::valueText (id, row), PresetValues::count (id), values));
    return values;
}

// Compares only over the shorter length, so values past the end of the longer vector are not
// counted; {1,2,3} against {1,5} gives 1.
int differences (const std::vector<int>& a, const std::vector<int>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}
} // namespace

// Lists the expected row names of ten models; the Heron B and C rows are checked only against the
// fixture further down.
TEST (FactoryPresets, EveryModelHasItsRowsAndEveryTextIsAWholePreset)
{
    struct Case
    {
        int id;
        juce::StringArray names;
    };
    const Case cases[] = {
        {DeviceModel::wrenB, {"Preset 1(Read only)", "Preset 2(Read only)", "Preset 3(Read only)"}},
        {DeviceModel::wrenA, {"Preset 1(Read only)", "Preset 2(Read only)"}},
        {DeviceModel::heronA, {"MCU(Read only)", "HUI(Read only)", "CC(Read only)"}},
        {DeviceModel::heronD, {"MCU(Read only)", "HUI(Read only)", "CC(Read only)"}},
        {DeviceModel::ibisSeries, {"Default(Read only)", "Program Change(Read only)", "Note(Read only)"}},
        {DeviceModel::midge, {"Preset 1(Read only)"}},
        {DeviceModel::midgeTwo, {"Preset 1(Read only)", "FL Studio FPC(Read only)"}},
        {DeviceModel::kestrel, {"Factory Preset(Read only)"}},
        {DeviceModel::osprey, {"Preset 1(Read only)", "DAW(Read only)"}},
        {DeviceModel::pipit, {"Factory Preset(Read only)", "DAW(Read only)", "MMC(Read only)", "CC(Read only)"}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.id));
        // ASSERT leaves the whole test on a count mismatch, so the row loop never indexes past
        // either the table or the expected names.
        ASSERT_EQ (FactoryPresets::count (c.id), c.names.size());
        for (int row = 0; row < c.names.size(); ++row)
        {
            EXPECT_EQ (FactoryPresets::name (c.id, row), c.names[row]);
            EXPECT_TRUE (PresetValues::areAcceptable (c.id, valuesOf (c.id, row))) << row;
        }
        // Asking for the row one past the last gives an empty name rather than failing.
        EXPECT_EQ (FactoryPresets::name (c.id, c.names.size()), "");
    }
    // Ids start at 1, and id 0 has no rows.
    EXPECT_EQ (FactoryPresets::count (0), 0);
}

// For each model, differing is how many positions differ between rowA and rowB, and probe is a
// position whose value in rowB is checked. For example, Wren A rows 0 and 1 are identical, and row
// 1 holds 12 at position 3. Pipit rows 0 and 3 differ at one position, where row 3 holds 2 at
// position 11.
TEST (FactoryPresets, RowsDifferWhereTheyShould)
{
    struct Case
    {
        int id, rowA, rowB, differing;
        int probe, valueInB; // one value of row B
    };
    const Case cases[] = {
        {DeviceModel::wrenB, 1, 2, 1, 0, 1},       {DeviceModel::wrenA, 0, 1, 0, 3, 12},
        {DeviceModel::heronB, 0, 1, 1, 64, 2},     {DeviceModel::heronC, 0, 2, 1, 64, 3},
        {DeviceModel::midgeTwo, 0, 1, 16, 11, 49}, {DeviceModel::osprey, 0, 1, 56, 0, 5},
        {DeviceModel::pipit, 0, 1, 0, 1, 7},       {DeviceModel::pipit, 0, 3, 1, 11, 2},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.id) + " " + juce::String (c.rowB));
        const auto a = valuesOf (c.id, c.rowA), b = valuesOf (c.id, c.rowB);
        EXPECT_EQ (differences (a, b), c.differing);
        EXPECT_EQ (b[(size_t)c.probe], c.valueInB);
    }
}

// Ibis rows hold six-value records that start at position 68 and are counted from 1. The test
// checks several records in each of the three Ibis rows, the first eight values and value 64 of
// the default row, and the opening of the Kestrel preset.
TEST (FactoryPresets, IbisRecordsAndKestrelStartAsListed)
{
    const auto def = valuesOf (DeviceModel::ibisSeries, 0);
    const auto prog = valuesOf (DeviceModel::ibisSeries, 1);
    const auto note = valuesOf (DeviceModel::ibisSeries, 2);
    // Record n spans positions 68 + 6(n - 1) up to but not including 68 + 6n; record 2 is 74–79
    // and record 85 is 572–577.
    auto record = [] (const std::vector<int>& v, int n)
    { return std::vector<int> (v.begin() + 68 + 6 * (n - 1), v.begin() + 68 + 6 * n); };
    EXPECT_EQ (std::vector<int> (def.begin(), def.begin() + 8), (std::vector<int>{88, 127, 0, 0, 89, 127, 0, 0}));
    EXPECT_EQ (def[64], 115);
    EXPECT_EQ (record (def, 2), (std::vector<int>{1, 44, 127, 0, 0, 0}));
    EXPECT_EQ (record (def, 16), (std::vector<int>{1, 87, 127, 0, 0, 0}));
    EXPECT_EQ (record (def, 41), (std::vector<int>{1, 3, 127, 0, 0, 0}));
    EXPECT_EQ (record (def, 85), (std::vector<int>{0, 11, 6, 0, 100, 0}));
    EXPECT_EQ (record (prog, 41), (std::vector<int>{2, 1, 0, 0, 0, 0}));
    EXPECT_EQ (record (prog, 78), (std::vector<int>{1, 4, 6, 0, 100, 0}));
    EXPECT_EQ (record (note, 5), (std::vector<int>{0, 0, 4, 0, 100, 0}));
    EXPECT_EQ (record (note, 77), (std::vector<int>{0, 9, 8, 0, 100, 0}));
    // Position 578 is the first value after record 85.
    EXPECT_EQ (note[578], 1);

    const auto kestrel = valuesOf (DeviceModel::kestrel, 0);
    EXPECT_EQ (std::vector<int> (kestrel.begin(), kestrel.begin() + 12),
               (std::vector<int>{3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ (kestrel[33], 64);
}

// Compares names and raw value text exactly, so any change to a table shows up as a failure even
// when its values would still parse the same way.
TEST (FactoryPresets, EveryTableIsTheListedOneWhole)
{
    namespace F = FactoryPresetFixture;
    const std::pair<int, const std::vector<F::Row>*> tables[] = {
        {DeviceModel::wrenB, &F::wrenB},     {DeviceModel::wrenA, &F::wrenA},       {DeviceModel::heronA, &F::heron},
        {DeviceModel::heronB, &F::heron},    {DeviceModel::heronC, &F::heron},      {DeviceModel::heronD, &F::heron},
        {DeviceModel::midge, &F::midge},     {DeviceModel::midgeTwo, &F::midgeTwo}, {DeviceModel::ibisSeries, &F::ibis},
        {DeviceModel::kestrel, &F::kestrel}, {DeviceModel::osprey, &F::osprey},     {DeviceModel::pipit, &F::pipit},
    };
    for (auto& [id, rows] : tables)
    {
        SCOPED_TRACE (DeviceModel::keyOf (id));
        // The count check stops the test before the row loop can index past the fixture.
        ASSERT_EQ (FactoryPresets::count (id), (int)rows->size());
        for (int row = 0; row < (int)rows->size(); ++row)
        {
            EXPECT_EQ (FactoryPresets::name (id, row), (*rows)[(size_t)row].name);
            EXPECT_EQ (FactoryPresets::valueText (id, row), (*rows)[(size_t)row].text) << "row " << row;
        }
    }
}
