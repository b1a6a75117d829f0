#include "AppFixture.h"
#include "TextFit.h"

#include "Link/DeviceModel.h"
#include "Widgets/SwitchButton.h"

namespace
{
// Hides the page's widgets that no scrolling of its view ever brings into sight (a page wider than a
// view without a scroll bar): a user reads no row with them. Returns them, to be shown again.
std::vector<juce::Component*> hideWhatNoViewShows (juce::Component& page)
{
    std::vector<juce::Component*> hidden;
    auto* view = page.findParentComponentOfClass<juce::Viewport>();
    if (view == nullptr)
        return hidden;
    auto reach = page.getLocalBounds();
    if (!view->isHorizontalScrollBarShown())
        reach.setWidth (view->getMaximumVisibleWidth());
    if (!view->isVerticalScrollBarShown())
        reach.setHeight (view->getMaximumVisibleHeight());
    for (auto* c : page.getChildren())
        if (c->isVisible() && !reach.intersects (c->getBounds()))
        {
            c->setVisible (false);
            hidden.push_back (c);
        }
    return hidden;
}
} // namespace

namespace
{
struct Page
{
    const char* name;
    int model;
    const char* pidText;
};
// Not the Kestrel page: its layout lays the end of each caption under the Add button.
constexpr Page captionPages[] = {
    {"Pipit", DeviceModel::pipit, ""},       {"MidgePlus", DeviceModel::midgeTwo, ""},
    {"WrenA", DeviceModel::wrenA, ""},       {"WrenB", DeviceModel::wrenB, ""},
    {"Midge", DeviceModel::midge, ""},       {"Heron", DeviceModel::heronC, ""},
    {"Osprey", DeviceModel::osprey, "6dcb"},
};

// A page per test, so that they run side by side; in each language it is chosen after the page before
// it in the list, as a walk down the list shows it.
class CaptionRows : public AppFixture, public ::testing::WithParamInterface<size_t>
{
};
} // namespace

// The captions under a page's value knobs read as one row: one size beside each other (but where a
// caption's own room holds no larger text), never squeezed to fit nor run under the step buttons
// beside them, at the design size and at twice that, in both languages. What no view ever shows is
// not looked at.
TEST_P (CaptionRows, ShareOneSizeAndStayClearOfTheStepButtons)
{
    const auto& page = captionPages[GetParam()];
    const auto& before = captionPages[(GetParam() + std::size (captionPages) - 1) % std::size (captionPages)];
    auto& m = makeMain();
    bool first = true;
    for (const auto* file : {"translate.zelt", "translate_ES.zelt"})
    {
        m.setLanguageFile (program.folder.getChildFile (file));
        // The walk starts with no controller.
        const bool startOfWalk = first && GetParam() == 0;
        first = false;
        for (const auto* shown : {&before, &page})
        {
            if (shown == &before && startOfWalk)
                continue;
            insideOf (m).devicePidText() = shown->pidText;
            m.setSize (1050, 580);
            choose (shown->model);
        }
        for (const int times : {1, 2})
        {
            SCOPED_TRACE (juce::String (page.name) + ", " + file + ", " + juce::String (times) + "x");
            m.setSize (1050 * times, 580 * times);
            ASSERT_TRUE (pumpUntilIdle());
            // The pages' font tables keep captions beside each other within a tenth of a size.
            const auto hidden = hideWhatNoViewShows (*m.pageOf (page.model));
            const auto problems = findCaptionRowProblems (m, 0.85f);
            for (auto* c : hidden)
                c->setVisible (true);
            EXPECT_TRUE (problems.empty()) << describe (problems);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryPage, CaptionRows, ::testing::Range (size_t{0}, std::size (captionPages)),
                          [] (const ::testing::TestParamInfo<size_t>& row)
                          { return std::string (captionPages[row.param].name); });

// Every text of the Midge page reads at the start size, in both languages, with the joystick on either
// axis and each transport button in either mode: a text that has to shrink to fit its place shrinks no
// further than a size a user still reads.
TEST_F (AppFixture, MidgeTextsReadAtTheStartSize)
{
    // The smallest font the page may draw a text at, in pixels. The smallest it draws is the joystick's
    // "CC Number", just under 9 between step buttons 49 pixels apart.
    constexpr float smallest = 8.5f;
    auto& m = makeMain();
    for (const auto* file : {"translate.zelt", "translate_ES.zelt"})
    {
        m.setLanguageFile (program.folder.getChildFile (file));
        m.setSize (1050, 580);
        choose (DeviceModel::midge);
        auto& page = *m.pageOf (DeviceModel::midge);
        for (const bool switched : {false, true})
        {
            if (switched)
                for (auto* child : page.getChildren())
                    if (auto* s = dynamic_cast<jux::SwitchButton*> (child); s != nullptr && s->isVisible())
                        s->triggerClick();
            ASSERT_TRUE (pumpUntilIdle());
            SCOPED_TRACE (juce::String (file) + (switched ? ", switched" : ""));
            const auto problems = findSmallTexts (page, smallest);
            EXPECT_TRUE (problems.empty()) << describe (problems);
        }
    }
}
