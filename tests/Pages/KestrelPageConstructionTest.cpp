/*
 * Google Test cases that build a Kestrel_MainControl page and check what construction leaves
 * behind: every value row's slider, value label, caption and add/delete buttons against a
 * hand-written inventory, the start values and their texts, the option switches, the scene
 * selector, palette and section titles, lazily drawn pictures, and region-dependent pictures and
 * translations. Most tests share the KestrelPageConstruction fixture, which builds one page under
 * region "US" and reaches private widgets through KestrelPageTestAccess. The language tests build
 * their own pages inside a ScopedRegion after pointing AppPaths at a temporary program folder, and
 * reset that folder afterwards so later tests see the default again.
 */
#include <gtest/gtest.h>

#include "KestrelPageFixture.h"
#include "MessagePump.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

using Section = Kestrel_MainControl::Section;
using Switch = Kestrel_MainControl::Switch;

namespace
{
// RAII guard for the region the page reads while it is built: set on construction, cleared on
// destruction.
struct ScopedRegion
{
    explicit ScopedRegion (const juce::String& region) { Region::setForTesting (region); }
    ~ScopedRegion()
    {
        // Clearing the region and the JUCE translation mappings on exit keeps one test's region
        // and translations from leaking into the next page built in the same process.
        Region::setForTesting ({});
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }
};

// Members are constructed in declaration order, so the region is set before the context and page
// exist and the page is built under "US". They are destroyed in reverse, so the region is cleared
// only after the page is gone.
class KestrelPageConstruction : public ::testing::Test
{
protected:
    ScopedRegion region{"US"};
    SimplePageContext context;
    Kestrel_MainControl page{context};
    // Test-only view of the page's private widgets; it holds a reference to the page, so it must
    // be declared after it.
    KestrelPageTestAccess access{page};
};

// One row of every section, as the controller editor lists them.
struct RowCase
{
    // Which section's row list the case belongs to.
    Section section;
    // Component name every widget of the row is derived from: the slider takes it as is, the value
    // label adds "_font", and the caption and buttons add "_combine".
    const char* base;
    // Index of the row within its section, matching the order in the page's row table.
    int row;
    const char* caption;
    // Range stored in the table row. The slider copies it, except on even pedal rows, where the
    // slider's maximum is 127.
    int minimum, maximum;
    const char* firstText; // nullptr: colour swatch
    // True when the row's widgets start invisible.
    bool hidden;
};

// Grouped by section in the page's row order. Its length must equal the number of rows the page
// builds, so adding a row to the page means adding an entry here.
const RowCase inventory[] = {
    {Section::xKnob, "Kestrel_Xknob", 0, "Mode", 0, 3, "Program", true},
    {Section::xKnob, "Kestrel_Xknob", 1, "Color", 0, 26, nullptr, true},
    {Section::transport, "Kestrel_Transport", 0, "Transport", 0, 6, "T1", false},
    {Section::transport, "Kestrel_Transport", 1, "CC#", 0, 127, "12", false},
    {Section::transport, "Kestrel_Transport", 2, "Channel", 0, 16, "Global", false},
    {Section::afterTouch, "Kestrel_AfterTouch", 0, "Touch Allocation", 0, 128, "touch Allocation", false},
    {Section::pitchBend, "Kestrel_PitchBend", 0, "Pitch Bend Range", 0, 11, "1", false},
    {Section::knob, "Kestrel_Knob", 0, "Mode", 0, 3, "CC", true},
    {Section::knob, "Kestrel_Knob", 1, "Knob", 0, 8, "K1", false},
    {Section::knob, "Kestrel_Knob", 2, "CC#", 0, 127, "12", false},
    {Section::knob, "Kestrel_Knob", 3, "Channel", 0, 16, "Global", false},
    {Section::knob, "Kestrel_Knob", 4, "Color", 0, 26, nullptr, true},
    {Section::button, "Kestrel_Button", 0, "Mode", 0, 3, "CC", true},
    {Section::button, "Kestrel_Button", 1, "Button", 0, 8, "B1", false},
    {Section::button, "Kestrel_Button", 2, "CC#", 0, 127, "12", false},
    {Section::button, "Kestrel_Button", 3, "Channel", 0, 16, "Global", false},
    {Section::button, "Kestrel_Button", 4, "Color", 0, 26, nullptr, true},
    {Section::fader, "Kestrel_Fader", 0, "Mode", 0, 3, "CC", true},
    {Section::fader, "Kestrel_Fader", 1, "Fader", 0, 8, "F1", false},
    {Section::fader, "Kestrel_Fader", 2, "CC#", 0, 127, "12", false},
    {Section::fader, "Kestrel_Fader", 3, "Channel", 0, 16, "Global", false},
    {Section::global, "Kestrel_Global", 0, "Channel", 0, 16, "1", true},
    {Section::global, "Kestrel_Global", 1, "Standby", 0, 3, "30 MIN", false},
    {Section::global, "Kestrel_Global", 2, "Bank MSB", 0, 127, "0", true},
    {Section::global, "Kestrel_Global", 3, "Bank LSB", 0, 127, "0", true},
    {Section::keyboard, "Kestrel_Keyboard", 0, "Channel", 0, 16, "Global", false},
    {Section::keyboard, "Kestrel_Keyboard", 1, "Scale", 0, 20, "OFF", false},
    {Section::modulation, "Kestrel_Modulation", 0, "CC#", 0, 127, "1", false},
    {Section::modulation, "Kestrel_Modulation", 1, "Channel", 0, 16, "Global", false},
    {Section::xBand, "Kestrel_Xband", 0, "CC#", 0, 128, "11", false},
    {Section::xBand, "Kestrel_Xband", 1, "Channel", 0, 16, "Global", false},
    {Section::pad, "Kestrel_Pad", 0, "Pad", 0, 8, "P1", false},
    {Section::pad, "Kestrel_Pad", 1, "Note", 0, 127, "C#-1", false},
    {Section::pad, "Kestrel_Pad", 2, "Channel", 0, 16, "Global", false},
    {Section::pad, "Kestrel_Pad", 3, "Color", 0, 26, nullptr, true},
    {Section::pedals, "Kestrel_Pedals", 0, "CC#", 0, 127, "11", false},
    {Section::pedals, "Kestrel_Pedals", 1, "Channel", 0, 16, "Global", false},
    {Section::pedals, "Kestrel_Pedals", 2, "Program", 0, 128, "+/-", false},
    {Section::pedals, "Kestrel_Pedals", 3, "Channel", 0, 16, "Global", false},
    {Section::pedals, "Kestrel_Pedals", 4, "CC#", 0, 127, "64", false},
    {Section::pedals, "Kestrel_Pedals", 5, "Channel", 0, 16, "Global", false},
    {Section::splitLeftPart, "Kestrel_SplitLeftPart", 0, "Channel", 0, 16, "Global", false},
    {Section::splitRightPart, "Kestrel_SplitRightPart", 0, "Split Point", 0, 87, "12", false},
    {Section::splitRightPart, "Kestrel_SplitRightPart", 1, "Channel", 0, 16, "Global", false},
    {Section::splitControlAssign, "Kestrel_SplitControlAssign", 0, "CONTROL ASSIGN", 0, 2, "Right Part", false},
    {Section::splitControlAssign, "Kestrel_SplitControlAssign", 1, "Octave1", 0, 2, "Right Part", true},
    {Section::splitControlAssign, "Kestrel_SplitControlAssign", 2, "Transpose1", 0, 2, "Right Part", true},
    {Section::splitControlAssign, "Kestrel_SplitControlAssign", 3, "Pitch Bend1", 0, 2, "Right Part", true},
    {Section::splitControlAssign, "Kestrel_SplitControlAssign", 4, "Modulation1", 0, 2, "Right Part", true},
    {Section::splitControlAssign, "Kestrel_SplitControlAssign", 5, "Arpeggiator1", 0, 2, "Right Part", true},
    {Section::splitControlAssign, "Kestrel_SplitControlAssign", 6, "Chord1", 0, 2, "Right Part", true},
    {Section::splitControlAssign, "Kestrel_SplitControlAssign", 7, "Sustain1", 0, 2, "Right Part", true},
    {Section::splitControlAssign, "Kestrel_SplitControlAssign", 8, "Aftertouch1", 0, 2, "Right Part", true},
    {Section::arpeggiator, "Kestrel_Arpeggiator", 0, "Swing", 50, 75, "OFF", false},
    {Section::arpeggiator, "Kestrel_Arpeggiator", 1, "Rate", 0, 7, "4/1", false},
    {Section::arpeggiator, "Kestrel_Arpeggiator", 2, "Tempo", 0, 270, "120", false},
    {Section::arpeggiator, "Kestrel_Arpeggiator", 3, "Order", 0, 6, "Played", false},
    {Section::arpeggiator, "Kestrel_Arpeggiator", 4, "Octave", 0, 3, "1", false},
    {Section::arpeggiator, "Kestrel_Arpeggiator", 5, "Gate", 0, 18, "50%", false},
    {Section::arpeggiator, "Kestrel_Arpeggiator", 6, "Mutate", 0, 100, "0", false},
    {Section::arpeggiator, "Kestrel_Arpeggiator", 7, "Latch", 0, 1, "OFF", false},
    {Section::arpeggiator, "Kestrel_Arpeggiator", 8, "Clock", 0, 2, "Internal", false},
};
} // namespace

