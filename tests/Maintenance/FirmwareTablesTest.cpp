/*
 * Checks FirmwareTables on description text and list replies. It covers parsing a description with
 * either line end, reading hex and decimal numbers, and storing Heron A–C's second piece as an
 * alternate image where other models store one image per part. It also covers refusing whole any
 * entry the tables cannot hold, keeping only the version of an entry without a description, and
 * reading JSON list replies by member name.
 */
#include <gtest/gtest.h>

#include "FirmwareSamples.h"

#include <climits>

using namespace FirmwareSamples;

namespace
{
// Seeds 1 and 2 give two different one-block images of 2048 hex characters each.
const juce::String blockA = hexOf (imageBytes (1, 1)), blockB = hexOf (imageBytes (1, 2));

// Builds a list entry with the given id and a fixed version.
FirmwareTables::ListEntry entry (int id)
{
    FirmwareTables::ListEntry e;
    e.idText = juce::String (id);
    e.version = "V1.2.3.4";
    return e;
}
} // namespace

TEST (FirmwareTables, DescriptionLinesParseWithEitherLineEnd)
{
    for (auto* lineEnd : {"\n", "\r\n"})
    {
        // CR and LF are spelled out so the trace prints readably.
        SCOPED_TRACE (juce::String (lineEnd).replace ("\r", "CR").replace ("\n", "LF"));
        const auto d = FirmwareTables::parseDescription (
            description (0x6DCC, 0x6D67, {0x1234, 0xBEEF}, {blockA, blockB}, lineEnd));
        EXPECT_EQ (d.bootVendorId, 0x6DCC);
        EXPECT_EQ (d.bootProductId, 0x6D67);
        EXPECT_EQ (d.partCount, 2);
        EXPECT_EQ (d.partCodes, (juce::Array<juce::uint16>{0x1234, 0xBEEF}));
        ASSERT_EQ (d.pieces.size(), 2);
        EXPECT_EQ (d.pieces[0], blockA);
        EXPECT_EQ (d.pieces[1], blockB);
    }

    struct Value
    {
        const char* text;
        int hex, decimal;
    };
    // The cases show how each reader treats text. `hexValue` skips characters that are not hex
    // digits and keeps the low 16 bits ("123456789" gives 0x6789, "-3" gives 3). `decimalValue`
    // reads a leading signed number, stops at the first non-digit ("6d67" gives 6, "0x6DCC" gives
    // 0) and clamps at `INT_MAX`.
    const Value values[] = {
        {"0x6DCC", 0x6DCC, 0},
        {"6d67", 0x6D67, 6},
        {" 12abc", 0x2ABC, 12},
        {"", 0, 0},
        {"-3", 3, -3},
        {"123456789", 0x6789, 123456789},
        {"99999999999", 0x9999, INT_MAX},
    };
    for (auto& v : values)
    {
        EXPECT_EQ (FirmwareTables::hexValue (v.text), v.hex) << v.text;
        EXPECT_EQ (FirmwareTables::decimalValue (v.text), v.decimal) << v.text;
    }
}

TEST (FirmwareTables, HeronABCKeepAnAlternateImageOthersOneImagePerPart)
{
    const auto text = description (0x6DCC, 0x6D84, {0x11, 0x22}, {blockA, blockB});
    juce::String why;

    // Heron B is given an empty pid text and Kestrel "6dab", matching the samples' `pidText`.
    FirmwareTables heron (DeviceModel::heronB, {});
    ASSERT_TRUE (heron.add (entry (4), FirmwareTables::parseDescription (text), why)) << why;
    // The same two-piece text yields one part with an alternate image for Heron B, but two parts
    // and two stored images for Kestrel. `partCode (1)` is still 0x22 for the Heron.
    EXPECT_EQ (heron.getFirmwarePartCount(), 1);
    EXPECT_EQ (heron.image (4, 0), blockA);
    EXPECT_EQ (heron.alternateImage (4, 0), blockB);
    EXPECT_EQ (heron.partCode (1), 0x22);

    FirmwareTables kestrel (DeviceModel::kestrel, "6dab");
    ASSERT_TRUE (kestrel.add (entry (4), FirmwareTables::parseDescription (text), why)) << why;
    EXPECT_EQ (kestrel.getFirmwarePartCount(), 2);
    EXPECT_EQ (kestrel.image (4, 0), blockA);
    EXPECT_EQ (kestrel.image (4, 1), blockB);
    EXPECT_EQ (kestrel.getStoredImageCount(), 2);
    EXPECT_EQ (kestrel.bootVendorIdOf (4), 0x6DCC);
    EXPECT_EQ (kestrel.bootProductIdOf (4), 0x6D84);
}

