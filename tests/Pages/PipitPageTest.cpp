/*
 * Drives the real Pipit page through its sliders, buttons and pointer clicks, then checks the
 * resulting block bytes, label texts, visibility, bounds, highlighted panels and a painted
 * snapshot. The PipitPage fixture runs every test twice, in English and in Chinese. For each run
 * it sets the region and a temporary program folder, writes a translation file for the Chinese
 * run, and builds the page at 1260 by 986, the size of the design grid. Slider moves notify
 * synchronously, but button clicks and block refreshes are read only after pumpUntilIdle. The
 * fixture destroys the page before clearing the global region, folder and string mappings, so
 * neither run sees what the other left.
 */
#include <gtest/gtest.h>

#include "ControllerRowBytes.h"
#include "MessagePump.h"
#include "OffScreenWindow.h"
#include "PointerEvents.h"
#include "ShotChecks.h"
#include "WidgetSettling.h"
#include "Pages/Pipit/Pipit_MainControl.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

namespace
{
using Section = Pipit_MainControl::Section;
using Switch = Pipit_MainControl::Switch;

class PipitPage : public ::testing::TestWithParam<bool>
{
protected:
    // The region, program folder and language file are all in place before the page is built, so
    // anything the page reads while being constructed already sees this run's language.
    PipitPage()
    {
        Region::setForTesting (GetParam() ? "CN" : "US");
        AppPaths::setProgramFolderForTesting (programFolder.folder);
        // Only the Chinese run writes a translation file into the program folder. The English run
        // has none, which the caption check in the first test relies on.
        if (GetParam())
            programFolder.folder.getChildFile ("translate.zelt")
                .replaceWithText (juce::String::fromUTF8 ("language: Chinese\ncountries: cn\n"
                                                          "\"Channe1\" = \"\xe9\x80\x9a\xe9\x81\x93\"\n"
                                                          "\"Global\" = \"\xe5\x85\xa8\xe5\xb1\x80\"\n"
                                                          "\"Mode\" = \"\xe6\xa8\xa1\xe5\xbc\x8f\"\n"));
        context.language = juce::File (GetParam() ? "/opt/korvalis/translate.zelt" : "/opt/korvalis/translate_ES.zelt");
        page = std::make_unique<Pipit_MainControl> (context);
        // 1260 x 986 is the full design size, so straight after construction one design pixel is
        // one component pixel.
        page->setSize (1260, 986);
    }
    ~PipitPage() override
    {
        // The page is destroyed while the region, folder and mappings it was built with still
        // stand. The globals are cleared afterwards so the other language's run does not inherit
        // them.
        page.reset();
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }

    // sendNotificationSync runs the page's slider listener before returning, so the block and
    // labels can be read straight after a move.
    void move (Section s, int row, int v) { page->rows (s).sliders[row]->setValue (v, juce::sendNotificationSync); }
    juce::String text (Section s, int row) { return page->rows (s).values[row]->getText(); }

    TempFolder programFolder;
    SimplePageContext context;
    std::unique_ptr<Pipit_MainControl> page;
};
} // namespace

TEST_P (PipitPage, StartsWithTheFullTransportAndItsKnobsStored)
{
    // A new page is in the CC transport mode (byte 11 = 2, every transport row shown) with
    // keyboard channel 1, while the X-knob rows stay hidden.
    EXPECT_EQ (page->block.get (11), 2);
    EXPECT_EQ (page->block.get (30), 1);
    // The switch starts on the expression pedal; its rows keep their first value, as every row does.
    EXPECT_EQ (page->block.get (35), 1);
    EXPECT_FALSE (page->switchButton (Switch::pedalType).getToggleState());
    EXPECT_EQ (page->block.get (38), 1);
    EXPECT_EQ (page->block.get (39), 1);
    EXPECT_EQ (text (Section::pedal, 0), "1");
    EXPECT_TRUE (page->rows (Section::transport).sliders[0]->isVisible());
    EXPECT_FALSE (page->rows (Section::xKnob).sliders[0]->isVisible());
    EXPECT_EQ (text (Section::keyboard, 0), "1");
    // "Switchs" is looked up in Chinese only: English shows the plain word, with or without a file.
    for (const bool refreshed : {false, true})
    {
        // The second pass repeats the check after refreshTexts, so the caption must match whether
        // or not the texts were refreshed.
        if (refreshed)
            page->refreshTexts();
        EXPECT_EQ (page->pedalSwitchCaption().getText(), GetParam() ? TRANS ("Switchs") : juce::String ("Switch"));
    }
}

