/*
 * Drives the Kestrel page through the fixture's helpers (choosing scenes, moving sliders, clicking
 * switches and step buttons) and checks both what the page shows and which settings bytes it
 * writes. Many tests copy settingsBuffer before an edit and compare it afterwards with
 * changesSince, so any byte written that a test does not expect shows up as an extra map entry.
 * rec and setRec address a byte by scene and offset within that scene's record, while byte reads a
 * settings index directly. Several tests choose a selector slot or a mode first, because later
 * rows write to whatever that choice names.
 */
#include "KestrelPageFixture.h"

#include <map>

namespace
{
using Section = Kestrel_MainControl::Section;
using Switch = Kestrel_MainControl::Switch;

// Adds to the page fixture a diff of the settings buffer, so a test can state the exact set of
// bytes an edit may touch.
class KestrelEditing : public KestrelPageFixture
{
protected:
    using Bytes = std::array<juce::uint8, KestrelSettings::settingsSize>;

    // The settings indices whose bytes differ, with their new values.
    std::map<int, int> changesSince (const Bytes& before) const
    {
        // Holds only the indices whose byte differs from the copy, mapped to the new value.
        // std::map keeps them in ascending order, so comparing it with an expected map checks the
        // set and the values exactly, and an untouched buffer gives an empty map. A write that
        // stores the value a byte already held does not appear here.
        std::map<int, int> changes;
        for (int i = 0; i < KestrelSettings::settingsSize; ++i)
            if (before[(size_t)i] != page.settings.settingsBuffer[(size_t)i])
                changes[i] = page.settings.settingsBuffer[(size_t)i];
        return changes;
    }
};

// Describes one edit in the table: the slider to move, the value to move it to, the bytes that
// must change and their values, and the label text to expect, or nullptr where the label is not
// checked.
struct GlobalEdit
{
    Section section;
    int row;
    int value;
    std::map<int, int> bytes; // exactly these settings bytes are written
    const char* label;
};

TEST_F (KestrelEditing, GlobalSlidersStoreExactlyTheirBytesInAnyScene)
{
    // Some rows write more or fewer bytes than one. xBand row 0 at 128 writes 0 to byte 44 and a 1
    // to byte 1065 and shows "127". Arpeggiator row 2 at 270 writes 44 and 2, and 44 + 2×128 = 300
    // matches its "300BPM" label. Gate row 5 at 0 stores 5 and shows "5%". Global row 0 and split
    // assign row 3 write nothing.
    const GlobalEdit edits[] = {
        {Section::modulation, 0, 77, {{11, 77}}, "77"},
        {Section::modulation, 1, 5, {{1, 5}}, "5"},
        {Section::modulation, 1, 0, {{1, 0}}, "Global"},
        {Section::xBand, 0, 128, {{44, 0}, {1065, 1}}, "127"},
        {Section::xBand, 0, 0, {{44, 0}, {1065, 0}}, "OFF"},
        {Section::xBand, 1, 9, {{45, 9}}, "9"},
        {Section::keyboard, 0, 7, {{6, 7}}, "7"},
        {Section::global, 1, 3, {{2, 3}}, nullptr},
        {Section::global, 2, 100, {{3, 100}}, "100"},
        {Section::global, 3, 101, {{4, 101}}, "101"},
        {Section::global, 0, 9, {}, nullptr},
        {Section::splitLeftPart, 0, 4, {{40, 4}}, "4"},
        {Section::splitRightPart, 0, 50, {{42, 50}}, nullptr},
        {Section::splitRightPart, 1, 6, {{41, 6}}, "6"},
        {Section::splitControlAssign, 0, 2, {{43, 2}}, nullptr},
        {Section::splitControlAssign, 3, 0, {}, nullptr},
        {Section::arpeggiator, 0, 60, {{12, 60}}, "60%"},
        {Section::arpeggiator, 0, 50, {{12, 50}}, "OFF"},
        {Section::arpeggiator, 1, 5, {{13, 5}}, nullptr},
        {Section::arpeggiator, 2, 270, {{14, 44}, {15, 2}}, "300BPM"},
        {Section::arpeggiator, 3, 4, {{16, 4}}, nullptr},
        {Section::arpeggiator, 4, 3, {{17, 3}}, "4"},
        {Section::arpeggiator, 5, 0, {{18, 5}}, "5%"},
        {Section::arpeggiator, 6, 42, {{19, 42}}, "42"},
        {Section::arpeggiator, 7, 0, {{20, 0}}, nullptr},
        {Section::arpeggiator, 8, 2, {{21, 2}}, nullptr},
        {Section::pedals, 0, 20, {{23, 20}}, "20"},
        {Section::pedals, 3, 3, {{30, 3}}, "3"},
    };

    // The same table runs in two scenes, so each global byte is shown to be written the same
    // whichever scene is selected.
    for (const int scene : {2, 14})
    {
        selectScene (scene);
        for (const auto& e : edits)
        {
            // Names the scene, row set, row and value, so a failure points at its table entry.
            SCOPED_TRACE (juce::String (scene) + " " + page.rows (e.section).base + " row " + juce::String (e.row) +
                          " = " + juce::String (e.value));
            // Start elsewhere, with the named bytes holding something else, so every write shows.
            auto& s = slider (e.section, e.row);
            // A JUCE slider does not notify when it is set to the value it already has, so it
            // starts at the opposite end of its range. That way the move always reaches the page's
            // handler.
            s.setValue (e.value == s.getMinimum() ? s.getMaximum() : s.getMinimum(), juce::dontSendNotification);
            for (const auto& [index, v] : e.bytes)
                page.settings.settingsBuffer[(size_t)index] = (juce::uint8) ((v + 1) % 128);
            const auto before = page.settings.settingsBuffer;
            move (e.section, e.row, e.value);
            EXPECT_EQ (changesSince (before), e.bytes);
            // A nullptr label skips the text check for rows whose text is not compared here.
            if (e.label != nullptr)
            {
                EXPECT_EQ (value (e.section, e.row).getText(), e.label);
            }
        }
    }
}

// A keyboard channel of 0 is not kept: the slider goes back to 1 and byte 6 stores 1.
TEST_F (KestrelEditing, KeyboardChannelZeroBouncesBackToOne)
{
    move (Section::keyboard, 0, 0);
    EXPECT_EQ (slider (Section::keyboard, 0).getValue(), 1.0);
    EXPECT_EQ (byte (6), 1);
}

TEST_F (KestrelEditing, PedalInProgramModeShowsButDoesNotStoreItsValue)
{
    // One click turns the switch from CC to Program, which the toggle state off confirms next.
    click (switchButton (Switch::progSwitchMode)); // CC -> Program
    ASSERT_FALSE (switchButton (Switch::progSwitchMode).getToggleState());
    EXPECT_EQ (byte (28), 0);
    EXPECT_EQ (slider (Section::pedals, 2).getMaximum(), 128.0);

    const auto before = page.settings.settingsBuffer;
    // Set without notification so that the following move to 0 is a real change that reaches the
    // handler.
    slider (Section::pedals, 2).setValue (5, juce::dontSendNotification);
    // In program mode this row shows "+/-" at 0 and "0" at 1, yet neither move writes any byte.
    move (Section::pedals, 2, 0);
    EXPECT_EQ (value (Section::pedals, 2).getText(), "+/-");
    move (Section::pedals, 2, 1);
    EXPECT_EQ (value (Section::pedals, 2).getText(), "0");
    EXPECT_EQ (changesSince (before), (std::map<int, int>{}));

    // Row 3's value is still stored in program mode, at byte 33.
    move (Section::pedals, 3, 12); // the program-mode channel
    EXPECT_EQ (byte (33), 12);
}

// In factory scene 6 none of the record rows writes a byte, and the pitch-bend ranges stay all
// zero.
TEST_F (KestrelEditing, FactorySceneRecordSlidersChangeNoByte)
{
    selectScene (6);
    const auto before = page.settings.settingsBuffer;
    const std::pair<Section, int> recordRows[] = {
        {Section::transport, 0}, {Section::transport, 1}, {Section::transport, 2}, {Section::knob, 1},
        {Section::knob, 2},      {Section::knob, 3},      {Section::button, 1},    {Section::button, 2},
        {Section::button, 3},    {Section::fader, 1},     {Section::fader, 2},     {Section::fader, 3},
        {Section::pad, 0},       {Section::pad, 1},       {Section::pad, 2},       {Section::afterTouch, 0},
        {Section::pitchBend, 0}};
    for (const auto& [section, row] : recordRows)
        move (section, row, 5);

    EXPECT_EQ (changesSince (before), (std::map<int, int>{}));
    EXPECT_EQ (page.settings.pitchBendRange, (std::array<juce::uint8, 5>{}));
}

TEST_F (KestrelEditing, TransportSlotsT1AndT3AreStoredExchanged)
{
    selectScene (12);
    // shown is the slot number on the page, and stored is the number written to record byte 0.
    struct Case
    {
        int shown, stored;
    };
    // Slots 1 and 3 are exchanged, while 2 and 6 keep their numbers.
    for (const auto c : {Case{1, 3}, Case{3, 1}, Case{2, 2}, Case{6, 6}})
    {
        SCOPED_TRACE (c.shown);
        move (Section::transport, 0, c.shown);
        EXPECT_EQ (rec (12, 0), c.stored);
        move (Section::transport, 1, 40 + c.shown);
        move (Section::transport, 2, c.shown);
        // The stored slot s keeps row 1 at record offset 3s − 1 and row 2 at 3s. For example,
        // shown 1 is stored as 3, so 41 goes to offset 8 and 1 to offset 9.
        EXPECT_EQ (rec (12, 3 * c.stored - 1), 40 + c.shown);
        EXPECT_EQ (rec (12, 3 * c.stored), c.shown);
    }

    // Selecting a slot shows its stored values again.
    move (Section::transport, 0, 1);
    // 41 was written while T1 was selected in the loop, so reselecting T1 reads it back.
    EXPECT_EQ (slider (Section::transport, 1).getValue(), 41.0);
    EXPECT_EQ (value (Section::transport, 0).getText(), "T1");
}

// Knob row 1 picks a knob, and its controller and channel go to record offsets 18 + 2k and 19 +
// 2k. For knob 3 that is 24 and 25. Faders use 35 + 2k and 36 + 2k, so fader 8 uses 51 and 52.
TEST_F (KestrelEditing, KnobsAndFadersEditTheSelectedSlot)
{
    selectScene (13);
    move (Section::knob, 1, 3);
    move (Section::knob, 2, 99);
    move (Section::knob, 3, 0);
    EXPECT_EQ (rec (13, 19), 3);
    EXPECT_EQ (rec (13, 24), 99);
    EXPECT_EQ (rec (13, 25), 0);
    // A knob channel of 0 is shown as "Global".
    EXPECT_EQ (value (Section::knob, 3).getText(), "Global");

    move (Section::fader, 1, 8);
    move (Section::fader, 2, 7);
    move (Section::fader, 3, 16);
    EXPECT_EQ (rec (13, 36), 8);
    EXPECT_EQ (rec (13, 51), 7);
    EXPECT_EQ (rec (13, 52), 16);

    // Turning the selector to 0 puts it back to 1; the Del step stops at 1.
    move (Section::knob, 1, 0);
    EXPECT_EQ (slider (Section::knob, 1).getValue(), 1.0);
    EXPECT_EQ (rec (13, 19), 1);
    click (*page.rows (Section::knob).delButtons[1]);
    EXPECT_EQ (slider (Section::knob, 1).getValue(), 1.0);
}

// In controller mode, button 2's controller goes to record offset 61 and its channel to 62, with
// the selection at offset 53. Voice mode keeps its own selection at 54.
TEST_F (KestrelEditing, ButtonsInControllerAndVoiceMode)
{
    selectScene (11);
    move (Section::button, 1, 2);
    move (Section::button, 2, 70);
    move (Section::button, 3, 4);
    EXPECT_EQ (rec (11, 53), 2);
    EXPECT_EQ (rec (11, 61), 70);
    EXPECT_EQ (rec (11, 62), 4);

    click (access.buttonModeOn());
    // Voice mode widens row 2 to 211, relabels it and hides the type switch.
    EXPECT_EQ (slider (Section::button, 2).getMaximum(), 211.0);
    EXPECT_EQ (caption (Section::button, 2).getText(), "Voice");
    EXPECT_FALSE (switchButton (Switch::buttonType).isVisible());

    move (Section::button, 1, 5);
    move (Section::button, 2, 200);
    move (Section::button, 3, 9);
    EXPECT_EQ (rec (11, 54), 5);
    // Voice 200 for button 5 is stored in two bytes, 72 and 1, and 72 + 1×128 = 200.
    EXPECT_EQ (rec (11, 55 + 24 + 3), 72);
    EXPECT_EQ (rec (11, 55 + 24 + 4), 1);
    EXPECT_EQ (rec (11, 62), 9); // the voice-mode channel shared by all buttons

    // Back in controller mode the earlier selection and range return.
    click (access.buttonModeOff());
    EXPECT_EQ (slider (Section::button, 2).getMaximum(), 127.0);
    EXPECT_EQ (caption (Section::button, 2).getText(), "CC#");
    EXPECT_EQ (slider (Section::button, 1).getValue(), 2.0);
    EXPECT_EQ (slider (Section::button, 2).getValue(), 70.0);
    // Leaving voice mode keeps the voice-mode selection byte unchanged.
    EXPECT_EQ (rec (11, 54), 5);
}

// The pad selector counts within the page shown. On the "9~16" page, selector 3 stores pad 11 in
// record byte 103, and pad n's bytes begin at 105 + 6×(n − 1).
TEST_F (KestrelEditing, PadSelectorFollowsThePageSwitch)
{
    selectScene (12);
    ASSERT_TRUE (switchButton (Switch::padPage).getToggleState()); // "1~8"
    click (switchButton (Switch::padPage));
    ASSERT_FALSE (switchButton (Switch::padPage).getToggleState()); // "9~16"

    const int pad11 = 105 + 6 * 10;
    setRec (12, pad11 + 2, 9);
    setRec (12, pad11, 60);
    move (Section::pad, 0, 3);
    EXPECT_EQ (rec (12, 103), 11);
    // A pad chosen in note mode has its byte at +2 cleared to 0 (it held 9).
    EXPECT_EQ (rec (12, pad11 + 2), 0);
    EXPECT_EQ (slider (Section::pad, 1).getValue(), 60.0);

    move (Section::pad, 1, 61);
    move (Section::pad, 2, 7);
    EXPECT_EQ (rec (12, pad11), 61);
    EXPECT_EQ (rec (12, 106), 7); // one note-mode channel for every pad

    // 0 on the "9~16" page must not select pad 8.
    setRec (12, 105 + 6 * 7 + 2, 5);
    move (Section::pad, 0, 0);
    EXPECT_EQ (slider (Section::pad, 0).getValue(), 1.0);
    // On the second page the selector bounces from 0 to 1, which stores pad 9. Pad 8's byte at +2
    // keeps its 5.
    EXPECT_EQ (rec (12, 103), 9);
    EXPECT_EQ (rec (12, 105 + 6 * 7 + 2), 5);
}

// Controller mode uses record byte 104 for its selection. Pad 2's controller, channel and type go
// to +3, +4 and +5 of its block.
TEST_F (KestrelEditing, PadControllerModeAndTypeSwitch)
{
    selectScene (15);
    click (access.padModeOn());
    EXPECT_EQ (caption (Section::pad, 1).getText(), "CC#");
    EXPECT_TRUE (switchButton (Switch::padType).isVisible());

    move (Section::pad, 0, 2);
    move (Section::pad, 1, 33);
    move (Section::pad, 2, 8);
    const int pad2 = 105 + 6;
    EXPECT_EQ (rec (15, 104), 2);
    EXPECT_EQ (rec (15, pad2 + 3), 33);
    EXPECT_EQ (rec (15, pad2 + 4), 8);

    // With sendNotification, setToggleState runs the switch's handler without a click. Off stores
    // 1 and on stores 0.
    switchButton (Switch::padType).setToggleState (false, juce::sendNotification);
    EXPECT_EQ (rec (15, pad2 + 5), 1);
    switchButton (Switch::padType).setToggleState (true, juce::sendNotification);
    EXPECT_EQ (rec (15, pad2 + 5), 0);
}

TEST_F (KestrelEditing, AftertouchAndPitchBendBelongToTheScene)
{
    selectScene (14);
    // Aftertouch value 10 stores a 1 in offset 201 and 9 in offset 202, and shows "CC9". Value 0
    // clears both bytes and shows "Touch Allocation".
    move (Section::afterTouch, 0, 10);
    EXPECT_EQ (rec (14, 201), 1);
    EXPECT_EQ (rec (14, 202), 9);
    EXPECT_EQ (value (Section::afterTouch, 0).getText(), "CC9");
    move (Section::afterTouch, 0, 0);
    EXPECT_EQ (rec (14, 201), 0);
    EXPECT_EQ (rec (14, 202), 0);
    EXPECT_EQ (value (Section::afterTouch, 0).getText(), "Touch Allocation");

    move (Section::pitchBend, 0, 11);
    // Pitch-bend value 11 is stored as 11 and shown as "12".
    EXPECT_EQ (page.settings.pitchBendRange[3], 11);
    EXPECT_EQ (value (Section::pitchBend, 0).getText(), "12");
}

// Sets a switch to on and expects the byte at index to read expected.
struct SwitchCase
{
    Switch which;
    bool on;
    int index, expected;
};

TEST_F (KestrelEditing, SwitchesStoreTheirByte)
{
    selectScene (13);
    // Slot 2 and button 3 are chosen first, so the transport and button type switches write into
    // those slots.
    move (Section::transport, 0, 2);
    move (Section::button, 1, 3);
    const SwitchCase cases[] = {
        {Switch::scaleMode, false, 8, 1},
        {Switch::scaleMode, true, 8, 0},
        {Switch::assignResponse, true, 25, 1},
        {Switch::progSwitchResponse, true, 31, 1},
        {Switch::sustainResponse, false, 37, 0},
        {Switch::transportType, true, recordIndex (13, 4), 0},
        {Switch::transportType, false, recordIndex (13, 4), 1},
        {Switch::buttonType, true, recordIndex (13, 55 + 12 + 2), 0},
        {Switch::buttonType, false, recordIndex (13, 55 + 12 + 2), 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int)c.which);
        // Setting the opposite state silently first makes the second call a real change, so the
        // handler runs in every case.
        switchButton (c.which).setToggleState (!c.on, juce::dontSendNotification);
        switchButton (c.which).setToggleState (c.on, juce::sendNotification);
        EXPECT_EQ (byte (c.index), c.expected);
    }
}

