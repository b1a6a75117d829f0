#include "RowBinding.h"

namespace PageKit
{
int indexOf (const ByteRule& rule, const RowBlock& block, bool high)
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

std::optional<int> readValue (const ByteRule& rule, const RowBlock& block)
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

bool writeValue (const ByteRule& rule, RowBlock& block, int shown)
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

std::optional<int> loadValue (const ByteRule& rule, RowBlock& block, StepRange range)
{
    const auto read = readValue (rule, block);
    if (!read)
        return {};
    const int v = loadedValue (range, *read);
    writeValue (rule, block, v);
    return v;
}

int stepped (StepRange range, int v, int direction, int size) noexcept
{
    if (direction > 0 && v < range.maximum)
        return v + size < range.maximum ? v + size : range.maximum;
    if (direction < 0 && v > range.minimum)
        return v - size > range.minimum ? v - size : range.minimum;
    return v;
}
} // namespace PageKit
