/*
 * Matches USB HID devices against fixed tables of vendor ids, product names, serial-number
 * prefixes and product ids to decide which model to select. scan first finds whether the list
 * holds a recognised device. Then, if armed for an arrival, it reads each recognised device's
 * identity and turns it into a selection; if armed for a removal and none is left, it asks for a
 * reset. The two armed flags swap between 1 and 2, so arrival and removal take turns, each firing
 * once.
 */
#include "BootDeviceScan.h"
#include "DeviceModel.h"

namespace
{
// The maker's USB vendor id, in normal and in boot mode.
constexpr int MakerVendorIds[] = {0x6DCC};

// KnownHidDeviceNames: compared with the product string.
constexpr const char* KnownHidProductNames[] = {
    "bootloader",
    "KORVALIS DFU Device",
    "Wren B",
    "Wren A",
    "ROAMER KEYSLAB 49",
    "Satchel Satchel JZ25",
    "HeronB",
    "HeronC",
    "HeronD",
    "Ibis",
    "Ibis ",
    "Ibis+",
    "IBIS SERIES DFU",
    "WBJ89 Update",
    "Midge",
    "Midge ",
    "Midge+",
    "Midge DFU",
    "Kestrel A",
    "Kestrel B",
    "Kestrel C",
    "Kestrel D",
    "Kestrel Update",
    "Osprey DFU",
    "JPQ BOOT",
};

// KnownHidDeviceNames: compared with manufacturer, blank, product.
constexpr const char* KnownHidDisplayNames[] = {
    "KORVALIS bootloader", "KORVALIS HeronA", "KORVALIS HeronB",
    "KORVALIS HeronC",     "KORVALIS HeronD", "KORVALIS Wern B",
};

struct ProductCode
{
    const char* prefix;
    const char* productIdText;
};

// ProductCodePidTable, in testing order.
constexpr ProductCode ProductCodePidTable[] = {
    {"QJV4M", "6da9"},  {"ZWD4M", "6da9"},  {"QJV6M", "6daa"}, {"ZWD6M", "6daa"}, {"QJV8M", "6dab"}, {"ZWD8M", "6dab"},
    {"QJV8HM", "6dbd"}, {"ZWD8HM", "6dbd"}, {"JPQ23", "6de0"}, {"JPQ24", "6de1"}, {"JPQ26", "6de2"},
};

struct CodeRule
{
    const char* prefix;
    int selectorId;
};

constexpr CodeRule HeronCodes[] = {
    {"QJV4", DeviceModel::heronA}, {"ZWD4", DeviceModel::heronA}, {"QJV6", DeviceModel::heronB},
    {"ZWD6", DeviceModel::heronB}, {"QJV8", DeviceModel::heronC}, {"ZWD8", DeviceModel::heronC},
};

// Only the 0x6D84 boot loader can tell a HeronD (X8H) from a HeronC.
constexpr CodeRule HeronWithDCodes[] = {
    {"QJV4", DeviceModel::heronA}, {"ZWD4", DeviceModel::heronA},  {"QJV6", DeviceModel::heronB},
    {"ZWD6", DeviceModel::heronB}, {"QJV8H", DeviceModel::heronD}, {"ZWD8H", DeviceModel::heronD},
    {"QJV8", DeviceModel::heronC}, {"ZWD8", DeviceModel::heronC},
};

// The row using these falls back to 0, so a serial number matching neither prefix selects nothing.
constexpr CodeRule MidgeCodes[] = {
    {"VHZ32", DeviceModel::midge},
    {"QZ32", DeviceModel::midgeTwo},
};

struct BootDeviceRow
{
    int productId;
    // Up to two accepted product names; a nullptr entry is skipped when matching.
    const char* names[2];
    const CodeRule* codes;
    size_t codeCount;
    // The id when no code rule matches (0: no selection).
    int selectorId;
};

// Takes the code array by reference, so its length N fills codeCount and cannot disagree with it.
template <size_t N>
constexpr BootDeviceRow row (int productId, const char* name1, const char* name2, const CodeRule (&codes)[N],
                             int fallback)
{
    return {productId, {name1, name2}, codes, N, fallback};
}

// A row without code rules: its selector id is the answer whenever the product id and name match.
constexpr BootDeviceRow row (int productId, const char* name1, const char* name2, int selectorId)
{
    return {productId, {name1, name2}, nullptr, 0, selectorId};
}

// BootDeviceTable: the first row whose product id and name match decides.
constexpr BootDeviceRow BootDeviceTable[] = {
    row (0x6D67, "bootloader", nullptr, DeviceModel::wrenA),
    row (0x6D67, "Wren B", "Wern B", DeviceModel::wrenB),
    row (0x6D67, "KORVALIS DFU Device", nullptr, HeronCodes, DeviceModel::heronA),
    row (0x6D84, "bootloader", nullptr, HeronWithDCodes, DeviceModel::heronA),
    row (0x6D3B, "IBIS SERIES DFU", "WBJ89 Update", DeviceModel::ibisSeries),
    row (0x6D94, "Midge DFU", nullptr, MidgeCodes, 0),
    row (0x6DA8, "Kestrel Update", nullptr, DeviceModel::kestrel),
    row (0x6DC9, "Osprey DFU", nullptr, DeviceModel::osprey),
    row (0x6DDF, "JPQ BOOT", nullptr, DeviceModel::pipit),
};

// The comparison is exact and case-sensitive, so names that differ only by a trailing space are
// separate entries.
template <typename Names> bool isOneOf (const juce::String& text, const Names& names)
{
    for (const char* name : names)
        if (name != nullptr && text == name)
            return true;

    return false;
}
} // namespace

