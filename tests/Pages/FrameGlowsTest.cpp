#include <gtest/gtest.h>

#include "MessagePump.h"
#include "Pages/Heron/Heron_MainControl.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

#include <map>

// Choosing an outline on the frame's device picture selects its section, lights the glow the frame
// keeps for it and darkens every other glow the page knows of, hover copies included where the page
// names them. Every glow starts lit, as the pointer's hover may have left it.
namespace
{
struct GlowCase
{
    const char* outline;
    std::vector<const char*> lit, dark;
};

template <typename Page> void checkGlows (const GlowCase& c)
{
    SCOPED_TRACE (c.outline);
    TempFolder program;
    Region::setForTesting ("US");
    AppPaths::setProgramFolderForTesting (program.folder);
    SimplePageContext context;
    context.language = juce::File ("/opt/korvalis/translate_ES.zelt");
    {
        Page page (context);
        std::map<juce::String, std::unique_ptr<juce::Component>> glows;
        page.connectFrameGlows (
            [&] (const juce::String& name)
            {
                auto& glow = glows[name];
                if (glow == nullptr)
                {
                    glow = std::make_unique<juce::Component>();
                    glow->setVisible (true);
                }
                return juce::Array<juce::Component*>{glow.get()};
            });
        ASSERT_TRUE (page.selectSectionByOutline (c.outline));
        EXPECT_TRUE (page.isSectionSelected (c.outline));
        for (const auto* names : {&c.lit, &c.dark})
            for (auto* name : *names)
            {
                ASSERT_EQ (glows.count (name), 1u) << "the page never asked for " << name;
                EXPECT_EQ (glows[name]->isVisible(), names == &c.lit) << name;
            }
        page.connectFrameGlows (nullptr); // the glows go before the page
    }
    Region::setForTesting ({});
    AppPaths::setProgramFolderForTesting ({});
}
} // namespace

TEST (FrameGlows, AnOutlineLightsItsSectionsGlowAlone)
{
    checkGlows<Midge_MainControl> ({"midgeOne_joystickLine",
                                    {"midgeOne_joystick100"},
                                    {"midgeOne_joystick50", "midgeOne_keyboard50", "midgeOne_keyboard100",
                                     "midge_transport50", "midge_transport100"}});
    checkGlows<WrenB_MainControl> (
        {"TouchLine", {"TouchPad100"}, {"TouchPad50", "TransportLeft50", "TransportLeft100", "keyboard100"}});
    // The Heron's glows carry their outline's name.
    checkGlows<Heron_MainControl> (
        {"Heron_KnobsLine", {"Heron_KnobsLine"}, {"Heron_KeyboardLine", "Heron_WheelsLine", "Heron_PadLine"}});
}

// The Wren A's outlines select their section on the page and leave the frame's glows as the pointer's
// hover left them: a press lights none and darkens none.
TEST (FrameGlows, AWrenAOutlineSelectsWithoutTouchingTheGlows)
{
    TempFolder program;
    Region::setForTesting ("US");
    AppPaths::setProgramFolderForTesting (program.folder);
    SimplePageContext context;
    context.language = juce::File ("/opt/korvalis/translate_ES.zelt");
    {
        WrenA_MainControl page (context);
        std::map<juce::String, std::unique_ptr<juce::Component>> glows;
        const char* const names[] = {"WrenA_Keyboard100", "WrenA_Knobs100", "WrenA_Touch100",
                                     "WrenA_Transp100",   "WrenA_Pad100",   "WrenA_Arp100"};
        for (auto* name : names)
            glows[name] = std::make_unique<juce::Component>();
        page.connectFrameGlows (
            [&] (const juce::String& name)
            {
                auto found = glows.find (name);
                return found == glows.end() ? juce::Array<juce::Component*>{}
                                            : juce::Array<juce::Component*>{found->second.get()};
            });
        // The hover lit the keyboard's glow and an earlier selection the knobs'; the pad's is dark.
        glows["WrenA_Keyboard100"]->setVisible (true);
        glows["WrenA_Knobs100"]->setVisible (true);
        for (auto* outline : {"WrenA_KeyboardLine", "WrenA_PadLine"})
        {
            SCOPED_TRACE (outline);
            ASSERT_TRUE (page.selectSectionByOutline (outline));
            EXPECT_TRUE (page.isSectionSelected (outline));
            for (auto* name : names)
                EXPECT_EQ (glows[name]->isVisible(),
                           juce::String (name) == "WrenA_Keyboard100" || juce::String (name) == "WrenA_Knobs100")
                    << name;
        }
        EXPECT_TRUE (page.isHighlighted (WrenA_MainControl::Panel::pad));
        EXPECT_FALSE (page.isHighlighted (WrenA_MainControl::Panel::keyboard));
        page.connectFrameGlows (nullptr);
    }
    Region::setForTesting ({});
    AppPaths::setProgramFolderForTesting ({});
}