TEST (FirmwareTables, EntriesTheTablesCannotHoldAreRefusedWhole)
{
    struct Case
    {
        const char* what;
        int id;
        juce::String text;
        bool stored;
    };
    const auto good = description (0x6DCC, 0x6DA8, {1}, {blockA});
    juce::StringArray pieces;
    // Seventeen parts, each with a whole piece, so that the part count alone causes the refusal.
    for (int i = 0; i < 17; ++i)
        pieces.add (blockA);
    const auto seventeenParts = description (0x6DCC, 0x6DA8, std::vector<int> (17, 1), pieces);
    // Ids 1 to 999 are accepted, but id 999 holds one part and not two, so the limit depends on
    // the id and the part count together. Bad, short or missing pieces and impossible part counts
    // are refused as well.
    const Case cases[] = {
        {"a good entry", 7, good, true},
        {"id 0", 0, good, false},
        {"id past the table", 1000, good, false},
        {"the last id with one part", 999, good, true},
        {"the last id with two parts", 999, description (0x6DCC, 0x6DA8, {1, 2}, {blockA, blockB}), false},
        {"more parts than report ids", 7, seventeenParts, false},
        {"an image that is not whole blocks", 7, description (0x6DCC, 0x6DA8, {1}, {blockA + "00"}), false},
        {"an image with a character that is not hexadecimal", 7,
         description (0x6DCC, 0x6DA8, {1}, {blockA.replaceSection (10, 1, "Z")}), false},
        {"a second part missing", 7, description (0x6DCC, 0x6DA8, {1, 2}, {blockA}), false},
        {"a part count beyond the table", 7, "a\nb\nv:1\np:2\n\n\nparts:5000\n", false},
        {"a negative part count", 7, "a\nb\nv:1\np:2\n\n\nparts:-2\n", false},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh table per case, so the counts below reflect this single `add` alone.
        FirmwareTables tables (DeviceModel::kestrel, {});
        juce::String why;
        EXPECT_EQ (tables.add (entry (c.id), FirmwareTables::parseDescription (c.text), why), c.stored) << why;
        EXPECT_EQ (tables.getFirmwareCount(), c.stored ? 1 : 0);
        // A refused entry leaves no images behind.
        EXPECT_EQ (tables.getStoredImageCount() > 0, c.stored);
    }
}

TEST (FirmwareTables, AnEntryWithoutDescriptionKeepsItsVersionOnly)
{
    FirmwareTables tables (DeviceModel::kestrel, {});
    juce::String why;
    // Empty description text is still accepted: the version is listed, with no parts and no
    // images.
    ASSERT_TRUE (tables.add (entry (3), FirmwareTables::parseDescription ({}), why));
    EXPECT_EQ (tables.getFirmwareVersions(), juce::StringArray ("V1.2.3.4"));
    EXPECT_EQ (tables.getFirmwarePartCount(), 0);
    EXPECT_EQ (tables.getStoredImageCount(), 0);
}

TEST (FirmwareTables, ListRepliesAreReadByMemberName)
{
    juce::Array<FirmwareTables::ListEntry> entries;
    // A JSON object that is not an array, and HTML, are both refused, and `entries` is left empty.
    EXPECT_FALSE (FirmwareTables::parseList (R"({"id": 1})", entries));
    EXPECT_FALSE (FirmwareTables::parseList ("<!DOCTYPE html>", entries));
    EXPECT_TRUE (entries.isEmpty());

    // The cases show that an id written as a number or as a string both become `idText`. The
    // SHA-256 is read in lower case, and missing members give empty strings and a size of -1.
    ASSERT_TRUE (FirmwareTables::parseList (
        R"([{"version": "V1.0.4", "id": 12, "firmware": {"url": "https://h/a+b", "size": 4100, "sha256": "AB12"}},
            {"id": "13"}])",
        entries));
    ASSERT_EQ (entries.size(), 2);
    EXPECT_EQ (entries[0].idText, "12");
    EXPECT_EQ (entries[0].version, "V1.0.4");
    EXPECT_EQ (entries[0].url, "https://h/a+b");
    EXPECT_EQ (entries[0].size, 4100);
    EXPECT_EQ (entries[0].sha256, "ab12");
    EXPECT_EQ (entries[1].idText, "13");
    EXPECT_EQ (entries[1].version, "");
    EXPECT_EQ (entries[1].url, "");
    EXPECT_EQ (entries[1].size, -1);
}
