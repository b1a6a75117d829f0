/*
 * Tests the preset file format and the way its values load into settings blocks. A file is the
 * model's name followed by each value as decimal text, with every string ending in a NUL byte.
 * PresetFile::encode and PresetFile::decode must round-trip for every model, and each model has
 * its own written form for bytes from 0x80. Decoding refuses files with the wrong name, an exact
 * count it cannot take, or bad numbers. A shorter file sets only its own values when loaded
 * through PresetValues::put. Other tests cover the Pipit channel offset, target file naming, how
 * writes replace or fail, and random mutation of files.
 */
#include <gtest/gtest.h>

#include "../Link/TestRandom.h"
#include "Account/Model/PresetFile.h"
#include "MessagePump.h"
#include "PresetSamples.h"

namespace
{
// Each string is followed by a NUL, so {"Midge"} gives six bytes.
juce::MemoryBlock bytesOf (std::initializer_list<const char*> strings)
{
    juce::MemoryOutputStream out;
    for (auto* s : strings)
    {
        out.write (s, strlen (s));
        out.writeByte (0);
    }
    return out.getMemoryBlock();
}

std::optional<std::vector<int>> decode (int id, const juce::MemoryBlock& b)
{
    return PresetFile::decode (id, b.getData(), b.getSize());
}

// A whole preset of the model under another stored name.
juce::MemoryBlock namedFile (const char* name, int id)
{
    juce::MemoryOutputStream out;
    out.write (name, strlen (name));
    out.writeByte (0);
    // Values are written as decimal text, each ending in a NUL, the same layout the name uses.
    for (auto v : samplePreset (id))
    {
        out << juce::String (v);
        out.writeByte (0);
    }
    return out.getMemoryBlock();
}

// Writes the name "Midge" followed by valueCount copies of one value text; a whole Midge preset is
// 27 values.
juce::MemoryBlock midgeFileWith (int valueCount, const char* value = "0")
{
    std::vector<const char*> strings{"Midge"};
    for (int i = 0; i < valueCount; ++i)
        strings.push_back (value);
    juce::MemoryOutputStream out;
    for (auto* s : strings)
    {
        out.write (s, strlen (s));
        out.writeByte (0);
    }
    return out.getMemoryBlock();
}
} // namespace

TEST (PresetFile, AllZeroMidgeIsTheNameAndTwentySevenZeroStrings)
{
    const auto bytes = PresetFile::encode (DeviceModel::midge, std::vector<int> (27, 0));
    // The size is 5 name bytes, plus the name's NUL, plus 27 × (the digit "0" and a NUL), which
    // comes to 6 + 54 = 60.
    ASSERT_EQ (bytes.getSize(), 60u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*)bytes.getData(), 5), "Midge");
    for (size_t i = 5; i < 60; ++i)
        EXPECT_EQ ((char)bytes[i], (i - 5) % 2 == 0 ? '\0' : '0') << i;
}

TEST (PresetFile, EveryModelReadsBackWhatItWrites)
{
    // Model ids run from 1 to modelCount inclusive.
    for (int id = 1; id <= DeviceModel::modelCount; ++id)
    {
        SCOPED_TRACE (DeviceModel::keyOf (id));
        auto values = samplePreset (id);
        // A byte from 0x80 on comes back where the model writes negative values.
        values.back() = id == DeviceModel::ibisSeries || id == DeviceModel::osprey || id == DeviceModel::pipit ||
                                id == DeviceModel::kestrel
                            ? 127
                            : 0x80;
        // The last value is set to 127 for Ibis, Osprey, Pipit and Kestrel, and to 0x80 for every
        // other model, before the encode and decode round trip.
        const auto read = decode (id, PresetFile::encode (id, values));
        ASSERT_TRUE (read.has_value());
        EXPECT_EQ (*read, values);
    }
}

