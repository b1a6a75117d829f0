#include <gtest/gtest.h>

#include "Pages/Kestrel/Model/KestrelLogic.h"

namespace
{
using KestrelLogic::Section;
using KestrelLogic::Switch;

struct Fixture
{
    KestrelSettings settings;
    KestrelLogic::Modes modes;

    int rec (int scene, int r) const { return settings.get (KestrelSettings::recordIndex (scene, r)); }
    void setRec (int scene, int r, int v) { settings.set (KestrelSettings::recordIndex (scene, r), v); }

    bool toggled (const KestrelLogic::Shown& shown, Switch which, bool on) const
    {
        for (auto& t : shown.toggles)
            if (t.which == which)
                return t.on == on;
        return false;
    }
    int shownValue (const KestrelLogic::Shown& shown, Section s, int row) const
    {
        int v = -1;
        for (auto& value : shown.values)
            if (value.section == s && value.row == row)
                v = value.value;
        return v;
    }
};

// Add, Del and dragging stop at the maxima of the row's mode, whatever the knob's own range.
TEST (KestrelLogic, StepMaximaFollowTheModes)
{
    struct Case
    {
        Section section;
        int row;
        bool voice;
        int pedalByte; // of the pedal the row belongs to
        int maximum;
    };
    const Case cases[] = {
        {Section::button, 2, false, 0, 127}, {Section::button, 2, true, 0, 211},  {Section::pedals, 0, false, 1, 127},
        {Section::pedals, 0, false, 0, 128}, {Section::pedals, 2, false, 1, 127}, {Section::pedals, 2, false, 0, 128},
        {Section::pedals, 4, false, 1, 127}, {Section::pedals, 4, false, 5, 128},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int)c.section * 100 + c.row * 10 + (c.voice ? 1 : 0));
        Fixture f;
        f.modes.buttonVoice = c.voice;
        f.settings.set (KestrelSettings::pedalAssignBase + 6 * (c.row / 2), c.pedalByte);
        const auto range = KestrelLogic::stepRange (f.settings, f.modes, c.section, c.row);
        EXPECT_EQ (range.maximum, c.maximum);
        EXPECT_EQ (PageKit::stepped (range, 127, 1), juce::jmin (128, c.maximum));
        EXPECT_EQ (PageKit::stepped (range, c.maximum, 1), c.maximum);
    }
}

// Changing the pad mode selects the stored pad on its page: pad 12 is the fourth of "9~16".
TEST (KestrelLogic, PadModeSelectsTheStoredPadOnItsPage)
{
    Fixture f;
    KestrelLogic::sceneChosen (f.settings, f.modes, 13);
    const int pad12 = 105 + 6 * 11, pad16 = 105 + 6 * 15;
    f.setRec (13, 103, 12);
    f.setRec (13, pad12 + 2, 5);
    f.setRec (13, pad16 + 2, 5);
    f.setRec (13, pad12, 64);

    const auto shown = KestrelLogic::padModeChosen (f.settings, f.modes, false);
    EXPECT_FALSE (f.modes.padFirstPage);
    EXPECT_TRUE (f.toggled (shown, Switch::padPage, false));
    EXPECT_EQ (f.shownValue (shown, Section::pad, 0), 4);
    EXPECT_EQ (f.shownValue (shown, Section::pad, 1), 64);
    EXPECT_EQ (f.rec (13, 103), 12);
    EXPECT_EQ (f.rec (13, pad16 + 2), 5);
    EXPECT_EQ (f.rec (13, pad12 + 2), 0); // chosen in note mode: a note pad

    // The controller mode's own selection, on the first page.
    f.setRec (13, 104, 3);
    f.setRec (13, 105 + 12 + 3, 71);
    const auto controllers = KestrelLogic::padModeChosen (f.settings, f.modes, true);
    EXPECT_TRUE (f.modes.padFirstPage);
    EXPECT_EQ (f.shownValue (controllers, Section::pad, 0), 3);
    EXPECT_EQ (f.shownValue (controllers, Section::pad, 1), 71);
    EXPECT_EQ (f.rec (13, 104), 3);
}

// A factory scene shows its template with the buttons as controllers of the first type.
TEST (KestrelLogic, FactoryTemplateResetsTheButtonModeAndType)
{
    for (const int scene : {1, 2, 6})
    {
        SCOPED_TRACE (scene);
        Fixture f;
        f.modes.buttonVoice = true;
        const auto shown = KestrelLogic::sceneChosen (f.settings, f.modes, scene);
        EXPECT_FALSE (f.modes.buttonVoice);
        EXPECT_TRUE (f.toggled (shown, Switch::buttonType, false));
        EXPECT_TRUE (f.toggled (shown, Switch::transportType, true));
    }
}

