/*
 * Exercises BootDeviceScan's static lookups and its stateful scan. The lookups map a product id,
 * product name and serial to a selector id or a product id text, and decide whether a device is
 * recognised at all. The scan takes the current device list and returns an outcome carrying a
 * selector id, a reset flag, a product id text and an Ibis serial. It fills these only when a
 * recognised device first appears, or, for the reset flag, when it goes away, so repeated scans of
 * an unchanged list report nothing.
 */
#include "Link/BootDeviceScan.h"

#include <gtest/gtest.h>

namespace
{
// Vendor id given to every test device by default; the arrival test expects the scan to report it
// back.
constexpr juce::uint16 maker = 0x6DCC;

// The path is built from the product name, so two devices made here with the same name share a
// path.
hid::DeviceInfo device (int productId, const juce::String& product, const juce::String& serial = {},
                        const juce::String& manufacturer = "KORVALIS", juce::uint16 vendorId = maker)
{
    return {"/dev/hidraw-" + product, vendorId, (juce::uint16)productId, serial, 0, manufacturer, product};
}

// scan takes a juce::Array, so tests build one from a braced list.
juce::Array<hid::DeviceInfo> listOf (std::initializer_list<hid::DeviceInfo> devices)
{
    return devices;
}

hid::DeviceInfo mouse()
{
    return {"/dev/mouse", 0x046D, 0xC077, "", 0, "Logi", "Mouse"};
}
} // namespace

TEST (BootDeviceScan, BootTableRows)
{
    struct Case
    {
        int productId;
        const char* product;
        const char* serial;
        int selectorId;
    };

    // One product id can give several selectors, chosen by product name and serial prefix. For
    // 0x6D84 "bootloader", QJV8X gives 5 and QJV8H gives 6, while a serial with no matching
    // prefix, whether empty or as short as QJV, falls back to 3. Names must match case exactly.
    const Case cases[] = {
        {0x6D67, "bootloader", "QJV8H1", 2},
        {0x6D67, "Wren B", "", 1},
        {0x6D67, "KORVALIS DFU Device", "QJV4x", 3},
        {0x6D67, "KORVALIS DFU Device", "ZWD6x", 4},
        {0x6D67, "KORVALIS DFU Device", "QJV8x", 5},
        {0x6D67, "KORVALIS DFU Device", "QJV8H1", 5}, // this boot loader cannot tell a HeronD
        {0x6D67, "KORVALIS DFU Device", "XXXX", 3},
        {0x6D84, "bootloader", "QJV4", 3},
        {0x6D84, "bootloader", "ZWD6M", 4},
        {0x6D84, "bootloader", "QJV8X", 5},
        {0x6D84, "bootloader", "QJV8H", 6},
        {0x6D84, "bootloader", "ZWD8H9", 6},
        {0x6D84, "bootloader", "", 3},
        {0x6D84, "bootloader", "QJV", 3},
        {0x6D3B, "IBIS SERIES DFU", "", 7},
        {0x6D3B, "WBJ89 Update", "WBJ09", 7},
        {0x6D94, "Midge DFU", "VHZ32A", 8},
        {0x6D94, "Midge DFU", "QZ32A", 9},
        {0x6D94, "Midge DFU", "VHZ3", 0},
        {0x6DA8, "Kestrel Update", "", 10},
        {0x6DC9, "Osprey DFU", "", 11},
        {0x6DDF, "JPQ BOOT", "", 12},
        {0x6DDF, "JPQ Boot", "", 0},        // exact case
        {0x6DA9, "Kestrel Update", "", 0},  // wrong product id
        {0x6DAB, "Kestrel C", "QJV8M1", 0}, // normal mode: recognised, no page
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String::toHexString (c.productId) + " " + c.product + " " + c.serial);
        EXPECT_EQ (BootDeviceScan::selectorIdFor (c.productId, c.product, c.serial), c.selectorId);

        // A fresh scan per row, since a scan that has already seen a device reports nothing for it
        // again.
        BootDeviceScan scan;
        const auto outcome = scan.scan (listOf ({device (c.productId, c.product, c.serial)}));
        // Recognition is checked without the serial, and a scan passes on a selector only for a
        // recognised device, so unrecognised rows expect 0 from the scan even where the lookup
        // alone gives one.
        const bool known = BootDeviceScan::isKnownDevice (device (c.productId, c.product));
        EXPECT_EQ (outcome.selectorId, known ? c.selectorId : 0);
    }
}

TEST (BootDeviceScan, ProductCodeGivesTheProductIdText)
{
    // A serial prefix picks the text, for example QJV6M gives 6daa and JPQ24 gives 6de1; matching
    // is case sensitive, QJV8H without the M gives nothing, and an empty serial gives an empty
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"QJV4M123", "6da9"}, {"ZWD4M", "6da9"},   {"QJV6M", "6daa"},  {"ZWD6M1", "6daa"}, {"QJV8M77", "6dab"},
        {"ZWD8M", "6dab"},    {"QJV8HM1", "6dbd"}, {"ZWD8HM", "6dbd"}, {"JPQ230", "6de0"}, {"JPQ24", "6de1"},
        {"JPQ26X", "6de2"},   {"JPQ25", ""},       {"QJV8H1", ""},     {"qjv4m", ""},      {"", ""},
    };

    for (auto& [serial, text] : cases)
        EXPECT_EQ (BootDeviceScan::productIdTextFor (serial), text) << serial;

    // A normal-mode Kestrel is only recorded: no page, but its product id text.
    BootDeviceScan scan;
    // The serial starts with QJV8HM, hence 6dbd, and the scan keeps the full serial.
    const auto outcome = scan.scan (listOf ({device (0x6DBD, "Kestrel D", "QJV8HM0042")}));
    EXPECT_EQ (outcome.selectorId, 0);
    EXPECT_EQ (outcome.productIdText, "6dbd");
    EXPECT_EQ (scan.getSerialNumber(), "QJV8HM0042");
}