// An all-zero preset whose last value is 0x80 is written as "-128" by Midge, Heron B and Wren B,
// and as "0" by Pipit, Osprey, Ibis and Kestrel.
TEST (PresetFile, HighBytesAreWrittenInTheModelsForm)
{
    struct Case
    {
        int id;
        const char* written;
    };
    const Case cases[] = {{DeviceModel::midge, "-128"}, {DeviceModel::heronB, "-128"}, {DeviceModel::wrenB, "-128"},
                          {DeviceModel::pipit, "0"},    {DeviceModel::osprey, "0"},    {DeviceModel::ibisSeries, "0"},
                          {DeviceModel::kestrel, "0"}};
    for (auto& c : cases)
    {
        auto values = std::vector<int> ((size_t)PresetValues::count (c.id), 0);
        values.back() = 0x80;
        const auto bytes = PresetFile::encode (c.id, values);
        // Dropping the final NUL makes the text after the last remaining NUL the last value, so
        // "...\0-128\0" yields "-128".
        const std::string all ((const char*)bytes.getData(), bytes.getSize() - 1);
        EXPECT_EQ (all.substr (all.rfind ('\0') + 1), c.written) << DeviceModel::keyOf (c.id);
    }
}

TEST (PresetFile, RefusesFilesThatAreNotWholePresetsOfTheModel)
{
    struct Case
    {
        const char* what;
        int id;
        juce::MemoryBlock bytes;
    };
    // The same Heron A file is refused when read as Heron B and accepted when read as Heron A, so
    // decoding checks the exact stored model name.
    auto heronA = PresetFile::encode (DeviceModel::heronA, samplePreset (DeviceModel::heronA));
    auto pipitChannel16 = samplePreset (DeviceModel::pipit);
    // A file's channel counts from 0, so 16 here would be channel 17.
    pipitChannel16[30] = 16;
    auto colour16 = samplePreset (DeviceModel::kestrel);
    // samplePreset keeps Kestrel positions 0–4 below 16, so 16 at position 0 lies outside that
    // field.
    colour16[0] = 16;
    // The name must match the model whole, and every value must be plain decimal text with no
    // blanks, letters or empty strings. Values of -129 and 300 are refused while -128 is accepted.
    // Kestrel is refused when one value short of its count, whereas other models take shorter
    // files in the next test.
    const Case cases[] = {
        {"another Heron", DeviceModel::heronB, heronA},
        {"another model", DeviceModel::midge,
         PresetFile::encode (DeviceModel::midgeTwo, samplePreset (DeviceModel::midgeTwo))},
        {"a Midge name on a Midge+", DeviceModel::midgeTwo, namedFile ("Midge", DeviceModel::midgeTwo)},
        {"an empty name", DeviceModel::midge, namedFile ("", DeviceModel::midge)},
        {"a name with more after it", DeviceModel::midge, namedFile ("Midge+", DeviceModel::midge)},
        {"empty", DeviceModel::midge, {}},
        {"name only", DeviceModel::midge, bytesOf ({"Midge"})},
        {"one value too many", DeviceModel::midge, midgeFileWith (28)},
        {"far too long", DeviceModel::midge, midgeFileWith (4000)},
        {"Kestrel short of a whole scene buffer", DeviceModel::kestrel,
         PresetFile::encode (DeviceModel::kestrel,
                             std::vector<int> ((size_t)PresetValues::count (DeviceModel::kestrel) - 1, 0))},
        {"value beyond a byte", DeviceModel::midge, midgeFileWith (27, "300")},
        {"value below a byte", DeviceModel::midge, midgeFileWith (27, "-129")},
        {"not a number", DeviceModel::midge, midgeFileWith (27, "a")},
        {"trailing letter", DeviceModel::midge, midgeFileWith (27, "1a")},
        {"blank before", DeviceModel::midge, midgeFileWith (27, " 1")},
        {"empty value", DeviceModel::midge, midgeFileWith (27, "")},
        {"Pipit channel 17", DeviceModel::pipit, PresetFile::encode (DeviceModel::pipit, pipitChannel16)},
        {"Kestrel colour off the palette", DeviceModel::kestrel, PresetFile::encode (DeviceModel::kestrel, colour16)},
    };
    for (auto& c : cases)
        EXPECT_FALSE (decode (c.id, c.bytes).has_value()) << c.what;

    EXPECT_TRUE (decode (DeviceModel::midge, midgeFileWith (27, "-128")).has_value());
    EXPECT_TRUE (decode (DeviceModel::heronA, heronA).has_value());
    EXPECT_TRUE (decode (DeviceModel::midgeTwo, namedFile ("Midge+", DeviceModel::midgeTwo)).has_value());
}

