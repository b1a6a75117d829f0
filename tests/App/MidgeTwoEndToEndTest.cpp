/*
 * Drives an emulated pad controller on virtual ports through the real main component. Edits made
 * with the page's own controls must reach the controller byte for byte after Send, and changes
 * made on the controller's side must show in every control after Read. Old firmware must send
 * nothing, and a page rebuilt after switching devices must ignore outlines it shares with the
 * Midge page. The tests also save screenshots in both languages. The fixture's connect builds the
 * main component, plugs in the controller with a factory preset and waits for it to be selected;
 * move and click change one control and then settle. The controller keeps command bytes one lower
 * than the page's block does, and every byte comparison allows for that.
 */
#include "ShotChecks.h"
#include "LiveFixture.h"
#include "TextFit.h"
#include "WidgetSettling.h"

#include "Link/DeviceModel.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"

#include <algorithm>
#include <tuple>

namespace
{
using Section = MidgeTwo_MainControl::Section;
using Switch = MidgeTwo_MainControl::Switch;
using namespace MidgeTwoRows;

// The exact message the app sends to ask for a read; readsSent counts trace entries equal to it
// byte for byte.
const std::vector<juce::uint8> midgeTwoRead{0xF0, 0x17, 0x35, 0x00, 0x01, 0x00, 0x00, 0x00, 0xF7};
// The command positions: the controller holds each of these one lower than the page, so
// comparisons add or subtract 1 only here.
constexpr int commandBytes[] = {83, 88, 93};

bool isCommandByte (int i)
{
    return std::find (std::begin (commandBytes), std::end (commandBytes), i) != std::end (commandBytes);
}

// The factory preset as the controller keeps it: its commands one lower than the page shows them.
void holdFactoryPreset (EmulatedController& c)
{
    // Page-side values, one per position; the loop below stores them with 1 taken off at the
    // command positions only.
    const auto values = juce::StringArray::fromTokens (
        "1 0 93 0 91 0 71 0 74 0 0 36 36 40 44 38 37 41 45 42 38 42 46 49 39 43 47 10 12 16 20 24 13 17 21 25 14 18 "
        "22 26 15 19 23 27 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1 9 2 0 0 1 10 "
        "1 0 0 1 11 5 0 0 0 1 0 1 0",
        " ", "");
    auto& data = c.settingsData();
    // Resizes the controller's data to the token count and zeroes it before the values are
    // written.
    data.assign ((size_t)values.size(), 0);
    for (int i = 0; i < values.size(); ++i)
        data[(size_t)i] = (juce::uint8) (values[i].getIntValue() - (isCommandByte (i) ? 1 : 0));
}

// The pad controller on virtual ports behind the real main component.
class MidgeTwoEndToEnd : public LiveFixture
{
protected:
    std::unique_ptr<LiveController> midge;

    void connect (std::array<int, 4> firmware)
    {
        makeLiveMain();
        midge = std::make_unique<LiveController> (ports, EmulatedController::Family::midgeTwo, "Midge+", "Midge+");
        // Firmware and preset are set before tickToConnect, so the silent read on connection
        // already finds them.
        midge->controller().setFirmwareVersion (firmware);
        holdFactoryPreset (midge->controller());
        ASSERT_TRUE (tickToConnect());
        // Selection can come several message-loop passes after connection, so the selector is
        // polled rather than read once.
        ASSERT_TRUE (
            pumpUntil ([&] { return insideOf (*main).deviceSelector().getSelectedId() == DeviceModel::midgeTwo; }));
        settle();
    }

    // Looked up on every call, because choosing another device deletes this page (pageOf gives
    // null afterwards), and a kept reference would dangle.
    MidgeTwo_MainControl& page() { return dynamic_cast<MidgeTwo_MainControl&> (*main->pageOf (DeviceModel::midgeTwo)); }

    void move (Section s, int row, int v)
    {
        // A synchronous notification runs the slider's listeners before settle, so the block has
        // changed once move returns.
        page().rows (s).sliders[row]->setValue (v, juce::sendNotificationSync);
        settle();
    }
    void click (juce::Button& b)
    {
        b.triggerClick();
        settle();
    }

    int readsSent()
    {
        int n = 0;
        for (auto& m : ports.sentTrace())
            n += m.bytes == midgeTwoRead ? 1 : 0;
        return n;
    }

