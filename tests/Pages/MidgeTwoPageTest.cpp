#include <gtest/gtest.h>

#include "CaptionFit.h"
#include "MessagePump.h"
#include "MidgeTwoPageTestAccess.h"
#include "PlaceChecks.h"
#include "ShotChecks.h"
#include "WidgetSettling.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/MidgeTwo/Model/MidgeTwoNames.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

#include <algorithm>
#include <functional>
#include <set>

namespace
{
using Section = MidgeTwo_MainControl::Section;
using Switch = MidgeTwo_MainControl::Switch;
using Panel = MidgeTwo_MainControl::Panel;
using namespace MidgeTwoRows;

class MidgeTwoPage : public ::testing::TestWithParam<bool>
{
protected:
    MidgeTwoPage()
    {
        Region::setForTesting (GetParam() ? "CN" : "US");
        AppPaths::setProgramFolderForTesting (programFolder.folder);
        if (GetParam())
            programFolder.folder.getChildFile ("translate.zelt")
                .replaceWithText (juce::String::fromUTF8 ("language: Chinese\ncountries: cn\n"
                                                          "\"Channe1\" = \"\xe9\x80\x9a\xe9\x81\x93\"\n"
                                                          "\"Pitch\" = \"\xe9\x9f\xb3\xe9\xab\x98\"\n"
                                                          "\"Y-axis-Up\" = \"Y \xe8\xbd\xb4-\xe4\xb8\x8a\"\n"));
        context.language = juce::File (GetParam() ? "/opt/korvalis/translate.zelt" : "/opt/korvalis/translate_ES.zelt");
        remake();
    }
    // A new page at the start size.
    void remake()
    {
        page.reset();
        page = std::make_unique<MidgeTwo_MainControl> (context);
        page->setSize (1260, 592);
        page->setVisible (true);
    }
    ~MidgeTwoPage() override
    {
        page.reset();
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }

    void move (Section s, int row, int v) { page->rows (s).sliders[row]->setValue (v, juce::sendNotificationSync); }
    juce::String text (Section s, int row) { return page->rows (s).values[row]->getText(); }
    juce::String caption (Section s, int row) { return page->rows (s).captions[row]->getText(); }
    void flip (Switch s)
    {
        page->switchButton (s).triggerClick();
        ASSERT_TRUE (pumpUntilIdle());
    }
    void press (juce::Component& widget)
    {
        auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto now = juce::Time::getCurrentTime();
        page->mouseDown (juce::MouseEvent (source, {2.0f, 2.0f}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &widget, &widget,
                                           now, {2.0f, 2.0f}, now, 1, false));
    }
    bool shows (juce::Component& c) { return c.isVisible(); }

    TempFolder programFolder;
    SimplePageContext context;
    std::unique_ptr<MidgeTwo_MainControl> page;
};
} // namespace

// A new page holds what it shows: the pads play notes, the joystick edits up and down, the
// transports send MMC.
TEST_P (MidgeTwoPage, StartsAsItSends)
{
    MidgeTwoBlock start;
    MidgeTwoLogic::writeStartValues (start);
    EXPECT_EQ (page->block, start);
    EXPECT_EQ (text (Section::keyboard, 0), "1");
    EXPECT_EQ (text (Section::pads, padValueRow), "C#-1");
    EXPECT_EQ (text (Section::pads, padSelectRow), "PAD1");
    EXPECT_EQ (caption (Section::pads, padValueRow), TRANS ("MIDI Note"));
    EXPECT_EQ (page->directionCaption (0).getText(), TRANS ("Y-axis-Up"));
    EXPECT_TRUE (page->switchButton (Switch::joystickAxis).getToggleState());
    EXPECT_EQ (text (Section::transport, transportRow (stop, commandRow)), TRANS ("Stop"));
    EXPECT_TRUE (shows (*page->rows (Section::transport).sliders[transportRow (play, commandRow)]));
    EXPECT_FALSE (shows (*page->rows (Section::transport).values[transportRow (play, numberRow)]));
    EXPECT_FALSE (shows (page->switchButton (Switch::padType)));
    EXPECT_EQ (page->curveButton().getButtonText(), TRANS ("Linear"));
    EXPECT_EQ (caption (Section::keyboard, 0), GetParam() ? TRANS ("Channe1") : juce::String ("Channel"));
}

// Left and right take pitch bend above controller 127; up and down stop at 127, and both numbers' high
// ends say so.
TEST_P (MidgeTwoPage, JoystickAxes)
{
    const auto expectHighEnds = [this] (const juce::String& top)
    {
        for (const int r : {firstController, secondController})
            EXPECT_EQ (page->rangeLabel (Section::joystick, r, true)->getText(), top) << "row " << r;
    };
    expectHighEnds ("127");
    flip (Switch::joystickAxis);
    EXPECT_FALSE (page->currentModes().yAxis);
    expectHighEnds ("128");
    EXPECT_EQ (page->directionCaption (1).getText(), TRANS ("X-axis-Right"));
    move (Section::joystick, firstController, 128);
    EXPECT_EQ (text (Section::joystick, firstController), TRANS ("Pitch"));
    EXPECT_EQ (caption (Section::joystick, firstController), TRANS ("Pitch"));
    EXPECT_EQ (page->block.get (76), 0);
    EXPECT_EQ (page->block.get (77), 1);
    page->rows (Section::joystick).delButtons[firstController]->triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (text (Section::joystick, firstController), "127");
    EXPECT_EQ (caption (Section::joystick, firstController), TRANS ("CC Number"));
    EXPECT_EQ (page->block.get (76), 127);
    EXPECT_EQ (page->block.get (77), 0);

    flip (Switch::joystickAxis);
    expectHighEnds ("127");
    EXPECT_EQ (page->rows (Section::joystick).sliders[firstController]->getMaximum(), 127.0);
    move (Section::joystick, firstController, 128);
    EXPECT_EQ (page->block.get (79), 127);
    EXPECT_EQ (text (Section::joystick, firstController), "127");
}

