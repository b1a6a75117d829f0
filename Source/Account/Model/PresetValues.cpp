#include "PresetValues.h"

#include "Link/DeviceModel.h"

namespace
{
constexpr int kestrelColourCount = 5, kestrelGlobalCount = 5;
constexpr int kestrelSceneStart = kestrelColourCount + kestrelGlobalCount;
constexpr int kestrelPaletteSize = 16;
constexpr int kestrelFirstUserColourRow = 5;

// The block of a model that keeps its preset as plain block bytes, or null.
template <typename Visit> bool withBlock (int modelId, const PageBlocks& b, Visit&& visit)
{
    switch (modelId)
    {
    case DeviceModel::wrenB:
        return b.wrenB != nullptr && (visit (*b.wrenB), true);
    case DeviceModel::wrenA:
        return b.wrenA != nullptr && (visit (*b.wrenA), true);
    case DeviceModel::heronA:
    case DeviceModel::heronB:
    case DeviceModel::heronC:
    case DeviceModel::heronD:
        return b.heron != nullptr && (visit (*b.heron), true);
    case DeviceModel::ibisSeries:
        return b.ibis != nullptr && (visit (*b.ibis), true);
    case DeviceModel::midge:
        return b.midge != nullptr && (visit (*b.midge), true);
    case DeviceModel::midgeTwo:
        return b.midgeTwo != nullptr && (visit (*b.midgeTwo), true);
    case DeviceModel::osprey:
        return b.osprey != nullptr && (visit (*b.osprey), true);
    case DeviceModel::pipit:
        return b.pipit != nullptr && (visit (*b.pipit), true);
    default:
        return false;
    }
}

bool keepsNegativeValues (int modelId)
{
    return modelId == DeviceModel::wrenB || modelId == DeviceModel::wrenA || DeviceModel::isHeron (modelId) ||
           modelId == DeviceModel::midge || modelId == DeviceModel::midgeTwo;
}

// The range of value i; bytes take their signed or unsigned form.
juce::Range<int> rangeOf (int modelId, int i)
{
    if (modelId == DeviceModel::pipit && i == PipitBlock::keyboardChannelByte)
        return {0, 16};
    if (modelId == DeviceModel::kestrel && i < kestrelColourCount)
        return {0, kestrelPaletteSize};
    return {-128, 256};
}
} // namespace

