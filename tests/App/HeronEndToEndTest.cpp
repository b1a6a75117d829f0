#include "ShotChecks.h"
#include "ControllerRowBytes.h"
#include "LiveFixture.h"
#include "WidgetSettling.h"

#include "Link/DeviceModel.h"
#include "Link/LinkMessages.h"
#include "Main/PageRegistry.h"
#include "Pages/Heron/Heron_MainControl.h"
#include "Pictures/DeviceLayouts.h"
#include "Pictures/PictureLibrary.h"

#include <set>

namespace
{
using Section = Heron_MainControl::Section;
using Switch = Heron_MainControl::Switch;
using Bytes = EmulatedController::Bytes;

// The controller's side of its settings: the data bytes of a dump, counted from the first record.
// Numbers are the wire's: the keyboard record and the switches go one lower than the page counts.
enum Wire
{
    pitchWheelChannel = 0,
    pitchWheelNumber = 1,
    wheelsMode = 2,
    transportFirst = 23, // six records of six: mode, channel, number, protocol
    knobFirst = 60,      // four records of six: channel, number
    xKnobNumber = 85,
    scaleMode = 89,
    keyboardChannel = 90,
    scale = 91,
    curve = 92,
    fixedLevel = 93
};

// A controller with settings of its own: keyboard channel 3, scale "Blues", the curve "Soft",
// HUI, knob 2 on CC 44 channel 9, button 5 toggling, the wheels on pitch bend, and its fixed velocity level.
void holdOwnSettings (EmulatedController& c)
{
    auto& d = c.settingsData();
    d.assign (95, 0);
    // Every record ends in a 7F the controller keeps.
    for (int at : {4, 10, 16, 22, 28, 34, 40, 46, 52, 58, 64, 70, 76, 82, 88, 94})
        d[(size_t)at] = 0x7F;
    for (int i = 0; i < 6; ++i)
    {
        d[(size_t)(transportFirst + 6 * i)] = 0; // gate
        d[(size_t)(transportFirst + 6 * i + 1)] = 1;
        d[(size_t)(transportFirst + 6 * i + 2)] = (juce::uint8) (20 + i);
        d[(size_t)(transportFirst + 6 * i + 3)] = 2; // HUI
    }
    d[transportFirst + 6 * 4] = 1; // button 5 toggles
    d[(size_t)(knobFirst + 6 * 1)] = 9;
    d[(size_t)(knobFirst + 6 * 1 + 1)] = 44;
    d[pitchWheelNumber] = 7;
    d[wheelsMode] = 0; // pitch bend
    d[xKnobNumber] = 12;
    d[scaleMode] = 0;
    d[keyboardChannel] = 2;
    d[scale] = 5;
    d[curve] = 2;
    c.setFixedVelocityLevel (100);
}

class HeronEndToEnd : public LiveFixture
{
protected:
    std::unique_ptr<LiveController> heron;

    void connect (std::function<void (EmulatedController&)> prepare = {})
    {
        makeLiveMain();
        heron = std::make_unique<LiveController> (ports, EmulatedController::Family::heron, "HeronC", "HeronC MidiOut");
        heron->controller().setFirmwareVersion ({1, 2, 3, 4});
        if (prepare)
            prepare (heron->controller());
        ASSERT_TRUE (tickToConnect());
        ASSERT_TRUE (
            pumpUntil ([&] { return insideOf (*main).deviceSelector().getSelectedId() == DeviceModel::heronC; }));
        settle();
    }

    Heron_MainControl& page() { return dynamic_cast<Heron_MainControl&> (*main->pageOf (DeviceModel::heronC)); }
    juce::Slider& knob (Section s, int row) { return *page().rows (s).sliders[row]; }
    juce::String text (Section s, int row) { return page().rows (s).values[row]->getText(); }

    bool received (const SysExBytes& message)
    {
        const Bytes wanted (message.begin(), message.end());
        for (auto& m : heron->received())
            if (m == wanted)
                return true;
        return false;
    }

    juce::Viewport& viewport() { return *insideOf (*main).pageViewport()[PageRegistry::indexOf (DeviceModel::heronC)]; }

    void tearDownController()
    {
        heron = nullptr;
        settle();
    }
};
} // namespace

