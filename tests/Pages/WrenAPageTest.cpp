#include <gtest/gtest.h>

#include "MessagePump.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

namespace
{
using Section = WrenA_MainControl::Section;
using Switch = WrenA_MainControl::Switch;
using Panel = WrenA_MainControl::Panel;

class WrenAPage : public ::testing::TestWithParam<bool>
{
protected:
    WrenAPage()
    {
        Region::setForTesting (GetParam() ? "CN" : "US");
        AppPaths::setProgramFolderForTesting (programFolder.folder);
        if (GetParam())
            programFolder.folder.getChildFile ("translate.zelt")
                .replaceWithText (juce::String::fromUTF8 ("language: Chinese\ncountries: cn\n"
                                                          "\"Channe1\" = \"\xe9\x80\x9a\xe9\x81\x93\"\n"));
        context.language = juce::File (GetParam() ? "/opt/korvalis/translate.zelt" : "/opt/korvalis/translate_ES.zelt");
        page = std::make_unique<WrenA_MainControl> (context);
        page->setSize (1050, 725);
    }
    ~WrenAPage() override
    {
        page.reset();
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }

    juce::String text (Section s, int row) { return page->rows (s).values[row]->getText(); }
    bool shown (Section s, int row) { return page->rows (s).sliders[row]->isVisible(); }

    TempFolder programFolder;
    SimplePageContext context;
    std::unique_ptr<WrenA_MainControl> page;
};
} // namespace

// A new page shows what its block holds: what Send would send is what the user sees.
TEST_P (WrenAPage, ANewPageShowsItsBlock)
{
    using namespace WrenARows;
    WrenABlock start;
    WrenALogic::writeStart (start);
    EXPECT_EQ (page->block, start);
    EXPECT_EQ (text (Section::keyboard, keyboardChannelRow), "1");
    EXPECT_EQ (text (Section::controller, inputChannelRow), "Omni");
    EXPECT_EQ (text (Section::arp, tempoRow), "32");
    EXPECT_EQ (text (Section::arp, swingRow), "51");
    EXPECT_EQ (text (Section::cv, octaveRow), "-1");
    EXPECT_EQ (text (Section::pad, padNumberRow), "C#-1");
    EXPECT_EQ (page->curveButton().getButtonText(), "Linear");
    struct Ends
    {
        Section section;
        int row;
        const char *low, *high;
    };
    const Ends ends[] = {{Section::cv, noteRow, "c", "8"},
                         {Section::cv, octaveRow, "-2", "8"},
                         {Section::cv, bendRangeRow, "1", "24"},
                         {Section::controller, inputChannelRow, "Omni", "16"}};
    for (const auto& e : ends)
    {
        EXPECT_EQ (page->rangeLabel (e.section, e.row, false).getText(), e.low) << e.row;
        EXPECT_EQ (page->rangeLabel (e.section, e.row, true).getText(), e.high) << e.row;
    }
    for (int t = 0; t < 3; ++t)
    {
        EXPECT_TRUE (shown (Section::transport, transportRow (t, transportCommand)));
        EXPECT_FALSE (shown (Section::transport, transportRow (t, transportNumber)));
        EXPECT_FALSE (page->switchButton (WrenALogic::transportType (t)).isVisible());
    }
    EXPECT_TRUE (shown (Section::touch, touchModNumber));
    EXPECT_FALSE (shown (Section::touch, touchPitchNumber));
    for (int p = 0; p < WrenAPictures::panelCount; ++p)
        EXPECT_FALSE (page->isHighlighted ((Panel)p));

    // The section pictures in the page's language, told apart by their own sizes.
    const auto touch = Pictures::sizeOf (Pictures::nameOf (page->sectionImage (Panel::touch, false)));
    EXPECT_EQ (touch.x, GetParam() ? 1538 : 1404);
    EXPECT_EQ (touch.y, GetParam() ? 375 : 369);
    EXPECT_EQ (page->rows (Section::keyboard).captions[keyboardChannelRow]->getText(),
               GetParam() ? juce::String::fromUTF8 ("\xe9\x80\x9a\xe9\x81\x93") : juce::String ("Channel"));
}

