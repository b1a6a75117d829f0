/*
 * Checks that the Kestrel page lays out its children at fixed design rectangles in English and
 * Chinese regions, and that positions and font heights scale with the page size. A parameterised
 * fixture sets the region and program folder, writes a small Chinese translation when the
 * parameter is true, then builds the page and its test access. Its destructor resets the page
 * before clearing those global settings. Further tests cover a wide page, the button mode switch,
 * the unplaced x knob picture, and a saved snapshot checked for painted text and controls. The
 * last test covers where the velocity curve button sits after a preset is applied.
 */
#include <gtest/gtest.h>

#include "KestrelPageFixture.h"
#include "ShotChecks.h"
#include "WidgetSettling.h"
#include "MessagePump.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

using Section = Kestrel_MainControl::Section;
using Switch = Kestrel_MainControl::Switch;
using Panel = KestrelPictures::Panel;

namespace
{
// One child to check: a name for failure messages, a lookup that finds it on a page or through its
// test access, and its expected bounds in each language at the design size, which the layout test
// multiplies by the scale.
struct Placed
{
    const char* what;
    std::function<juce::Component&(Kestrel_MainControl&, KestrelPageTestAccess&)> find;
    juce::Rectangle<int> english, chinese; // at the design size, offset included
};

// Spells out a rectangle; most entries pass the same values for both languages.
juce::Rectangle<int> same (int x, int y, int w, int h)
{
    return {x, y, w, h};
}

// A representative set: backgrounds, top row, pictures of both variants, rows of each template and
// placement rule, switches, mode buttons, boxes and titles.
const std::vector<Placed>& placements()
{
    // Built once, on first call; each lookup takes the page and access as arguments, so the list
    // works for every page the fixture builds.
    static const std::vector<Placed> list{
        {"background", [] (auto&, auto& a) -> juce::Component& { return a.background(); }, same (10, 8, 1025, 600),
         same (10, 8, 1025, 600)},
        {"background label", [] (auto&, auto& a) -> juce::Component& { return a.backgroundLabel(); },
         same (0, 8, 1040, 1460), same (0, 8, 1040, 1460)},
        {"scene selector", [] (auto&, auto& a) -> juce::Component& { return a.sceneSelector(); },
         same (320, 32, 250, 25), same (320, 32, 250, 25)},
        {"palette 13", [] (auto&, auto& a) -> juce::Component& { return *a.palette()[13]; }, same (690, 47, 20, 20),
         same (690, 47, 20, 20)},
        {"palette 2", [] (auto&, auto& a) -> juce::Component& { return *a.palette()[2]; }, same (600, 22, 20, 20),
         same (600, 22, 20, 20)},
        {"pickmode", [] (auto&, auto& a) -> juce::Component& { return a.pickModeOverlay(); }, same (12, 70, 1020, 530),
         same (12, 70, 1020, 530)},
        {"transport picture", [] (auto& p, auto&) -> juce::Component& { return p.pictures (Panel::transport).normal; },
         same (20, 76, 495, 154), same (20, 76, 495, 154)},
        {"transport highlight",
         [] (auto& p, auto&) -> juce::Component& { return p.pictures (Panel::transport).highlighted; },
         same (20, 76, 495, 154), same (20, 76, 495, 154)},
        {"x band picture", [] (auto& p, auto&) -> juce::Component& { return p.pictures (Panel::xBand).normal; },
         same (255, 626, 270, 148), same (255, 627, 270, 148)},
        {"keyboard picture", [] (auto& p, auto&) -> juce::Component& { return p.pictures (Panel::keyboard).normal; },
         same (530, 625, 503, 149), same (530, 624, 503, 150)},
        {"arpeggiator picture",
         [] (auto& p, auto&) -> juce::Component& { return p.pictures (Panel::arpeggiator).normal; },
         same (10, 1140, 1025, 170), same (10, 1140, 1025, 170)},
        {"first knob slider", [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::knob).sliders[0]; },
         same (510, 100, 94, 94), same (510, 100, 94, 94)},
        {"first knob label", [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::knob).values[0]; },
         same (530, 120, 54, 54), same (530, 120, 54, 54)},
        {"knob caption 4", [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::knob).captions[4]; },
         same (967, 195, 60, 15), same (967, 195, 60, 15)},
        {"transport add 2",
         [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::transport).addButtons[2]; },
         same (375, 195, 15, 15), same (375, 195, 15, 15)},
        {"x knob del 1", [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::xKnob).delButtons[1]; },
         same (185, 195, 15, 15), same (185, 195, 15, 15)},
        {"button slider 4 (mode off)",
         [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::button).sliders[4]; },
         same (460, 300, 100, 100), same (460, 300, 100, 100)},
        {"aftertouch caption",
         [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::afterTouch).captions[0]; },
         same (82, 555, 96, 15), same (82, 555, 96, 15)},
        {"pitch bend caption",
         [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::pitchBend).captions[0]; },
         same (305, 555, 100, 15), same (305, 555, 100, 15)},
        {"global row 1 label", [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::global).values[1]; },
         same (85, 843, 60, 60), same (85, 843, 60, 60)},
        {"global row 2 label", [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::global).values[2]; },
         same (250, 843, 60, 60), same (250, 843, 60, 60)},
        {"pedal row 1 slider", [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::pedals).sliders[1]; },
         same (85, 1010, 100, 100), same (85, 1010, 100, 100)},
        {"pedal row 4 label", [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::pedals).values[4]; },
         same (878, 1030, 60, 60), same (878, 1030, 60, 60)},
        {"control assign row 8",
         [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::splitControlAssign).values[8]; },
         same (1661, 860, 60, 60), same (1661, 860, 60, 60)},
        {"control assign add 0",
         [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::splitControlAssign).addButtons[0]; },
         same (857, 935, 15, 15), same (857, 935, 15, 15)},
        {"arpeggiator caption 8",
         [] (auto& p, auto&) -> juce::Component& { return *p.rows (Section::arpeggiator).captions[8]; },
         same (930, 1270, 60, 15), same (930, 1270, 60, 15)},
        {"transport switch",
         [] (auto& p, auto&) -> juce::Component& { return p.optionSwitch (Switch::transportType).button; },
         same (402, 120, 35, 60), same (402, 120, 35, 60)},
        {"pad page title", [] (auto& p, auto&) -> juce::Component& { return p.optionSwitch (Switch::padPage).title; },
         same (515, 573, 40, 20), same (515, 573, 40, 20)},
        {"AT curve off caption",
         [] (auto& p, auto&) -> juce::Component& { return p.optionSwitch (Switch::keyAftertouchCurve).first; },
         same (955, 650, 70, 20), same (955, 650, 70, 20)},
        {"sustain response on caption",
         [] (auto& p, auto&) -> juce::Component& { return p.optionSwitch (Switch::sustainResponse).second; },
         same (950, 1090, 70, 20), same (950, 1090, 70, 20)},
        {"pad mode on", [] (auto&, auto& a) -> juce::Component& { return a.padModeOn(); }, same (745, 450, 120, 28),
         same (745, 450, 120, 28)},
        {"velocity curve", [] (auto&, auto& a) -> juce::Component& { return a.velocityCurveButton(); },
         same (548, 660, 70, 85), same (548, 660, 70, 85)},
        {"assign title over its own box", [] (auto&, auto& a) -> juce::Component& { return a.pedalTitle (0); },
         same (148, 992, 70, 20), same (148, 992, 70, 20)},
        {"sustain title over its own box", [] (auto&, auto& a) -> juce::Component& { return a.pedalTitle (2); },
         same (818, 992, 70, 20), same (818, 992, 70, 20)},
        {"sustain box", [] (auto&, auto& a) -> juce::Component& { return a.pedalBox (2); }, same (695, 984, 323, 148),
         same (695, 984, 323, 148)},
        {"control assign caption", [] (auto&, auto& a) -> juce::Component& { return a.splitCaption (2); },
         same (780, 825, 90, 20), same (780, 825, 90, 20)},
        {"title TRANSPORT", [] (auto&, auto& a) -> juce::Component& { return *a.sectionTitles()[0]; },
         same (218, 71, 100, 20), same (231, 73, 72, 20)},
        {"title ARPEGGIATOR", [] (auto&, auto& a) -> juce::Component& { return *a.sectionTitles()[12]; },
         same (462, 1135, 120, 20), same (487, 1138, 73, 20)},
    };
    return list;
}