struct OptionCase
{
    const char* firmware;
    bool aftertouch, curve, xBand;
    int expected;
};

TEST_F (KestrelEditing, KeyboardOptionBitsFollowTheFirmware)
{
    const OptionCase cases[] = {
        {"0.0.4.0", true, false, false, 0},  {"0.0.4.0", false, true, true, 1},  {"", false, false, false, 1},
        {"0.0.4", true, false, false, 0},    {"0.0.4.1", true, false, false, 6}, {"0.0.4.1", false, true, false, 5},
        {"0.1.0.0", false, false, false, 7}, {"0.1.0.0", true, true, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.firmware) + " " + juce::String (c.expected));
        context.firmwareVersion = c.firmware;
        switchButton (Switch::keyboardAftertouch).setToggleState (c.aftertouch, juce::dontSendNotification);
        switchButton (Switch::keyAftertouchCurve).setToggleState (c.curve, juce::dontSendNotification);
        // The X-band switch is flipped to force a notification, and its handler then writes byte 9
        // from all three switches.
        switchButton (Switch::xBandMode).setToggleState (!c.xBand, juce::dontSendNotification);
        switchButton (Switch::xBandMode).setToggleState (c.xBand, juce::sendNotification);
        EXPECT_EQ (byte (9), c.expected);
    }
}

