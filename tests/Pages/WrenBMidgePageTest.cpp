#include <gtest/gtest.h>

#include "CaptionFit.h"
#include "MessagePump.h"
#include "OffScreenWindow.h"
#include "PlaceChecks.h"
#include "PointerEvents.h"
#include "RecordingPrompts.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "Pictures/MidgePictures.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

#include <functional>
#include <vector>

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
// Every visible step button lies wholly inside each picture its centre lies on (its section's frame,
// the dashed box of its group), clear of the picture's edge where the frame line is drawn: the whole
// button, or only the round picture it draws in the middle of its bounds where a page places the
// buttons close to the frames.
void expectStepButtonsInsideTheirPictures (juce::Component& page, int edge, bool drawnDiscOnly)
{
    for (auto* c : page.getChildren())
    {
        if (dynamic_cast<juce::ImageButton*> (c) == nullptr || !c->isVisible())
            continue;
        auto button = c->getBounds();
        if (drawnDiscOnly)
        {
            const int side = juce::jmin (button.getWidth(), button.getHeight());
            button = button.withSizeKeepingCentre (side, side);
        }
        for (auto* picture : page.getChildren())
        {
            if (dynamic_cast<juce::ImageComponent*> (picture) == nullptr || !picture->isVisible() ||
                !picture->getBounds().contains (c->getBounds().getCentre()))
                continue;
            EXPECT_TRUE (picture->getBounds().reduced (edge).contains (button))
                << c->getName() << " at " << c->getBounds().toString() << " on " << picture->getName() << " at "
                << picture->getBounds().toString();
        }
    }
}
} // namespace

// A press on any widget of a section selects that section; a value edit selects its own. The knobs'
// dashed frames carry the touch pad's name and pick it; the fixed velocity's widgets pick nothing.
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
        {page.rows (Section::keyboard).values[WrenBRows::fixedVelocityRow], Panel::knobs},
        {page.rows (Section::keyboard).addButtons[WrenBRows::fixedVelocityRow], Panel::knobs},
        {page.rows (Section::keyboard).sliders[WrenBRows::fixedVelocityRow], Panel::knobs},
        {&page.knobFrame (1), Panel::touch},
        {&page.knobCaption (0), Panel::knobs},
        {&page.knobFrame (0), Panel::touch},
        {page.rows (Section::keyboard).delButtons[WrenBRows::fixedVelocityRow], Panel::touch},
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
    p.press (*page.rows (Section::knobs).captions[0]);
    page.switchOf (WrenB_MainControl::Switch::fixedVelocity).button.setToggleState (true, juce::sendNotificationSync);
    page.rows (Section::keyboard).sliders[WrenBRows::fixedVelocityRow]->setValue (90, juce::sendNotificationSync);
    EXPECT_TRUE (page.isHighlighted (Panel::keyboard));
    EXPECT_EQ (page.block.get (45), 90);
}

// Telling widgets stand at their fractions of the page, at the start size and at twice that.
TEST (WrenBPage, WidgetsStandAtTheirFractionsOfThePage)
{
    // As made, after the first text refresh names the behaviours "Gate", and with Stop on controllers.
    for (const int change : {0, 1, 2})
    {
        SCOPED_TRACE (change);
        StandalonePage<WrenB_MainControl> p;
        auto& page = *p.page;
        if (change == 1)
            page.refreshTexts();
        if (change == 2)
            page.switchOf (WrenB_MainControl::Switch::stopMode)
                .button.setToggleState (false, juce::sendNotificationSync);
        ASSERT_TRUE (pumpUntilIdle());
        using Panel = WrenB_MainControl::Panel;
        using Section = WrenB_MainControl::Section;
        using Switch = WrenB_MainControl::Switch;
        auto& transport = page.rows (Section::transport);
        auto& touch = page.rows (Section::touch);
        const int playNumber = WrenBRows::transportRow (0, WrenBRows::numberRow);
        const int recordChannel = WrenBRows::transportRow (2, WrenBRows::buttonChannelRow);
        const PlaceCase cases[] = {
            {page.sectionPicture (Panel::keyboard), 0.015, 0.0475, 0.1142, 0.91},
            {page.sectionPicture (Panel::transport), 0.1326, 0.0475, 0.375, 0.91},
            {page.sectionPicture (Panel::touch), 0.511, 0.0475, 0.32, 0.5059},
            {page.sectionPicture (Panel::knobs), 0.511, 0.5745, 0.32, 0.384},
            {page.sectionPicture (Panel::arpeggio), 0.835, 0.0475, 0.1588, 0.91},
            {page.curveButton(), 0.0211, 0.196, 0.102, 0.076},
            {page.switchOf (Switch::fixedVelocity).button, 0.051, 0.1832, 0.0435, 0.0935},
            {*transport.sliders[playNumber], 0.3985, 0.2898, 0.0857, 0.24},
            {*transport.captions[playNumber], 0.37, 0.5304, 0.1428, 0.0408},
            {*transport.sliders[recordChannel], 0.15, 0.564, 0.0857, 0.24},
            {page.switchOf (Switch::playMode).button, 0.416, 0.1832, 0.0475, 0.0935},
            {page.switchOf (Switch::playToggle).button, 0.423, 0.8475, 0.0445, 0.0935},
            // "RECORD" is the widest title: its icon stands further left of its column's middle.
            {page.transportColumns().icon (2), 0.1662, 0.144, 0.0055, 0.016},
            {*touch.sliders[0], 0.507, 0.2358, 0.0857, 0.24},
            {*touch.values[0], 0.5316, 0.293, 0.037, 0.1256},
            {*touch.delButtons[0], 0.517, 0.4745, 0.0142, 0.0408},
            {*touch.sliders[3], 0.741, 0.2358, 0.0857, 0.24},
            {*page.rows (Section::knobs).sliders[0], 0.507, 0.6358, 0.0857, 0.24},
            {*page.rows (Section::knobs).sliders[3], 0.741, 0.6358, 0.0857, 0.24},
            {page.knobFrame (0), 0.516, 0.6284, 0.1528, 0.3251},
            {page.knobCaption (1), 0.725, 0.665, 0.0428, 0.0301},
            {page.comboOf (WrenB_MainControl::Combo::order), 0.84, 0.315, 0.1438, 0.07},
            {page.tempoField(), 0.867, 0.8745, 0.0928, 0.0508},
        };
        expectAtFractions (page, 1260, 370, cases);
    }
}

