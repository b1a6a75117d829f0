#include <gtest/gtest.h>

#include "MessagePump.h"
#include "RecordingPrompts.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

namespace
{
template <typename Page> class StandalonePage
{
public:
    StandalonePage()
    {
        Region::setForTesting ("US");
        AppPaths::setProgramFolderForTesting (programFolder.folder);
        context.language = juce::File ("/opt/korvalis/translate_ES.zelt");
        page = std::make_unique<Page> (context);
        page->setSize (1260, 370);
    }
    ~StandalonePage()
    {
        page.reset();
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
    }

    void press (juce::Component& c)
    {
        const auto now = juce::Time::getCurrentTime();
        page->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f,
                                           0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, {2.0f, 2.0f}, now, 1, false));
    }

    TempFolder programFolder;
    SimplePageContext context;
    std::unique_ptr<Page> page;
};
} // namespace

// A press on any widget of a section selects that section; a value edit selects its own.
TEST (WrenBPage, PressesAndEditsSelectTheirSection)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    using Panel = WrenB_MainControl::Panel;
    using Section = WrenB_MainControl::Section;
    EXPECT_TRUE (page.isHighlighted (Panel::knobs));

    struct Case
    {
        juce::Component* pressed;
        Panel selected;
    };
    const Case cases[] = {
        {page.rows (Section::touch).captions[0], Panel::touch},
        {&page.switchOf (WrenB_MainControl::Switch::touchPadXY).button, Panel::touch},
        {&page.tempoField(), Panel::arpeggio},
        {&page.comboOf (WrenB_MainControl::Combo::rate), Panel::arpeggio},
        {&page.curveButton(), Panel::keyboard},
        {page.rows (Section::transport).values[0], Panel::transport},
        {page.rows (Section::knobs).addButtons[3], Panel::knobs},
    };
    for (const auto& c : cases)
    {
        p.press (*c.pressed);
        for (int panel = 0; panel < WrenBPictures::panelCount; ++panel)
            EXPECT_EQ (page.isHighlighted ((Panel)panel), (Panel)panel == c.selected) << c.pressed->getName();
    }

    page.rows (Section::keyboard).sliders[0]->setValue (4, juce::sendNotificationSync);
    EXPECT_TRUE (page.isHighlighted (Panel::keyboard));
    EXPECT_EQ (page.block.get (46), 4);
}

// Typed tempos outside 30-300 bring up the warning and change nothing; the steppers stop at the ends.
TEST (WrenBPage, TempoFieldTakesOnlyTempos)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    auto& prompts = RecordingPrompts::instance();
    prompts.clear();

    page.tempoField().setText ("0120", juce::sendNotificationSync);
    EXPECT_EQ (page.tempoField().getText(), "120");
    EXPECT_EQ (page.block.get (56), 120);
    for (auto text : {"301", "29", "12a", "", "4294967326"})
    {
        page.tempoField().setText (text, juce::sendNotificationSync);
        EXPECT_EQ (page.tempoField().getText(), "30") << text;
        EXPECT_EQ (page.block.get (56), 120) << text;
    }
    EXPECT_EQ (prompts.countText ("Please enter a value for '30 - 300'"), 5);

    page.tempoButton (-1).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (page.tempoField().getText(), "30");
    page.tempoField().setText ("127", juce::sendNotificationSync);
    page.tempoButton (1).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (page.tempoField().getText(), "128");
    EXPECT_EQ (page.block.get (56), 0);
    EXPECT_EQ (page.block.get (57), 1);
}

// The mode switches show the rows that the message will carry for them.
TEST (WrenBPage, SwitchesShowTheRowsTheyUse)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    using Section = WrenB_MainControl::Section;
    using Switch = WrenB_MainControl::Switch;
    auto& transport = page.rows (Section::transport);
    EXPECT_TRUE (transport.sliders[WrenBRows::transportRow (1, WrenBRows::commandRow)]->isVisible());
    EXPECT_FALSE (transport.sliders[WrenBRows::transportRow (1, WrenBRows::numberRow)]->isVisible());

    page.switchOf (Switch::stopMode).button.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (transport.sliders[WrenBRows::transportRow (1, WrenBRows::commandRow)]->isVisible());
    EXPECT_TRUE (transport.sliders[WrenBRows::transportRow (1, WrenBRows::numberRow)]->isVisible());
    EXPECT_TRUE (page.switchOf (Switch::stopToggle).button.isVisible());
    EXPECT_EQ (page.block.get (20), 1);

    page.switchOf (Switch::fixedVelocity).button.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (page.rows (Section::keyboard).sliders[WrenBRows::fixedVelocityRow]->isVisible());
    EXPECT_FALSE (page.rows (Section::keyboard).sliders[WrenBRows::scaleRow]->isVisible());
    EXPECT_EQ (page.block.get (45), WrenBRows::lowestFixedVelocity);

    page.switchOf (Switch::touchPadXY).button.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (page.rows (Section::touch).sliders[0]->isVisible());
    EXPECT_EQ (page.block.get (0), 0);
}

// The axis switch shows the other directions' bytes and changes none.
TEST (MidgePage, AxisSwitchShowsTheOtherDirections)
{
    StandalonePage<Midge_MainControl> p;
    auto& page = *p.page;
    using Section = Midge_MainControl::Section;
    page.block.set (2, 0);
    page.block.set (3, 1); // left: pitch bend
    page.block.set (5, 33);
    page.refreshPageFromData();
    EXPECT_EQ (page.rows (Section::joystick).values[0]->getText(), "33");
    const auto before = page.block;

    page.switchOf (Midge_MainControl::Switch::upDown).button.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (page.rows (Section::joystick).values[0]->getText(), "Pitch");
    EXPECT_EQ (page.rows (Section::joystick).captions[0]->getText(), "Pitch");
    EXPECT_EQ (page.directionCaption (0).getText(), "X-axis-Left");
    EXPECT_EQ (page.block, before);

    // One step down from pitch bend is controller 127, kept in the low byte.
    page.rows (Section::joystick).delButtons[0]->triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (page.block.get (2), 127);
    EXPECT_EQ (page.block.get (3), 0);
    EXPECT_EQ (page.rows (Section::joystick).captions[0]->getText(), "CC Number");
}