// Checks each inventory entry three ways: against the static row table, against the slider and
// labels built from it, and against the visibility and parent of all five widgets of the row.
TEST_F (KestrelPageConstruction, EveryValueRowHasItsNamesRangeFirstTextAndVisibility)
{
    int totalRows = 0;
    // Casting the loop index to Section assumes sections are numbered 0 to sectionCount - 1 with
    // no gaps.
    for (int s = 0; s < KestrelTables::sectionCount; ++s)
        totalRows += page.rows ((Section)s).size();
    // These three counts must agree, so a row added to the page, the table or the inventory alone
    // fails here before any per-row check runs.
    ASSERT_EQ (totalRows, (int)std::size (inventory));
    ASSERT_EQ (totalRows, KestrelRows::sectionTable().size());
    ASSERT_EQ (totalRows, 62);

    for (const auto& c : inventory)
    {
        auto& r = page.rows (c.section);
        // Tags every failure below with the section base and row, for example "Kestrel_Knob row
        // 2".
        SCOPED_TRACE (juce::String (c.base) + " row " + juce::String (c.row));
        ASSERT_LT (c.row, r.size());
        // The five per-row widget lists run in parallel and must all have one entry per row, or
        // the indexed access by c.row below would run past one of them.
        ASSERT_EQ (r.values.size(), r.size());
        ASSERT_EQ (r.captions.size(), r.size());
        ASSERT_EQ (r.addButtons.size(), r.size());
        ASSERT_EQ (r.delButtons.size(), r.size());

        // The table row holds the control's facts.
        const auto& spec = KestrelRows::row (c.section, c.row);
        EXPECT_STREQ (spec.caption, c.caption);
        EXPECT_EQ (spec.minimum, c.minimum);
        EXPECT_EQ (spec.maximum, c.maximum);
        EXPECT_EQ (spec.hidden, c.hidden);
        // Colour rows have a null first text, so the pointers are compared directly; for every
        // other row the strings are compared.
        if (c.firstText == nullptr)
            EXPECT_EQ (spec.firstText, nullptr);
        else
            EXPECT_STREQ (spec.firstText, c.firstText);

        // The widgets are built from it.
        auto& slider = *r.sliders[c.row];
        EXPECT_EQ (slider.getName(), c.base);
        EXPECT_EQ (slider.getMinimum(), c.minimum);
        // The pedals start sending controllers, the buttons as controllers.
        EXPECT_EQ (slider.getMaximum(), c.section == Section::pedals && c.row % 2 == 0 ? 127 : c.maximum);
        EXPECT_EQ (slider.getInterval(), 1.0);
        EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);

        auto& value = *r.values[c.row];
        // Row 0 gets no suffix and later rows add row + 1, so Kestrel_Knob row 0 is
        // "Kestrel_Knob_font" and row 2 is "Kestrel_Knob_font3".
        EXPECT_EQ (value.getName(), juce::String (c.base) + "_font" + (c.row > 0 ? juce::String (c.row + 1) : ""));
        // A colour swatch row shows no text and paints the colour through the label background. A
        // text row instead sets that same colour as the text colour.
        if (c.firstText == nullptr)
        {
            EXPECT_TRUE (value.getText().isEmpty());
            EXPECT_EQ (value.findColour (juce::Label::backgroundColourId), juce::Colour (0xffff7300));
        }
        else
        {
            // A hidden row keeps its first text; a shown one says what its knob holds.
            if (c.hidden)
            {
                // Only hidden rows are checked for their first text, because a shown row's label
                // already holds the text of its knob's start value.
                EXPECT_EQ (value.getText(), c.firstText);
            }
            EXPECT_EQ (value.findColour (juce::Label::textColourId), juce::Colour (0xffff7300));
        }

        // Caption, add and delete buttons all share one name per section, so code looking them up
        // by name finds every row's set.
        const auto combined = juce::String (c.base) + "_combine";
        EXPECT_EQ (r.captions[c.row]->getName(), combined);
        EXPECT_EQ (r.addButtons[c.row]->getName(), combined);
        EXPECT_EQ (r.delButtons[c.row]->getName(), combined);

        // The five widgets of a row must share the row's visibility and must all be direct
        // children of the page, not of a nested container.
        for (juce::Component* widget :
             {(juce::Component*)&slider, (juce::Component*)&value, (juce::Component*)r.captions[c.row],
              (juce::Component*)r.addButtons[c.row], (juce::Component*)r.delButtons[c.row]})
        {
            EXPECT_EQ (widget->isVisible(), !c.hidden) << widget->getName();
            EXPECT_EQ (widget->getParentComponent(), &page);
        }
    }
}

