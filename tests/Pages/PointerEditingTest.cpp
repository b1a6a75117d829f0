#include <gtest/gtest.h>

#include <algorithm>

#include "KestrelPageTestAccess.h"
#include "MessagePump.h"
#include "OffScreenWindow.h"
#include "Pages/Heron/Heron_MainControl.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/Osprey/Osprey_MainControl.h"
#include "Pages/Pipit/Pipit_MainControl.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

// Dragging and the wheel on each page, with the pointer driven through a window of the page's own
// as the system delivers it: to the widget under the pointer, which passes the wheel up to the page,
// and to the page as that widget's listener.
namespace
{
template <typename Page> class PointerBench
{
public:
    PointerBench (int width, int height, int viewHeight)
    {
        Region::setForTesting ("US");
        AppPaths::setProgramFolderForTesting (programFolder.folder);
        context.language = juce::File ("/opt/korvalis/translate_ES.zelt");
        page = std::make_unique<Page> (context);
        page->setSize (width, height);
        viewport.setScrollBarsShown (false, false);
        viewport.setViewedComponent (page.get(), false);
        viewport.setBounds (0, 0, width, viewHeight);
        viewport.setVisible (true);
        addToDesktopOffScreen (viewport);
        pumpUntilIdle();
    }
    ~PointerBench()
    {
        viewport.removeFromDesktop();
        viewport.setViewedComponent (nullptr, false);
        page.reset();
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
    }

    using Section = typename Page::Section;
    juce::Slider& knob (Section s, int row) { return *page->rows (s).sliders[row]; }
    juce::Label& label (Section s, int row) { return *page->rows (s).values[row]; }
    int value (Section s, int row) { return (int)knob (s, row).getValue(); }
    void set (Section s, int row, int v)
    {
        knob (s, row).setValue (v, juce::sendNotificationSync);
        pumpUntilIdle();
    }

    // A point of the widget near its left end that the pointer reaches (no other widget lies over it).
    juce::Point<float> reachable (juce::Component& c)
    {
        for (int y = c.getHeight() / 2; y < c.getHeight(); ++y)
            for (int x = 2; x < c.getWidth() / 2; ++x)
                if (viewport.getComponentAt (viewport.getLocalPoint (&c, juce::Point<int> (x, y))) == &c)
                    return {(float)x, (float)y};
        ADD_FAILURE() << "the pointer cannot reach " << c.getName();
        return {2.0f, 2.0f};
    }
    // A point of the widget `x` pixels from its left edge that the pointer reaches.
    juce::Point<float> reachable (juce::Component& c, int x)
    {
        for (int y = 1; y < c.getHeight() - 1; ++y)
            if (viewport.getComponentAt (viewport.getLocalPoint (&c, juce::Point<int> (x, y))) == &c)
                return {(float)x, (float)y};
        ADD_FAILURE() << "the pointer cannot reach " << c.getName() << " at x " << x;
        return {(float)x, 2.0f};
    }

    // Presses at `at` on the widget, moves the pointer one pixel a step by `pixels` (down when
    // positive), then `back` pixels the other way, and lets go.
    void drag (juce::Component& c, juce::Point<float> at, int pixels, int back = 0)
    {
        auto where = viewport.getLocalPoint (&c, at);
        send (where, false);
        send (where, true);
        const float direction = pixels > 0 ? 1.0f : -1.0f;
        for (int i = 0; i < std::abs (pixels) + back; ++i)
            send (where = where.translated (0.0f, i < std::abs (pixels) ? direction : -direction), true);
        send (where, false);
        pumpUntilIdle();
    }
    void drag (juce::Component& c, int pixels, int back = 0) { drag (c, reachable (c), pixels, back); }

    // The knob's value after each move of a drag of `pixels` on `c`, one pixel a move, the page's
    // answers to each move let run before the next.
    std::vector<int> valuesWhileDragging (juce::Component& c, const juce::Slider& knob, int pixels,
                                          std::optional<juce::Point<float>> at = {})
    {
        auto where = viewport.getLocalPoint (&c, at.value_or (reachable (c)));
        send (where, false);
        send (where, true);
        std::vector<int> values;
        for (int i = 0; i < std::abs (pixels); ++i)
        {
            send (where = where.translated (0.0f, pixels > 0 ? 1.0f : -1.0f), true);
            pumpUntilIdle();
            values.push_back ((int)knob.getValue());
        }
        send (where, false);
        pumpUntilIdle();
        return values;
    }

    // Presses and lets go where the pointer reaches the widget, or at `at` on it.
    void press (juce::Component& c, std::optional<juce::Point<float>> at = {})
    {
        const auto where = viewport.getLocalPoint (&c, at.value_or (reachable (c)));
        send (where, false);
        send (where, true);
        send (where, false);
        pumpUntilIdle();
    }

    void wheel (juce::Component& c, float deltaY, std::optional<juce::Point<float>> at = {})
    {
        juce::MouseWheelDetails details{};
        details.deltaY = deltaY;
        const auto where = viewport.getLocalPoint (&c, at.value_or (reachable (c)));
        send (where, false);
        viewport.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, where, ++time, details);
        pumpUntilIdle();
    }

