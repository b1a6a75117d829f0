/*
 * Drives the velocity-curve window against an emulated controller on virtual MIDI ports. The
 * fixture connects a LiveController, opens the window through the frame's button, picks a preset
 * and clicks Apply. After each step it settles, so that sent writes, the controller's answer and
 * the program's reading of that answer are all done before the checks. Checks read the settings
 * stores, what the emulated controller received, the recorded prompts (counting the "sent" alert),
 * and the pictures and places on the pages. Calls go in the order connect, openWindow, choose;
 * each case ends with unplug, so the next connect builds a fresh program.
 */
#include "LiveFixture.h"

#include "../Pages/KestrelPageTestAccess.h"
#include "Pages/Kestrel/Kestrel_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/Heron/Heron_MainControl.h"
#include "Pages/Osprey/Osprey_MainControl.h"
#include "Pages/Pipit/Pipit_MainControl.h"
#include "Pictures/PictureLibrary.h"
#include "VelocityCurve/Window3Component.h"
#include "WindowProbe.h"

#include <functional>

namespace
{
using Family = EmulatedController::Family;
using Bytes = std::vector<juce::uint8>;

// Counted through RecordingPrompts to tell whether an Apply was reported as sent; the tests
// compare counts taken before and after, never absolute numbers.
const juce::String sentText = "Data has been sent to device successfully";

// Builds a synthetic left-click-count-one event at a position in c's own coordinates, with c as
// both event and originating component, so it can be handed straight to mouseDown or mouseDrag
// without real input.
juce::MouseEvent eventOn (juce::Component& c, juce::Point<int> position)
{
    // The desktop's main mouse source only labels the event; no pointer is moved.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto p = position.toFloat();
    return juce::MouseEvent (source, p, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(), p,
                             juce::Time::getCurrentTime(), 1, false);
}

// The 24 bytes of six points as the controllers carry them.
Bytes pointBytes (const std::array<int, 12>& values)
{
    // Each value becomes two bytes, low seven bits first, so twelve values give 24 bytes; a value
    // stays in two 7-bit bytes only while it is below 16384.
    Bytes out;

    for (auto v : values)
    {
        // For 200: 200 % 128 = 72 goes first.
        out.push_back ((juce::uint8) (v % 128));
        // For 200: 200 / 128 = 1 follows, so 200 is sent as 72, 1; 512 is sent as 0, 4.
        out.push_back ((juce::uint8) (v / 128));
    }

    return out;
}

// Pixels drawn in a colour rather than in grey or black.
int colouredPixels (const juce::Image& image)
{
    // Counts opaque pixels whose channels spread apart by more than 80; grey, black and white have
    // equal channels and never count.
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            const int high = juce::jmax (c.getRed(), c.getGreen(), c.getBlue());
            const int low = juce::jmin (c.getRed(), c.getGreen(), c.getBlue());
            // Example: (200, 120, 40) at full alpha spreads 160 and counts; (90, 90, 100) spreads
            // 10 and does not.
            n += c.getAlpha() > 128 && high - low > 80 ? 1 : 0;
        }
    return n;
}

// True when any traced message carries exactly these bytes; a longer or shorter message does not
// match.
bool sentToController (const std::vector<VirtualMidiPorts::SentMessage>& trace, const Bytes& bytes)
{
    for (auto& m : trace)
        if (m.bytes == bytes)
            return true;

    return false;
}

// The main component on virtual ports with the velocity-curve window opened from the frame's button.
class VelocityCurveWindowTest : public LiveFixture
{
protected:
    // Owned by the fixture; connect replaces it and unplug drops it.
    std::unique_ptr<LiveController> controller;

    // A fatal assertion here only returns from this helper, so the calling test goes on after a
    // failed connection unless it checks. modelByte -1 is passed through unchanged for families
    // that need no model byte.
    void connect (Family family, const char* input, const char* output, int id, int modelByte = -1)
    {
        // A program is made only when none exists, which is why unplug clears main: the next
        // connect then starts from a new one.
        if (main == nullptr)
            makeLiveMain();

        controller = std::make_unique<LiveController> (ports, family, input, output, juce::String(), modelByte);
        // The expected id is the device selector's entry for the family, such as 10 for Kestrel or
        // 12 for Pipit in these cases.
        ASSERT_TRUE (tickToConnect());
        ASSERT_EQ (insideOf (*main).deviceSelector().getSelectedId(), id);
        ASSERT_EQ (insideOf (*main).link().transferState, 2); // the silent read has come back
    }

    // The controller goes, and the program with it, so the next case starts afresh.
    void unplug()
    {
        // The controller is dropped before the program that talks to it.
        controller = nullptr;
        main = nullptr;
    }

    // Gives the window the frame's button opened; the reference is only usable when the
    // expectation on it holds.
    Window3Component& openWindow()
    {
        insideOf (*main).velocityCurveButton().triggerClick();
        settle(); // the window, its request, the answer and the preselection
        EXPECT_NE (insideOf (*main).velocityCurveDialog().window(), nullptr);
        return *insideOf (*main).velocityCurveDialog().window();
    }

