/*
 * Drives KitTestPage through its sliders, step buttons and labels, and checks its block's bytes,
 * its texts and its layout. Each edit must change only its own row's bytes, in that row's
 * encoding. A refresh must show the block without writing to it, texts follow the current
 * translation, and bounds scale with the page size.
 */
#include <gtest/gtest.h>

#include "KitTestPage.h"

#include <map>

namespace
{
class KitTestPageTest : public ::testing::Test
{
protected:
    KitTestPageTest() { page.setSize (400, 300); }

    juce::Slider& knob (int section, int row) { return *page.rowSet.section (section).sliders[row]; }
    juce::Label& value (int section, int row) { return *page.rowSet.section (section).values[row]; }
    juce::Label& caption (int section, int row) { return *page.rowSet.section (section).captions[row]; }

    // Maps each index whose byte differs from the snapshot to its new value, so an edit that
    // stores nothing gives an empty map.
    std::map<int, int> changesSince (const std::array<int, 12>& before) const
    {
        std::map<int, int> changes;
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] != page.block.bytes[i])
                changes[(int)i] = page.block.bytes[i];
        return changes;
    }

    // Members are made in order: the family is registered before the context makes its stores, and
    // the page, which takes its block from those stores, comes last.
    const bool registered = KitFamily::registerForTests(); // before the stores are made
    SimplePageContext context;
    KitTestPage page{context};
};

struct Edit
{
    int section, row, value;
    std::map<int, int> bytes;
    const char* text;
};

TEST_F (KitTestPageTest, EditsChangeExactlyTheBytesOfTheirRows)
{
    using S = KitTestPage::Section;
    // Worked encodings: -3 is kept as 128 - 3 = 125. Tempo 270 plus 30 is 300 = 2 * 128 + 44, so
    // byte 3 takes 44 and byte 4 takes 2. Octave 4 is kept as 3, and gate 6 goes to record byte 2,
    // index 10, as 7.
    const Edit edits[] = {
        {S::main, 0, 100, {{0, 100}}, "100"},
        {S::main, 1, 0, {{1, 0}}, "Global"},
        {S::main, 1, 9, {{1, 9}}, "9"},
        {S::main, 2, -3, {{2, 125}}, "-3"}, // signed: its 7-bit two's complement
        {S::main, 2, 12, {{2, 12}}, "12"},
        {S::arpeggio, 0, 270, {{3, 44}, {4, 2}}, "300BPM"}, // 7-bit split of the value plus 30
        {S::arpeggio, 1, 4, {{5, 3}}, "4"},                 // kept minus one
        {S::arpeggio, 2, 6, {{8 + 2, 7}}, "7%"},            // a record byte, plus one
    };
    for (const auto& e : edits)
    {
        SCOPED_TRACE (juce::String (e.section) + " " + juce::String (e.row) + " = " + juce::String (e.value));
        // The knob first moves off the target quietly, so the next setValue is a real change and
        // runs onValueChange.
        knob (e.section, e.row).setValue (e.value == 0 ? 1 : 0, juce::dontSendNotification);
        // Each expected byte is first set to one more than its value, so storing it shows as a
        // change even if the byte already held it.
        for (auto& [index, v] : e.bytes)
            page.block.bytes[(size_t)index] = v + 1;
        const auto before = page.block.bytes;
        knob (e.section, e.row).setValue (e.value, juce::sendNotificationSync);
        EXPECT_EQ (changesSince (before), e.bytes);
        EXPECT_EQ (value (e.section, e.row).getText(), e.text);
    }

    // No record to edit: the record row stores nothing.
    page.block.recordEditable = false;
    // With recordEditable off, recordIndex returns -1, and the edit must leave every byte as it
    // was.
    const auto before = page.block.bytes;
    knob (S::arpeggio, 2).setValue (11, juce::sendNotificationSync);
    EXPECT_EQ (changesSince (before), (std::map<int, int>{}));
}