    // A wheel notch at a point of the view, `afterMs` after the pointer's last event: the pointer goes
    // there (a move only when it was elsewhere) and the wheel turns.
    void wheelAt (juce::Point<float> inView, float deltaY, int afterMs)
    {
        juce::MouseWheelDetails details{};
        details.deltaY = deltaY;
        time += afterMs;
        viewport.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inView,
                                              juce::ModifierKeys(), juce::MouseInputSource::defaultPressure,
                                              juce::MouseInputSource::defaultOrientation, time);
        viewport.getPeer()->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, inView, time, details);
        pumpUntilIdle();
    }

    int viewY() const { return viewport.getViewPositionY(); }
    int band() const { return page->getWidth() / 20; }

    TempFolder programFolder;
    SimplePageContext context;
    std::unique_ptr<Page> page;
    juce::Viewport viewport;

private:
    void send (juce::Point<float> where, bool buttonDown)
    {
        viewport.getPeer()->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, where,
            buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
    }

    juce::int64 time = juce::Time::currentTimeMillis();
};

// A drag of `pixels` (down when positive) and then `back` the other way on a row's value label.
template <typename Section> struct DragCase
{
    Section section;
    int row, start, pixels, expected, back = 0;
};

template <typename Page, typename Cases> void checkDrags (PointerBench<Page>& bench, const Cases& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("row ") + juce::String (c.row) + " from " + juce::String (c.start) + " by " +
                      juce::String (c.pixels) + " and back " + juce::String (c.back));
        bench.set (c.section, c.row, c.start);
        bench.drag (bench.label (c.section, c.row), c.pixels, c.back);
        EXPECT_EQ (bench.value (c.section, c.row), c.expected);
    }
}

// The wheel over a value label steps it once a turn within its range, a sideways turn as a turn down,
// and does not scroll (`steps` false: it leaves the value and scrolls as anywhere else). Over
// `scroller` a turn scrolls the page's view by `scroll` pixels, never above the top.
template <typename Page, typename Section>
void checkWheel (PointerBench<Page>& bench, Section s, int row, int maximum, juce::Component& scroller, int scroll,
                 bool steps = true)
{
    auto& label = bench.label (s, row);
    bench.set (s, row, maximum - 2);
    for (float delta : {0.2f, 0.2f, 0.2f})
        bench.wheel (label, delta);
    EXPECT_EQ (bench.value (s, row), steps ? maximum : maximum - 2);
    bench.wheel (label, 0.0f);
    EXPECT_EQ (bench.value (s, row), steps ? maximum - 1 : maximum - 2);
    EXPECT_EQ (bench.viewY(), 0);
    bench.wheel (label, -0.2f);
    EXPECT_EQ (bench.value (s, row), maximum - 2);
    EXPECT_EQ (bench.viewY(), steps ? 0 : scroll);

    bench.viewport.setViewPosition (0, 0);
    bench.wheel (scroller, -0.2f);
    EXPECT_EQ (bench.viewY(), scroll);
    bench.wheel (scroller, 0.2f);
    EXPECT_EQ (bench.viewY(), 0);
    bench.wheel (scroller, 0.2f);
    EXPECT_EQ (bench.viewY(), 0);
}
} // namespace

//==============================================================================
TEST (PipitPointer, DragStepsEveryThreePixelsOnNumbersAndTenOnChannels)
{
    PointerBench<Pipit_MainControl> bench (1260, 986, 986);
    using S = Pipit_MainControl::Section;
    const DragCase<S> cases[] = {
        {S::transport, 0, 64, 12, 61},    {S::transport, 0, 64, -4, 65},
        {S::transport, 0, 126, -12, 127}, {S::transport, 1, 8, 10, 8},
        {S::transport, 1, 8, 11, 7},      {S::transport, 1, 8, -25, 10},
        {S::transport, 1, 0, 30, 0},      {S::keyboard, 0, 1, 30, 1},
        {S::transport, 1, 0, 30, 1, 41}, // back past the press: the anchor stayed there
    };
    checkDrags (bench, cases);
}

TEST (PipitPointer, WheelScrollsEverywhereAndStepsNothing)
{
    PointerBench<Pipit_MainControl> bench (1260, 986, 300);
    using S = Pipit_MainControl::Section;
    checkWheel (bench, S::keyboard, 0, 16, *bench.page->rows (S::keyboard).captions[0], 80, false);
}

// A user scene, whose knobs no read-only overlay covers.
void chooseUserScene (Kestrel_MainControl& page)
{
    KestrelPageTestAccess (page).sceneSelector().setSelectedId (13, juce::sendNotificationSync);
    pumpUntilIdle();
}