// One set of pad controls edits sixteen pads: the bank and the pad selector choose which.
TEST_P (MidgeTwoPage, PadsByBank)
{
    for (int k = 0; k < 16; ++k)
    {
        page->block.set (28 + k, 100 + k);
        page->block.set (44 + k, k % 17);
        page->block.set (60 + k, k % 2);
    }
    flip (Switch::padMode);
    EXPECT_EQ (page->block.get (10), 1);
    EXPECT_EQ (caption (Section::pads, padValueRow), TRANS ("CC Number"));
    EXPECT_TRUE (shows (page->switchButton (Switch::padType)));
    EXPECT_EQ (text (Section::pads, padValueRow), "100");

    page->bankButton (2).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (text (Section::pads, padSelectRow), "PAD9");
    move (Section::pads, padSelectRow, 3);
    EXPECT_EQ (text (Section::pads, padSelectRow), "PAD11");
    EXPECT_EQ (text (Section::pads, padValueRow), "110");                 // byte 38
    EXPECT_EQ (text (Section::pads, padChannelRow), "10");                // byte 54
    EXPECT_FALSE (page->switchButton (Switch::padType).getToggleState()); // byte 70
    flip (Switch::padType);
    EXPECT_EQ (page->block.get (70), 1);

    flip (Switch::padMode);
    move (Section::pads, padValueRow, 60);
    EXPECT_EQ (text (Section::pads, padValueRow), TRANS ("C4"));
    EXPECT_EQ (page->block.get (11 + 10), 60);
    EXPECT_FALSE (shows (page->switchButton (Switch::padType)));
}

// A transport in CC sends a controller with a behaviour; in MMC a command.
TEST_P (MidgeTwoPage, TransportKinds)
{
    auto& t = page->rows (Section::transport);
    flip (MidgeTwoLogic::kindSwitch (stop));
    EXPECT_EQ (page->block.get (86), 0);
    EXPECT_TRUE (shows (*t.values[transportRow (stop, numberRow)]));
    EXPECT_TRUE (shows (page->switchButton (Switch::stopBehaviour)));
    EXPECT_FALSE (shows (*t.values[transportRow (stop, commandRow)]));
    EXPECT_TRUE (shows (*t.values[transportRow (play, commandRow)]));

    move (Section::transport, transportRow (record, commandRow), 0);
    EXPECT_EQ (text (Section::transport, transportRow (record, commandRow)), TRANS ("Stop"));
    EXPECT_EQ (page->block.get (93), 1);
    move (Section::transport, transportRow (record, commandRow), 4);
    EXPECT_EQ (text (Section::transport, transportRow (record, commandRow)), TRANS ("Rewind"));
}

// A block from outside: every control shows it, and what is in range is kept as it is.
TEST_P (MidgeTwoPage, RefreshShowsTheBlock)
{
    page->block.set (0, 10);
    page->block.set (1, 1);
    page->block.set (4, 74);
    page->block.set (10, 0);
    page->block.set (16, 64);
    page->block.set (27, 9);
    page->block.set (79, 12);
    page->block.set (81, 0);
    page->block.set (85, 1);
    page->bankButton (1).triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    move (Section::pads, padSelectRow, 2);
    const auto before = page->block;
    page->refreshPageFromData();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page->block, before);
    EXPECT_EQ (text (Section::keyboard, 0), "10");
    EXPECT_EQ (text (Section::knobs, 2), "74");
    EXPECT_EQ (text (Section::pads, padSelectRow), "PAD6");
    EXPECT_EQ (text (Section::pads, padValueRow), TRANS ("E4"));
    EXPECT_EQ (text (Section::pads, padChannelRow), "9");
    EXPECT_EQ (text (Section::joystick, firstController), "12");
    EXPECT_EQ (page->curveButton().getButtonText(), TRANS ("Custom"));
    EXPECT_FALSE (page->switchButton (Switch::playKind).getToggleState());
    EXPECT_TRUE (page->switchButton (Switch::playBehaviour).getToggleState());
    EXPECT_TRUE (shows (*page->rows (Section::transport).values[transportRow (play, numberRow)]));

    // Out of range: shown inside the control's range; the store is the load's to bring into range.
    page->block.set (0, 0);
    page->block.set (83, 0);
    page->block.set (16, 200);
    const auto outside = page->block;
    page->refreshPageFromData();
    EXPECT_EQ (page->block, outside);
    EXPECT_EQ (text (Section::pads, padValueRow), TRANS ("C-1"));
}

TEST_P (MidgeTwoPage, PressOrEditSelectsItsSection)
{
    press (*page->rows (Section::knobs).addButtons[5]);
    EXPECT_TRUE (page->isHighlighted (Panel::knobs));
    EXPECT_FALSE (page->isHighlighted (Panel::keyboard));
    move (Section::pads, padChannelRow, 4);
    EXPECT_TRUE (page->isHighlighted (Panel::pads));
    EXPECT_FALSE (page->isHighlighted (Panel::knobs));
    EXPECT_TRUE (page->selectSectionByOutline ("midge_TransportLine"));
    EXPECT_TRUE (page->isHighlighted (Panel::transport));
    EXPECT_TRUE (page->isSectionSelected ("midge_TransportLine"));
    EXPECT_FALSE (page->selectSectionByOutline ("Pipit_KeyboardLine"));

    // The MODE caption of a transport selects nothing.
    for (auto* child : page->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == TRANS ("MODE"))
            press (*label);
    EXPECT_TRUE (page->isHighlighted (Panel::transport));
    press (page->curveButton());
    EXPECT_TRUE (page->isHighlighted (Panel::keyboard));
}

