/*
 * Checks PresetSnapshot, which keeps the page recorded for a model and answers whether a later
 * page differs from it. The tests cover each model alone, models that share one recorded region,
 * fields that a shown 1 still matches when the recorded value is 0, and Kestrel factory scenes
 * that compare only some bytes. Every check calls record() before differs(). Calls to differs()
 * are repeated to show that asking leaves the record as it was.
 */
#include <gtest/gtest.h>

#include "Account/Model/PresetSnapshot.h"
#include "PresetSamples.h"

TEST (PresetSnapshot, ALoadedPresetIsUnchangedUntilAValueChanges)
{
    // Runs over every id from 1 through modelCount, so a model added to DeviceModel is covered
    // without editing this test.
    for (int id = 1; id <= DeviceModel::modelCount; ++id)
    {
        SCOPED_TRACE (DeviceModel::keyOf (id));
        PresetSnapshot snapshot;
        auto page = samplePreset (id, 5);
        page[10] = 20; // a Kestrel user scene, so every value counts
        snapshot.record (id, page);
        // Asking twice gives the same answer: the question changes nothing.
        EXPECT_FALSE (snapshot.differs (id, page));
        EXPECT_FALSE (snapshot.differs (id, page));
        // Flipping the lowest bit of the last byte changes one value at the very end of the page,
        // and even that must count as a change.
        page.back() ^= 1;
        EXPECT_TRUE (snapshot.differs (id, page));
        EXPECT_TRUE (snapshot.differs (id, page));
    }
}

TEST (PresetSnapshot, RegionsPerModelAndFieldsShownFromOne)
{
    PresetSnapshot snapshot;
    auto heron = samplePreset (DeviceModel::heronA);
    snapshot.record (DeviceModel::heronA, heron);
    EXPECT_FALSE (snapshot.differs (DeviceModel::heronD, heron)); // one region for the four Herons
    EXPECT_TRUE (snapshot.differs (DeviceModel::midge, samplePreset (DeviceModel::midge))); // zeros before any load

    struct Case
    {
        int id, index;
    };
    // For each of these two fields, a recorded 0 is matched by a shown 1 but not by a 2. The byte
    // after the field is then flipped to show that the leniency stops at the field.
    for (auto c : {Case{DeviceModel::wrenA, 120}, Case{DeviceModel::kestrel, 11}})
    {
        auto loaded = samplePreset (c.id);
        loaded[(size_t)c.index] = 0;
        snapshot.record (c.id, loaded);
        auto shown = loaded;
        shown[(size_t)c.index] = 1;
        EXPECT_FALSE (snapshot.differs (c.id, shown)) << c.id;
        shown[(size_t)c.index] = 2;
        EXPECT_TRUE (snapshot.differs (c.id, shown)) << c.id;
        shown[(size_t)c.index] = 0;
        // The field is set back to its recorded 0 first, so only the neighbouring byte differs.
        shown[(size_t)c.index + 1] ^= 1;
        EXPECT_TRUE (snapshot.differs (c.id, shown)) << c.id;
    }

    // The Osprey page shows its scale mode as the preset holds it: Easy (0) and Learn (1) differ.
    auto osprey = samplePreset (DeviceModel::osprey);
    osprey[76] = 0;
    snapshot.record (DeviceModel::osprey, osprey);
    EXPECT_FALSE (snapshot.differs (DeviceModel::osprey, osprey));
    osprey[76] = 1;
    EXPECT_TRUE (snapshot.differs (DeviceModel::osprey, osprey));
}

TEST (PresetSnapshot, KestrelFactorySceneComparesOnlyItsOwnBytes)
{
    PresetSnapshot snapshot;
    auto loaded = samplePreset (DeviceModel::kestrel);
    // The expectation below gives false for scenes 1 and 10, which ignore the user-scene byte, and
    // true for 11 and 0, which lie outside 1 to 10 and compare that byte like any other.
    for (int scene : {1, 10, 11, 0})
    {
        SCOPED_TRACE (scene);
        loaded[10] = scene;
        snapshot.record (DeviceModel::kestrel, loaded);
        auto page = loaded;
        page[10 + 46] ^= 1; // a user-scene byte
        EXPECT_EQ (snapshot.differs (DeviceModel::kestrel, page), scene < 1 || scene > 10);
        page = loaded;
        // The byte just before it compares in every scene tried, factory or not.
        page[10 + 45] ^= 1;
        EXPECT_TRUE (snapshot.differs (DeviceModel::kestrel, page));
        page = loaded;
        page[2] ^= 1; // a scene colour
        EXPECT_TRUE (snapshot.differs (DeviceModel::kestrel, page));
    }
}