TEST (KestrelPointer, DragStepsEveryThreePixelsOnNumbersAndTenOnChannels)
{
    PointerBench<Kestrel_MainControl> bench (1260, 1311, 1311);
    chooseUserScene (*bench.page);
    using S = Kestrel_MainControl::Section;
    const DragCase<S> cases[] = {
        {S::knob, 2, 64, 12, 61}, {S::knob, 2, 126, -12, 127}, {S::knob, 3, 8, 10, 8},
        {S::knob, 3, 8, 11, 7},   {S::knob, 3, 8, -25, 10},    {S::knob, 3, 0, 30, 0},
    };
    checkDrags (bench, cases);
}

TEST (KestrelPointer, WheelScrollsByEightyAndStepsNothingAndTheSceneSelectorKeepsItsPresses)
{
    PointerBench<Kestrel_MainControl> bench (1260, 1311, 300);
    chooseUserScene (*bench.page);
    using S = Kestrel_MainControl::Section;
    KestrelPageTestAccess access (*bench.page);
    checkWheel (bench, S::knob, 3, 16, *access.sectionTitles()[1], 80, false);

    // A press on the scene selector's caption is not the page's: the last press stays where it was.
    const auto onLabel = bench.reachable (bench.label (S::knob, 3));
    const auto onCaption = bench.reachable (access.sceneCaption()).translated (0.0f, 3.0f);
    ASSERT_NE ((int)onLabel.y, (int)onCaption.y);
    bench.drag (bench.label (S::knob, 3), onLabel, 0);
    bench.drag (access.sceneCaption(), onCaption, 0);
    EXPECT_EQ (access.mouseDownY(), (int)onLabel.y);
}

TEST (OspreyPointer, DragStepsOnEveryMoveOnNumbersAndTenPixelsOnChannels)
{
    PointerBench<Osprey_MainControl> bench (1050, 650, 650);
    using S = Osprey_MainControl::Section;
    const DragCase<S> cases[] = {
        {S::knob, 2, 64, 12, 52},   {S::knob, 2, 125, -5, 127},    {S::keyboard, 1, 8, 10, 8},
        {S::keyboard, 1, 8, 25, 6}, {S::keyboard, 1, 16, -30, 16}, {S::keyboard, 1, 1, 30, 1},
    };
    checkDrags (bench, cases);
}

TEST (OspreyPointer, WheelStepsTheLabelsLeftEndAndScrollsOverPicturesAndBackground)
{
    PointerBench<Osprey_MainControl> bench (1050, 650, 300);
    using S = Osprey_MainControl::Section;
    checkWheel (bench, S::keyboard, 1, 16, *bench.page->rows (S::knob).captions[0], 80);
    // A section's picture scrolls as its captions do.
    bench.wheel (bench.page->sectionPicture (Osprey_MainControl::Panel::xKnob), -0.2f);
    EXPECT_EQ (bench.viewY(), 80);
    bench.wheel (bench.page->sectionPicture (Osprey_MainControl::Panel::xKnob), 0.2f);

    // Only the left end of a value label reacts, as for a drag.
    auto& label = bench.label (S::keyboard, 1);
    bench.set (S::keyboard, 1, 8);
    const auto y = bench.reachable (label).y;
    for (float x : {0.0f, (float)bench.band()})
        bench.wheel (label, 0.2f, juce::Point<float> (x, y));
    EXPECT_EQ (bench.value (S::keyboard, 1), 8);
    bench.wheel (label, 0.2f, juce::Point<float> ((float)bench.band() - 1.0f, y));
    EXPECT_EQ (bench.value (S::keyboard, 1), 9);
}

TEST (HeronPointer, DragStepsNumbersByFourAndChannelsPastFivePixels)
{
    PointerBench<Heron_MainControl> bench (1050, 783, 783);
    using S = Heron_MainControl::Section;
    const DragCase<S> cases[] = {
        {S::xKnob, 0, 64, 12, 16}, {S::xKnob, 0, 125, -1, 127}, {S::xKnob, 0, 2, 1, 0},  {S::xKnob, 0, 0, -2, 8},
        {S::xKnob, 1, 8, 5, 8},    {S::xKnob, 1, 8, 6, 7},      {S::xKnob, 1, 8, 12, 6}, {S::keyboard, 0, 16, -20, 16},
    };
    checkDrags (bench, cases);
}

TEST (HeronPointer, WheelStepsValuesAndScrollsBySixtyOverSections)
{
    PointerBench<Heron_MainControl> bench (1050, 783, 300);
    using S = Heron_MainControl::Section;
    checkWheel (bench, S::xKnob, 0, 127, *bench.page->rows (S::xKnob).captions[0], 60);
}