// Runs each test twice through the bool parameter: false builds an English page in the US region,
// true a Chinese page in the CN region.
class KestrelPageLayout : public ::testing::TestWithParam<bool>
{
protected:
    KestrelPageLayout()
    {
        // The region and program folder are set here, before the page is constructed further down,
        // so the page is built under them.
        Region::setForTesting (GetParam() ? "CN" : "US");
        AppPaths::setProgramFolderForTesting (programFolder.folder);
        if (GetParam())
            writeChineseTranslation (programFolder.folder.getChildFile ("translate.zelt"));
        context.language = juce::File (GetParam() ? "/opt/korvalis/translate.zelt" : "/opt/korvalis/translate_ES.zelt");
        // Page and access are held by pointer so they can be built after the globals are set and
        // destroyed before they are cleared.
        page = std::make_unique<Kestrel_MainControl> (context);
        access = std::make_unique<KestrelPageTestAccess> (*page);
    }
    ~KestrelPageLayout() override
    {
        // The page goes first, while the region and folder still hold; then the globals and
        // translation mappings are reset for the next test.
        page.reset();
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }

    // Enough of the Chinese translation for the snapshot to read as a Chinese page.
    static void writeChineseTranslation (const juce::File& file)
    {
        // Each pair maps an English source text to its translation as UTF-8 bytes.
        const char* pairs[][2] = {
            {"TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6"},
            {"KNOB", "\xe6\x97\x8b\xe9\x92\xae"},
            {"BUTTON", "\xe6\x8c\x89\xe9\x94\xae"},
            {"FADER", "\xe6\x8e\xa8\xe5\xad\x90"},
            {"PAD", "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab"},
            {"MODULATION", "\xe8\xb0\x83\xe5\x88\xb6"},
            {"KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98"},
            {"GLOBAL", "\xe5\x85\xa8\xe5\xb1\x80"},
            {"AFTERTOUCH", "\xe8\xa7\xa6\xe5\x90\x8e"},
            {"SPLIT", "\xe5\x88\x86\xe5\x8c\xba"},
            {"PEDALS", "\xe8\xb8\x8f\xe6\x9d\xbf"},
            {"CONTROL ASSIGN", "\xe6\x8e\xa7\xe5\x88\xb6\xe5\x88\x86\xe9\x85\x8d"},
            {"ARPEGGIATOR", "\xe7\x90\xb6\xe9\x9f\xb3\xe5\x99\xa8"},
            {"Channel", "\xe9\x80\x9a\xe9\x81\x93"},
            {"channel", "\xe9\x80\x9a\xe9\x81\x93"},
            {"Global", "\xe8\xb7\x9f\xe9\x9a\x8f\xe5\x85\xa8\xe5\xb1\x80"},
            {"SceneSettings", "\xe5\x9c\xba\xe6\x99\xaf\xe8\xae\xbe\xe7\xbd\xae"},
            {"Type", "\xe7\xb1\xbb\xe5\x9e\x8b"},
            {"Mode", "\xe6\xa8\xa1\xe5\xbc\x8f"},
        };
        // Two header lines, then one quoted "source" = "translation" line per pair; fromUTF8 turns
        // the byte strings into text before they are appended.
        juce::String text ("language: Chinese\ncountries: cn\n");
        for (auto& pair : pairs)
            text << "\"" << pair[0] << "\" = \"" << juce::String::fromUTF8 (pair[1]) << "\"\n";
        // replaceWithText overwrites any earlier file of that name.
        file.replaceWithText (text);
    }

