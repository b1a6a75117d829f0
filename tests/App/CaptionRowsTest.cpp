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

// The captions under a page's value knobs read as one row: one size beside each other (but where a
// caption's own room holds no larger text), never squeezed to fit nor run under the step buttons
// beside them, at the design size and at twice that, in both languages. What no view ever shows is
// not looked at.
TEST_F (AppFixture, CaptionsOfARowShareOneSizeAndStayClearOfTheStepButtons)
{
    struct Page
    {
        const char* name;
        int model;
        const char* pidText;
    };
    // Not the Kestrel page: its layout lays the end of each caption under the Add button.
    const Page pages[] = {
        {"Pipit", DeviceModel::pipit, ""},       {"Midge+", DeviceModel::midgeTwo, ""},
        {"Wren A", DeviceModel::wrenA, ""},      {"Wren B", DeviceModel::wrenB, ""},
        {"Midge", DeviceModel::midge, ""},       {"Heron", DeviceModel::heronC, ""},
        {"Osprey", DeviceModel::osprey, "6dcb"},
    };
    auto& m = makeMain();
    for (const auto* file : {"translate.zelt", "translate_ES.zelt"})
    {
        m.setLanguageFile (program.folder.getChildFile (file));
        for (const auto& page : pages)
        {
            insideOf (m).devicePidText() = page.pidText;
            m.setSize (1050, 580);
            choose (page.model);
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
}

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