    // Hides AppFixture::choose (int) by name, so tests that pick a model call AppFixture::choose
    // explicitly.
    void choose (Window3Component& w, int preset)
    {
        w.presetButton (preset).triggerClick();
        settle();
        ASSERT_EQ (w.selectedPreset, preset);
    }

    // A clicked button shows its pressed picture for a moment; pictures are taken after it.
    void waitForButtonsUp (Window3Component& w)
    {
        // Pumps messages until no preset button is still down, so snapshots never catch a pressed
        // picture.
        EXPECT_TRUE (pumpUntil (
            [&]
            {
                for (auto& b : w.presetButtons)
                    if (b.isDown())
                        return false;
                return true;
            }));
    }

    // Compared before and after an Apply, so alerts from earlier cases do not matter.
    int sentAlerts() const { return RecordingPrompts::instance().countText (sentText); }

    Kestrel_MainControl& kestrelPage()
    {
        // The reference dynamic_cast throws std::bad_cast if the Kestrel page is not a
        // Kestrel_MainControl.
        return dynamic_cast<Kestrel_MainControl&> (*main->pageOf (DeviceModel::kestrel));
    }
};
} // namespace

TEST_F (VelocityCurveWindowTest, KestrelCurveIsReadDrawnAppliedAndAcknowledged)
{
    connect (Family::kestrel, "Kestrel B MIDI In", "Kestrel B MIDI Out", 10, 0x2a);
    // Six (x, y) points in order; point k sits at values 2k and 2k+1.
    const std::array<int, 12> controllerCurve{0, 200, 100, 180, 230, 150, 330, 90, 420, 40, 512, 10};
    controller->controller().setCurvePoints (pointBytes (controllerCurve));
    // Stored code 4 is what makes the window open on preset 5, the custom curve.
    insideOf (*main).stores().get<KestrelSettings>().set (KestrelSettings::velocityCurveByte, 4);

    // The page's own curve button opens the window, which asks for the controller's curve.
    KestrelPageTestAccess (kestrelPage()).velocityCurveButton().triggerClick();
    settle();
    ASSERT_NE (insideOf (*main).velocityCurveDialog().window(), nullptr);
    auto& w = *insideOf (*main).velocityCurveDialog().window();
    // The curve request must appear byte for byte in the port trace, framed as a SysEx message by
    // F0 and F7.
    EXPECT_TRUE (sentToController (ports.sentTrace(), {0xF0, 0x2A, 0x35, 0x00, 0x03, 0x00, 0x00, 0x00, 0xF7}));
    // The window adopts the controller's reply as the program's curve.
    EXPECT_EQ (insideOf (*main).velocityCurve().values, controllerCurve);

    // The stored custom curve is chosen on opening and drawn over the empty chart.
    EXPECT_EQ (w.selectedPreset, 5);
    EXPECT_TRUE (w.curveGraph.isVisible());
    EXPECT_FALSE (w.wrenACurveGraph.isVisible());
    EXPECT_TRUE (w.curvePicture (5).isVisible());
    EXPECT_EQ (w.curveNameLabel.getText(), "Custom");

    // Drag point 2 up and right.
    w.curveGraph.mouseDown (eventOn (w.curveGraph, {230, 150}));
    w.curveGraph.mouseDrag (eventOn (w.curveGraph, {240, 60}));
    // Point 2 started at (230, 150); the graph's coordinates here equal curve values, so the drag
    // to (240, 60) lands as values 240 and 60.
    EXPECT_EQ (insideOf (*main).velocityCurve().values[4], 240);
    EXPECT_EQ (insideOf (*main).velocityCurve().values[5], 60);

    // Taken just before Apply so that only its acknowledgement is counted.
    const int alertsBefore = sentAlerts();
    w.applyButton.triggerClick();
    settle();
    EXPECT_EQ (sentAlerts(), alertsBefore + 1);
    // The count must rise by exactly one, so a second report of the same Apply also fails.
    EXPECT_TRUE (w.applyButton.getToggleState()); // Apply stays lit

    auto& kestrel = controller->controller();
    // One curve write, carrying code 4 and the dragged points in the 24-byte form of pointBytes.
    EXPECT_EQ (kestrel.curveWritesReceived(), 1);
    EXPECT_EQ (kestrel.curveCode(), 4);
    EXPECT_EQ (kestrel.curvePoints(), pointBytes (insideOf (*main).velocityCurve().values));
    ASSERT_EQ (kestrel.velocityTable().size(), 128u);
    // Entry 127 goes first: the last point's level; entry 0 last: the first point's level.
    EXPECT_EQ (kestrel.velocityTable().front(), 127 - 10 / 2);
    // With the first point at level 200 this is 127 - 100 = 27.
    EXPECT_EQ (kestrel.velocityTable().back(), 127 - 200 / 2);
    // The stored code keeps its custom value 4 after Apply.
    EXPECT_EQ (insideOf (*main).stores().get<KestrelSettings>().get (KestrelSettings::velocityCurveByte), 4);

    // The page's button takes the applied custom curve's place.
    auto& page = kestrelPage();
    // The place is given on the page's 1260 by 1311 design grid and scaled to the page's size.
    const auto button = KestrelPageTestAccess (page).velocityCurveButton().getBounds().toFloat();
    const auto pageWidth = (float)page.getWidth(), pageHeight = (float)page.getHeight();
    // For a page 630 wide, 560 / 1260 * 630 = 280; one pixel of rounding is allowed.
    EXPECT_NEAR (button.getX(), 560.0f / 1260.0f * pageWidth, 1.0f);
    EXPECT_NEAR (button.getY(), 660.0f / 1311.0f * pageHeight, 1.0f);
    EXPECT_NEAR (button.getWidth(), 70.0f / 1260.0f * pageWidth, 1.0f);
    EXPECT_NEAR (button.getHeight(), 85.0f / 1311.0f * pageHeight, 1.0f);
    // Unplug resets the program so later cases do not inherit this one's state.
    unplug();
}

