/*
 * Checks the value texts of the Kestrel page's table rows. valueTextFor finds a row by the label
 * name built from its section and row number, then runs that row's text rule. A scoped translation
 * marks every text that went through translation. The cases cover translated and plain words,
 * numbers with offsets and units, values past a table, the pad page shift, and colour rows, whose
 * results carry a colour instead of text.
 */
#include <gtest/gtest.h>

#include "Pages/Kestrel/Model/KestrelRows.h"
#include "Pages/Common/Model/RowText.h"

using KestrelRows::valueLabelName;
using Kind = PageKit::ShownText::Kind;

namespace
{
// What the value label of that name shows for v by its table row's text rule; the pad page switch
// off shows the second page of pads.
PageKit::ShownText valueTextFor (const juce::String& labelName, int v, bool padPageOn)
{
    // Every section and every row is searched, and the first row whose built name matches wins.
    // The third argument to textOf is always false here, and the shift is zero only when the pad
    // page switch is on.
    for (int s = 0; s < KestrelRows::sectionCount; ++s)
    {
        const auto rows = KestrelRows::rowsOf ((KestrelRows::Section)s);
        for (int r = 0; r < rows.count; ++r)
            if (valueLabelName (KestrelRows::baseName ((KestrelRows::Section)s), r) == labelName)
                return PageKit::textOf (rows.rows[r].text, v, false, padPageOn ? 0 : KestrelRows::padPageShift);
    }
    // An unknown name gives a default ShownText; the Kestrel_Unknown_font case expects that to
    // read as unchanged with empty text.
    return {};
}

// A translation in which every key shows that it went through it.
struct ScopedMarkedTranslation
{
    ScopedMarkedTranslation()
    {
        // Each listed key maps to itself in angle brackets, so a text that went through
        // translation shows as "<key>". ON, OFF, Trumpet, Program and HUI are listed too, so the
        // cases that expect them bare show that those rows skip translation.
        juce::String text ("language: Test\n");
        for (auto* key : {"1/32T",   "MIDI In", "ON",     "OFF", "Left Part", "Right Part",
                          "ALL",     "P9",      "P1",     "P16", "P8",        "HarMonic Minor",
                          "C4",      "A0",      "30 MIN", "CC",  "HUI",       "Mutate",
                          "Trumpet", "Program", "Global", "Up"})
            text << "\"" << key << "\" = \"<" << key << ">\"\n";
        juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (text, false));
    }
    // Clearing the mappings on the way out keeps later tests on untranslated text.
    ~ScopedMarkedTranslation() { juce::LocalisedStrings::setCurrentMappings (nullptr); }
};
} // namespace

TEST (KestrelValueTexts, LabelNamesFollowTheRowNumber)
{
    // Row 0 takes no number and row r takes r + 1: row 1 gives font2 and row 8 gives font9.
    EXPECT_EQ (valueLabelName ("Kestrel_Knob", 0), "Kestrel_Knob_font");
    EXPECT_EQ (valueLabelName ("Kestrel_Knob", 1), "Kestrel_Knob_font2");
    EXPECT_EQ (valueLabelName ("Kestrel_Arpeggiator", 8), "Kestrel_Arpeggiator_font9");
}