TEST_F (KitTestPageTest, RefreshShowsTheBlock)
{
    using S = KitTestPage::Section;
    // Byte 2 of 120 shows 120 - 128 = -8. Tempo bytes 10 and 1 make 10 + 128 = 138, shown as
    // 138BPM with the knob at 138 - 30 = 108. Record byte 2, index 10, of 9 puts the gate knob at
    // 8 and shows 9%.
    page.block.bytes = {64, 0, 120, 10, 1, 2, 0, 0, 0, 0, 9, 0};
    page.refreshPageFromData();

    struct Shown
    {
        int section, row;
        double knobValue;
        const char* text;
    };
    for (const auto& s :
         {Shown{S::main, 0, 64, "64"}, Shown{S::main, 1, 0, "Global"}, Shown{S::main, 2, -8, "-8"},
          Shown{S::arpeggio, 0, 108, "138BPM"}, Shown{S::arpeggio, 1, 3, "3"}, Shown{S::arpeggio, 2, 8, "9%"}})
    {
        SCOPED_TRACE (juce::String (s.section) + " " + juce::String (s.row));
        EXPECT_EQ (knob (s.section, s.row).getValue(), s.knobValue);
        EXPECT_EQ (value (s.section, s.row).getText(), s.text);
    }
    // Refreshing stores nothing back.
    EXPECT_EQ (page.block.bytes, (std::array<int, 12>{64, 0, 120, 10, 1, 2, 0, 0, 0, 0, 9, 0}));
}

TEST_F (KitTestPageTest, TextsSwitchLanguage)
{
    EXPECT_EQ (caption (KitTestPage::main, 1).getText(), "Channel");
    EXPECT_EQ (value (KitTestPage::main, 1).getText(), "Global");

    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (
        "language: Chinese\n\"Level\" = \"<Level>\"\n\"channel\" = \"<channel>\"\n\"Global\" = \"<Global>\"\n", false));
    // With the Chinese mappings installed and the language set to a file, refreshTexts must
    // translate captions and value words; Channel goes through its own key "channel".
    context.language = juce::File::getCurrentWorkingDirectory().getChildFile ("translate.zelt");
    knob (KitTestPage::main, 1).setValue (0, juce::dontSendNotification);
    page.refreshTexts();
    EXPECT_EQ (caption (KitTestPage::main, 0).getText(), "<Level>");
    EXPECT_EQ (caption (KitTestPage::main, 1).getText(), "<channel>"); // its own Chinese key
    EXPECT_EQ (value (KitTestPage::main, 1).getText(), "<Global>");

    // Clearing both brings the English texts back on the next refresh.
    juce::LocalisedStrings::setCurrentMappings (nullptr);
    context.language = juce::File();
    page.refreshTexts();
    EXPECT_EQ (caption (KitTestPage::main, 1).getText(), "Channel");
    EXPECT_EQ (value (KitTestPage::main, 1).getText(), "Global");
}

TEST_F (KitTestPageTest, StepButtonsKeepToTheRowsStepsAndStore)
{
    // Octave turns from 0 but steps from 1.
    auto& rows = page.rowSet.section (KitTestPage::arpeggio);
    auto& octave = knob (KitTestPage::arpeggio, 1);
    // The octave knob runs 0 to 4, but its step buttons keep to 1 to 4, and the block keeps the
    // value minus one. 3 steps up to 4 and stores 3, and a second step stays at 4. From 2, two
    // steps down stop at 1 and store 0.
    octave.setValue (3, juce::dontSendNotification);
    rows.addButtons[1]->onClick();
    EXPECT_EQ (octave.getValue(), 4.0);
    EXPECT_EQ (page.block.bytes[5], 3);
    rows.addButtons[1]->onClick();
    EXPECT_EQ (octave.getValue(), 4.0);

    octave.setValue (2, juce::dontSendNotification);
    rows.delButtons[1]->onClick();
    rows.delButtons[1]->onClick();
    EXPECT_EQ (octave.getValue(), 1.0);
    EXPECT_EQ (page.block.bytes[5], 0);
}

TEST_F (KitTestPageTest, RowsSitOnTheDesignGrid)
{
    for (const int scale : {1, 2})
    {
        page.setSize (400 * scale, 300 * scale);
        auto& r = page.rowSet.section (KitTestPage::arpeggio);
        // The gate row is placed at 260, 160. Its slider starts 20 left of that and is 100 square,
        // the value label is 20 lower and 60 square, and the caption and step buttons sit at 255.
        // Doubling the page size doubles every rectangle.
        EXPECT_EQ (r.sliders[2]->getBounds(), juce::Rectangle<int> (240, 160, 100, 100) * scale);
        EXPECT_EQ (r.values[2]->getBounds(), juce::Rectangle<int> (260, 180, 60, 60) * scale);
        EXPECT_EQ (r.captions[2]->getBounds(), juce::Rectangle<int> (260, 255, 60, 15) * scale);
        EXPECT_EQ (r.addButtons[2]->getBounds(), juce::Rectangle<int> (315, 255, 15, 15) * scale);
        EXPECT_EQ (r.delButtons[2]->getBounds(), juce::Rectangle<int> (250, 255, 15, 15) * scale);
    }
}
} // namespace
