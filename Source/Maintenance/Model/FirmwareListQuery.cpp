#include "FirmwareListQuery.h"
#include "MaintenanceServices.h"

#include "Link/DeviceModel.h"
#include "public/utils/BoundedJson.h"
#include "public/utils/DebugOutput.h"

namespace FirmwareListQuery
{
juce::URL listUrl (int modelId, const juce::String& productIdText)
{
    juce::URL url (MaintenanceServices::releaseServiceRoot() + "/api/v2/firmwares");
    const auto query = DeviceModel::firmwareQueryOf (modelId, productIdText);
    if (query.model.isNotEmpty())
        url =
            url.withParameter ("model", query.model).withParameter ("pid", query.pid).withParameter ("vid", query.vid);
    return url;
}

FirmwareTables fetch (int modelId, const juce::String& productIdText)
{
    FirmwareTables tables (modelId, productIdText);
    juce::Array<FirmwareTables::ListEntry> entries;
    if (!FirmwareTables::parseList (MaintenanceServices::fetchText (listUrl (modelId, productIdText)), entries))
        return tables;

    for (auto& entry : entries)
    {
        juce::MemoryBlock body;
        const juce::URL url (entry.url.replace ("+", "%2B"));
        juce::String why;
        if (!MaintenanceServices::fetch (url, body))
            debugOutput ("firmware description not fetched: " + url.toString (false));
        else if (!MaintenanceServices::matchesGiven (body, entry.size, entry.sha256))
        {
            debugOutput ("firmware description refused: its size or checksum is not the one listed");
            continue;
        }
        const auto text = BoundedJson::textOf (body.getData(), body.getSize());
        if (!text.has_value())
        {
            debugOutput ("firmware description refused: it is not UTF-8 text");
            continue;
        }
        if (!tables.add (entry, FirmwareTables::parseDescription (*text), why))
            debugOutput ("firmware " + entry.idText + " refused: " + why);
    }
    return tables;
}
} // namespace FirmwareListQuery