TEST (WrenBPointer, DragStepsOnEveryMoveNumbersByFour)
{
    PointerBench<WrenB_MainControl> bench (1260, 370, 370);
    using S = WrenB_MainControl::Section;
    // Play sends controllers, so its number shows; the keyboard sends a fixed velocity.
    bench.page->switchOf (WrenB_MainControl::Switch::playMode)
        .button.setToggleState (false, juce::sendNotificationSync);
    bench.page->switchOf (WrenB_MainControl::Switch::fixedVelocity)
        .button.setToggleState (true, juce::sendNotificationSync);
    pumpUntilIdle();
    const int number = WrenBRows::transportRow (0, WrenBRows::numberRow);
    const DragCase<S> cases[] = {
        {S::transport, number, 64, 12, 16},
        {S::transport, number, 0, -2, 8},
        {S::transport, number, 3, 1, 0},
        {S::transport, number, 125, -1, 127},
        {S::keyboard, WrenBRows::channelRow, 8, 5, 3},
        {S::keyboard, WrenBRows::channelRow, 1, 5, 2, 1}, // the drag past the end moved the anchor
        {S::keyboard, WrenBRows::fixedVelocityRow, 100, -3, 103},
    };
    checkDrags (bench, cases);
}

TEST (WrenBPointer, WheelStepsValuesAndNeverScrolls)
{
    PointerBench<WrenB_MainControl> bench (1260, 370, 300);
    using S = WrenB_MainControl::Section;
    checkWheel (bench, S::keyboard, WrenBRows::channelRow, 16, *bench.page->rows (S::keyboard).captions[0], 0);
}

TEST (MidgePointer, DragStepsPastTwoPixelsNumbersByFour)
{
    PointerBench<Midge_MainControl> bench (1260, 370, 370);
    using S = Midge_MainControl::Section;
    // Play sends controllers, so its number shows.
    bench.page->switchOf (Midge_MainControl::Switch::playMode)
        .button.setToggleState (false, juce::sendNotificationSync);
    pumpUntilIdle();
    const DragCase<S> cases[] = {
        {S::transport, 0, 64, 12, 48},
        {S::transport, 0, 2, 3, 0},
        {S::transport, 0, 125, -3, 127},
        {S::keyboard, 0, 8, 2, 8},
        {S::keyboard, 0, 8, 3, 7},
        {S::keyboard, 0, 8, 5, 7},
        {S::keyboard, 0, 8, 8, 6},
        // The joystick starts on its up and down axis, where a number goes up by 1 and down by 4.
        {S::joystick, MidgeRows::firstNumberRow, 10, -3, 11},
        {S::joystick, MidgeRows::secondNumberRow, 10, 3, 6},
        {S::joystick, MidgeRows::firstNumberRow, 126, -9, 127},
    };
    checkDrags (bench, cases);

    // On the left and right axis a number goes up by 4 too, to pitch bend at 128.
    bench.page->switchOf (Midge_MainControl::Switch::upDown).button.setToggleState (false, juce::sendNotificationSync);
    pumpUntilIdle();
    const DragCase<S> leftRight[] = {
        {S::joystick, MidgeRows::firstNumberRow, 10, -3, 14},
        {S::joystick, MidgeRows::secondNumberRow, 124, -3, 128},
    };
    checkDrags (bench, leftRight);
}

TEST (MidgePointer, WheelStepsValuesAndNeverScrolls)
{
    PointerBench<Midge_MainControl> bench (1260, 370, 300);
    using S = Midge_MainControl::Section;
    checkWheel (bench, S::keyboard, 0, 16, *bench.page->rows (S::keyboard).captions[0], 0);
}

// A press on the joystick's axis names, its two panes or a section's picture selects that section.
TEST (MidgePointer, PressesOnNamesPanesAndPicturesSelectTheirSection)
{
    PointerBench<Midge_MainControl> bench (1260, 370, 370);
    auto& page = *bench.page;
    using P = Midge_MainControl::Panel;
    auto child = [&page] (const char* name) -> juce::Component&
    {
        for (auto* c : page.getChildren())
            if (c->getName() == name)
                return *c;
        ADD_FAILURE() << "no " << name;
        return page;
    };
    auto& axis = page.switchOf (Midge_MainControl::Switch::upDown);
    const struct
    {
        juce::Component& pressed;
        P selected;
    } cases[] = {
        {child ("midgeOne_keyboard_bg_off"), P::keyboard},   {child ("midgeOne_joyStick_X"), P::joystick},
        {child ("midgeOne_transport_bg_off"), P::transport}, {axis.on, P::joystick},
        {child ("midgeOne_keyboard_bg_off"), P::keyboard},   {child ("midgeOne_joyStick_Ximg"), P::joystick},
        {child ("midgeOne_keyboard_bg_off"), P::keyboard},   {child ("midgeOne_joyStick_Yimg"), P::joystick},
        {child ("midgeOne_joyStick_bg_on"), P::joystick},    {child ("midgeOne_transport_bg_off"), P::transport},
        {child ("midgeOne_joyStick_bg_off"), P::joystick},
    };
    for (const auto& c : cases)
    {
        bench.press (c.pressed);
        for (int panel = 0; panel < MidgePictures::panelCount; ++panel)
            EXPECT_EQ (page.isHighlighted ((P)panel), (P)panel == c.selected) << c.pressed.getName();
    }
}