// The framework hands a child's wheel to the page twice: passed up as the page's own event, and as
// the child's listener. A value under the wheel steps once; anything else scrolls the page one step.
TEST_P (MidgeTwoPage, WheelStepsAValueOrScrollsThePageOnce)
{
    juce::Viewport viewport;
    viewport.setViewedComponent (page.get(), false);
    viewport.setSize (1260, 300);
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    auto wheel = [&] (juce::Component& over, float dy, bool asListenerToo)
    {
        juce::MouseWheelDetails d{};
        d.deltaY = dy;
        const auto now = juce::Time::getCurrentTime();
        page->mouseWheelMove (juce::MouseEvent (source, {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, page.get(),
                                                &over, now, {2.0f, 2.0f}, now, 0, false),
                              d);
        if (asListenerToo)
            page->mouseWheelMove (juce::MouseEvent (source, {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &over,
                                                    &over, now, {2.0f, 2.0f}, now, 0, false),
                                  d);
    };

    auto& knob = page->rows (Section::knobs);
    wheel (*knob.values[0], 1.0f, true);
    EXPECT_EQ (text (Section::knobs, 0), "2");
    EXPECT_EQ (page->block.get (2), 2);
    wheel (*knob.sliders[0], -1.0f, true);
    EXPECT_EQ (page->block.get (2), 1);
    EXPECT_EQ (viewport.getViewPositionY(), 0);

    wheel (page->directionCaption (0), -0.1f, false);
    const int oneStep = viewport.getViewPositionY();
    EXPECT_GT (oneStep, 0);
    viewport.setViewPosition (0, 0);
    wheel (page->directionCaption (0), -0.1f, true);
    EXPECT_EQ (viewport.getViewPositionY(), oneStep);
    viewport.setViewedComponent (nullptr, false);
}

// The wheel steps the value under it, on its label or, but for the transport's, on its knob. Over the
// page's other named widgets it scrolls the view by 60, but for the pads' mode captions and the
// transport's MODE and TYPE captions, which do neither.
TEST_P (MidgeTwoPage, WheelStepsOrScrollsByWhatIsUnderIt)
{
    juce::Viewport viewport;
    viewport.setViewedComponent (page.get(), false);
    viewport.setSize (1260, 300);
    auto labelShowing = [this] (const char* text) -> juce::Component&
    {
        for (auto* c : page->getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (c); l != nullptr && l->getText() == TRANS (text))
                return *l;
        ADD_FAILURE() << "no label shows " << text;
        return *page;
    };
    auto& knobs = page->rows (Section::knobs);
    auto& transportRows = page->rows (Section::transport);
    const int number = transportRow (play, numberRow);
    struct Case
    {
        juce::Component& over;
        juce::Slider* value; // the value that the wheel steps, or leaves as it is
        bool steps, scrolls;
    };
    const Case cases[] = {
        {*knobs.values[0], knobs.sliders[0], true, false},
        {*knobs.sliders[1], knobs.sliders[1], true, false},
        {*transportRows.values[number], transportRows.sliders[number], true, false},
        {*transportRows.sliders[number], transportRows.sliders[number], false, false},
        {labelShowing ("Note"), nullptr, false, false},
        {labelShowing ("MODE"), nullptr, false, false},
        {page->sectionPicture (Panel::knobs), nullptr, false, true},
        {page->sectionPicture (Panel::pads), nullptr, false, true},
        {page->switchButton (Switch::padMode), nullptr, false, true},
        {*transportRows.captions[number], nullptr, false, true},
    };
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    for (const auto& c : cases)
    {
        viewport.setViewPosition (0, 0);
        if (c.value != nullptr)
            c.value->setValue (10, juce::sendNotificationSync);
        juce::MouseWheelDetails d{};
        d.deltaY = -1.0f;
        const auto now = juce::Time::getCurrentTime();
        page->mouseWheelMove (juce::MouseEvent (source, {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, page.get(),
                                                &c.over, now, {2.0f, 2.0f}, now, 0, false),
                              d);
        if (c.value != nullptr)
        {
            EXPECT_EQ ((int)c.value->getValue(), c.steps ? 9 : 10) << c.over.getName();
        }
        EXPECT_EQ (viewport.getViewPositionY(), c.scrolls ? 60 : 0) << c.over.getName();
    }
    viewport.setViewedComponent (nullptr, false);
}

// Value labels and the captions that grow take their sizes, two points larger on a page wider than
// 1350 pixels (a caption too long for its room there shrinks to what it needs, see the captions' own
// test); the axis and knob captions keep theirs.
TEST_P (MidgeTwoPage, FontsStepAbove1350Pixels)
{
    auto labelShowing = [this] (const juce::String& text) -> juce::Label*
    {
        for (auto* c : page->getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (c); l != nullptr && l->getText() == text)
                return l;
        return nullptr;
    };
    auto& transportRows = page->rows (Section::transport);
    MidgeTwoPageTestAccess access (*page);
    // The pads' switch names are shown, as in controller mode, and may shrink into their boxes.
    flip (Switch::padMode);
    struct Case
    {
        juce::Label* label;
        float height;
        bool bold, grows;
        float kerning;
        bool shrinks = false;
    };
    const Case cases[] = {
        {page->rows (Section::keyboard).values[0], 26.0f, true, true, 0.0f},
        {page->rows (Section::pads).captions[padSelectRow], 14.5f, false, true, 0.02f},
        {transportRows.captions[transportRow (play, channelRow)], 14.5f, false, true, 0.02f},
        {&page->directionCaption (0), 14.5f, false, true, 0.01f},
        {labelShowing ("K1"), 14.5f, false, false, 0.01f},
        {labelShowing (TRANS ("X")), 15.0f, false, false, 0.01f},
        {&access.noteCaption(), 14.4f, false, false, 0.0f, true},
        {&access.gateCaption(), 14.4f, false, false, 0.0f, true},
        {&access.ccCaption(), 14.4f, false, false, 0.04f, true},
        {&access.toggleCaption(), 14.4f, false, false, 0.04f, true},
        {&access.padTypeCaption(), 14.4f, false, false, 0.01f, true},
    };
    for (const int width : {1350, 1351})
    {
        page->setSize (width, 640);
        for (const auto& c : cases)
        {
            ASSERT_NE (c.label, nullptr);
            const float expected = c.height + (c.grows && width > 1350 ? 2.0f : 0.0f);
            const auto font = c.label->getFont();
            if (c.shrinks)
                EXPECT_LE (font.getHeight(), expected) << c.label->getText() << " at " << width;
            else
                EXPECT_FLOAT_EQ (font.getHeight(), expected) << c.label->getText() << " at " << width;
            EXPECT_EQ (font.isBold(), c.bold) << c.label->getText();
            EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), c.kerning) << c.label->getText();
        }
    }
}

namespace
{
// A value row's caption as the layout table gives it: the row's knob corner, the caption's offset
// from it and its size, in fractions of the page, and its font before the wide page's step.
struct CaptionPlace
{
    Section section;
    int row;
    double x, y, w, h;
    float font;
};

std::vector<CaptionPlace> captionPlaces()
{
    std::vector<CaptionPlace> places;
    auto add = [&places] (Section s, int row, double knobX, double knobY, double dx, double dy, double w, float font) {
        places.push_back ({s, row, knobX + dx, knobY + dy, w, 0.0255, font});
    };
    add (Section::keyboard, 0, 0.1360, 0.0679, 0.0209, 0.1592, 0.0476, 14.5f);
    const double joystickX[] = {0.2871, 0.3644, 0.4573, 0.5326};
    for (int r = 0; r < 4; ++r)
        add (Section::joystick, r, joystickX[r], 0.0907, -0.0030, 0.1492, 0.0928, 13.0f);
    for (int r = 0; r < 8; ++r)
        add (Section::knobs, r, 0.0145 + 0.1503 * (r / 2) + 0.0727 * (r % 2), 0.4003, -0.0030, 0.1492, 0.0928, 13.0f);
    add (Section::pads, padValueRow, 0.6386, 0.3202, -0.0030, 0.1492, 0.0928, 13.0f);
    add (Section::pads, padChannelRow, 0.7236, 0.3202, -0.0030, 0.1492, 0.0928, 13.0f);
    add (Section::pads, padSelectRow, 0.6386, 0.1357, -0.0030, 0.1368, 0.0928, 14.5f);
    for (int b = 0; b < buttonCount; ++b)
    {
        const double dx = 0.2610 * b;
        add (Section::transport, transportRow (b, numberRow), 0.0496 + dx, 0.7350, -0.0279, 0.1486, 0.1428, 14.0f);
        add (Section::transport, transportRow (b, channelRow), 0.1706 + dx, 0.7350, -0.0279, 0.1486, 0.1428, 14.5f);
        add (Section::transport, transportRow (b, commandRow), 0.1096 + dx, 0.7550, -0.0279, 0.1406, 0.1428, 14.5f);
    }
    return places;
}
} // namespace

// Every caption under a value knob stands where the layout table puts it, one line high, at the start
// size and at twice that; its text reads between its step buttons at its table's size, or at the
// smaller size its own text needs there, whatever its neighbours need. The transport rows are shown
// as their controllers (their captions on one line), the pads as controllers too.
TEST_P (MidgeTwoPage, CaptionsStandInTheirPlacesAndFitTheirOwnRoom)
{
    for (int b = 0; b < buttonCount; ++b)
        flip (MidgeTwoLogic::kindSwitch (b));
    const auto places = captionPlaces();
    ASSERT_EQ ((int)places.size(), 25);
    for (const bool controllers : {false, true})
    {
        if (controllers)
            flip (Switch::padMode);
        for (const int times : {1, 2})
        {
            const double width = 1260.0 * times, height = 592.0 * times;
            page->setSize ((int)width, (int)height);
            const float step = times == 2 ? 2.0f : 0.0f;
            for (const auto& c : places)
            {
                auto& r = page->rows (c.section);
                const auto& label = *r.captions[c.row];
                const auto b = label.getBounds();
                SCOPED_TRACE (label.getName() + " \"" + label.getText() + "\" at " + b.toString() + ", " +
                              juce::String (times) + "x");
                EXPECT_NEAR (b.getX(), c.x * width, 1.0);
                EXPECT_NEAR (b.getY(), c.y * height, 1.0);
                EXPECT_NEAR (b.getWidth(), c.w * width, 1.0);
                EXPECT_NEAR (b.getHeight(), c.h * height, 1.0);
                expectCaptionFitsItsOwnRoom (label, *r.delButtons[c.row], *r.addButtons[c.row], c.font + step);
            }
        }
    }
}

namespace
{
// A widget of the page: its component name and its place in fractions of the page.
struct NamedPlace
{
    juce::Component& widget;
    juce::String name;
    double x, y, w, h;
};

// A value row's widgets around its knob's top-left corner (x, y), by the row's kind.
struct RowShape
{
    double valueX, valueY, valueW, valueH;
    double captionX, captionY, captionW;
    double stepsY, addX, delX;
    double minimumX, minimumY, maximumX, maximumY, endH;
};
constexpr RowShape standardRow{0.0246, 0.0357, 0.0370, 0.0785, -0.0030, 0.1492, 0.0928, 0.1492,
                               0.0630, 0.0100, 0.0220, 0.1151, 0.0330,  0.1114, 0.0483};
constexpr RowShape transportRowShape{0.0244, 0.0349, 0.0370, 0.0785, -0.0279, 0.1486, 0.1428, 0.1506,
                                     0.0680, 0.0040, 0.0211, 0.1137, 0.0331,  0.1117, 0.0483};
constexpr RowShape keyboardRow{0.0244, 0.0355, 0.0425, 0.0873, 0.0209, 0.1592, 0.0476, 0.1592,
                               0.0675, 0.0106, 0.0209, 0.1192, 0.0485, 0.1192, 0.0420};

// Every widget of the page with its name and place, as the page's layout gives them; the boxes that
// may grow to hold their texts are the direction names, the K labels and the first behaviours.
std::vector<NamedPlace> everyWidget (MidgeTwo_MainControl& page)
{
    MidgeTwoPageTestAccess access (page);
    std::vector<NamedPlace> all;
    auto add = [&all] (juce::Component& c, const juce::String& name, double x, double y, double w, double h) {
        all.push_back ({c, name, x, y, w, h});
    };

    const char* pictures[][2] = {{"midgeTwo_keyboard_bg_on", "midgeTwo_keyboard_bg_off"},
                                 {"midgeTwo_joyStick_bg_on", "midgeTwo_joyStick_bg_off"},
                                 {"midgeTwo_KnobOn", "midgeTwo_KnobOff"},
                                 {"midgeTwo_PadsOn", "midgeTwo_PadsOff"},
                                 {"midgeTwo_transport_bg_on", "midgeTwo_transport_bg_off"}};
    const double panels[][4] = {{0.0140, 0.0250, 0.2201, 0.2670},
                                {0.2421, 0.0250, 0.3835, 0.2670},
                                {0.0140, 0.3064, 0.6106, 0.3064},
                                {0.6336, 0.0250, 0.1800, 0.5879},
                                {0.0140, 0.6250, 0.7990, 0.3670}};
    for (int p = 0; p < 5; ++p)
        for (const bool lit : {true, false})
            add (access.picture (p, lit), pictures[p][lit ? 0 : 1], panels[p][0], panels[p][1], panels[p][2],
                 panels[p][3]);
    const char* lines[] = {"midgeTwo_transport_play_line", "midgeTwo_transport_stop_line",
                           "midgeTwo_transport_record_line"};
    for (int b = 0; b < 3; ++b)
        add (access.transportLine (b), lines[b], 0.0300 + 0.2610 * b, 0.6650, 0.2450, 0.3270);

    add (access.velocityCaption(), "midgeTwo_keyboard_VelCur_text", 0.0240, 0.1148, 0.1020, 0.0463);
    add (page.curveButton(), "midgeTwo_keyboard_VelCur_text", 0.0240, 0.1610, 0.1020, 0.0475);
    add (access.velocityBackdrop(), "midgeTwo_keyboard_VelCur_text", 0.0240, 0.1148, 0.1020, 0.0938);

    add (page.switchButton (Switch::joystickAxis), "midgeTwo_joyStick_SwitchButton", 0.2530, 0.1280, 0.0270, 0.1100);
    add (access.axisCaption (false), "midgeTwo_joyStick_X", 0.2480, 0.1000, 0.0350, 0.0260);
    add (access.axisCaption (true), "midgeTwo_joyStick_Y", 0.2480, 0.2380, 0.0350, 0.0260);
    add (access.pairFrame (0), "midgeTwo_joyStick_Ximg", 0.2901, 0.0657, 0.1580, 0.2282);
    add (access.pairFrame (1), "midgeTwo_joyStick_Yimg", 0.4593, 0.0657, 0.1580, 0.2282);
    add (page.directionCaption (0), "midgeTwo_joyStick_Mode3", 0.3460, 0.0719, 0.0428, 0.0501);
    add (page.directionCaption (1), "midgeTwo_joyStick_Mode4", 0.5150, 0.0719, 0.0428, 0.0501);

    for (int k = 0; k < 4; ++k)
    {
        const auto knob = "midgeTwo_knobs_K" + juce::String (k + 1);
        add (access.knobFrame (k), knob + "Img", 0.0235 + 0.1503 * k, 0.3596, 0.1408, 0.2533);
        add (access.knobCaption (k), knob + "Lab", 0.0725 + 0.1503 * k, 0.3752, 0.0428, 0.0188);
    }

    add (page.switchButton (Switch::padMode), "midgeTwo_PADs_Mode_Switch", 0.7006, 0.0657, 0.0460, 0.0545);
    add (page.switchButton (Switch::padType), "midgeTwo_PADs_type_Switch", 0.7006, 0.5383, 0.0460, 0.0545);
    add (access.noteCaption(), "midgeTwo_pads", 0.6506, 0.0763, 0.0476, 0.0253);
    add (access.ccCaption(), "midgeTwo_pads", 0.7486, 0.0763, 0.0476, 0.0253);
    add (access.gateCaption(), "midgeTwo_pads", 0.6506, 0.5489, 0.0476, 0.0253);
    add (access.toggleCaption(), "midgeTwo_pads", 0.7486, 0.5489, 0.0476, 0.0253);
    add (access.padTypeCaption(), "midgeTwo_pads", 0.6841, 0.5133, 0.0793, 0.0253);
    add (access.bankFrame(), "midgeTwo_pads_bank_bg", 0.7346, 0.1357, 0.0657, 0.1748);
    const double bankYs[] = {0.1513, 0.1889, 0.2264, 0.2639};
    for (int b = 0; b < 4; ++b)
        add (page.bankButton (b), {}, 0.7406, bankYs[b], 0.0657, 0.0347);

    const char* buttons[] = {"Play", "Stop", "Record"};
    for (int b = 0; b < 3; ++b)
    {
        auto t = access.transport (b);
        const double dx = 0.2610 * b;
        const auto named = "Transport_" + juce::String (buttons[b]);
        const auto n = juce::String (b + 2);
        add (t.icon, "Transport_PlayMode", 0.0610 + dx, 0.6850, 0.0055, 0.0117);
        add (t.caption, named + "Text", b == record ? 0.5690 : 0.0420 + dx, 0.6780, 0.0761, 0.0215);
        add (t.modeCaption, "Transport", 0.1244 + dx, 0.6780, 0.0561, 0.0215);
        add (t.kindSwitch, named + "Switch", 0.1287 + dx, 0.6990, 0.0475, 0.0585);
        const double modeW = b == stop ? 0.0350 : 0.0345;
        add (t.ccCaption, named + "Mode", 0.0994 + dx, 0.7140, modeW, 0.0263);
        add (t.mmcCaption, named + "Mode", 0.1737 + dx, 0.7140, modeW, 0.0263);
        add (t.typeCaption, "Transport", 0.1128 + dx, 0.9100, 0.0793, 0.0253);
        add (t.behaviourSwitch, named + "Switch" + n, 0.1287 + dx, 0.9306, 0.0445, 0.0585);
        add (t.momentaryCaption, named + "Mode" + n, 0.0911 + dx, 0.9426, 0.0458, 0.0313);
        add (t.toggleCaption, named + "Mode" + n, 0.1654 + dx, 0.9426, 0.0428, 0.0313);
    }

    // The value rows: knob name, the stem of the other names, knob corner and shape.
    auto addRow = [&] (Section s, int row, const juce::String& knob, const juce::String& stem, double x, double y,
                       const RowShape& shape, double knobW = 0.0857, double knobH = 0.1501)
    {
        auto& r = page.rows (s);
        add (*r.sliders[row], knob, x, y, knobW, knobH);
        add (*r.values[row], stem + "font", x + shape.valueX, y + shape.valueY, shape.valueW, shape.valueH);
        add (*r.captions[row], stem + "Text", x + shape.captionX, y + shape.captionY, shape.captionW, 0.0255);
        add (*r.addButtons[row], stem + "Add", x + shape.addX, y + shape.stepsY, 0.0142, 0.0255);
        add (*r.delButtons[row], stem + "Del", x + shape.delX, y + shape.stepsY, 0.0142, 0.0255);
        const bool channel = page.rows (s).sliders[row]->getMaximum() == 16;
        const double endW = &shape == &keyboardRow ? 0.0190 : channel ? 0.0380 : 0.0350;
        add (*page.rangeLabel (s, row, false), stem + "Text1", x + shape.minimumX, y + shape.minimumY, 0.0190, 0.0420);
        add (*page.rangeLabel (s, row, true), stem + (channel ? "Text16" : "Text127"), x + shape.maximumX,
             y + shape.maximumY, endW, shape.endH);
    };
    addRow (Section::keyboard, 0, "midgeTwo_keyboard_slider_ch", "midgeTwo_keyboard_slider_ch", 0.1360, 0.0679,
            keyboardRow, 0.0923, 0.1609);
    const char* axes[] = {"XCC", "XCH", "YCC", "YCH"};
    const double axisX[] = {0.2871, 0.3644, 0.4573, 0.5326};
    for (int r = 0; r < 4; ++r)
        addRow (Section::joystick, r, juce::String ("midgeTwo_joyStick_Slider_") + axes[r],
                juce::String ("midgeTwo_joyStick_slider_") + axes[r], axisX[r], 0.0907, standardRow);
    for (int r = 0; r < 8; ++r)
    {
        const auto knob = "K" + juce::String (r / 2 + 1) + (r % 2 == 0 ? "CC" : "CH");
        addRow (Section::knobs, r, "midgeTwo_knobs_Slider_" + knob, "midgeTwo_knobs_slider_" + knob,
                0.0145 + 0.1503 * (r / 2) + 0.0727 * (r % 2), 0.4003, standardRow);
    }
    addRow (Section::pads, padValueRow, "midgeTwo_pads_Slider_CC", "midgeTwo_pads_slider_CC", 0.6386, 0.3202,
            standardRow);
    addRow (Section::pads, padChannelRow, "midgeTwo_pads_Slider_CH", "midgeTwo_pads_slider_CH", 0.7236, 0.3202,
            standardRow);
    const char* kinds[] = {"Number", "Channel", "Scale"};
    const double kindX[] = {0.0496, 0.1706, 0.1096};
    for (int b = 0; b < 3; ++b)
        for (const int kind : {numberRow, channelRow})
            addRow (Section::transport, transportRow (b, kind), juce::String ("Slider_") + buttons[b] + kinds[kind],
                    juce::String ("Transport_slider_") + (b == play ? "" : buttons[b]) + kinds[kind],
                    kindX[kind] + 0.2610 * b, 0.7350, transportRowShape);

    // The rows without ends, and the names and places that break the rows' patterns.
    auto& pad = page.rows (Section::pads);
    add (*pad.sliders[padSelectRow], "midgeTwo_pads_Slider_pad", 0.6386, 0.1357, 0.0857, 0.1501);
    add (*pad.values[padSelectRow], "midgeTwo_pads_slider_padFont", 0.6622, 0.1696, 0.0400, 0.0804);
    add (*pad.captions[padSelectRow], "midgeTwo_pads_slider_padText", 0.6356, 0.2725, 0.0928, 0.0255);
    add (*pad.addButtons[padSelectRow], "midgeTwo_pads_slider_padAdd", 0.7016, 0.2725, 0.0142, 0.0255);
    add (*pad.delButtons[padSelectRow], "midgeTwo_pads_slider_padDel", 0.6486, 0.2725, 0.0142, 0.0255);
    auto& tr = page.rows (Section::transport);
    for (int b = 0; b < 3; ++b)
    {
        const int row = transportRow (b, commandRow);
        const auto stem =
            juce::String ("Transport_slider_") + (b == play ? "" : "_" + juce::String (buttons[b])) + "Scale";
        const double x = 0.1096 + 0.2610 * b;
        add (*tr.sliders[row], juce::String ("Slider_") + buttons[b] + "Scale", x, 0.7550, 0.0857, 0.1501);
        add (*tr.values[row], stem + "font", x + 0.0243, 0.7899, 0.0370, 0.0785);
        add (*tr.captions[row], stem + "Text", x - 0.0279, 0.8956, 0.1428, 0.0255);
        add (*tr.addButtons[row], stem + "Add", x + 0.0680, 0.8956, 0.0142, 0.0255);
        add (*tr.delButtons[row], stem + "Del", x + 0.0040, 0.8956, 0.0142, 0.0255);
    }
    for (auto& w : all)
    {
        auto& kb = page.rows (Section::keyboard);
        if (&w.widget == kb.addButtons[0])
            w.name = "midgeTwo_keyboard_slider_add";
        if (&w.widget == kb.delButtons[0])
            w.name = "midgeTwo_keyboard_slider_del";
        if (&w.widget == tr.delButtons[transportRow (stop, numberRow)])
            w.name = "Transport_slider_StipNumberDel";
        if (&w.widget == page.rows (Section::knobs).values[3]) // K2's channel
            w.x += 0.0003;
        if (&w.widget == page.rangeLabel (Section::transport, transportRow (record, numberRow), true))
            w.w = 0.0380;
        for (const int kind : {numberRow, channelRow})
            for (auto* step : {tr.addButtons[transportRow (record, kind)], tr.delButtons[transportRow (record, kind)]})
                if (&w.widget == step)
                    w.y = 0.8836;
    }
    return all;
}

// A label kept larger than its place, where its text does not fit there whole at its size: it covers
// its place, keeps the edge its text keeps to (or its middle), and grows no further than its text needs.
void expectHoldsItsPlace (const juce::Label& label, juce::Rectangle<double> place, float size)
{
    const auto b = label.getBounds().toDouble();
    const auto font = label.getFont();
    const auto border = label.getBorderSize();
    const double text = font.getStringWidthFloat (label.getText());
    SCOPED_TRACE (label.getName() + " \"" + label.getText() + "\" at " + label.getBounds().toString() + " for " +
                  place.toString());
    EXPECT_FLOAT_EQ (font.getHeight(), size);
    EXPECT_LE (b.getX(), place.getX() + 1.0);
    EXPECT_GE (b.getRight(), place.getRight() - 1.0);
    EXPECT_LE (b.getY(), place.getY() + 1.0);
    EXPECT_GE (b.getBottom(), place.getBottom() - 1.0);
    EXPECT_LE (text, b.getWidth() - border.getLeftAndRight());
    EXPECT_LE (font.getHeight(), b.getHeight() - border.getTopAndBottom() + 0.5);
    if (b.getWidth() > place.getWidth() + 1.0)
    {
        EXPECT_LE (b.getWidth(), text / 0.95 + border.getLeftAndRight() + 2.0);
        const auto j = label.getJustificationType();
        if (j.testFlags (juce::Justification::right))
            EXPECT_NEAR (b.getRight(), place.getRight(), 1.0);
        else if (j.testFlags (juce::Justification::left))
            EXPECT_NEAR (b.getX(), place.getX(), 1.0);
        else
            EXPECT_NEAR (b.getCentreX(), place.getCentreX(), 1.0);
    }
    if (b.getHeight() > place.getHeight() + 1.0)
    {
        EXPECT_LE (b.getHeight(), font.getHeight() + border.getTopAndBottom() + 2.0);
        EXPECT_NEAR (b.getCentreY(), place.getCentreY(), 1.0);
    }
}
} // namespace

// Every widget of the page carries its own name (the widgets of a group share theirs, the bank buttons
// have none) and stands in its place, at the start size and at twice that, as made and after each change
// that gives a caption another text or shows other widgets. A label whose text would not read whole in
// its place at its size stands over its place, just large enough for it.
TEST_P (MidgeTwoPage, EveryWidgetHasItsNameAndPlace)
{
    struct Change
    {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"as made", [] {}},
        {"left and right, on pitch bend",
         [this]
         {
             flip (Switch::joystickAxis);
             move (Section::joystick, firstController, pitchBendValue);
         }},
        {"pads on controllers", [this] { flip (Switch::padMode); }},
        {"transports on controllers",
         [this]
         {
             for (int b = 0; b < buttonCount; ++b)
                 flip (MidgeTwoLogic::kindSwitch (b));
         }},
        {"texts refreshed", [this] { page->refreshTexts(); }},
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.what);
        remake();
        change.make();
        ASSERT_TRUE (pumpUntilIdle());

        const auto all = everyWidget (*page);
        ASSERT_EQ ((int)all.size(), 240);
        std::set<juce::Component*> listed;
        for (const auto& w : all)
        {
            EXPECT_TRUE (listed.insert (&w.widget).second) << w.name << " listed twice";
            EXPECT_EQ (w.widget.getName(), w.name);
        }
        for (auto* child : page->getChildren())
            EXPECT_EQ (listed.count (child), 1u) << child->getName() << " not listed";

        MidgeTwoPageTestAccess access (*page);
        struct Held
        {
            juce::Label& label;
            float size;
            bool grows;
        };
        std::vector<Held> held{{page->directionCaption (0), 14.5f, true}, {page->directionCaption (1), 14.5f, true}};
        for (int k = 0; k < 4; ++k)
            held.push_back ({access.knobCaption (k), 14.5f, false});
        for (int b = 0; b < buttonCount; ++b)
            held.push_back ({access.transport (b).momentaryCaption, 15.0f, true});
        auto isHeld = [&held] (const juce::Component& c)
        { return std::any_of (held.begin(), held.end(), [&c] (const Held& h) { return &h.label == &c; }); };

        // Held boxes and captions as the change leaves them, then laid out again at twice the size and back.
        auto expectHeldAndCaptionsFit = [&]
        {
            const double width = page->getWidth(), height = page->getHeight();
            const float step = width > 1350 ? 2.0f : 0.0f;
            for (const auto& w : all)
                for (const auto& h : held)
                    if (&h.label == &w.widget)
                        expectHoldsItsPlace (h.label, {w.x * width, w.y * height, w.w * width, w.h * height},
                                             h.size + (h.grows ? step : 0.0f));
            // Every caption under a knob reads between its step buttons, at its table's size or smaller.
            for (const auto& c : captionPlaces())
            {
                auto& r = page->rows (c.section);
                expectCaptionFitsItsOwnRoom (*r.captions[c.row], *r.delButtons[c.row], *r.addButtons[c.row],
                                             c.font + step);
            }
        };
        expectHeldAndCaptionsFit();
        std::vector<PlaceCase> places;
        for (const auto& w : all)
            if (!isHeld (w.widget))
                places.push_back ({w.widget, w.x, w.y, w.w, w.h});
        expectAtFractions (*page, 1260, 592, places);
        for (const int times : {2, 1})
        {
            page->setSize (1260 * times, 592 * times);
            expectHeldAndCaptionsFit();
        }
    }
}

