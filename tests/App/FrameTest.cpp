#include "AppFixture.h"

#include "Application/Application.h"
#include "Main/PageRegistry.h"
#include "Pages/Heron/Heron_MainControl.h"
#include "Pages/Ibis/IbisSeries_MainControl.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/Osprey/Osprey_MainControl.h"
#include "Pages/Pipit/Pipit_MainControl.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "Pictures/PictureLibrary.h"
#include "WindowProbe.h"

namespace
{
bool shown (const juce::Component* c)
{
    return c != nullptr && c->isVisible();
}

template <typename Page> bool is (const juce::Component* c)
{
    return dynamic_cast<const Page*> (c) != nullptr;
}
} // namespace

TEST_F (AppFixture, SelectorHoldsTheTwelveModelsAndStartsNotConnected)
{
    auto& m = makeMain();
    EXPECT_EQ (insideOf (m).deviceSelector().getNumItems(), 12);
    const char* const keys[] = {"Wren B",      "Wren A", "HeronA", "HeronB",  "HeronC", "HeronD",
                                "Ibis Series", "Midge",  "Midge+", "Kestrel", "Osprey", "Pipit"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (insideOf (m).deviceSelector().getItemText (i), keys[i]);
    EXPECT_EQ (insideOf (m).deviceSelector().getSelectedId(), 0);
    EXPECT_EQ (insideOf (m).deviceSelector().getText(), "");
    EXPECT_EQ (insideOf (m).deviceSelector().getTextWhenNothingSelected(), "Not Connected");
    EXPECT_TRUE (insideOf (m).noDeviceLabel().isVisible());
    EXPECT_EQ (insideOf (m).noDeviceLabel().getText(), "NO DEVICE CONNECTED");
    EXPECT_TRUE (insideOf (m).noDeviceBanner().isVisible());
    EXPECT_FALSE (insideOf (m).sendButton().isVisible());
    EXPECT_EQ (m.getWidth(), 1050);
    EXPECT_EQ (m.getHeight(), 580);
}

TEST_F (AppFixture, ChoosingEachModelShowsItsPageSlotAndHidesTheOthers)
{
    auto& m = makeMain();
    struct Case
    {
        int id;
        const char* viewportName;
        bool (*isItsPage) (const juce::Component*);
    };
    const Case cases[] = {
        {1, "", is<WrenB_MainControl>},
        {2, "pedalViewWrenA", is<WrenA_MainControl>},
        {3, "pedalViewHeron", is<Heron_MainControl>},
        {4, "pedalViewHeron", is<Heron_MainControl>},
        {5, "pedalViewHeron", is<Heron_MainControl>},
        {6, "pedalViewHeron", is<Heron_MainControl>},
        {7, "", is<IbisSeries_MainControl>},
        {8, "", is<Midge_MainControl>},
        {9, "pedalViewMidgeTwo", is<MidgeTwo_MainControl>},
        {10, "pedalViewKestrel", [] (const juce::Component* c) { return c != nullptr; }},
        {11, "pedalViewOsprey", is<Osprey_MainControl>},
        {12, "pedalViewPipit", is<Pipit_MainControl>},
    };
    ASSERT_EQ (insideOf (m).pageViewport().size(), 9);
    for (auto& c : cases)
    {
        choose (c.id);
        SCOPED_TRACE (m.getModelKey());
        // Exactly one viewport shows, and it holds the model's own page.
        juce::Viewport* visible = nullptr;
        for (auto* v : insideOf (m).pageViewport())
            if (v->isVisible())
            {
                EXPECT_EQ (visible, nullptr) << "two viewports shown";
                visible = v;
            }
        ASSERT_NE (visible, nullptr);
        EXPECT_EQ (visible->getName(), c.viewportName);
        EXPECT_EQ (visible->getViewedComponent(), m.pageOf (c.id));
        EXPECT_TRUE (c.isItsPage (visible->getViewedComponent()));
        EXPECT_TRUE (shown (m.pageOf (c.id)));
        EXPECT_TRUE (insideOf (m).sendButton().isVisible());
        EXPECT_TRUE (insideOf (m).presetList().isVisible());
        EXPECT_FALSE (insideOf (m).noDeviceLabel().isVisible());
        EXPECT_EQ (insideOf (m).devicePicture().isVisible(), c.id != 7);
        EXPECT_EQ (insideOf (m).velocityCurveButton().isVisible(), c.id != 7);
        EXPECT_EQ (insideOf (m).deviceName(), m.getModelKey());
    }
}

TEST_F (AppFixture, OnDemandPagesAreMadeAnewAndDestroyedWhenNothingIsConnected)
{
    auto& m = makeMain();
    // No page is made with the frame: the window shows without them.
    for (auto& page : insideOf (m).pages())
        EXPECT_EQ (page, nullptr);
    auto* kestrel = m.pageOf (10);
    ASSERT_NE (kestrel, nullptr); // made when asked for and kept, like the Ibis and Pipit pages
    EXPECT_NE (m.pageOf (7), nullptr);
    EXPECT_NE (m.pageOf (12), nullptr);
    EXPECT_EQ (m.pageOf (1), nullptr);

    choose (1);
    auto* first = m.pageOf (1);
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->isVisible());

    choose (1);
    EXPECT_NE (m.pageOf (1), nullptr);
    EXPECT_TRUE (m.pageOf (1)->isVisible());

    choose (8); // another family only hides the Wren B page
    ASSERT_NE (m.pageOf (1), nullptr);
    EXPECT_FALSE (m.pageOf (1)->isVisible());
    ASSERT_NE (m.pageOf (8), nullptr);

    choose (0);
    EXPECT_EQ (m.pageOf (1), nullptr);
    EXPECT_EQ (m.pageOf (8), nullptr);
    EXPECT_EQ (m.pageOf (10), kestrel); // the permanent pages stay
    EXPECT_TRUE (insideOf (m).noDeviceLabel().isVisible());
    EXPECT_FALSE (insideOf (m).sendButton().isVisible());
}

