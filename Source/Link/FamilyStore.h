#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

// One family's settings as the link keeps them, whether or not a page shows them. Only the family's
// own code knows the type inside; the rest of the link passes it on.
class FamilyStore
{
public:
    virtual ~FamilyStore() = default;
    // Back to the settings of a controller never read.
    virtual void reset() = 0;
    // A copy of the settings, to be put back with restore().
    virtual std::unique_ptr<FamilyStore> copy() const = 0;
    virtual void restore (const FamilyStore& from) = 0;

    // True once a page or a load filled the store: a page made anew shows it, not its start values.
    bool holdsSettings = false;
    // Counts what came in from outside while no page showed the store; a page shown again compares it.
    int revision = 0;
};

template <typename Block> class StoreOf final : public FamilyStore
{
public:
    Block block;
    void reset() override { block = Block{}; }
    std::unique_ptr<FamilyStore> copy() const override { return std::make_unique<StoreOf> (*this); }
    void restore (const FamilyStore& from) override
    {
        if (auto* same = dynamic_cast<const StoreOf*> (&from))
            block = same->block;
    }
};

class FamilyDescriptor;

// Every model's store, made from the family list: each model of a family keeps its own, so a reply or an
// edit of one never lands in a sibling's. Kept beside the link state by whoever runs the link.
class SettingsStores
{
public:
    SettingsStores();
    explicit SettingsStores (const std::vector<const FamilyDescriptor*>& families);

    // The store of a model, or null for no model.
    FamilyStore* of (int modelId);
    const FamilyDescriptor* familyOf (int modelId) const;

    // The first store that keeps this block type (the family's first model's).
    template <typename Block> Block& get() { return get<Block> (0); }
    // The model's own store when it keeps this block type, otherwise the first that does.
    template <typename Block> Block& get (int modelId)
    {
        StoreOf<Block>* first = nullptr;
        for (auto& entry : entries)
            if (auto* typed = dynamic_cast<StoreOf<Block>*> (entry.store.get()))
            {
                if (entry.model == modelId)
                    return typed->block;
                if (first == nullptr)
                    first = typed;
            }
        if (first == nullptr)
            throw std::logic_error ("no family keeps this block");
        return first->block;
    }

private:
    struct Entry
    {
        const FamilyDescriptor* family;
        int model;
        std::unique_ptr<FamilyStore> store;
    };
    std::vector<Entry> entries;
};