TEST (MidgeTwoPointer, DragStepsPastTwoPixelsNumbersByFourThePadSelectorPastTen)
{
    PointerBench<MidgeTwo_MainControl> bench (1260, 592, 592);
    using S = MidgeTwo_MainControl::Section;
    const int pad = MidgeTwoRows::padSelectRow;
    // Only the pad selector drags past 10 pixels: the pad's note beside it drags as numbers do.
    const int note = MidgeTwoRows::padValueRow;
    const DragCase<S> cases[] = {
        {S::knobs, 0, 64, 12, 48},    {S::knobs, 0, 125, -3, 127}, {S::knobs, 0, 2, 3, 0},
        {S::keyboard, 0, 15, -3, 16}, {S::keyboard, 0, 1, 20, 1},  {S::pads, pad, 2, -10, 2},
        {S::pads, pad, 2, -11, 3},    {S::pads, note, 64, 12, 48},
    };
    checkDrags (bench, cases);
}

// The knobs but the transport's step under a drag as their value labels do, one step a move past the
// threshold: the knob's own turning does not set the value back between the page's steps.
TEST (MidgeTwoPointer, AKnobDragsAsItsValueLabel)
{
    PointerBench<MidgeTwo_MainControl> bench (1260, 592, 592);
    using S = MidgeTwo_MainControl::Section;
    using namespace MidgeTwoRows;
    for (const bool onKnob : {false, true})
    {
        SCOPED_TRACE (onKnob ? "on the knob" : "on the label");
        auto on = [&] (S s, int row) -> juce::Component&
        { return onKnob ? (juce::Component&)bench.knob (s, row) : bench.label (s, row); };

        bench.set (S::knobs, 0, 1);
        EXPECT_EQ (bench.valuesWhileDragging (on (S::knobs, 0), bench.knob (S::knobs, 0), -10),
                   (std::vector<int>{1, 1, 5, 5, 5, 9, 9, 9, 13, 13}));
        EXPECT_EQ (bench.page->block.get (2), 13);

        const DragCase<S> cases[] = {
            {S::knobs, 7, 8, 3, 7},
            {S::keyboard, 0, 15, -3, 16},
            {S::joystick, firstController, 10, 3, 6},
            {S::pads, padValueRow, 60, -40, 112},
            {S::pads, padSelectRow, 2, -10, 2},
            {S::pads, padSelectRow, 2, -11, 3},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (bench.label (c.section, c.row).getName() + " from " + juce::String (c.start) + " by " +
                          juce::String (c.pixels));
            bench.set (c.section, c.row, c.start);
            bench.drag (on (c.section, c.row), c.pixels);
            EXPECT_EQ (bench.value (c.section, c.row), c.expected);
        }
    }
}

// Where the page leaves its knobs to themselves, a knob turns by its own drag alone: dragged up, each
// move leaves the value the framework's knob gives for the distance from the press, no page step on top.
// The press is near the knob's left end, or `x` pixels from it.
template <typename Page>
void checkKnobTurnsItself (PointerBench<Page>& bench, typename Page::Section s, int row, std::optional<int> x = {})
{
    auto& knob = bench.knob (s, row);
    SCOPED_TRACE (knob.getName() + (x.has_value() ? " at x " + juce::String (*x) : juce::String()));
    bench.set (s, row, 1);
    const auto values = bench.valuesWhileDragging (knob, knob, -40,
                                                   x.has_value() ? bench.reachable (knob, *x) : bench.reachable (knob));
    for (size_t i = 0; i < values.size(); ++i)
    {
        const double position = juce::jlimit (
            0.0, 1.0, knob.valueToProportionOfLength (1.0) + (double)(i + 1) / (double)knob.getMouseDragSensitivity());
        const double turned = knob.proportionOfLengthToValue (position);
        const int expected = (int)(knob.getMinimum() + std::floor (turned - knob.getMinimum() + 0.5));
        EXPECT_EQ (values[i], expected) << "move " << i + 1;
    }
    EXPECT_GT (values.back(), 1);
}

TEST (KnobPointer, OtherPagesKnobsTurnByTheirOwnDragAlone)
{
    {
        PointerBench<WrenA_MainControl> bench (1050, 725, 725);
        checkKnobTurnsItself (bench, WrenA_MainControl::Section::knob, 0);
    }
    {
        PointerBench<WrenB_MainControl> bench (1260, 370, 370);
        checkKnobTurnsItself (bench, WrenB_MainControl::Section::knobs, 0);
    }
    {
        PointerBench<Midge_MainControl> bench (1260, 370, 370);
        checkKnobTurnsItself (bench, Midge_MainControl::Section::joystick, MidgeRows::firstNumberRow);
    }
    {
        PointerBench<Heron_MainControl> bench (1050, 783, 783);
        checkKnobTurnsItself (bench, Heron_MainControl::Section::xKnob, 0);
    }
    {
        PointerBench<Osprey_MainControl> bench (1050, 650, 650);
        checkKnobTurnsItself (bench, Osprey_MainControl::Section::knob, 2);
    }
}