// Two refreshes before the message loop runs leave what one leaves: switches take their state
// directly, so no queued click can turn one twice.
TEST_P (WrenAPage, RefreshingTwiceIsRefreshingOnce)
{
    WrenABlock dump;
    WrenALogic::writeStart (dump);
    for (auto [i, v] :
         std::vector<std::pair<int, int>>{{77, 0}, {84, 1}, {89, 1}, {104, 0}, {107, 1}, {108, 0}, {12, 0}})
        dump.set (i, v);

    page->block = dump;
    page->refreshPageFromData();
    pumpUntilIdle();
    const auto once = page->block;
    std::array<bool, WrenALogic::switchCount> onceStates{};
    for (int i = 0; i < WrenALogic::switchCount; ++i)
        onceStates[(size_t)i] = page->switchButton ((Switch)i).getToggleState();

    page->block = dump;
    page->refreshPageFromData();
    page->refreshPageFromData();
    pumpUntilIdle();
    EXPECT_EQ (page->block, once);
    EXPECT_EQ (page->block, dump);
    for (int i = 0; i < WrenALogic::switchCount; ++i)
        EXPECT_EQ (page->switchButton ((Switch)i).getToggleState(), onceStates[(size_t)i]) << "switch " << i;
    EXPECT_TRUE (page->switchButton (Switch::playMode).getToggleState());
    EXPECT_TRUE (shown (Section::transport, WrenARows::transportRow (0, WrenARows::transportNumber)));
    EXPECT_TRUE (shown (Section::touch, WrenARows::touchPitchNumber));
}

// Row buttons that share a look step their own row; a value change selects its section.
TEST_P (WrenAPage, StepButtonsAndSwitchesEditTheirOwnRow)
{
    using namespace WrenARows;
    const auto before = page->block;
    page->rows (Section::knob).addButtons[4]->triggerClick(); // K3's number
    pumpUntilIdle();
    EXPECT_EQ (page->block.get (7), 2);
    EXPECT_EQ (page->block.get (3), before.get (3));
    EXPECT_TRUE (page->isHighlighted (Panel::knob));

    // The bank switch chooses the upper bank's first pad, whose note the pad rows then edit.
    page->block.set (21, 64);
    page->rows (Section::pad).sliders[padSelectorRow]->setValue (3, juce::sendNotificationSync);
    page->switchButton (Switch::padBank).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (text (Section::pad, padSelectorRow), "PAD9");
    EXPECT_EQ (page->rangeLabel (Section::pad, padSelectorRow, false).getText(), "9");
    EXPECT_EQ (page->rangeLabel (Section::pad, padSelectorRow, true).getText(), "16");
    EXPECT_EQ (text (Section::pad, padNumberRow), "E4");

    // Controller mode: the same pad's record; the third switch is its button type.
    page->switchButton (Switch::padType).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (page->rows (Section::pad).captions[padNumberRow]->getText(), "CC Number");
    page->switchButton (Switch::padThird).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (page->block.get (31 + 3 * 8), 1);
    EXPECT_EQ (page->block.get (12), before.get (12));

    // STOP to CC shows its number and channel and hides its command.
    page->switchButton (Switch::stopMode).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (page->block.get (81), 0);
    EXPECT_TRUE (shown (Section::transport, transportRow (1, transportNumber)));
    EXPECT_FALSE (shown (Section::transport, transportRow (1, transportCommand)));
    EXPECT_TRUE (page->switchButton (WrenALogic::transportType (1)).isVisible());
}

INSTANTIATE_TEST_SUITE_P (Languages, WrenAPage, ::testing::Values (false, true));

