#pragma once

#include <memory>
#include <stdexcept>
#include <typeinfo>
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

    // The store's block when the store is of this type, else null. The type is final, so comparing its
    // type is the whole check: no walk through its bases as a cast would take.
    static Block* blockIn (FamilyStore& store) noexcept
    {
        return typeid (store) == typeid (StoreOf) ? &static_cast<StoreOf&> (store).block : nullptr;
    }
    static const Block* blockIn (const FamilyStore& store) noexcept
    {
        return typeid (store) == typeid (StoreOf) ? &static_cast<const StoreOf&> (store).block : nullptr;
    }
    // As blockIn, but a store of another type throws std::bad_cast, as a reference cast does.
    static Block& blockOf (FamilyStore& store)
    {
        if (auto* b = blockIn (store))
            return *b;
        throw std::bad_cast();
    }
    static const Block& blockOf (const FamilyStore& store)
    {
        if (auto* b = blockIn (store))
            return *b;
        throw std::bad_cast();
    }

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
    template <typename Block> Block& get()
    {
        for (auto& entry : entries)
            if (auto* block = entry.store != nullptr ? StoreOf<Block>::blockIn (*entry.store) : nullptr)
                return *block;
        throw std::logic_error ("no family keeps this block");
    }
    // The model's own store when it keeps this block type, otherwise the first that does.
    template <typename Block> Block& get (int modelId)
    {
        if (auto* store = of (modelId))
            if (auto* block = StoreOf<Block>::blockIn (*store))
                return *block;
        return get<Block>();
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
