#pragma once

#include "RowTable.h"

#include <optional>
#include <vector>

// How a row's value gets into its page's block and back, and how Add, Del, the wheel and dragging step it.
namespace PageKit
{
// The bytes a page's rows edit.
class RowBlock
{
public:
    virtual ~RowBlock() = default;

    // Reads give 0 outside the block; writes outside it are ignored.
    virtual int byteAt (int index) const = 0;
    virtual void setByte (int index, int value) = 0;
    // The block index of byte r of the record being edited, or -1 while none is editable.
    virtual int recordIndex (int /*recordByte*/) const { return -1; }
};

// A family's settings store as the rows see it.
template <typename Store> class StoreRows final : public RowBlock
{
public:
    explicit StoreRows (Store& storeToUse) : store (storeToUse) {}
    int byteAt (int index) const override { return store.get (index); }
    void setByte (int index, int value) override { store.set (index, value); }

private:
    Store& store;
};

// The block index the rule's byte (or its high byte) names now, or -1.
inline int indexOf (const ByteRule& rule, const RowBlock& block, bool high = false);

// A byte as the controller's settings are read: a signed 8-bit number, so that 128..255 (which only
// a file or a reply from outside can put there) lie below every range.
constexpr int signedByte (int stored) noexcept
{
    return stored >= 128 && stored < 256 ? stored - 256 : stored;
}

// The shown value the block holds for the rule; nothing for a rule without bytes of its own.
inline std::optional<int> readValue (const ByteRule& rule, const RowBlock& block);
// A value brought in from outside (dump, scene, preset file, cloud preset) as its knob can show it:
// kept inside `range`. Loading stores what this gives, so the page sends what it shows.
constexpr int loadedValue (StepRange range, int v) noexcept
{
    return v < range.minimum ? range.minimum : (v > range.maximum ? range.maximum : v);
}
// A switch's byte brought in from outside, for a switch whose page tells one state by a byte of 1 and
// takes every other byte for the other (stored as 0): 127 reads as that other state, as the page shows it.
constexpr int loadedOnlyWhenOne (int stored) noexcept
{
    return stored == 1 ? 1 : 0;
}
// A switch's byte brought in from outside, for a switch the page shows on for every byte but 0.
constexpr int loadedUnlessZero (int stored) noexcept
{
    return stored != 0 ? 1 : 0;
}
// Reads the rule's value from a block filled from outside, keeps it inside `range` and stores it back;
// nothing for a rule without bytes of its own.
inline std::optional<int> loadValue (const ByteRule& rule, RowBlock& block, StepRange range);
// Stores the shown value as the rule says; false when nothing was stored (no byte, no record).
inline bool writeValue (const ByteRule& rule, RowBlock& block, int shown);

// The value one step of `size` up (+1) or down (-1) from v, kept in the range; v itself when it is
// already at (or past) the end it steps towards.
int stepped (StepRange range, int v, int direction, int size = 1) noexcept;
//==============================================================================
// Inline, so that a page's walk over its rows pays no call (and no optional through memory) per row.
inline int indexOf (const ByteRule& rule, const RowBlock& block, bool high)
{
    const int byte = high ? rule.highIndex : rule.index;
    if (byte < 0)
        return -1;

    switch (rule.place)
    {
    case ByteRule::Place::block:
        return byte;
    case ByteRule::Place::record:
        return block.recordIndex (byte);
    case ByteRule::Place::none:
    case ByteRule::Place::page:
        break;
    }
    return -1;
}

inline std::optional<int> readValue (const ByteRule& rule, const RowBlock& block)
{
    const int low = indexOf (rule, block);
    if (low < 0)
        return {};

    int stored = signedByte (block.byteAt (low));
    if (const int high = indexOf (rule, block, true); high >= 0)
        stored += 128 * signedByte (block.byteAt (high));
    else if (rule.isSigned && stored >= 64)
        stored -= 128;

    // Most rows keep the shown value itself: no division for them.
    return rule.scale != 0 && rule.scale != 1 ? stored / rule.scale - rule.offset : stored - rule.offset;
}

inline bool writeValue (const ByteRule& rule, RowBlock& block, int shown)
{
    const int low = indexOf (rule, block);
    if (low < 0)
        return false;

    const int stored = (shown + rule.offset) * rule.scale;
    if (const int high = indexOf (rule, block, true); high >= 0)
    {
        block.setByte (low, stored % 128);
        block.setByte (high, stored / 128);
    }
    else
    {
        block.setByte (low, rule.isSigned ? (stored & 0x7f) : stored);
    }
    return true;
}

inline std::optional<int> loadValue (const ByteRule& rule, RowBlock& block, StepRange range)
{
    const auto read = readValue (rule, block);
    if (!read)
        return {};
    const int v = loadedValue (range, *read);
    writeValue (rule, block, v);
    return v;
}

//==============================================================================
// A page's rows read from a block filled from outside and kept in range, as loadValue keeps each, in table
// order. Each row's rule and range are worked out once; a row kept as shown in one byte of its own (most
// rows) is clamped in place. `rangeOf (section, row, spec)` gives a row's range, or nothing for a row the
// page keeps in range itself.
class LoadedRows
{
public:
    template <typename RangeOf> LoadedRows (const SectionTable& table, RangeOf rangeOf)
    {
        for (int s = 0; s < table.sections(); ++s)
        {
            const auto rows = table.section (s);
            for (int r = 0; r < rows.count; ++r)
            {
                const auto& rule = rows.rows[r].bytes;
                // A row without a block byte of its own reads nothing, so loading leaves it.
                if (rule.place != ByteRule::Place::block || rule.index < 0)
                    continue;
                if (const std::optional<StepRange> range = rangeOf (s, r, rows.rows[r]))
                    fields.push_back ({&rule, *range, isPlain (rule)});
            }
        }
    }

    template <typename Store> void bringIntoRange (Store& store) const
    {
        StoreRows<Store> rows (store);
        for (const auto& f : fields)
        {
            if (f.plain)
                store.set (f.rule->index, loadedValue (f.range, signedByte (store.get (f.rule->index))));
            else
                loadValue (*f.rule, rows, f.range);
        }
    }

private:
    static bool isPlain (const ByteRule& rule) noexcept
    {
        return rule.highIndex < 0 && rule.offset == 0 && rule.scale == 1 && !rule.isSigned;
    }

    struct Field
    {
        const ByteRule* rule;
        StepRange range;
        bool plain;
    };
    std::vector<Field> fields;
};
} // namespace PageKit