// What the page shows once built: the knobs' start values (1, or the bottom of a range that starts
// higher) in the first scene, the factory "Performance" template over them.
TEST_F (KestrelPageConstruction, StartValuesAndTheirTexts)
{
    struct Case
    {
        Section section;
        int row;
        double value;
        const char* text;
        const char* caption;
    };
    // Each case pairs a slider's start value with the text its value label shows for it, which is
    // often not the number itself: transport row 0 holds 1 and shows "T1", arpeggiator tempo holds
    // 1 and shows "31BPM", and swing starts at its minimum of 50 and shows "OFF".
    const Case cases[] = {
        {Section::transport, 0, 1, "T1", "Transport"},
        {Section::transport, 1, 114, "114", "CC#"},
        {Section::transport, 2, 1, "1", "Channel"},
        {Section::afterTouch, 0, 2, "CC1", "Touch Allocation"},
        {Section::pitchBend, 0, 1, "2", "Pitch Bend Range"},
        {Section::knob, 2, 5, "5", "CC#"},
        {Section::button, 2, 65, "65", "CC#"},
        {Section::fader, 2, 2, "2", "CC#"},
        {Section::global, 1, 1, "20 MIN", "Standby"},
        {Section::keyboard, 1, 1, "China1", "Scale"},
        {Section::xBand, 0, 1, "0", "CC#"},
        {Section::pad, 0, 1, "P1", "Pad"},
        {Section::pad, 2, 10, "10", "Channel"},
        {Section::pedals, 0, 0, "0", "CC#"},
        {Section::pedals, 2, 0, "0", "CC#"},
        {Section::pedals, 3, 0, "Global", "Channel"},
        {Section::splitControlAssign, 0, 1, "Right Part", "CONTROL ASSIGN"},
        {Section::arpeggiator, 0, 50, "OFF", "Swing"},
        {Section::arpeggiator, 2, 1, "31BPM", "Tempo"},
        {Section::arpeggiator, 5, 1, "10%", "Gate"},
        {Section::arpeggiator, 8, 1, "USB", "Clock"},
    };
    // Also checks the captions, since the text of a pedal caption can differ from its table
    // caption, as pedals row 3 does.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (page.rows (c.section).base + " " + juce::String (c.row));
        EXPECT_EQ (page.rows (c.section).sliders[c.row]->getValue(), c.value);
        EXPECT_EQ (page.rows (c.section).values[c.row]->getText(), c.text);
        EXPECT_EQ (page.rows (c.section).captions[c.row]->getText(), c.caption);
    }

    // The start values of the global rows are stored; the pedals send controllers.
    const std::pair<int, int> bytes[] = {{2, 1}, {11, 1}, {12, 50}, {14, 31}, {18, 10}, {22, 1}, {28, 1}, {34, 1}};
    // The byte is cast to int so a mismatch prints as a number, and the index is streamed into the
    // failure message.
    for (auto [index, v] : bytes)
        EXPECT_EQ ((int)page.settings.settingsBuffer[(size_t)index], v) << index;
}