// The pads' switch captions stand on black, the TYPE caption and the keyboard's and transport's on
// nothing; the curve's backdrop is dark grey.
TEST_P (MidgeTwoPage, LabelsTakeTheirColours)
{
    MidgeTwoPageTestAccess access (*page);
    struct Case
    {
        juce::Label& label;
        juce::uint32 text, outline, background;
    };
    const Case cases[] = {
        {access.noteCaption(), 0xff999999, 0xff000000, 0xff000000},
        {access.ccCaption(), 0xff999999, 0xff000000, 0xff000000},
        {access.gateCaption(), 0xff999999, 0xff000000, 0xff000000},
        {access.toggleCaption(), 0xff999999, 0xff000000, 0xff000000},
        {access.padTypeCaption(), 0xff858585, 0x00000000, 0x00000000},
        {access.knobCaption (2), 0xff999999, 0xff000000, 0xff000000},
        {page->directionCaption (1), 0xff999999, 0xff000000, 0xff000000},
        {access.axisCaption (true), 0xff999999, 0x00000000, 0x00000000},
        {access.velocityBackdrop(), 0xff858585, 0x00000000, 0xff292929},
        {access.transport (stop).ccCaption, 0xff999999, 0x00000000, 0x00000000},
        {access.transport (record).modeCaption, 0xff858585, 0x00000000, 0x00000000},
        {*page->rows (Section::pads).values[padSelectRow], 0xffee5712, 0xff000000, 0xff000000},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label.getName() + " \"" + c.label.getText() + "\"");
        EXPECT_EQ (c.label.findColour (juce::Label::textColourId).getARGB(), c.text);
        EXPECT_EQ (c.label.findColour (juce::Label::outlineColourId).getARGB(), c.outline);
        EXPECT_EQ (c.label.findColour (juce::Label::backgroundColourId).getARGB(), c.background);
    }
}