// A press anywhere on a section's widgets selects it; the sections with a glow over the device picture
// light theirs, the CV and controller sections leave the one lit.
TEST_P (WrenAPage, PressingAWidgetSelectsItsSection)
{
    juce::Component knobGlow, padGlow;
    page->connectFrameGlows (
        [&] (const juce::String& name)
        {
            juce::Array<juce::Component*> found;
            if (name == "WrenA_Knobs100")
                found.add (&knobGlow);
            if (name == "WrenA_Pad100")
                found.add (&padGlow);
            return found;
        });
    auto press = [this] (juce::Component& c)
    {
        const auto now = juce::Time::getCurrentTime();
        page->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {1.0f, 1.0f}, {}, 0.0f,
                                           0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, {1.0f, 1.0f}, now, 1, false));
    };

    press (*page->rows (Section::knob).captions[3]);
    EXPECT_TRUE (page->isHighlighted (Panel::knob));
    EXPECT_TRUE (knobGlow.isVisible());
    EXPECT_FALSE (padGlow.isVisible());

    press (page->switchOffLabel (Switch::padBank));
    EXPECT_TRUE (page->isHighlighted (Panel::pad));
    EXPECT_FALSE (page->isHighlighted (Panel::knob));
    EXPECT_TRUE (padGlow.isVisible());
    EXPECT_FALSE (knobGlow.isVisible());

    press (*page->rows (Section::cv).values[WrenARows::noteRow]);
    EXPECT_TRUE (page->isHighlighted (Panel::cv));
    EXPECT_FALSE (page->isHighlighted (Panel::pad));
    EXPECT_TRUE (padGlow.isVisible());

    // The clock source belongs to the arpeggiator.
    press (page->switchButton (Switch::clockSource));
    EXPECT_TRUE (page->isHighlighted (Panel::arp));

    // The empty strips along the left edge and between the rows of sections lie in front of all and
    // select the keyboard.
    for (int i = 0; i < 4; ++i)
    {
        auto& strip = page->stripLabel (i);
        press (page->switchButton (Switch::clockSource));
        ASSERT_TRUE (strip.isVisible());
        EXPECT_EQ (page->getIndexOfChildComponent (&strip), page->getNumChildComponents() - 4 + i);
        EXPECT_TRUE (strip.getText().isEmpty());
        press (strip);
        EXPECT_TRUE (page->isHighlighted (Panel::keyboard)) << i;
        EXPECT_FALSE (page->isHighlighted (Panel::arp)) << i;
    }
    const auto pageArea = page->getLocalBounds().toFloat();
    const juce::Rectangle<float> stripPlaces[] = {{0.002f, 0.0251f, 0.0169f, 0.966f},
                                                  {0.017f, 0.2351f, 0.966f, 0.0169f},
                                                  {0.017f, 0.5401f, 0.966f, 0.0169f},
                                                  {0.017f, 0.7471f, 0.966f, 0.019f}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (page->stripLabel (i).getBounds(),
                   stripPlaces[i]
                       .transformedBy (juce::AffineTransform::scale (pageArea.getWidth(), pageArea.getHeight()))
                       .toNearestInt())
            << i;
    EXPECT_TRUE (page->selectSectionByOutline ("WrenA_TouchLine"));
    EXPECT_TRUE (page->isSectionSelected ("WrenA_TouchLine"));
    EXPECT_FALSE (page->selectSectionByOutline ("KeyboardLine"));
}

// The wheel over a value label steps it once, however many listeners hear the turn.
TEST_P (WrenAPage, TheWheelStepsAValueOnce)
{
    auto& label = *page->rows (Section::arp).values[WrenARows::tempoRow];
    juce::MouseWheelDetails up{};
    up.deltaY = 0.2f;
    const auto now = juce::Time::getCurrentTime();
    juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                        0.0f, &label, &label, now, {2.0f, 2.0f}, now, 1, false);
    label.mouseWheelMove (e, up); // the label hands the turn to the page as its parent
    page->mouseWheelMove (e, up); // and the page hears it as the label's listener
    EXPECT_EQ (page->block.get (98), 33);
    EXPECT_EQ (label.getText(), "33");
}