// The page steps a knob's drag only where it would step its value label's, left of a twentieth of
// the page's width: pressed from there on, the knob turns by its own drag.
TEST (MidgeTwoPointer, AKnobPressedBeyondTheBandTurnsByItsOwnDrag)
{
    PointerBench<MidgeTwo_MainControl> bench (1260, 592, 592);
    using S = MidgeTwo_MainControl::Section;
    using namespace MidgeTwoRows;
    ASSERT_EQ (bench.band(), 63);
    struct Case
    {
        S section;
        int row, x;
    };
    const Case cases[] = {
        {S::knobs, 0, 63},          {S::knobs, 0, 64},    {S::knobs, 0, 86},
        {S::knobs, 7, 80},          {S::keyboard, 0, 70}, {S::joystick, secondChannel, 64},
        {S::pads, padValueRow, 90},
    };
    for (const auto& c : cases)
        checkKnobTurnsItself (bench, c.section, c.row, c.x);
}

TEST (MidgeTwoPointer, WheelStepsValuesAndScrollsBySixtyOverOtherWidgets)
{
    PointerBench<MidgeTwo_MainControl> bench (1260, 592, 300);
    using S = MidgeTwo_MainControl::Section;
    checkWheel (bench, S::keyboard, 0, 16, *bench.page->rows (S::keyboard).captions[0], 60);
}

namespace
{
// A wheel gesture that starts over a section picture scrolls the page until a value's widget lies
// under the still pointer: the gesture's further notches keep scrolling and leave the value, until
// the wheel rests or the pointer moves; a gesture that starts over the widget edits it.
template <typename Page>
void checkAScrollStaysAScroll (PointerBench<Page>& bench, juce::Component& target, juce::Slider& knob, int step)
{
    SCOPED_TRACE (target.getName());
    auto& page = *bench.page;
    auto isPicture = [] (const juce::Component* c)
    { return dynamic_cast<const Pictures::PictureComponent*> (c) != nullptr; };
    auto at = [&] (int view, juce::Point<float> inView)
    {
        bench.viewport.setViewPosition (0, view);
        return bench.viewport.getComponentAt (inView.toInt());
    };

    // The gesture turns upwards from one step down the page: a point of the view where a picture lies
    // before the first notch, and the target after it, with room to move the pointer a
    // few pixels on the target.
    std::optional<juce::Point<float>> where;
    for (int y = target.getHeight(); --y >= 0 && !where;)
        for (int x = 0; x + 6 < target.getWidth() && !where; ++x)
        {
            const auto p = page.getLocalPoint (&target, juce::Point<int> (x, y)).toFloat();
            if (p.y < (float)bench.viewport.getHeight() && at (0, p) == &target &&
                at (0, p.translated (6.0f, 0.0f)) == &target && isPicture (at (step, p)))
                where = p;
        }
    ASSERT_TRUE (where.has_value()) << "no picture lies a scroll below the target";
    const auto v = *where;
    const int value = (int)(knob.getMinimum() + knob.getMaximum()) / 2;
    auto startOver = [&]
    {
        bench.viewport.setViewPosition (0, step);
        knob.setValue (value, juce::sendNotificationSync);
        pumpUntilIdle();
    };

    // Notches 40 ms apart, the pointer still: the first scrolls the target under it, the rest go on
    // scrolling (at the top, where the view stands still), and a hesitation is no rest.
    startOver();
    bench.wheelAt (v, 0.2f, 2000);
    ASSERT_EQ (bench.viewY(), 0);
    ASSERT_EQ (bench.viewport.getComponentAt (v.toInt()), &target);
    for (const int gap : {40, 40, 40, 500})
        bench.wheelAt (v, 0.2f, gap);
    EXPECT_EQ ((int)knob.getValue(), value) << "a notch of the scroll edited the value under the pointer";
    EXPECT_EQ (bench.viewY(), 0);
    // After a rest, the wheel over the target edits it, and goes on doing so.
    for (const int gap : {ValuePointer::wheelPauseMs, 40, 40})
        bench.wheelAt (v, 0.2f, gap);
    EXPECT_EQ ((int)knob.getValue(), value + 3);
    EXPECT_EQ (bench.viewY(), 0);

    // A pointer moved on the target ends the scroll too.
    startOver();
    bench.wheelAt (v, 0.2f, 2000);
    ASSERT_EQ (bench.viewY(), 0);
    bench.wheelAt (v.translated (6.0f, 0.0f), 0.2f, 40);
    EXPECT_EQ ((int)knob.getValue(), value + 1);
}
} // namespace

