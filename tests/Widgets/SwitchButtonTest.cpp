#include "MessagePump.h"
#include "Widgets/SwitchButton.h"

#include <gtest/gtest.h>

using jux::SwitchButton;

TEST (SwitchButton, ThumbRestsAtTheEndOfItsState)
{
    struct Case
    {
        int width, height;
        bool vertical, on;
        juce::Rectangle<int> expected;
    };
    const Case cases[] = {
        {60, 30, false, false, {8, 9, 12, 12}},  // left 7.5 rounds to 8
        {60, 30, false, true, {40, 9, 12, 12}},  // left 40.5 rounds to 40
        {30, 60, true, false, {9, 10, 12, 12}},  // top 10.5 rounds to 10
        {30, 60, true, true, {9, 38, 12, 12}},   // top 37.5 rounds to 38
        {100, 40, false, true, {70, 9, 22, 22}}, // 92 - 32 + 5.5 + 5
        {6, 5, false, false, {8, 9, 0, 0}},      // narrower than 8: no track, no thumb
        {7, 7, true, true, {9, 8, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (SwitchButton::thumbBounds (c.width, c.height, c.vertical, c.on), c.expected)
            << c.width << "x" << c.height << (c.vertical ? " vertical" : "") << (c.on ? " on" : " off");
}

TEST (SwitchButton, StyleWordChoosesTheAccent)
{
    const std::pair<const char*, juce::uint32> cases[] = {
        {"YPW", 0xffde7200},     {"Kestrel", 0xffff7300}, {"Osprey", 0xffff7300},  {"VHZ", 0xffee5712},
        {"Color12", 0xff00eaff}, {"ypw", 0xff00eaff},     {"kestrel", 0xff00eaff}, {"", 0xff00eaff}};
    for (auto [word, argb] : cases)
    {
        SwitchButton sw (word, {}, true);
        EXPECT_EQ (SwitchButton::accentFor (word), juce::Colour (argb)) << word;
        EXPECT_EQ (sw.getThumb().findColour (SwitchButton::switchColourId), juce::Colour (argb)) << word;
    }
}

TEST (SwitchButton, FirstSwitchDecidesTheDefaultColoursOfTheCurrentLook)
{
    juce::LookAndFeel_V4 look;
    juce::LookAndFeel::setDefaultLookAndFeel (&look);
    {
        SwitchButton first ("YPW");
        SwitchButton second ("VHZ");
        EXPECT_EQ (look.findColour (SwitchButton::switchColourId), juce::Colour (0xffde7200));
        EXPECT_EQ (look.findColour (SwitchButton::trackColourId), juce::Colour (0xff292929));
        EXPECT_EQ (look.findColour (SwitchButton::trackBackgroundColourId), juce::Colour (0xff292929));
        EXPECT_EQ (second.getThumb().findColour (SwitchButton::switchColourId), juce::Colour (0xffee5712));
        EXPECT_FALSE (jux::registerDefaultColour (SwitchButton::switchColourId, juce::Colours::red));
    }
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

TEST (SwitchButton, ClicksAnywhereToggleAndNotify)
{
    SwitchButton sw ("Kestrel", {}, false);
    sw.setSize (60, 30);
    sw.setVisible (true);
    EXPECT_EQ (sw.getName(), "SwitchButton");
    EXPECT_FALSE (sw.getToggleState());
    EXPECT_TRUE (sw.getClickingTogglesState());

    struct Counter : juce::Button::Listener
    {
        int clicks = 0;
        void buttonClicked (juce::Button*) override { ++clicks; }
    } counter;
    sw.addListener (&counter);

    sw.createComponentSnapshot (sw.getLocalBounds()); // paints, which aims the thumb
    ASSERT_TRUE (
        pumpUntil ([&] { return sw.getThumb().getBounds() == SwitchButton::thumbBounds (60, 30, false, false); }));
    // The thumb lets clicks through to the switch.
    EXPECT_EQ (sw.getComponentAt (sw.getThumb().getBounds().getCentre()), &sw);

    sw.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return counter.clicks == 1; }));
    EXPECT_TRUE (sw.getToggleState());
    sw.removeListener (&counter);
}

TEST (SwitchButton, ThumbSlidesToTheNewStateOnTheNextPaint)
{
    for (bool vertical : {false, true})
    {
        SwitchButton sw ("Color10", {}, vertical);
        const int w = vertical ? 30 : 60, h = vertical ? 60 : 30;
        sw.setSize (w, h);
        // Before the first paint the thumb sits empty at the top-left corner.
        EXPECT_TRUE (sw.getThumb().getBounds().isEmpty());

        for (bool on : {false, true, false})
        {
            sw.setToggleState (on, juce::dontSendNotification);
            const auto target = SwitchButton::thumbBounds (w, h, vertical, on);
            const auto started = juce::Time::getMillisecondCounterHiRes();
            sw.createComponentSnapshot (sw.getLocalBounds());
            ASSERT_TRUE (pumpUntil ([&] { return sw.getThumb().getBounds() == target; }));
            EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - started, 30.0);
        }

        // Painting again in the same state leaves the thumb where it is.
        sw.createComponentSnapshot (sw.getLocalBounds());
        EXPECT_EQ (sw.getThumb().getBounds(), SwitchButton::thumbBounds (w, h, vertical, false));
    }
}