TEST_F (AppFixture, KestrelOutlinesFollowTheProductId)
{
    auto& m = makeMain();
    for (auto [pid, faderShown] : {std::pair{"6da9", false}, {"6daa", true}, {"6dbd", true}})
    {
        insideOf (m).devicePidText() = pid;
        choose (10);
        SCOPED_TRACE (pid);
        int shownOutlines = 0;
        for (auto* o : insideOf (m).sectionOutlines())
            shownOutlines += o->isVisible() ? 1 : 0;
        EXPECT_EQ (shownOutlines, faderShown ? 10 : 9);
        EXPECT_EQ (shown (m.findFrameChild ("Kestrel_FeaderLine")), faderShown);
    }
}

TEST_F (AppFixture, SelectingThroughNinetyNineNotifiesOnceWithTheFinalId)
{
    auto& m = makeMain();
    choose (1);
    auto* before = m.pageOf (1);
    m.selectDevice (1);
    EXPECT_EQ (m.pageOf (1), before); // nothing runs until the caller has returned
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (insideOf (m).deviceSelector().getSelectedId(), 1);
    EXPECT_TRUE (m.pageOf (1)->isVisible());
}

TEST (MainWindowTest, DisplayLimits)
{
    struct Case
    {
        int w, h;
        bool larger;
    };
    const Case cases[] = {{1920, 1080, false}, {1921, 1080, true}, {1920, 1081, true}, {1280, 720, false}};
    for (auto& c : cases)
        EXPECT_EQ (MainWindow::isLargerThanFullHd ({c.w, c.h}), c.larger) << c.w << "x" << c.h;
}

TEST (MainWindowTest, OpensAtDesignSizeAndCannotShrinkOrLeaveItsAspect)
{
    TempFolder program, user;
    AppPaths::setProgramFolderForTesting (program.folder);
    AppPaths::setUserDataFolderForTesting (user.folder);
    {
        MainWindow window ("KORVALIS Mapdeck");
        ASSERT_TRUE (pumpUntilIdle());
        EXPECT_EQ (window.getName(), "KORVALIS Mapdeck");
        ASSERT_NE (window.getContentComponent(), nullptr);
        EXPECT_EQ (window.getContentComponent()->getWidth(), 1050);
        EXPECT_EQ (window.getContentComponent()->getHeight(), 580);

        auto& constrainer = window.getSizeConstrainer();
        EXPECT_EQ (constrainer.getMinimumWidth(), 1050);
        EXPECT_EQ (constrainer.getMinimumHeight(), 580);
        EXPECT_NEAR (constrainer.getFixedAspectRatio(), 1050.0 / 580.0, 1e-9); // of the content, frame aside

        window.setBoundsConstrained ({window.getX(), window.getY(), 600, 300}); // as a drag would
        EXPECT_GE (window.getWidth(), 1050);
        EXPECT_GE (window.getHeight(), 580);
        // The status animation's worker hands back before the window goes.
        auto* main = dynamic_cast<MainComponent*> (window.getContentComponent());
        ASSERT_NE (main, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return insideOf (*main).noDeviceAnimationShown() != 0; }));
    }
    EXPECT_TRUE (pumpUntilIdle());
    AppPaths::setProgramFolderForTesting ({});
    AppPaths::setUserDataFolderForTesting ({});
}

