#include <gtest/gtest.h>

#include "CaptionFit.h"
#include "MessagePump.h"
#include "ShotChecks.h"
#include "WidgetSettling.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/MidgeTwo/Model/MidgeTwoNames.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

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

// Left and right take pitch bend above controller 127; up and down stop at 127.
TEST_P (MidgeTwoPage, JoystickAxes)
{
    flip (Switch::joystickAxis);
    EXPECT_FALSE (page->currentModes().yAxis);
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

    // Out of range: shown inside the control's range, and kept so.
    page->block.set (0, 0);
    page->block.set (83, 0);
    page->block.set (16, 200);
    page->refreshPageFromData();
    EXPECT_EQ (page->block.get (0), 1);
    EXPECT_EQ (page->block.get (83), 1);
    EXPECT_EQ (page->block.get (16), 0);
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
    struct Case
    {
        juce::Label* label;
        float height;
        bool bold, grows;
    };
    const Case cases[] = {
        {page->rows (Section::keyboard).values[0], 26.0f, true, true},
        {page->rows (Section::pads).captions[padSelectRow], 14.5f, false, true},
        {transportRows.captions[transportRow (play, channelRow)], 14.5f, false, true},
        {&page->directionCaption (0), 14.5f, false, true},
        {labelShowing ("K1"), 14.5f, false, false},
        {labelShowing (TRANS ("X")), 15.0f, false, false},
    };
    for (const int width : {1350, 1351})
    {
        page->setSize (width, 640);
        for (const auto& c : cases)
        {
            ASSERT_NE (c.label, nullptr);
            const float expected = c.height + (c.grows && width > 1350 ? 2.0f : 0.0f);
            EXPECT_FLOAT_EQ (c.label->getFont().getHeight(), expected) << c.label->getText() << " at " << width;
            EXPECT_EQ (c.label->getFont().isBold(), c.bold) << c.label->getText();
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