TEST_F (VelocityCurveWindowTest, ApplyOfEachFamilyIsReportedOnceOnTheControllersAcknowledgement)
{
    struct Case
    {
        const char* name;
        Family family;
        const char* input;
        const char* output;
        int id, modelByte, preset;
        std::function<void (MainComponent&, EmulatedController&)> check;
    };

    // Each case gives the selector id the connection must reach, the model byte (-1 for none), the
    // preset to apply and a check of the store and controller afterwards; Osprey's check ties its
    // byte 120 to the first point's level by the same 127 - level / 2 rule as Kestrel's table.
    const Case cases[] = {
        {"Wren B soft", Family::wrenB, "Wren B", "Wren B", 1, -1, 2,
         [] (MainComponent& m, EmulatedController& c)
         {
             EXPECT_EQ (insideOf (m).stores().get<WrenBBlock>().bytes[45], 1);
             EXPECT_EQ (c.settingsData()[32], 1); // the settings write carries the code
         }},
        {"Wren A hard", Family::wrenA, "Wren A", "Wren A", 2, -1, 3,
         [] (MainComponent& m, EmulatedController& c)
         {
             EXPECT_EQ (insideOf (m).stores().get<WrenABlock>().bytes[0], 2);
             EXPECT_EQ (c.settingsData()[25], 2);
         }},
        {"Wren A custom", Family::wrenA, "Wren A", "Wren A", 2, -1, 5,
         [] (MainComponent& m, EmulatedController& c)
         {
             EXPECT_EQ (insideOf (m).stores().get<WrenABlock>().bytes[0], 4);
             EXPECT_EQ (c.velocityTable().size(), 256u);
             EXPECT_EQ (c.curvePoints(), pointBytes (insideOf (m).wrenACurve().values));
         }},
        {"Heron fixed", Family::heron, "HeronC", "HeronC MidiOut", 5, -1, 4,
         [] (MainComponent& m, EmulatedController& c)
         {
             EXPECT_EQ (insideOf (m).stores().get<HeronBlock> (DeviceModel::heronC).bytes[3], 2);
             EXPECT_EQ (c.curveCode(), 1);
         }},
        {"Midge custom", Family::midge, "Midge", "Midge", 8, -1, 5,
         [] (MainComponent& m, EmulatedController& c)
         {
             EXPECT_EQ (insideOf (m).stores().get<MidgeBlock>().bytes[1], 1);
             EXPECT_EQ (c.curveCode(), 1);
             EXPECT_EQ (c.velocityTable().size(), 256u);
         }},
        {"Midge+ custom", Family::midgeTwo, "Midge+", "Midge+", 9, -1, 5,
         [] (MainComponent& m, EmulatedController& c)
         {
             EXPECT_EQ (insideOf (m).stores().get<MidgeTwoBlock>().bytes[1], 1);
             EXPECT_EQ (c.curveCode(), 1);
             EXPECT_EQ (c.velocityTable().size(), 256u);
         }},
        {"Midge+ first", Family::midgeTwo, "Midge+", "Midge+", 9, -1, 1,
         [] (MainComponent& m, EmulatedController& c)
         {
             EXPECT_EQ (insideOf (m).stores().get<MidgeTwoBlock>().bytes[1], 0);
             EXPECT_EQ (c.writesReceived(), 1);
         }},
        {"Osprey fixed", Family::osprey, "Osprey B IN1", "Osprey B OUT1", 11, 2, 4,
         [] (MainComponent& m, EmulatedController& c)
         {
             EXPECT_EQ (insideOf (m).stores().get<OspreyBlock>().bytes[74], 4);
             EXPECT_EQ (c.settingsData()[120], insideOf (m).stores().get<OspreyBlock>().bytes[120]);
             EXPECT_EQ (insideOf (m).stores().get<OspreyBlock>().bytes[120],
                        127 - insideOf (m).velocityCurve().values[1] / 2);
         }},
        {"Pipit custom", Family::pipit, "Pipit B MIDI In1", "Pipit B MIDI Out1", 12, 4, 5,
         [] (MainComponent& m, EmulatedController& c)
         {
             EXPECT_EQ (insideOf (m).stores().get<PipitBlock>().bytes[31], 4);
             EXPECT_EQ (c.curveCode(), 4);
             EXPECT_EQ (c.curvePoints(), pointBytes (insideOf (m).velocityCurve().values));
         }},
    };

    // Every case connects afresh, since the previous case's unplug cleared the program.
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        connect (c.family, c.input, c.output, c.id, c.modelByte);
        auto& w = openWindow();
        choose (w, c.preset);

        const int before = sentAlerts();
        // The controller must have received more after Apply than before it, so a report without
        // any write fails.
        const auto heard = controller->received().size();
        w.applyButton.triggerClick();
        settle(); // everything sent, answered and read
        EXPECT_GT (controller->received().size(), heard);
        EXPECT_EQ (sentAlerts(), before + 1);
        // Runs after settle, so the stores already hold what the acknowledgement brought back.
        c.check (*main, controller->controller());
        unplug();
    }
}

