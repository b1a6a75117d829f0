#include "LiveFixture.h"

#include "../Pages/KestrelPageTestAccess.h"
#include "Account/AccountClient.h"
#include "Account/Model/PresetFile.h"
#include "Account/Model/PresetValues.h"
#include "WithAccountService.h"
#include "Link/DeviceModel.h"
#include "Pages/Kestrel/KestrelTables.h"
#include "Pages/Kestrel/Kestrel_MainControl.h"
#include "Pictures/KestrelPictures.h"
#include "PointerEvents.h"
#include "WidgetSettling.h"

namespace
{
using Section = Kestrel_MainControl::Section;

// A Kestrel on virtual ports behind the real main component.
class KestrelEndToEnd : public LiveFixture
{
protected:
    std::unique_ptr<LiveController> kestrel;

    struct Model
    {
        const char* input;
        const char* output;
        int modelByte;
    };
    static constexpr Model kestrelA{"Kestrel A MIDI In", "Kestrel A MIDI Out", 0x29};
    static constexpr Model kestrelB{"Kestrel B MIDI In", "Kestrel B MIDI Out", 0x2a};

    // Plugs the controller in, holding what `hold` gives it, and lets the handshake and the silent read finish.
    void connect (const std::function<void (EmulatedController&)>& hold = {}, Model model = kestrelB,
                  bool newProgram = true)
    {
        if (newProgram)
            makeLiveMain();
        kestrel = std::make_unique<LiveController> (ports, EmulatedController::Family::kestrel, model.input,
                                                    model.output, juce::String(), model.modelByte);
        if (hold != nullptr)
            hold (kestrel->controller());
        ASSERT_TRUE (tickToConnect());
        ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), 10);
    }

    Kestrel_MainControl& kestrelPage()
    {
        return dynamic_cast<Kestrel_MainControl&> (*main->pageOf (DeviceModel::kestrel));
    }

    juce::Slider& slider (Section s, int row) { return *kestrelPage().rows (s).sliders[row]; }

    void tearDownController()
    {
        kestrel = nullptr;
        settle();
    }
};

// The page and a signed-in account with cloud presets on this machine.
class KestrelLoads : public WithAccountService<KestrelEndToEnd>
{
protected:
    using Switch = Kestrel_MainControl::Switch;

    void unplugControllers() override { kestrel = nullptr; }

    // A program started with a stored session, then the controller plugged in and its cloud list fetched.
    void startSignedInAndConnect (const std::function<void (EmulatedController&)>& hold)
    {
        makeLiveMain().storeLogin ("ann", service.issueToken ("ann"));
        makeLiveMain();
        ASSERT_EQ (insideOf (*main).signedIn(), 1);
        ASSERT_NO_FATAL_FAILURE (connect (hold, kestrelB, false));
        ASSERT_TRUE (pumpUntil ([this] { return insideOf (*main).accountClient().pendingRequests() == 0; }));
        settle();
    }

    int firstCloudRow() const
    {
        for (int r = 0; r < insideOf (*main).presetListModel().getNumRows(); ++r)
            if (main->cloudPresetAt (r).has_value())
                return r;
        return -1;
    }