// Picking colour 8 in scene 12 stores it in sceneColour[6]. In scene 4 the palette is disabled,
// and even a handler call made directly changes no colour.
TEST_F (KestrelEditing, PaletteWritesTheUserScenesColourOnly)
{
    auto& palette = access.palette();
    selectScene (12);
    click (*palette[8]);
    EXPECT_EQ (page.settings.sceneColour[6], 8);
    selectScene (4);
    EXPECT_FALSE (palette[3]->isEnabled());
    palette[3]->onClick(); // a click that reaches the handler anyway
    EXPECT_EQ (page.settings.sceneColour[6], 8);
    EXPECT_EQ (page.settings.sceneColour[5], 0);
}

// Each case sets a start value silently, clicks Add or Del once and checks where the value stops.
// Knob channel stops at 16 and 0, X-knob row 1 at 26, arpeggiator row 0 at 50, and controller-mode
// button row 2 at 127. X-band row 0 steps from 127 to 128 and stays there.
TEST_F (KestrelEditing, StepButtonsRespectTheStepRanges)
{
    struct Case
    {
        Section section;
        int row;
        double start;
        bool up;
        double expected;
    };
    const Case cases[] = {
        {Section::knob, 3, 16, true, 16},         {Section::knob, 3, 15, true, 16},
        {Section::knob, 3, 0, false, 0},          {Section::xKnob, 1, 26, true, 26},
        {Section::xKnob, 1, 1, false, 1},         {Section::global, 0, 1, false, 1},
        {Section::arpeggiator, 0, 50, false, 50}, {Section::splitControlAssign, 0, 1, true, 2},
        {Section::button, 2, 127, true, 127},     {Section::xBand, 0, 128, true, 128},
        {Section::xBand, 0, 127, true, 128},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (page.rows (c.section).base + " " + juce::String (c.row));
        slider (c.section, c.row).setValue (c.start, juce::dontSendNotification);
        auto& r = page.rows (c.section);
        click (c.up ? *r.addButtons[c.row] : *r.delButtons[c.row]);
        EXPECT_EQ (slider (c.section, c.row).getValue(), c.expected);
    }

    // A label the table does not know makes both steps do nothing.
    juce::Label stranger ("Kestrel_Unknown_font");
    slider (Section::knob, 2).setValue (5, juce::dontSendNotification);
    // stepValueUp and stepValueDown look the row up by the label they are given, so an unknown
    // label leaves the value at 5.
    page.stepValueUp (slider (Section::knob, 2), stranger);
    page.stepValueDown (slider (Section::knob, 2), stranger);
    EXPECT_EQ (slider (Section::knob, 2).getValue(), 5.0);
}

// In voice mode two steps up from 210 stop at 211, the voice-mode maximum.
TEST_F (KestrelEditing, ButtonVoiceStepStopsAt211)
{
    click (access.buttonModeOn());
    slider (Section::button, 2).setValue (210, juce::dontSendNotification);
    page.stepValueUp (slider (Section::button, 2), value (Section::button, 2));
    page.stepValueUp (slider (Section::button, 2), value (Section::button, 2));
    EXPECT_EQ (slider (Section::button, 2).getValue(), 211.0);
}
} // namespace