bool BootDeviceScan::isMakerVendorId (int vendorId) noexcept
{
    for (auto id : MakerVendorIds)
        if (id == vendorId)
            return true;

    return false;
}

bool BootDeviceScan::isKnownDevice (const hid::DeviceInfo& device)
{
    // The vendor id is tested first; only then are the product string and the combined display
    // string compared with the name lists.
    if (!isMakerVendorId (device.getVendorId()))
        return false;

    return isOneOf (device.getProduct(), KnownHidProductNames) || isOneOf (device.toString(), KnownHidDisplayNames);
}

juce::String BootDeviceScan::productIdTextFor (const juce::String& serialNumber)
{
    // The first matching prefix in table order wins.
    for (auto& code : ProductCodePidTable)
        if (serialNumber.startsWith (code.prefix))
            return code.productIdText;

    return {};
}

int BootDeviceScan::selectorIdFor (int productId, const juce::String& productName, const juce::String& serialNumber)
{
    for (auto& r : BootDeviceTable)
    {
        // Rows are tested in order; a matching product id with another name moves on, as 0x6D67 is
        // shared by three rows told apart by name.
        if (r.productId != productId || !isOneOf (productName, r.names))
            continue;

        // The first matching prefix wins, so a longer prefix must come before a shorter one it
        // extends, as in the 0x6D84 row's table.
        for (size_t i = 0; i < r.codeCount; ++i)
            if (serialNumber.startsWith (r.codes[i].prefix))
                return r.codes[i].selectorId;

        // No code matched, or the row has none: the row's fallback.
        return r.selectorId;
    }

    return 0;
}

BootDeviceScan::Outcome BootDeviceScan::scan (const juce::Array<hid::DeviceInfo>& devices)
{
    Outcome outcome;
    const int n = devices.size();

    // Leaves the mark at n - 1 when any device is recognised and at n when none is; an empty list
    // keeps the previous mark. Example: three devices, one recognised, gives 2.
    for (int i = 0; i < n; ++i)
    {
        if (isKnownDevice (devices.getReference (i)))
        {
            hidKnownDeviceMark = n - 1;
            break;
        }

        hidKnownDeviceMark = n;
    }

    // Holds only when a recognised device was found, since otherwise the mark equals n; with an
    // empty list it fails, as the mark is never negative.
    if (hidArrivalArmed == 1 && n >= hidKnownDeviceMark + 1)
    {
        // Every recognised device is read in list order, so the stored identity is the last one's,
        // and a later product id text replaces an earlier one.
        for (auto& device : devices)
        {
            if (!isKnownDevice (device))
                continue;

            hidVendorId = device.getVendorId();
            hidProductId = device.getProductId();
            hidProductName = device.getProduct();
            hidSerialNumber = device.getSerialNumber();

            if (auto text = productIdTextFor (hidSerialNumber); text.isNotEmpty())
                outcome.productIdText = text;

            // Disarms arrivals and arms removal, so later scans do nothing until no recognised
            // device is listed.
            hidArrivalArmed = 2;
            hidRemovalArmed = 1;

            // A later device that selects nothing leaves the earlier selection in place.
            if (const int id = selectorIdFor (hidProductId, hidProductName, hidSerialNumber); id != 0)
            {
                outcome.selectorId = id;

                if (id == DeviceModel::ibisSeries)
                {
                    outcome.hasIbisSerialNumber = true;
                    outcome.ibisSerialNumber = hidSerialNumber;
                }
            }
        }
    }
    else if (n <= hidKnownDeviceMark && hidRemovalArmed == 1)
    {
        // Also reached when the list becomes empty: a mark of 2 kept from the last scan still
        // gives 0 <= 2. Arrival is armed again for the next recognised device.
        hidArrivalArmed = 1;
        hidRemovalArmed = 2;
        outcome.resetSelector = true;
    }

    return outcome;
}
