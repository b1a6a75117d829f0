/*
 * Fetches one model's firmware list from the release service, then each listed description, one
 * blocking request at a time. It builds a fresh FirmwareTables from them. MaintenanceServices does
 * the transfers and FirmwareTables parses and checks the replies. Each request gets the time left
 * before Control.deadline, and after each one a stop or a passed deadline is checked. So a stop at
 * any point throws away the tables built so far.
 */
#include "FirmwareListQuery.h"
#include "MaintenanceServices.h"

#include "Link/DeviceModel.h"
#include "public/utils/BoundedJson.h"
#include "public/utils/DebugOutput.h"

#include <cmath>

namespace FirmwareListQuery
{
juce::URL listUrl (int modelId, const juce::String& productIdText)
{
    juce::URL url (MaintenanceServices::releaseServiceRoot() + "/api/v2/firmwares");
    const auto query = DeviceModel::firmwareQueryOf (modelId, productIdText);
    // Without a model query, the list request goes out with no parameters.
    if (query.model.isNotEmpty())
        url =
            url.withParameter ("model", query.model).withParameter ("pid", query.pid).withParameter ("vid", query.vid);
    return url;
}

std::optional<FirmwareTables> fetch (int modelId, const juce::String& productIdText, const Control& control)
{
    // True once the caller asks to stop or the deadline has passed; it is checked only after a
    // request returns.
    auto stopNow = [&control]
    {
        return (control.shouldStop && control.shouldStop()) ||
               juce::Time::getMillisecondCounterHiRes() >= control.deadline;
    };
    // Each request ends by the query's deadline, and not before it: rounded down, a request cut by the
    // deadline would end a moment early and the query would go on as if time were left.
    auto timeLeft = [&control]
    { return juce::jlimit (1, 30000, (int)std::ceil (control.deadline - juce::Time::getMillisecondCounterHiRes())); };

    FirmwareTables tables (modelId, productIdText);
    juce::Array<FirmwareTables::ListEntry> entries;
    const auto list = MaintenanceServices::fetchText (listUrl (modelId, productIdText), timeLeft(),
                                                      (int)MaintenanceServices::maxReplyBytes, control.track);
    if (stopNow())
        return std::nullopt;
    // A reply that is not a JSON array gives empty tables rather than nothing: only a stop or a
    // timeout yields nullopt.
    if (!FirmwareTables::parseList (list, entries))
        return tables;
    if (entries.size() > maxEntries)
    {
        debugOutput ("firmware list refused: " + juce::String (entries.size()) + " entries");
        return tables;
    }

    for (auto& entry : entries)
    {
        juce::MemoryBlock body;
        // A '+' in the listed URL is sent as %2B, so a server that reads '+' in a query as a space
        // still sees a plus sign.
        const juce::URL url (entry.url.replace ("+", "%2B"));
        juce::String why;
        const bool fetched =
            MaintenanceServices::fetch (url, body, timeLeft(), (int)MaintenanceServices::maxReplyBytes, control.track);
        if (stopNow())
            return std::nullopt;
        // A failed fetch is only logged and skips the size and checksum test. Its empty body then
        // goes through the same text and add steps.
        if (!fetched)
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
