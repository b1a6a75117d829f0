/*
 * Compares the kit pages' name tables and the Ibis page's defaults against the lists in
 * ControllerNameLists. The first test walks each table entry by entry and checks that an index
 * just outside a table gives an empty string. The second uses putRecord and putNote to build the
 * expected Ibis default image, then compares it byte by byte with what IbisControls::writeDefaults
 * produces. The third sets a CC and then a program number in each Ibis control's record and checks
 * whether its caption breaks onto a second line.
 */
#include <gtest/gtest.h>

#include "ControllerNameLists.h"
#include "Pages/Heron/Model/HeronNames.h"
#include "Pages/Ibis/Model/IbisControls.h"
#include "Pages/Osprey/Model/OspreyNames.h"
#include "Pages/Pipit/Model/PipitNames.h"

namespace Lists = ControllerNameLists;

// Every name table of the kit pages, whole, against the controllers' own lists; one past each end is empty.
TEST (NameLists, EveryTableMatchesTheControllersList)
{
    for (int i = 0; i < (int)Lists::keyboardScales.size(); ++i)
    {
        EXPECT_EQ (PipitNames::scaleName (i), Lists::keyboardScales[(size_t)i]) << "Pipit scale " << i;
        EXPECT_EQ (OspreyNames::scaleName (i), Lists::keyboardScales[(size_t)i]) << "Osprey scale " << i;
    }
    // Heron scale values start at 1, so value v reads list entry v - 1, and scaleName (0) is
    // checked below as outside the table.
    for (int v = 1; v <= (int)Lists::heronScales.size(); ++v)
        EXPECT_EQ (HeronNames::scaleName (v), Lists::heronScales[(size_t)v - 1]) << "Heron scale " << v;
    for (int p = 0; p < (int)Lists::programs.size(); ++p)
        EXPECT_EQ (OspreyNames::programName (p), Lists::programs[(size_t)p]) << "program " << p;
    for (int n = 0; n < 128; ++n)
    {
        // The octave is n / 12 - 1, so note 0 is in octave -1 and note 61 is pitch class 1 of
        // octave 4.
        const auto name = juce::String (Lists::pitchClasses[(size_t)n % 12]) + juce::String (n / 12 - 1);
        EXPECT_EQ (OspreyNames::noteName (n), name) << "note " << n;
        // IbisControls::noteName takes the pitch class and the raw octave (n / 12, with no minus
        // 1) and must still give the same text.
        EXPECT_EQ (IbisControls::noteName (n % 12, n / 12), name) << "note " << n;
    }

    for (auto outside : {PipitNames::scaleName (-1), PipitNames::scaleName (17), OspreyNames::scaleName (17),
                         HeronNames::scaleName (0), HeronNames::scaleName (18), OspreyNames::programName (128),
                         OspreyNames::noteName (128), OspreyNames::programName (-1)})
        EXPECT_EQ (outside, "");
}

namespace
{
// Writes the values into consecutive positions from first on; the caller keeps first +
// bytes.size() within the image.
void putRecord (std::vector<int>& image, int first, std::vector<int> bytes)
{
    for (size_t k = 0; k < bytes.size(); ++k)
        image[(size_t)first + k] = bytes[k];
}

void putNote (std::vector<int>& image, int first, int note, int velocity)
{
    // A note record holds six values: 0, pitch class, note / 12, 0, velocity, 0. For note 60 at
    // velocity 100 that is {0, 0, 5, 0, 100, 0}.
    putRecord (image, first, {0, note % 12, note / 12, 0, velocity, 0});
}
} // namespace