// A widget standing in for another takes its place exactly: a transport button's command for its
// controller number, the fixed velocity for the scale. Each knob widget lies 0.4 of the page lower
// than the touch pad's in the same place of the row.
TEST (WrenBPage, ClustersStandOverTheOnesTheyReplace)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    using Section = WrenB_MainControl::Section;
    using Switch = WrenB_MainControl::Switch;
    auto& transport = page.rows (Section::transport);
    auto& keyboard = page.rows (Section::keyboard);
    const Switch modes[] = {Switch::playMode, Switch::stopMode, Switch::recordMode};
    for (int b = 0; b < 3; ++b)
    {
        auto number = transport.widgets (WrenBRows::transportRow (b, WrenBRows::numberRow));
        page.switchOf (modes[b]).button.setToggleState (false, juce::sendNotificationSync);
        ASSERT_TRUE (number[0]->isVisible());
        std::vector<juce::Rectangle<int>> before;
        for (auto* c : number)
            before.push_back (c->getBounds());
        page.switchOf (modes[b]).button.setToggleState (true, juce::sendNotificationSync);
        const auto command = transport.widgets (WrenBRows::transportRow (b, WrenBRows::commandRow));
        ASSERT_TRUE (command[0]->isVisible());
        for (size_t i = 0; i < command.size(); ++i)
            EXPECT_EQ (command[i]->getBounds(), before[i]) << command[i]->getName();
    }

    page.switchOf (Switch::fixedVelocity).button.setToggleState (true, juce::sendNotificationSync);
    const auto fixed = keyboard.widgets (WrenBRows::fixedVelocityRow);
    const auto scale = keyboard.widgets (WrenBRows::scaleRow);
    ASSERT_TRUE (fixed[0]->isVisible());
    for (size_t i = 0; i < fixed.size(); ++i)
        EXPECT_EQ (fixed[i]->getBounds(), scale[i]->getBounds()) << fixed[i]->getName();

    for (int r = 0; r < 4; ++r)
    {
        const auto touch = page.rows (Section::touch).widgets (r);
        const auto knobs = page.rows (Section::knobs).widgets (r);
        for (size_t i = 0; i < touch.size(); ++i)
        {
            EXPECT_EQ (knobs[i]->getX(), touch[i]->getX()) << knobs[i]->getName();
            EXPECT_NEAR (knobs[i]->getY() - touch[i]->getY(), 0.4 * page.getHeight(), 1.0) << knobs[i]->getName();
            EXPECT_EQ (knobs[i]->getBounds().getWidth(), touch[i]->getBounds().getWidth());
        }
    }
}

namespace
{
// A label's font on a page 1350 pixels wide and on one 1351 wide: its table's size, two points larger
// past 1350 where it grows.
struct FontCase
{
    juce::Label& label;
    float height;
    bool bold, grows;
};

template <size_t N> void expectFontsStepPast1350 (juce::Component& page, int height, const FontCase (&cases)[N])
{
    for (const int width : {1350, 1351})
    {
        page.setSize (width, height);
        for (const auto& c : cases)
        {
            const auto what = c.label.getName() + " \"" + c.label.getText() + "\"";
            EXPECT_FLOAT_EQ (c.label.getFont().getHeight(), c.height + (c.grows && width > 1350 ? 2.0f : 0.0f))
                << what << " at " << width;
            EXPECT_EQ (c.label.getFont().isBold(), c.bold) << what;
        }
    }
}
} // namespace

// The table's sizes hold on a page up to 1350 pixels wide and grow by two points past it; the fixed
// velocity and the tempo field keep theirs at every width.
TEST (WrenBPage, FontsStepUpPastThirteenHundredFifty)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    using Section = WrenB_MainControl::Section;
    auto& keyboard = page.rows (Section::keyboard);
    auto& transport = page.rows (Section::transport);
    const FontCase cases[] = {
        {*keyboard.values[WrenBRows::channelRow], 26.0f, true, true},
        {*transport.values[WrenBRows::transportRow (1, WrenBRows::numberRow)], 26.0f, true, true},
        {*transport.values[WrenBRows::transportRow (2, WrenBRows::buttonChannelRow)], 26.0f, true, true},
        {*page.rows (Section::knobs).values[3], 26.0f, true, true},
        {*transport.values[WrenBRows::transportRow (1, WrenBRows::commandRow)], 15.7f, true, true},
        {page.knobCaption (1), 14.5f, false, true},
        {*keyboard.values[WrenBRows::fixedVelocityRow], 26.0f, true, false},
        {page.tempoField(), 15.1f, false, false},
    };
    expectFontsStepPast1350 (page, 370, cases);
}

// A value label's font follows its text as the value changes: a long name shrinks as far as the label
// needs, word by word on its two lines, and a short one is back at the table's size.
TEST (WrenBPage, ValueFontsFollowTheirNames)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    using Section = WrenB_MainControl::Section;
    struct Case
    {
        Section section;
        int row, longValue, shortValue;
    };
    const Case cases[] = {
        {Section::transport, WrenBRows::transportRow (0, WrenBRows::commandRow), 3, 1}, // "Fast Forward", "Stop"
        {Section::keyboard, WrenBRows::scaleRow, 15, 1},                                // "Hungarian Minor", "OFF"
    };
    for (const auto& c : cases)
    {
        auto& label = *page.rows (c.section).values[c.row];
        auto& slider = *page.rows (c.section).sliders[c.row];
        slider.setValue (c.longValue, juce::sendNotificationSync);
        const auto font = label.getFont();
        SCOPED_TRACE (label.getText());
        EXPECT_LT (font.getHeight(), 15.7f);
        for (const auto& word : juce::StringArray::fromTokens (label.getText(), " ", ""))
            EXPECT_LE (font.getStringWidthFloat (word), (float)label.getWidth());
        slider.setValue (c.shortValue, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), 15.7f) << label.getText();
    }
}

// A switch's two names keep one size when one of them has to shrink to fit ("Internal Clock" and
// "USB Clock" both do, by unlike amounts), at the start size and past 1350 pixels.
TEST (WrenBPage, SwitchNamesShareOneSize)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    using Switch = WrenB_MainControl::Switch;
    for (const int width : {1260, 1351})
    {
        page.setSize (width, 370);
        auto& clock = page.switchOf (Switch::usbClock);
        EXPECT_LT (clock.off.getFont().getHeight(), 14.5f);
        for (auto s : {Switch::usbClock, Switch::touchPadXY, Switch::playMode, Switch::recordToggle})
        {
            auto& sw = page.switchOf (s);
            EXPECT_FLOAT_EQ (sw.off.getFont().getHeight(), sw.on.getFont().getHeight())
                << sw.off.getText() << " at " << width;
        }
    }
}

// The touch pad's and the knobs' captions each keep their table's size where their text fits between
// their step buttons ("Channel") and shrink only as far as their own text needs where it does not ("CC
// Number"), at the start size and past 1350 pixels: none shrinks for its neighbour's sake.
TEST (WrenBPage, CaptionsShrinkOnlyAsFarAsTheirOwnTextNeeds)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    using Section = WrenB_MainControl::Section;
    for (const int width : {1260, 1351})
    {
        page.setSize (width, 370);
        const float table = width > 1350 ? 15.0f : 13.0f;
        for (const auto s : {Section::touch, Section::knobs})
        {
            auto& r = page.rows (s);
            for (int row = 0; row < r.size(); ++row)
            {
                auto& caption = *r.captions[row];
                SCOPED_TRACE (caption.getText() + " at " + juce::String (width));
                expectCaptionFitsItsOwnRoom (caption, *r.delButtons[row], *r.addButtons[row], table);
                if (row % 2 == 1)
                {
                    EXPECT_EQ (caption.getText(), "Channel");
                    EXPECT_FLOAT_EQ (caption.getFont().getHeight(), table);
                }
                else
                {
                    EXPECT_EQ (caption.getText(), "CC Number");
                    EXPECT_LT (caption.getFont().getHeight(), table);
                }
            }
        }
    }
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