TEST (MidgeTwoPointer, AWheelGestureThatScrollsNeverEditsTheKnobThatSlidesUnderThePointer)
{
    PointerBench<MidgeTwo_MainControl> bench (1260, 592, 300);
    using S = MidgeTwo_MainControl::Section;
    auto& knob = bench.knob (S::knobs, 3);
    ASSERT_EQ (knob.getName(), "midgeTwo_knobs_Slider_K2CH");
    checkAScrollStaysAScroll (bench, knob, knob, 60);
    auto& label = bench.label (S::knobs, 2);
    checkAScrollStaysAScroll (bench, label, bench.knob (S::knobs, 2), 60);
}

TEST (WrenAPointer, AWheelGestureThatScrollsNeverEditsTheValueThatSlidesUnderThePointer)
{
    PointerBench<WrenA_MainControl> bench (1050, 725, 300);
    using S = WrenA_MainControl::Section;
    checkAScrollStaysAScroll (bench, bench.label (S::knob, 1), bench.knob (S::knob, 1), 60);
}

TEST (WrenAPointer, DragStepsByEachKindsThreshold)
{
    PointerBench<WrenA_MainControl> bench (1050, 725, 725);
    using S = WrenA_MainControl::Section;
    const int command = WrenARows::transportRow (0, WrenARows::transportCommand);
    const DragCase<S> cases[] = {
        {S::knob, 0, 64, 12, 52},
        {S::knob, 1, 8, 5, 8},
        {S::knob, 1, 8, 12, 6},
        {S::transport, command, 3, 10, 3},
        {S::transport, command, 3, 11, 2},
        {S::arp, WrenARows::tempoRow, 120, -6, 128},
        {S::arp, WrenARows::orderRow, 3, -10, 3},
        {S::cv, WrenARows::bendRangeRow, 10, 3, 7},
        {S::cv, WrenARows::voltageRow, 3, -10, 3},
        {S::cv, WrenARows::voltageRow, 3, -11, 4},
        {S::cv, WrenARows::sourceRow, 4, 10, 4},
        {S::cv, WrenARows::priorityRow, 2, 11, 1},
        {S::cv, WrenARows::noteRow, 5, -10, 5},
    };
    checkDrags (bench, cases);
}

// A knob of named choices turns by its own drag from one end of its range 0..N to the other over 35
// pixels: dragged up from its first choice, 1, each pixel moves it N / 35 further.
TEST (WrenAPointer, ChoiceKnobsTurnEndToEndOverThirtyFivePixels)
{
    PointerBench<WrenA_MainControl> bench (1050, 725, 725);
    using S = WrenA_MainControl::Section;
    using namespace WrenARows;
    const struct
    {
        const char* range;
        S section;
        int row, last;
    } cases[] = {
        {"PLAY command 0..5", S::transport, transportRow (0, transportCommand), 5},
        {"RECORD command 0..5", S::transport, transportRow (2, transportCommand), 5},
        {"order 0..5", S::arp, orderRow, 5},
        {"range 0..4", S::arp, rangeRow, 4},
        {"rate 0..8", S::arp, rateRow, 8},
        {"note priority 0..3", S::cv, priorityRow, 3},
        {"max voltage 0..6", S::cv, voltageRow, 6},
        {"control source 0..6", S::cv, sourceRow, 6},
        {"auto shutdown 0..4", S::controller, shutdownRow, 4},
    };
    constexpr int fullTurn = 35;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.range);
        auto& knob = bench.knob (c.section, c.row);
        bench.set (c.section, c.row, 1);
        const auto values = bench.valuesWhileDragging (knob, knob, -fullTurn - 5);
        for (size_t i = 0; i < values.size(); ++i)
        {
            const int moved = (int)i + 1;
            const int expected = juce::jmin (c.last, (int)std::floor (1.0 + (double)moved * c.last / fullTurn + 0.5));
            EXPECT_EQ (values[i], expected) << "after " << moved << " pixels";
        }
    }
}

TEST (WrenAPointer, WheelStepsValuesAndScrollsBySixtyOverPicturesAndCaptions)
{
    PointerBench<WrenA_MainControl> bench (1050, 725, 300);
    using S = WrenA_MainControl::Section;
    checkWheel (bench, S::keyboard, 0, 16, *bench.page->rows (S::keyboard).captions[0], 60);
}