TEST_P (PipitPage, EditsShowTheirValues)
{
    // 128 is the bend end of the touch strip's first row and shows a word, whereas one less shows
    // the controller number.
    move (Section::touch, 0, 128);
    EXPECT_EQ (text (Section::touch, 0), TRANS ("Pitch Bend"));
    EXPECT_EQ (page->rows (Section::touch).captions[0]->getText(),
               GetParam() ? TRANS ("PitchPipit") : juce::String ("Pitch"));
    move (Section::touch, 0, 127);
    EXPECT_EQ (text (Section::touch, 0), "127");
    // A knob channel of 0 reads as Global and scale 16 as Egypt, each passed through this run's
    // TRANS.
    move (Section::knob, 1, 0);
    EXPECT_EQ (text (Section::knob, 1), TRANS ("Global"));
    move (Section::keyboard, 1, 16);
    EXPECT_EQ (text (Section::keyboard, 1), TRANS ("Egypt"));

    // Flipping to sustain puts controller 64 in the row and shows the sustain caption. Moving the
    // row to 65 hides the caption and writes 65 into byte 36, the sustain controller.
    page->switchButton (Switch::pedalType).setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (text (Section::pedal, 0), "64");
    EXPECT_TRUE (page->sustainCaption().isVisible());
    move (Section::pedal, 0, 65);
    EXPECT_FALSE (page->sustainCaption().isVisible());
    EXPECT_EQ (page->block.get (36), 65);
}

// DAW folds the page: the transport rows go, the lower sections move up and the page asks to be lower.
TEST_P (PipitPage, TransportModeFoldsThePage)
{
    const auto knobTop = page->rows (Section::knob).values[0]->getY();
    const int before = context.sizeChanges;
    // triggerClick delivers its click asynchronously, so the message loop is pumped before
    // anything is read.
    page->transportModeButton (PipitLogic::daw).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page->block.get (11), 0);
    EXPECT_FALSE (page->rows (Section::transport).sliders[0]->isVisible());
    EXPECT_GT (context.sizeChanges, before);
    // The compact layout asks for a height factor of 1.16, and CC for 1.7.
    EXPECT_DOUBLE_EQ (*page->pageHeightFactor(), 1.16);
    // At the compact design height 674 the page's scale is 1. The first knob value's top is
    // therefore 690 - 318 = 372, its design place raised by the layout's lowerShift of 318.
    page->setSize (1260, 674);
    EXPECT_EQ (page->rows (Section::knob).values[0]->getY(), 690 - 318);
    EXPECT_NE (page->rows (Section::knob).values[0]->getY(), knobTop);

    page->transportModeButton (PipitLogic::cc).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_TRUE (page->rows (Section::transport).sliders[0]->isVisible());
    EXPECT_DOUBLE_EQ (*page->pageHeightFactor(), 1.7);
}

// A block from outside: every control shows it, and nothing but out-of-range bytes changes.
TEST_P (PipitPage, RefreshShowsTheBlock)
{
    // These bytes are all in range: X-knob mode on, transport mode 1 (MMC), button 4 toggling,
    // keyboard channel 10, and the sustain pedal at controller 20 on channel 3.
    page->block.set (0, 1);
    page->block.set (1, 33);
    page->block.set (11, 1);
    page->block.set (23, 1);
    page->block.set (30, 10);
    page->block.set (35, 0);
    page->block.set (36, 20);
    page->block.set (37, 3);
    const auto before = page->block;
    page->refreshPageFromData();
    ASSERT_TRUE (pumpUntilIdle());
    // Every byte was in range, so the refresh must leave the block exactly as it was given.
    EXPECT_EQ (page->block, before);
    EXPECT_TRUE (page->rows (Section::xKnob).sliders[0]->isVisible());
    EXPECT_EQ (text (Section::xKnob, 0), "33");
    EXPECT_EQ (text (Section::keyboard, 0), "10");
    EXPECT_EQ (text (Section::pedal, 0), "20");
    EXPECT_EQ (text (Section::pedal, 1), "3");
    EXPECT_TRUE (page->switchButton (Switch::transport4).getToggleState());
    EXPECT_TRUE (page->switchButton (Switch::pedalType).getToggleState());
    EXPECT_TRUE (page->transportModeButton (PipitLogic::mmc).getToggleState());
    // MMC folds the page, so the transport rows are hidden even though the block holds their
    // bytes.
    EXPECT_FALSE (page->rows (Section::transport).sliders[0]->isVisible());
}

