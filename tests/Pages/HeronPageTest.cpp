/*
 * Tests the Heron main-control page at its 1050 by 783 design size, once with the US region and
 * once with CN plus a small translation file, through the EnglishAndChinese instantiation at the
 * end. Each test gets a freshly built page from the fixture and drives it through its sliders, Add
 * and Del buttons, switches, transport-mode buttons and hand-made mouse events. It then pumps the
 * message loop until idle and checks the HeronBlock bytes the page wrote, the texts shown, which
 * widgets are visible and which section is highlighted. The fixture clears the region, program
 * folder and localisation mappings on teardown, so no test inherits another's settings.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "ShotChecks.h"
#include "WidgetSettling.h"
#include "Pages/Heron/Heron_MainControl.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

namespace
{
using Section = Heron_MainControl::Section;
using Switch = Heron_MainControl::Switch;
using Panel = Heron_MainControl::Panel;

// The page alone, as a user in each language meets it: 1050 wide, the window's design width.
class HeronPage : public ::testing::TestWithParam<bool>
{
protected:
    // Region, program folder and translation file are all in place before the page is constructed,
    // so anything the page reads while it builds comes from this run's settings.
    HeronPage()
    {
        // A true parameter is the Chinese run and a false one the English run; the same test
        // bodies serve both.
        Region::setForTesting (GetParam() ? "CN" : "US");
        AppPaths::setProgramFolderForTesting (programFolder.folder);
        // The translation file is written only for the Chinese run: a header followed by lines
        // that each map a quoted source string to its translation.
        if (GetParam())
            programFolder.folder.getChildFile ("translate.zelt")
                .replaceWithText (juce::String::fromUTF8 ("language: Chinese\ncountries: cn\n"
                                                          "\"Channe1\" = \"\xe9\x80\x9a\xe9\x81\x93\"\n"
                                                          "\"Egypt\" = \"\xe5\x9f\x83\xe5\x8f\x8a\"\n"
                                                          "\"Mode\" = \"\xe6\xa8\xa1\xe5\xbc\x8f\"\n"));
        // Each language gets a fixed language path in the context, chosen by the same parameter.
        context.language = juce::File (GetParam() ? "/opt/korvalis/translate.zelt" : "/opt/korvalis/translate_ES.zelt");
        page = std::make_unique<Heron_MainControl> (context);
        // Tests that do not resize the page check positions against this size.
        page->setSize (1050, 783);
    }
    ~HeronPage() override
    {
        // The page is destroyed first, while the test region and mappings still exist; only then
        // is the global state put back.
        page.reset();
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
        // Dropping the mappings stops this run's translations from leaking into the next
        // parameterised test.
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }

    // Returns the slider of one row in a section; this helper does no bounds check, so the row
    // must exist in that section.
    juce::Slider& knob (Section s, int row) { return *page->rows (s).sliders[row]; }
    juce::String text (Section s, int row) { return page->rows (s).values[row]->getText(); }

    // Builds a single-click event whose event and originating component are both c, so the point
    // is in c's own coordinates; the default point (5, 5) lands just inside c's top-left corner.
    juce::MouseEvent eventOn (juce::Component& c, juce::Point<float> at = {5.0f, 5.0f})
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 1.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, &c, &c, now, at, now, 1, false);
    }

    // The context is declared before the page, so it is destroyed after it.
    TempFolder programFolder;
    SimplePageContext context;
    std::unique_ptr<Heron_MainControl> page;
};
} // namespace

// Bytes in twos must read 2, bytes in ones must read 1, byte 64 must read 3, and every other byte
// must equal HeronBlock's default.
TEST_P (HeronPage, StartsWithTheSwitchesOnTheCcTransportAndItsValuesStored)
{
    std::vector<int> twos{0, 34, 128}, ones{1, 2, 3, 32, 33};
    // Each pass adds one byte of value 2 and its two neighbours of value 1: i = 0 gives 66, 65 and
    // 67, and i = 5 gives 86, 85 and 87.
    for (int i = 0; i < 6; ++i)
    {
        twos.push_back (66 + 4 * i);
        ones.push_back (65 + 4 * i);
        ones.push_back (67 + 4 * i);
    }
    // Adds the pairs 96/97, 100/101, 104/105 and 108/109.
    for (int i = 0; i < 4; ++i)
        for (int b : {96 + 4 * i, 97 + 4 * i})
            ones.push_back (b);
    for (int b : {129, 130, 133, 134, 160, 161, 164, 165})
        ones.push_back (b);

    HeronBlock expected;
    for (int b : twos)
        expected.set (b, 2);
    for (int b : ones)
        expected.set (b, 1);
    // Byte 64 holds the transport mode, and 3 is the CC mode whose button is checked as lit below.
    expected.set (64, 3);
    EXPECT_EQ (page->block, expected);

    EXPECT_EQ (page->block.fixedVelocityLevel, 0);
    EXPECT_TRUE (page->transportModeButton (3).getToggleState());
    // Every switch starts on, which matches the 2s stored in the switch bytes.
    for (int n = 0; n < HeronLogic::switchCount; ++n)
        EXPECT_TRUE (page->switchButton ((Switch)n).getToggleState()) << n;
    EXPECT_EQ (text (Section::keyboard, 0), "1");
    // A scale value of 1 is shown as the translated OFF rather than as a number.
    EXPECT_EQ (text (Section::keyboard, 1), TRANS ("OFF"));
    EXPECT_EQ (text (Section::transport, 5), "1");
    EXPECT_EQ (page->curveButton().getButtonText(), TRANS ("Linear"));
    // The caption is translated in the Chinese run and stays English otherwise.
    EXPECT_EQ (page->rows (Section::keyboard).captions[0]->getText(),
               GetParam() ? juce::String::fromUTF8 ("\xe9\x80\x9a\xe9\x81\x93") : juce::String ("Channel"));
    EXPECT_FALSE (page->isHighlighted (Panel::keyboard));
}

// The option labels stand on black, as the row captions do; the curve's grey backdrop has no outline;
// and only the six lit section pictures wait hidden (the scale names no ends, so it has no end labels).
TEST_P (HeronPage, LabelGroundsAndTheWidgetsHiddenAtStart)
{
    // The texts are compared after translation, except CC, which the page shows untranslated in
    // both languages.
    const juce::StringArray options{TRANS ("Scale Mode"),
                                    TRANS ("Easy 1"),
                                    TRANS ("Easy 2"),
                                    TRANS ("Mode"),
                                    TRANS ("Program Change"),
                                    TRANS ("Pitch Bend"),
                                    "CC"};
    int optionLabels = 0, backdrops = 0;
    juce::StringArray hidden;
    // Only the page's direct children are walked; each hidden child is recorded with a suffix that
    // tells pictures (ImageComponents) apart from other widgets.
    for (auto* child : page->getChildren())
    {
        if (!child->isVisible())
            hidden.add (child->getName() + (dynamic_cast<juce::ImageComponent*> (child) ? " picture" : " widget"));
        auto* label = dynamic_cast<juce::Label*> (child);
        if (label == nullptr)
            continue;
        const auto ground = label->findColour (juce::Label::backgroundColourId);
        const auto outline = label->findColour (juce::Label::outlineColourId);
        // Every option label must be black on black, both fill and outline.
        if (options.contains (label->getText()))
        {
            ++optionLabels;
            EXPECT_EQ (ground, juce::Colour (0xff000000)) << label->getText();
            EXPECT_EQ (outline, juce::Colour (0xff000000)) << label->getText();
        }
        // The curve backdrop is found by the name "key" together with its grey fill, and exactly
        // one may match.
        if (label->getName() == "key" && ground == juce::Colour (0xff292929))
        {
            ++backdrops;
            EXPECT_EQ (outline, juce::Colour (0x00000000));
        }
    }
    // Scale Mode, Easy 1 and 2; Mode of the X knob, transport and wheels; Program Change; CC of the
    // X knob and wheels; Pitch Bend beside the wheels' switch and over their first row.
    EXPECT_EQ (optionLabels, 11);
    EXPECT_EQ (backdrops, 1);
    // Exactly six children start hidden, and all of them must be pictures, not controls.
    EXPECT_EQ (hidden.size(), 6) << hidden.joinIntoString (", ");
    for (auto& h : hidden)
        EXPECT_TRUE (h.endsWith (" picture")) << h;
}

// Add and Del keep each value inside its group's range; the block follows the value shown.
TEST_P (HeronPage, StepsStayInTheirRanges)
{
    // Each case sets the slider to start, clicks Add (positive direction) or Del once, and expects
    // both the shown value and the block byte to equal shown: for example, channel 127 plus one
    // stays 127 in byte 77, and the scale stays within 1..17.
    struct Case
    {
        const char* what;
        Section section;
        int row, start, direction, shown, byte;
    };
    const Case cases[] = {
        {"keyboard channel up", Section::keyboard, 0, 15, 1, 16, 1},
        {"keyboard channel at 1", Section::keyboard, 0, 1, -1, 1, 1},
        {"channel at 0", Section::knobs, 5, 0, -1, 0, 101},
        {"button 4 at 126", Section::transport, 3, 126, 1, 127, 77},
        {"button 4 at 127", Section::transport, 3, 127, 1, 127, 77},
        {"scale at 17", Section::keyboard, 1, 17, 1, 17, 2},
        {"scale at 1", Section::keyboard, 1, 1, -1, 1, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The synchronous notification lets the page's listeners store the start value before the
        // click.
        knob (c.section, c.row).setValue (c.start, juce::sendNotificationSync);
        auto& r = page->rows (c.section);
        (c.direction > 0 ? r.addButtons : r.delButtons)[c.row]->triggerClick();
        // The page updates asynchronously, so the loop is pumped to idle; the assertion stops the
        // test if it never settles.
        ASSERT_TRUE (pumpUntilIdle());
        EXPECT_EQ ((int)knob (c.section, c.row).getValue(), c.shown);
        EXPECT_EQ (page->block.get (c.byte), c.shown);
    }
    // The last case left the scale at 1, which reads OFF; 17 shows the translated Egypt.
    EXPECT_EQ (text (Section::keyboard, 1), TRANS ("OFF"));
    knob (Section::keyboard, 1).setValue (17, juce::sendNotificationSync);
    EXPECT_EQ (text (Section::keyboard, 1), TRANS ("Egypt"));
    EXPECT_EQ (page->rows (Section::transport).values[3]->getName(), "Transport_Numberfont3");
    // Every edit in the loop was made through a section's buttons, and the last one was in the
    // keyboard section.
    EXPECT_TRUE (page->isHighlighted (Panel::keyboard)); // a changed value selects its section
}

// The X knob's and the pitch-bend wheel's values are shown only while their switch lets them send.
TEST_P (HeronPage, ModeSwitchesHideWhatTheyTurnOff)
{
    // The value 40 stored in byte 32 must survive the switch turning off; only switch byte 34
    // moves from its default 2 to 1.
    knob (Section::xKnob, 0).setValue (40, juce::sendNotificationSync);
    page->switchButton (Switch::xKnobMode).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page->block.get (34), 1);
    EXPECT_EQ (page->block.get (32), 40);
    // Both X knob rows lose their slider, value, minimum label and Add button.
    for (int r : {0, 1})
    {
        EXPECT_FALSE (knob (Section::xKnob, r).isVisible());
        EXPECT_FALSE (page->rows (Section::xKnob).values[r]->isVisible());
        EXPECT_FALSE (page->minimumLabel (Section::xKnob, r).isVisible());
        EXPECT_FALSE (page->rows (Section::xKnob).addButtons[r]->isVisible());
    }

    // Turning the wheels switch off writes 1 into byte 128 and hides only rows 0 and 2; rows 1 and
    // 3 stay usable.
    page->switchButton (Switch::wheelsMode).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page->block.get (128), 1);
    EXPECT_FALSE (knob (Section::wheels, 0).isVisible());
    EXPECT_FALSE (knob (Section::wheels, 2).isVisible());
    EXPECT_TRUE (knob (Section::wheels, 1).isVisible());
    EXPECT_TRUE (knob (Section::wheels, 3).isVisible());

    // Transport switch 2 lives in byte 70, which starts at 2.
    page->switchButton (Switch::transport2).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page->block.get (70), 1);
}

// Mackie and HUI fold the transport to its mode row and lift the knobs and wheels; CC unfolds it.
TEST_P (HeronPage, TransportModeFoldsThePage)
{
    // Byte 68 is set beforehand so that its 9 shows that a mode change writes byte 64 and nothing
    // else in the transport.
    page->block.set (68, 9);
    page->transportModeButton (HeronLogic::hui).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    // HUI writes 2 into byte 64, Mackie 1 and CC 3.
    EXPECT_EQ (page->block.get (64), 2);
    EXPECT_EQ (page->block.get (68), 9);
    EXPECT_FALSE (knob (Section::transport, 0).isVisible());
    EXPECT_TRUE (knob (Section::knobs, 0).isVisible());
    // Folded, the knobs panel rises to 0.368 of the height: 0.368 × 783 = 288.1, so it sits at
    // 288.
    EXPECT_EQ (page->sectionBounds (Panel::knobs).getY(), juce::roundToInt (0.368 * 783));
    // The transport picture switches to its compact variant, the one whose last argument is true.
    EXPECT_EQ (Pictures::nameOf (page->sectionImage (Panel::transport)),
               HeronPictures::panelName (Panel::transport, false, GetParam(), true));
    // Folded, these arguments give 170; in the CC layout the same call returns nullopt.
    EXPECT_EQ (page->limitedViewY (1100, 140), 170);

    page->transportModeButton (HeronLogic::cc).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page->block.get (64), 3);
    EXPECT_TRUE (knob (Section::transport, 11).isVisible());
    // Unfolded, the knobs go back to 0.688 × 783 = 538.7, rounded to 539.
    EXPECT_EQ (page->sectionBounds (Panel::knobs).getY(), juce::roundToInt (0.688 * 783));
    EXPECT_EQ (page->limitedViewY (1100, 140), std::nullopt);
}

// A block from outside: every control shows it, and the curve caption follows the model.
TEST_P (HeronPage, RefreshShowsTheBlock)
{
    // Bytes are written straight into the block, bypassing the widgets; the refresh must show them
    // without writing anything back, hence the comparison with before.
    page->block.set (0, 1);
    page->block.set (1, 10);
    page->block.set (2, 17);
    page->block.set (3, 2);
    page->block.set (32, 33);
    page->block.set (34, 1);
    page->block.set (64, 1);
    page->block.set (74, 1);
    page->block.set (128, 2);
    page->block.set (161, 5);
    page->block.set (134, 16);
    // In order: scale off, channel 10, scale 17, curve 2, X knob 33 with its switch off, Mackie
    // mode, transport switch 3 off, wheels switch on, pedal row 2 at 5 and wheel row 3 at 16.
    const auto before = page->block;
    page->refreshPageFromData();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page->block, before);
    EXPECT_EQ (text (Section::keyboard, 0), "10");
    EXPECT_EQ (text (Section::keyboard, 1), TRANS ("Egypt"));
    EXPECT_EQ (text (Section::xKnob, 0), "33");
    EXPECT_EQ (text (Section::pedals, 2), "5");
    EXPECT_EQ (text (Section::wheels, 3), "16");
    EXPECT_FALSE (page->switchButton (Switch::scaleMode).getToggleState());
    EXPECT_FALSE (page->switchButton (Switch::xKnobMode).getToggleState());
    // The X knob switch byte is 1, so its slider is hidden as well as its switch being off.
    EXPECT_FALSE (knob (Section::xKnob, 0).isVisible());
    EXPECT_FALSE (page->switchButton (Switch::transport3).getToggleState());
    EXPECT_TRUE (page->transportModeButton (HeronLogic::mackie).getToggleState());
    // Mode byte 1 is Mackie, which selects the compact layout.
    EXPECT_TRUE (page->currentLayout().compact);
    EXPECT_EQ (page->curveButton().getButtonText(), TRANS ("Fixed"));

    // The same stored curve 2 gets a different caption once the variant asks for instrument names.
    context.variant.instrumentCurveNames = true;
    page->refreshPageFromData();
    EXPECT_EQ (page->curveButton().getButtonText(), TRANS ("Orcjestra"));
    page->block.set (3, 6); // no such curve: shown as the last; the store is the load's to bring into range
    page->refreshPageFromData();
    EXPECT_EQ (page->curveButton().getButtonText(), TRANS ("Custom"));
    EXPECT_EQ (page->block.get (3), 6);
}

// Pointer handling: a click selects the section under it, and the wheel or a drag on a value label
// steps the value within its range.
TEST_P (HeronPage, PointerSelectsAndStepsValues)
{
    auto& label = *page->rows (Section::transport).values[4];
    // A click on a transport value label highlights the transport and no other section.
    page->mouseDown (eventOn (label));
    EXPECT_TRUE (page->isHighlighted (Panel::transport));
    for (auto p : {Panel::keyboard, Panel::xKnob, Panel::pedals, Panel::knobs, Panel::wheels})
        EXPECT_FALSE (page->isHighlighted (p));
    // An outline name of this page selects its section and returns true; a name the page does not
    // own returns false.
    EXPECT_TRUE (page->selectSectionByOutline ("Heron_WheelsLine"));
    EXPECT_TRUE (page->isHighlighted (Panel::wheels));
    EXPECT_TRUE (page->isSectionSelected ("Heron_WheelsLine"));
    EXPECT_FALSE (page->selectSectionByOutline ("Pipit_KeyboardLine"));

    // The empty bars between the sections pick the keyboard.
    for (int d = 0; d < 4; ++d)
    {
        // Between divider clicks, a click on a wheels label moves the highlight away, so each
        // divider must bring it back to the keyboard.
        page->mouseDown (eventOn (page->divider (d)));
        EXPECT_TRUE (page->isHighlighted (Panel::keyboard)) << "divider " << d;
        EXPECT_FALSE (page->isHighlighted (Panel::wheels)) << "divider " << d;
        page->mouseDown (eventOn (*page->rows (Section::wheels).values[0]));
    }

    // The wheel over a value label steps it, within its range.
    juce::MouseWheelDetails up{};
    // Positive deltaY steps up and negative down: at 127 the step up keeps 127 in byte 104, and
    // the step down gives 126.
    up.deltaY = 0.5f;
    auto& knobLabel = *page->rows (Section::knobs).values[2];
    knob (Section::knobs, 2).setValue (127, juce::sendNotificationSync);
    page->mouseWheelMove (eventOn (knobLabel), up);
    EXPECT_EQ (page->block.get (104), 127);
    auto down = up;
    down.deltaY = -0.5f;
    page->mouseWheelMove (eventOn (knobLabel), down);
    EXPECT_EQ (page->block.get (104), 126);
    EXPECT_TRUE (page->isHighlighted (Panel::knobs));

    // Dragging the left end of a label upwards raises it; the rest of the label does not react.
    auto& wheelLabel = *page->rows (Section::wheels).values[0];
    // Starting at 125, the drag at x = 2 climbs in 10-pixel steps from 200 to 10, and the value
    // stops at the 127 ceiling.
    knob (Section::wheels, 0).setValue (125, juce::sendNotificationSync);
    page->mouseDown (eventOn (wheelLabel, {2.0f, 200.0f}));
    for (float y = 200.0f; y > 0.0f; y -= 10.0f)
        page->mouseDrag (eventOn (wheelLabel, {2.0f, y}));
    EXPECT_EQ (page->block.get (129), 127);
    // A twentieth of the width (52 pixels at 1050) is outside the label's left end; a downward
    // drag there would lower the value if it reacted, so 127 must stay.
    const int width = page->getWidth() / 20;
    page->mouseDown (eventOn (wheelLabel, {(float)width, 0.0f}));
    page->mouseDrag (eventOn (wheelLabel, {(float)width, 100.0f}));
    EXPECT_EQ (page->block.get (129), 127);
}

// Places are fractions of the page; labels grow by two points only on a page wider than 1350 pixels.
TEST_P (HeronPage, LayoutFollowsThePageAndFontsStepAbove1350)
{
    // Each place gives a component's expected bounds as fractions of the page width and height,
    // checked within one pixel.
    struct Place
    {
        const char* what;
        std::function<juce::Component&()> component;
        float x, y, w, h;
    };
    const Place places[] = {
        {"Mackie", [&]() -> juce::Component& { return page->transportModeButton (HeronLogic::mackie); }, 0.35f, 0.277f,
         0.0869f, 0.0335f},
        {"HUI", [&]() -> juce::Component& { return page->transportModeButton (HeronLogic::hui); }, 0.463f, 0.277f,
         0.0869f, 0.0335f},
        {"CC", [&]() -> juce::Component& { return page->transportModeButton (HeronLogic::cc); }, 0.585f, 0.277f,
         0.0869f, 0.0335f},
        {"velocity curve", [&]() -> juce::Component& { return page->curveButton(); }, 0.19f, 0.0401f, 0.0869f, 0.032f},
        {"upright divider", [&]() -> juce::Component& { return page->divider (0); }, 0.002f, 0.0251f, 0.0169f, 0.966f},
        {"divider over the transport", [&]() -> juce::Component& { return page->divider (1); }, 0.017f, 0.2201f, 0.966f,
         0.0169f},
        {"thick divider", [&]() -> juce::Component& { return page->divider (2); }, 0.017f, 0.3401f, 0.966f, 0.03f},
        {"lowest divider", [&]() -> juce::Component& { return page->divider (3); }, 0.017f, 0.6781f, 0.966f, 0.0169f},
    };
    struct Size
    {
        int width, height;
        float step;
    };
    // 1350 is still the small font step and 1351 already the large one, so the sizes bracket the
    // threshold from both sides.
    for (const auto size : {Size{1050, 783, 0.0f}, Size{1350, 1007, 0.0f}, Size{1351, 1008, 2.0f}})
    {
        page->setSize (size.width, size.height);
        for (auto& p : places)
        {
            const auto b = p.component().getBounds().toFloat();
            const auto W = (float)size.width, H = (float)size.height;
            EXPECT_NEAR (b.getX(), p.x * W, 1.0f) << p.what << " at " << size.width;
            EXPECT_NEAR (b.getY(), p.y * H, 1.0f) << p.what << " at " << size.width;
            EXPECT_NEAR (b.getWidth(), p.w * W, 1.0f) << p.what << " at " << size.width;
            EXPECT_NEAR (b.getHeight(), p.h * H, 1.0f) << p.what << " at " << size.width;
        }
        // At 1351 wide the X knob value font goes from 26 to 28 points, and the other two labels
        // gain two points the same way.
        EXPECT_FLOAT_EQ (page->rows (Section::xKnob).values[0]->getFont().getHeight(), 26.0f + size.step) << size.width;
        EXPECT_FLOAT_EQ (page->minimumLabel (Section::xKnob, 0).getFont().getHeight(), 12.0f + size.step) << size.width;
        EXPECT_FLOAT_EQ (page->rows (Section::keyboard).values[HeronRows::scaleRow]->getFont().getHeight(),
                         15.7f + size.step)
            << size.width;
    }
}

TEST_P (HeronPage, SnapshotOfThePage)
{
    // Each snapshot covers the full CC layout and the compact Mackie layout, each at one and two
    // times the design size.
    for (const int mode : {HeronLogic::cc, HeronLogic::mackie})
    {
        page->transportModeButton (mode).triggerClick();
        ASSERT_TRUE (pumpUntilIdle());
        for (const int scale : {1, 2})
        {
            page->setSize (1050 * scale, 783 * scale);
            // The first snapshot is thrown away; the loop is then pumped until switchesAtRest
            // holds, so the kept image shows the switches at rest.
            page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
            ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (*page, page->getLocalBounds()); }));
            const auto image = page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
            // The name records layout, language and scale, for example
            // HeronPage_compact_zh_2x.png.
            ASSERT_TRUE (saveTestPng (image, juce::String ("HeronPage_") +
                                                 (mode == HeronLogic::cc ? "full_" : "compact_") +
                                                 (GetParam() ? "zh" : "en") + (scale == 1 ? "" : "_2x") + ".png"));
            int lit = 0;
            // The sample grid steps 7 × scale pixels, which gives 150 × 112 points at either
            // scale; more than 300 of them must be brighter than 0.3.
            for (int y = 0; y < image.getHeight(); y += 7 * scale)
                for (int x = 0; x < image.getWidth(); x += 7 * scale)
                    if (image.getPixelAt (x, y).getBrightness() > 0.3f)
                        ++lit;
            EXPECT_GT (lit, 300);
            // Every text and control the page shows is painted where it stands.
            const auto unread = unreadLabels (*page, *page, image);
            EXPECT_TRUE (unread.isEmpty()) << scale << ": " << unread.joinIntoString (", ");
            const auto unpainted = unpaintedControls (*page, *page, image);
            EXPECT_TRUE (unpainted.isEmpty()) << scale << ": " << unpainted.joinIntoString (", ");
        }
    }
}

// False is the English run and true the Chinese run; the name generator turns these into readable
// test names.
INSTANTIATE_TEST_SUITE_P (EnglishAndChinese, HeronPage, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& p) { return p.param ? "Chinese" : "English"; });