TEST_F (VelocityCurveWindowTest, NoReportWithoutTheControllersAcknowledgement)
{
    connect (Family::wrenB, "Wren B", "Wren B", 1);
    auto& w = openWindow();
    choose (w, 3);

    // A muted controller still receives writes but sends no answer, so the report must never come.
    controller->setMuted (true);
    const auto heard = controller->received().size();
    const int before = sentAlerts();
    w.applyButton.triggerClick();
    settle();
    // The muted controller took the write and said nothing: nothing is reported as sent.
    EXPECT_GT (controller->received().size(), heard);
    EXPECT_EQ (sentAlerts(), before);
    EXPECT_EQ (insideOf (*main).stores().get<WrenBBlock>().bytes[45], 2);
    unplug();
}

// With no controller, Apply warns, writes and sends nothing, and still names the chosen curve on the
// page's curve button; both acknowledgement flags are set as by every Apply.
TEST_F (VelocityCurveWindowTest, ApplyWithoutControllerWarnsAndOnlyNamesTheCurve)
{
    // caption is the text the page's curve button must show after Apply; curveCode reads the
    // stored code and curveButton finds the page's button, both per model.
    struct Case
    {
        const char* name;
        int id, preset;
        const char* caption;
        std::function<int (SettingsStores&)> curveCode;
        std::function<juce::TextButton&(EditorPage&)> curveButton;
    };
    const Case cases[] = {
        {"Wren A hard", DeviceModel::wrenA, 3, "Hard",
         [] (SettingsStores& s) { return (int)s.get<WrenABlock>().bytes[WrenABlock::velocityCurveByte]; },
         [] (EditorPage& p) -> juce::TextButton& { return dynamic_cast<WrenA_MainControl&> (p).curveButton(); }},
        {"Wren B hard", DeviceModel::wrenB, 3, "Hard",
         [] (SettingsStores& s) { return (int)s.get<WrenBBlock>().bytes[WrenBBlock::velocityCurveByte]; },
         [] (EditorPage& p) -> juce::TextButton& { return dynamic_cast<WrenB_MainControl&> (p).curveButton(); }},
        {"HeronA hard", DeviceModel::heronA, 3, "Hard",
         [] (SettingsStores& s) { return (int)s.get<HeronBlock>().bytes[HeronBlock::velocityCurveByte]; },
         [] (EditorPage& p) -> juce::TextButton& { return dynamic_cast<Heron_MainControl&> (p).curveButton(); }},
        {"Midge+ custom", DeviceModel::midgeTwo, 5, "Custom",
         [] (SettingsStores& s) { return (int)s.get<MidgeTwoBlock>().bytes[MidgeTwoBlock::velocityCurveByte]; },
         [] (EditorPage& p) -> juce::TextButton& { return dynamic_cast<MidgeTwo_MainControl&> (p).curveButton(); }},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Cleared so that the "Please connect the device" count is this case's alone.
        RecordingPrompts::instance().clear();
        makeLiveMain();
        // With no port open, Apply can only warn.
        AppFixture::choose (c.id); // with no port open
        auto* page = main->pageOf (c.id);
        ASSERT_NE (page, nullptr);
        auto& button = c.curveButton (*page);
        // Before the window opens the button still shows the default caption.
        ASSERT_EQ (button.getButtonText(), "Linear");
        // Read before Apply so the test can prove nothing was written.
        const int codeBefore = c.curveCode (insideOf (*main).stores());

        auto& w = openWindow();
        // The unchanged stored code still maps to preset 1.
        EXPECT_EQ (w.selectedPreset, 1); // the stored code's preset
        choose (w, c.preset);
        w.applyButton.triggerClick();
        settle();
        EXPECT_EQ (RecordingPrompts::instance().countText ("Please connect the device"), 1);
        // No write: the stored code is the one read before Apply.
        EXPECT_EQ (c.curveCode (insideOf (*main).stores()), codeBefore);
        EXPECT_EQ (button.getButtonText(), c.caption);
        // Both flags are 1 for every model here, including ones that are neither Wren A nor Wren
        // B.
        EXPECT_EQ (insideOf (*main).link().suppressWrenAAckAlert, 1);
        EXPECT_EQ (insideOf (*main).link().suppressWrenBAckAlert, 1);

        // Choosing another model closes the window.
        AppFixture::choose (DeviceModel::kestrel);
        settle();
        EXPECT_EQ (insideOf (*main).velocityCurveDialog().window(), nullptr);
        // No controller was connected; unplug only clears the program here.
        unplug();
    }
}