// Under machine control a transport's number and channel rows are hidden, and the two ends named
// under each of their knobs with them; its command row names none. Back in controller mode they show
// again.
TEST_P (MidgeTwoPage, RangeEndsGoWithTheirTransportRows)
{
    auto ends = [this] (int row)
    {
        return std::array<juce::Label*, 2>{page->rangeLabel (Section::transport, row, false),
                                           page->rangeLabel (Section::transport, row, true)};
    };
    for (int b = 0; b < buttonCount; ++b)
        EXPECT_EQ (page->rangeLabel (Section::transport, transportRow (b, commandRow), true), nullptr);
    // From the start (all three under machine control) to controllers and back, by the page's switches.
    for (const bool mmc : {true, false, true})
    {
        for (int b = 0; b < buttonCount; ++b)
        {
            auto& kind = page->switchButton (MidgeTwoLogic::kindSwitch (b));
            if (kind.getToggleState() != mmc)
                flip (MidgeTwoLogic::kindSwitch (b));
            ASSERT_EQ (kind.getToggleState(), mmc);
        }
        for (int b = 0; b < buttonCount; ++b)
            for (const int kind : {numberRow, channelRow})
            {
                const int row = transportRow (b, kind);
                SCOPED_TRACE (juce::String (mmc ? "MMC" : "CC") + ", row " + juce::String (row));
                EXPECT_EQ (shows (*page->rows (Section::transport).values[row]), !mmc);
                for (auto* end : ends (row))
                {
                    ASSERT_NE (end, nullptr);
                    EXPECT_EQ (shows (*end), !mmc) << end->getText();
                }
            }
    }
}