// Two blocks that between them turn every switch on and off and give every row its own value: the
// page shows each one, and the block keeps what it was given.
TEST_P (PipitPage, RefreshShowsEveryRowAndSwitch)
{
    namespace Bytes = ControllerRowBytes;
    // Two passes with alternating switch states: on(n) is true when n + pass is even, so each
    // switch and the pedal type is on in one pass and off in the other.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE (pass);
        const auto on = [pass] (int n) { return (n + pass) % 2 == 0; };
        PipitBlock b;
        b.set (11, 2); // controllers: every transport row is shown
        auto rows = Bytes::pipitRows();
        const auto* pedal = on (7) ? Bytes::pipitSustain : Bytes::pipitExpression;
        rows.push_back ({5, 0, pedal[0], 0, 127});
        rows.push_back ({5, 1, pedal[1], 0, 16});
        for (size_t i = 0; i < rows.size(); ++i)
        {
            auto& r = rows[i];
            // Each row gets lowest + (i * 5 + pass * 3) mod the width of its range, so
            // neighbouring rows differ and the two passes differ. For example, row 2 of a 0..16
            // range gets 10 in pass 0 and 13 in pass 1.
            b.set (r.byte, r.lowest + (int)(i * 5 + (size_t)pass * 3) % (r.highest - r.lowest + 1));
        }
        // Pitch mode 1 puts the touch strip in controller mode, so its slider shows the controller
        // byte, 90 or 91.
        b.set (Bytes::pipitPitchMode, 1);
        b.set (Bytes::pipitPitchController, 90 + pass);
        b.set (Bytes::pipitXKnobMode, on (0) ? 1 : 0);
        for (int n = 0; n < 6; ++n)
            b.set (Bytes::pipitTransportSwitch (n), on (n + 1) ? 1 : 0);
        // The type byte is inverted (0 means sustain), matching the pedal bytes chosen above.
        b.set (Bytes::pipitPedalType, on (7) ? 0 : 1);

        page->block = b;
        page->refreshPageFromData();
        ASSERT_TRUE (pumpUntilIdle());
        // All values are in range, so the block comes back unchanged and each slider must equal
        // its own byte.
        EXPECT_EQ (page->block, b);
        for (auto& r : rows)
            EXPECT_EQ ((int)page->rows ((Section)r.section).sliders[r.row]->getValue(), b.get (r.byte))
                << "section " << r.section << " row " << r.row;
        EXPECT_EQ ((int)page->rows (Section::touch).sliders[0]->getValue(), 90 + pass);
        EXPECT_EQ (page->switchButton (Switch::xKnobMode).getToggleState(), on (0));
        for (int n = 0; n < 6; ++n)
            EXPECT_EQ (page->switchButton ((Switch)((int)Switch::transport1 + n)).getToggleState(), on (n + 1))
                << "button " << n + 1;
        EXPECT_EQ (page->switchButton (Switch::pedalType).getToggleState(), on (7));
    }
}

// A synthetic press whose origin is a knob value label is handed to the page's mouseDown and must
// light the knob panel only. selectSectionByOutline accepts this page's outline name and returns
// false for another device's.
TEST_P (PipitPage, PressOnASectionHighlightsIt)
{
    auto& widget = *page->rows (Section::knob).values[2];
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    const juce::MouseEvent e (source, {5.0f, 5.0f}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &widget, &widget,
                              juce::Time::getCurrentTime(), {5.0f, 5.0f}, juce::Time::getCurrentTime(), 1, false);
    page->mouseDown (e);
    EXPECT_TRUE (page->isHighlighted (PipitPictures::Panel::knob));
    EXPECT_FALSE (page->isHighlighted (PipitPictures::Panel::keyboard));
    EXPECT_TRUE (page->selectSectionByOutline ("Pipit_KeyboardLine"));
    EXPECT_TRUE (page->isHighlighted (PipitPictures::Panel::keyboard));
    EXPECT_FALSE (page->selectSectionByOutline ("Kestrel_KeyboardLine"));
}

