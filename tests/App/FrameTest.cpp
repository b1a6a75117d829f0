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
#include "OffScreenWindow.h"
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

TEST_F (AppFixture, OnDemandPagesAreMadeAnewAndLiveOnlyWhileTheirModelIsChosen)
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

    // Another family's page, made on demand or kept, lets the page left behind go: it would never be
    // shown again, as its model's next choice makes it anew.
    choose (8);
    EXPECT_EQ (m.pageOf (1), nullptr);
    ASSERT_NE (m.pageOf (8), nullptr);
    choose (10);
    EXPECT_EQ (m.pageOf (8), nullptr);
    EXPECT_EQ (m.pageOf (10), kestrel);
    EXPECT_TRUE (kestrel->isVisible());

    choose (8);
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
        chooseAfresh (10);
        SCOPED_TRACE (pid);
        int shownOutlines = 0;
        for (auto* o : insideOf (m).sectionOutlines())
            shownOutlines += o->isVisible() ? 1 : 0;
        EXPECT_EQ (shownOutlines, faderShown ? 10 : 9);
        EXPECT_EQ (shown (m.findFrameChild ("Kestrel_FeaderLine")), faderShown);
    }
}

// The selector shows the choice at once; the frame follows once the caller has returned. The model already
// chosen, chosen again, changes nothing.
TEST_F (AppFixture, AChoiceIsShownOnceTheCallerHasReturned)
{
    auto& m = makeMain();
    choose (1);
    ASSERT_NE (m.pageOf (1), nullptr);
    m.chooseModel (2);
    EXPECT_EQ (insideOf (m).deviceSelector().getSelectedId(), 2);
    EXPECT_EQ (m.pageOf (2), nullptr); // nothing runs until the caller has returned
    ASSERT_TRUE (pumpUntilIdle());
    ASSERT_NE (m.pageOf (2), nullptr);
    EXPECT_TRUE (m.pageOf (2)->isVisible());
    EXPECT_EQ (m.pageOf (1), nullptr); // the page left behind is let go

    auto* shown = m.pageOf (2);
    m.chooseModel (2);
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (m.pageOf (2), shown);
    EXPECT_TRUE (shown->isVisible());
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
        ASSERT_TRUE (pumpUntil ([&] { return !window.isAlwaysOnTop() && probe.isViewable(); }));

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
            EXPECT_TRUE (probe.waitForNewSize (before,
                                               [&] {
                                                   return window.getBounds().withZeroOrigin() == c.expected &&
                                                          probe.serverBounds().withZeroOrigin() == c.expected;
                                               }))
                << "server " << probe.serverBounds().toString() << ", window " << window.getBounds().toString();
            EXPECT_EQ (window.getContentComponent()->getBounds(), window.getLocalBounds());
        }
    }
    pumpUntilIdle();
    AppPaths::setProgramFolderForTesting ({});
    AppPaths::setUserDataFolderForTesting ({});
}

namespace
{
// The pointer driven through the frame's own window, as the system delivers it: to the widget under it.
class FramePointer
{
public:
    explicit FramePointer (MainComponent& m) : main (m)
    {
        main.setVisible (true);
        addToDesktopOffScreen (main);
        pumpUntilIdle();
    }
    ~FramePointer() { main.removeFromDesktop(); }

    // A point of the widget that the pointer reaches (no other widget lies over it), its middle if it
    // can, in the frame's coordinates.
    juce::Point<float> reachable (juce::Component& c)
    {
        auto reaches = [&] (juce::Point<int> p) { return main.getComponentAt (main.getLocalPoint (&c, p)) == &c; };
        if (reaches (c.getLocalBounds().getCentre()))
            return main.getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
        for (int y = 0; y < c.getHeight(); ++y)
            for (int x = 0; x < c.getWidth(); ++x)
                if (reaches ({x, y}))
                    return main.getLocalPoint (&c, juce::Point<int> (x, y)).toFloat();
        ADD_FAILURE() << "the pointer cannot reach " << c.getName();
        return {};
    }
    void moveTo (juce::Point<float> at)
    {
        send (at, false);
        pumpUntilIdle();
    }
    void press (juce::Point<float> at)
    {
        send (at, false);
        send (at, true);
        send (at, false);
        pumpUntilIdle();
    }

private:
    void send (juce::Point<float> at, bool down)
    {
        main.getPeer()->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, at,
            down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
    }