TEST (BootDeviceScan, RecognitionByNameTextFormAndVendor)
{
    EXPECT_TRUE (BootDeviceScan::isKnownDevice (device (0x6D77, "HeronA", "", "KORVALIS")));
    // The manufacturer counts: the same id and name from another manufacturer is not recognised.
    EXPECT_FALSE (BootDeviceScan::isKnownDevice (device (0x6D77, "HeronA", "", "Acme")));
    EXPECT_TRUE (BootDeviceScan::isKnownDevice (device (0x6D67, "Wern B", "", "KORVALIS")));
    // The name is compared as written, so one trailing space passes while two do not.
    EXPECT_TRUE (BootDeviceScan::isKnownDevice (device (0x6D3C, "Ibis ", "")));
    EXPECT_FALSE (BootDeviceScan::isKnownDevice (device (0x6D3C, "Ibis  ", "")));
    EXPECT_FALSE (BootDeviceScan::isKnownDevice (mouse()));

    // A device of another vendor that copies a boot loader's name and ids is not ours.
    const auto impostor = device (0x6D84, "bootloader", "QJV8H", "KORVALIS", 0x1234);
    EXPECT_FALSE (BootDeviceScan::isKnownDevice (impostor));

    BootDeviceScan scan;
    const auto outcome = scan.scan (listOf ({mouse(), impostor}));
    EXPECT_EQ (outcome.selectorId, 0);
    EXPECT_FALSE (outcome.resetSelector); // nothing of ours arrived, so nothing is reset
    // After a scan with no recognised device the mark is 2 and isKnownDevicePresent(2) is false;
    // the arrival test expects mark 1 and true instead.
    EXPECT_EQ (scan.getKnownDeviceMark(), 2);
    EXPECT_FALSE (scan.isKnownDevicePresent (2));
}

TEST (BootDeviceScan, EachAppearanceIsHandledOnce)
{
    BootDeviceScan scan;
    const auto boot = device (0x6DA8, "Kestrel Update", "QJV6M5");

    // No device at start: the selector is left as the user set it.
    EXPECT_FALSE (scan.scan ({}).resetSelector);
    EXPECT_FALSE (scan.scan ({}).resetSelector);

    // The mouse is skipped; the text comes from the serial QJV6M5, and the scan records the boot
    // device's vendor, id and name.
    const auto arrived = scan.scan (listOf ({mouse(), boot}));
    EXPECT_EQ (arrived.selectorId, 10);
    EXPECT_EQ (arrived.productIdText, "6daa");
    EXPECT_EQ (scan.getKnownDeviceMark(), 1);
    EXPECT_TRUE (scan.isKnownDevicePresent (2));
    EXPECT_EQ (scan.getVendorId(), maker);
    EXPECT_EQ (scan.getProductId(), 0x6DA8);
    EXPECT_EQ (scan.getProductName(), "Kestrel Update");

    // Five rescans of the same list each report no selector, no reset and no text, so the outcome
    // fires on arrival only.
    for (int i = 0; i < 5; ++i)
    {
        const auto again = scan.scan (listOf ({mouse(), boot}));
        EXPECT_EQ (again.selectorId, 0);
        EXPECT_FALSE (again.resetSelector);
        EXPECT_TRUE (again.productIdText.isEmpty());
    }

    // Unplugged: one reset, then quiet; plugged again: selected again.
    EXPECT_TRUE (scan.scan (listOf ({mouse()})).resetSelector);
    EXPECT_FALSE (scan.scan (listOf ({mouse()})).resetSelector);
    EXPECT_FALSE (scan.scan ({}).resetSelector);
    // After the removal the two armed counters read 1 and 2, and the next arrival swaps them to 2
    // and 1.
    EXPECT_EQ (scan.getArrivalArmed(), 1);
    EXPECT_EQ (scan.getRemovalArmed(), 2);
    EXPECT_EQ (scan.scan (listOf ({boot})).selectorId, 10);
    EXPECT_EQ (scan.getArrivalArmed(), 2);
    EXPECT_EQ (scan.getRemovalArmed(), 1);
}

TEST (BootDeviceScan, SeveralDevicesInOneScan)
{
    {
        BootDeviceScan scan;
        const auto outcome =
            scan.scan (listOf ({device (0x6DA8, "Kestrel Update", "QJV4M1"), device (0x6DDF, "JPQ BOOT", "JPQ24A")}));
        // With two recognised devices the later one wins: its selector 12, its text from JPQ24A
        // and its name replace the Kestrel's.
        EXPECT_EQ (outcome.selectorId, 12);
        EXPECT_EQ (outcome.productIdText, "6de1");
        EXPECT_EQ (scan.getProductName(), "JPQ BOOT");
    }
    {
        // A later device that selects nothing keeps the earlier selection; the Ibis serial is handed on.
        BootDeviceScan scan;
        const auto outcome =
            scan.scan (listOf ({device (0x6D3B, "WBJ89 Update", "WBJ09X"), device (0x6D94, "Midge DFU", "ABC")}));
        EXPECT_EQ (outcome.selectorId, 7);
        EXPECT_TRUE (outcome.hasIbisSerialNumber);
        EXPECT_EQ (outcome.ibisSerialNumber, "WBJ09X");
        // The serial getter follows the last device in the list even though that device selected
        // nothing.
        EXPECT_EQ (scan.getSerialNumber(), "ABC");
    }
}