TEST_F (VelocityCurveWindowTest, MidgeOffersTwoPresetsAndDrawsOnTheSecondGraph)
{
    makeLiveMain();
    // Selector id 8 is the Midge, as in the acknowledgement cases.
    AppFixture::choose (8);
    auto& w = openWindow();
    EXPECT_EQ (w.selectedPreset, 1);

    EXPECT_TRUE (w.presetButton (1).isVisible());
    EXPECT_TRUE (w.presetButton (5).isVisible());
    // Presets 2 to 4 are hidden for this model.
    for (int p = 2; p <= 4; ++p)
        EXPECT_FALSE (w.presetButton (p).isVisible()) << p;

    choose (w, 5);
    // The custom preset button takes the place at x 633.
    EXPECT_EQ (w.presetButton (5).getBounds(), juce::Rectangle<int> (633, 105, 70, 80));
    EXPECT_TRUE (w.wrenACurveGraph.isVisible());
    EXPECT_FALSE (w.curveGraph.isVisible());
    // Mode 0 is the free custom mode; the fixed preset elsewhere gives 1.
    EXPECT_EQ (w.wrenACurveGraph.fixedLevelMode, 0);
    EXPECT_EQ (w.wrenACurveGraph.curveColour(), juce::Colour (0xffee5712));
}

TEST_F (VelocityCurveWindowTest, PicturesOfACustomAndAFixedCurveInBothLanguages)
{
    makeLiveMain();
    AppFixture::choose (12); // Pipit: its page is kept once made
    // Set before the window opens, so the custom preset draws this curve.
    insideOf (*main).velocityCurve().values = {0, 230, 90, 225, 200, 150, 300, 60, 450, 20, 512, 5};

    for (const bool chinese : {false, true})
    {
        // The file picked sets the language the window's captions and pictures come in.
        main->setLanguageFile (program.folder.getChildFile (chinese ? "translate.zelt" : "translate_ES.zelt"));
        auto& w = openWindow();
        choose (w, 5);
        EXPECT_TRUE (w.curveGraph.isVisible());
        EXPECT_EQ (w.curveNameLabel.getText(), chinese ? juce::String::fromUTF8 ("自定义") : juce::String ("Custom"));
        // The first preset button's place depends on the language: x 633 and 70 wide in Chinese, x
        // 637 and 61 wide in English.
        EXPECT_EQ (w.presetButton (1).getBounds(),
                   juce::Rectangle<int> (chinese ? 633 : 637, 15, chinese ? 70 : 61, 80));
        // Snapshots wait for released buttons so the pictures show no pressed state.
        waitForButtonsUp (w);
        saveTestPng (w.createComponentSnapshot (w.getLocalBounds(), true, 2.0f),
                     juce::String ("velocity-curve-custom-") + (chinese ? "cn" : "en") + ".png");

        choose (w, 4);
        // The fixed preset switches the graph to fixed-level mode 1.
        EXPECT_EQ (w.curveGraph.fixedLevelMode, 1);
        // A vertical drag at x 300 from 230 up to 101 must bring up both the value label and its
        // bubble.
        w.curveGraph.mouseDown (eventOn (w.curveGraph, {300, 230}));
        w.curveGraph.mouseDrag (eventOn (w.curveGraph, {300, 101}));
        EXPECT_TRUE (w.curveGraph.valueLabel.isVisible());
        ASSERT_NE (w.curveGraph.valueBubble, nullptr);
        EXPECT_TRUE (w.curveGraph.valueBubble->isVisible());
        waitForButtonsUp (w);
        saveTestPng (w.createComponentSnapshot (w.getLocalBounds(), true, 2.0f),
                     juce::String ("velocity-curve-fixed-") + (chinese ? "cn" : "en") + ".png");
        // Closed so the next language opens a new window; the curve is then restored so both
        // languages draw the same custom curve.
        insideOf (*main).velocityCurveDialog().close();
        insideOf (*main).velocityCurve().values = {0, 230, 90, 225, 200, 150, 300, 60, 450, 20, 512, 5};
    }
}