TEST_F (AppFixture, ScreenshotOfTheFrame)
{
    auto& m = makeMain();
    auto snapshot = [&] (const char* name)
    {
        auto image = m.createComponentSnapshot (m.getLocalBounds());
        saveTestPng (image, name);
        return image;
    };
    // Pixels of a part of the frame that are close to a colour.
    auto count = [] (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                const int distance = std::abs (p.getRed() - colour.getRed()) +
                                     std::abs (p.getGreen() - colour.getGreen()) +
                                     std::abs (p.getBlue() - colour.getBlue());
                n += distance < 40 ? 1 : 0;
            }
        return n;
    };
    auto lit = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += image.getPixelAt (x, y).getBrightness() > 0.4f ? 1 : 0;
        return n;
    };
    // Inside the selector's outline, left of its arrow: where its text goes.
    const auto selectorText = insideOf (m).deviceSelector().getBounds().reduced (4).withTrimmedRight (30);
    const juce::Colour black (0xff000000), white (0xffffffff), orange (0xffde7200), separator (0xff3c3f44),
        buttonFace (0xff26282c), greyText (0xff858585);

    const auto noDevice = snapshot ("frame-no-device.png");
    {
        SCOPED_TRACE ("no device");
        const auto logo = insideOf (m).logoButton().getBounds();
        EXPECT_GT (count (noDevice, logo, orange), 50); // the mark
        EXPECT_GT (count (noDevice, logo, white), 50);  // the name beside it
        EXPECT_GT (count (noDevice, insideOf (m).menuButton().getBounds(), white), 30);
        EXPECT_GT (lit (noDevice, selectorText), 20); // "Not Connected"
        EXPECT_GT (count (noDevice, insideOf (m).noDeviceLabel().getBounds(), greyText), 20);

        // The separator is one line across the window, on black.
        const auto line = insideOf (m).separatorLine().getBounds();
        ASSERT_FALSE (line.isEmpty());
        EXPECT_EQ (count (noDevice, line, separator), line.getWidth() * line.getHeight());
        EXPECT_EQ (count (noDevice, line.translated (0, -4), black), line.getWidth() * line.getHeight());
        EXPECT_EQ (count (noDevice, line.translated (0, 4), black), line.getWidth() * line.getHeight());
        EXPECT_EQ (count (noDevice, {0, 0, 10, 10}, black), 100);
        // No transfer buttons without a controller: their corner of the window stays black.
        const juce::Rectangle<int> buttonCorner (0, 100, 160, 480);
        EXPECT_EQ (count (noDevice, buttonCorner, black), buttonCorner.getWidth() * buttonCorner.getHeight());
    }

    insideOf (m).devicePidText() = "6daa";
    choose (10);
    const auto kestrel = snapshot ("frame-kestrel.png");
    {
        SCOPED_TRACE ("Kestrel");
        for (auto* button : {&insideOf (m).sendButton(), &insideOf (m).readButton(), &insideOf (m).exportButton(),
                             &insideOf (m).importButton()})
        {
            EXPECT_GT (count (kestrel, button->getBounds(), buttonFace), button->getWidth() * button->getHeight() / 4);
            EXPECT_GT (count (kestrel, button->getBounds(), orange), 20); // the arrow or mark
        }
        EXPECT_GT (lit (kestrel, selectorText), 20); // "Kestrel"
        EXPECT_GT (count (kestrel, insideOf (m).logoButton().getBounds(), orange), 50);
        // The selector shows the model's name, not the text for no controller.
        int differing = 0;
        for (int y = selectorText.getY(); y < selectorText.getBottom(); ++y)
            for (int x = selectorText.getX(); x < selectorText.getRight(); ++x)
                differing += noDevice.getPixelAt (x, y) != kestrel.getPixelAt (x, y) ? 1 : 0;
        EXPECT_GT (differing, 20);
    }

    choose (1);
    snapshot ("frame-wrenb.png");
}