TEST (KestrelLogic, RefreshPutsThePadsBackInNoteMode)
{
    for (const int scene : {2, 14})
    {
        SCOPED_TRACE (scene);
        Fixture f;
        f.settings.set (KestrelSettings::currentSceneByte, scene);
        f.modes.padController = true;
        KestrelLogic::refreshed (f.settings, f.modes, false);
        EXPECT_FALSE (f.modes.padController);
    }
}

// A value loaded from outside (dump, preset file, cloud preset) that its knob cannot show is brought
// into the knob's range and stored so, whether the row keeps it in a global byte, in the slot a
// selection names, or beside the settings; values in range stay as they are.
TEST (KestrelLogic, RefreshStoresWhatItShows)
{
    constexpr int scene = 13;
    struct Case
    {
        const char* what;
        void (*load) (Fixture&);
        Section section;
        int row, shown;
        int (*stored) (const Fixture&);
    };
    const Case cases[] = {
        {"split point above the keys", [] (Fixture& f) { f.settings.set (42, 70); }, Section::splitRightPart, 0, 63,
         [] (const Fixture& f) { return f.settings.get (42); }},
        {"split point below the keys", [] (Fixture& f) { f.settings.set (42, 3); }, Section::splitRightPart, 0, 15,
         [] (const Fixture& f) { return f.settings.get (42); }},
        {"split point on the keys", [] (Fixture& f) { f.settings.set (42, 40); }, Section::splitRightPart, 0, 40,
         [] (const Fixture& f) { return f.settings.get (42); }},
        {"modulation channel 20", [] (Fixture& f) { f.settings.set (1, 20); }, Section::modulation, 1, 16,
         [] (const Fixture& f) { return f.settings.get (1); }},
        {"modulation channel read signed", [] (Fixture& f) { f.settings.set (1, 200); }, Section::modulation, 1, 0,
         [] (const Fixture& f) { return f.settings.get (1); }},
        {"keyboard channel 0 goes back to 1", [] (Fixture& f) { f.settings.set (6, 0); }, Section::keyboard, 0, 1,
         [] (const Fixture& f) { return f.settings.get (6); }},
        {"gate between steps", [] (Fixture& f) { f.settings.set (18, 52); }, Section::arpeggiator, 5, 9,
         [] (const Fixture& f) { return f.settings.get (18); }},
        {"pedal controller 128 read signed", [] (Fixture& f) { f.settings.set (22, 1), f.settings.set (23, 128); },
         Section::pedals, 0, 0, [] (const Fixture& f) { return f.settings.get (23); }},
        {"knob 1 channel 20", [] (Fixture& f) { f.setRec (scene, 19, 1), f.setRec (scene, 21, 20); }, Section::knob, 3,
         16, [] (const Fixture& f) { return f.rec (scene, 21); }},
        {"button 2 controller read signed", [] (Fixture& f) { f.setRec (scene, 53, 2), f.setRec (scene, 61, 250); },
         Section::button, 2, 0, [] (const Fixture& f) { return f.rec (scene, 61); }},
        {"pad note channel 30", [] (Fixture& f) { f.setRec (scene, 103, 1), f.setRec (scene, 106, 30); }, Section::pad,
         2, 16, [] (const Fixture& f) { return f.rec (scene, 106); }},
        {"pitch-bend range 20", [] (Fixture& f) { f.settings.pitchBendRange[2] = 20; }, Section::pitchBend, 0, 11,
         [] (const Fixture& f) { return (int)f.settings.pitchBendRange[2]; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Fixture f;
        f.modes.splitPoint = {15, 63}; // the keys of a Kestrel A
        f.settings.set (KestrelSettings::currentSceneByte, scene);
        c.load (f);
        const auto shown = KestrelLogic::refreshed (f.settings, f.modes, false);
        EXPECT_EQ (f.shownValue (shown, c.section, c.row), c.shown);
        EXPECT_EQ (c.stored (f), c.section == Section::arpeggiator ? (c.shown + 1) * 5 : c.shown);
    }
}

// Only the bytes whose values the page cannot show change at a refresh (and the pad chosen in note mode
// plays notes): an empty block's channel, swing, tempo and gate, and the values out of range.
TEST (KestrelLogic, RefreshChangesOnlyWhatItCannotShow)
{
    Fixture f;
    f.modes.splitPoint = {15, 63};
    f.settings.set (KestrelSettings::currentSceneByte, 13);
    f.settings.set (KestrelSettings::splitPointByte, 70);
    f.settings.set (KestrelSettings::scaleModeByte, 0);
    f.settings.set (KestrelSettings::keyboardOptionsByte, 6);
    f.settings.set (KestrelSettings::pedalAssignBase, 1);
    f.settings.set (KestrelSettings::pedalAssignBase + 1, 128);
    f.setRec (13, 0, 3);
    f.setRec (13, 19, 2);
    f.setRec (13, 36, 1);
    f.setRec (13, 53, 4);
    f.setRec (13, 103, 5);
    f.setRec (13, 105 + 6 * 4 + 2, 9);
    f.setRec (13, 22, 33);
    auto expected = f.settings.settingsBuffer;
    for (auto [index, v] : {std::pair<int, int>{KestrelSettings::splitPointByte, 63},
                            {KestrelSettings::pedalAssignBase + 1, 0},
                            {KestrelSettings::keyboardChannelByte, 1},
                            {KestrelSettings::arpSwingByte, 50},
                            {KestrelSettings::arpTempoLowByte, 30},
                            {18, 5},
                            {KestrelSettings::recordIndex (13, 105 + 6 * 4 + 2), 0}})
        expected[(size_t)index] = (juce::uint8)v;

    const auto shown = KestrelLogic::refreshed (f.settings, f.modes, false);
    EXPECT_EQ (f.shownValue (shown, Section::splitRightPart, 0), 63);
    EXPECT_EQ (f.shownValue (shown, Section::pedals, 0), 0);
    EXPECT_EQ (f.shownValue (shown, Section::knob, 2), 33);
    EXPECT_TRUE (f.toggled (shown, Switch::scaleMode, true));
    EXPECT_TRUE (f.toggled (shown, Switch::keyAftertouchCurve, false));
    for (int i = 0; i < KestrelSettings::settingsSize; ++i)
        EXPECT_EQ (f.settings.settingsBuffer[(size_t)i], expected[(size_t)i]) << i;
}

// Choosing a scene shows its record; a value there that its knob cannot show is stored as shown, and
// the pitch-bend ranges of scenes not shown are kept in range as they are loaded.
TEST (KestrelLogic, SceneLoadStoresWhatItShows)
{
    Fixture f;
    f.settings.set (KestrelSettings::currentSceneByte, 13);
    f.settings.pitchBendRange = {30, 5, 0, 200, 12};
    KestrelLogic::bringIntoRange (f.settings, f.modes.splitPoint, false);
    EXPECT_EQ (f.settings.pitchBendRange, (std::array<juce::uint8, 5>{11, 5, 0, 0, 11}));

    f.setRec (14, 36, 2);  // fader 2
    f.setRec (14, 40, 99); // its channel
    f.setRec (14, 0, 3);   // transport slot T1, stored as 3
    f.setRec (14, 8, 130); // its controller number
    const auto shown = KestrelLogic::sceneChosen (f.settings, f.modes, 14);
    EXPECT_EQ (f.shownValue (shown, Section::fader, 3), 16);
    EXPECT_EQ (f.rec (14, 40), 16);
    EXPECT_EQ (f.shownValue (shown, Section::transport, 1), 0);
    EXPECT_EQ (f.rec (14, 8), 0);
    EXPECT_EQ (f.rec (14, 0), 3); // the selection is kept
}
// Each of the three option bits turns its own switch off, whatever the others hold; before the mask
// firmware the byte is one flag for the aftertouch switch alone.
TEST (KestrelLogic, KeyboardOptionBitsEachTurnOneSwitchOff)
{
    for (int options = 0; options < 8; ++options)
    {
        SCOPED_TRACE (options);
        Fixture f;
        f.settings.set (KestrelSettings::keyboardOptionsByte, options);
        const auto shown = KestrelLogic::refreshed (f.settings, f.modes, false);
        EXPECT_TRUE (f.toggled (shown, Switch::keyboardAftertouch, (options & 1) == 0));
        EXPECT_TRUE (f.toggled (shown, Switch::keyAftertouchCurve, (options & 2) == 0));
        EXPECT_TRUE (f.toggled (shown, Switch::xBandMode, (options & 4) == 0));

        const auto old = KestrelLogic::refreshed (f.settings, f.modes, true);
        EXPECT_TRUE (f.toggled (old, Switch::keyboardAftertouch, options != 1));
    }
}
// Choosing a knob or fader of a user scene shows its controller and its channel, each from its own
// record byte (controller at base + 2k, channel right after it).
TEST (KestrelLogic, ChoosingAKnobOrFaderShowsItsControllerAndChannel)
{
    struct Case
    {
        Section section;
        int controllerBase;
    };
    for (const auto c : {Case{Section::knob, 18}, Case{Section::fader, 35}})
        for (int k = 1; k <= 8; ++k)
        {
            SCOPED_TRACE ((int)c.section * 10 + k);
            Fixture f;
            const int scene = KestrelSettings::firstUserScene;
            f.settings.set (KestrelSettings::currentSceneByte, scene);
            f.setRec (scene, c.controllerBase + 2 * k, 20 + k);
            f.setRec (scene, c.controllerBase + 1 + 2 * k, k + 3);
            const auto shown = KestrelLogic::rowEdited (f.settings, f.modes, c.section, 1, k);
            EXPECT_EQ (f.shownValue (shown, c.section, 1), k);
            EXPECT_EQ (f.shownValue (shown, c.section, 2), 20 + k);
            EXPECT_EQ (f.shownValue (shown, c.section, 3), k + 3);
        }
}
} // namespace