TEST_F (VelocityCurveWindowTest, PresetCaptionsAreDrawnAtTheSizeTheyShowAndReadable)
{
    makeLiveMain();
    AppFixture::choose (DeviceModel::kestrel);
    for (const bool chinese : {false, true})
    {
        SCOPED_TRACE (chinese ? "cn" : "en");
        main->setLanguageFile (program.folder.getChildFile (chinese ? "translate.zelt" : "translate_ES.zelt"));
        auto& w = openWindow();
        waitForButtonsUp (w);
        // Only visible buttons are checked, since a model may hide some presets.
        for (int preset = 1; preset <= CurveChoice::presetCount; ++preset)
        {
            auto& button = w.presetButton (preset);
            if (!button.isVisible())
                continue;
            SCOPED_TRACE (preset);
            // Drawn at the size it shows: nothing is shrunk, nothing blurred.
            const auto picture = button.getNormalImage();
            // The picture's own size; the shown image must be exactly this scaled to fit the
            // button.
            const auto own = Pictures::sizeOf (button.pictureName());
            ASSERT_GT (own.x, 0);
            // Example: a picture 140 by 160 in a button 70 by 80 gives fit 0.5, so the shown image
            // must be 70 by 80.
            const auto fit = juce::jmin ((double)button.getWidth() / own.x, (double)button.getHeight() / own.y);
            EXPECT_EQ (picture.getWidth(), juce::roundToInt (own.x * fit));
            EXPECT_EQ (picture.getHeight(), juce::roundToInt (own.y * fit));

            // The caption under the graph square stands tall enough to read.
            const auto shot = button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f);
            // The picture is centred vertically and its graph square is as tall as the picture is
            // wide, so the caption starts that far down; for a button and picture both 80 high and
            // 70 wide, rows from 70 on are searched.
            const int top = (button.getHeight() - picture.getHeight()) / 2 + picture.getWidth();
            int first = -1, last = -1;
            // For each row, the first bright opaque pixel marks it as inked and the break goes to
            // the next row; first keeps the earliest such row, last the latest.
            for (int y = top; y < shot.getHeight(); ++y)
                for (int x = 0; x < shot.getWidth(); ++x)
                    if (const auto c = shot.getPixelAt (x, y); c.getAlpha() > 128 && c.getBrightness() > 0.4f)
                    {
                        first = first < 0 ? y : first;
                        last = y;
                        break;
                    }
            // Ideographs fill their em; a Latin caption's ink is its capital height, about 0.7 of it.
            EXPECT_GE (last - first + 1, chinese ? 9 : 7) << "caption ink rows " << first << " to " << last;
        }
        saveTestPng (w.createComponentSnapshot (w.getLocalBounds(), true, 1.0f),
                     juce::String ("velocity-curve-presets-") + (chinese ? "cn" : "en") + ".png");
        insideOf (*main).velocityCurveDialog().close();
        settle();
    }
}

TEST_F (VelocityCurveWindowTest, HeronCustomCurveStartsWhereTheLastReplyStarted)
{
    makeLiveMain();
    AppFixture::choose (6); // HeronD
    // The last reply's starting point, which only the custom curve takes.
    insideOf (*main).link().replyCurveStart = {0, 100};
    auto& w = openWindow();
    choose (w, 2);
    EXPECT_EQ (w.curveNameLabel.getText(), "Orchestra");         // the English file spells the key right
    EXPECT_EQ (insideOf (*main).velocityCurve().values[1], 240); // only the custom curve takes it

    choose (w, 5);
    EXPECT_EQ (insideOf (*main).velocityCurve().values[0], 0);
    EXPECT_EQ (insideOf (*main).velocityCurve().values[1], 100);
    // The graph's first shown point follows the stored start.
    EXPECT_EQ (w.curveGraph.shownPoints()[0].y, 100);
}