TEST_P (MidgeTwoPage, VelocityCurveButtonOpensTheWindow)
{
    page->curveButton().triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (context.velocityCurveRequests, 1);
}

namespace
{
// The columns of a label's own painting that carry its text's ink, in the page's x.
juce::Range<int> inkOf (juce::Label& label)
{
    const auto shot = label.createComponentSnapshot (label.getLocalBounds(), true, 1.0f);
    int first = shot.getWidth(), last = -1;
    for (int x = 0; x < shot.getWidth(); ++x)
        for (int y = 0; y < shot.getHeight(); ++y)
            if (const auto c = shot.getPixelAt (x, y); juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) >= 0x50)
            {
                first = juce::jmin (first, x);
                last = x;
                break;
            }
    return last < 0 ? juce::Range<int>() : juce::Range<int> (label.getX() + first, label.getX() + last + 1);
}
} // namespace

// Each switch's two names stand beside its track, the off name left of it and the on name right: each
// text as near the track as its own place lets it come (its box's edge less the label's 5-pixel border)
// but never nearer than 3 pixels, after every switch change and at twice the size. A name pushed away
// from its switch, or run onto its track, fails.
TEST_P (MidgeTwoPage, SwitchNamesStandBesideTheirTracks)
{
    MidgeTwoPageTestAccess access (*page);
    struct Side
    {
        juce::Label& caption;
        bool left;
        double x, w; // its place, in fractions of the page's width
    };
    struct Beside
    {
        juce::Component& sw;
        std::vector<Side> sides;
    };
    std::vector<Beside> all{
        {page->switchButton (Switch::padMode),
         {{access.noteCaption(), true, 0.6506, 0.0476}, {access.ccCaption(), false, 0.7486, 0.0476}}},
        {page->switchButton (Switch::padType),
         {{access.gateCaption(), true, 0.6506, 0.0476}, {access.toggleCaption(), false, 0.7486, 0.0476}}}};
    for (int b = 0; b < buttonCount; ++b)
    {
        auto t = access.transport (b);
        const double dx = 0.2610 * b, modeW = b == stop ? 0.0350 : 0.0345;
        all.push_back (
            {t.kindSwitch, {{t.ccCaption, true, 0.0994 + dx, modeW}, {t.mmcCaption, false, 0.1737 + dx, modeW}}});
        all.push_back (
            {t.behaviourSwitch,
             {{t.momentaryCaption, true, 0.0911 + dx, 0.0458}, {t.toggleCaption, false, 0.1654 + dx, 0.0428}}});
    }
    constexpr int border = 5, apart = 3, trackInset = 4;
    int measured = 0;
    auto expectBeside = [&] (const char* when)
    {
        for (const auto& [sw, sides] : all)
        {
            if (!sw.isVisible())
                continue;
            const int trackLeft = sw.getX() + trackInset, trackRight = sw.getRight() - trackInset;
            for (const auto& side : sides)
            {
                const auto ink = inkOf (side.caption);
                SCOPED_TRACE (juce::String (when) + ", " + juce::String (page->getWidth()) + " wide: \"" +
                              side.caption.getText() + "\" inked over " + juce::String (ink.getStart()) + ".." +
                              juce::String (ink.getEnd()) + ", track " + juce::String (trackLeft) + ".." +
                              juce::String (trackRight));
                ASSERT_TRUE (side.caption.isVisible());
                ASSERT_FALSE (ink.isEmpty());
                const double width = page->getWidth();
                // Where the text's near end stands: its box's edge less the border, or 3 clear of the track.
                if (side.left)
                {
                    const double end = juce::jmin ((side.x + side.w) * width - border, (double)(trackLeft - apart));
                    EXPECT_LE (ink.getEnd(), end + 0.5);
                    EXPECT_GE (ink.getEnd(), end - 2.5);
                }
                else
                {
                    const double start = juce::jmax (side.x * width + border, (double)(trackRight + apart));
                    EXPECT_GE (ink.getStart(), start - 0.5);
                    EXPECT_LE (ink.getStart(), start + 2.5);
                }
                ++measured;
            }
        }
    };
    const Switch changes[] = {Switch::padMode,       Switch::padType,         Switch::playKind,
                              Switch::stopKind,      Switch::recordKind,      Switch::playBehaviour,
                              Switch::stopBehaviour, Switch::recordBehaviour, Switch::joystickAxis,
                              Switch::padType,       Switch::playKind,        Switch::padMode};
    expectBeside ("as made");
    for (const auto s : changes)
    {
        flip (s);
        const auto when =
            "switch " + juce::String ((int)s) + " now " + (page->switchButton (s).getToggleState() ? "on" : "off");
        expectBeside (when.toRawUTF8());
        page->setSize (2 * 1260, 2 * 592);
        expectBeside (when.toRawUTF8());
        page->setSize (1260, 592);
    }
    page->refreshTexts();
    expectBeside ("texts refreshed");
    EXPECT_GT (measured, 100);
}

