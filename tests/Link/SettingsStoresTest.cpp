/*
 * Checks that SettingsStores hands back each block type from the right model's store, and that a
 * family descriptor will not read or write a store of another model. Each case finds a block in
 * two ways: through `get`, and straight from a store through `blockIn`. The two addresses must
 * match, so a case fails if `get` picks the wrong store even when the blocks hold equal values.
 * The second test sets a family beside a foreign store and expects every preset call on it to
 * throw `std::bad_cast`.
 */
#include <gtest/gtest.h>

#include "Link/DeviceModel.h"
#include "Link/FamilyDescriptor.h"
#include "Pages/Heron/Model/HeronBlock.h"
#include "Pages/WrenA/Model/WrenABlock.h"
#include "Pages/WrenB/Model/WrenBBlock.h"

#include <functional>
#include <typeinfo>

namespace
{
using M = DeviceModel;

// Returns the block's address inside the store of `model`, reached through `stores.of` and
// `StoreOf<Block>::blockOf`, so the tests compare identity, not contents.
template <typename Block> const void* blockIn (SettingsStores& stores, int model)
{
    return &StoreOf<Block>::blockOf (*stores.of (model));
}
} // namespace

// A block type is found in its family's first model's store; a model that keeps it, in its own.
TEST (SettingsStores, ABlockIsFoundInItsModelsStoreOrElseInTheFirstThatKeepsIt)
{
    // Both sides are functions, so each is evaluated against the same `stores` object inside the
    // loop.
    struct Case
    {
        const char* what;
        std::function<const void*(SettingsStores&)> found;
        std::function<const void*(SettingsStores&)> expected;
    };
    // For example, a Heron block asked for on behalf of Wren A, or of `notConnected`, is expected
    // at Heron A's store, while Heron C and Heron D each expect their own.
    const Case cases[] = {
        {"a Heron block, no model named", [] (SettingsStores& s) { return &s.get<HeronBlock>(); },
         [] (SettingsStores& s) { return blockIn<HeronBlock> (s, M::heronA); }},
        {"the third Heron's", [] (SettingsStores& s) { return &s.get<HeronBlock> (M::heronC); },
         [] (SettingsStores& s) { return blockIn<HeronBlock> (s, M::heronC); }},
        {"the last Heron's", [] (SettingsStores& s) { return &s.get<HeronBlock> (M::heronD); },
         [] (SettingsStores& s) { return blockIn<HeronBlock> (s, M::heronD); }},
        {"a Heron block for the Wren A", [] (SettingsStores& s) { return &s.get<HeronBlock> (M::wrenA); },
         [] (SettingsStores& s) { return blockIn<HeronBlock> (s, M::heronA); }},
        {"a Heron block for no model", [] (SettingsStores& s) { return &s.get<HeronBlock> (M::notConnected); },
         [] (SettingsStores& s) { return blockIn<HeronBlock> (s, M::heronA); }},
        {"the Wren A block", [] (SettingsStores& s) { return &s.get<WrenABlock>(); },
         [] (SettingsStores& s) { return blockIn<WrenABlock> (s, M::wrenA); }},
        {"the Wren B block for its model", [] (SettingsStores& s) { return &s.get<WrenBBlock> (M::wrenB); },
         [] (SettingsStores& s) { return blockIn<WrenBBlock> (s, M::wrenB); }},
    };
    // One instance serves every case, because two addresses can only be compared within the same
    // stores.
    SettingsStores stores;
    for (const auto& c : cases)
        EXPECT_EQ (c.found (stores), c.expected (stores)) << c.what;
}

// A family never reads another model's store as its own block: a store of another type is refused.
TEST (SettingsStores, AFamilyRefusesAStoreOfAnotherType)
{
    struct Case
    {
        int family, storeOf;
    };
    // Each pair is the family's model and the model whose store is handed to it. Close relatives
    // (Wren A and Wren B, Midge and Midge Two) are refused just as strangers are.
    const Case cases[] = {{M::wrenA, M::wrenB},
                          {M::wrenB, M::wrenA},
                          {M::heronB, M::wrenA},
                          {M::wrenA, M::kestrel},
                          {M::midge, M::midgeTwo}};
    SettingsStores stores;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (M::keyOf (c.family).toStdString() + " with the store of " + M::keyOf (c.storeOf).toStdString());
        const auto& family = *Families::ofModel (c.family);
        auto& foreign = *stores.of (c.storeOf);
        // `before` is read from the family's own store, so a throw from `putPreset` below can only
        // come from the foreign store and not from a bad preset.
        const auto before = family.takePreset (*stores.of (c.family));
        EXPECT_THROW (family.takePreset (foreign), std::bad_cast);
        EXPECT_THROW (family.putPreset (foreign, before), std::bad_cast);
        EXPECT_THROW (family.storedCurveCode (foreign), std::bad_cast);
    }
}