    TempFolder programFolder;
    SimplePageContext context;

    std::unique_ptr<Kestrel_MainControl> page;
    std::unique_ptr<KestrelPageTestAccess> access;
};
} // namespace

TEST_P (KestrelPageLayout, ChildrenSitAtTheirDesignRectanglesAndScaleWithThePage)
{
    const bool chinese = GetParam();
    // The region set in the constructor decides the page's language.
    EXPECT_EQ (page->isChinese(), chinese);

    // At scale 2 every expected x, y, width and height is doubled, so the background at (10, 8,
    // 1025, 600) must sit at (20, 16, 2050, 1200).
    for (const int scale : {1, 2})
    {
        page->setSize (1260 * scale, 1311 * scale);
        for (const auto& p : placements())
        {
            // Chinese entries differ only where translated titles or pictures change, e.g. the
            // TRANSPORT title narrows from 100 to 72 wide.
            const auto expected = chinese ? p.chinese : p.english;
            EXPECT_EQ (p.find (*page, *access).getBounds(),
                       juce::Rectangle<int> (expected.getX() * scale, expected.getY() * scale,
                                             expected.getWidth() * scale, expected.getHeight() * scale))
                << p.what << " at scale " << scale;
        }

        // Font heights scale too: a section title is 22 at scale 1 and 44 at scale 2.
        const auto h = [] (juce::Label& l) { return l.getFont().getHeight(); };
        EXPECT_FLOAT_EQ (h (*access->sectionTitles()[3]), 22.0f * (float)scale);
        EXPECT_FLOAT_EQ (h (access->sceneCaption()), 20.0f * (float)scale);
        EXPECT_FLOAT_EQ (h (*page->rows (Section::pad).values[1]), 20.0f * (float)scale);
        EXPECT_TRUE (page->rows (Section::pad).values[1]->getFont().isBold());
        EXPECT_FLOAT_EQ (h (*page->rows (Section::button).values[2]), 18.0f * (float)scale);
        EXPECT_FLOAT_EQ (h (*page->rows (Section::arpeggiator).captions[2]), 14.0f * (float)scale);
        EXPECT_FLOAT_EQ (h (page->optionSwitch (Switch::scaleMode).title), 14.0f * (float)scale);
        EXPECT_FLOAT_EQ (h (access->pedalTitle (2)), 14.0f * (float)scale);
    }
}