TEST_P (MidgeTwoPage, SnapshotOfThePage)
{
    flip (Switch::padMode);
    flip (MidgeTwoLogic::kindSwitch (stop));
    for (const int scale : {1, 2})
    {
        page->setSize (1260 * scale, 592 * scale);
        page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
        ASSERT_TRUE (pumpUntil ([&] { return switchesAtRest (*page, page->getLocalBounds()); }));
        const auto image = page->createComponentSnapshot (page->getLocalBounds(), true, 1.0f);
        ASSERT_TRUE (saveTestPng (image, juce::String ("MidgeTwoPage_") + (GetParam() ? "zh" : "en") +
                                             (scale == 1 ? "" : "_2x") + ".png"));
        int lit = 0;
        for (int y = 0; y < image.getHeight(); y += 7 * scale)
            for (int x = 0; x < image.getWidth(); x += 7 * scale)
                if (image.getPixelAt (x, y).getBrightness() > 0.3f)
                    ++lit;
        EXPECT_GT (lit, 300);
        // Every text the page shows is painted where it stands, in its own colour.
        const auto unread = unreadLabels (*page, *page, image);
        EXPECT_TRUE (unread.isEmpty()) << scale << ": " << unread.joinIntoString (", ");
    }
}

INSTANTIATE_TEST_SUITE_P (EnglishAndChinese, MidgeTwoPage, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& p) { return p.param ? "Chinese" : "English"; });

