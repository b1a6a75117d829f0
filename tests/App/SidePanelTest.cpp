/*
 * Exercises the main window's side panel through the app fixture: the header's layout, the home
 * icon dimming, opening by the menu button and closing by a press elsewhere, presses that leave it
 * open, the firmware line's text and the top bar's margins. Most tests build the window with
 * makeMain, act on it, then pump the message loop until idle or until a condition holds, because
 * showing and hiding slide the panel through the desktop animator. Presses are made by building a
 * mouse event at a point and calling the window's mouseDown directly.
 */
#include "AppFixture.h"

#include "EmulatedHidBus.h"
#include "Main/SidePanelHeader.h"
#include "Main/SidePanelMain.h"

TEST_F (AppFixture, SidePanelHeaderPlacesItsTitleAndHomeButton)
{
    auto& m = makeMain();
    SidePanelHeader header (m);
    header.setSize (300, 60);
    // At width 300 the button's left edge is 60 px in from the right (240), and the title runs
    // from a 20 px margin to 10 px before the button (20 + 210 = 230).
    EXPECT_EQ (header.getHomeButton().getBounds(), juce::Rectangle<int> (240, 30, 22, 22));
    EXPECT_EQ (header.getTitleLabel().getBounds(), juce::Rectangle<int> (20, 0, 210, 60));

    header.setSize (15, 60); // narrower than its margins: the title gets no width
    EXPECT_EQ (header.getTitleLabel().getWidth(), 0);
    // The button's expected bounds are the same as at width 300, so only the title is checked to
    // shrink.
    EXPECT_EQ (header.getHomeButton().getBounds(), juce::Rectangle<int> (240, 30, 22, 22));
}

TEST_F (AppFixture, HomeButtonDimsWhileThePanelIsDisabled)
{
    auto& m = makeMain();
    SidePanelHeader header (m);
    header.setSize (300, 60);
    juce::Image image (juce::Image::ARGB, 300, 60, true);
    auto paintOnce = [&]
    {
        juce::Graphics g (image);
        header.paintEntireComponent (g, false);
    };
    // The sampled pixel lies inside the home button's bounds, 240 to 262 across and 30 to 52 down.
    auto centreOfIcon = [&] { return image.getPixelAt (251, 43).getARGB(); };

    paintOnce();
    // Enabled, the icon pixel is opaque white; disabled, it must turn opaque dark grey.
    EXPECT_EQ (centreOfIcon(), 0xffffffffu);
    m.getSidePanel().setEnabled (false);
    paintOnce();
    paintOnce(); // the colours are set while painting, so the second paint shows them
    EXPECT_EQ (centreOfIcon(), 0xff303030u);
    m.getSidePanel().setEnabled (true);
}

TEST_F (AppFixture, MenuButtonOpensThePanelAndAPressElsewhereClosesIt)
{
    auto& m = makeMain();
    insideOf (m).menuButton().triggerClick();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_TRUE (m.getSidePanel().isPanelShowing());
    const auto now = juce::Time::getCurrentTime();
    // The point (10, 300) is near the window's left side, away from the panel, which slides in at
    // the right edge; the window is both the event and originating component, with a single click.
    m.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {10.0f, 300.0f}, {}, 0.0f, 0.0f,
                                   0.0f, 0.0f, 0.0f, &m, &m, now, {10.0f, 300.0f}, now, 1, false));
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_FALSE (m.getSidePanel().isPanelShowing());
}

TEST_F (AppFixture, OpenPanelShowsOneCloseControlWhollyInsideTheWindow)
{
    auto& m = makeMain();
    insideOf (m).menuButton().triggerClick();
    auto& panel = m.getSidePanel();
    // Waits up to 3000 ms for the slide to end, so the bounds read below are final.
    ASSERT_TRUE (pumpUntil (
        [&] { return panel.isPanelShowing() && !juce::Desktop::getInstance().getAnimator().isAnimating (&panel); },
        3000));

    juce::Array<juce::Button*> shown;
    // Collects each visible button whose y, taken relative to its own parent, is above the title
    // bar height, and does not descend into the panel's content, so only title bar controls are
    // counted.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            if (!child->isVisible())
                continue;
            if (auto* b = dynamic_cast<juce::Button*> (child);
                b != nullptr && child->getY() < panel.getTitleBarHeight())
                shown.add (b);
            if (child != panel.getContent())
                collect (*child);
        }
    };
    collect (panel);
    ASSERT_EQ (shown.size(), 1);
    EXPECT_EQ (shown[0]->getName(), "Home");
    // The button's area is converted into window coordinates before it is checked against the
    // window's bounds.
    const auto home = m.getLocalArea (shown[0], shown[0]->getLocalBounds());
    EXPECT_TRUE (m.getLocalBounds().contains (home)) << home.toString();
}