    // Every knob, label and switch of the page shows what the block and the page's choices say.
    void expectEveryControlShowsTheBlock()
    {
        auto& p = page();
        const auto& modes = p.currentModes();
        // rowValue also takes the current modes, so rows that show different bytes in different
        // modes are checked against the right byte.
        for (int s = 0; s < sectionCount; ++s)
            for (int r = 0; r < p.rows ((Section)s).size(); ++r)
                EXPECT_EQ ((int)p.rows ((Section)s).sliders[r]->getValue(),
                           MidgeTwoLogic::rowValue (p.block, modes, (Section)s, r))
                    << "section " << s << " row " << r;
        // Each switch's toggle state must equal isOn for the same block and modes.
        for (int s = 0; s < MidgeTwoLogic::switchCount; ++s)
            EXPECT_EQ (p.switchButton ((Switch)s).getToggleState(), MidgeTwoLogic::isOn (p.block, modes, (Switch)s))
                << "switch " << s;
    }

    void tearDownController()
    {
        midge = nullptr;
        settle();
    }
};
} // namespace

TEST_F (MidgeTwoEndToEnd, EditSendReadRoundTrip)
{
    auto& prompts = RecordingPrompts::instance();
    ASSERT_NO_FATAL_FAILURE (connect ({0, 0, 0, 6}));

    // Recognised and read without a message: the page holds the controller's settings.
    EXPECT_EQ (readsSent(), 1);
    EXPECT_EQ (prompts.countText ("Read from device successfully"), 0);
    // Position 2 is not a command byte and passes through unchanged; position 93 is one, so its 5
    // on the page is 4 on the controller.
    EXPECT_EQ (page().block.get (2), 93);
    EXPECT_EQ (page().block.get (93), 5);
    EXPECT_EQ (page().rows (Section::knobs).values[0]->getText(), "93");
    EXPECT_EQ (page().rows (Section::pads).values[padValueRow]->getText(), TRANS ("C2"));
    expectEveryControlShowsTheBlock();

    // A scripted edit through the page's own controls.
    move (Section::knobs, 2, 20);
    click (page().bankButton (2));
    move (Section::pads, padSelectRow, 3);
    click (page().switchButton (Switch::padMode));
    move (Section::pads, padValueRow, 55);
    click (page().switchButton (Switch::padType));
    click (page().switchButton (Switch::joystickAxis));
    // Stops here unless the click turned yAxis off, because the joystick edit and the expectations
    // at 96 and 97 depend on the axis being shown.
    ASSERT_FALSE (page().currentModes().yAxis);
    move (Section::joystick, secondController, 128);
    click (page().switchButton (MidgeTwoLogic::kindSwitch (record)));
    move (Section::transport, transportRow (record, numberRow), 42);
    move (Section::transport, transportRow (play, commandRow), 4);
    // A copy of the block after all edits; the per-byte check after Send compares the controller
    // against it.
    const auto edited = page().block;
    EXPECT_EQ (edited.get (4), 20);
    EXPECT_EQ (edited.get (10), 1);
    EXPECT_EQ (edited.get (38), 55); // PAD11's controller
    EXPECT_EQ (edited.get (70), 1);
    EXPECT_EQ (edited.get (96), 0);
    EXPECT_EQ (edited.get (97), 1);
    EXPECT_EQ (edited.get (91), 0);
    EXPECT_EQ (edited.get (92), 42);
    // The play command moved to 4 stays 4 in the page's block; the loop after Send expects the
    // controller to hold 3.
    EXPECT_EQ (edited.get (83), 4);

    // Send; the controller acknowledges; the success text shows once.
    const int writesBefore = midge->controller().writesReceived();
    insideOf (*main).sendButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Data has been sent to device successfully") == 1; }));
    settle();
    EXPECT_EQ (prompts.countText ("Data has been sent to device successfully"), 1);
    EXPECT_EQ (midge->controller().writesReceived(), writesBefore + 1);
    const auto& held = midge->controller().settingsData();
    // The controller's data must be exactly one block long for the per-byte loop below to cover
    // it.
    ASSERT_EQ ((int)held.size(), MidgeTwoBlock::size);
    for (int i = 0; i < MidgeTwoBlock::size; ++i)
        EXPECT_EQ ((int)held[(size_t)i], edited.get (i) - (isCommandByte (i) ? 1 : 0)) << "byte " << i;

    // The controller's settings change on its side; Read shows them in every control.
    auto& data = midge->controller().settingsData();
    // These writes change the emulator's data directly; the app sees them only through the Read
    // that follows.
    data[0] = 7;
    data[4] = 33;
    data[38] = 99; // PAD11's controller, the pad on show
    data[54] = 12; // its channel
    data[70] = 0;  // gate
    data[96] = 64; // right: a controller again
    data[97] = 0;
    data[91] = 1; // Record: MMC
    data[93] = 2; // "Fast Forward"
    insideOf (*main).readButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return prompts.countText ("Read from device successfully") == 1; }));
    settle();
    // Reverses the Send check: at a command position the page holds the controller's byte plus 1,
    // so the 2 at 93 becomes 3.
    for (int i = 0; i < MidgeTwoBlock::size; ++i)
        EXPECT_EQ (page().block.get (i), (int)data[(size_t)i] + (isCommandByte (i) ? 1 : 0)) << "byte " << i;
    expectEveryControlShowsTheBlock();
    EXPECT_EQ (page().rows (Section::pads).values[padSelectRow]->getText(), TRANS ("PAD11"));
    EXPECT_EQ (page().rows (Section::pads).values[padValueRow]->getText(), "99");
    EXPECT_EQ (page().rows (Section::joystick).values[secondController]->getText(), "64");
    EXPECT_EQ (page().rows (Section::transport).values[transportRow (record, commandRow)]->getText(),
               TRANS ("Fast Forward"));
    EXPECT_TRUE (page().rows (Section::transport).values[transportRow (record, commandRow)]->isVisible());
    EXPECT_FALSE (page().switchButton (Switch::padType).getToggleState());
    tearDownController();
}