namespace
{
struct LookWatcher : juce::Component
{
    int changes = 0;
    void lookAndFeelChanged() override { ++changes; }
};
} // namespace

// While the page lives its font look is the program's; when it goes, the Desktop is told and falls
// back to the framework's own, never keeping a look that no longer exists.
TEST (MidgeTwoPageLook, FontLookIsLetGoBeforeItDies)
{
    SimplePageContext context;
    LookWatcher window;
    window.addToDesktop (0);
    auto page = std::make_unique<MidgeTwo_MainControl> (context);
    auto* look = &juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_NE (dynamic_cast<MidgeTwo_MainControl::CustomFontLookAndFeel*> (look), nullptr);
    const int before = window.changes;
    page.reset();
    EXPECT_GT (window.changes, before);
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), look);
    window.removeFromDesktop();
}

// The transport rows' first behaviour reads "Momentary" as the page is made and the translation of
// "Gate" from its first text refresh on (the pad type's own "Gate" is there from the start).
TEST_P (MidgeTwoPage, TextRefreshNamesTheFirstBehaviourGate)
{
    auto count = [this] (const juce::String& text)
    {
        int n = 0;
        for (auto* c : page->getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (c); l != nullptr && l->getText() == text)
                ++n;
        return n;
    };
    EXPECT_EQ (count ("Momentary"), 3);
    EXPECT_EQ (count ("Gate"), 1);
    page->refreshTexts();
    EXPECT_EQ (count ("Momentary"), 0);
    EXPECT_EQ (count ("Gate"), 4);
}