// A press on any widget of a Midge section selects that section, as do a value edit and the axis switch.
// The section pictures, the axis names and the two panes each carry a name of their own.
TEST (MidgePage, PressesAndEditsSelectTheirSection)
{
    StandalonePage<Midge_MainControl> p;
    auto& page = *p.page;
    using Panel = Midge_MainControl::Panel;
    using Section = Midge_MainControl::Section;
    using Switch = Midge_MainControl::Switch;
    EXPECT_TRUE (page.isHighlighted (Panel::transport));

    auto named = [&page] (const juce::String& name)
    {
        std::vector<juce::Component*> found;
        for (auto* c : page.getChildren())
            if (c->getName() == name)
                found.push_back (c);
        return found;
    };
    auto& axis = page.switchOf (Switch::upDown);
    const juce::String yName = axis.on.getName();
    EXPECT_TRUE (yName.isNotEmpty());
    for (const auto& name :
         juce::StringArray{"midgeOne_keyboard_bg_on", "midgeOne_keyboard_bg_off", "midgeOne_joyStick_bg_on",
                           "midgeOne_joyStick_bg_off", "midgeOne_transport_bg_on", "midgeOne_transport_bg_off",
                           "midgeOne_joyStick_Ximg", "midgeOne_joyStick_Yimg", "midgeOne_joyStick_X", yName})
        ASSERT_EQ (named (name).size(), 1u) << name;
    EXPECT_EQ (named ("midgeOne_joyStick_X")[0], &axis.off);
    EXPECT_EQ (named ("midgeOne_joyStick_Ximg")[0], &page.pane (0));
    EXPECT_EQ (named ("midgeOne_joyStick_Yimg")[0], &page.pane (1));
    EXPECT_EQ (named ("midgeOne_joyStick_Switch"), std::vector<juce::Component*>{&axis.button});
    auto picture = [&named] (const char* name) -> juce::Component& { return *named (name)[0]; };
    auto& transportRows = page.rows (Section::transport);
    struct Case
    {
        const char* what;
        std::function<void()> act;
        Panel selected;
    };
    auto press = [&p] (juce::Component& c) { return [&p, &c] { p.press (c); }; };
    auto edit = [&page] (Section s, int row)
    {
        return [&page, s, row]
        {
            auto& knob = *page.rows (s).sliders[row];
            knob.setValue (knob.getValue() == 2 ? 3 : 2, juce::sendNotificationSync);
        };
    };
    const int number = MidgeRows::transportRow (0, MidgeRows::numberRow);
    const Case cases[] = {
        {"curve button", press (page.curveButton()), Panel::keyboard},
        {"keyboard caption", press (*page.rows (Section::keyboard).captions[0]), Panel::keyboard},
        {"axis switch", press (axis.button), Panel::joystick},
        {"X caption", press (axis.off), Panel::joystick},
        {"Y caption", press (axis.on), Panel::joystick},
        {"X pane", press (picture ("midgeOne_joyStick_Ximg")), Panel::joystick},
        {"Y pane", press (picture ("midgeOne_joyStick_Yimg")), Panel::joystick},
        {"keyboard picture", press (picture ("midgeOne_keyboard_bg_off")), Panel::keyboard},
        {"joystick picture", press (picture ("midgeOne_joyStick_bg_off")), Panel::joystick},
        {"transport picture", press (picture ("midgeOne_transport_bg_off")), Panel::transport},
        {"first direction", press (page.directionCaption (0)), Panel::joystick},
        {"second direction", press (page.directionCaption (1)), Panel::joystick},
        {"joystick value", press (*page.rows (Section::joystick).values[3]), Panel::joystick},
        {"transport add", press (*transportRows.addButtons[number]), Panel::transport},
        {"transport switch", press (page.switchOf (Switch::stopToggle).button), Panel::transport},
        {"keyboard edit", edit (Section::keyboard, 0), Panel::keyboard},
        {"joystick edit", edit (Section::joystick, MidgeRows::secondChannelRow), Panel::joystick},
        {"transport edit", edit (Section::transport, number), Panel::transport},
        {"axis flipped", [&axis] { axis.button.setToggleState (false, juce::sendNotificationSync); }, Panel::joystick},
    };
    for (const auto& c : cases)
    {
        // Another section lit first, so that the case must light its own.
        page.showSection (c.selected == Panel::keyboard ? Panel::transport : Panel::keyboard);
        c.act();
        for (int panel = 0; panel < MidgePictures::panelCount; ++panel)
            EXPECT_EQ (page.isHighlighted ((Panel)panel), (Panel)panel == c.selected) << c.what;
    }
}