// Doubling only the width stretches x and widths (transport picture x 20 to 40, width 495 to 990)
// but leaves y, heights and font sizes at their design values.
TEST_P (KestrelPageLayout, AWidePageStretchesPositionsButKeepsFonts)
{
    page->setSize (2520, 1311);
    EXPECT_EQ (page->pictures (Panel::transport).normal.getBounds(), juce::Rectangle<int> (40, 76, 990, 154));
    EXPECT_FLOAT_EQ (access->sectionTitles()[0]->getFont().getHeight(), 22.0f);
    EXPECT_FLOAT_EQ (page->rows (Section::knob).captions[1]->getFont().getHeight(), 14.0f);
}

TEST_P (KestrelPageLayout, ButtonModeOnPlacesOnlyTheNumberAndVoiceRows)
{
    page->setSize (1260, 1311);
    auto& button = page->rows (Section::button);
    // Captured in controller mode, before the click, to compare with the hidden rows afterwards.
    const auto row0Before = button.sliders[0]->getBounds();
    const auto row3Before = button.values[3]->getBounds();

    clickAndWait (access->buttonModeOn());
    EXPECT_EQ (button.sliders[1]->getBounds(), juce::Rectangle<int> (215, 300, 100, 100));
    // At the doubled size the mode-on rows double too: row 1 goes from (215, 300, 100, 100) to
    // (430, 600, 200, 200).
    page->setSize (2520, 2622);
    EXPECT_EQ (button.sliders[1]->getBounds(), juce::Rectangle<int> (430, 600, 200, 200));
    EXPECT_EQ (button.values[2]->getBounds(), juce::Rectangle<int> (690, 640, 120, 120));
    // The hidden rows keep the places they have in controller mode.
    EXPECT_EQ (button.sliders[0]->getBounds(), row0Before * 2);
    EXPECT_EQ (button.values[3]->getBounds(), row3Before * 2);

    // Back in mode off at the design size, the five value labels sit 110 apart from x = 40: 40,
    // 150, 260, 370, 480.
    clickAndWait (access->buttonModeOff());
    page->setSize (1260, 1311);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (button.values[k]->getX(), 40 + 110 * k);
}

