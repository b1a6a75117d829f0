// libFuzzer entry for the firmware list, the firmware descriptions and their images, for the model the
// first byte picks: nothing is stored outside the tables, and every stored image reads as whole blocks.

#include "Link/DeviceModel.h"
#include "Maintenance/Model/FirmwareReports.h"
#include "Maintenance/Model/FirmwareTables.h"
#include "public/utils/BoundedJson.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

namespace
{
void checkImage (const juce::String& image)
{
    if (image.isEmpty())
        return;
    if (!FirmwareReports::isWholeBlockImage (image))
        std::abort();
    const int blocks = image.length() / FirmwareReports::chunkLength;
    const auto bytes = FirmwareReports::imageBytes (image);
    const auto chunks = FirmwareReports::splitFirmwareChunks (image, blocks);
    if (bytes.size() != (size_t)blocks * FirmwareReports::blockSize || chunks.size() != blocks)
        std::abort();
    for (int j = 0; j < blocks; ++j)
    {
        const auto block = FirmwareReports::blockBytes (chunks[j]);
        if (!std::equal (block.begin(), block.end(),
                         bytes.begin() + (ptrdiff_t)((size_t)j * FirmwareReports::blockSize)))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int modelId = 1 + data[0] % DeviceModel::modelCount;
    const auto text = BoundedJson::textOf (data + 1, size - 1);
    if (!text.has_value())
        return 0;

    juce::Array<FirmwareTables::ListEntry> entries;
    FirmwareTables::parseList (*text, entries);
    if (entries.size() > FirmwareTables::slotCount)
        std::abort();

    // The same text as the description of every listed entry, or of one entry when none is listed.
    if (entries.isEmpty())
        entries.add ({"1", "0.0.1", {}, -1, {}});
    const auto description = FirmwareTables::parseDescription (*text);
    FirmwareTables tables (modelId, "6d67");
    for (auto& entry : entries)
    {
        juce::String why;
        if (!tables.add (entry, description, why))
            continue;
        const int id = FirmwareTables::decimalValue (entry.idText);
        if (id < 1 || id - 1 + tables.getFirmwarePartCount() > FirmwareTables::slotCount)
            std::abort();
        for (int part = 0; part < tables.getFirmwarePartCount(); ++part)
        {
            checkImage (tables.image (id, part));
            checkImage (tables.alternateImage (id, part));
        }
    }
    return 0;
}