// Each option switch is a vertical switch plus three labels: a title and the two choice captions.
// All four carry the same component name, the combined name of the section they sit in.
TEST_F (KestrelPageConstruction, OptionSwitchesAndTheirCaptions)
{
    struct Case
    {
        Switch which;
        const char* name;
        const char* title;
        const char* first;
        const char* second;
        bool hidden;
    };
    // The keyboard section owns four switches and the pedals section six, so several switches
    // share one component name and can only be told apart through optionSwitch.
    const Case cases[] = {
        {Switch::transportType, "Kestrel_Transport_combine", "Type", "Toggle", "Gate", false},
        {Switch::buttonType, "Kestrel_Button_combine", "Type", "Toggle", "Gate", false},
        {Switch::scaleMode, "Kestrel_Keyboard_combine", "Scale Mode", "Learn", "Easy", false},
        {Switch::keyboardAftertouch, "Kestrel_Keyboard_combine", "Aftertouch", "On", "Off", false},
        {Switch::xBandMode, "Kestrel_Keyboard_combine", "X Band Mode", "Gate", "Hold", false},
        {Switch::keyAftertouchCurve, "Kestrel_Keyboard_combine", "Key's AT Curve", "Default", "Normal", false},
        {Switch::padPage, "Kestrel_Pad_combine", "Page", "9~16", "1~8", false},
        {Switch::padType, "Kestrel_Pad_combine", "Type", "Toggle", "Gate", true},
        {Switch::assignMode, "Kestrel_Pedals_combine", "Mode", "Program", "CC", false},
        {Switch::progSwitchMode, "Kestrel_Pedals_combine", "Mode", "Program", "CC", false},
        {Switch::sustainMode, "Kestrel_Pedals_combine", "Mode", "Program", "CC", false},
        // Hidden by their table rows, shown by the pedals' start in controller mode.
        {Switch::assignResponse, "Kestrel_Pedals_combine", "Mode", "Switch", "Linear", false},
        {Switch::progSwitchResponse, "Kestrel_Pedals_combine", "Mode", "Switch", "Linear", false},
        {Switch::sustainResponse, "Kestrel_Pedals_combine", "Mode", "Switch", "Linear", false},
        // The type switch shows with the pads in controller mode only.
    };
    for (const auto& c : cases)
    {
        // The case is traced by the switch's enum number because the switches have no readable
        // name of their own.
        auto& sw = page.optionSwitch (c.which);
        SCOPED_TRACE ((int)c.which);
        EXPECT_TRUE (sw.button.isVerticalSwitch());
        EXPECT_EQ (sw.button.getName(), c.name);
        EXPECT_EQ (sw.title.getText(), c.title);
        EXPECT_EQ (sw.first.getText(), c.first);
        EXPECT_EQ (sw.second.getText(), c.second);
        for (juce::Component* widget : {(juce::Component*)&sw.button, (juce::Component*)&sw.title,
                                        (juce::Component*)&sw.first, (juce::Component*)&sw.second})
        {
            EXPECT_EQ (widget->getName(), c.name);
            // The hidden flag applies to all four widgets together. The pad type switch is the
            // only case here expected to be hidden.
            EXPECT_EQ (widget->isVisible(), !c.hidden);
        }
    }
}

