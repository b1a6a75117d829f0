/*
 * Tests the Kestrel page's scene selector and its refresh from settings through a page fixture.
 * The fixture's helpers read and write scene records (rec, setRec), raw settings bytes (byte), and
 * the page's sliders and switches. The KestrelScenes tests select two kinds of scene. A factory
 * scene writes its template over record 0 after a backup and locks the editing widgets. A user
 * scene loads its own record into the controls, and switching back to one must give record 0 back.
 * The KestrelRefresh tests fill the settings buffer with a fixed byte set, call
 * refreshFromSettings, and check both the values shown and the values written back.
 */
#include "KestrelPageFixture.h"

#include "OffScreenWindow.h"

namespace
{
using Section = Kestrel_MainControl::Section;
using Switch = Kestrel_MainControl::Switch;

// Record 0 byte offsets that must match after a factory scene and a return to a user scene; bytes
// not listed here are not checked after that round trip.
constexpr int templateFields[] = {1,  2,  5,  8,  11, 14, 17, 20, 22, 24, 26, 28, 30,  32,  34,  37,  39,  41, 43,
                                  45, 47, 49, 51, 55, 61, 67, 73, 79, 85, 91, 97, 105, 106, 108, 109, 201, 202};

// The helpers reach record 0 through scene id 11 with rec and setRec.
class KestrelScenes : public KestrelPageFixture
{
protected:
    // Record 0 filled with values no template uses.
    void fillRecordZero()
    {
        // Starts at 1 so byte 0 is left alone; each byte gets (r × 7 + 3) mod 60, e.g. byte 1 is
        // 10 and byte 20 is 23, which differ from the template values checked later (106 at byte
        // 20, 0 at byte 1).
        for (int r = 1; r < KestrelSettings::SceneRecord::size; ++r)
            setRec (11, r, (r * 7 + 3) % 60);
    }

