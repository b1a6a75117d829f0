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

TEST (KestrelLogic, RefreshShowsButStoresNothingBack)
{
    Fixture f;
    f.settings.set (KestrelSettings::currentSceneByte, 13);
    f.settings.set (KestrelSettings::splitPointByte, 70);
    f.settings.set (KestrelSettings::scaleModeByte, 5);
    f.settings.set (KestrelSettings::keyboardOptionsByte, 6);
    f.settings.set (KestrelSettings::pedalAssignBase, 1);
    f.settings.set (KestrelSettings::pedalAssignBase + 1, 128);
    f.setRec (13, 0, 3);
    f.setRec (13, 19, 2);
    f.setRec (13, 36, 1);
    f.setRec (13, 53, 4);
    f.setRec (13, 103, 5);
    f.setRec (13, 105 + 6 * 4 + 2, 9);
    const auto before = f.settings.settingsBuffer;

    const auto shown = KestrelLogic::refreshed (f.settings, f.modes, false);
    EXPECT_EQ (f.shownValue (shown, Section::splitRightPart, 0), 70);
    EXPECT_EQ (f.shownValue (shown, Section::pedals, 0), 128);
    EXPECT_TRUE (f.toggled (shown, Switch::scaleMode, true));
    EXPECT_TRUE (f.toggled (shown, Switch::keyAftertouchCurve, false));
    for (int i = 0; i < KestrelSettings::settingsSize; ++i)
    {
        if (i != KestrelSettings::recordIndex (13, 105 + 6 * 4 + 2)) // choosing pad 5 in note mode
        {
            EXPECT_EQ (f.settings.settingsBuffer[(size_t)i], before[(size_t)i]) << i;
        }
    }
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
