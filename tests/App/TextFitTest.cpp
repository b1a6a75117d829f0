#include "AppFixture.h"
#include "TextFit.h"

#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"
#include "Widgets/PageFontLookAndFeel.h"
#include "Widgets/SwitchButton.h"

#include <array>
#include <cmath>
#include <map>

namespace
{
// What the frame shows: with no controller, or one model's page. A page added to the frame gets a line.
struct Shown
{
    const char* name;
    int model;
    const char* pidText;
};

constexpr Shown shownPages[] = {
    {"no device", 0, ""},
    {"Kestrel", DeviceModel::kestrel, "6daa"},
    {"Pipit", DeviceModel::pipit, ""},
    {"Ibis", DeviceModel::ibisSeries, ""},
    {"Midge+", DeviceModel::midgeTwo, ""},
    {"Wren A", DeviceModel::wrenA, ""},
    {"Wren B", DeviceModel::wrenB, ""},
    {"Midge", DeviceModel::midge, ""},
    {"Heron", DeviceModel::heronC, ""},
    {"Osprey", DeviceModel::osprey, "6dcb"},
};

struct Language
{
    const char* name;
    const char* file;
};

// As the program starts (no file read), then switched to Chinese and back.
constexpr Language languages[] = {
    {"English at start", nullptr}, {"Chinese", "translate.zelt"}, {"English", "translate_ES.zelt"}};
constexpr int designWidth = 1050, designHeight = 580;
} // namespace

namespace
{
// Each view of the frame is a test of its own, so that they run side by side. In every language it is
// chosen after the view before it in the list (the last one before the first), as a walk down the list
// in that language shows it.
class TextFit : public AppFixture, public ::testing::WithParamInterface<size_t>
{
protected:
    void showAfterTheOneBefore (size_t index)
    {
        const auto& before = shownPages[(index + std::size (shownPages) - 1) % std::size (shownPages)];
        for (const auto& view : {before, shownPages[index]})
        {
            insideOf (*main).devicePidText() = view.pidText;
            main->setSize (designWidth, designHeight);
            choose (view.model);
        }
    }
};

// The settings panel's row after the views: it is looked at over the last page.
const size_t settingsPanel = std::size (shownPages);

std::string viewName (const ::testing::TestParamInfo<size_t>& info)
{
    if (info.param == settingsPanel)
        return "SettingsPanel";
    return juce::String (shownPages[info.param].name).replace ("+", "Plus").removeCharacters (" ").toStdString();
}
} // namespace