    std::array<juce::uint8, KestrelSettings::SceneRecord::size> recordZero() const
    {
        // Copies every byte of record 0, byte 0 included, as unsigned bytes so two snapshots can
        // be compared element by element.
        std::array<juce::uint8, KestrelSettings::SceneRecord::size> r{};
        for (int i = 0; i < (int)r.size(); ++i)
            r[(size_t)i] = (juce::uint8)rec (11, i);
        return r;
    }
};

TEST_F (KestrelScenes, FactorySceneIsReadOnlyAndTheUserRecordComesBack)
{
    // Starting in user scene 13 makes the fill below the record 0 content that the factory switch
    // must back up and later restore.
    selectScene (13);
    fillRecordZero();
    const auto saved = recordZero();

    // Scene 2 is a factory scene: its id lands in settings byte 0, its template overwrites record
    // 0, backupBuffer[0] is raised to 1, and the pick mode overlay and disabled palette block
    // editing.
    selectScene (2);
    EXPECT_EQ (byte (0), 2);
    EXPECT_EQ (rec (11, 22), 107);
    EXPECT_EQ (rec (11, 20), 106);
    EXPECT_EQ (rec (11, 1), 0);
    EXPECT_EQ (page.settings.backupBuffer[0], 1);
    EXPECT_TRUE (access.pickModeOverlay().isVisible());
    for (auto* b : access.palette())
        EXPECT_FALSE (b->isEnabled());

    // A second factory scene keeps the backup taken by the first.
    selectScene (1);
    EXPECT_EQ (rec (11, 22), 107); // Performance keeps byte 22
    // Byte 20 takes scene 1's template value of 5, while byte 22 carries over from scene 2.
    EXPECT_EQ (rec (11, 20), 5);

    // Returning to user scene 13 clears the backup flag and hides the overlay. Every template
    // field must read as before the first factory scene, not as scene 1 left it.
    selectScene (13);
    EXPECT_EQ (page.settings.backupBuffer[0], 0);
    EXPECT_FALSE (access.pickModeOverlay().isVisible());
    const auto restored = recordZero();
    for (int field : templateFields)
        EXPECT_EQ (restored[(size_t)field], saved[(size_t)field]) << "record 0 byte " << field;
}

TEST_F (KestrelScenes, FactorySceneShowsTheTemplateInControllerMode)
{
    // Scene 12 is first put in the opposite state to the factory template: a Gate-type button 1
    // and button mode on.
    selectScene (12);
    ASSERT_TRUE (switchButton (Switch::buttonType).getToggleState()); // button 1 is a "Gate" button
    click (access.buttonModeOn());
    ASSERT_TRUE (access.buttonModeOn().getToggleState());

    // Factory scene 6 must override both choices and show its template values. The button type
    // switch stays visible even though the scene is read-only.
    selectScene (6);
    EXPECT_TRUE (access.buttonModeOff().getToggleState());
    EXPECT_FALSE (switchButton (Switch::buttonType).getToggleState()); // back to "Toggle"
    EXPECT_TRUE (switchButton (Switch::buttonType).isVisible());
    EXPECT_EQ (slider (Section::button, 1).getValue(), 1.0);
    EXPECT_EQ (slider (Section::button, 2).getValue(), 24.0);
    EXPECT_EQ (slider (Section::knob, 2).getValue(), 106.0);
    EXPECT_EQ (slider (Section::fader, 2).getValue(), 87.0);
    EXPECT_EQ (slider (Section::transport, 1).getValue(), 114.0);
    EXPECT_EQ (slider (Section::pad, 1).getValue(), 41.0);
    EXPECT_EQ (slider (Section::pad, 2).getValue(), 10.0);
    EXPECT_EQ (slider (Section::afterTouch, 0).getValue(), 0.0);
    EXPECT_TRUE (switchButton (Switch::transportType).getToggleState());
}

TEST_F (KestrelScenes, UserSceneLoadsItsRecordIntoTheControls)
{
    // Values outside the record are set through page.settings; the test expects pitchBendRange[3]
    // to appear as scene 14's pitch bend value of 7.
    page.settings.pitchBendRange[3] = 7;
    page.settings.sceneColour[8] = 4;
    setRec (14, 0, 3);   // stored slot 3 = shown T1
    setRec (14, 8, 90);  // slot 3 controller
    setRec (14, 19, 2);  // knob 2
    setRec (14, 22, 45); // knob 2 controller
    // Button 6 is selected and its controller sits at 55 + 30. With the pad offsets below, this
    // matches six bytes per item counted from 1: button 6 → 55 + 5 × 6.
    setRec (14, 53, 6);
    setRec (14, 55 + 30, 77);
    setRec (14, 103, 12); // pad 12, on the "9~16" page
    // Pad 12's block starts at 105 + 11 × 6, so pad row 1 shows 50. Pad row 0 shows 4, pad 12's
    // place on the 9~16 page, with the padPage switch off.
    setRec (14, 105 + 66, 50);
    setRec (14, 201, 1);
    setRec (14, 202, 20);

    selectScene (14);
    EXPECT_EQ (slider (Section::pitchBend, 0).getValue(), 7.0);
    // Stored slot 3 is shown as T1, so the transport selector reads 1 and row 1 shows slot 3's
    // controller, 90.
    EXPECT_EQ (slider (Section::transport, 0).getValue(), 1.0);
    EXPECT_EQ (slider (Section::transport, 1).getValue(), 90.0);
    EXPECT_EQ (slider (Section::knob, 2).getValue(), 45.0);
    EXPECT_EQ (slider (Section::button, 2).getValue(), 77.0);
    EXPECT_FALSE (switchButton (Switch::padPage).getToggleState());
    EXPECT_EQ (slider (Section::pad, 0).getValue(), 4.0);
    EXPECT_EQ (slider (Section::pad, 1).getValue(), 50.0);
    // With record bytes 201 = 1 and 202 = 20, the aftertouch row is expected to read 21.
    EXPECT_EQ (slider (Section::afterTouch, 0).getValue(), 21.0);
    for (auto* b : access.palette())
        EXPECT_TRUE (b->isEnabled());

    // The same scene again keeps the stored transport selection.
    selectScene (14);
    // Selecting the scene already shown must not rewrite byte 0 with the shown T1 index; it keeps
    // the stored slot 3.
    EXPECT_EQ (rec (14, 0), 3);
}

TEST_F (KestrelScenes, ArpeggiatorOverlayFollowsTheConnectedModel)
{
    struct Case
    {
        bool outputOpen, hasFaders, overlay;
    };
    // Only an open output to a model with faders hides the fader overlay in scene 15; a closed
    // output or a model without faders shows it.
    for (const auto c : {Case{false, true, true}, Case{true, true, false}, Case{true, false, true}})
    {
        SCOPED_TRACE (juce::String ((int)c.outputOpen) + " " + juce::String ((int)c.hasFaders));
        context.outputOpen = c.outputOpen;
        context.variant.hasFaders = c.hasFaders;
        selectScene (15);
        EXPECT_EQ (access.faderOverlay().isVisible(), c.overlay);
    }
}

TEST_F (KestrelScenes, ReadOnlyScenesDimThePaletteAndShowTheNoEntryCursor)
{
    auto& palette = access.palette();
    auto shown = [&palette] (int i)
    {
        // Renders the button and samples its centre pixel, so the check sees the colour actually
        // painted.
        const auto image = palette[i]->createComponentSnapshot (palette[i]->getLocalBounds());
        return image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
    };
    auto dimmed = [] (int i)
    {
        const juce::Colour c (KestrelTables::paletteColours[(size_t)i]);
        // Each channel is scaled by f and truncated by the int cast, e.g. a red of 200 gives 71.43
        // and is expected as 71; alpha is kept unchanged.
        constexpr float f = 0.35714287f;
        return juce::Colour ((juce::uint8) (int)(c.getRed() * f), (juce::uint8) (int)(c.getGreen() * f),
                             (juce::uint8) (int)(c.getBlue() * f), c.getAlpha());
    };
    const juce::MouseCursor pointingHand (juce::MouseCursor::PointingHandCursor);

    // In user scene 12, only palette entry 8, the scene's colour, is painted at full strength. The
    // others are dimmed but stay enabled with a pointing hand cursor.
    page.settings.sceneColour[6] = 8; // scene 12's colour
    selectScene (12);
    for (int i : KestrelTables::shownPaletteButtons)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (shown (i), i == 8 ? juce::Colour (KestrelTables::paletteColours[8]) : dimmed (i));
        EXPECT_TRUE (palette[i]->isEnabled());
        EXPECT_TRUE (palette[i]->getMouseCursor() == pointingHand);
    }