// A real press on any caption, step button or value label of a row lights that row's section, whatever
// section was lit before; each widget carries its section's names: value labels by row (numbered from 1
// in the sections of many rows), captions and step buttons by the group, which the pedals name in the
// plural.
TEST_P (PipitPage, EveryRowWidgetPicksItsSectionByItsNames)
{
    using Panel = PipitPictures::Panel;
    struct Case
    {
        Section section;
        Panel panel;
        const char* valueStem;
        bool numberedFromOne;
        const char* group;
    };
    // Value labels are named stem plus row number. In sections numbered from one, every row gets
    // row + 1 (Pipit_Knob_font1). Elsewhere, the first row has no number and later rows get row +
    // 1 (Pipit_Keyboard_font2). Captions and step buttons all carry the group name.
    const Case cases[] = {
        {Section::keyboard, Panel::keyboard, "Pipit_Keyboard_font", false, "Pipit_Keyboard_combine"},
        {Section::xKnob, Panel::xKnob, "Pipit_XKnob_font", false, "Pipit_XKnob_combine"},
        {Section::transport, Panel::transport, "Pipit_Transport_font", true, "Pipit_Transport_combine"},
        {Section::knob, Panel::knob, "Pipit_Knob_font", true, "Pipit_Knob_combine"},
        {Section::touch, Panel::touch, "Pipit_Touch_font", true, "Pipit_Touch_combine"},
        {Section::pedal, Panel::pedals, "Pipit_Pedal_font", false, "Pipit_Pedals_combine"},
    };
    // The page is placed on an off-screen desktop window so that pointerClick can send real clicks
    // to whatever lies under the pointer.
    page->setVisible (true);
    addToDesktopOffScreen (*page);
    ASSERT_TRUE (pumpUntilIdle());
    auto press = [this] (juce::Component& c)
    {
        EXPECT_TRUE (pointerClick (c)) << c.getName() << " is not under the pointer";
        EXPECT_TRUE (pumpUntilIdle());
    };
    auto lit = [this]
    {
        std::vector<int> panels;
        for (int p = 0; p < PipitPictures::panelCount; ++p)
            if (page->isHighlighted ((Panel)p))
                panels.push_back (p);
        return panels;
    };
    int pressed = 0;
    for (const auto& c : cases)
    {
        auto& r = page->rows (c.section);
        for (int row = 0; row < r.size(); ++row)
        {
            const auto number = c.numberedFromOne ? juce::String (row + 1) : row > 0 ? juce::String (row + 1) : "";
            EXPECT_EQ (r.values[row]->getName(), c.valueStem + number);
            for (juce::Component* w : {(juce::Component*)r.captions[row], (juce::Component*)r.addButtons[row],
                                       (juce::Component*)r.delButtons[row]})
                EXPECT_EQ (w->getName(), c.group);
            // Hidden rows cannot be clicked, but their names have already been checked above.
            if (!r.values[row]->isVisible())
                continue;
            for (juce::Component* w : {(juce::Component*)r.values[row], (juce::Component*)r.captions[row],
                                       (juce::Component*)r.addButtons[row], (juce::Component*)r.delButtons[row]})
            {
                SCOPED_TRACE (w->getName() + " of row " + juce::String (row));
                // Another section lit first, so that a press that picks nothing shows.
                auto& other = c.section == Section::keyboard ? *page->rows (Section::pedal).values[0]
                                                             : *page->rows (Section::keyboard).values[0];
                press (other);
                ASSERT_NE (lit(), std::vector<int>{(int)c.panel});
                press (*w);
                EXPECT_EQ (lit(), std::vector<int>{(int)c.panel});
                ++pressed;
            }
        }
    }
    // Four widgets per visible row: 2 keyboard, 12 transport, 8 knob, 4 touch and 2 pedal rows
    // make 28 rows and 112 presses.
    EXPECT_EQ (pressed, 4 * (2 + 12 + 8 + 4 + 2)); // every row but the hidden X-knob ones
}

