/*
 * Builds one store for each model id in each family's range firstModel..lastModel, and finds
 * stores and families by linear search over those entries.
 */
#include "FamilyDescriptor.h"

SettingsStores::SettingsStores() : SettingsStores (Families::all()) {}

SettingsStores::SettingsStores (const std::vector<const FamilyDescriptor*>& families)
{
    for (auto* family : families)
        for (int id = family->firstModel; id <= family->lastModel; ++id)
            entries.push_back ({family, id, family->makeStore()});
}

FamilyStore* SettingsStores::of (int modelId)
{
    // The first entry with the id wins; an id outside every range gives nullptr.
    for (auto& entry : entries)
        if (entry.model == modelId)
            return entry.store.get();
    return nullptr;
}

const FamilyDescriptor* SettingsStores::familyOf (int modelId) const
{
    // Each family is asked through serves in entry order, and the first that accepts the id is
    // returned.
    for (auto& entry : entries)
        if (entry.family->serves (modelId))
            return entry.family;
    return nullptr;
}