    // Factory scene 4 dims and disables every shown entry and gives a cursor that is neither the
    // pointing hand nor the normal arrow.
    selectScene (4);
    for (int i : KestrelTables::shownPaletteButtons)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (shown (i), dimmed (i));
        EXPECT_FALSE (palette[i]->isEnabled());
        EXPECT_FALSE (palette[i]->getMouseCursor() == pointingHand);
        EXPECT_FALSE (palette[i]->getMouseCursor() == juce::MouseCursor (juce::MouseCursor::NormalCursor));
    }
}

TEST_F (KestrelScenes, AnUnlistedSceneIdAddressesNoRecord)
{
    // The snapshot is taken in user scene 13. None of the ids below is a scene, so each one writes
    // 0 to byte 0. The knob and transport moves must then leave every byte from recordBase up to
    // 1060 unchanged.
    selectScene (13);
    const auto before = page.settings.settingsBuffer;
    for (const int id : {0, 3, 9, 16, 200})
    {
        SCOPED_TRACE (id);
        selectScene (id);
        EXPECT_EQ (byte (0), 0);
        move (Section::knob, 2, 33);
        move (Section::transport, 1, 34);
    }
    for (int i = KestrelSettings::recordBase; i < 1061; ++i)
        EXPECT_EQ (byte (i), before[(size_t)i]) << i;
}

