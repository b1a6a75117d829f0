/*
 * Parses the service's JSON firmware list and each plain-text description, and stores accepted
 * firmware in maps keyed by slot. parseList turns the reply into ListEntry values.
 * parseDescription reads fixed lines of a description and its '='-separated image section. add
 * checks an entry against its description and only then writes the tables. Lookups return 0 or an
 * empty string for a slot that was never filled.
 */
#include "FirmwareTables.h"

#include <climits>
#include "FirmwareReports.h"
#include "MaintenanceServices.h"
#include "public/utils/BoundedJson.h"
#include "Link/DeviceModel.h"

namespace
{
// The value of a line: the text between the first and the second separator.
juce::String valueOf (const juce::String& line, juce::juce_wchar separator)
{
    // "VID:1234:x" gives "1234"; with no second separator the rest of the line is taken, and with
    // no separator at all the value is empty.
    const int first = line.indexOfChar (separator);
    if (first < 0)
        return {};
    const int second = line.indexOfChar (first + 1, separator);
    return second < 0 ? line.substring (first + 1) : line.substring (first + 1, second);
}

bool sharesHeronImages (int modelId)
{
    return modelId == DeviceModel::heronA || modelId == DeviceModel::heronB || modelId == DeviceModel::heronC;
}

juce::String textOf (const juce::var& v)
{
    // Numbers come back as their text, so an id given either way is read later by decimalValue.
    return v.isVoid() || v.isUndefined() ? juce::String() : v.toString();
}

bool isNumber (const juce::var& v)
{
    return v.isInt() || v.isInt64() || v.isDouble();
}

template <typename Map, typename Value> Value lookup (const Map& map, int key, Value fallback)
{
    auto found = map.find (key);
    return found != map.end() ? found->second : fallback;
}
} // namespace

bool FirmwareTables::parseList (const juce::String& reply, juce::Array<ListEntry>& entries)
{
    const auto parsed = BoundedJson::parse (reply, MaintenanceServices::maxReplyBytes);
    const auto* array = parsed.getArray();
    if (array == nullptr)
        return false;

    for (auto& element : *array)
    {
        ListEntry e;
        // An id given as a number is one of the slots or the entry cannot be read; as text it is read
        // as a decimal number when the tables are filled.
        const auto& id = element["id"];
        // wholeNumber is bounded by slotCount here; an element whose numeric id it rejects is
        // skipped, not added.
        if (isNumber (id))
        {
            const auto n = BoundedJson::wholeNumber (id, slotCount);
            if (!n.has_value())
                continue;
            e.idText = juce::String (*n);
        }
        else
        {
            e.idText = textOf (id);
        }
        e.version = textOf (element["version"]);
        const auto firmware = element["firmware"];
        e.url = textOf (firmware["url"]);
        if (firmware.hasProperty ("size"))
        {
            // A description longer than a reply is never fetched whole.
            const auto n = BoundedJson::wholeNumber (firmware["size"], (juce::int64)MaintenanceServices::maxReplyBytes);
            if (!n.has_value())
                continue;
            e.size = *n;
        }
        // Stored in lower case, so every kept digest uses lower-case hexadecimal letters.
        e.sha256 = textOf (firmware["sha256"]).toLowerCase();
        entries.add (e);
        // At most slotCount entries are kept; the rest of the array is not read.
        if (entries.size() >= slotCount)
            break;
    }
    return true;
}

juce::uint16 FirmwareTables::hexValue (const juce::String& value)
{
    juce::uint32 n = 0;
    // Digits past the fourth push the earliest ones out. "0x1A2B" reads 0, 1, A, 2, B (the x is
    // skipped) and gives 0x1A2B, while "12345" gives 0x2345.
    for (auto p = value.getCharPointer(); !p.isEmpty(); ++p)
        if (const int d = juce::CharacterFunctions::getHexDigitValue (*p); d >= 0)
            n = (n << 4) | (juce::uint32)d;
    return (juce::uint16) (n & 0xFFFF);
}

int FirmwareTables::decimalValue (const juce::String& value)
{
    auto p = value.getCharPointer();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = (p.getAndAdvance() == '-');
    juce::int64 n = 0;
    while (*p >= '0' && *p <= '9')
    {
        // Capping at INT_MAX + 1 keeps the 64-bit sum from overflowing on long input and still
        // lets "-2147483648" reach INT_MIN; "99999999999" ends as INT_MAX.
        n = juce::jmin<juce::int64> (n * 10 + (p.getAndAdvance() - '0'), (juce::int64)INT_MAX + 1);
    }
    n = negative ? -n : n;
    return (int)juce::jlimit<juce::int64> (INT_MIN, INT_MAX, n);
}