TEST (KestrelValueTexts, TextsByRowAndValue)
{
    ScopedMarkedTranslation translation;

    struct Case
    {
        const char* label;
        int v;
        bool padPageOn;
        Kind kind;
        const char* text;
    };
    // Kind::unchanged with empty text leaves the label as it is, while Kind::text with empty text
    // blanks it. Rate 8, one past its table, blanks the label, but latch 2 is left unchanged. With
    // the switch off the pad shift moves 1 to P9, and even the int extremes only blank the pad
    // label.
    const Case cases[] = {
        {"Kestrel_Arpeggiator_font2", 7, false, Kind::text, "<1/32T>"}, // rate, translated
        {"Kestrel_Arpeggiator_font2", 8, false, Kind::text, ""},        // past the table
        {"Kestrel_Arpeggiator_font4", 0, false, Kind::text, "<Up>"},    // order, translated
        {"Kestrel_Arpeggiator_font4", 6, false, Kind::text, "<Mutate>"},
        {"Kestrel_Arpeggiator_font8", 1, false, Kind::text, "ON"}, // latch, plain
        {"Kestrel_Arpeggiator_font8", 0, false, Kind::text, "OFF"},
        {"Kestrel_Arpeggiator_font8", 2, false, Kind::unchanged, ""},
        {"Kestrel_Arpeggiator_font9", 2, false, Kind::text, "<MIDI In>"}, // clock, translated
        {"Kestrel_Arpeggiator_font9", -1, false, Kind::unchanged, ""},
        {"Kestrel_Keyboard_font2", 12, false, Kind::text, "<HarMonic Minor>"},
        {"Kestrel_Keyboard_font2", 21, false, Kind::text, ""},
        {"Kestrel_Button_font3", 131, false, Kind::text, "Trumpet"}, // voices are never translated
        {"Kestrel_Button_font3", 132, false, Kind::text, "Flugel Horn "},
        {"Kestrel_Button_font3", 212, false, Kind::text, ""},
        {"Kestrel_Pad_font2", 60, false, Kind::text, "<C4>"},
        {"Kestrel_SplitRightPart_font", 0, false, Kind::text, "<A0>"},
        {"Kestrel_SplitControlAssign_font", 0, false, Kind::text, "<Left Part>"},
        {"Kestrel_SplitControlAssign_font9", 2, false, Kind::text, "<ALL>"},
        {"Kestrel_SplitControlAssign_font5", 3, false, Kind::unchanged, ""},
        {"Kestrel_Xknob_font", 0, false, Kind::unchanged, ""},
        {"Kestrel_Xknob_font", 1, false, Kind::text, "Program"},
        {"Kestrel_Xknob_font", 3, false, Kind::text, "HUI"},
        {"Kestrel_Global_font2", 2, false, Kind::text, "<30 MIN>"},
        {"Kestrel_Global_font2", 4, false, Kind::unchanged, ""},
        {"Kestrel_Knob_font", 1, false, Kind::text, "<CC>"},
        {"Kestrel_Fader_font", 3, false, Kind::text, "<HUI>"},
        {"Kestrel_Button_font", 0, false, Kind::unchanged, ""},
        {"Kestrel_Knob_font2", 8, false, Kind::text, "K8"},
        {"Kestrel_Button_font2", 1, false, Kind::text, "B1"},
        {"Kestrel_Fader_font2", 9, false, Kind::unchanged, ""},
        {"Kestrel_Transport_font", 3, false, Kind::text, "T3"},
        {"Kestrel_Transport_font", 0, false, Kind::unchanged, ""},
        {"Kestrel_Pad_font", 1, false, Kind::text, "<P9>"}, // page switch off: second page
        {"Kestrel_Pad_font", 1, true, Kind::text, "<P1>"},
        {"Kestrel_Pad_font", 8, false, Kind::text, "<P16>"},
        {"Kestrel_Pad_font", 0, false, Kind::text, "<P8>"},
        {"Kestrel_Pad_font", 9, false, Kind::text, ""},
        {"Kestrel_Pad_font", std::numeric_limits<int>::max(), false, Kind::text, ""},
        {"Kestrel_Pad_font", std::numeric_limits<int>::min(), true, Kind::text, ""},
        {"Kestrel_Modulation_font", 5, false, Kind::text, "5"}, // every row has its rule
        {"Kestrel_Arpeggiator_font3", 270, false, Kind::text, "300BPM"},
        {"Kestrel_Pedals_font2", 0, false, Kind::text, "<Global>"},
        {"Kestrel_Unknown_font", 1, false, Kind::unchanged, ""},
    };
    for (const auto& c : cases)
    {
        const auto result = valueTextFor (c.label, c.v, c.padPageOn);
        // The label and value go into the failure message, since one loop checks every case.
        EXPECT_EQ (result.kind, c.kind) << c.label << " " << c.v;
        EXPECT_EQ (result.text, juce::String (c.text)) << c.label << " " << c.v;
    }
}

// Colour rows return a table colour for 1 to 30, here 1 and 26. Entry 30 has colour 0 but is still
// of kind colour, while 0, -1, 31 and the largest int leave the label unchanged.
TEST (KestrelValueTexts, ColourRowsTakeTheTableEntry)
{
    for (auto* label : {"Kestrel_Xknob_font2", "Kestrel_Knob_font5", "Kestrel_Button_font5", "Kestrel_Pad_font4"})
    {
        EXPECT_EQ (valueTextFor (label, 1, false).colour, 0xffff0000u) << label;
        EXPECT_EQ (valueTextFor (label, 26, false).colour, 0xffff1493u) << label;
        EXPECT_EQ (valueTextFor (label, 30, false).kind, Kind::colour) << label;
        EXPECT_EQ (valueTextFor (label, 30, false).colour, 0u) << label;
        for (int outside : {0, -1, 31, std::numeric_limits<int>::max()})
            EXPECT_EQ (valueTextFor (label, outside, false).kind, Kind::unchanged) << label << " " << outside;
    }
}