    // Shows every slot of every user scene, both rows of every pedal and the ranges, and checks each
    // against the settings the controller was last sent.
    void expectEverySlotShowsWhatWasSent()
    {
        auto& page = kestrelPage();
        KestrelPageTestAccess access (page);
        const auto data = kestrel->controller().settingsData();
        const auto ranges = kestrel->controller().kestrelPitchBend();
        ASSERT_EQ (data.size(), 1027u);
        ASSERT_EQ (ranges.size(), 5u);
        auto move = [&] (Section s, int row, int v) { slider (s, row).setValue (v, juce::sendNotificationSync); };
        auto shown = [&] (Section s, int row) { return (int)slider (s, row).getValue(); };
        auto isOn = [&] (Switch w) { return page.optionSwitch (w).button.getToggleState(); };
        auto press = [&] (juce::Button& b)
        {
            b.triggerClick();
            settle();
        };
        // The pad selector picks from the page of pads its switch shows.
        auto choosePad = [&] (int pad)
        {
            if (isOn (Switch::padPage) != (pad <= 8))
                press (page.optionSwitch (Switch::padPage).button);
            move (Section::pad, 0, pad <= 8 ? pad : pad - 8);
        };

        for (int n = 0; n < 5; ++n)
        {
            SCOPED_TRACE ("scene " + juce::String (11 + n));
            auto sent = [&] (int r) { return (int)data[(size_t)EmulatedController::kestrelRecordPosition (n, r)]; };
            page.selectScene (11 + n);
            settle();
            EXPECT_EQ (shown (Section::pitchBend, 0), ranges[(size_t)n]);
            const int touch = shown (Section::afterTouch, 0);
            EXPECT_EQ (sent (201), touch == 0 ? 0 : 1);
            EXPECT_EQ (sent (202), touch == 0 ? 0 : touch - 1);

            for (int t = 1; t <= 6; ++t)
            {
                move (Section::transport, 0, t);
                const int slot = t == 1 ? 3 : (t == 3 ? 1 : t); // T1 and T3 are kept exchanged
                EXPECT_EQ (shown (Section::transport, 1), sent (3 * slot - 1)) << "T" << t;
                EXPECT_EQ (shown (Section::transport, 2), sent (3 * slot)) << "T" << t;
                EXPECT_EQ (sent (3 * slot - 2), isOn (Switch::transportType) ? 0 : 1) << "T" << t;
            }
            for (int k = 1; k <= 8; ++k)
            {
                move (Section::knob, 1, k);
                EXPECT_EQ (shown (Section::knob, 2), sent (18 + 2 * k)) << "K" << k;
                EXPECT_EQ (shown (Section::knob, 3), sent (19 + 2 * k)) << "K" << k;
                move (Section::fader, 1, k);
                EXPECT_EQ (shown (Section::fader, 2), sent (35 + 2 * k)) << "F" << k;
                EXPECT_EQ (shown (Section::fader, 3), sent (36 + 2 * k)) << "F" << k;
            }
            for (bool voice : {false, true})
            {
                press (voice ? access.buttonModeOn() : access.buttonModeOff());
                for (int b = 1; b <= 8; ++b)
                {
                    move (Section::button, 1, b);
                    const int base = 55 + 6 * (b - 1);
                    if (voice)
                    {
                        EXPECT_EQ (shown (Section::button, 2), sent (base + 4) * 128 + sent (base + 3)) << "B" << b;
                        EXPECT_EQ (shown (Section::button, 3), sent (62)) << "B" << b;
                        continue;
                    }
                    EXPECT_EQ (shown (Section::button, 2), sent (base)) << "B" << b;
                    EXPECT_EQ (shown (Section::button, 3), sent (base + 1)) << "B" << b;
                    EXPECT_EQ (sent (base + 2), isOn (Switch::buttonType) ? 0 : 1) << "B" << b;
                }
            }
            for (bool controllers : {false, true})
            {
                press (controllers ? access.padModeOn() : access.padModeOff());
                for (int p = 1; p <= 16; ++p)
                {
                    choosePad (p);
                    const int base = 105 + 6 * (p - 1);
                    EXPECT_EQ (shown (Section::pad, 1), sent (controllers ? base + 3 : base)) << "P" << p;
                    EXPECT_EQ (shown (Section::pad, 2), sent (controllers ? base + 4 : base + 1)) << "P" << p;
                    if (controllers)
                    {
                        EXPECT_EQ (sent (base + 5), isOn (Switch::padType) ? 0 : 1) << "P" << p;
                    }
                }
            }
        }

        // Each pedal shows one mode's rows; its mode switch shows the other's.
        constexpr Switch modes[] = {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode};
        constexpr Switch responses[] = {Switch::assignResponse, Switch::progSwitchResponse, Switch::sustainResponse};
        for (int pedal = 0; pedal < 3; ++pedal)
        {
            const size_t block = 22 + 6 * (size_t)pedal;
            EXPECT_EQ (data[block], isOn (modes[pedal]) ? 1 : 0) << "pedal " << pedal;
            for (int side = 0; side < 2; ++side)
            {
                if (isOn (modes[pedal]))
                {
                    EXPECT_EQ (shown (Section::pedals, 2 * pedal), data[block + 1]) << "pedal " << pedal;
                    EXPECT_EQ (shown (Section::pedals, 2 * pedal + 1), data[block + 2]) << "pedal " << pedal;
                    EXPECT_EQ (data[block + 3], isOn (responses[pedal]) ? 1 : 0) << "pedal " << pedal;
                }
                else
                {
                    EXPECT_EQ (shown (Section::pedals, 2 * pedal + 1), data[block + 5]) << "pedal " << pedal;
                }
                press (page.optionSwitch (modes[pedal]).button);
            }
        }

        // The keyboard switches show on or off; each off sets its byte or bit.
        EXPECT_EQ (data[8], isOn (Switch::scaleMode) ? 0 : 1);
        EXPECT_EQ (data[9], (isOn (Switch::keyboardAftertouch) ? 0 : 1) + (isOn (Switch::keyAftertouchCurve) ? 0 : 2) +
                                (isOn (Switch::xBandMode) ? 0 : 4));
    }