// Factory scenes are read-only: the overlay over their sections takes the pointer, so a press on the switch
// of a record's slot changes neither the switch nor a byte. In a user scene the same press edits the slot.
TEST_F (KestrelScenes, OnlyAUserSceneTakesAPressOnASlotsSwitch)
{
    // The page must be on the desktop with a peer so the events below go through normal hit
    // testing, letting an overlay take the press.
    page.setVisible (true);
    addToDesktopOffScreen (page);
    ASSERT_TRUE (pumpUntilIdle());
    // A press and release at the middle of the widget, delivered to whatever lies there.
    const auto pressMiddleOf = [this] (juce::Component& c)
    {
        // Static, so timestamps keep rising across every call and every case.
        static juce::int64 time = juce::Time::currentTimeMillis();
        const auto where = page.getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        // Three events at the same point: no buttons, left button down, then no buttons again,
        // which is a hover, a press and a release.
        for (const bool down : {false, true, false})
            page.getPeer()->handleMouseEvent (
                juce::MouseInputSource::InputSourceType::mouse, where,
                down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
        EXPECT_TRUE (pumpUntilIdle());
    };
    struct Case
    {
        int scene;
        Switch which;
        int flagByte; // of the slot the scene shows first: T1 is kept as slot 3, then button 1
        bool editable;
    };
    // Scenes 1, 2 and 6 are factory scenes, where the press must change nothing. Scene 13 is a
    // user scene, where both switches toggle and write their slot's flag byte.
    const Case cases[] = {
        {1, Switch::transportType, 7, false}, {2, Switch::transportType, 7, false}, {6, Switch::buttonType, 57, false},
        {13, Switch::transportType, 7, true}, {13, Switch::buttonType, 57, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("scene " + juce::String (c.scene) + ", switch " + juce::String ((int)c.which));
        selectScene (c.scene);
        ASSERT_TRUE (pumpUntilIdle());
        auto& pressed = switchButton (c.which);
        ASSERT_TRUE (pressed.isShowing());
        const bool was = pressed.getToggleState();
        const auto bytes = page.settings.settingsBuffer;
        pressMiddleOf (pressed);
        if (c.editable)
        {
            EXPECT_NE (pressed.getToggleState(), was);
            // The flag byte is the inverse of the toggle: an on switch stores 0 and an off switch
            // stores 1.
            EXPECT_EQ (rec (c.scene, c.flagByte), pressed.getToggleState() ? 0 : 1);
        }
        else
        {
            EXPECT_EQ (pressed.getToggleState(), was);
            // The whole settings buffer is compared, so any byte written by the press fails the
            // case.
            EXPECT_TRUE (page.settings.settingsBuffer == bytes);
        }
    }
    page.removeFromDesktop();
}

//==============================================================================
class KestrelRefresh : public KestrelPageFixture
{
protected:
    void fillFixture()
    {
        auto& s = page.settings;
        // Index → value pairs for the global settings bytes, plus byte 1065. The 70 at byte 42
        // lies above the top key of 63 used by the tests, so the clamp on refresh can be seen.
        const std::pair<int, int> bytes[] = {
            {0, 13},  {1, 4},   {2, 3},   {3, 100}, {4, 101}, {5, 2},  {6, 9},   {7, 5},  {8, 0},   {9, 1},
            {11, 74}, {12, 66}, {13, 6},  {14, 44}, {15, 2},  {16, 5}, {17, 2},  {18, 5}, {19, 90}, {20, 1},
            {21, 2},  {22, 1},  {23, 30}, {24, 7},  {25, 1},  {28, 0}, {33, 11}, {34, 1}, {35, 64}, {36, 3},
            {40, 2},  {41, 12}, {42, 70}, {43, 2},  {44, 0},  {45, 8}, {1065, 1}};
        for (const auto& [index, v] : bytes)
            s.settingsBuffer[(size_t)index] = (juce::uint8)v;
    }
};

struct ControlCase
{
    Section section;
    int row;
    double expected;
};

TEST_F (KestrelRefresh, SetsEveryGlobalControlFromTheSettings)
{
    context.variant = {false, 15, 63, false}; // Kestrel A
    fillFixture();
    page.refreshFromSettings();

    const ControlCase controls[] = {
        {Section::modulation, 0, 74},
        {Section::modulation, 1, 4},
        {Section::xBand, 0, 128},
        {Section::xBand, 1, 8},
        {Section::keyboard, 0, 9},
        {Section::keyboard, 1, 5},
        {Section::global, 1, 3},
        {Section::global, 2, 100},
        {Section::global, 3, 101},
        {Section::splitLeftPart, 0, 2},
        {Section::splitRightPart, 0, 63},
        {Section::splitRightPart, 1, 12},
        {Section::splitControlAssign, 0, 2},
        {Section::arpeggiator, 0, 66},
        {Section::arpeggiator, 1, 6},
        {Section::arpeggiator, 2, 270},
        {Section::arpeggiator, 3, 5},
        {Section::arpeggiator, 4, 2},
        {Section::arpeggiator, 5, 0},
        {Section::arpeggiator, 6, 90},
        {Section::arpeggiator, 7, 1},
        {Section::arpeggiator, 8, 2},
        {Section::pedals, 0, 30},
        {Section::pedals, 1, 7},
        {Section::pedals, 4, 64},
        {Section::pedals, 5, 3},
        {Section::pedals, 3, 11},
    };
    // Streams the section's base and row so a failing comparison names the control that differs.
    for (const auto& c : controls)
        EXPECT_EQ (slider (c.section, c.row).getValue(), c.expected) << page.rows (c.section).base << " " << c.row;

    EXPECT_EQ (access.sceneSelector().getSelectedId(), 13);
    EXPECT_TRUE (switchButton (Switch::scaleMode).getToggleState());
    EXPECT_FALSE (switchButton (Switch::keyboardAftertouch).getToggleState()); // old firmware: byte 9 = 1 is off
    EXPECT_TRUE (switchButton (Switch::assignMode).getToggleState());
    EXPECT_FALSE (switchButton (Switch::progSwitchMode).getToggleState());
    EXPECT_TRUE (switchButton (Switch::sustainMode).getToggleState());
    EXPECT_TRUE (switchButton (Switch::assignResponse).getToggleState());
    EXPECT_TRUE (access.padModeOff().getToggleState());

    // Refreshing stores what it shows: the split point beyond the Kestrel A's keys comes down to its top
    // key, the values in range stay.
    EXPECT_EQ (byte (42), 63);
    EXPECT_EQ (byte (14), 44);
    EXPECT_EQ (byte (15), 2);
    EXPECT_EQ (byte (43), 2);
    EXPECT_EQ (byte (44), 0);
    // Byte 1065 and the option bytes 8 and 9 come back from the refresh unchanged.
    EXPECT_EQ (byte (1065), 1);
    EXPECT_EQ (byte (9), 1);
    EXPECT_EQ (byte (8), 0);
}

// A dump or preset made on a larger model, loaded on a Kestrel A: every knob shows a value it can
// reach, its label says so, and the settings hold that value for Send.
TEST_F (KestrelRefresh, OutOfRangeValuesAreShownAndStoredAlike)
{
    context.variant = {false, 15, 63, false}; // Kestrel A
    fillFixture();
    // Each input is out of range for the Kestrel A: split point 80 above its top key 63, channels
    // of 20 above 16, and keyboard channel 0 below 1.
    page.settings.settingsBuffer[KestrelSettings::splitPointByte] = 80;
    page.settings.settingsBuffer[KestrelSettings::modulationChannelByte] = 20;
    page.settings.settingsBuffer[KestrelSettings::keyboardChannelByte] = 0;
    page.settings.pitchBendRange[2] = 20;
    setRec (13, 19, 1);  // knob 1
    setRec (13, 21, 20); // its channel
    page.refreshFromSettings();
    ASSERT_TRUE (pumpUntilIdle());

    struct Case
    {
        Section section;
        int row, shown, stored;
        const char* text;
    };
    // stored is read after the refresh, so each case checks that the clamped value was written
    // back. The pitch bend row shows 11 while its label reads 12, so label text and slider value
    // are checked separately.
    const Case cases[] = {
        {Section::splitRightPart, 0, 63, byte (42), "C6"},
        {Section::modulation, 1, 16, byte (1), "16"},
        {Section::keyboard, 0, 1, byte (6), "1"},
        {Section::knob, 3, 16, rec (13, 21), "16"},
        {Section::pitchBend, 0, 11, page.settings.pitchBendRange[2], "12"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (page.rows (c.section).base + " " + juce::String (c.row));
        EXPECT_EQ (slider (c.section, c.row).getValue(), c.shown);
        EXPECT_EQ (c.stored, c.shown);
        EXPECT_EQ (value (c.section, c.row).getText(), c.text);
    }
}

TEST_F (KestrelRefresh, BringsThePadsBackToNoteModeInAnyScene)
{
    // Checks a factory scene (2) and a user scene (13). In each, pad mode turned on by a click is
    // reset by refreshFromSettings to note mode, with the pad type switch hidden.
    for (const int scene : {2, 13})
    {
        SCOPED_TRACE (scene);
        selectScene (scene);
        click (access.padModeOn());
        ASSERT_TRUE (access.padModeOn().getToggleState());
        page.refreshFromSettings();
        EXPECT_TRUE (access.padModeOff().getToggleState());
        EXPECT_EQ (caption (Section::pad, 1).getText(), "Note");
        EXPECT_FALSE (switchButton (Switch::padType).isVisible());
    }
}

TEST_F (KestrelRefresh, OptionBitsOfNewerFirmware)
{
    // With this firmware, byte 9 = 6 turns keyboard aftertouch on while key aftertouch curve and X
    // Band mode stay off, unlike the old-firmware reading where 1 means off.
    context.firmwareVersion = "0.0.4.1";
    fillFixture();
    page.settings.settingsBuffer[9] = 6;
    page.refreshFromSettings();
    EXPECT_TRUE (switchButton (Switch::keyboardAftertouch).getToggleState());
    EXPECT_FALSE (switchButton (Switch::keyAftertouchCurve).getToggleState());
    EXPECT_FALSE (switchButton (Switch::xBandMode).getToggleState());
}

TEST_F (KestrelRefresh, SplitPointRangeFollowsTheModel)
{
    struct Case
    {
        int lowest, highest;
    };
    // Refreshing the same page again must reset the split slider's range each time, including
    // narrowing back from 0..87 to 15..63.
    for (const auto c : {Case{15, 75}, Case{0, 87}, Case{15, 63}})
    {
        SCOPED_TRACE (c.highest);
        context.variant.splitPointLowest = c.lowest;
        context.variant.splitPointHighest = c.highest;
        page.refreshFromSettings();
        EXPECT_EQ (slider (Section::splitRightPart, 0).getMinimum(), c.lowest);
        EXPECT_EQ (slider (Section::splitRightPart, 0).getMaximum(), c.highest);
    }
}

TEST_F (KestrelRefresh, ReselectsTheSameSceneAndLeavesItsRecordAsItWas)
{
    selectScene (13);
    setRec (13, 0, 3);
    setRec (13, 19, 4);
    setRec (13, 26, 55);
    setRec (13, 103, 2);
    // Byte 0 names scene 13, the scene already shown, so the refresh reselects it.
    page.settings.settingsBuffer[0] = 13;
    const auto before = page.settings.settingsBuffer;

    page.refreshFromSettings();
    EXPECT_EQ (slider (Section::knob, 2).getValue(), 55.0);
    // Every record byte but the one excluded below must equal its value before the refresh;
    // recordIndex gives the buffer position that rec reads for the same scene byte.
    for (int r = 0; r < KestrelSettings::SceneRecord::size; ++r)
    {
        if (r != 105 + 6 + 2) // selecting pad 2 in note mode clears its byte +2
        {
            EXPECT_EQ (rec (13, r), before[(size_t)recordIndex (13, r)]) << "record byte " << r;
        }
    }
}
} // namespace