TEST_F (HeronEndToEnd, EditSendReadRoundTrip)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect (holdOwnSettings));

    // Recognised by its port and read without a message; its identity gave the firmware version.
    EXPECT_EQ (insideOf (*main).firmwareVersionText(), "1.2.3.4");
    EXPECT_TRUE (received (LinkMessages::heronWrenReadRequest (0x01)));
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (text (Section::keyboard, 0), "3");
    EXPECT_EQ (text (Section::keyboard, 1), TRANS ("Blues"));
    EXPECT_EQ (text (Section::knobs, 5), "9");
    EXPECT_EQ (text (Section::knobs, 1), "44");
    EXPECT_TRUE (page().transportModeButton (2).getToggleState());
    EXPECT_FALSE (knob (Section::transport, 0).isVisible());
    EXPECT_EQ (page().curveButton().getButtonText(), TRANS ("Soft"));
    EXPECT_EQ (page().block.fixedVelocityLevel, 100);

    // The controller's hello is answered.
    heron->sendToHost ({0xF0, 0x00, 0x00, 0x5D, 0x02, 0x4E, 0x43, 0x01, 0x00, 0x41, 0x00, 0x00, 0xF7});
    settle();
    EXPECT_TRUE (received (LinkMessages::handshakeAnswer (0x01)));

    // A scripted edit: back to CC, button 3 on CC 90, the X knob on channel 5, the wheels on CC.
    page().transportModeButton (3).triggerClick();
    settle();
    knob (Section::transport, 2).setValue (89, juce::sendNotificationSync);
    page().rows (Section::transport).addButtons[2]->triggerClick();
    knob (Section::xKnob, 1).setValue (5, juce::sendNotificationSync);
    page().switchButton (Switch::wheelsMode).triggerClick();
    settle();
    const auto edited = page().block;
    EXPECT_EQ (edited.get (64), 3);
    EXPECT_EQ (edited.get (73), 90);
    EXPECT_EQ (edited.get (33), 5);
    EXPECT_EQ (edited.get (128), 2);

    const auto heldBefore = heron->controller().settingsData();
    const int writesBefore = heron->controller().writesReceived();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), 1);
    EXPECT_EQ (heron->controller().writesReceived(), writesBefore + 1);

    // The controller holds what it held, changed exactly where the page was edited.
    auto expected = heldBefore;
    for (int i = 0; i < 6; ++i)
        expected[(size_t)(transportFirst + 6 * i + 3)] = 3; // CC, in every record
    expected[transportFirst + 6 * 2 + 2] = 90;
    expected[84] = 5;         // the X knob's channel
    expected[wheelsMode] = 1; // CC
    expected[fixedLevel] = 0; // the write carries no level; the controller keeps its own
    const auto& held = heron->controller().settingsData();
    ASSERT_EQ (held.size(), expected.size());
    for (size_t i = 0; i < held.size(); ++i)
    {
        if (i != fixedLevel)
        {
            EXPECT_EQ ((int)held[i], (int)expected[i]) << "data byte " << i;
        }
    }

    // The controller's settings change on its side; Read shows every one of them.
    auto& data = heron->controller().settingsData();
    data[(size_t)(knobFirst + 6 * 3 + 1)] = 99;
    data[scale] = 16; // "Egypt"
    data[curve] = 1;  // "Fixed"
    data[pitchWheelChannel] = 16;
    heron->controller().setFixedVelocityLevel (55);
    insideOf (*main).readButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    EXPECT_EQ (page().block.fixedVelocityLevel, 55);
    EXPECT_EQ (page().curveButton().getButtonText(), TRANS ("Fixed"));
    EXPECT_EQ (text (Section::keyboard, 1), TRANS ("Egypt"));
    EXPECT_EQ (text (Section::knobs, 3), "99");
    EXPECT_EQ (text (Section::wheels, 2), "16");
    EXPECT_TRUE (page().switchButton (Switch::wheelsMode).getToggleState());
    EXPECT_TRUE (page().switchButton (Switch::transport5).getToggleState());
    EXPECT_FALSE (page().switchButton (Switch::transport4).getToggleState());
    // Every control shows its byte of the block as the dump filled it.
    for (auto& row : ControllerRowBytes::heronRows())
    {
        const auto s = (Section)row.section;
        EXPECT_EQ ((int)knob (s, row.row).getValue(), page().block.get (row.byte)) << "byte " << row.byte;
        if (!(s == Section::keyboard && row.row == HeronRows::scaleRow))
        {
            EXPECT_EQ (text (s, row.row), juce::String (page().block.get (row.byte))) << "byte " << row.byte;
        }
    }
    EXPECT_EQ (page().block.get (1), 3);
    EXPECT_EQ (page().block.get (97 + 4 * 3), 0);
    tearDownController();
}

// The Heron page is let go while another model is chosen; a Heron dump on its own port then is kept in
// the Heron store, in range, and chooses, announces and shows nothing until the Heron is chosen again.
TEST_F (HeronEndToEnd, ADumpWhileAnotherModelIsChosenIsKeptForItsPage)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect (holdOwnSettings));
    main->chooseModel (DeviceModel::wrenB);
    settle();
    ASSERT_EQ (main->pageOf (DeviceModel::heronC), nullptr);
    const int state = insideOf (*main).link().transferState;
    const auto wrenB = insideOf (*main).stores().get<WrenBBlock>();
    prompts.clear();

    heron->controller().settingsData()[Wire::keyboardChannel] = 15;
    heron->sendToHost (heron->controller().settingsDump());
    settle();
    EXPECT_EQ (insideOf (*main).stores().get<HeronBlock> (DeviceModel::heronC).get (1),
               16); // the keyboard channel, counted from 1
    EXPECT_EQ (insideOf (*main).stores().get<WrenBBlock>(), wrenB);
    EXPECT_EQ (insideOf (*main).link().transferState, state);
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    EXPECT_EQ (main->selectedModelId(), DeviceModel::wrenB);

    main->chooseModel (DeviceModel::heronC);
    settle();
    EXPECT_EQ (page().block.get (1), 16);
    EXPECT_EQ (text (Section::keyboard, 0), "16");
    tearDownController();
}