    // Sent from a user scene, every scene's colour is a palette index, and the one of the buttons offered
    // that the scene shows bright.
    void expectEveryColourShowsWhatWasSent()
    {
        auto& page = kestrelPage();
        KestrelPageTestAccess access (page);
        const auto colours = kestrel->controller().kestrelColours();
        ASSERT_EQ (colours.size(), (size_t)KestrelSettings::colourBlockSize);
        auto shown = [&access] (int i)
        {
            auto& button = *access.palette()[i];
            const auto image = button.createComponentSnapshot (button.getLocalBounds());
            return image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2);
        };
        for (int n = 0; n < 5; ++n)
        {
            page.selectScene (11 + n);
            settle();
            const int sent = colours[(size_t)((5 + n) * KestrelSettings::colourRowSize + 1)];
            ASSERT_TRUE (juce::isPositiveAndBelow (sent, 16)) << "scene " << 11 + n << " sent colour " << sent;
            for (int i : KestrelTables::shownPaletteButtons)
                EXPECT_EQ (shown (i) == juce::Colour (KestrelTables::paletteColours[(size_t)i]), i == sent)
                    << "scene " << 11 + n << " button " << i;
        }
    }
};
} // namespace

TEST_F (KestrelEndToEnd, EditSendReadRoundTrip)
{
    connect();
    auto& prompts = RecordingPrompts::instance();
    // The silent read at connection filled the page without a message.
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (insideOf (*main).devicePidText(), "6daa");

    // Edit: the modulation wheel's controller number, a setting of every scene.
    slider (Section::modulation, 0).setValue (77, juce::sendNotificationAsync);
    settle();
    EXPECT_EQ (kestrelPage().settings.settingsBuffer[11], 77);

    const int writesBefore = kestrel->controller().writesReceived();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), 1);
    EXPECT_GT (kestrel->controller().writesReceived(), writesBefore);
    EXPECT_EQ (kestrel->controller().settingsData()[11], 77); // the controller holds the edit

    // The controller's settings change on its side; Read brings them to the page with a message.
    kestrel->controller().settingsData()[11] = 33;
    insideOf (*main).readButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    EXPECT_EQ (kestrelPage().settings.settingsBuffer[11], 33);
    EXPECT_EQ (slider (Section::modulation, 0).getValue(), 33.0);
    tearDownController();
}

// The pitch-bend ranges answer the silent read before the dump that chooses the Kestrel; they are kept,
// so a Send with no Read before it gives the controller back what it held.
TEST_F (KestrelEndToEnd, ConnectingKeepsThePitchBendRangesThroughTheFirstSend)
{
    ASSERT_NO_FATAL_FAILURE (connect());
    const EmulatedController::Bytes held{3, 4, 5, 6, 7};
    ASSERT_EQ (kestrel->controller().kestrelPitchBend(), held);
    const auto& ranges = kestrelPage().settings.pitchBendRange;
    EXPECT_EQ (EmulatedController::Bytes (ranges.begin(), ranges.end()), held);

    auto& prompts = RecordingPrompts::instance();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (kestrel->controller().kestrelPitchBend(), held);
    tearDownController();
}

// Values the Kestrel B's knobs cannot show, held by the controller: the page shows them in range, and
// Send gives the controller what the page shows.
TEST_F (KestrelEndToEnd, AnOutOfRangeDumpShowsWhatSendCarries)
{
    ASSERT_NO_FATAL_FAILURE (connect (
        [] (EmulatedController& c)
        {
            auto& d = c.settingsData();
            d[42] = 80; // split point past the Kestrel B's keys
            d[1] = 20;  // modulation channel
            d[6] = 0;   // keyboard channel
        }));
    struct Case
    {
        Section section;
        int row, index, value;
    };
    const Case cases[] = {
        {Section::splitRightPart, 0, 42, 75}, {Section::modulation, 1, 1, 16}, {Section::keyboard, 0, 6, 1}};
    for (const auto& c : cases)
        EXPECT_EQ (slider (c.section, c.row).getValue(), c.value) << c.index;

    auto& prompts = RecordingPrompts::instance();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    for (const auto& c : cases)
        EXPECT_EQ ((int)kestrel->controller().settingsData()[(size_t)c.index], c.value) << c.index;
    tearDownController();
}

