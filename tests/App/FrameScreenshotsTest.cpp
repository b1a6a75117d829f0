#include "AppFixture.h"

#include "Link/DeviceModel.h"

#include <functional>
#include <string_view>

namespace
{
struct Language
{
    const char* name;
    const char* file;
};

struct Size
{
    const char* name;
    int width, height;
};

// Every shown text of the frame's own labels and buttons (the pages aside) fits its place at its font,
// as the framework draws it: squeezed sideways no further than its minimum scale, on as many lines as
// the height takes.
void expectFrameTextsFit (juce::Component& c)
{
    for (auto* child : c.getChildren())
    {
        if (!child->isVisible() || dynamic_cast<EditorPage*> (child) != nullptr)
            continue;
        juce::String text;
        juce::Font font;
        juce::Rectangle<int> area;
        float minimumScale = juce::Font::getDefaultMinimumHorizontalScaleFactor();
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            text = label->getText();
            font = label->getLookAndFeel().getLabelFont (*label);
            area = label->getBorderSize().subtractedFrom (label->getLocalBounds());
            if (label->getMinimumHorizontalScale() > 0.0f)
                minimumScale = label->getMinimumHorizontalScale();
        }
        else if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            text = button->getButtonText();
            font = button->getLookAndFeel().getTextButtonFont (*button, button->getHeight());
            const int indent = juce::jmin (juce::roundToInt (font.getHeight() * 0.6f),
                                           2 + juce::jmin (button->getHeight(), button->getWidth()) / 4);
            area = button->getLocalBounds().reduced (indent, juce::jmin (4, button->proportionOfHeight (0.3f)));
        }
        if (text.isNotEmpty())
        {
            const int lines = juce::jmax (1, (int)((float)area.getHeight() / font.getHeight()));
            EXPECT_LE (font.getStringWidthFloat (text) * minimumScale, (float)(area.getWidth() * lines) + 0.5f) << text;
            EXPECT_LE (font.getHeight(), (float)area.getHeight() + 0.5f) << text;
        }
        expectFrameTextsFit (*child);
    }
}

// The start size, and the content of a window maximised on a 1920 x 1080 screen.
constexpr Size sizes[] = {{"start", 1050, 580}, {"maximised", 1900, 1050}};
constexpr Language languages[] = {{"en", "translate_ES.zelt"}, {"zh", "translate.zelt"}};
} // namespace

namespace
{
// A language at a size per test, so that they run side by side.
class FrameScreenshots : public AppFixture, public ::testing::WithParamInterface<std::pair<Language, Size>>
{
};

std::string languageAndSize (const ::testing::TestParamInfo<std::pair<Language, Size>>& info)
{
    return std::string (info.param.first.name) + "_" + info.param.second.name;
}

std::vector<std::pair<Language, Size>> languagesAndSizes()
{
    std::vector<std::pair<Language, Size>> all;
    for (auto& language : languages)
        for (auto& size : sizes)
            all.emplace_back (language, size);
    return all;
}
} // namespace

// The frame as a user sees it, in both languages at the start size and maximised, for a person to
// look at: with no controller, with each family's page, and with the settings panel open.
TEST_P (FrameScreenshots, InBothLanguagesAndSizes)
{
    const auto& [language, size] = GetParam();
    auto& m = makeMain();
    auto& panel = m.getSidePanel();
    auto openAndCloseThePanel = [&] (const std::function<void()>& whileOpen)
    {
        insideOf (m).menuButton().triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return !juce::Desktop::getInstance().getAnimator().isAnimating (&panel); }));
        whileOpen();
        m.hideSidePanel();
        ASSERT_TRUE (pumpUntil (
            [&] { return !juce::Desktop::getInstance().getAnimator().isAnimating (&panel) && !panel.isVisible(); }));
    };
    // Each but the first comes where the one before it ended: on the Kestrel's page, the panel closed.
    if (std::string_view (language.name) != languages[0].name || std::string_view (size.name) != sizes[0].name)
    {
        insideOf (m).devicePidText() = "6daa";
        choose (DeviceModel::kestrel);
        openAndCloseThePanel ([] {});
    }
    m.setLanguageFile (program.folder.getChildFile (language.file));
    m.setSize (size.width, size.height);
    auto save = [&] (const char* what)
    {
        ASSERT_TRUE (pumpUntilIdle());
        SCOPED_TRACE (juce::String (what) + " " + language.name + " " + size.name);
        expectFrameTextsFit (m);
        const auto name = juce::String ("frame-") + what + "-" + language.name + "-" + size.name + ".png";
        EXPECT_TRUE (saveTestPng (m.createComponentSnapshot (m.getLocalBounds()), name)) << name;
    };

    choose (0);
    save ("no-device");

    const std::pair<int, const char*> pages[] = {{DeviceModel::heronA, "heron"},
                                                 {DeviceModel::wrenA, "wren-a"},
                                                 {DeviceModel::wrenB, "wren-b"},
                                                 {DeviceModel::midge, "midge"},
                                                 {DeviceModel::pipit, "pipit"}};
    for (auto [id, page] : pages)
    {
        choose (id);
        save (page);
    }

    insideOf (m).devicePidText() = "6daa";
    choose (DeviceModel::kestrel);
    save ("kestrel");
    openAndCloseThePanel ([&] { save ("settings"); });
}

INSTANTIATE_TEST_SUITE_P (EveryOne, FrameScreenshots, ::testing::ValuesIn (languagesAndSizes()), languageAndSize);