// Every telling widget stands at its fractions of the page, at the start size and at twice that; a
// command row stands exactly where its controller number does.
TEST (MidgePage, WidgetsStandAtTheirFractionsOfThePage)
{
    using Panel = Midge_MainControl::Panel;
    using Section = Midge_MainControl::Section;
    using Switch = Midge_MainControl::Switch;
    // As made, with the axis switched to left and right and the first on pitch bend, and after a text
    // refresh.
    for (const int change : {0, 1, 2})
    {
        SCOPED_TRACE (change);
        StandalonePage<Midge_MainControl> p;
        auto& page = *p.page;
        if (change == 1)
        {
            page.switchOf (Switch::upDown).button.setToggleState (false, juce::sendNotificationSync);
            page.rows (Section::joystick)
                .sliders[MidgeRows::firstNumberRow]
                ->setValue (MidgeRows::pitchBendValue, juce::sendNotificationSync);
        }
        if (change == 2)
            page.refreshTexts();
        ASSERT_TRUE (pumpUntilIdle());
        auto& keyboard = page.rows (Section::keyboard);
        auto& joystick = page.rows (Section::joystick);
        auto& transport = page.rows (Section::transport);
        auto& columns = page.transportColumns();
        const int xcc = MidgeRows::firstNumberRow, xch = MidgeRows::firstChannelRow;
        const int playNumber = MidgeRows::transportRow (0, MidgeRows::numberRow);
        const int playChannel = MidgeRows::transportRow (0, MidgeRows::channelRow);
        const int playCommand = MidgeRows::transportRow (0, MidgeRows::commandRow);
        const auto end = [&page] (Section s, int row, bool high) -> juce::Component&
        { return *page.rangeLabel (s, row, high); };
        const PlaceCase cases[] = {
            {page.sectionPicture (Panel::keyboard), 0.012, 0.0475, 0.13, 0.91},
            {page.sectionPicture (Panel::joystick), 0.1454, 0.0475, 0.2545, 0.91},
            {page.sectionPicture (Panel::transport), 0.4045, 0.0475, 0.4185, 0.91},
            {page.curveCaption(), 0.026, 0.1211, 0.102, 0.074},
            {page.curveBackdrop(), 0.026, 0.1251, 0.102, 0.15},
            {page.curveButton(), 0.026, 0.196, 0.102, 0.076},
            {*keyboard.sliders[0], 0.0297, 0.2998, 0.0923, 0.2572},
            {*keyboard.values[0], 0.0541, 0.3567, 0.0425, 0.1396},
            {end (Section::keyboard, 0, false), 0.0506, 0.4905, 0.019, 0.0672},
            {end (Section::keyboard, 0, true), 0.0782, 0.4905, 0.019, 0.0672},
            {*keyboard.captions[0], 0.0506, 0.5544, 0.0476, 0.0408},
            {*keyboard.delButtons[0], 0.0403, 0.5544, 0.0142, 0.0408},
            {*keyboard.addButtons[0], 0.0972, 0.5544, 0.0142, 0.0408},
            {page.switchOf (Switch::upDown).off, 0.2144, 0.1337, 0.0458, 0.05},
            {page.switchOf (Switch::upDown).button, 0.2562, 0.1075, 0.049, 0.0935},
            {page.switchOf (Switch::upDown).on, 0.293, 0.1337, 0.0428, 0.05},
            {page.pane (0), 0.1544, 0.21, 0.115, 0.7465},
            {page.pane (1), 0.276, 0.21, 0.115, 0.7465},
            // The directions' names wider about their centres, so that they read whole at the start size.
            {page.directionCaption (0), 0.1744, 0.235, 0.075, 0.0601},
            {page.directionCaption (1), 0.296, 0.235, 0.075, 0.0601},
            {*joystick.sliders[xcc], 0.169, 0.303, 0.0857, 0.24},
            {*joystick.values[xcc], 0.1936, 0.3573, 0.037, 0.1256},
            {end (Section::joystick, xcc, false), 0.191, 0.4843, 0.019, 0.0672},
            {end (Section::joystick, xcc, true), 0.202, 0.4803, 0.035, 0.0772},
            {*joystick.captions[xcc], 0.166, 0.5388, 0.0928, 0.0408},
            {*joystick.delButtons[xcc], 0.179, 0.5388, 0.0142, 0.0408},
            {*joystick.addButtons[xcc], 0.232, 0.5388, 0.0142, 0.0408},
            {*joystick.sliders[xch], 0.169, 0.6296, 0.0857, 0.24},
            {end (Section::joystick, xch, true), 0.202, 0.8098, 0.038, 0.0772},
            // The second direction's column, 0.1216 to the right.
            {*joystick.sliders[MidgeRows::secondChannelRow], 0.2906, 0.6296, 0.0857, 0.24},
            {*joystick.captions[MidgeRows::secondChannelRow], 0.2876, 0.8683, 0.0928, 0.0408},
            {columns.title (0), 0.446, 0.15, 0.0761, 0.0344},
            {columns.icon (0), 0.459, 0.16, 0.0055, 0.0187},
            // "RECORD" is the widest title: its icon stands further left of its column's middle.
            {columns.icon (2), 0.7187, 0.16, 0.0055, 0.016},
            {page.switchOf (Switch::playMode).off, 0.4242, 0.225, 0.0345, 0.0421},
            {page.switchOf (Switch::playMode).button, 0.4542, 0.2, 0.0475, 0.0935},
            {page.switchOf (Switch::playMode).on, 0.5, 0.225, 0.0345, 0.0421},
            {*transport.sliders[playNumber], 0.4335, 0.2898, 0.0857, 0.24},
            {*transport.sliders[playCommand], 0.4335, 0.2898, 0.0857, 0.24},
            {*transport.values[playNumber], 0.458, 0.3467, 0.037, 0.1256},
            {*transport.values[playCommand], 0.458, 0.3467, 0.037, 0.1256},
            {end (Section::transport, playNumber, false), 0.4545, 0.4755, 0.019, 0.0672},
            {end (Section::transport, playNumber, true), 0.467, 0.4735, 0.035, 0.0772},
            {*transport.captions[playNumber], 0.405, 0.5304, 0.1428, 0.0408},
            {*transport.captions[playCommand], 0.405, 0.5304, 0.1428, 0.0408},
            {*transport.delButtons[playNumber], 0.4385, 0.5304, 0.0142, 0.0408},
            {*transport.delButtons[playCommand], 0.4385, 0.5304, 0.0142, 0.0408},
            {*transport.addButtons[playNumber], 0.5, 0.5304, 0.0142, 0.0408},
            {*transport.addButtons[playCommand], 0.5, 0.5304, 0.0142, 0.0408},
            {*transport.sliders[playChannel], 0.4335, 0.564, 0.0857, 0.24},
            {*transport.values[playChannel], 0.458, 0.6222, 0.037, 0.1256},
            {*transport.captions[playChannel], 0.405, 0.8, 0.1428, 0.0408},
            {page.switchOf (Switch::playToggle).button, 0.4542, 0.8475, 0.0445, 0.0935},
            {page.switchOf (Switch::playToggle).off, 0.4131, 0.8737, 0.0458, 0.05},
            {page.switchOf (Switch::playToggle).on, 0.4902, 0.8737, 0.0428, 0.05},
            {columns.frame (0), 0.413, 0.13, 0.13, 0.8265},
            {*transport.sliders[MidgeRows::transportRow (1, MidgeRows::numberRow)], 0.5695, 0.2898, 0.0857, 0.24},
            {*transport.sliders[MidgeRows::transportRow (2, MidgeRows::numberRow)], 0.7055, 0.2898, 0.0857, 0.24},
            {columns.frame (1), 0.549, 0.13, 0.13, 0.8265},
            {columns.frame (2), 0.685, 0.13, 0.13, 0.8265},
        };
        expectAtFractions (page, 1260, 370, cases);
    }
}

// Value labels and the captions that fit at their sizes take them, two points larger on a page wider
// than 1350 pixels; the axis names keep theirs.
TEST (MidgePage, FontsStepAbove1350Pixels)
{
    StandalonePage<Midge_MainControl> p;
    auto& page = *p.page;
    using Section = Midge_MainControl::Section;
    using Switch = Midge_MainControl::Switch;
    auto& transportRows = page.rows (Section::transport);
    auto row = [] (int kind) { return MidgeRows::transportRow (0, kind); };
    const FontCase cases[] = {
        {*page.rows (Section::keyboard).values[0], 26.0f, true, true},
        {*page.rows (Section::joystick).values[1], 26.0f, true, true},
        {*transportRows.values[row (MidgeRows::commandRow)], 15.7f, true, true},
        {*transportRows.captions[row (MidgeRows::channelRow)], 14.5f, false, true},
        {page.directionCaption (1), 14.5f, false, true},
        {page.switchOf (Switch::playMode).on, 15.0f, false, true},
        {page.switchOf (Switch::upDown).off, 15.0f, false, false},
        {page.curveCaption(), 15.3f, false, true},
    };
    expectFontsStepPast1350 (page, 400, cases);
}