// The dialog is shown at its final size and in its own look: what the screen shows of its title bar
// is the title bar as the window paints it, from its first frame on, with no block left unpainted.
TEST_F (VelocityCurveWindowTest, TheTitleBarIsPaintedWholeFromTheFirstFrame)
{
    makeLiveMain();
    // Counts pixels whose red, green and blue differences add up to more than 48; it walks the
    // painted image's size, so shown must be at least as large. Example: differences of 20, 20 and
    // 10 sum to 50 and count.
    auto differingPixels = [] (const juce::Image& shown, const juce::Image& painted)
    {
        int n = 0;
        for (int y = 0; y < painted.getHeight(); ++y)
            for (int x = 0; x < painted.getWidth(); ++x)
            {
                const auto a = shown.getPixelAt (x, y), b = painted.getPixelAt (x, y);
                n += std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) +
                                 std::abs (a.getBlue() - b.getBlue()) >
                             48
                         ? 1
                         : 0;
            }
        return n;
    };

    // Each model's window is opened three times, so a title bar that is only right on the first
    // opening also fails.
    for (const int id : {DeviceModel::pipit, DeviceModel::midgeTwo, DeviceModel::heronD})
        for (int opening = 0; opening < 3; ++opening)
        {
            SCOPED_TRACE (DeviceModel::keyOf (id) + " " + juce::String (opening));
            AppFixture::choose (id);
            insideOf (*main).velocityCurveButton().triggerClick();
            ASSERT_TRUE (pumpUntil ([&] { return insideOf (*main).velocityCurveDialog().window() != nullptr; }));
            auto& dialog = *dynamic_cast<juce::DocumentWindow*> (
                insideOf (*main).velocityCurveDialog().window()->getTopLevelComponent());
            // The probe's capture is what the screen shows of the dialog, and it can be invalid
            // before any frame is shown.
            WindowProbe probe (dialog);
            const juce::Rectangle<int> titleBar (0, 0, dialog.getWidth(), dialog.getTitleBarHeight());

            // The first frame on the screen that shows the title bar, then the settled one.
            const auto painted = dialog.createComponentSnapshot (titleBar, true, 1.0f);
            // A pixel near the left edge at mid height tells the first shown frame that holds the
            // title bar.
            const juce::Point<int> corner (2, titleBar.getCentreY());
            juce::Image first;
            ASSERT_TRUE (pumpUntil (
                [&]
                {
                    first = probe.capture();
                    // A frame is only accepted at the dialog's full width, so a frame shown before
                    // the final size is never taken as the first.
                    return first.isValid() && first.getWidth() == dialog.getWidth() &&
                           first.getPixelAt (corner.x, corner.y) == painted.getPixelAt (corner.x, corner.y);
                }));
            settle();
            // Fewer differing pixels than one row of the title bar is the tolerance for both the
            // first and the settled frame.
            EXPECT_LT (differingPixels (first.getClippedImage (titleBar), painted), titleBar.getWidth());
            EXPECT_LT (differingPixels (probe.capture().getClippedImage (titleBar), painted), titleBar.getWidth());

            // Closed and settled before the next opening so each opening creates its window anew.
            insideOf (*main).velocityCurveDialog().close();
            settle();
        }
}

// A stored curve code the table does not know leaves the first preset chosen: the window shows it so,
// not an empty chart with nothing chosen.
TEST_F (VelocityCurveWindowTest, AStoredCodeOutsideTheTableShowsTheFirstPresetChosen)
{
    makeLiveMain();
    struct Case
    {
        int id, byteIndex, code;
    };
    // Osprey keeps its code in byte 74 and Pipit in byte 31, as the acknowledgement cases show;
    // these cases put 0 and 9 there.
    for (auto c : {Case{DeviceModel::osprey, 74, 0}, Case{DeviceModel::pipit, 31, 9}})
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.id));
        AppFixture::choose (c.id);
        auto& blocks = insideOf (*main).stores();
        // Written into the store before opening, since the window chooses its preset from the
        // stored code when it opens.
        if (c.id == DeviceModel::osprey)
            blocks.get<OspreyBlock>().bytes[(size_t)c.byteIndex] = (juce::uint8)c.code;
        else
            blocks.get<PipitBlock>().bytes[(size_t)c.byteIndex] = (juce::uint8)c.code;

        auto& w = openWindow();
        EXPECT_EQ (w.selectedPreset, 1);
        EXPECT_EQ (w.curveNameLabel.getText(), "Normal");
        // Only the first preset's picture shows, and the custom graph stays hidden.
        for (int picture = 1; picture <= 5; ++picture)
            EXPECT_EQ (w.curvePicture (picture).isVisible(), picture == 1) << picture;
        EXPECT_FALSE (w.curveGraph.isVisible());
        insideOf (*main).velocityCurveDialog().close();
        settle();
    }
}