TEST_F (MidgeTwoEndToEnd, OldFirmwareSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE (connect ({0, 0, 0, 4}));
    auto& prompts = RecordingPrompts::instance();
    const juce::String tooOld = "The firmware version is too old.Please upgrade to the latest firmware";
    // Clearing here drops any text shown while connecting, so the count of 1 below comes from Send
    // alone.
    prompts.clear();
    // The trace is emptied so that an empty trace after Send shows that nothing went out.
    ports.clearTrace();
    const int writesBefore = midge->controller().writesReceived();
    insideOf (*main).sendButton().triggerClick();
    settle();
    EXPECT_EQ (prompts.countText (tooOld), 1);
    EXPECT_TRUE (ports.sentTrace().empty());
    EXPECT_EQ (midge->controller().writesReceived(), writesBefore);
    tearDownController();
}

// The Midge page and this one share the device picture's outlines: choosing the Midge lets this page
// go, and a glow chosen on the Midge's page does not reach this page when it is made again.
TEST_F (MidgeTwoEndToEnd, ThePageLeftBehindIgnoresTheSharedOutlines)
{
    // No controller is plugged in; pages are switched with choose only.
    makeLiveMain();
    // Depth-first search by component name; when names repeat, the last match in walk order wins,
    // and the result is null if none matches.
    auto named = [this] (const char* name)
    {
        juce::Component* found = nullptr;
        // Held in a std::function so the lambda can call itself.
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (child->getName() == name)
                    found = child;
                walk (*child);
            }
        };
        walk (*main);
        return found;
    };
    // Calls the chosen MainComponent handler directly with an event at (2, 2) whose event and
    // original component are both c, so main reacts as if the pointer acted on c; the ASSERT only
    // returns from the lambda.
    auto mouse = [this] (juce::Component* c, void (MainComponent::*handler) (const juce::MouseEvent&))
    {
        ASSERT_NE (c, nullptr);
        const auto now = juce::Time::getCurrentTime();
        (main.get()->*handler) (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {},
                                                  0.0f, 0.0f, 0.0f, 0.0f, 0.0f, c, c, now, {2.0f, 2.0f}, now, 1,
                                                  false));
        settle();
    };

    choose (DeviceModel::midgeTwo);
    auto& first = dynamic_cast<MidgeTwo_MainControl&> (*main->pageOf (DeviceModel::midgeTwo));
    mouse (named ("midgeOne_joystickLine"), &MainComponent::mouseDown);
    ASSERT_TRUE (first.isHighlighted (MidgeTwo_MainControl::Panel::joystick));

    choose (DeviceModel::midge);
    // Choosing the Midge removes this page, so the next choose builds a new one.
    EXPECT_EQ (main->pageOf (DeviceModel::midgeTwo), nullptr);
    // Clicked while the Midge page shows; the page built next must not start with the keyboard
    // highlighted.
    mouse (named ("midgeOne_KeyboardLine"), &MainComponent::mouseDown);
    choose (DeviceModel::midgeTwo);
    auto& again = dynamic_cast<MidgeTwo_MainControl&> (*main->pageOf (DeviceModel::midgeTwo));
    EXPECT_FALSE (again.isHighlighted (MidgeTwo_MainControl::Panel::keyboard));
    choose (DeviceModel::midge);

    // The Midge page keeps the outlines: entering shows the hover picture, and leaving hides it
    // again.
    mouse (named ("midgeOne_joystickLine"), &MainComponent::mouseEnter);
    auto* hover = named ("midgeOne_joystick50");
    ASSERT_NE (hover, nullptr);
    EXPECT_TRUE (hover->isVisible());
    mouse (named ("midgeOne_joystickLine"), &MainComponent::mouseExit);
    EXPECT_FALSE (hover->isVisible());
}