// The Ibis page's default image, byte by byte, built from the surface's documented assignments.
TEST (NameLists, IbisDefaultImageIsTheSurfacesOwn)
{
    // Every byte that no record below covers is expected to read as -1.
    std::vector<int> expected (IbisBlock::size, -1);
    // Solo and Mute records interleave 12 bytes apart, so control n = 1 has Solo at 176 on note 62
    // and Mute at 182 on note 63.
    for (int n = 0; n < 8; ++n)
    {
        putRecord (expected, 4 * n, {Lists::ibisFaderCCs[(size_t)n], 127, 0, 0});
        putRecord (expected, 32 + 4 * n, {Lists::ibisKnobCCs[(size_t)n], 127, 0, 0});
        putRecord (expected, 68 + 6 * n, {1, Lists::ibisFunctionKeyCCs[(size_t)n], 127, 0, 0, 0});
        putRecord (expected, 116 + 6 * n, {1, Lists::ibisKnobSwitchCCs[(size_t)n], 127, 0, 0, 0});
        putNote (expected, 164 + 12 * n, 60 + 2 * n, 100); // Solo
        putNote (expected, 170 + 12 * n, 61 + 2 * n, 100); // Mute
        putRecord (expected, 260 + 6 * n, {1, 51 + n, 127, 0, 0, 0});
        putNote (expected, 530 + 6 * n, 76 + n, 127); // fader touch
    }
    putRecord (expected, 64, {115, 127, 0, 0});
    for (size_t i = 0; i < Lists::ibisDawKeys.size(); ++i)
        putRecord (expected, 308 + 6 * (int)i, {1, Lists::ibisDawKeys[i].cc, 127, 0, 0, 0});
    putRecord (expected, 518, {1, 116, 127, 0, 0, 0});
    putRecord (expected, 524, {1, 117, 127, 0, 0, 0});
    expected[578] = 1;

    IbisBlock b;
    // Filling with 0xEE first means a byte that writeDefaults leaves alone keeps that value and
    // cannot pass by chance.
    b.bytes.fill (0xEE);
    IbisControls::writeDefaults (b);
    for (int i = 0; i < IbisBlock::size; ++i)
        EXPECT_EQ (b.get (i), expected[(size_t)i]) << "byte " << i;

    // Each id owns the record the surface gives it.
    for (size_t i = 0; i < Lists::ibisDawKeys.size(); ++i)
    {
        // The DAW keys' records follow their list order from 308 in steps of 6, the same layout
        // the expected image uses.
        auto* c = IbisControls::find (Lists::ibisDawKeys[i].id);
        ASSERT_NE (c, nullptr) << Lists::ibisDawKeys[i].id;
        EXPECT_EQ (c->record, 308 + 6 * (int)i) << Lists::ibisDawKeys[i].id;
    }
}

// Which controls put their number on a second caption line: faders, the Solo, Mute and Sel keys and
// the DAW keys after "Function"; the others keep one line.
TEST (NameLists, IbisCaptionLines)
{
    std::vector<std::pair<juce::String, bool>> ids; // id, two lines
    for (int n = 1; n <= 8; ++n)
    {
        const auto num = juce::String (n);
        for (auto [prefix, twoLines] : {std::pair<const char*, bool>{"Fader ", true},
                                        {"Solo ", true},
                                        {"Mute ", true},
                                        {"Sel ", true},
                                        {"F ", false}})
            ids.push_back ({prefix + num, twoLines});
        ids.push_back ({"VPot " + num + " Rotate", false});
        ids.push_back ({"VPot " + num + " Switch", false});
    }
    for (auto& key : Lists::ibisDawKeys)
        ids.push_back ({key.id, juce::String (key.id) != "Function"});
    ids.push_back ({"Jog Wheel Rotate", false});
    ids.push_back ({"Jog Wheel Switch", false});
    ids.push_back ({"Cycle", true});

    for (auto& [id, twoLines] : ids)
    {
        auto* c = IbisControls::find (id);
        ASSERT_NE (c, nullptr) << id;
        IbisBlock b;
        const int r = c->record;
        // Faders and knobs hold their CC number in the record's first byte. The other kinds hold a
        // type at r, with 1 meaning CC as in the default image, and the number at r + 1. Setting
        // both bytes lets one "CC#" expectation with 41 cover both kinds.
        const bool range = c->kind == IbisControls::Kind::fader || c->kind == IbisControls::Kind::knob;
        b.set (r, range ? 41 : 1);
        b.set (r + 1, 41);
        EXPECT_EQ (IbisControls::caption (b, *c), twoLines ? "CC#\n41" : "CC#41") << id;
        if (!range)
        {
            // Type 2 with value 4 should caption as a program. Only the "PC#" prefix is checked,
            // plus whether its line break matches the CC caption's.
            b.set (r, 2);
            b.set (r + 1, 4);
            const auto program = IbisControls::caption (b, *c);
            EXPECT_TRUE (program.startsWith ("PC#")) << id;
            EXPECT_EQ (program.containsChar ('\n'), twoLines) << id;
        }
    }
}