// Checks the top of the page: the scene selector's item ids and texts, the 16 palette buttons, the
// 13 section titles, the overlays and captions shown in the read-only first scene, the mode radio
// groups, and the normal and highlighted picture pairs.
TEST_F (KestrelPageConstruction, TopRowPaletteTitlesAndOverlays)
{
    auto& selector = access.sceneSelector();
    // Item ids are not contiguous, since 3 and 7 to 10 are unused. The read-only scenes take ids
    // below 11 and the editable ones 11 to 15.
    const std::pair<int, const char*> items[] = {{1, "Performance (Read only)"},
                                                 {2, "Ableton Live (Read only)"},
                                                 {4, "Cubase/Nuendo (Read only)"},
                                                 {5, "FL Studio (Read only)"},
                                                 {6, "Logic Pro (Read only)"},
                                                 {11, "Performance 1"},
                                                 {12, "Performance 2"},
                                                 {13, "User 1"},
                                                 {14, "User 2"},
                                                 {15, "User 3"}};
    ASSERT_EQ (selector.getNumItems(), 10);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ (selector.getItemId (i), items[i].first);
        EXPECT_EQ (selector.getItemText (i), items[i].second);
    }
    // Id 1 is the first read-only scene, the one the page starts in.
    EXPECT_EQ (selector.getSelectedId(), 1);
    EXPECT_EQ (access.sceneCaption().getText(), "SceneSettings");

    auto& palette = access.palette();
    ASSERT_EQ (palette.size(), 16);
    for (int i = 0; i < 16; ++i)
    {
        // Six of the sixteen palette buttons are visible: indices 2, 3, 4, 5, 8 and 13.
        const bool shown = i == 2 || i == 3 || i == 4 || i == 5 || i == 8 || i == 13;
        EXPECT_EQ (palette[i]->isVisible(), shown) << i;
        // Each palette button's component ID is its index as text, for example "13" for the
        // fourteenth button.
        EXPECT_EQ (palette[i]->getComponentID(), juce::String (i));
        // All sixteen share one radio group, so turning one on turns the others off;
        // StartStatesAndPaletteIsOneRadioGroup checks this.
        EXPECT_EQ (palette[i]->getRadioGroupId(), 57);
        EXPECT_TRUE (palette[i]->isAlwaysOnTop());
    }

    const char* titles[] = {"TRANSPORT", "KNOB",   "BUTTON",     "FADER", "PAD",    "MODULATION", "X BAND",
                            "KEYBOARD",  "GLOBAL", "AFTERTOUCH", "SPLIT", "PEDALS", "ARPEGGIATOR"};
    ASSERT_EQ (access.sectionTitles().size(), 13);
    for (int i = 0; i < 13; ++i)
    {
        auto* t = access.sectionTitles()[i];
        EXPECT_EQ (t->getText(), titles[i]);
        // Name is "Kestrel_Selec_" plus the title without spaces, for example "X BAND" becomes
        // "Kestrel_Selec_XBAND".
        EXPECT_EQ (t->getName(), juce::String ("Kestrel_Selec_") + juce::String (titles[i]).removeCharacters (" "));
        EXPECT_EQ (t->findColour (juce::Label::textColourId), juce::Colours::white);
    }

    // The first scene is a read-only one.
    EXPECT_TRUE (access.pickModeOverlay().isVisible());
    EXPECT_FALSE (access.faderOverlay().isVisible());
    EXPECT_FALSE (access.aftertouchOverlay().isVisible());
    EXPECT_FALSE (access.splitCaption (2).isVisible());
    EXPECT_EQ (access.pedalTitle (1).getText(), "PROG SWITCH");
    EXPECT_EQ (access.velocityCurveCaption().getText(), "Vel. Curve");
    // scrollsView is expected true both for the background and for a value label, so either one
    // can be used to scroll the view.
    EXPECT_TRUE (access.scrollsView (access.background()));
    EXPECT_TRUE (access.scrollsView (*page.rows (Section::afterTouch).values[0]));

    EXPECT_TRUE (access.buttonModeOff().getToggleState());
    EXPECT_TRUE (access.padModeOff().getToggleState());
    // Button mode and pad mode each have their own radio group, 55 and 56, apart from the
    // palette's 57, so they toggle separately from it and from each other.
    EXPECT_EQ (access.buttonModeOn().getRadioGroupId(), 55);
    EXPECT_EQ (access.padModeOn().getRadioGroupId(), 56);

    // Normal pictures shown, highlighted ones hidden until a section is chosen.
    for (int p = 0; p < KestrelPictures::panelCount; ++p)
    {
        // For every panel, both pictures share one component name, and both picture names must
        // exist in the picture library even though only the normal one is shown.
        auto& pair = page.pictures ((KestrelPictures::Panel)p);
        EXPECT_TRUE (pair.normal.isVisible());
        EXPECT_FALSE (pair.highlighted.isVisible());
        EXPECT_EQ (pair.normal.getName(), pair.highlighted.getName());
        EXPECT_TRUE (Pictures::exists (pair.normal.getPictureName()));
        EXPECT_TRUE (Pictures::exists (pair.highlighted.getPictureName()));
    }
}