TEST_F (MidgeTwoEndToEnd, ScreenshotsInBothLanguagesAtDesignSizeTwiceAndMaximised)
{
    ASSERT_NO_FATAL_FAILURE (connect ({0, 0, 0, 6}));
    // The texts that only some modes show: controller pads, a CC transport, pitch bend, a long command.
    click (page().switchButton (Switch::padMode));
    click (page().switchButton (MidgeTwoLogic::kindSwitch (stop)));
    click (page().switchButton (Switch::joystickAxis));
    move (Section::joystick, firstController, 128);
    move (Section::transport, transportRow (play, commandRow), 3);
    for (auto language : {"translate_ES.zelt", "translate.zelt"})
    {
        main->setLanguageFile (program.folder.getChildFile (language));
        settle();
        const juce::String tag = juce::String (language) == "translate.zelt" ? "cn" : "en";
        EXPECT_EQ (page().directionCaption (0).getText(), TRANS ("X-axis-Left"));
        // The start size, twice that, and a window maximised on a 1920 x 1080 screen.
        for (const auto& [width, height, suffix] :
             {std::tuple{1050, 580, ""}, std::tuple{2100, 1160, "-2x"}, std::tuple{1900, 1050, "-maximised"}})
        {
            main->setSize (width, height);
            settle();
            // This first snapshot is thrown away: painting starts the switches' thumb animations,
            // and the wait below lets them finish before the kept shot.
            main->createComponentSnapshot (main->getLocalBounds());
            // Only the part of the page its viewport shows is painted.
            auto* holder = page().getParentComponent();
            ASSERT_NE (holder, nullptr);
            // The holder's bounds in page coordinates, which is the part of the page that its
            // viewport shows.
            const auto shown = page().getLocalArea (holder, holder->getLocalBounds());
            ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (page(), shown); }));
            const auto problems = findTextFitProblems (*main);
            EXPECT_TRUE (problems.empty()) << tag << " " << width << "\n" << describe (problems);
            const auto name = "frame-midgeplus-" + tag + suffix;
            const auto shot = main->createComponentSnapshot (main->getLocalBounds());
            EXPECT_TRUE (saveTestPng (shot, name + ".png"));
            EXPECT_EQ (unpaintedOnPage (*main, page(), shot), "") << name;

            // The transport lies below the fold: scrolled down, as a user sees it.
            auto* viewport = page().findParentComponentOfClass<juce::Viewport>();
            ASSERT_NE (viewport, nullptr);
            // Scrolled by the page's full height to bring its lower part into view.
            viewport->setViewPosition (0, page().getHeight());
            settle();
            main->createComponentSnapshot (main->getLocalBounds());
            const auto lower = page().getLocalArea (holder, holder->getLocalBounds());
            ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (page(), lower); }));
            EXPECT_TRUE (saveTestPng (main->createComponentSnapshot (main->getLocalBounds()), name + "-scrolled.png"));
            // Back to the top, so the next size's first shot starts unscrolled.
            viewport->setViewPosition (0, 0);
        }
    }
    tearDownController();
}