// Apply gives the Kestrel, Osprey and Pipit pages' curve button the picture that the window's chosen
// preset button shows, drawn in the model's colour and in the page's language, at that picture's place.
TEST_F (VelocityCurveWindowTest, ApplyShowsTheChosenPresetsPictureOnThePage)
{
    struct Case
    {
        const char* name;
        Family family;
        const char* input;
        const char* output;
        int id, modelByte, preset;
        bool chinese;
        juce::Rectangle<float> place; // on the page's design grid; Kestrel's y below its layout offset
    };
    // Both Kestrel models share selector id 10 and differ by model byte; a place depends on both
    // the preset and the language, as Osprey's first preset shows with {32, 48, 65, 96} in English
    // and {30, 55, 70, 85} in Chinese.
    const Case cases[] = {
        {"Kestrel B hard",
         Family::kestrel,
         "Kestrel B MIDI In",
         "Kestrel B MIDI Out",
         10,
         0x2a,
         3,
         false,
         {555, 640, 80, 88}},
        {"Kestrel B soft cn",
         Family::kestrel,
         "Kestrel B MIDI In",
         "Kestrel B MIDI Out",
         10,
         0x2a,
         2,
         true,
         {560, 640, 70, 85}},
        {"Kestrel D first",
         Family::kestrel,
         "Kestrel D MIDI In",
         "Kestrel D MIDI Out",
         10,
         0x3d,
         1,
         false,
         {555, 640, 80, 88}},
        {"Kestrel D fixed cn",
         Family::kestrel,
         "Kestrel D MIDI In",
         "Kestrel D MIDI Out",
         10,
         0x3d,
         4,
         true,
         {560, 640, 70, 85}},
        {"Osprey first", Family::osprey, "Osprey B IN1", "Osprey B OUT1", 11, 2, 1, false, {32, 48, 65, 96}},
        {"Osprey first cn", Family::osprey, "Osprey B IN1", "Osprey B OUT1", 11, 2, 1, true, {30, 55, 70, 85}},
        {"Osprey hard", Family::osprey, "Osprey B IN1", "Osprey B OUT1", 11, 2, 3, false, {30, 55, 70, 85}},
        {"Pipit first", Family::pipit, "Pipit B MIDI In1", "Pipit B MIDI Out1", 12, 4, 1, false, {113, 57, 65, 85}},
        {"Pipit first cn", Family::pipit, "Pipit B MIDI In1", "Pipit B MIDI Out1", 12, 4, 1, true, {110, 60, 70, 85}},
        {"Pipit fixed", Family::pipit, "Pipit B MIDI In1", "Pipit B MIDI Out1", 12, 4, 4, false, {110, 60, 70, 85}},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        connect (c.family, c.input, c.output, c.id, c.modelByte);
        // Set after connecting, then settled, so the page redraws in that language before the
        // button is looked at.
        main->setLanguageFile (program.folder.getChildFile (c.chinese ? "translate.zelt" : "translate_ES.zelt"));
        settle();

        auto* page = main->pageOf (c.id);
        ASSERT_NE (page, nullptr);
        juce::ImageButton* button = nullptr;
        juce::Point<float> grid;
        auto place = c.place;
        // Each page kind gives its curve button and design grid: Kestrel 1260 by 1311 with y moved
        // down by its layout offset, Osprey 1050 by 650, Pipit 1260 by its current layout's design
        // height.
        if (auto* kestrel = dynamic_cast<Kestrel_MainControl*> (page))
        {
            button = &KestrelPageTestAccess (*kestrel).velocityCurveButton();
            grid = {1260.0f, 1311.0f};
            place.setY (place.getY() + (float)KestrelPageTestAccess (*kestrel).layoutOffset());
        }
        else if (auto* osprey = dynamic_cast<Osprey_MainControl*> (page))
        {
            button = &osprey->curveButton();
            grid = {1050.0f, 650.0f};
        }
        else if (auto* pipit = dynamic_cast<Pipit_MainControl*> (page))
        {
            button = &pipit->curveButton();
            grid = {1260.0f, (float)pipit->currentLayout().designHeight};
        }
        // A page of none of the three kinds leaves no button and ends the case here.
        ASSERT_NE (button, nullptr);
        auto colouredOnButton = [&]
        { return colouredPixels (button->createComponentSnapshot (button->getLocalBounds(), true, 1.0f)); };
        // Before Apply the button shows the stored curve without colour.
        EXPECT_EQ (colouredOnButton(), 0); // the stored curve, in grey

        auto& w = openWindow();
        EXPECT_EQ (w.selectedPreset, 1); // the stored code's preset
        choose (w, c.preset);
        w.applyButton.triggerClick();
        settle();

        // The very picture the window's chosen button shows, not only its place.
        EXPECT_EQ (Pictures::nameOf (button->getNormalImage()), w.presetButton (c.preset).pictureName());
        // Chinese pictures carry "_CN" in their name and English ones do not.
        EXPECT_EQ (w.presetButton (c.preset).pictureName().contains ("_CN"), c.chinese);
        EXPECT_GT (colouredOnButton(), 100);

        // Example: a page 630 wide on the 1260 grid gives scale 0.5, so a place at x 560 must show
        // at 280.
        const auto scale = juce::Point<float> ((float)page->getWidth() / grid.x, (float)page->getHeight() / grid.y);
        const auto shown = button->getBounds().toFloat();
        EXPECT_NEAR (shown.getX(), place.getX() * scale.x, 1.0f);
        EXPECT_NEAR (shown.getY(), place.getY() * scale.y, 1.0f);
        EXPECT_NEAR (shown.getWidth(), place.getWidth() * scale.x, 1.0f);
        EXPECT_NEAR (shown.getHeight(), place.getHeight() * scale.y, 1.0f);
        // Spaces in the case name become dashes, so "Kestrel B hard" is saved as
        // applied-curve-Kestrel-B-hard.png.
        saveTestPng (button->createComponentSnapshot (button->getLocalBounds(), true, 2.0f),
                     juce::String ("applied-curve-") + juce::String (c.name).replaceCharacter (' ', '-') + ".png");
        unplug();
    }
}