namespace PresetValues
{
int count (int modelId)
{
    switch (modelId)
    {
    case DeviceModel::wrenB:
        return WrenBBlock::size;
    case DeviceModel::wrenA:
        return WrenABlock::size;
    case DeviceModel::heronA:
    case DeviceModel::heronB:
    case DeviceModel::heronC:
    case DeviceModel::heronD:
        return HeronBlock::size;
    case DeviceModel::ibisSeries:
        return IbisBlock::size;
    case DeviceModel::midge:
        return MidgeBlock::size;
    case DeviceModel::midgeTwo:
        return MidgeTwoBlock::size;
    case DeviceModel::kestrel:
        return kestrelSceneStart + KestrelSettings::settingsSize;
    case DeviceModel::osprey:
        return OspreyBlock::sentBytes;
    case DeviceModel::pipit:
        return 50; // byte 50 of the block stays out of presets
    default:
        return 0;
    }
}

std::vector<int> take (int modelId, const PageBlocks& blocks)
{
    std::vector<int> values;
    const int n = count (modelId);

    if (modelId == DeviceModel::kestrel)
    {
        if (blocks.kestrel == nullptr)
            return values;
        const auto& k = *blocks.kestrel;
        for (int i = 0; i < kestrelColourCount; ++i)
            values.push_back (k.sceneColour[(size_t)(kestrelFirstUserColourRow + i)]);
        for (int i = 0; i < kestrelGlobalCount; ++i)
            values.push_back (k.pitchBendRange[(size_t)i]);
        for (auto b : k.settingsBuffer)
            values.push_back (b);
        return values;
    }

    withBlock (modelId, blocks,
               [&] (const auto& block)
               {
                   for (int i = 0; i < n; ++i)
                       values.push_back (block.get (i));
               });

    // The block keeps the channel from 1, presets from 0.
    if (modelId == DeviceModel::pipit && !values.empty())
        values[PipitBlock::keyboardChannelByte] = juce::jmax (0, values[PipitBlock::keyboardChannelByte] - 1);

    return values;
}

bool areAcceptable (int modelId, const std::vector<int>& values)
{
    const int n = count (modelId);
    // A Kestrel preset is one whole scene buffer; the other models take the first values of a
    // shorter preset and keep their other bytes.
    const int fewest = modelId == DeviceModel::kestrel ? n : 1;
    if (n == 0 || (int)values.size() < fewest || (int)values.size() > n)
        return false;

    for (int i = 0; i < (int)values.size(); ++i)
        if (!rangeOf (modelId, i).contains (values[(size_t)i]))
            return false;

    return true;
}

bool put (int modelId, PageBlocks& blocks, const std::vector<int>& values)
{
    if (!areAcceptable (modelId, values))
        return false;

    auto byteOf = [] (int v) { return (juce::uint8) (v & 0xff); };

    if (modelId == DeviceModel::kestrel)
    {
        if (blocks.kestrel == nullptr)
            return false;
        auto& k = *blocks.kestrel;
        for (int i = 0; i < kestrelColourCount; ++i)
            k.sceneColour[(size_t)(kestrelFirstUserColourRow + i)] = values[(size_t)i];
        for (int i = 0; i < kestrelGlobalCount; ++i)
            k.pitchBendRange[(size_t)i] = byteOf (values[(size_t)(kestrelColourCount + i)]);
        // The backup mirrors the scene buffer one byte on, so a factory scene shown next restores these.
        for (int i = 0; i < KestrelSettings::settingsSize; ++i)
        {
            const auto b = byteOf (values[(size_t)(kestrelSceneStart + i)]);
            k.settingsBuffer[(size_t)i] = b;
            k.backupBuffer[(size_t)(i + 1)] = b;
        }
        return true;
    }

    return withBlock (modelId, blocks,
                      [&] (auto& block)
                      {
                          for (int i = 0; i < (int)values.size(); ++i)
                              block.set (i, byteOf (values[(size_t)i]));
                          if (modelId == DeviceModel::pipit && (int)values.size() > PipitBlock::keyboardChannelByte)
                              block.set (PipitBlock::keyboardChannelByte, values[PipitBlock::keyboardChannelByte] + 1);
                      });
}

int writtenForm (int modelId, int valueIndex, int value)
{
    if (modelId == DeviceModel::kestrel && valueIndex < kestrelSceneStart)
        return value;
    if (value < 0x80)
        return value;
    return keepsNegativeValues (modelId) ? (int)(juce::int8) (juce::uint8)value : 0;
}

juce::String toText (int modelId, const std::vector<int>& values)
{
    juce::String text;
    text.preallocateBytes (values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i)
        text << writtenForm (modelId, (int)i, values[i]) << ' ';
    return text;
}

bool parseNumber (const char* text, size_t length, int& value)
{
    size_t pos = 0;
    const bool negative = length > 0 && text[0] == '-';
    if (negative)
        ++pos;
    const size_t digits = length - pos;
    if (digits == 0 || digits > 4)
        return false;

    int v = 0;
    for (; pos < length; ++pos)
    {
        if (text[pos] < '0' || text[pos] > '9')
            return false;
        v = v * 10 + (text[pos] - '0');
    }
    value = negative ? -v : v;
    return true;
}

bool parseText (const juce::String& text, int maxValues, std::vector<int>& values)
{
    values.clear();
    const auto utf8 = text.toStdString();
    size_t start = 0;

    while (start < utf8.size())
    {
        auto end = utf8.find (' ', start);
        if (end == std::string::npos)
            end = utf8.size();
        if (end > start)
        {
            int v = 0;
            if ((int)values.size() >= maxValues || !parseNumber (utf8.data() + start, end - start, v))
                return false;
            values.push_back (v);
        }
        start = end + 1;
    }
    return true;
}
} // namespace PresetValues
