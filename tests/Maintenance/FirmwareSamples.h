/*
 * Sample data for the firmware tests, built in a fixed way from small numbers. `imageBytes` makes
 * repeatable image bytes, `hexOf` turns them into upper-case hex, and `description` wraps that hex
 * in the line layout of a firmware description. `controllers` lists each model with its normal and
 * boot-loader HID identities. `tablesFor` chains these together: image bytes to hex, hex to
 * description, description to `parseDescription`, and that into one `FirmwareTables` entry.
 */
#pragma once

#include "Maintenance/Model/FirmwareTables.h"
#include "Link/DeviceModel.h"
#include "juce_hid/hid/DeviceInfo.h"

#include <vector>

namespace FirmwareSamples
{
using Bytes = std::vector<juce::uint8>;

// Bytes that differ from block to block and part to part.
inline Bytes imageBytes (int blocks, int seed)
{
    // Each block is 1024 bytes.
    Bytes bytes ((size_t)blocks * 1024);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (juce::uint8) ((i * 31 + (size_t)seed * 17 + i / 1024) & 0xFF);
    return bytes;
}

inline juce::String hexOf (const Bytes& bytes)
{
    // A group size of 0 puts no spaces between bytes, giving one unbroken hex string.
    return juce::String::toHexString (bytes.data(), (int)bytes.size(), 0).toUpperCase();
}

// A firmware description as the service hands it out: the image section spread over lines.
inline juce::String description (int bootVid, int bootPid, const std::vector<int>& partCodes,
                                 const juce::StringArray& pieces, const char* lineEnd = "\n")
{
    juce::String text;
    auto line = [&] (const juce::String& l) { text << l << lineEnd; };
    line ("KORVALIS firmware");
    line ("build 7");
    // The vendor id carries a "0x" prefix and the product id none, so both hex forms reach the
    // parser.
    line ("vid:0x" + juce::String::toHexString (bootVid));
    line ("pid:" + juce::String::toHexString (bootPid));
    // Two placeholder lines keep "parts:" at its fixed line.
    line ("-");
    line ("-");
    line ("parts:" + juce::String ((int)partCodes.size()));
    for (size_t i = 0; i < partCodes.size(); ++i)
        line ("code" + juce::String ((int)i) + "/" + juce::String::toHexString (partCodes[i]));
    // Pieces are joined by "=" and split in half over two lines, the second with no line end. Two
    // 2048-character pieces give 4097 characters and half = 2048, so the first line is exactly the
    // first piece and the second line starts with "=".
    const auto section = pieces.joinIntoString ("=");
    const int half = section.length() / 2;
    line (section.substring (0, half));
    text << section.substring (half);
    return text;
}

// `bootPid` is the boot id written into the description, which need not equal `boot`'s product id.
// `pidText` is passed to `FirmwareTables`, and `parts` is the number of images per entry.
struct Controller
{
    int modelId;
    const char* pidText;
    hid::DeviceInfo normal, boot;
    int bootPid;
    int parts;
};

inline hid::DeviceInfo hidDevice (const char* path, int pid, const char* product, const char* serial = "")
{
    // Every sample device carries vendor 0x6DCC and manufacturer "KORVALIS"; `serial` defaults to
    // empty.
    return {path, 0x6DCC, (juce::uint16)pid, serial, 0x100, "KORVALIS", product};
}

// One controller of every model that has firmware, in normal mode and as its boot loader.
inline std::vector<Controller> controllers()
{
    using M = DeviceModel;
    // Heron B's boot device sits at 0x6D67 while its listed boot id is 0x6D84. Every other entry
    // lists its boot device's own product id. Only Ibis and Kestrel have two parts.
    return {
        {M::wrenB, "", hidDevice ("/n/wrenb", 0x6D58, "Wren B"), hidDevice ("/b/wrenb", 0x6D67, "Wren B"), 0x6D67, 1},
        {M::wrenA, "", hidDevice ("/n/wrena", 0x6D82, "Wren A"), hidDevice ("/b/wrena", 0x6D67, "bootloader"), 0x6D67,
         1},
        {M::heronA, "", hidDevice ("/n/herona", 0x6D77, "HeronA"), hidDevice ("/b/herona", 0x6D84, "bootloader"),
         0x6D84, 1},
        {M::heronB, "", hidDevice ("/n/heronb", 0x6D78, "HeronB"),
         hidDevice ("/b/heronb", 0x6D67, "KORVALIS DFU Device"), 0x6D84, 1},
        {M::heronC, "", hidDevice ("/n/heronc", 0x6D79, "HeronC"), hidDevice ("/b/heronc", 0x6D84, "bootloader"),
         0x6D84, 1},
        {M::heronD, "", hidDevice ("/n/herond", 0x6D8A, "HeronD"), hidDevice ("/b/herond", 0x6D84, "bootloader"),
         0x6D84, 1},
        {M::ibisSeries, "6d3c", hidDevice ("/n/ibis", 0x6D3C, "Ibis"), hidDevice ("/b/ibis", 0x6D3B, "IBIS SERIES DFU"),
         0x6D3B, 2},
        {M::midge, "", hidDevice ("/n/midge", 0x6D95, "Midge"), hidDevice ("/b/midge", 0x6D94, "Midge DFU"), 0x6D94, 1},
        {M::midgeTwo, "", hidDevice ("/n/midgep", 0x6D97, "Midge+"), hidDevice ("/b/midgep", 0x6D94, "Midge DFU"),
         0x6D94, 1},
        {M::kestrel, "6dab", hidDevice ("/n/kestrel", 0x6DAB, "Kestrel C"),
         hidDevice ("/b/kestrel", 0x6DA8, "Kestrel Update"), 0x6DA8, 2},
        {M::osprey, "6dca", hidDevice ("/n/osprey", 0x6DCA, "Osprey A"), hidDevice ("/b/osprey", 0x6DC9, "Osprey DFU"),
         0x6DC9, 1},
        {M::pipit, "6de0", hidDevice ("/n/pipit", 0x6DE0, "Pipit A"), hidDevice ("/b/pipit", 0x6DDF, "JPQ BOOT"),
         0x6DDF, 1},
    };
}

inline Controller controllerOf (int modelId)
{
    for (auto& c : controllers())
        if (c.modelId == modelId)
            return c;
    // An unlisted model falls back to the first entry, Wren B, instead of failing.
    return controllers().front();
}

// Tables holding one entry with `blocks` blocks per part; part p's bytes are imageBytes (blocks, p).
// Heron A, B and C get their alternate image as the second piece (seed 7).
inline FirmwareTables tablesFor (const Controller& c, int blocks = 2, int id = 5)
{
    FirmwareTables tables (c.modelId, c.pidText);
    // A model counts as Heron A–C when its id lies numerically between `heronA` and `heronC`.
    const bool heron = c.modelId >= DeviceModel::heronA && c.modelId <= DeviceModel::heronC;
    juce::StringArray pieces;
    std::vector<int> codes;
    // Heron A–C always get two pieces, whatever `parts` says. The second piece is their alternate
    // image, built with seed 7 instead of 1.
    for (int p = 0; p < (heron ? 2 : c.parts); ++p)
    {
        pieces.add (hexOf (imageBytes (blocks, heron && p == 1 ? 7 : p)));
        codes.push_back (0x1230 + p);
    }
    FirmwareTables::ListEntry entry;
    entry.idText = juce::String (id);
    entry.version = "V1.0.4.2";
    juce::String why;
    // The boot vendor is always 0x6DCC. `why` is dropped, so a refused entry leaves the tables
    // empty without any message.
    tables.add (entry, FirmwareTables::parseDescription (description (0x6DCC, c.bootPid, codes, pieces)), why);
    return tables;
}
} // namespace FirmwareSamples