TEST_P (KestrelPageLayout, XKnobPicturesGetNoPlace)
{
    page->setSize (1260, 1311);
    // The x knob panel's picture has empty bounds at the design size.
    EXPECT_TRUE (page->pictures (Panel::xKnob).normal.getBounds().isEmpty());
}

TEST_P (KestrelPageLayout, SnapshotOfThePage)
{
    page->refreshTexts(); // as the frame does when it shows the page
    for (const int scale : {1, 2})
    {
        page->setSize (1260 * scale, 1311 * scale);
        // The first paint sends the switches' thumbs on their way; the second shows them in place.
        page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
        // ASSERT ends the test if pumpUntil returns false, so no image of moving thumbs is checked
        // or saved.
        ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (*page, page->getLocalBounds()); }));
        // This second snapshot is the one checked and saved.
        const auto image = page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
        ASSERT_TRUE (image.isValid());

        // Saved as KestrelPage_en.png or KestrelPage_zh.png, with _2x before the extension at
        // scale 2.
        ASSERT_TRUE (saveTestPng (image, juce::String ("KestrelPage_") + (GetParam() ? "zh" : "en") +
                                             (scale == 1 ? "" : "_2x") + ".png"));

        // Not a black page: the framed panels and their widgets are drawn.
        int lit = 0;
        // The step is 7 pixels at scale 1 and 14 at scale 2, so both scales take about 180 by 188
        // samples; more than 500 of them must be brighter than 0.3.
        for (int y = 0; y < image.getHeight(); y += 7 * scale)
            for (int x = 0; x < image.getWidth(); x += 7 * scale)
                if (image.getPixelAt (x, y).getBrightness() > 0.3f)
                    ++lit;
        EXPECT_GT (lit, 500);
        // Every text and control the page shows is painted where it stands.
        const auto unread = unreadLabels (*page, *page, image);
        EXPECT_TRUE (unread.isEmpty()) << scale << ": " << unread.joinIntoString (", ");
        const auto unpainted = unpaintedControls (*page, *page, image);
        EXPECT_TRUE (unpainted.isEmpty()) << scale << ": " << unpainted.joinIntoString (", ");
    }
}

// Names the two instances English and Chinese instead of by index.
INSTANTIATE_TEST_SUITE_P (EnglishAndChinese, KestrelPageLayout, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& p) { return p.param ? "Chinese" : "English"; });

namespace
{
using KestrelCurveButton = KestrelPageFixture;
} // namespace

// An applied preset places the curve button as that preset's picture stands; the model with the large
// pictures has them for the first three curves, the others for the third alone. A refresh puts it back.
TEST_F (KestrelCurveButton, AnAppliedPresetPlacesItsPicture)
{
    struct Case
    {
        bool largePictures;
        int preset;
        bool large;
    };
    const Case cases[] = {
        {false, 1, false}, {false, 2, false}, {false, 3, true}, {false, 4, false}, {false, 5, false},
        {true, 1, true},   {true, 2, true},   {true, 3, true},  {true, 4, false},  {true, 5, false},
    };
    auto& button = access.velocityCurveButton();
    for (const auto& c : cases)
    {
        // The trace is 10 plus the preset for the large-picture model and the preset alone
        // otherwise, so 13 means large pictures with preset 3.
        SCOPED_TRACE ((c.largePictures ? 10 : 0) + c.preset);
        context.variant.largeCurvePictures = c.largePictures;
        page.curveApplied (c.preset, {});
        // Large bounds are 80 by 88 at x 555, otherwise 70 by 85 at x 560; both double at the
        // doubled page size.
        EXPECT_EQ (button.getBounds(),
                   c.large ? juce::Rectangle<int> (555, 660, 80, 88) : juce::Rectangle<int> (560, 660, 70, 85));
        page.setSize (2520, 2622);
        EXPECT_EQ (button.getBounds(),
                   (c.large ? juce::Rectangle<int> (555, 660, 80, 88) : juce::Rectangle<int> (560, 660, 70, 85)) * 2);
        // The page is put back to the design size before the refresh, so each case starts from the
        // same size.
        page.setSize (1260, 1311);
        page.refreshPageFromData();
        // After the refresh the button is back at 548, 660, 70, 85, the rectangle the layout test
        // expects at the design size.
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (548, 660, 70, 85));
    }
}