TEST_F (AppFixture, PressesThatKeepTheSidePanelOpen)
{
    auto& m = makeMain();
    auto& panel = m.getSidePanel();
    // The x at which the panel rests fully in view against the window's right edge.
    const int shownX = m.getWidth() - panel.getWidth();
    auto pressAt = [&] (juce::Point<float> p)
    {
        const auto now = juce::Time::getCurrentTime();
        m.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                                       0.0f, &m, &m, now, p, now, 1, false));
    };

    struct Case
    {
        const char* what;
        bool panelInPlace, selectorEnabled;
        std::function<juce::Point<float>()> where;
    };
    const Case cases[] = {
        {"inside the panel", true, true, [&] { return panel.getBounds().getCentre().toFloat(); }},
        {"on the menu button before the panel covers it", false, true,
         [&] { return insideOf (m).menuButton().getBounds().getCentre().toFloat(); }},
        {"on the page while the device selector is disabled", true, false,
         [] { return juce::Point<float> (10.0f, 300.0f); }},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        panel.showOrHide (true);
        if (c.panelInPlace)
        {
            ASSERT_TRUE (pumpUntil ([&] { return panel.getX() == shownX; }));
        }
        else
        {
            // In this case the press follows showOrHide(true) without waiting for the slide, so
            // the point must not yet be covered by the panel.
            ASSERT_FALSE (panel.getBounds().contains (c.where().toInt()));
        }
        insideOf (m).deviceSelector().setEnabled (c.selectorEnabled);
        pressAt (c.where());
        EXPECT_TRUE (panel.isPanelShowing());

        // Each case ends with the selector enabled and the panel slid past the window's right
        // edge, so the next case starts hidden.
        insideOf (m).deviceSelector().setEnabled (true);
        panel.showOrHide (false);
        ASSERT_TRUE (pumpUntil ([&] { return panel.getX() >= m.getWidth(); }));
    }
}

TEST_F (AppFixture, TheFirmwareLineSaysNotConnectedOnlyWhenNoControllerIsSeenAtAll)
{
    struct Case
    {
        const char* what;
        bool hidController;
        int model;
        const char* line;
    };
    const Case cases[] = {
        {"nothing", false, 0, "Current Firmware Version: Not Connected"},
        {"a model chosen", false, DeviceModel::kestrel, "Current Firmware Version: Unknown"},
        // Seen as a HID device only; its normal-mode name selects no model.
        {"a controller seen over HID", true, 0, "Current Firmware Version: Unknown"},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EmulatedHidBus bus;
        // The device is plugged before makeMain, so it is already on the bus when the window is
        // created.
        if (c.hidController)
            bus.plug ({"/n/kestrel", 0x6DCC, 0x6DAA, "QJV6M5", 0x100, "KORVALIS", "Kestrel B"});
        auto& m = makeMain();
        if (c.hidController)
        {
            // The pid text becomes the plugged product id 0x6DAA in lowercase hex once a scan has
            // seen the device.
            ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).devicePidText() == "6daa"; })) << "a HID scan has run";
        }
        if (c.model != 0)
            choose (c.model);
        insideOf (m).menuButton().triggerClick();
        ASSERT_TRUE (pumpUntilIdle());
        auto* panel = dynamic_cast<SidePanelMain*> (m.getSidePanel().getContent());
        ASSERT_NE (panel, nullptr);
        // The English file may spell a key's typo out.
        EXPECT_EQ (panel->currentFirmwareLine.getText(), TRANS (c.line));
        // Dropping the window and pumping lets the next case build a new window over its own bus.
        main = nullptr;
        ASSERT_TRUE (pumpUntilIdle());
    }
}

// The white bar at the panel's top keeps the same margin on its right as on its left, inside the
// panel, at the start size and maximised.
TEST_F (AppFixture, ThePanelsTopBarEndsInsideThePanel)
{
    auto& m = makeMain();
    auto& panel = m.getSidePanel();
    for (auto size : {juce::Point<int> (1050, 580), juce::Point<int> (1920, 1080)})
    {
        m.setSize (size.x, size.y);
        insideOf (m).menuButton().triggerClick();
        ASSERT_TRUE (pumpUntil (
            [&] { return panel.isPanelShowing() && !juce::Desktop::getInstance().getAnimator().isAnimating (&panel); },
            3000));
        auto* content = panel.getContent();
        ASSERT_NE (content, nullptr);
        const auto area = m.getLocalArea (content, content->getLocalBounds());
        const auto shot = m.createComponentSnapshot (m.getLocalBounds());
        // A row 22 px below the content's top crosses the white bar; the scan records the first
        // and last pixel brighter than 0.9 from the content's left edge onward.
        const int y = area.getY() + 22;
        int left = -1, right = -1;
        for (int x = area.getX(); x < shot.getWidth(); ++x)
            if (shot.getPixelAt (x, y).getBrightness() > 0.9f)
            {
                left = left < 0 ? x : left;
                right = x;
            }
        SCOPED_TRACE (size.x);
        ASSERT_GE (left, 0);
        EXPECT_EQ (left - area.getX(), 18);
        EXPECT_LT (right, area.getRight());
        // E.g. for content 400 px wide starting at x 0, the bar begins at 18, so its last bright
        // pixel should fall at 381, give or take 1.
        EXPECT_NEAR (area.getRight() - 1 - right, left - area.getX(), 1);
        m.hideSidePanel();
        ASSERT_TRUE (pumpUntil (
            [&] { return !juce::Desktop::getInstance().getAnimator().isAnimating (&panel) && !panel.isVisible(); }));
    }
}