// Checks the state the page is in right after construction, then that the palette behaves as a
// single radio group once an editable scene is chosen.
TEST_F (KestrelPageConstruction, StartStatesAndPaletteIsOneRadioGroup)
{
    // Swing's range starts at 50, so its start value is that minimum rather than 1.
    auto& swing = *page.rows (Section::arpeggiator).sliders[0];
    EXPECT_EQ (swing.getValue(), 50.0);

    // The pedals start in controller mode.
    EXPECT_TRUE (page.optionSwitch (Switch::assignMode).button.getToggleState());
    EXPECT_TRUE (page.optionSwitch (Switch::sustainMode).button.getToggleState());
    EXPECT_TRUE (access.buttonModeOff().getToggleState());

    // The palette is read-only in the factory scene the page starts in.
    page.selectScene (11);
    auto& palette = access.palette();
    // clickAndWait comes from the MessagePump header, so the click's effects are in place before
    // the toggle states are read.
    clickAndWait (*palette[3]);
    clickAndWait (*palette[8]);
    EXPECT_TRUE (palette[8]->getToggleState());
    // Clicking button 8 after button 3 turns 3 off, because the two share radio group 57.
    EXPECT_FALSE (palette[3]->getToggleState());
}

// Pushes each row's slider far below, just above and far above any range, then asks the page to
// rewrite the label. The label text of the last, largest value is then checked on three rows.
TEST_F (KestrelPageConstruction, ValuesFromOutsideStayInsideEveryRowAndItsTable)
{
    // Whatever a dump or preset brings, a knob holds a value of its range and its label a known text.
    for (int s = 0; s < KestrelTables::sectionCount; ++s)
    {
        auto& r = page.rows ((Section)s);
        for (int i = 0; i < r.size(); ++i)
        {
            // The values are tried in this order, so every slider is left clamped at its maximum
            // and the final label texts shown below are those of each row's top value.
            for (double v : {-1000.0, 255.0, 1.0e9})
            {
                // dontSendNotification keeps the page's listeners out of it, so updateValueText is
                // called by hand to refresh the label.
                r.sliders[i]->setValue (v, juce::dontSendNotification);
                EXPECT_GE (r.sliders[i]->getValue(), r.sliders[i]->getMinimum());
                EXPECT_LE (r.sliders[i]->getValue(), r.sliders[i]->getMaximum());
                page.updateValueText (*r.sliders[i], *r.values[i]);
            }
        }
    }
    // Rate is left at its maximum 7, which shows "1/32T".
    EXPECT_EQ (page.rows (Section::arpeggiator).values[1]->getText(), "1/32T");
    EXPECT_EQ (page.rows (Section::button).values[2]->getText(), "Rotary String"); // 127, the top of its range
    // Tempo is left at its maximum 270 and shows 300BPM. The text is the value plus 30, which also
    // matches the start value 1 showing "31BPM".
    EXPECT_EQ (page.rows (Section::arpeggiator).values[2]->getText(), "300BPM");
}

