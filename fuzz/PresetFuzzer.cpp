// libFuzzer entry for presets: a preset file's bytes and a cloud preset's value text, for the model
// the first byte picks. Whatever is accepted fits the model's fields and writes back unchanged.

#include "Account/Model/PresetFile.h"
#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"
#include "public/utils/BoundedJson.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
void check (int modelId, const std::vector<int>& values)
{
    if (!PresetValues::areAcceptable (modelId, values))
        std::abort();
    // Accepted values are also written into a store.
    SettingsStores stores;
    if (!PresetValues::put (modelId, stores, values))
        std::abort();
    // A file holds each value in its written form, read back as its byte.
    auto bytes = values;
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = PresetValues::writtenForm (modelId, (int)i, values[i]) & 0xff;
    const auto written = PresetFile::encode (modelId, values);
    if (PresetFile::decode (modelId, written.getData(), written.getSize()) != bytes)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int modelId = 1 + data[0] % DeviceModel::modelCount;
    ++data;
    --size;

    if (const auto values = PresetFile::decode (modelId, data, size))
        check (modelId, *values);

    if (const auto text = BoundedJson::textOf (data, size))
    {
        std::vector<int> values;
        if (PresetValues::parseText (*text, PresetValues::count (modelId), values) &&
            PresetValues::areAcceptable (modelId, values))
            check (modelId, values);
    }
    return 0;
}