FirmwareTables::Description FirmwareTables::parseDescription (const juce::String& text)
{
    juce::StringArray lines;
    lines.addTokens (text, "\n", {});
    // Clearing for an empty text leaves no lines, so every field keeps its default.
    if (text.isEmpty())
        lines.clear();
    auto line = [&] (int i) { return i >= 0 && i < lines.size() ? lines[i] : juce::String(); };

    Description d;
    // A trailing carriage return does no harm to these fields: hexValue skips it and decimalValue
    // stops at it.
    d.bootVendorId = hexValue (valueOf (line (2), ':'));
    d.bootProductId = hexValue (valueOf (line (3), ':'));
    d.partCount = decimalValue (valueOf (line (6), ':'));

    // A count the tables cannot hold is kept as read; the entry is then refused, and nothing is read past it.
    if (d.partCount < 0 || d.partCount > maxPartCodes)
        return d;

    for (int i = 0; i < d.partCount; ++i)
        d.partCodes.add (hexValue (valueOf (line (7 + i), '/')));

    juce::String section;
    for (int i = 7 + d.partCount; i < lines.size(); ++i)
        section << lines[i].removeCharacters ("\r");
    if (section.isNotEmpty())
        d.pieces.addTokens (section, "=", {});
    return d;
}

FirmwareTables::FirmwareTables (int model, juce::String pidText) : modelId (model), productIdText (std::move (pidText))
{
}

bool FirmwareTables::add (const ListEntry& entry, const Description& d, juce::String& whyRefused)
{
    const int id = decimalValue (entry.idText);
    const bool heron = sharesHeronImages (modelId);
    // Heron A, B and C carry one part with an alternate image for the 0x6D67 boot loader.
    const int parts = heron ? 1 : d.partCount;

    auto refuse = [&whyRefused] (const juce::String& why)
    {
        whyRefused = why;
        return false;
    };

    if (id < 1 || id > slotCount)
        return refuse ("firmware id outside 1.." + juce::String (slotCount));
    if (d.partCount < 0 || d.partCount > maxPartCodes || parts > FirmwareReports::maxParts)
        return refuse ("part count " + juce::String (d.partCount));
    // Slots id - 1 up to id - 2 + parts must exist: id 999 with 2 parts would reach slot 999, past
    // the last slot 998.
    if (id - 1 + parts > slotCount)
        return refuse ("parts past the end of the table");

    juce::StringArray partImages, alternates;
    for (int i = 0; i < parts; ++i)
    {
        const auto piece = d.pieces[i];
        if (!FirmwareReports::isWholeBlockImage (piece))
            return refuse ("image of part " + juce::String (i) + " is not whole blocks");
        partImages.add (piece);
        // An alternate image that is not whole blocks is left out; an upgrade that needs it will not start.
        alternates.add (heron && FirmwareReports::isWholeBlockImage (d.pieces[i + 1]) ? d.pieces[i + 1] : "");
    }

    // Reached only when every check has passed, so a refused entry leaves the tables as they were.
    // Later entries overwrite the part count, the last id and the part codes, which are keyed by
    // part, not by id.
    lastFirmwareId = id;
    firmwareVersions.add (entry.version);
    firmwareIds.add (id);
    firmwarePartCount = parts;
    bootVendorIds[id - 1] = d.bootVendorId;
    bootProductIds[id - 1] = d.bootProductId;
    for (int i = 0; i < d.partCodes.size(); ++i)
        partCodes[i] = d.partCodes[i];
    for (int i = 0; i < parts; ++i)
    {
        images[id - 1 + i] = partImages[i];
        if (heron)
            alternateImages[id - 1 + i] = alternates[i];
        ++storedImages;
    }
    return true;
}

juce::uint16 FirmwareTables::bootVendorIdOf (int id) const
{
    // Keys are id - 1, as add stores them; an id never added gives 0.
    return lookup (bootVendorIds, id - 1, (juce::uint16)0);
}

juce::uint16 FirmwareTables::bootProductIdOf (int id) const
{
    return lookup (bootProductIds, id - 1, (juce::uint16)0);
}

juce::uint16 FirmwareTables::partCode (int part) const
{
    return lookup (partCodes, part, (juce::uint16)0);
}

juce::String FirmwareTables::image (int id, int part) const
{
    return lookup (images, id - 1 + part, juce::String());
}

juce::String FirmwareTables::alternateImage (int id, int part) const
{
    return lookup (alternateImages, id - 1 + part, juce::String());
}