// The joystick's direction names read whole in their boxes at their table's size, or, where the name does
// not fit there, at the size that fills the box: after every turn of the axis switch, which gives them the
// other axis's names, at widths where one axis's names must shrink and the other's need not, and as a
// fresh layout of the same state gives them.
TEST (MidgePage, DirectionNamesTakeTheSizeTheirOwnNamesFit)
{
    StandalonePage<Midge_MainControl> p;
    auto& page = *p.page;
    auto& axis = page.switchOf (Midge_MainControl::Switch::upDown).button;
    for (const int width : {900, 1000, 1100, 1260, 1351, 2520})
    {
        const int height = juce::roundToInt (width * 370.0 / 1260.0);
        page.setSize (width, height);
        const float table = 14.5f + (width > 1350 ? 2.0f : 0.0f);
        for (int turn = 0; turn < 4; ++turn)
        {
            if (turn > 0)
            {
                axis.triggerClick();
                ASSERT_TRUE (pumpUntilIdle());
            }
            std::vector<float> sizes;
            for (const int d : {0, 1})
            {
                auto& label = page.directionCaption (d);
                const auto font = label.getFont();
                const float room = (float)label.getBorderSize().subtractedFrom (label.getLocalBounds()).getWidth();
                const float text = font.getStringWidthFloat (label.getText());
                SCOPED_TRACE (juce::String (width) + " wide, " +
                              (axis.getToggleState() ? "up and down" : "left and right") + ": \"" + label.getText() +
                              "\" at " + juce::String (font.getHeight(), 2) + " takes " + juce::String (text, 1) +
                              " of " + juce::String (room, 1));
                EXPECT_LE (font.getHeight(), table + 0.01f);
                EXPECT_LE (text, room);
                if (font.getHeight() < table - 0.01f)
                {
                    EXPECT_GE (text, 0.9f * room);
                }
                sizes.push_back (font.getHeight());
            }
            page.setSize (width + 7, height + 2);
            page.setSize (width, height);
            for (const int d : {0, 1})
                EXPECT_FLOAT_EQ (page.directionCaption (d).getFont().getHeight(), sizes[(size_t)d])
                    << width << " wide, turn " << turn << ", direction " << d;
        }
    }
}

// Each caption under a knob keeps its text between its step buttons, at its table's size or as near it
// as that allows with a fifth of its height clear of them: the captions along a row of one section
// share the size the one that shrinks most needs, hidden ones left out. A caption that has to shrink
// leaves those of another section alone, on its line or not. So as made, with "Command" and "CC Number"
// sharing a line, and with a direction on pitch bend.
TEST (MidgePage, CaptionsShrinkOnlyAsFarAsTheirTextNeeds)
{
    using Section = Midge_MainControl::Section;
    using Switch = Midge_MainControl::Switch;
    const auto tableSize = [] (Section s, int row) {
        return s == Section::joystick                                       ? 13.0f
               : s == Section::transport && row % 3 == MidgeRows::numberRow ? 14.0f
                                                                            : 14.5f;
    };
    struct Caption
    {
        Section section;
        int row;
        juce::Label* label;
        float table, fits; // its table's size, and the largest up to it that keeps its text clear
    };
    struct Change
    {
        const char* what;
        std::function<void (Midge_MainControl&)> make;
    };
    const Change changes[] = {
        {"every transport under machine control", [] (Midge_MainControl&) {}},
        // Play under machine control, Stop and Record not: "Command" and "CC Number" share a line.
        {"Stop and Record on controllers",
         [] (Midge_MainControl& page)
         {
             page.switchOf (Switch::stopMode).button.setToggleState (false, juce::sendNotificationSync);
             page.switchOf (Switch::recordMode).button.setToggleState (false, juce::sendNotificationSync);
         }},
        {"left and right, on pitch bend",
         [] (Midge_MainControl& page)
         {
             page.switchOf (Switch::upDown).button.setToggleState (false, juce::sendNotificationSync);
             page.rows (Section::joystick)
                 .sliders[MidgeRows::firstNumberRow]
                 ->setValue (MidgeRows::pitchBendValue, juce::sendNotificationSync);
         }},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.what);
        StandalonePage<Midge_MainControl> p;
        auto& page = *p.page;
        change.make (page);
        ASSERT_TRUE (pumpUntilIdle());
        for (const int times : {1, 2})
        {
            page.setSize (1260 * times, 370 * times);
            const float step = times == 2 ? 2.0f : 0.0f;
            std::vector<Caption> captions;
            for (const auto s : {Section::keyboard, Section::joystick, Section::transport})
            {
                auto& rows = page.rows (s);
                for (int r = 0; r < rows.size(); ++r)
                {
                    auto* label = rows.captions[r];
                    if (!label->isVisible())
                        continue;
                    const float table = tableSize (s, r) + step;
                    const float room = (float)(rows.addButtons[r]->getX() - rows.delButtons[r]->getRight());
                    const auto font = label->getFont().withHeight (table);
                    const float perHeight = font.getStringWidthFloat (label->getText()) / table;
                    captions.push_back ({s, r, label, table, juce::jmin (table, room / (perHeight + 0.4f))});
                    // Its text between its buttons.
                    const float width = label->getFont().getStringWidthFloat (label->getText());
                    const float middle = (float)label->getBounds().getCentreX();
                    EXPECT_GE (middle - width / 2, (float)rows.delButtons[r]->getRight()) << label->getText();
                    EXPECT_LE (middle + width / 2, (float)rows.addButtons[r]->getX()) << label->getText();
                }
            }
            for (const auto& c : captions)
            {
                float expected = c.fits;
                for (const auto& other : captions)
                    if (other.section == c.section &&
                        std::abs (other.label->getBounds().getCentreY() - c.label->getBounds().getCentreY()) * 4 <=
                            c.label->getHeight())
                    {
                        expected = juce::jmin (expected, other.fits);
                        EXPECT_FLOAT_EQ (c.label->getFont().getHeight(), other.label->getFont().getHeight())
                            << other.label->getText();
                    }
                SCOPED_TRACE (c.label->getText() + " of row " + juce::String (c.row) + " of section " +
                              juce::String ((int)c.section) + ", " + juce::String (times) + "x");
                EXPECT_LE (c.label->getFont().getHeight(), c.table);
                EXPECT_GE (c.label->getFont().getHeight(), 0.93f * expected);
            }
        }
    }
}

