/*
 * Drives an Osprey_MainControl page through a fixture that runs every test twice: once under the
 * US region, and once under the CN region with a translation file written into a temporary program
 * folder. Tests move sliders, flip switches and send presses through small helpers. They then
 * check the shown texts, the page's block values, which panel is highlighted, widget bounds at one
 * and two times the design size, and a painted snapshot. The fixture sets the region, folder and
 * language before building the page, and clears them after destroying it. A separate plain test
 * checks each panel picture's size and its opaque title area.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "OffScreenWindow.h"
#include "PointerEvents.h"
#include "ShotChecks.h"
#include "WidgetSettling.h"
#include "Pages/Osprey/Osprey_MainControl.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

namespace
{
using Section = Osprey_MainControl::Section;
using Switch = Osprey_MainControl::Switch;
using Panel = Osprey_MainControl::Panel;

// The bool parameter is true for the Chinese run; it chooses the region, whether a translation
// file is written, and which language file the context names.
class OspreyPage : public ::testing::TestWithParam<bool>
{
protected:
    // Every global override is in place before the page is made on the second-to-last step, so
    // whatever the page reads while it is built already reflects this run's settings.
    OspreyPage()
    {
        Region::setForTesting (GetParam() ? "CN" : "US");
        AppPaths::setProgramFolderForTesting (programFolder.folder);
        // Only the Chinese run writes a translation file; the English run writes none into the
        // folder.
        if (GetParam())
            programFolder.folder.getChildFile ("translate.zelt")
                .replaceWithText (juce::String::fromUTF8 ("language: Chinese\ncountries: cn\n"
                                                          "\"Channe1\" = \"\xe9\x80\x9a\xe9\x81\x93\"\n"
                                                          "\"Global\" = \"\xe5\x85\xa8\xe5\xb1\x80\"\n"
                                                          "\"PitchOsprey\" = \"\xe9\x9f\xb3\xe9\xab\x98\"\n"
                                                          "\"Mode\" = \"\xe6\xa8\xa1\xe5\xbc\x8f\"\n"
                                                          "\"MoudulationOsprey\" = \"\xe8\xb0\x83\xe5\x88\xb6\"\n"));
        // The context's language path is fixed per run and does not point into the temporary
        // folder written above.
        context.language = juce::File (GetParam() ? "/opt/korvalis/translate.zelt" : "/opt/korvalis/translate_ES.zelt");
        page = std::make_unique<Osprey_MainControl> (context);
        // 1050 by 650 is the design size that the layout and snapshot tests scale from.
        page->setSize (1050, 650);
    }
    // Destroys the page first, while the overrides still hold, then clears the region, folder and
    // global string mappings so the next test of either parameter starts from defaults.
    ~OspreyPage() override
    {
        page.reset();
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }

    // Synchronous notification means the page's slider listeners have updated labels and block
    // before the call returns, so checks can follow directly.
    void move (Section s, int row, int v) { page->rows (s).sliders[row]->setValue (v, juce::sendNotificationSync); }
    juce::String text (Section s, int row) { return page->rows (s).values[row]->getText(); }
    juce::String caption (Section s, int row) { return page->rows (s).captions[row]->getText(); }
    bool shown (Section s, int row) { return page->rows (s).sliders[row]->isVisible(); }
    // Same as move: the toggle change reaches the page synchronously.
    void flip (Switch s, bool on) { page->optionSwitch (s).button.setToggleState (on, juce::sendNotificationSync); }

    // Builds a mouse event whose event component and originator are both the widget, at 5,5, and
    // hands it to the page's mouseDown directly, with no hit testing or desktop window involved.
    void press (juce::Component& widget)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const juce::MouseEvent e (source, {5.0f, 5.0f}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &widget, &widget,
                                  juce::Time::getCurrentTime(), {5.0f, 5.0f}, juce::Time::getCurrentTime(), 1, false);
        page->mouseDown (e);
    }

    // Members are destroyed in reverse order, so the folder and context outlive the page even
    // apart from the explicit reset in the destructor.
    TempFolder programFolder;
    SimplePageContext context;
    std::unique_ptr<Osprey_MainControl> page;
};
} // namespace

// Every knob's first value is stored at once: the X knob sends controllers, the transport is in MCU mode.
TEST_P (OspreyPage, StartsWithItsKnobsStored)
{
    EXPECT_EQ (page->block.get (0), 1);
    EXPECT_EQ (page->block.get (5), 3);
    EXPECT_EQ (page->block.get (40), 1);
    EXPECT_EQ (page->block.get (73), 1);
    EXPECT_EQ (text (Section::xKnob, 0), "CC");
    EXPECT_EQ (text (Section::transport, 0), "MCU");
    EXPECT_EQ (text (Section::knob, 0), "K1");
    EXPECT_TRUE (shown (Section::xKnob, 1));
    EXPECT_FALSE (shown (Section::transport, 2));
    // In the Chinese run the expected caption goes through TRANS and so follows the mapping loaded
    // from the written file; the English run expects the plain word.
    EXPECT_EQ (caption (Section::keyboard, 1), GetParam() ? TRANS ("Channe1") : juce::String ("Channel"));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (page->boxTitle (i).getText().isNotEmpty()) << i;
    // The misspelt modulation key is not shown in English, with or without a translation file.
    page->refreshTexts();
    EXPECT_EQ (page->boxTitle (3).getText(), GetParam() ? TRANS ("MoudulationOsprey") : juce::String ("Modulation"));
}

TEST_P (OspreyPage, EditsShowTheirValuesAndModes)
{
    // X knob value 0 hides row 1. Value 2 shows DAW but stores 5 at block index 0, so the stored
    // number is not the slider position.
    move (Section::xKnob, 0, 0);
    EXPECT_EQ (text (Section::xKnob, 0), "Program");
    EXPECT_FALSE (shown (Section::xKnob, 1));
    move (Section::xKnob, 0, 2);
    EXPECT_EQ (text (Section::xKnob, 0), "DAW");
    EXPECT_EQ (page->block.get (0), 5);

    // Transport value 5 shows CC and also reveals row 2 and the transport type switch.
    move (Section::transport, 0, 5);
    EXPECT_EQ (text (Section::transport, 0), "CC");
    EXPECT_TRUE (shown (Section::transport, 2));
    EXPECT_TRUE (page->optionSwitch (Switch::transportType).button.isVisible());
    move (Section::transport, 1, 3);
    move (Section::transport, 3, 0);
    EXPECT_EQ (text (Section::transport, 3), TRANS ("Global"));
    EXPECT_EQ (page->block.get (13), 0);

    move (Section::controlKnobs, 0, 0);
    EXPECT_EQ (caption (Section::controlKnobs, 2), TRANS ("Program"));
    move (Section::controlKnobs, 2, 0);
    EXPECT_EQ (text (Section::controlKnobs, 2), TRANS ("Acoustic Grand Piano"));
    EXPECT_FALSE (shown (Section::controlKnobs, 3));

    // Turning pad mode on retitles row 1 from Note to CC#, while row 0 keeps showing P1.
    move (Section::pad, 1, 61);
    EXPECT_EQ (caption (Section::pad, 1), TRANS ("Note"));
    EXPECT_EQ (text (Section::pad, 1), "C#4"); // note names read the same in every language
    flip (Switch::padMode, true);
    EXPECT_EQ (caption (Section::pad, 1), TRANS ("CC#"));
    EXPECT_EQ (text (Section::pad, 0), "P1");
    EXPECT_TRUE (page->optionSwitch (Switch::padType).button.isVisible());

    // Touch value 128 shows a name rather than a number, the same word in both value and caption,
    // and stores 1 at index 115.
    move (Section::touch, 0, 128);
    const auto pitch = GetParam() ? TRANS ("PitchOsprey") : juce::String ("Pitch");
    EXPECT_EQ (text (Section::touch, 0), pitch);
    EXPECT_EQ (caption (Section::touch, 0), pitch);
    EXPECT_EQ (page->block.get (115), 1);

    // Add and Del keep to the row's steps.
    move (Section::keyboard, 1, 16);
    // triggerClick delivers its click through a posted message, so the loop is pumped until idle
    // before the block is read.
    page->rows (Section::keyboard).addButtons[1]->triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    // Row 1 was set to 16 and still holds 16 after Add.
    EXPECT_EQ (page->block.get (73), 16);
    page->rows (Section::keyboard).delButtons[0]->triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    // Del on row 0 leaves 0 at index 75.
    EXPECT_EQ (page->block.get (75), 0);
}

// A block from outside: every control shows it, the scale mode among them, and the block keeps it.
TEST_P (OspreyPage, RefreshShowsTheBlock)
{
    auto& b = page->block;
    b.set (0, 5);
    b.set (3, 44);
    b.set (5, 5);
    b.set (6, 12);
    b.set (8, 0);
    b.set (40, 0);
    b.set (44, 10);
    b.set (73, 7);
    b.set (74, 2);
    b.set (75, 16);
    b.set (76, 1);
    b.set (77, 1);
    b.set (87, 99);
    // The copy is taken right after the refresh, so the later comparison catches any write that
    // the pumped messages make back into the block.
    page->refreshPageFromData();
    const auto before = b;
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page->block, before);
    EXPECT_EQ (b.get (76), 1);
    EXPECT_EQ (text (Section::xKnob, 0), "DAW");
    EXPECT_EQ (text (Section::xKnob, 2), "44");
    EXPECT_EQ (text (Section::transport, 2), "12");
    EXPECT_EQ (text (Section::controlKnobs, 2), TRANS ("Music box"));
    EXPECT_EQ (text (Section::keyboard, 0), TRANS ("Egypt"));
    EXPECT_EQ (text (Section::keyboard, 1), "7");
    EXPECT_EQ (text (Section::pad, 1), "99");
    EXPECT_FALSE (page->optionSwitch (Switch::scaleMode).button.getToggleState());
    EXPECT_TRUE (page->optionSwitch (Switch::transportType).button.getToggleState());
    EXPECT_TRUE (page->optionSwitch (Switch::padMode).button.getToggleState());
}

// A press on any widget of a section highlights that section; the two pedals share one frame.
TEST_P (OspreyPage, PressOnASectionHighlightsIt)
{
    // Pairs a widget with the one panel that a press on it must light.
    struct Case
    {
        juce::Component* widget;
        Panel panel;
    };
    const Case cases[] = {
        {page->rows (Section::knob).values[2], Panel::knob},
        {page->rows (Section::expression).values[0], Panel::pedals},
        {page->rows (Section::xKnob).captions[1], Panel::xKnob},
        {&page->optionSwitch (Switch::scaleMode).title, Panel::keyboard},
        {&page->boxTitle (3), Panel::touch},
        {&page->curveButton(), Panel::keyboard},
    };
    // Every panel index below panelCount is compared, so a press that lights two panels, or leaves
    // the previous one lit, fails.
    for (const auto& c : cases)
    {
        press (*c.widget);
        for (int p = 0; p < OspreyPictures::panelCount; ++p)
            EXPECT_EQ (page->isHighlighted ((Panel)p), (Panel)p == c.panel) << c.widget->getName() << " " << p;
    }
    // The frame's outlines only hover over an Osprey.
    EXPECT_FALSE (page->selectSectionByOutline ("Osprey_KeyboardLine"));
    // The rejected outline selection leaves the keyboard highlight from the last press in place.
    EXPECT_TRUE (page->isHighlighted (Panel::keyboard));
}

// The velocity curve's caption and button carry the keyboard's group name and pick the keyboard
// under a real press, as the other keyboard widgets do; the button also opens the curve window.
TEST_P (OspreyPage, VelocityCurveCaptionAndButtonPickTheKeyboard)
{
    // The page goes into an off-screen desktop window so that pointerClick goes through real hit
    // testing, unlike press above.
    page->setVisible (true);
    addToDesktopOffScreen (*page);
    ASSERT_TRUE (pumpUntilIdle());
    for (juce::Component* c : {(juce::Component*)&page->curveCaption(), (juce::Component*)&page->curveButton()})
    {
        SCOPED_TRACE (c == &page->curveButton() ? "button" : "caption");
        EXPECT_EQ (c->getName(), "Osprey_Keyboard_combine");
        // Clicking knob row 0 first moves the highlight away, so each pass shows that the caption
        // or the button brings it back to the keyboard.
        ASSERT_TRUE (pointerClick (*page->rows (Section::knob).values[0]));
        ASSERT_TRUE (pumpUntilIdle());
        ASSERT_FALSE (page->isHighlighted (Panel::keyboard));
        ASSERT_TRUE (pointerClick (*c));
        ASSERT_TRUE (pumpUntilIdle());
        for (int p = 0; p < OspreyPictures::panelCount; ++p)
            EXPECT_EQ (page->isHighlighted ((Panel)p), (Panel)p == Panel::keyboard) << p;
    }
    // Of the two clicks, only one asks the context for the curve window.
    EXPECT_EQ (context.velocityCurveRequests, 1);
}

TEST_P (OspreyPage, LayoutAtDesignSizeAndTwice)
{
    // Bounds and font heights are expected to scale linearly with the page size.
    for (const int scale : {1, 2})
    {
        page->setSize (1050 * scale, 650 * scale);
        EXPECT_EQ (page->rows (Section::knob).values[1]->getBounds(),
                   juce::Rectangle<int> (943, 65, 60, 60) * scale); // the Channel row stands right of CC#
        EXPECT_EQ (page->rows (Section::keyboard).captions[0]->getBounds(),
                   juce::Rectangle<int> (130, 140, 60, 15) * scale);
        EXPECT_EQ (page->rows (Section::pad).addButtons[0]->getBounds(),
                   juce::Rectangle<int> (715, 540, 15, 15) * scale);
        EXPECT_FLOAT_EQ (page->rows (Section::pad).values[0]->getFont().getHeight(), 20.0f * (float)scale);
        EXPECT_FLOAT_EQ (page->rows (Section::controlKnobs).values[2]->getFont().getHeight(), 18.0f * (float)scale);
    }
    // Doubling only the width keeps the pad font at 20, so width alone does not enlarge the font.
    page->setSize (2100, 650);
    EXPECT_FLOAT_EQ (page->rows (Section::pad).values[0]->getFont().getHeight(), 20.0f);
}

// The curve button stands where its picture does: the English picture of the first curve is narrower
// and taller. An applied preset places it as that preset's picture, until the next refresh.
TEST_P (OspreyPage, CurveButtonStandsWhereItsPictureDoes)
{
    const bool english = !GetParam();
    const juce::Rectangle<int> englishFirst (32, 48, 65, 96), usual (30, 55, 70, 85);
    struct Step
    {
        int applied; // 0: a refresh
        bool englishPlace;
    };
    // In the English run, a refresh or preset 1 expects the English place and presets 2 and 5
    // expect the usual one; the Chinese run expects the usual place at every step.
    const Step steps[] = {{0, true}, {2, false}, {1, true}, {5, false}, {0, true}};
    for (const int scale : {1, 2})
    {
        page->setSize (1050 * scale, 650 * scale);
        for (const auto& step : steps)
        {
            if (step.applied == 0)
                page->refreshPageFromData();
            else
                page->curveApplied (step.applied, {});
            // The expected rectangle is multiplied by the scale: englishFirst at 2x is 64, 96,
            // 130, 192.
            EXPECT_EQ (page->curveButton().getBounds(), (english && step.englishPlace ? englishFirst : usual) * scale)
                << "after " << step.applied << " at " << scale << "x";
        }
    }
}

TEST_P (OspreyPage, SnapshotOfThePage)
{
    move (Section::transport, 0, 5);
    move (Section::controlKnobs, 0, 0);
    flip (Switch::padMode, true);
    press (*page->rows (Section::pad).values[0]);
    for (const int scale : {1, 2})
    {
        page->setSize (1050 * scale, 650 * scale);
        // This first snapshot is discarded. Painting sets switch thumbs moving, and the wait below
        // lets every switch come to rest before the snapshot that is checked.
        page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
        ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (*page, page->getLocalBounds()); }));
        const auto image = page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
        ASSERT_TRUE (saveTestPng (image, juce::String ("OspreyPage_") + (GetParam() ? "zh" : "en") +
                                             (scale == 1 ? "" : "_2x") + ".png"));
        // Samples every 7th pixel at 1x and every 14th at 2x, so both scales give the same grid:
        // 150 by 93 points at 1050 by 650. More than 300 bright samples shows the page painted
        // more than a dark ground.
        int lit = 0;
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

// false and true give the English and Chinese runs, and the lambda names each instance in the test
// listing.
INSTANTIATE_TEST_SUITE_P (EnglishAndChinese, OspreyPage, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& p) { return p.param ? "Chinese" : "English"; });

// Every picture at its size in both languages; a title stands on a black patch, so it reads on any ground.
TEST (OspreyPictures, SizesAndReadableTitles)
{
    struct Case
    {
        Panel panel;
        bool chinese;
        int w, h;
    };
    const Case cases[] = {
        {Panel::keyboard, false, 948, 344},     {Panel::keyboard, true, 948, 350},
        {Panel::xKnob, true, 891, 350},         {Panel::knob, false, 891, 344},
        {Panel::transport, true, 1840, 464},    {Panel::controlKnobs, false, 1840, 464},
        {Panel::controlKnobs, true, 1314, 348}, {Panel::pad, false, 1840, 942},
        {Panel::pedals, true, 900, 942},        {Panel::touch, false, 900, 942},
    };
    // Each case is checked as both its plain and its highlighted picture, which must share one
    // size.
    for (const auto& c : cases)
        for (const bool highlighted : {false, true})
        {
            // The probe below sits at w / 2, 2 * h / 150: for the 948 by 344 keyboard that is 474,
            // 4, since 688 / 150 truncates to 4.
            const auto name = OspreyPictures::panelName (c.panel, highlighted, c.chinese);
            const auto image = Pictures::get (name);
            ASSERT_TRUE (image.isValid()) << name;
            EXPECT_EQ (image.getWidth(), c.w) << name;
            EXPECT_EQ (image.getHeight(), c.h) << name;
            // The top middle, where the title stands, is opaque.
            EXPECT_EQ (image.getPixelAt (c.w / 2, 2 * c.h / 150).getAlpha(), 255) << name;
        }
    // The add and delete pictures are square at 180; the frame picture is checked separately at
    // 265 by 128.
    for (const auto& name : {OspreyPictures::addName(), OspreyPictures::delName()})
        EXPECT_EQ (Pictures::sizeOf (name), juce::Point<int> (180, 180));
    EXPECT_EQ (Pictures::sizeOf (OspreyPictures::frameName()), juce::Point<int> (265, 128));
}