// Colour rows repaint both label and slider backgrounds from the value, and the pad number text
// depends on which pad page the switch selects.
TEST_F (KestrelPageConstruction, UpdateValueTextPaintsColourRowsAndFollowsThePadPage)
{
    auto& knob = page.rows (Section::knob);
    // 26 is the top of the colour range.
    knob.sliders[4]->setValue (26, juce::dontSendNotification);
    page.updateValueText (*knob.sliders[4], *knob.values[4]);
    EXPECT_EQ (knob.values[4]->findColour (juce::Label::backgroundColourId), juce::Colour (0xffff1493));
    EXPECT_EQ (knob.sliders[4]->findColour (juce::Slider::backgroundColourId), juce::Colour (0xffff1493));

    knob.sliders[4]->setValue (0, juce::dontSendNotification);
    page.updateValueText (*knob.sliders[4], *knob.values[4]);
    // After setting 0 and updating again, the label background is expected to remain the colour
    // set for 26.
    EXPECT_EQ (knob.values[4]->findColour (juce::Label::backgroundColourId), juce::Colour (0xffff1493));

    auto& pad = page.rows (Section::pad);
    // The first click switches to pads 9 to 16, so the same slider value 1 must read "P9", and the
    // second click switches back to "P1".
    clickAndWait (page.optionSwitch (Switch::padPage).button); // "9~16"
    pad.sliders[0]->setValue (1, juce::dontSendNotification);
    page.updateValueText (*pad.sliders[0], *pad.values[0]);
    EXPECT_EQ (pad.values[0]->getText(), "P9");
    clickAndWait (page.optionSwitch (Switch::padPage).button); // "1~8"
    page.updateValueText (*pad.sliders[0], *pad.values[0]);
    EXPECT_EQ (pad.values[0]->getText(), "P1");
}

// Pictures start without an image and get one only when painted while visible. The image is made
// at the component's own size, and changing language drops it until the next paint.
TEST_F (KestrelPageConstruction, PicturesAreDrawnOnlyWhenShown)
{
    // Which picture shows, by its own size; it is drawn at the size it is shown.
    const auto drawnFrom = [] (const juce::ImageComponent& c)
    {
        // The drawn image must be exactly the component's size, so no scaling happens at paint
        // time.
        EXPECT_EQ (c.getImage().getBounds(), c.getLocalBounds());
        // Recovers which library picture the image came from and returns its source size, which
        // tells English and Chinese pictures apart.
        return Pictures::sizeOf (Pictures::nameOf (c.getImage()));
    };
    auto& transport = page.pictures (KestrelPictures::Panel::transport);
    // Nothing is painted yet, so no image has been loaded.
    EXPECT_FALSE (transport.normal.getImage().isValid());
    EXPECT_FALSE (access.background().getImage().isValid());

    // The page is given a size so its children get bounds, and the snapshot makes it paint once,
    // which is what loads the images.
    page.setSize (1260, 1311);
    page.createComponentSnapshot (page.getLocalBounds());
    // 1840 by 574 is the English transport panel, matching region "US" from the fixture.
    EXPECT_EQ (drawnFrom (transport.normal), juce::Point<int> (1840, 574));
    EXPECT_TRUE (access.background().getImage().isValid());
    EXPECT_TRUE (access.pedalBox (1).getImage().isValid());
    EXPECT_FALSE (transport.highlighted.getImage().isValid()); // hidden until its section is chosen
    // The X knob panel is never placed on the page, so it is never painted and keeps no image.
    EXPECT_FALSE (page.pictures (KestrelPictures::Panel::xKnob).normal.getImage().isValid()); // never placed

    // Showing the highlighted picture and painting again makes it load its image; its source is
    // 1840 by 580.
    transport.highlighted.setVisible (true);
    page.createComponentSnapshot (page.getLocalBounds());
    EXPECT_EQ (drawnFrom (transport.highlighted), juce::Point<int> (1840, 580));

    // Another language drops the drawn picture until the next paint.
    page.loadNormalPictures ("CN");
    // Loading the "CN" pictures clears the drawn image at once; the next snapshot draws the taller
    // picture, 580 instead of 574 pixels.
    EXPECT_FALSE (transport.normal.getImage().isValid());
    page.createComponentSnapshot (page.getLocalBounds());
    EXPECT_EQ (drawnFrom (transport.normal), juce::Point<int> (1840, 580));
}

