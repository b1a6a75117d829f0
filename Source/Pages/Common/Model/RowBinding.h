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
// A row kept as shown in one byte of its own (most rows): loading it clamps that byte in place.
constexpr bool isPlain (const ByteRule& rule) noexcept
{
    return rule.highIndex < 0 && rule.offset == 0 && rule.scale == 1 && !rule.isSigned;
}

// Each row of a page's table that keeps its value in a byte of the block, with the range `rangeOf` gives it
// (none: the page keeps that row in range itself). A row without a block byte of its own reads nothing, so
// loading leaves it.
template <typename RangeOf, typename Visit>
void forEachLoadedRow (const SectionTable& table, RangeOf rangeOf, Visit visit)
{
    for (int s = 0; s < table.sections(); ++s)
    {
        const auto rows = table.section (s);
        for (int r = 0; r < rows.count; ++r)
        {
            const auto& rule = rows.rows[r].bytes;
            if (rule.place != ByteRule::Place::block || rule.index < 0)
                continue;
            if (const std::optional<StepRange> range = rangeOf (s, r, rows.rows[r]))
                visit (rule, *range);
        }
    }
}

// A page's rows read from a block filled from outside and kept in range, as loadValue keeps each, in table
// order. Each row's rule and range are worked out once; a row kept as shown in one byte of its own (most
// rows) is clamped in place. `rangeOf (section, row, spec)` gives a row's range, or nothing for a row the
// page keeps in range itself.
class LoadedRows
{
public:
    template <typename RangeOf> LoadedRows (const SectionTable& table, RangeOf rangeOf)
    {
        forEachLoadedRow (table, rangeOf,
                          [this] (const ByteRule& rule, StepRange range) {
                              fields.push_back ({&rule, range, isPlain (rule)});
                          });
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
    struct Field
    {
        const ByteRule* rule;
        StepRange range;
        bool plain;
    };
    std::vector<Field> fields;
};

//==============================================================================
// Each byte's lowest and highest loaded value, for a block whose size is fixed when compiled: one pass reads
// every byte as a signed 8-bit number and keeps it between its two ends, with no index to check. A byte
// given no range keeps what it holds (-128..127 is every byte). Fields over two bytes, and fields whose
// range follows another byte, are kept in range apart, after the pass.
template <size_t Size> class ByteRanges
{
public:
    ByteRanges() noexcept
    {
        lowest.fill (0);
        highest.fill (255);
    }

    // Indexes are checked here, once, as the table is made.
    void keep (int index, StepRange range) noexcept
    {
        // A byte of two ranges would be kept by one only; a range outside every byte is no byte's.
        jassert (juce::isPositiveAndBelow (index, (int)Size) && !holdsRange (index));
        jassert (range.minimum <= range.maximum && range.minimum <= 127 && range.maximum >= -128);
        if (!juce::isPositiveAndBelow (index, (int)Size))
            return;
        // Every byte reads as -128..127, so ends past those clamp as the field's own ends do.
        lowest[(size_t)index] = fromBottom (juce::jlimit (-128, 127, range.minimum));
        highest[(size_t)index] = fromBottom (juce::jlimit (-128, 127, range.maximum));
    }

    // The plain rows of a page's table (one byte of the block each, kept as shown) go into the table; the
    // rest are kept by their rules after the pass, in table order. `rangeOf` as for LoadedRows.
    template <typename RangeOf> void keepRows (const SectionTable& table, RangeOf rangeOf)
    {
        forEachLoadedRow (table, rangeOf,
                          [this] (const ByteRule& rule, StepRange range)
                          {
                              if (isPlain (rule))
                                  keep (rule.index, range);
                              else
                                  ruled.push_back ({&rule, range});
                          });
    }

    template <typename Block> void bringIntoRange (Block& block) const
    {
        static_assert (std::tuple_size<decltype (block.bytes)>::value == Size, "a table made for another block");
        // A copy of the block in whole rows of 16 that only this function sees, filled and emptied by plain
        // loops: the compiler may take a row at a time. A byte counted from -128 up (its top bit flipped)
        // orders as its signed value does.
        auto& bytes = block.bytes;
        std::array<juce::uint8, padded> v{};
        for (size_t i = 0; i < Size; ++i)
            v[i] = bytes[i];
        for (size_t i = 0; i < padded; ++i)
        {
            const auto x = (juce::uint8) (v[i] ^ 0x80);
            const auto atLeast = x < lowest[i] ? lowest[i] : x;
            v[i] = (juce::uint8) ((atLeast > highest[i] ? highest[i] : atLeast) ^ 0x80);
        }
        for (size_t i = 0; i < Size; ++i)
            bytes[i] = v[i];

        if (!ruled.empty())
        {
            StoreRows<Block> rows (block);
            for (const auto& f : ruled)
                loadValue (*f.rule, rows, f.range);
        }
    }

private:
    static constexpr size_t padded = (Size + 15) / 16 * 16;

    static constexpr juce::uint8 fromBottom (int v) noexcept { return (juce::uint8) (v + 128); }
    bool holdsRange (int index) const noexcept { return lowest[(size_t)index] != 0 || highest[(size_t)index] != 255; }

    struct Field
    {
        const ByteRule* rule;
        StepRange range;
    };
    // Each byte's ends counted from -128; bytes past the block's end keep what they hold.
    std::array<juce::uint8, padded> lowest, highest;
    std::vector<Field> ruled;
};
} // namespace PageKit