// The pitch-bend ranges may come before the dump, right after it or a message-loop turn later: in every
// order the page shows the current scene's range as its knob can and Send carries all five as shown.
TEST_F (KestrelEndToEnd, PitchBendRangesInAnyOrderAreShownAndSentInRange)
{
    enum Step
    {
        dump,
        reply,
        turn
    };
    struct Order
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Order orders[] = {
        {"reply, dump", {reply, dump}}, {"dump, reply", {dump, reply}}, {"dump, a turn, reply", {dump, turn, reply}}};
    const EmulatedController::Bytes held{0, 1, 12, 24, 2}, inRange{0, 1, 11, 11, 2};
    auto& prompts = RecordingPrompts::instance();
    for (const auto model : {kestrelA, kestrelB})
    {
        for (const auto& order : orders)
        {
            SCOPED_TRACE (juce::String (model.input) + ": " + order.name);
            prompts.clear();
            // "User 1" is current: its range of 12 is past the knob's top.
            ASSERT_NO_FATAL_FAILURE (connect ([] (EmulatedController& c) { c.settingsData()[0] = 12; }, model));
            ASSERT_EQ (slider (Section::pitchBend, 0).getValue(), 5.0); // held at connection: 3 4 5 6 7

            // Read; the controller's answers are held back and then given in the order of the case.
            kestrel->controller().kestrelPitchBend() = held;
            kestrel->setMuted (true);
            insideOf (*main).readButton().triggerClick();
            settle();
            kestrel->setMuted (false);
            for (auto step : order.steps)
            {
                if (step == dump)
                    kestrel->sendToHost (kestrel->controller().settingsDump());
                else if (step == reply)
                    kestrel->sendToHost (kestrel->controller().kestrelPitchBendReply());
                else
                    settle();
            }
            settle();
            EXPECT_EQ (prompts.countText ("Read from device successfully"), 1);
            EXPECT_EQ (kestrelPage().settings.currentScene(), 13);
            EXPECT_EQ (slider (Section::pitchBend, 0).getValue(), 11.0);
            const auto& ranges = kestrelPage().settings.pitchBendRange;
            EXPECT_EQ (EmulatedController::Bytes (ranges.begin(), ranges.end()), inRange);

            insideOf (*main).sendButton().triggerClick();
            ASSERT_TRUE (
                pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
            settle();
            EXPECT_EQ (kestrel->controller().kestrelPitchBend(), inRange);
            tearDownController();
        }
    }
}

namespace
{
// What a page shows: every widget's place and visibility, with its value, text, state or picture.
std::vector<std::pair<const juce::Component*, juce::String>> shownState (const juce::Component& root)
{
    std::vector<std::pair<const juce::Component*, juce::String>> out;
    std::function<void (const juce::Component&)> visit = [&] (const juce::Component& c)
    {
        auto s = c.getBounds().toString() + (c.isVisible() ? " shown" : " hidden");
        if (auto* slider = dynamic_cast<const juce::Slider*> (&c))
            s << " value " << slider->getValue() << " of " << slider->getMinimum() << ".." << slider->getMaximum();
        if (auto* label = dynamic_cast<const juce::Label*> (&c))
            s << " text " << label->getText();
        if (auto* combo = dynamic_cast<const juce::ComboBox*> (&c))
            s << " item " << combo->getSelectedId();
        if (auto* picture = dynamic_cast<const juce::ImageButton*> (&c))
            s << " picture "
              << juce::String::toHexString ((juce::pointer_sized_int)picture->getNormalImage().getPixelData());
        else if (auto* button = dynamic_cast<const juce::Button*> (&c))
            s << " on " << (int)button->getToggleState();
        out.push_back ({&c, s});
        for (auto* child : c.getChildren())
            visit (*child);
    };
    visit (root);
    return out;
}
} // namespace

// A pitch-bend reply that comes alone (unsolicited, late, twice) brings the ranges into range and shows
// the current scene's; the modes, pages, chosen slots and the applied curve's picture stay as they were.
TEST_F (KestrelEndToEnd, APitchBendReplyAloneChangesOnlyTheRanges)
{
    using Switch = Kestrel_MainControl::Switch;
    struct Case
    {
        const char* name;
        int scene;
        double shownRange; // the knob after the reply
    };
    const Case cases[] = {{"User 1", 13, 11.0}, {"Cubase/Nuendo (Read only)", 4, -1.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_NO_FATAL_FAILURE (connect ([] (EmulatedController& k) { k.settingsData()[0] = 12; }));
        auto& page = kestrelPage();
        KestrelPageTestAccess access (page);
        auto press = [this] (juce::Button& b)
        {
            b.triggerClick();
            settle();
        };
        access.sceneSelector().setSelectedId (c.scene, juce::sendNotificationSync);
        settle();
        ASSERT_EQ (page.settings.currentScene(), c.scene);

        // The user's choices: pads sending controllers on their second page, buttons playing voices,
        // a fifth knob, and a curve applied from the velocity-curve window.
        press (access.padModeOn());
        press (page.optionSwitch (Switch::padPage).button);
        slider (Section::pad, 0).setValue (3, juce::sendNotificationSync);
        press (access.buttonModeOn());
        slider (Section::button, 1).setValue (4, juce::sendNotificationSync);
        slider (Section::knob, 1).setValue (5, juce::sendNotificationSync);
        const auto before = access.velocityCurveButton().getBounds();
        page.curveApplied (3, "VelocityCurve_HardN_ffde7200");
        settle();
        ASSERT_NE (access.velocityCurveButton().getBounds(), before);
        const double rangeBefore = slider (Section::pitchBend, 0).getValue();
        const auto shown = shownState (page);
        const auto kept = page.settings.settingsBuffer;

        kestrel->controller().kestrelPitchBend() = {20, 1, 12, 5, 0x7F};
        kestrel->sendToHost (kestrel->controller().kestrelPitchBendReply());
        settle();

        const auto& ranges = page.settings.pitchBendRange;
        EXPECT_EQ (EmulatedController::Bytes (ranges.begin(), ranges.end()),
                   (EmulatedController::Bytes{11, 1, 11, 5, 11}));
        EXPECT_EQ (slider (Section::pitchBend, 0).getValue(), c.shownRange >= 0 ? c.shownRange : rangeBefore);
        EXPECT_TRUE (page.settings.settingsBuffer == kept);
        const auto after = shownState (page);
        ASSERT_EQ (after.size(), shown.size());
        auto isRangeRow = [&] (const juce::Component* w)
        {
            for (const juce::Component* row : {(juce::Component*)&slider (Section::pitchBend, 0),
                                               (juce::Component*)page.rows (Section::pitchBend).values[0]})
                if (w == row || row->isParentOf (w))
                    return true;
            return false;
        };
        for (size_t i = 0; i < shown.size(); ++i)
        {
            if (isRangeRow (shown[i].first))
                continue;
            EXPECT_EQ (after[i].second, shown[i].second) << shown[i].first->getName();
        }
        tearDownController();
    }
}

TEST_F (KestrelEndToEnd, OldFirmwareBlocksSendAndRead)
{
    ASSERT_NO_FATAL_FAILURE (connect());
    auto& prompts = RecordingPrompts::instance();
    const juce::String tooOld = "The firmware version is too old.Please upgrade to the latest firmware";
    struct Case
    {
        std::array<int, 4> version; // all -1: no identity reply yet
        bool blocked;
    };
    // The gate reads the fifth character of the version text (the third part of "a.b.c.d"): it must be 4
    // or more. A two-digit third part reads its first digit; an unknown version reads 0.
    const Case cases[] = {{{0, 0, 3, 9}, true},  {{0, 0, 4, 0}, false}, {{0, 0, 9, 9}, false},
                          {{0, 0, 12, 0}, true}, {{0, 1, 0, 0}, true},  {{-1, -1, -1, -1}, true}};
    for (auto& c : cases)
    {
        if (c.version[0] < 0)
        {
            insideOf (*main).firmwareVersionText() = {};
        }
        else
        {
            // The controller reports its version over the link, as in the handshake.
            kestrel->controller().setFirmwareVersion (c.version);
            kestrel->sendToHost (kestrel->controller().identityReply());
            settle();
        }
        SCOPED_TRACE (insideOf (*main).firmwareVersionText().isEmpty() ? "unknown"
                                                                       : insideOf (*main).firmwareVersionText());
        prompts.clear();

        ports.clearTrace();
        const int writesBefore = kestrel->controller().writesReceived();
        insideOf (*main).sendButton().triggerClick();
        settle();
        EXPECT_EQ (ports.sentTrace().empty(), c.blocked) << "Send";
        EXPECT_EQ (kestrel->controller().writesReceived() == writesBefore, c.blocked);

        ports.clearTrace();
        insideOf (*main).readButton().triggerClick();
        settle();
        EXPECT_EQ (ports.sentTrace().empty(), c.blocked) << "Read";

        EXPECT_EQ (prompts.countText (tooOld), c.blocked ? 2 : 0);
    }
    tearDownController();
}

TEST_F (KestrelEndToEnd, OutlinesHoverAndSelectTheirSection)
{
    connect();
    auto* outline = main->findFrameChild ("Kestrel_PadLine");
    ASSERT_NE (outline, nullptr);
    auto padGlows = [&]
    {
        int n = 0;
        for (auto* p : insideOf (*main).sectionPictures())
            n += p->getName() == "Kestrel__Pad100" && p->isVisible() ? 1 : 0;
        return n;
    };
    auto knobGlows = [&]
    {
        int n = 0;
        for (auto* p : insideOf (*main).sectionPictures())
            n += p->getName() == "Kestrel__Knobs100" && p->isVisible() ? 1 : 0;
        return n;
    };

    const auto now = juce::Time::getCurrentTime();
    auto eventOn = [&] (juce::Component* c)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, c, c, now, {2.0f, 2.0f}, now, 1, false);
    };

    main->mouseEnter (eventOn (outline));
    EXPECT_EQ (padGlows(), 8);
    main->mouseExit (eventOn (outline));
    EXPECT_EQ (padGlows(), 0); // not selected: hidden again

    main->mouseDown (eventOn (outline));
    EXPECT_EQ (padGlows(), 8);
    EXPECT_TRUE (kestrelPage().pictures (KestrelPictures::Panel::pad).highlighted.isVisible());
    main->mouseExit (eventOn (outline));
    EXPECT_EQ (padGlows(), 8); // the selected section stays lit

    auto* knobs = main->findFrameChild ("Kestrel_KnobsLine");
    main->mouseDown (eventOn (knobs));
    EXPECT_EQ (knobGlows(), 8);
    EXPECT_EQ (padGlows(), 0);
    tearDownController();
}