// Each case seeds fresh blocks with samplePreset and reads them back as the baseline. It then
// decodes a file of c.values ones and loads it. Positions the file covers must read 1 and the rest
// must keep their baseline. The one exception is inRangeAt, which must read inRange; it stays at
// -1 for Pipit and Heron C, so there is no exception for those two.
TEST (PresetFile, AShorterFileSetsItsValuesAndLeavesTheOtherBytes)
{
    struct Case
    {
        int id, values;
        int inRangeAt = -1, inRange = 0; // a value the load brings into range as it takes the file's 1s
    };
    // The Midge and Midge+ presets that New makes are five values short; a Pipit file may stop before
    // the keyboard channel. A joystick's pitch bend is at most 128: a Midge's 1 + 128 x 1 is kept at
    // 128, a Midge+ controller beside its pitch-bend flag at 0.
    for (auto c : {Case{DeviceModel::midge, 22, 2, 0}, Case{DeviceModel::midgeTwo, 96, 76, 0},
                   Case{DeviceModel::pipit, 20}, Case{DeviceModel::heronC, 1}})
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.id));
        SettingsStores blocks;
        // put reports success as a bool, and the test stops here if the seed preset does not load.
        ASSERT_TRUE (PresetValues::put (c.id, blocks, samplePreset (c.id)));
        const auto before = PresetValues::take (c.id, blocks);

        const std::vector<int> shorter ((size_t)c.values, 1);
        const auto read = decode (c.id, PresetFile::encode (c.id, shorter));
        ASSERT_TRUE (read.has_value());
        ASSERT_TRUE (PresetValues::put (c.id, blocks, *read));
        const auto after = PresetValues::take (c.id, blocks);
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ (after[i], (int)i == c.inRangeAt ? c.inRange
                                 : i < shorter.size()  ? 1
                                                       : before[i])
                << "value " << i;
    }
}

// The block stores the Pipit channel one higher than the file does, so file channel 0 becomes 1 in
// the block and 15 becomes 16. take converts it back.
TEST (PresetFile, PipitChannelIsCountedFromZeroInFilesAndFromOneInTheBlock)
{
    SettingsStores blocks;
    auto& pipit = blocks.get<PipitBlock>();
    auto values = samplePreset (DeviceModel::pipit);
    for (int channel : {0, 15})
    {
        values[30] = channel;
        ASSERT_TRUE (PresetValues::put (DeviceModel::pipit, blocks, values));
        EXPECT_EQ (pipit[30], channel + 1);
        EXPECT_EQ (PresetValues::take (DeviceModel::pipit, blocks)[30], channel);
    }
    // Byte 50 is the page's own.
    pipit[50] = 9;
    // put leaves byte 50 at the 9 set directly in the block.
    ASSERT_TRUE (PresetValues::put (DeviceModel::pipit, blocks, values));
    EXPECT_EQ (pipit[50], 9);
}

// targetFor appends the model's extension even when the name already ends with it, so "x.Pipit"
// becomes "x.Pipit.Pipit". Heron D's extension is "HeronD".
TEST (PresetFile, ExtensionIsAlwaysAppended)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);
    EXPECT_EQ (PresetFile::targetFor (folder.getChildFile ("x"), DeviceModel::pipit).getFileName(), "x.Pipit");
    EXPECT_EQ (PresetFile::targetFor (folder.getChildFile ("x.Pipit"), DeviceModel::pipit).getFileName(),
               "x.Pipit.Pipit");
    EXPECT_EQ (PresetFile::targetFor (folder.getChildFile ("x.Midge"), DeviceModel::midge).getFileName(),
               "x.Midge.Midge");
    EXPECT_EQ (PresetFile::targetFor (folder.getChildFile ("x"), DeviceModel::kestrel).getFileName(), "x.Kestrel");
    EXPECT_EQ (PresetFile::targetFor (folder.getChildFile ("x"), DeviceModel::heronD).getFileName(), "x.HeronD");
}

