#include "AppFixture.h"
#include "TextFit.h"

#include "Main/Link/DeviceModel.h"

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
    {"Midge+", DeviceModel::midgePlus, ""},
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

// Every text of the frame and of each page reads whole, at the design size and at twice that, in
// both languages: nothing cut, shortened or squeezed hard, and no text running into another. The
// settings panel is looked at over the last page.
TEST_F (AppFixture, EveryTextShowsWholeAndApart)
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
        for (const int times : {1, 2})
        {
            m.setSize (designWidth * times, designHeight * times);
            for (const auto& shown : shownPages)
            {
                SCOPED_TRACE (juce::String (shown.name) + ", " + language.name + ", " + juce::String (times) + "x");
                m.devicePidText = shown.pidText;
                choose (shown.model);
                expectTextsFit();
            }

            SCOPED_TRACE (juce::String ("settings, ") + language.name + ", " + juce::String (times) + "x");
            m.menuButton.triggerClick();
            ASSERT_TRUE (pumpUntil ([&] { return settled() && panel.isPanelShowing(); }));
            expectTextsFit();
            m.hideSidePanel();
            ASSERT_TRUE (pumpUntil ([&] { return settled() && !panel.isVisible(); }));
        }
    }
}