TEST_F (KestrelEndToEnd, LanguageSwitchRecaptionsAndSwitchesBack)
{
    connect();
    // The switches animate their thumbs from the first paint on, so the second paint is the settled one.
    auto snapshot = [&]
    {
        const auto area = kestrelPage().getLocalBounds().withHeight (400);
        kestrelPage().createComponentSnapshot (area);
        EXPECT_TRUE (pumpUntil ([&] { return switchesAtRest (kestrelPage(), area); }));
        return kestrelPage().createComponentSnapshot (area);
    };
    auto sameImage = [] (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); y += 3)
            for (int x = 0; x < a.getWidth(); x += 3)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    main->setLanguageFile (program.folder.getChildFile ("translate_ES.zelt"));
    settle();
    const auto english = snapshot();
    main->setLanguageFile (program.folder.getChildFile ("translate.zelt"));
    settle();
    EXPECT_FALSE (sameImage (snapshot(), english));
    main->setLanguageFile (program.folder.getChildFile ("translate_ES.zelt"));
    settle();
    const auto back = snapshot();
    EXPECT_TRUE (sameImage (back, english));
    if (!sameImage (back, english))
    {
        saveTestPng (english, "kestrel-lang-first.png");
        saveTestPng (back, "kestrel-lang-back.png");
    }

    // A person can look at the page on its frame.
    saveTestPng (main->createComponentSnapshot (main->getLocalBounds()), "frame-kestrel-connected.png");
    tearDownController();
}