// A write over an existing file replaces it. Afterwards the folder holds exactly one entry whether
// or not hidden files are counted, so nothing extra is left beside the target.
TEST (PresetFile, WriteReplacesWholeOrReportsAndLeavesNothingBehind)
{
    TempFolder temp;
    const auto target = temp.folder.getChildFile ("a.Midge");
    ASSERT_TRUE (target.replaceWithText ("old"));
    const auto values = samplePreset (DeviceModel::midge);
    ASSERT_TRUE (PresetFile::write (target, DeviceModel::midge, values).wasOk());
    EXPECT_EQ (PresetFile::read (target, DeviceModel::midge), values);
    EXPECT_EQ (
        temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
        1);
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);

    // A folder that cannot be written to: the failure is reported and the old file stays.
    const auto locked = temp.folder.getChildFile ("locked");
    ASSERT_TRUE (locked.createDirectory().wasOk());
    const auto kept = locked.getChildFile ("b.Midge");
    ASSERT_TRUE (kept.replaceWithText ("old"));
    ASSERT_TRUE (locked.setReadOnly (true));
    // If the probe file can still be created, the process can write to the read-only folder, and
    // the failure checks are skipped.
    if (!locked.getChildFile ("probe").create().wasOk()) // root may write anywhere
    {
        EXPECT_TRUE (PresetFile::write (kept, DeviceModel::midge, values).failed());
        EXPECT_EQ (kept.loadFileAsString(), "old");
        EXPECT_EQ (locked.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    }
    // Write permission is restored whether or not the probe ran.
    locked.setReadOnly (false);

    // Writing into a folder that does not exist fails, and so does writing two values for a Midge.
    EXPECT_TRUE (PresetFile::write (temp.folder.getChildFile ("missing/c.Midge"), DeviceModel::midge, values).failed());
    EXPECT_TRUE (PresetFile::write (target, DeviceModel::midge, {1, 2}).failed());
}

// Mutated files of every model: decoding never reads past the file (sanitizer builds) and gives
// either a preset's values (all of them, or its first ones) that load as they are, or nothing.
TEST (PresetFile, MutatedFilesOfEveryModelAreWholeOrRefused)
{
    // Every model in turn draws from this one generator, which is created with 20.
    TestRandom random (20);
    for (int id = 1; id <= DeviceModel::modelCount; ++id)
    {
        SCOPED_TRACE (DeviceModel::keyOf (id));
        const auto original = PresetFile::encode (id, samplePreset (id));
        int accepted = 0;
        for (int round = 0; round < 300; ++round)
        {
            juce::MemoryBlock b (original);
            // Each round applies one to four edits to a fresh copy of the model's encoded sample.
            const int edits = 1 + random.nextInt (4);
            for (int e = 0; e < edits; ++e)
            {
                // The kinds are: 0 overwrites one byte, 1 removes one to eight bytes, 2 inserts a
                // digit, and anything else truncates the buffer to a random length. On an empty
                // buffer, kinds 0 and 1 fall through to truncation.
                const int kind = random.nextInt (4);
                // at can equal the size, so an inserted digit may land at the very end; overwrite
                // and removal clamp it to the last byte.
                const int at = random.nextInt ((int)b.getSize() + 1);
                if (kind == 0 && b.getSize() > 0)
                    b[(size_t)juce::jmin (at, (int)b.getSize() - 1)] = (char)random.nextInt (256);
                else if (kind == 1 && b.getSize() > 0)
                    b.removeSection ((size_t)juce::jmin (at, (int)b.getSize() - 1), (size_t)(1 + random.nextInt (8)));
                else if (kind == 2)
                {
                    const char digit = (char)('0' + random.nextInt (10));
                    b.insert (&digit, 1, (size_t)at);
                }
                else
                    b.setSize ((size_t)random.nextInt ((int)b.getSize() + 1));
            }

            SettingsStores blocks;
            const auto read = decode (id, b);
            // An accepted decode must load, must read back at least as many values as it gave, and
            // must load again unchanged.
            if (read.has_value())
            {
                ++accepted;
                ASSERT_TRUE (PresetValues::put (id, blocks, *read));
                const auto taken = PresetValues::take (id, blocks);
                ASSERT_LE (read->size(), taken.size());
                // Loaded values are kept in their fields' ranges: what was loaded loads again unchanged.
                ASSERT_TRUE (PresetValues::put (id, blocks, taken));
                EXPECT_EQ (PresetValues::take (id, blocks), taken);
            }
        }
        // At least one of the 300 mutated files of each model must be refused.
        EXPECT_LT (accepted, 300);
    }
}