// A refresh sets every switch, box, row and the tempo from a block, and keeps the block as it is.
TEST (WrenBPage, ARefreshShowsEverySetting)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    using Section = WrenB_MainControl::Section;
    using Switch = WrenB_MainControl::Switch;
    using Combo = WrenB_MainControl::Combo;
    using WrenBRows::transportRow;

    // Every switch away from where a new page has it, and each box on an item.
    const std::pair<int, int> bytes[] = {
        {0, 0},  {1, 11}, {2, 12}, {3, 13}, {4, 14}, {15, 1},  {16, 1}, {17, 20},  {18, 3}, {20, 2},
        {21, 0}, {24, 5}, {25, 2}, {26, 1}, {29, 4}, {30, 21}, {31, 5}, {35, 22},  {36, 6}, {45, 100},
        {46, 7}, {47, 4}, {50, 3}, {51, 2}, {52, 8}, {53, 5},  {55, 0}, {56, 120}, {57, 0},
    };
    for (auto [i, v] : bytes)
        page.block.set (i, v);
    const auto loaded = page.block;
    page.refreshPageFromData();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page.block, loaded);

    const std::pair<Switch, bool> switches[] = {
        {Switch::touchPadXY, false},  {Switch::playMode, false},     {Switch::stopMode, true},
        {Switch::recordMode, true},   {Switch::playToggle, true},    {Switch::stopToggle, false},
        {Switch::recordToggle, true}, {Switch::fixedVelocity, true}, {Switch::usbClock, false},
    };
    for (auto [s, on] : switches)
        EXPECT_EQ (page.switchOf (s).button.getToggleState(), on) << "switch " << (int)s;

    const std::tuple<Combo, int, const char*> boxes[] = {
        {Combo::order, 3, "Excl"}, {Combo::range, 2, "2 Oct"}, {Combo::swing, 8, "7"}, {Combo::rate, 5, "1/16"}};
    for (auto [c, id, text] : boxes)
    {
        EXPECT_EQ (page.comboOf (c).getSelectedId(), id) << "box " << (int)c;
        EXPECT_EQ (page.comboOf (c).getText(), text) << "box " << (int)c;
    }
    EXPECT_EQ (page.tempoField().getText(), "120");

    const std::tuple<Section, int, const char*> rows[] = {
        {Section::keyboard, WrenBRows::channelRow, "7"},
        {Section::keyboard, WrenBRows::scaleRow, "Japan1"},
        {Section::keyboard, WrenBRows::fixedVelocityRow, "100"},
        {Section::transport, transportRow (0, WrenBRows::numberRow), "20"},
        {Section::transport, transportRow (0, WrenBRows::buttonChannelRow), "3"},
        {Section::transport, transportRow (1, WrenBRows::commandRow), "Rewind"},
        {Section::transport, transportRow (2, WrenBRows::commandRow), "Fast Forward"},
        {Section::touch, 0, "11"},
        {Section::touch, 1, "12"},
        {Section::touch, 2, "13"},
        {Section::touch, 3, "14"},
        {Section::knobs, 0, "21"},
        {Section::knobs, 1, "5"},
        {Section::knobs, 2, "22"},
        {Section::knobs, 3, "6"},
    };
    for (auto [s, r, text] : rows)
        EXPECT_EQ (page.rows (s).values[r]->getText(), text) << "section " << (int)s << " row " << r;
    EXPECT_FALSE (page.rows (Section::touch).sliders[0]->isVisible());

    // Out of the fixed velocity, the curve's name.
    page.block.set (45, 4);
    page.refreshPageFromData();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_FALSE (page.switchOf (Switch::fixedVelocity).button.getToggleState());
    EXPECT_EQ (page.curveButton().getButtonText(), "Custom");
}

// A Midge refresh sets every switch and row from a block; a curve byte no curve has shows and keeps the
// nearer curve.
TEST (MidgePage, ARefreshShowsEverySetting)
{
    StandalonePage<Midge_MainControl> p;
    auto& page = *p.page;
    using Section = Midge_MainControl::Section;
    using Switch = Midge_MainControl::Switch;
    using MidgeRows::transportRow;

    const std::pair<int, int> bytes[] = {
        {0, 9},  {1, 1},  {5, 40}, {6, 2},  {25, 41}, {26, 3}, {7, 0},  {8, 50},
        {10, 4}, {11, 1}, {12, 1}, {14, 4}, {16, 0},  {17, 1}, {19, 3}, {21, 1},
    };
    for (auto [i, v] : bytes)
        page.block.set (i, v);
    const auto loaded = page.block;
    page.refreshPageFromData();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page.block, loaded);

    const std::pair<Switch, bool> switches[] = {
        {Switch::playMode, false},  {Switch::stopMode, true},    {Switch::recordMode, true},
        {Switch::playToggle, true}, {Switch::stopToggle, false}, {Switch::recordToggle, true},
    };
    for (auto [s, on] : switches)
        EXPECT_EQ (page.switchOf (s).button.getToggleState(), on) << "switch " << (int)s;
    EXPECT_EQ (page.curveButton().getButtonText(), "Custom");

    const std::tuple<Section, int, const char*> rows[] = {
        {Section::keyboard, 0, "9"},
        {Section::joystick, MidgeRows::firstNumberRow, "40"},
        {Section::joystick, MidgeRows::firstChannelRow, "2"},
        {Section::joystick, MidgeRows::secondNumberRow, "41"},
        {Section::joystick, MidgeRows::secondChannelRow, "3"},
        {Section::transport, transportRow (0, MidgeRows::numberRow), "50"},
        {Section::transport, transportRow (0, MidgeRows::channelRow), "4"},
        {Section::transport, transportRow (1, MidgeRows::commandRow), "Rewind"},
        {Section::transport, transportRow (2, MidgeRows::commandRow), "Fast Forward"},
    };
    for (auto [s, r, text] : rows)
        EXPECT_EQ (page.rows (s).values[r]->getText(), text) << "section " << (int)s << " row " << r;

    // A curve past both is shown as the nearer; the store is the load's to bring into range, not the page's.
    page.block.set (1, 5);
    page.refreshPageFromData();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page.curveButton().getButtonText(), "Custom");
    EXPECT_EQ (page.block.get (1), 5);
    page.block.set (1, 0x80);
    page.refreshPageFromData();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page.curveButton().getButtonText(), "Linear");
    EXPECT_EQ (page.block.get (1), 0x80);
}

// The transport buttons' first behaviour reads "Momentary" as the page is made and the translation of
// "Gate" from its first text refresh on.
TEST (WrenBPage, TextRefreshNamesTheFirstBehaviourGate)
{
    StandalonePage<WrenB_MainControl> p;
    using Switch = WrenB_MainControl::Switch;
    for (auto s : {Switch::playToggle, Switch::stopToggle, Switch::recordToggle})
        EXPECT_EQ (p.page->switchOf (s).off.getText(), "Momentary");
    p.page->refreshTexts();
    for (auto s : {Switch::playToggle, Switch::stopToggle, Switch::recordToggle})
    {
        EXPECT_EQ (p.page->switchOf (s).off.getText(), "Gate");
        EXPECT_EQ (p.page->switchOf (s).on.getText(), "Toggle");
    }
}

// At the design size and twice that, so that the frames' lines never run through a step button.
TEST (WrenBPage, StepButtonsLieInsideTheirFrames)
{
    StandalonePage<WrenB_MainControl> wrenB;
    StandalonePage<Midge_MainControl> midge;
    for (const int times : {1, 2})
    {
        SCOPED_TRACE (juce::String (times) + "x");
        midge.page->setSize (1260 * times, 370 * times);
        expectStepButtonsInsideTheirPictures (*midge.page, 3, false);
        // The Wren B's frames draw their line within a hundredth of their width of the edge.
        wrenB.page->setSize (1260 * times, 370 * times);
        expectStepButtonsInsideTheirPictures (*wrenB.page, 2 * times, true);
    }
}