// Bounds are design pixels of a 1260 x 986 grid scaled to the page; value fonts scale with it.
TEST_P (PipitPage, LayoutScalesItsDesignBounds)
{
    struct Place
    {
        const char* what;
        juce::Component* component;
        int x, y, w, h;
    };
    const bool english = !GetParam();
    // Design rectangles on the 1260 x 986 grid; only the curve button is placed differently per
    // language.
    const Place places[] = {
        {"keyboard channel", page->rows (Section::keyboard).values[0], 235, 70, 60, 60},
        {"knob 8 slider", page->rows (Section::knob).sliders[7], 905, 670, 100, 100},
        {"touch 4 caption", page->rows (Section::touch).captions[3], 585, 945, 60, 15},
        {"pedal 2 value", page->rows (Section::pedal).values[1], 935, 870, 60, 60},
        {"button 6 channel", page->rows (Section::transport).values[11], 905, 455, 60, 60},
        {"sustain caption", &page->sustainCaption(), 816, 831, 70, 20},
        {"curve button", &page->curveButton(), english ? 113 : 110, english ? 57 : 60, english ? 65 : 70, 85},
    };
    for (const int scale : {1, 2})
    {
        // At 2x every coordinate and size doubles exactly, as do the value font (20) and the
        // sustain caption font (14).
        page->setSize (1260 * scale, 986 * scale);
        for (auto& p : places)
            EXPECT_EQ (p.component->getBounds(),
                       juce::Rectangle<int> (p.x * scale, p.y * scale, p.w * scale, p.h * scale))
                << p.what << " at " << scale << "x";
        EXPECT_FLOAT_EQ (page->rows (Section::knob).values[0]->getFont().getHeight(), 20.0f * (float)scale);
        EXPECT_FLOAT_EQ (page->sustainCaption().getFont().getHeight(), 14.0f * (float)scale);
    }
}

// The curve button shows the Pipit's own icon of the stored preset, not the Kestrel's and Osprey's.
TEST_P (PipitPage, CurveButtonShowsThePipitsOwnIcons)
{
    // Stored code (Normal, Soft, Hard, Fixed, Custom) and the icon of the same preset.
    const std::pair<int, int> icons[] = {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 4}};
    // Stored curve codes do not map to icons of the same number: code 1 (Soft) shows icon 2 and
    // code 3 (Fixed) shows icon 1. The icon's name also depends on the language.
    for (auto [code, icon] : icons)
    {
        page->block.set (31, code);
        page->refreshPageFromData();
        ASSERT_TRUE (pumpUntilIdle());
        EXPECT_EQ (Pictures::nameOf (page->curveButton().getNormalImage()),
                   PipitPictures::velocityCurveName (icon, GetParam()))
            << code;
    }
}

TEST_P (PipitPage, SnapshotOfThePage)
{
    for (const int mode : {PipitLogic::cc, PipitLogic::daw})
    {
        // The full CC layout comes first, then the compact DAW one, each at its own design height
        // at 1x and 2x.
        page->transportModeButton (mode).triggerClick();
        ASSERT_TRUE (pumpUntilIdle());
        const int height = page->currentLayout().designHeight;
        for (const int scale : {1, 2})
        {
            page->setSize (1260 * scale, height * scale);
            // This first snapshot is discarded; the checked one is taken only after every switch
            // is at rest.
            page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
            ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (*page, page->getLocalBounds()); }));
            const auto image = page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
            // The file name is built from the mode, language and scale, such as
            // PipitPage_compact_zh_2x.png.
            ASSERT_TRUE (saveTestPng (image, juce::String ("PipitPage_") +
                                                 (mode == PipitLogic::cc ? "full_" : "compact_") +
                                                 (GetParam() ? "zh" : "en") + (scale == 1 ? "" : "_2x") + ".png"));
            // Sampling every 7 * scale pixels, more than 300 points brighter than 0.3 must appear,
            // so a blank or dark image fails.
            int lit = 0;
            for (int y = 0; y < image.getHeight(); y += 7 * scale)
                for (int x = 0; x < image.getWidth(); x += 7 * scale)
                    if (image.getPixelAt (x, y).getBrightness() > 0.3f)
                        ++lit;
            EXPECT_GT (lit, 300);
            // Every text the page shows is painted where it stands.
            const auto unread = unreadLabels (*page, *page, image);
            EXPECT_TRUE (unread.isEmpty()) << scale << ": " << unread.joinIntoString (", ");
        }
    }
}

// Each test name carries English or Chinese in place of the parameter's index.
INSTANTIATE_TEST_SUITE_P (EnglishAndChinese, PipitPage, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& p) { return p.param ? "Chinese" : "English"; });