// In Mackie or HUI the page keeps its height; the housekeeping tick keeps the view in its band.
TEST_F (HeronEndToEnd, TheTickKeepsAFoldedPageInView)
{
    ASSERT_NO_FATAL_FAILURE (connect (holdOwnSettings));
    ASSERT_TRUE (page().currentLayout().compact);
    main->setSize (1100, 608);
    settle();
    viewport().setViewPosition (0, 140);
    ASSERT_EQ (viewport().getViewPositionY(), 140);
    tick();
    EXPECT_EQ (viewport().getViewPositionY(), 170);

    page().transportModeButton (3).triggerClick();
    settle();
    viewport().setViewPosition (0, 140);
    tick();
    EXPECT_EQ (viewport().getViewPositionY(), 140);
    tearDownController();
}

// The four models share the page; each has its own device picture, outlines and curve names.
TEST_F (AppFixture, TheFourHeronModels)
{
    struct Case
    {
        int id;
        const char* firstCurve;
        const char* secondCurve;
    };
    const Case cases[] = {
        {DeviceModel::heronA, "Linear", "Fixed"},
        {DeviceModel::heronB, "Linear", "Fixed"},
        {DeviceModel::heronC, "Linear", "Fixed"},
        {DeviceModel::heronD, "Grand Piano", "Orcjestra"},
    };
    auto& m = makeMain();
    std::set<juce::String> pictures;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        choose (c.id);
        auto* page = dynamic_cast<Heron_MainControl*> (m.pageOf (c.id));
        ASSERT_NE (page, nullptr);
        EXPECT_TRUE (page->isVisible());
        EXPECT_EQ (page->curveButton().getButtonText(), TRANS (c.firstCurve));
        const int curve = page->block.get (HeronBlock::velocityCurveByte);
        page->block.set (HeronBlock::velocityCurveByte, 2);
        m.refreshPageFromData();
        EXPECT_EQ (page->curveButton().getButtonText(), TRANS (c.secondCurve));
        // The four share one store, which the next model's page shows: its curve goes back.
        page->block.set (HeronBlock::velocityCurveByte, curve);

        const auto* layout = DeviceLayouts::find (c.id, {});
        ASSERT_NE (layout, nullptr);
        pictures.insert (layout->pictureName);
        EXPECT_EQ (Pictures::nameOf (insideOf (m).devicePicture().getImage()), layout->pictureName);

        // Its outline on the device picture selects the page's section and lights its glows.
        juce::Component* outline = m.findFrameChild ("Heron_KnobsLine");
        ASSERT_NE (outline, nullptr);
        EXPECT_TRUE (outline->isVisible());
        const auto now = juce::Time::getCurrentTime();
        m.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f, 0.0f,
                                       0.0f, 0.0f, 0.0f, outline, outline, now, {2.0f, 2.0f}, now, 1, false));
        EXPECT_TRUE (page->isHighlighted (HeronPictures::Panel::knobs));
        int lit = 0;
        for (auto* p : insideOf (m).heronSectionPictures())
            if (p->isVisible())
            {
                ++lit;
                EXPECT_EQ (p->getProperties()["outline"].toString(), "Heron_KnobsLine");
            }
        EXPECT_EQ (lit, 2);
    }
    EXPECT_EQ (pictures.size(), 4u);
}

TEST_F (HeronEndToEnd, ScreenshotsInBothLanguagesAtDesignSizeAndTwice)
{
    ASSERT_NO_FATAL_FAILURE (connect ([] (EmulatedController&) {}));
    page().transportModeButton (3).triggerClick();
    settle();
    for (auto language : {"translate_ES.zelt", "translate.zelt"})
    {
        main->setLanguageFile (program.folder.getChildFile (language));
        settle();
        const juce::String tag = juce::String (language) == "translate.zelt" ? "cn" : "en";
        EXPECT_EQ (page().rows (Section::keyboard).values[1]->getText(), TRANS ("OFF"));
        for (int scale : {1, 2})
        {
            main->setSize (1050 * scale, 580 * scale);
            settle();
            for (const int y : {0, 400 * scale})
            {
                viewport().setViewPosition (0, y);
                settle();
                main->createComponentSnapshot (main->getLocalBounds());
                ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (*main, main->getLocalBounds()); }));
                const auto shot = main->createComponentSnapshot (main->getLocalBounds());
                EXPECT_TRUE (saveTestPng (shot, "frame-heron-" + tag + (scale == 2 ? "-2x" : "") +
                                                    (y == 0 ? "" : "-scrolled") + ".png"));
                EXPECT_EQ (unpaintedOnPage (*main, page(), shot), "") << tag << " " << scale << " at " << y;
            }
        }
    }
    tearDownController();
}
