#pragma once

#include <juce_core/juce_core.h>

#include <map>

// What the firmware list query keeps for an upgrade of the selected model. A query builds its own
// tables aside and hands them over whole, so a reader never sees a half-written list.
class FirmwareTables
{
public:
    // Table sizes: entry ids 1..999 address image slots id - 1 + part.
    static constexpr int slotCount = 999;
    static constexpr int maxPartCodes = 1000;

    // One element of the service's firmware list.
    struct ListEntry
    {
        juce::String idText, version, url;
        // Of the description text, when the service gives them; -1 and empty when it does not.
        juce::int64 size = -1;
        juce::String sha256;
    };

    // The list reply: a JSON array, elements read by member name; false when it is not an array.
    static bool parseList (const juce::String& reply, juce::Array<ListEntry>& entries);

    struct Description
    {
        juce::uint16 bootVendorId = 0, bootProductId = 0;
        int partCount = 0;
        juce::Array<juce::uint16> partCodes;
        // The image section cut at "=": piece i belongs to part i.
        juce::StringArray pieces;
    };

    static Description parseDescription (const juce::String& text);
    // Every hexadecimal digit in order, other characters skipped; the low 16 bits.
    static juce::uint16 hexValue (const juce::String& value);
    // Leading blanks, an optional sign, digits up to the first other character.
    static int decimalValue (const juce::String& value);

    FirmwareTables() = default;
    FirmwareTables (int modelId, juce::String productIdText);

    // Adds one list entry with its description (empty when its fetch failed). Returns false, storing
    // nothing, when the entry is refused: an id outside 1..999, a part count that the reports or the
    // tables cannot hold, or a part image that is not whole blocks of hexadecimal text.
    bool add (const ListEntry& entry, const Description& description, juce::String& whyRefused);

    int getModelId() const noexcept { return modelId; }
    int getFirmwareCount() const noexcept { return firmwareVersions.size(); }
    int getStoredImageCount() const noexcept { return storedImages; }
    const juce::StringArray& getFirmwareVersions() const noexcept { return firmwareVersions; }
    int getFirstFirmwareId() const noexcept { return firmwareIds.isEmpty() ? 0 : firmwareIds[0]; }
    int getLastFirmwareId() const noexcept { return lastFirmwareId; }
    int getFirmwarePartCount() const noexcept { return firmwarePartCount; }
    juce::uint16 bootVendorIdOf (int id) const;
    juce::uint16 bootProductIdOf (int id) const;
    juce::uint16 partCode (int part) const;
    // The image slot id - 1 + part ("" when empty or outside the table).
    juce::String image (int id, int part) const;
    juce::String alternateImage (int id, int part) const;

private:
    int modelId = 0;
    juce::String productIdText;
    int firmwarePartCount = 0, lastFirmwareId = 0, storedImages = 0;
    juce::StringArray firmwareVersions;
    juce::Array<int> firmwareIds;
    std::map<int, juce::uint16> bootVendorIds, bootProductIds, partCodes;
    std::map<int, juce::String> images, alternateImages;
};