// With no window manager to hold the limits, another program's resize reaches the window directly;
// the window takes back the nearest size within them.
TEST (MainWindowTest, WithoutAWindowManagerResizesFromOutsideAreTakenBackWithinLimits)
{
    TempFolder program, user;
    AppPaths::setProgramFolderForTesting (program.folder);
    AppPaths::setUserDataFolderForTesting (user.folder);
    {
        MainWindow window ("KORVALIS Mapdeck");
        WindowProbe probe (window);
        ASSERT_NE (probe.display(), nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return !window.isAlwaysOnTop() && probe.isViewable(); }, 5000));

        struct Case
        {
            int w, h;
            juce::Rectangle<int> expected;
        };
        const Case cases[] = {
            {1438, 549, {1438, 794}}, // wider: the height follows the width
            {600, 300, {1050, 580}},  // below the minimum
            {1400, 900, {1629, 900}}, // taller: the width follows the height
        };
        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.w) + " x " + juce::String (c.h));
            const auto before = probe.serverBounds();
            probe.requestSize (c.w, c.h);
            EXPECT_TRUE (probe.waitForNewSize (
                before,
                [&] {
                    return window.getBounds().withZeroOrigin() == c.expected &&
                           probe.serverBounds().withZeroOrigin() == c.expected;
                },
                5000))
                << "server " << probe.serverBounds().toString() << ", window " << window.getBounds().toString();
            EXPECT_EQ (window.getContentComponent()->getBounds(), window.getLocalBounds());
        }
    }
    pumpUntilIdle();
    AppPaths::setProgramFolderForTesting ({});
    AppPaths::setUserDataFolderForTesting ({});
}

TEST_F (AppFixture, HoverGlowsGoDarkWhenThePointerLeavesOnlyTheKestrelKeepsItsSelection)
{
    auto& m = makeMain();
    m.setSize (1050, 580);
    const auto now = juce::Time::getCurrentTime();
    auto eventOn = [&] (juce::Component* c)
    {
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, c, c, now, {2.0f, 2.0f}, now, 1, false);
    };
    auto glows = [&]
    {
        juce::Array<juce::Component*> all;
        for (auto* p : insideOf (m).sectionPictures())
            all.add (p);
        for (auto* p : insideOf (m).heronSectionPictures())
            all.add (p);
        return all;
    };
    auto lit = [&]
    {
        juce::Array<juce::Component*> on;
        for (auto* p : glows())
            if (p->isVisible())
                on.add (p);
        return on;
    };

    for (const int id : {DeviceModel::wrenB, DeviceModel::wrenA, DeviceModel::heronA, DeviceModel::midge,
                         DeviceModel::midgeTwo, DeviceModel::kestrel, DeviceModel::osprey, DeviceModel::pipit})
    {
        SCOPED_TRACE (DeviceModel::keyOf (id).toStdString());
        choose (id); // as it stands with no controller: the page's own first section selected
        const bool keeps = id == DeviceModel::kestrel;
        const auto outlines = insideOf (m).shownSectionOutlines();
        ASSERT_FALSE (outlines.isEmpty());

        for (auto* o : outlines)
        {
            SCOPED_TRACE (o->getName().toStdString());
            const auto before = lit();
            m.mouseEnter (eventOn (o));
            juce::Array<juce::Component*> hovered;
            for (auto* p : lit())
                if (!before.contains (p))
                    hovered.add (p);

            // Passing over: whatever is selected, what the hover lit goes dark.
            m.mouseExit (eventOn (o));
            for (auto* p : hovered)
                EXPECT_FALSE (p->isVisible()) << "kept lit after passing over";

            // Pressed, then left: only the Kestrel keeps the selected outline's hover glows.
            m.mouseEnter (eventOn (o));
            m.mouseDown (eventOn (o));
            m.mouseExit (eventOn (o));
            for (auto* p : hovered)
                EXPECT_EQ (p->isVisible(), keeps) << "after a press";
        }
    }
}