//==============================================================================
TEST (KestrelPageLanguage, RegionChoosesPicturesTranslationAndCaptionKeys)
{
    // The translation file lists its language and countries followed by quoted key and text pairs,
    // and it only has entries for "SceneSettings" and "TRANSPORT".
    TempFolder programFolder;
    programFolder.folder.getChildFile ("translate.zelt")
        .replaceWithText (juce::String::fromUTF8 ("language: Chinese\ncountries: cn\n"
                                                  "\"SceneSettings\" = \"\xe5\x9c\xba\xe6\x99\xaf\"\n"
                                                  "\"TRANSPORT\" = \"\xe8\xb5\xb0\xe5\xb8\xa6\"\n"));
    // The page reads the translation file from the program folder, so it must be pointed at the
    // temporary folder before any page is built.
    AppPaths::setProgramFolderForTesting (programFolder.folder);

    struct Case
    {
        const char* region;
        bool chinese;
    };
    // Only the exact upper-case "CN" counts as Chinese. Lower-case "cn" and "TW" both get English
    // pictures and texts, so the region match is case-sensitive.
    for (const auto& c : {Case{"CN", true}, Case{"US", false}, Case{"cn", false}, Case{"TW", false}})
    {
        SCOPED_TRACE (c.region);
        // Each case sets its own region before its page is built, and clears it along with the
        // translations when the loop body ends.
        ScopedRegion region (c.region);
        SimplePageContext context;
        Kestrel_MainControl page (context);
        KestrelPageTestAccess access (page);

        // Chinese panels are a few pixels taller than English ones; the X band panel is shared.
        using P = KestrelPictures::Panel;
        // The heights follow the region, 568 against 562 for the X knob panel, and the X band
        // panel is 281 tall in both.
        EXPECT_EQ (Pictures::sizeOf (page.pictures (P::xKnob).normal.getPictureName()).y, c.chinese ? 568 : 562);
        EXPECT_EQ (Pictures::sizeOf (page.pictures (P::split).highlighted.getPictureName()).x, c.chinese ? 2678 : 2674);
        EXPECT_EQ (Pictures::sizeOf (page.pictures (P::transport).normal.getPictureName()).y, c.chinese ? 580 : 574);
        EXPECT_EQ (Pictures::sizeOf (page.pictures (P::xBand).normal.getPictureName()).y, 281);

        EXPECT_EQ (access.sceneCaption().getText(),
                   c.chinese ? juce::String::fromUTF8 ("\xe5\x9c\xba\xe6\x99\xaf") : juce::String ("SceneSettings"));
        // Under the Chinese region the captions use other keys, such as "channel" and "gate", and
        // because the file has no entries for them the keys themselves appear as the text.
        EXPECT_EQ (page.rows (Section::keyboard).captions[0]->getText(), c.chinese ? "channel" : "Channel");
        EXPECT_EQ (page.rows (Section::arpeggiator).captions[5]->getText(), c.chinese ? "gate" : "Gate");
        // Switch captions under the Chinese region take a "Kestrel" suffix or a lower-case key in
        // the same way.
        EXPECT_EQ (page.optionSwitch (Switch::xBandMode).first.getText(), c.chinese ? "GateKestrel" : "Gate");
        EXPECT_EQ (page.optionSwitch (Switch::xBandMode).second.getText(), c.chinese ? "HoldKestrel" : "Hold");
        EXPECT_EQ (page.optionSwitch (Switch::keyAftertouchCurve).second.getText(),
                   c.chinese ? "NormalKestrel" : "Normal");
        EXPECT_EQ (page.optionSwitch (Switch::sustainResponse).second.getText(), c.chinese ? "linear" : "Linear");

        // Loading the pictures again in the other language swaps every picture and keeps the names.
        page.loadNormalPictures (c.chinese ? "ESN" : "CN");
        // After swapping, each page holds the other language's pictures, so the expected heights
        // are reversed.
        EXPECT_EQ (Pictures::sizeOf (page.pictures (P::xKnob).normal.getPictureName()).y, c.chinese ? 562 : 568);
        // The component name survives the picture swap, so code that finds the panel by name keeps
        // working.
        EXPECT_EQ (page.pictures (P::xKnob).normal.getName(), "Kestrel_Xknob_combine");
    }
    // Restores the default program folder so later tests do not read this temporary folder.
    AppPaths::setProgramFolderForTesting ({});
}

// With no translation file, the "CN" region still picks Chinese pictures while the texts stay
// English.
TEST (KestrelPageLanguage, MissingTranslationFileLeavesEnglishTextsAndChinesePictures)
{
    TempFolder emptyProgramFolder;
    // The folder exists but is empty, so no translation file is found and no mappings are loaded.
    AppPaths::setProgramFolderForTesting (emptyProgramFolder.folder);
    {
        // The inner braces make the page and the region guard end before the program folder is
        // reset.
        ScopedRegion region ("CN");
        SimplePageContext context;
        Kestrel_MainControl page (context);
        KestrelPageTestAccess access (page);
        EXPECT_EQ (access.sceneCaption().getText(), "SceneSettings");
        // 568 is the Chinese panel height, so the pictures follow the region even when no
        // translation file is found.
        EXPECT_EQ (Pictures::sizeOf (page.pictures (KestrelPictures::Panel::pad).normal.getPictureName()).y, 568);
    }
    // Reset after the inner block, once the page and the region guard have been destroyed.
    AppPaths::setProgramFolderForTesting ({});
}