// A press selects the section of the widget under the pointer. The auto shutdown's knob and value label
// and the touch strips' top ends ("127") select none; the wheel over such a top end neither steps the
// value under it nor scrolls, while over the bottom end ("0") it scrolls.
TEST (WrenAPointer, PressesSelectByTheWidgetUnderThePointer)
{
    using S = WrenA_MainControl::Section;
    using P = WrenA_MainControl::Panel;
    using namespace WrenARows;
    {
        PointerBench<WrenA_MainControl> bench (1050, 725, 725);
        auto& page = *bench.page;
        auto selected = [&page]
        {
            juce::StringArray lit;
            for (int p = 0; p < WrenAPictures::panelCount; ++p)
                if (page.isHighlighted ((P)p))
                    lit.add (juce::String (p));
            return lit.joinIntoString (",");
        };
        const auto keyboard = juce::String ((int)P::keyboard);
        for (auto* top :
             {&page.rangeLabel (S::touch, touchModNumber, true), &page.rangeLabel (S::touch, touchPitchNumber, true)})
        {
            EXPECT_EQ (top->getName(), "Touch_NumberText127");
            EXPECT_EQ (top->getText(), "127");
        }

        struct Case
        {
            const char* what;
            juce::Component* widget;
            std::optional<P> selects; // nothing: the selection stays
        };
        const Case cases[] = {
            {"auto shutdown knob", &bench.knob (S::controller, shutdownRow), {}},
            {"auto shutdown value", &bench.label (S::controller, shutdownRow), {}},
            {"MOD number's top end", &page.rangeLabel (S::touch, touchModNumber, true), {}},
            {"MOD number's bottom end", &page.rangeLabel (S::touch, touchModNumber, false), P::touch},
            {"MOD channel's top end", &page.rangeLabel (S::touch, touchModChannel, true), P::touch},
            {"input channel's bottom end", &page.rangeLabel (S::controller, inputChannelRow, false), P::controller},
            {"input channel knob", &bench.knob (S::controller, inputChannelRow), P::controller},
            {"auto shutdown caption", page.rows (S::controller).captions[shutdownRow], P::controller},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            page.showSection (P::keyboard);
            bench.press (*c.widget);
            EXPECT_EQ (selected(), c.selects.has_value() ? juce::String ((int)*c.selects) : keyboard);
        }
    }

    PointerBench<WrenA_MainControl> bench (1050, 725, 300);
    bench.viewport.setViewPosition (0, 300);
    auto& top = bench.page->rangeLabel (S::touch, touchModNumber, true);
    bench.set (S::touch, touchModNumber, 64);
    for (const float delta : {-0.2f, 0.2f, 0.0f})
        bench.wheel (top, delta);
    EXPECT_EQ (bench.viewY(), 300);
    EXPECT_EQ (bench.value (S::touch, touchModNumber), 64);
    bench.wheel (bench.page->rangeLabel (S::touch, touchModNumber, false), -0.2f);
    EXPECT_EQ (bench.viewY(), 360);
    EXPECT_EQ (bench.value (S::touch, touchModNumber), 64);
}

namespace
{
// Every point of each shown Add button's picture reaches the button, whatever box lies near it; a
// press there, where a widget of another row (an end label, say) reaches too, steps the button's row up.
template <typename Page> void checkAddSignsTakePresses (PointerBench<Page>& bench, int sectionCount)
{
    using Section = typename Page::Section;
    auto& page = *bench.page;
    int pressedUnderAnother = 0;
    for (int s = 0; s < sectionCount; ++s)
        for (int row = 0; row < page.rows ((Section)s).size(); ++row)
        {
            auto& button = *page.rows ((Section)s).addButtons[row];
            if (!button.isShowing())
                continue;
            std::optional<juce::Point<int>> underAnother;
            for (int y = 0; y < button.getHeight(); ++y)
                for (int x = 0; x < button.getWidth(); ++x)
                {
                    if (!static_cast<juce::Component&> (button).hitTest (x, y))
                        continue;
                    const auto at = page.getLocalPoint (&button, juce::Point<int> (x, y));
                    ASSERT_EQ (bench.viewport.getComponentAt (bench.viewport.getLocalPoint (&page, at)), &button)
                        << button.getName() << " at " << x << ", " << y;
                    const auto own = page.rows ((Section)s).widgets (row);
                    for (auto* other : page.getChildren())
                        if (std::find (own.begin(), own.end(), other) == own.end() && other->isVisible() &&
                            other->getBounds().contains (at))
                            underAnother = juce::Point<int> (x, y);
                }
            if (!underAnother.has_value())
                continue;
            auto& knob = bench.knob ((Section)s, row);
            bench.set ((Section)s, row, (int)(knob.getMinimum() + knob.getMaximum()) / 2);
            const int before = bench.value ((Section)s, row);
            bench.press (button, underAnother->toFloat());
            EXPECT_EQ (bench.value ((Section)s, row), before + 1) << button.getName();
            ++pressedUnderAnother;
        }
    EXPECT_GT (pressedUnderAnother, 0);
}
} // namespace

// The end labels reach into the Add buttons' boxes: the sign stays in front, and takes the press.
TEST (WrenAPointer, AddSignsTakeTheirPressesWhereEndLabelsReach)
{
    PointerBench<WrenA_MainControl> bench (1050, 725, 725);
    checkAddSignsTakePresses (bench, WrenARows::sectionCount);
}

TEST (MidgeTwoPointer, AddSignsTakeTheirPressesWhereEndLabelsReach)
{
    PointerBench<MidgeTwo_MainControl> bench (1260, 592, 592);
    checkAddSignsTakePresses (bench, MidgeTwoRows::sectionCount);
}