// Values past every field's range, loaded by each route: Send gives the controller, for every slot of
// every scene and both modes of every pedal, what the page shows for it when it is shown.
TEST_F (KestrelLoads, EverySlotIsSentAsThePageShowsItAfterAnyLoad)
{
    constexpr int id = DeviceModel::kestrel;
    std::vector<int> preset ((size_t)PresetValues::count (id), 127);
    for (size_t i = 0; i < 5; ++i)
        preset[i] = 3; // the scenes' colours: a preset holds palette indices only
    service.addPreset ("ann", "KV00012345", "Kestrel", "high", PresetValues::toText (id, preset).toStdString());
    const auto file = program.folder.getChildFile ("high.Kestrel");
    ASSERT_TRUE (
        file.replaceWithData (PresetFile::encode (id, preset).getData(), PresetFile::encode (id, preset).getSize()));

    enum class Route
    {
        dump,
        presetFile,
        cloudPreset
    };
    for (const auto route : {Route::dump, Route::presetFile, Route::cloudPreset})
    {
        SCOPED_TRACE ((int)route);
        ASSERT_NO_FATAL_FAILURE (startSignedInAndConnect (
            [route] (EmulatedController& c)
            {
                if (route != Route::dump)
                    return;
                std::fill (c.settingsData().begin(), c.settingsData().end(), 0x7F);
                std::fill (c.kestrelPitchBend().begin(), c.kestrelPitchBend().end(), 0x7F);
                std::fill (c.kestrelColours().begin(), c.kestrelColours().end(), 0x7F);
            }));
        if (route == Route::presetFile)
            main->importPreset (file);
        if (route == Route::cloudPreset)
        {
            ASSERT_GE (firstCloudRow(), 0);
            main->loadPresetRow (firstCloudRow());
        }
        settle();
        // The loaded scene id names no scene: the first is shown, the one Send sets.
        EXPECT_EQ (kestrelPage().settings.currentScene(), 1);
        EXPECT_EQ (KestrelPageTestAccess (kestrelPage()).sceneSelector().getSelectedId(), 1);

        ASSERT_NO_FATAL_FAILURE (sendAndSettle());
        expectEverySlotShowsWhatWasSent();
        // The walk ends in a user scene, whose Send carries the colours as well.
        ASSERT_TRUE (KestrelSettings::isUserScene (kestrelPage().settings.currentScene()));
        ASSERT_NO_FATAL_FAILURE (sendAndSettle());
        expectEveryColourShowsWhatWasSent();
        tearDownController();
    }
    EXPECT_EQ (RecordingPrompts::instance().countText ("Unable to load file, please verify and try again"), 0);
}