// Each Midge section title stands between two arrow marks: the frame's top line ends on either side of
// the title in a mark several times the line's thickness.
TEST (MidgePage, SectionTitlesStandBetweenTwoArrowMarks)
{
    using namespace MidgePictures;
    auto lit = [] (const juce::Image& image, int x, int y)
    {
        const auto p = image.getPixelAt (x, y);
        return p.getAlpha() > 128 && p.getBrightness() > 0.3f;
    };
    for (int i = 0; i < panelCount; ++i)
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
            {
                const auto name = panelName ((Panel)i, highlighted, chinese);
                const auto image = Pictures::get (name);
                ASSERT_TRUE (image.isValid()) << name;
                const int w = image.getWidth();
                for (const int side : {-1, 1})
                {
                    SCOPED_TRACE (name + (side < 0 ? " left" : " right"));
                    // The top line where it runs alone, an eighth of the way in.
                    const int x0 = side < 0 ? w / 8 : w - 1 - w / 8;
                    int top = 0;
                    while (top < image.getHeight() / 3 && !lit (image, x0, top))
                        ++top;
                    int bottom = top;
                    while (lit (image, x0, bottom + 1))
                        ++bottom;
                    ASSERT_LT (top, image.getHeight() / 3);
                    const int thickness = bottom - top + 1, y = (top + bottom) / 2;

                    // Along the line towards the title, to where it stops.
                    int x = x0;
                    while (lit (image, x - side, y))
                        x -= side;
                    // The tallest column about its end (a mark's faint tip may stand between the two).
                    int tallest = 0;
                    for (int on = -7 * thickness / 2; on <= 7 * thickness / 2; ++on)
                    {
                        const int cx = x + on;
                        if (!lit (image, cx, y))
                            continue;
                        int up = y, down = y;
                        while (up > 0 && lit (image, cx, up - 1))
                            --up;
                        while (lit (image, cx, down + 1))
                            ++down;
                        tallest = juce::jmax (tallest, down - up + 1);
                    }
                    EXPECT_GE (tallest, 3 * thickness) << "at x " << x;
                    EXPECT_LT (std::abs (x - w / 2), w / 2 - w / 8) << "the line stops short of the title";
                }
            }
}

namespace
{
// One end named under a knob: the row, which end, its text and its place as fractions of the page
// (for the Midge, from its value label's place), and whether its size grows with the page.
template <typename Section> struct KnobEnd
{
    Section section;
    int row;
    bool high;
    const char* text;
    double x, y, w, h;
    bool grows = true;
    juce::Justification justification = juce::Justification::centred;
};

// Each end reads its text at its place on a 1050 × 580 page, and is a plain 12 up to 1350 pixels wide
// and a plain 14 past them where it grows; `origin` gives the point its place is measured from.
template <typename Page, typename Section, size_t count>
void expectKnobEnds (Page& page, const KnobEnd<Section> (&ends)[count],
                     const std::function<juce::Point<double> (const KnobEnd<Section>&)>& origin)
{
    page.setSize (1050, 580);
    for (const auto& e : ends)
    {
        auto* label = page.rangeLabel (e.section, e.row, e.high);
        ASSERT_NE (label, nullptr) << e.text;
        const auto b = label->getBounds();
        const auto o = origin (e);
        SCOPED_TRACE (juce::String (e.text) + " of row " + juce::String (e.row) + " at " + b.toString());
        EXPECT_EQ (label->getText(), juce::String (e.text));
        EXPECT_EQ (label->getJustificationType().getFlags(), e.justification.getFlags());
        EXPECT_NEAR (b.getX(), o.x + e.x * 1050.0, 1.0);
        EXPECT_NEAR (b.getY(), o.y + e.y * 580.0, 1.0);
        EXPECT_NEAR (b.getWidth(), e.w * 1050.0, 1.0);
        EXPECT_NEAR (b.getHeight(), e.h * 580.0, 1.0);
    }
    for (const int width : {1350, 1351})
    {
        page.setSize (width, 580);
        for (const auto& e : ends)
        {
            const auto font = page.rangeLabel (e.section, e.row, e.high)->getFont();
            EXPECT_FLOAT_EQ (font.getHeight(), 12.0f + (e.grows && width > 1350 ? 2.0f : 0.0f)) << e.text;
            EXPECT_FALSE (font.isBold());
            EXPECT_EQ (font.getExtraKerningFactor(), 0.0f);
        }
    }
}

// Both ends of a row are shown exactly while its value label is.
void expectEndsShownWithTheirRow (const juce::Label& value, juce::Label* low, juce::Label* high)
{
    ASSERT_TRUE (low != nullptr && high != nullptr);
    EXPECT_EQ (low->isVisible(), value.isVisible()) << low->getText();
    EXPECT_EQ (high->isVisible(), value.isVisible()) << high->getText();
}
} // namespace

