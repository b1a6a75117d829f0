#include <gtest/gtest.h>

#include "Pages/Common/Model/RowBinding.h"
#include "public/utils/DeviceParameterBlock.h"

namespace
{
using PageKit::StepRange;

// Longer than one row of 16 bytes, so that its last bytes lie in a part row.
using Block = DeviceParameterBlock<20>;

// A loaded byte is read as a signed 8-bit number, then kept inside its field's range.
int loadedByte (int stored, StepRange range)
{
    const int v = stored >= 128 ? stored - 256 : stored;
    return (juce::uint8)juce::jlimit (range.minimum, range.maximum, v);
}
} // namespace

TEST (ByteRanges, EveryByteIsReadSignedAndKeptBetweenItsEnds)
{
    struct Kept
    {
        int index;
        StepRange range;
    };
    // First and last bytes, bytes past the first row, a signed field, and ends past a byte's reach.
    const Kept kept[] = {{0, {0, 16}},    {3, {1, 5}},  {15, {0, 127}}, {16, {30, 300}},
                         {17, {-64, 63}}, {18, {0, 1}}, {19, {1, 4}}};
    PageKit::ByteRanges<Block::size> ranges;
    for (const auto& k : kept)
        ranges.keep (k.index, k.range);

    for (int stored = 0; stored < 256; ++stored)
    {
        Block b;
        for (int i = 0; i < Block::size; ++i)
            b.set (i, (stored + 7 * i) % 256);
        auto expected = b;
        for (const auto& k : kept)
            expected.set (k.index, loadedByte (expected.get (k.index), k.range));

        ranges.bringIntoRange (b);
        for (int i = 0; i < Block::size; ++i)
            EXPECT_EQ (b.get (i), expected.get (i)) << "byte " << i << " loaded as " << (stored + 7 * i) % 256;
    }
}

// Rows kept as shown in a byte of their own go into the table; a value over two bytes is kept by its rule.
TEST (ByteRanges, ATablesRowsAreKeptInRangeByTheirRules)
{
    using PageKit::RowSpec;
    static constexpr RowSpec table[] = {
        RowSpec::value (0, "Channel", 0, 16, "1").block (2), RowSpec::value (0, "Tempo", 30, 300, "30").split (5, 6),
        RowSpec::value (0, "Pad", 1, 8, "1").byPage(),
        RowSpec::value (1, "Note", 0, 11, "C").block (8), // kept in range by its page
    };
    static constexpr int sizes[] = {3, 1};
    static constexpr PageKit::SectionTable sections{table, sizes};

    PageKit::ByteRanges<Block::size> ranges;
    ranges.keepRows (sections,
                     [] (int s, int, const RowSpec& spec) -> std::optional<StepRange>
                     {
                         if (s == 1)
                             return {};
                         return StepRange{spec.minimum, spec.maximum};
                     });

    struct Case
    {
        int channel, tempoLow, tempoHigh, note;
        int keptChannel, keptLow, keptHigh;
    };
    // The tempo is low + 128 x high, each byte read signed.
    const Case cases[] = {
        {5, 44, 1, 20, 5, 44, 1},        // 172: kept
        {127, 127, 127, 127, 16, 44, 2}, // 16383: 300
        {128, 0, 0, 200, 0, 30, 0},      // 0: 30
        {16, 127, 0, 255, 16, 127, 0},   // 127: kept
        {17, 255, 1, 12, 16, 127, 0},    // 127 = -1 + 128: kept
        {255, 200, 255, 0, 0, 30, 0},    // -56 - 128: 30
    };
    for (const auto& c : cases)
    {
        Block b;
        b.set (2, c.channel);
        b.set (5, c.tempoLow);
        b.set (6, c.tempoHigh);
        b.set (8, c.note);
        ranges.bringIntoRange (b);
        EXPECT_EQ (b.get (2), c.keptChannel) << "channel " << c.channel;
        EXPECT_EQ (b.get (5), c.keptLow) << "tempo " << c.tempoLow << ", " << c.tempoHigh;
        EXPECT_EQ (b.get (6), c.keptHigh) << "tempo " << c.tempoLow << ", " << c.tempoHigh;
        EXPECT_EQ (b.get (8), c.note) << "the note is its page's";
    }
}