//==============================================================================
namespace
{
// The Kestrel page in the main window on the screen, where the window can hold the keyboard focus.
class KestrelKeys : public AppFixture
{
protected:
    using Section = Kestrel_MainControl::Section;
    using Switch = Kestrel_MainControl::Switch;

    Kestrel_MainControl& showPage()
    {
        auto& m = makeShownMain (DeviceModel::kestrel);
        return dynamic_cast<Kestrel_MainControl&> (*m.pageOf (DeviceModel::kestrel));
    }

    // A press and release of the pointer at the middle of `c`, delivered to whatever lies there.
    void pressOn (juce::Component& c)
    {
        static juce::int64 time = juce::Time::currentTimeMillis();
        const auto where = main->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        for (const bool down : {false, true, false})
            main->getPeer()->handleMouseEvent (
                juce::MouseInputSource::InputSourceType::mouse, where,
                down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
        EXPECT_TRUE (pumpUntilIdle());
    }

    void press (int keyCode, juce::juce_wchar character = 0)
    {
        keyPress (*main, juce::KeyPress (keyCode, {}, character));
        EXPECT_TRUE (pumpUntilIdle());
    }

    static juce::Component* focused() { return juce::Component::getCurrentlyFocusedComponent(); }
};
} // namespace

// In a read-only scene the widgets under the scene's overlay take no key, as they take no click: Tab passes
// over them, and the one that held the focus as the scene came gives it up, so Return and Space there change
// nothing. In a user scene Tab reaches them and Return edits them, again after every read-only scene; only the
// sections covered for want of a controller stay out of its reach.
TEST_F (KestrelKeys, AReadOnlySceneTakesNoKeyUnderItsOverlay)
{
    auto& page = showPage();
    KestrelPageTestAccess access (page);
    auto& overlay = access.pickModeOverlay();
    auto& transportType = page.optionSwitch (Switch::transportType).button;
    auto& numberUp = *page.rows (Section::transport).addButtons[1];
    auto& numberDown = *page.rows (Section::transport).delButtons[1];
    auto& number = *page.rows (Section::transport).sliders[1];
    const auto under = [&page] (juce::Component& cover, juce::Component& c) {
        return cover.isVisible() && cover.getBounds().contains (page.getLocalArea (&c, c.getLocalBounds()).getCentre());
    };
    const auto underOverlay = [&] (juce::Component& c) { return under (overlay, c); };
    // With no controller the sections it lacks are covered in user scenes too, and refuse keys as clicks.
    const auto underSectionOverlay = [&] (juce::Component& c)
    { return under (access.faderOverlay(), c) || under (access.aftertouchOverlay(), c); };
    // What the page shows, every knob, switch and text, with the settings it keeps.
    const auto shown = [&page]
    {
        juce::StringArray all;
        std::function<void (juce::Component&)> add = [&] (juce::Component& c)
        {
            if (auto* s = dynamic_cast<juce::Slider*> (&c))
                all.add (juce::String (s->getValue()));
            if (auto* b = dynamic_cast<juce::Button*> (&c))
                all.add (b->getToggleState() ? "on" : "off");
            if (auto* l = dynamic_cast<juce::Label*> (&c))
                all.add (l->getText());
            for (auto* child : c.getChildren())
                add (*child);
        };
        add (page);
        for (const auto b : page.settings.settingsBuffer)
            all.add (juce::String (b));
        return all;
    };
    // Tab (or Shift+Tab) from where the focus is, on until it leaves the page or comes back: the widgets it
    // stopped on.
    const auto tabStops = [&] (bool backwards)
    {
        std::vector<juce::Component*> stops;
        for (int n = 0; n < 300; ++n)
        {
            keyPress (*main, juce::KeyPress (juce::KeyPress::tabKey,
                                             backwards ? juce::ModifierKeys::shiftModifier : juce::ModifierKeys(), 0));
            EXPECT_TRUE (pumpUntilIdle());
            auto* f = focused();
            if (f == nullptr || !page.isParentOf (f) || std::find (stops.begin(), stops.end(), f) != stops.end())
                break;
            stops.push_back (f);
        }
        return stops;
    };
    const auto tabTo = [&] (juce::Component& target)
    {
        for (int n = 0; n < 300 && focused() != &target; ++n)
            press (juce::KeyPress::tabKey);
        return focused() == &target;
    };

    // Read-only and user scenes by turns, from the start's read-only one; each user scene leaves the focus on
    // the "-" of the transport's controller number, which the next scene covers.
    bool focusOnTheNumber = false;
    for (const int scene : {1, 13, 2, 14, 6, 13})
    {
        const bool readOnly = scene <= 10;
        SCOPED_TRACE ("scene " + juce::String (scene));
        access.sceneSelector().setSelectedId (scene, juce::sendNotificationSync);
        ASSERT_TRUE (pumpUntilIdle());
        ASSERT_EQ (overlay.isVisible(), readOnly);

        if (readOnly)
        {
            // The page takes the focus the covered "-" gives up, so that keys still reach the page.
            if (focusOnTheNumber)
            {
                auto* f = focused();
                ASSERT_NE (f, nullptr) << "the focus went nowhere";
                EXPECT_TRUE (f == &page || page.isParentOf (f)) << f->getName();
                EXPECT_FALSE (underOverlay (*f)) << f->getName();
            }
            const auto before = shown();
            for (const int key : {juce::KeyPress::returnKey, juce::KeyPress::spaceKey})
                press (key, key == juce::KeyPress::spaceKey ? ' ' : 0);
            EXPECT_TRUE (shown() == before);
            // Tab goes on from there, without a click first, to a widget clear of the overlay.
            if (focusOnTheNumber)
            {
                press (juce::KeyPress::tabKey);
                auto* next = focused();
                ASSERT_NE (next, nullptr) << "Tab took no widget";
                EXPECT_TRUE (page.isParentOf (next));
                EXPECT_FALSE (underOverlay (*next)) << next->getName();
            }
        }

        // Tab from a press on the page to its last stop, and Shift+Tab from there back.
        const auto before = shown();
        pressOn (*access.sectionTitles()[0]);
        ASSERT_TRUE (page.hasKeyboardFocus (false));
        const auto forward = tabStops (false);
        ASSERT_FALSE (forward.empty());
        forward.back()->grabKeyboardFocus();
        auto backward = tabStops (true);
        backward.insert (backward.begin(), forward.back());
        EXPECT_TRUE (shown() == before);
        using Stops = const std::vector<juce::Component*>;
        for (Stops* stops : std::initializer_list<Stops*>{&forward, &backward})
        {
            SCOPED_TRACE (stops == &forward ? "Tab" : "Shift+Tab");
            const auto reached = [stops] (juce::Component& c)
            { return std::find (stops->begin(), stops->end(), &c) != stops->end(); };
            if (readOnly)
            {
                for (auto* stop : *stops)
                    EXPECT_FALSE (underOverlay (*stop)) << stop->getName() << " at " << stop->getBounds().toString();
                EXPECT_FALSE (reached (transportType));
                EXPECT_FALSE (reached (numberUp));
                EXPECT_FALSE (reached (numberDown));
                continue;
            }
            ASSERT_TRUE (reached (transportType));
            ASSERT_TRUE (reached (numberUp));
            ASSERT_TRUE (reached (numberDown));
            ASSERT_TRUE (access.faderOverlay().isVisible());
            for (auto* stop : *stops)
                EXPECT_FALSE (underSectionOverlay (*stop)) << stop->getName() << " at " << stop->getBounds().toString();
        }
        focusOnTheNumber = false;
        if (readOnly)
            continue;

        pressOn (*access.sectionTitles()[0]);
        ASSERT_TRUE (tabTo (transportType));
        const bool was = transportType.getToggleState();
        press (juce::KeyPress::returnKey);
        EXPECT_NE (transportType.getToggleState(), was);
        // The number steps up from its "+", then down from its "-", each reached afresh from a press on the page.
        const double value = number.getValue();
        ASSERT_LT (value, 127.0);
        for (auto* step : {&numberUp, &numberDown})
        {
            pressOn (*access.sectionTitles()[0]);
            ASSERT_TRUE (tabTo (*step));
            press (juce::KeyPress::returnKey);
            EXPECT_EQ (number.getValue(), step == &numberUp ? value + 1 : value);
        }
        ASSERT_EQ (focused(), &numberDown);
        focusOnTheNumber = true;
    }
}