    MainComponent& main;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

// Over an outline the pointer lights its hover glows and leaving it darkens them, but for the Kestrel's
// selected section. A press selects the section: the page lights it, and the selection pictures the
// press lit beside the hover glows stay lit after the pointer has left.
TEST_F (AppFixture, HoverGlowsGoDarkWhenThePointerLeavesOnlyTheKestrelKeepsItsSelection)
{
    auto& m = makeMain();
    m.setSize (1050, 580);
    FramePointer pointer (m);
    const juce::Point<float> away{2.0f, 2.0f};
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
        // The models whose press lights a selection picture of its own beside the hover glow.
        const bool hasSelectionPictures = id == DeviceModel::wrenB || id == DeviceModel::heronA ||
                                          id == DeviceModel::midge || id == DeviceModel::midgeTwo;
        const auto outlines = insideOf (m).shownSectionOutlines();
        ASSERT_FALSE (outlines.isEmpty());

        for (auto* o : outlines)
        {
            const auto name = o->getName();
            SCOPED_TRACE (name.toStdString());
            // The Wren B's left transport outline neither lights nor selects anything.
            const bool selects = id != DeviceModel::osprey && name != "TranspLeftLine";
            // Every glow dark first, so that what the hover and the press light shows.
            pointer.moveTo (away);
            for (auto* p : glows())
                p->setVisible (false);
            pointer.moveTo (pointer.reachable (*o));
            const auto hovered = lit();

            // Passing over: whatever is selected, what the hover lit goes dark.
            pointer.moveTo (away);
            for (auto* p : hovered)
                EXPECT_FALSE (p->isVisible()) << "kept lit after passing over";

            // Pressed, then left: only the Kestrel keeps the selected outline's hover glows; the
            // selection pictures stay lit.
            pointer.moveTo (pointer.reachable (*o));
            pointer.press (pointer.reachable (*o));
            juce::Array<juce::Component*> selection;
            for (auto* p : lit())
                if (!hovered.contains (p))
                    selection.add (p);
            pointer.moveTo (away);
            for (auto* p : hovered)
                EXPECT_EQ (p->isVisible(), keeps) << "after a press";
            EXPECT_EQ (!selection.isEmpty(), hasSelectionPictures && selects);
            for (auto* p : selection)
                EXPECT_TRUE (p->isVisible()) << "a selection picture went dark as the pointer left";
            EXPECT_EQ (m.pageOf (id)->isSectionSelected (name), selects);
        }
    }
}

// At the start size the fixed velocity's switch covers the Wren B's curve button but for a sliver; the
// "VELOCITY CURVE" caption above it is what the user sees of the button, and a press on it opens the
// velocity-curve window as a press on the button's uncovered part does.
TEST_F (AppFixture, TheWrenBCurveCaptionOpensTheCurveWindow)
{
    auto& m = makeMain();
    m.setSize (1050, 580);
    FramePointer pointer (m);
    choose (DeviceModel::wrenB);
    auto& page = dynamic_cast<WrenB_MainControl&> (*m.pageOf (DeviceModel::wrenB));
    ASSERT_EQ (page.curveCaption().getText(), "VELOCITY CURVE");

    for (auto* part : {(juce::Component*)&page.curveCaption(), (juce::Component*)&page.curveButton()})
    {
        SCOPED_TRACE (part == &page.curveButton() ? "the button" : "the caption");
        insideOf (m).velocityCurveDialog().close();
        pumpUntilIdle();
        ASSERT_EQ (insideOf (m).velocityCurveDialog().window(), nullptr);
        pointer.press (pointer.reachable (*part));
        EXPECT_NE (insideOf (m).velocityCurveDialog().window(), nullptr);
        EXPECT_TRUE (page.isHighlighted (WrenB_MainControl::Panel::keyboard));
    }
    insideOf (m).velocityCurveDialog().close();
    pumpUntilIdle();
}
