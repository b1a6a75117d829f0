#include "PresetFile.h"

#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"
#include "public/utils/DiskFiles.h"

namespace
{
// The longest value string is "-128" with its zero byte; anything longer is not one of ours.
constexpr size_t longestValueBytes = 6;

size_t largestFileFor (int modelId)
{
    return (size_t)DeviceModel::presetModelName (modelId).getNumBytesAsUTF8() + 1 +
           (size_t)PresetValues::count (modelId) * longestValueBytes;
}
} // namespace

namespace PresetFile
{
juce::MemoryBlock encode (int modelId, const std::vector<int>& values)
{
    juce::MemoryOutputStream out;
    const auto name = DeviceModel::presetModelName (modelId);
    out.write (name.toRawUTF8(), name.getNumBytesAsUTF8());
    out.writeByte (0);
    for (size_t i = 0; i < values.size(); ++i)
    {
        const auto text = juce::String (PresetValues::writtenForm (modelId, (int)i, values[i]));
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        out.writeByte (0);
    }
    return out.getMemoryBlock();
}

std::optional<std::vector<int>> decode (int modelId, const void* data, size_t size)
{
    const int n = PresetValues::count (modelId);
    if (n == 0 || data == nullptr || size == 0 || size > largestFileFor (modelId))
        return std::nullopt;

    const auto* bytes = static_cast<const char*> (data);
    const auto* end = bytes + size;
    auto nextString = [&] (const char*& pos, size_t& length)
    {
        const auto* zero = std::find (pos, end, '\0');
        length = (size_t)(zero - pos);
        const auto* start = pos;
        pos = zero == end ? end : zero + 1;
        return start;
    };

    const char* pos = bytes;
    size_t length = 0;
    const auto* name = nextString (pos, length);
    // Compared as bytes: a file's name need not be valid text.
    const auto expected = DeviceModel::presetModelName (modelId);
    if (length != expected.getNumBytesAsUTF8() || std::memcmp (name, expected.toRawUTF8(), length) != 0)
        return std::nullopt;

    std::vector<int> values;
    values.reserve ((size_t)n);
    while (pos < end)
    {
        const auto* text = nextString (pos, length);
        int v = 0;
        // The file stops at the preset's end: one value more and it is refused.
        if ((int)values.size() == n || !PresetValues::parseNumber (text, length, v))
            return std::nullopt;
        values.push_back (v);
    }

    if (!PresetValues::areAcceptable (modelId, values))
        return std::nullopt;
    // A negative value is a byte written signed.
    for (auto& v : values)
        v &= 0xff;
    return values;
}

std::optional<std::vector<int>> read (const juce::File& file, int modelId)
{
    const auto content = DiskFiles::readRegular (file, (juce::int64)largestFileFor (modelId));
    if (!content.has_value())
        return std::nullopt;
    return decode (modelId, content->getData(), content->getSize());
}

juce::File targetFor (const juce::File& chosen, int modelId)
{
    // Appended whatever the chosen name ends with: a name already ending in it gets it twice.
    return juce::File (chosen.getFullPathName() + DeviceModel::presetExtension (modelId));
}

juce::Result write (const juce::File& target, int modelId, const std::vector<int>& values)
{
    if (PresetValues::count (modelId) == 0 || (int)values.size() != PresetValues::count (modelId))
        return juce::Result::fail ("no preset for this model");

    const auto content = encode (modelId, values);
    return DiskFiles::writeWhole (target, content.getData(), content.getSize());
}
} // namespace PresetFile