TEST (SwitchButton, DrawsAPillTrackAndTheThumbInItsAccent)
{
    SwitchButton sw ("VHZ");
    sw.setSize (60, 30);
    sw.setToggleState (true, juce::dontSendNotification);
    sw.createComponentSnapshot (sw.getLocalBounds());
    ASSERT_TRUE (
        pumpUntil ([&] { return sw.getThumb().getBounds() == SwitchButton::thumbBounds (60, 30, false, true); }));
    const auto shot = sw.createComponentSnapshot (sw.getLocalBounds());
    EXPECT_EQ (shot.getPixelAt (15, 15), juce::Colour (0xff292929)); // track
    EXPECT_EQ (shot.getPixelAt (46, 15), juce::Colour (0xffee5712)); // thumb centre
    EXPECT_EQ (shot.getPixelAt (1, 1).getAlpha(), 0);                // outside the pill
}

// A switch made smaller or larger (the page following the window) keeps its whole thumb inside at
// once, also when the size changes in the middle of a slide; nothing moves without a new state.
TEST (SwitchButton, AResizedSwitchPlacesItsThumbForTheNewSizeAtOnce)
{
    struct Case
    {
        juce::Rectangle<int> from, to;
        bool vertical, on, resizedWhileSliding;
    };
    const Case cases[] = {
        {{0, 0, 70, 120}, {0, 0, 35, 60}, true, true, false}, // the foot of a shrunk vertical switch
        {{0, 0, 70, 120}, {0, 0, 35, 60}, true, false, false},
        {{0, 0, 140, 70}, {0, 0, 70, 35}, false, true, false}, // the right end of a shrunk one
        {{0, 0, 35, 60}, {0, 0, 70, 120}, true, true, false},  // grown
        {{0, 0, 140, 70}, {0, 0, 70, 35}, false, true, true},  // shrunk while sliding on
        {{0, 0, 70, 120}, {0, 0, 35, 60}, true, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.from.toString() + " to " + c.to.toString() + (c.vertical ? " vertical" : "") +
                      (c.on ? " on" : " off") + (c.resizedWhileSliding ? " while sliding" : ""));
        SwitchButton sw ("Color12", {}, c.vertical);
        sw.setBounds (c.from);
        // At rest in the state it starts from, then (when sliding) turned and painted.
        const bool first = c.resizedWhileSliding ? !c.on : c.on;
        sw.setToggleState (first, juce::dontSendNotification);
        sw.createComponentSnapshot (sw.getLocalBounds());
        const auto rest = SwitchButton::thumbBounds (c.from.getWidth(), c.from.getHeight(), c.vertical, first);
        ASSERT_TRUE (pumpUntil ([&] { return sw.getThumb().getBounds() == rest; }));
        if (c.resizedWhileSliding)
        {
            sw.setToggleState (c.on, juce::dontSendNotification);
            sw.createComponentSnapshot (sw.getLocalBounds());
        }

        sw.setBounds (c.to);
        const auto expected = SwitchButton::thumbBounds (c.to.getWidth(), c.to.getHeight(), c.vertical, c.on);
        EXPECT_EQ (sw.getThumb().getBounds(), expected);
        EXPECT_TRUE (sw.getLocalBounds().contains (sw.getThumb().getBounds()));
        // The next paint finds the thumb where it belongs: nothing slides any more.
        sw.createComponentSnapshot (sw.getLocalBounds());
        ASSERT_TRUE (pumpUntilIdle());
        EXPECT_EQ (sw.getThumb().getBounds(), expected);
    }
}