// The two ends of each knob's range stand under its value: texts, places and sizes, shown and hidden
// with their row. Rows of names (the scale, the commands) name no ends.
TEST (WrenBPage, KnobEndsStandUnderTheirValues)
{
    StandalonePage<WrenB_MainControl> p;
    auto& page = *p.page;
    using Section = WrenB_MainControl::Section;
    using Switch = WrenB_MainControl::Switch;
    const int playNumber = WrenBRows::transportRow (0, WrenBRows::numberRow);
    const int playChannel = WrenBRows::transportRow (0, WrenBRows::buttonChannelRow);
    const int fixed = WrenBRows::fixedVelocityRow;
    const KnobEnd<Section> ends[] = {
        {Section::keyboard, WrenBRows::channelRow, false, "1", 0.0457, 0.4905, 0.019, 0.0672},
        {Section::keyboard, WrenBRows::channelRow, true, "16", 0.0733, 0.4905, 0.019, 0.0672},
        {Section::keyboard, fixed, false, "5", 0.0457, 0.8006, 0.019, 0.0672, false},
        {Section::keyboard, fixed, true, "127", 0.0733, 0.8006, 0.019, 0.0672, false},
        {Section::transport, playNumber, false, "0", 0.4195, 0.4755, 0.019, 0.0672},
        {Section::transport, playNumber, true, "127", 0.432, 0.4735, 0.035, 0.0772},
        {Section::transport, playChannel, false, "0", 0.4195, 0.7438, 0.019, 0.0672},
        {Section::transport, playChannel, true, "16", 0.432, 0.7375, 0.038, 0.0772},
        {Section::touch, 0, false, "0", 0.529, 0.42, 0.019, 0.0672},
        {Section::touch, 0, true, "127", 0.54, 0.416, 0.035, 0.0772},
        {Section::touch, 1, true, "16", 0.62, 0.416, 0.038, 0.0772},
        {Section::knobs, 1, true, "16", 0.62, 0.816, 0.038, 0.0772},
    };
    expectKnobEnds<WrenB_MainControl, Section> (page, ends, [] (const auto&) { return juce::Point<double>(); });

    for (const auto& [s, row] : {std::pair{Section::keyboard, WrenBRows::scaleRow},
                                 std::pair{Section::transport, WrenBRows::transportRow (1, WrenBRows::commandRow)}})
        EXPECT_EQ (page.rangeLabel (s, row, false), nullptr) << row;

    auto& keyboard = page.rows (Section::keyboard);
    auto& transport = page.rows (Section::transport);
    const auto endsOf = [&page] (Section s, int row) {
        return std::pair{page.rangeLabel (s, row, false), page.rangeLabel (s, row, true)};
    };
    struct Flip
    {
        Switch sw;
        bool on;
        Section section;
        int row;
    };
    // From the start (fixed velocity off, the transport under machine control, the touch pad as XY pad).
    const Flip flips[] = {
        {Switch::fixedVelocity, true, Section::keyboard, fixed},
        {Switch::fixedVelocity, false, Section::keyboard, fixed},
        {Switch::playMode, false, Section::transport, playNumber},
        {Switch::playMode, true, Section::transport, playNumber},
        {Switch::touchPadXY, false, Section::touch, 0},
        {Switch::touchPadXY, true, Section::touch, 0},
    };
    const auto [fixedLow, fixedHigh] = endsOf (Section::keyboard, fixed);
    ASSERT_NE (fixedLow, nullptr);
    EXPECT_FALSE (fixedLow->isVisible());
    for (const auto& f : flips)
    {
        page.switchOf (f.sw).button.setToggleState (f.on, juce::sendNotificationSync);
        const auto [low, high] = endsOf (f.section, f.row);
        SCOPED_TRACE ("switch " + juce::String ((int)f.sw) + (f.on ? " on" : " off"));
        expectEndsShownWithTheirRow (*page.rows (f.section).values[f.row], low, high);
        const auto [channelLow, channelHigh] = endsOf (Section::transport, playChannel);
        expectEndsShownWithTheirRow (*transport.values[playChannel], channelLow, channelHigh);
    }
    EXPECT_TRUE (keyboard.values[WrenBRows::channelRow]->isVisible());
    EXPECT_TRUE (page.rangeLabel (Section::keyboard, WrenBRows::channelRow, true)->isVisible());
}

// The two ends of each Midge knob's range stand under its value: texts, places and sizes, shown and
// hidden with their row. The commands name no ends.
TEST (MidgePage, KnobEndsStandUnderTheirValues)
{
    StandalonePage<Midge_MainControl> p;
    auto& page = *p.page;
    using Section = Midge_MainControl::Section;
    const int playNumber = MidgeRows::transportRow (0, MidgeRows::numberRow);
    const int playChannel = MidgeRows::transportRow (0, MidgeRows::channelRow);
    const int recordChannel = MidgeRows::transportRow (2, MidgeRows::channelRow);
    const KnobEnd<Section> ends[] = {
        // The keyboard's ends lie over its knob's ring: their texts lean into its opening.
        {Section::keyboard, 0, false, "1", 0.0506, 0.4905, 0.019, 0.0672, true, juce::Justification::centredRight},
        {Section::keyboard, 0, true, "16", 0.0782, 0.4905, 0.019, 0.0672, true, juce::Justification::centredLeft},
        {Section::joystick, MidgeRows::firstNumberRow, false, "0", 0.191, 0.4843, 0.019, 0.0672},
        // The page starts on the up and down axis, whose numbers end at 127.
        {Section::joystick, MidgeRows::firstNumberRow, true, "127", 0.202, 0.4803, 0.035, 0.0772},
        {Section::joystick, MidgeRows::firstChannelRow, false, "0", 0.191, 0.8138, 0.019, 0.0672},
        {Section::joystick, MidgeRows::firstChannelRow, true, "16", 0.202, 0.8098, 0.038, 0.0772},
        {Section::joystick, MidgeRows::secondNumberRow, true, "127", 0.3236, 0.4803, 0.035, 0.0772},
        {Section::joystick, MidgeRows::secondChannelRow, false, "0", 0.3126, 0.8138, 0.019, 0.0672},
        {Section::transport, playNumber, false, "0", 0.4545, 0.4755, 0.019, 0.0672},
        {Section::transport, playNumber, true, "127", 0.467, 0.4735, 0.035, 0.0772},
        {Section::transport, playChannel, false, "0", 0.4545, 0.7438, 0.019, 0.0672},
        {Section::transport, playChannel, true, "16", 0.467, 0.7375, 0.038, 0.0772},
        {Section::transport, recordChannel, false, "0", 0.7265, 0.7438, 0.019, 0.0672},
        {Section::transport, recordChannel, true, "16", 0.739, 0.7375, 0.038, 0.0772},
    };
    expectKnobEnds<Midge_MainControl, Section> (page, ends, [] (const auto&) { return juce::Point<double>(); });
    EXPECT_EQ (page.rangeLabel (Section::transport, MidgeRows::transportRow (2, MidgeRows::commandRow), true), nullptr);
    EXPECT_NE (page.rangeLabel (Section::transport, playChannel, true), nullptr);

    // Under machine control the number's ends go with it, and come back with it.
    for (const bool mmc : {false, true, false})
    {
        page.switchOf (Midge_MainControl::Switch::playMode).button.setToggleState (mmc, juce::sendNotificationSync);
        SCOPED_TRACE (mmc ? "MMC" : "CC");
        EXPECT_EQ (page.rows (Section::transport).values[playNumber]->isVisible(), !mmc);
        expectEndsShownWithTheirRow (*page.rows (Section::transport).values[playNumber],
                                     page.rangeLabel (Section::transport, playNumber, false),
                                     page.rangeLabel (Section::transport, playNumber, true));
    }

    // Both joystick numbers end where their axis does, in their high end's text and their knob's range:
    // at 127 up and down, at 128 (pitch bend) left and right. The axis switch is turned by the pointer.
    page.setVisible (true);
    addToDesktopOffScreen (page);
    ASSERT_TRUE (pumpUntilIdle());
    auto& axis = page.switchOf (Midge_MainControl::Switch::upDown).button;
    for (const int turn : {0, 1, 2, 3, 4})
    {
        if (turn > 0)
        {
            ASSERT_TRUE (pointerClick (axis));
            ASSERT_TRUE (pumpUntilIdle());
        }
        const bool upDown = turn % 2 == 0;
        ASSERT_EQ (axis.getToggleState(), upDown) << "turn " << turn;
        const int top = upDown ? 127 : 128;
        for (const int row : {MidgeRows::firstNumberRow, MidgeRows::secondNumberRow})
        {
            SCOPED_TRACE ("turn " + juce::String (turn) + ", row " + juce::String (row));
            EXPECT_EQ (page.rangeLabel (Section::joystick, row, true)->getText(), juce::String (top));
            EXPECT_EQ (page.rows (Section::joystick).sliders[row]->getMinimum(), 0.0);
            EXPECT_EQ (page.rows (Section::joystick).sliders[row]->getMaximum(), (double)top);
        }
    }
    page.removeFromDesktop();
}