// Every text of the frame and of each page reads whole, at the design size and at twice that, in
// both languages: nothing cut, shortened or squeezed hard, no text running into another and no
// caption much smaller than those beside it.
TEST_P (TextFit, EveryTextShowsWholeAndApart)
{
    auto& m = makeMain();
    auto& panel = m.getSidePanel();
    auto settled = [&] { return !juce::Desktop::getInstance().getAnimator().isAnimating (&panel); };
    auto expectTextsFit = [&]
    {
        ASSERT_TRUE (pumpUntilIdle());
        const auto problems = findTextFitProblems (m);
        EXPECT_TRUE (problems.empty()) << describe (problems);
    };

    for (const auto& language : languages)
    {
        if (language.file != nullptr)
            m.setLanguageFile (program.folder.getChildFile (language.file));
        if (GetParam() != settingsPanel)
        {
            showAfterTheOneBefore (GetParam());
            for (const int times : {1, 2})
            {
                SCOPED_TRACE (juce::String (shownPages[GetParam()].name) + ", " + language.name + ", " +
                              juce::String (times) + "x");
                m.setSize (designWidth * times, designHeight * times);
                expectTextsFit();
            }
            continue;
        }

        showAfterTheOneBefore (settingsPanel - 1);
        for (const int times : {1, 2})
        {
            SCOPED_TRACE (juce::String ("settings, ") + language.name + ", " + juce::String (times) + "x");
            m.setSize (designWidth * times, designHeight * times);
            insideOf (m).menuButton().triggerClick();
            ASSERT_TRUE (pumpUntil ([&] { return settled() && panel.isPanelShowing(); }));
            expectTextsFit();
            m.hideSidePanel();
            ASSERT_TRUE (pumpUntil ([&] { return settled() && !panel.isVisible(); }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryView, TextFit, ::testing::Range (size_t{0}, settingsPanel + 1), viewName);

// Each page after a Read of a block that shows the longest name of every table where the page shows
// one, in both languages, at the design size and at twice that.
class LongestNames : public TextFit
{
};

TEST_P (LongestNames, TextsOfPagesShowWhole)
{
    auto& m = makeMain();
    const auto& shown = shownPages[GetParam()];
    for (const auto& language : languages)
    {
        if (language.file != nullptr)
            m.setLanguageFile (program.folder.getChildFile (language.file));
        showAfterTheOneBefore (GetParam());
        auto* page = m.pageOf (shown.model);
        ASSERT_NE (page, nullptr);
        // A page with scenes shows an editable one, so that every value can be changed.
        for (auto* child : page->getChildren())
            if (auto* scenes = dynamic_cast<juce::ComboBox*> (child);
                scenes != nullptr && scenes->indexOfItemId (KestrelSettings::firstUserScene) >= 0)
                scenes->setSelectedId (KestrelSettings::firstUserScene, juce::sendNotificationSync);
        // Each section's mode as it starts and switched to its other choice (a mode button of a group, or
        // an on/off switch), as some names show in one mode only.
        for (const bool modesSwitched : {false, true})
        {
            std::map<int, juce::Button*> others;
            std::vector<std::pair<juce::Component::SafePointer<juce::Button>, bool>> switches;
            auto switchModes = [&]
            {
                for (auto& [group, button] : others)
                    if (!button->getToggleState())
                        button->triggerClick();
                for (auto& [button, on] : switches)
                    if (button != nullptr && button->isVisible() && button->getToggleState() != on)
                        button->triggerClick();
                return pumpUntilIdle();
            };
            if (modesSwitched)
            {
                for (auto* child : page->getChildren())
                    if (auto* b = dynamic_cast<juce::TextButton*> (child);
                        b != nullptr && b->isVisible() && b->getRadioGroupId() != 0 && !b->getToggleState())
                        others[b->getRadioGroupId()] = b;
                    else if (auto* s = dynamic_cast<jux::SwitchButton*> (child); s != nullptr && s->isVisible())
                        switches.emplace_back (s, !s->getToggleState());
                ASSERT_TRUE (switchModes());
            }
            // What the page wrote, read back in as a dump is. A Read puts some sections back to their
            // first mode or item (the Kestrel buttons to controller mode, the Osprey buttons to B1):
            // the user switches and picks again, and the names stored for them show.
            const auto chosen = showLongestTexts (*page);
            auto& blocks = insideOf (m).stores();
            const auto values = PresetValues::take (shown.model, blocks);
            ASSERT_TRUE (PresetValues::put (shown.model, blocks, values));
            m.refreshPageFromData();
            ASSERT_TRUE (switchModes());
            showAgain (chosen);
            for (const int times : {1, 2})
            {
                SCOPED_TRACE (juce::String (shown.name) + ", " + language.name + ", " + juce::String (times) + "x" +
                              (modesSwitched ? ", modes switched" : ""));
                m.setSize (designWidth * times, designHeight * times);
                ASSERT_TRUE (pumpUntilIdle());
                const auto problems = findTextFitProblems (m);
                EXPECT_TRUE (problems.empty()) << describe (problems);
                if (times == 1)
                {
                    const auto name = "text-fit-" +
                                      juce::String (shown.name).replace ("+", "Plus").removeCharacters (" ") + "-" +
                                      juce::String (language.file == nullptr ? "start" : language.file)
                                          .upToFirstOccurrenceOf (".", false, false) +
                                      (modesSwitched ? "-modes" : "");
                    saveTestPng (m.createComponentSnapshot (m.getLocalBounds()), name + ".png");
                    // The page whole, as the check looks at it, for a person to look over.
                    saveTestPng (page->createComponentSnapshot (page->getLocalBounds()), name + "-page.png");
                }
            }
        }
    }
}

// Every view but the one without a controller, which has no page.
INSTANTIATE_TEST_SUITE_P (EveryPage, LongestNames, ::testing::Range (size_t{1}, settingsPanel), viewName);

namespace
{
// Where a text's ink lies when it is drawn from the origin.
juce::Rectangle<float> inkOf (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    return outline.getBounds();
}

// A knob's value as a plain look might draw it: a disc filling the label, the text's ink centred on it
// whether it fits or not.
struct DiscLook final : juce::LookAndFeel_V4
{
    void drawLabel (juce::Graphics& g, juce::Label& label) override
    {
        const auto area = label.getLocalBounds().toFloat();
        g.setColour (juce::Colours::black);
        g.fillEllipse (area);
        g.setColour (juce::Colours::orange);
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (label.getFont(), label.getText(), 0.0f, 0.0f);
        const auto ink = inkOf (label.getText(), label.getFont());
        glyphs.draw (g, juce::AffineTransform::translation (area.getCentre() - ink.getCentre()));
    }
};

// A picture framed by a grey line two pixels in from its edges.
juce::Image framedPicture (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.setColour (juce::Colours::grey);
    g.drawRect (2, 2, width - 4, height - 4, 1);
    return image;
}

enum class Beside
{
    label, // a second label at `other`
    frame, // a framed picture at `other`
    knob   // a rotary knob at `other`, the label its value on a disc
};

struct SceneCase
{
    const char* what;
    Beside beside;
    const char* text;
    juce::Rectangle<int> label;
    juce::Justification justification;
    const char* otherText;
    juce::Rectangle<int> other;
    const char* reported; // what the check must say, or nothing for a scene that reads well
    float margin = 0.0f;  // for a value: how far its ink stays in from a tall disc's sides
};
} // namespace

// Texts keep apart on every side: from each other, from a frame's line and from the edge of a knob's
// disc, and lines offset by less than half a glyph read as one.
TEST (TextFitScene, TextsKeepClearOnEverySide)
{
    // At 15 px, a label's ink lies about 4 to 16 px down its 20 px; "Number" is about 50 px wide.
    const auto left = juce::Justification::centredLeft, right = juce::Justification::centredRight;
    const SceneCase cases[] = {
        {"a label a pixel under another",
         Beside::label,
         "Channel",
         {10, 10, 80, 20},
         left,
         "Number",
         {10, 22, 80, 20},
         "runs into"},
        {"a label a line under another",
         Beside::label,
         "Channel",
         {10, 10, 80, 20},
         left,
         "Number",
         {10, 34, 80, 20},
         ""},
        {"a label beside another, a third of a line lower",
         Beside::label,
         "Number",
         {10, 10, 55, 20},
         left,
         "TYPE",
         {68, 18, 60, 20},
         "runs into"},
        {"a label beside another on the same line",
         Beside::label,
         "Number",
         {10, 10, 55, 20},
         left,
         "TYPE",
         {68, 10, 60, 20},
         ""},
        {"a label far beside another, a third of a line lower",
         Beside::label,
         "Number",
         {10, 10, 55, 20},
         left,
         "TYPE",
         {90, 18, 60, 20},
         ""},
        {"a caption on a frame's bottom line",
         Beside::frame,
         "Auto Shutdown",
         {20, 41, 120, 20},
         left,
         "",
         {0, 0, 200, 60},
         "runs over the frame border"},
        {"a caption on a frame's side line",
         Beside::frame,
         "Auto Shutdown",
         {60, 20, 136, 20},
         right,
         "",
         {0, 0, 200, 60},
         "runs over the frame border"},
        {"a caption inside a frame", Beside::frame, "Auto Shutdown", {20, 20, 120, 20}, left, "", {0, 0, 200, 60}, ""},
        {"a value half a pixel in from its disc's sides",
         Beside::knob,
         "Internal",
         {},
         left,
         "",
         {0, 60, 160, 160},
         "runs off its disc",
         0.5f},
        {"a value three pixels in from its disc's sides",
         Beside::knob,
         "Internal",
         {},
         left,
         "",
         {0, 60, 160, 160},
         "",
         3.0f},
    };
    // In the program's own typeface, whichever look an earlier test left as the default.
    auto pageLook = std::make_unique<PageFontLookAndFeel>();
    DiscLook discLook;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Component root;
        root.setSize (300, 300);
        juce::Label label ("label", c.text), other ("other", c.otherText);
        juce::ImageComponent picture ("picture");
        juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        juce::Component* beside = &other;
        if (c.beside == Beside::frame)
        {
            picture.setImage (framedPicture (c.other.getWidth(), c.other.getHeight()),
                              juce::RectanglePlacement::stretchToFit);
            beside = &picture;
        }
        else if (c.beside == Beside::knob)
        {
            beside = &knob;
        }
        root.addAndMakeVisible (beside);
        beside->setBounds (c.other);
        for (auto* l : {&label, &other})
        {
            l->setFont (juce::Font (15.0f));
            l->setBorderSize ({});
            l->setJustificationType (l == &label ? c.justification : left);
            l->setMinimumHorizontalScale (1.0f);
        }
        if (c.beside == Beside::knob)
            label.setLookAndFeel (&discLook);
        root.addAndMakeVisible (label);
        label.setBounds (c.label);
        if (c.beside == Beside::knob)
        {
            // A disc much taller than the text, so that its sides run straight along the glyphs.
            const auto width = juce::roundToInt (inkOf (c.text, label.getFont()).getWidth() + 2.0f * c.margin);
            label.setBounds (c.other.withSizeKeepingCentre (width, 200));
        }

        const auto said = describe (findTextFitProblems (root));
        if (juce::String (c.reported).isEmpty())
            EXPECT_TRUE (said.isEmpty()) << said;
        else
            EXPECT_TRUE (said.contains (c.reported)) << said;
        label.setLookAndFeel (nullptr);
    }
    // Later tests find their fonts through whatever look they make the default.
    pageLook.reset();
    juce::Typeface::clearTypefaceCache();
}

// A caption drawn much smaller than the two beside it on its row is reported by both checks, unless
// its text fills its box: a larger font would not fit there.
TEST (TextFitScene, ASmallCaptionOnARowIsAProblemUnlessItFillsItsBox)
{
    auto pageLook = std::make_unique<PageFontLookAndFeel>();
    const juce::Font large (15.0f), small (10.0f);
    const auto text = juce::String ("CC Number");
    const int filled = (int)std::ceil (small.getStringWidthFloat (text)) + 1;
    struct Case
    {
        const char* what;
        int smallWidth;
        bool reported;
    };
    const Case cases[] = {{"in a box wider than its text", filled + 40, true}, {"filling its box", filled, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::Component root;
        root.setSize (400, 60);
        juce::Label first ("first", "Channel"), second ("second", "Channel"), third ("third", text);
        std::array<juce::ImageButton, 3> buttons;
        int x = 10;
        for (auto* l : {&first, &second, &third})
        {
            const bool isSmall = l == &third;
            root.addAndMakeVisible (l);
            l->setFont (isSmall ? small : large);
            l->setBorderSize ({});
            l->setMinimumHorizontalScale (1.0f);
            l->setBounds (x, 20, isSmall ? c.smallWidth : 70, 20);
            // A step button a little to the right of each caption makes the three a row of captions.
            auto& b = buttons[(size_t)(l == &first ? 0 : l == &second ? 1 : 2)];
            root.addAndMakeVisible (b);
            b.setBounds (l->getRight() + 8, 20, 14, 20);
            x = b.getRight() + 8;
        }
        const auto fit = describe (findTextFitProblems (root));
        const auto rows = describe (findCaptionRowProblems (root, 0.85f));
        EXPECT_EQ (fit.contains ("of the font of the texts beside it"), c.reported) << fit;
        EXPECT_EQ (rows.contains ("on its row"), c.reported) << rows;
    }
    pageLook.reset();
    juce::Typeface::clearTypefaceCache();
}

// The ends named under the Wren B's and Midge's knobs keep clear of their rings and end marks, and no
// step button's picture comes up against another's (the Wren A's knobs stand close together), at the
// start size and maximised.
TEST_F (AppFixture, EndLabelsAndStepButtonsStandClear)
{
    struct Size
    {
        const char* name;
        int width, height;
    };
    constexpr Size sizes[] = {{"start", 1050, 580}, {"maximised", 1900, 1050}};
    struct Page
    {
        Shown shown;
        float ringGap; // 0: the page's ends are not looked at
    };
    constexpr Page pages[] = {{{"Wren B", DeviceModel::wrenB, ""}, 2.0f},
                              {{"Midge", DeviceModel::midge, ""}, 2.0f},
                              {{"Wren A", DeviceModel::wrenA, ""}, 0.0f}};
    auto& m = makeMain();
    for (const auto& [shown, ringGap] : pages)
    {
        m.setSize (designWidth, designHeight);
        choose (shown.model);
        for (const auto& size : sizes)
        {
            SCOPED_TRACE (juce::String (shown.name) + ", " + size.name);
            m.setSize (size.width, size.height);
            ASSERT_TRUE (pumpUntilIdle());
            const auto problems = findCrowdedParts (m, ringGap, 1.5f);
            EXPECT_TRUE (problems.empty()) << describe (problems);
        }
    }
}
