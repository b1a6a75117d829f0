#include "AppFixture.h"

#include "Main/PageRegistry.h"
#include "Main/SidePanelMain.h"
#include "Pictures/PictureLibrary.h"
#include "Widgets/AnimatedGIFComponent.h"

#include <map>
#include <set>

namespace
{
// The desktop polls the pointer (an X round trip ten times a second) only while some desktop-wide mouse
// listener is registered; its timer is a private base, reached by the cast that allows that.
bool desktopPollsTheMouse()
{
    return ((juce::Timer&)juce::Desktop::getInstance()).isTimerRunning();
}
} // namespace

TEST_F (AppFixture, TheFramePollsTheMouseOnlyWhileTheSidePanelIsShown)
{
    auto& m = makeMain();
    // The frame's own part: the pages made with it answer for their own widgets.
    for (size_t i = 0; i < insideOf (m).pages().size(); ++i)
    {
        insideOf (m).pageViewport()[(int)i]->setViewedComponent (nullptr, false);
        insideOf (m).pages()[i] = nullptr;
    }
    EXPECT_FALSE (desktopPollsTheMouse());

    // The shown panel follows drags from anywhere, as the framework means it to, and stops when hidden.
    insideOf (m).menuButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([] { return desktopPollsTheMouse(); }));
    m.hideSidePanel();
    EXPECT_TRUE (pumpUntil ([] { return !desktopPollsTheMouse(); }));
}

TEST_F (AppFixture, TheDesktopPollsTheMouseOnlyWhileATextFieldIsShown)
{
    makeMain();
    EXPECT_FALSE (desktopPollsTheMouse()) << "no model";
    // The control surface's page has number fields; the others have none.
    for (const auto& [id, polls] : {std::pair{7, true}, {1, false}, {7, true}, {0, false}})
    {
        choose (id);
        EXPECT_EQ (desktopPollsTheMouse(), polls) << id;
    }
}

TEST_F (AppFixture, TheSettingsPanelRefreshesOnlyWhileShown)
{
    auto& m = makeMain();
    auto content = [&] { return dynamic_cast<SidePanelMain*> (m.getSidePanel().getContent()); };
    ASSERT_NE (content(), nullptr);
    EXPECT_FALSE (content()->isRefreshing());

    // The panel is told once it has slid in or out.
    auto& panel = m.getSidePanel();
    auto settled = [&] { return !juce::Desktop::getInstance().getAnimator().isAnimating (&panel); };
    insideOf (m).menuButton().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return settled() && panel.isPanelShowing(); }));
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_TRUE (content()->isRefreshing());
    m.hideSidePanel();
    ASSERT_TRUE (pumpUntil ([&] { return settled() && !panel.isVisible(); }));
    EXPECT_FALSE (content()->isRefreshing());
}

TEST_F (AppFixture, PicturesAreDrawnNoLargerThanTwiceTheirShownSize)
{
    auto& m = makeMain();
    m.setSize (1050, 580);

    // Four times the shown area is the picture drawn at twice the size in both directions.
    auto check = [] (juce::Component& c, const juce::Image& image, const juce::String& what)
    {
        ASSERT_TRUE (image.isValid()) << what;
        const double shown = (double)c.getWidth() * c.getHeight();
        EXPECT_LE ((double)image.getWidth() * image.getHeight(), 4.5 * shown)
            << what << ": " << image.getWidth() << " x " << image.getHeight() << " shown at "
            << c.getBounds().toString();
    };
    check (insideOf (m).logoButton(), insideOf (m).logoButton().getNormalImage(), "logo");
    check (insideOf (m).menuButton(), insideOf (m).menuButton().getNormalImage(), "menu");
    for (int id = 1; id <= 12; ++id)
    {
        if (id == 7)
            continue; // Ibis shows no device picture
        choose (id);
        m.setSize (1050, 580);
        m.resized();
        check (insideOf (m).devicePicture(), insideOf (m).devicePicture().getImage(), m.getModelKey());
        // The transfer buttons' pictures fit inside their buttons (6.5 % of the width, 11.7 % of the
        // height), drawn no larger than shown.
        for (auto* b : {&insideOf (m).sendButton(), &insideOf (m).readButton(), &insideOf (m).exportButton(),
                        &insideOf (m).importButton(), &insideOf (m).newCloudPresetButton(),
                        &insideOf (m).saveCloudPresetButton()})
        {
            const auto image = b->getNormalImage();
            EXPECT_EQ (b->getWidth(), juce::roundToInt (0.065 * m.getWidth())) << m.getModelKey();
            EXPECT_LE (image.getWidth(), b->getWidth()) << m.getModelKey();
            EXPECT_LE (image.getHeight(), b->getHeight()) << m.getModelKey();
            EXPECT_GE (image.getWidth() * 2, b->getWidth()) << m.getModelKey();
        }
    }
}

TEST_F (AppFixture, WhatIsNotShownIsNotDrawn)
{
    juce::ImageCache::releaseUnusedImages();
    auto& m = makeMain();
    m.addToDesktop (0);
    m.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return Pictures::isDrawn (insideOf (m).noDeviceBanner().getImage()); }));

    // Every picture the frame and the kept pages hold, and no model is chosen: only the pictures of
    // what shows have been drawn.
    for (int id : {10, 7, 12})
        ASSERT_NE (m.pageOf (id), nullptr);
    int hiddenPictures = 0;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        juce::Image picture;
        if (auto* image = dynamic_cast<juce::ImageComponent*> (&c))
            picture = image->getImage();
        else if (auto* button = dynamic_cast<juce::ImageButton*> (&c))
            picture = button->getNormalImage();
        if (picture.isValid() && !c.isShowing())
        {
            ++hiddenPictures;
            EXPECT_FALSE (Pictures::isDrawn (picture)) << c.getName() << " " << c.getComponentID();
        }
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (m);
    EXPECT_GT (hiddenPictures, 10);
    m.removeFromDesktop();
}

TEST_F (AppFixture, EachModelHoldsOnlyThePicturesItShowsDrawnAtTheSizeShown)
{
    auto& m = makeMain();
    m.addToDesktop (0);
    m.setVisible (true);
    for (int id : {11, 12, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 0})
    {
        choose (id);
        m.createComponentSnapshot (m.getLocalBounds()); // paints what shows

        // A picture may serve a shown and a hidden component alike; it only has to go once neither shows.
        // Where it shows, it is drawn no larger than the largest place that shows it.
        std::map<juce::ImagePixelData*, juce::Point<int>> shown;
        std::vector<std::pair<juce::Component*, juce::Image>> hidden, showing;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            juce::Image picture;
            if (auto* image = dynamic_cast<juce::ImageComponent*> (&c))
                picture = image->getImage();
            else if (auto* button = dynamic_cast<juce::ImageButton*> (&c))
                picture = button->getNormalImage();
            if (Pictures::nameOf (picture).isNotEmpty())
            {
                if (!c.isShowing())
                {
                    hidden.emplace_back (&c, picture);
                }
                else
                {
                    auto& place = shown[picture.getPixelData()];
                    place = {juce::jmax (place.x, c.getWidth()), juce::jmax (place.y, c.getHeight())};
                    showing.emplace_back (&c, picture);
                }
            }
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (m);
        for (auto& [c, picture] : showing)
        {
            const auto drawn = Pictures::drawnSize (picture);
            const auto place = shown[picture.getPixelData()];
            EXPECT_LE (drawn.x, place.x) << id << " " << Pictures::nameOf (picture);
            EXPECT_LE (drawn.y, place.y) << id << " " << Pictures::nameOf (picture);
        }
        for (auto& [c, picture] : hidden)
            if (shown.count (picture.getPixelData()) == 0)
            {
                EXPECT_FALSE (Pictures::isDrawn (picture)) << id << " " << Pictures::nameOf (picture);
            }
    }
    m.removeFromDesktop();
}

// The image cache may keep a picture after its window has closed, but not drawn at the sizes that
// window showed it: the next window draws it at its own.
TEST_F (AppFixture, AClosedWindowLeavesNoPictureDrawn)
{
    const auto before = Pictures::drawnPixelCount();
    auto& m = makeMain();
    m.addToDesktop (0);
    m.setVisible (true);
    choose (DeviceModel::kestrel);
    m.setSize (2100, 1160);
    m.createComponentSnapshot (m.getLocalBounds()); // paints what shows
    ASSERT_GT (Pictures::drawnPixelCount(), before);
    main = nullptr;
    EXPECT_EQ (Pictures::drawnPixelCount(), before);
}

TEST_F (AppFixture, TheStillPictureStandsInOnlyForAMissingAnimation)
{
    const auto gif =
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getSiblingFile ("DeviceStatus.gif");
    ASSERT_TRUE (gif.existsAsFile());
    for (const bool present : {true, false})
    {
        if (present)
            ASSERT_TRUE (gif.copyFileTo (program.folder.getChildFile (gif.getFileName())));
        else
            ASSERT_TRUE (program.folder.getChildFile (gif.getFileName()).deleteFile());
        auto& m = makeMain();
        ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).noDeviceAnimationShown() == 1; }));

        // Leaving a model for "Not Connected" loads the animation again: the still picture waits for it.
        choose (1);
        ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).noDeviceAnimation() == nullptr; }));
        m.chooseModel (0, true);
        EXPECT_FALSE (insideOf (m).noDevicePicture().isVisible()) << present;
        const auto* placeholder = insideOf (m).noDeviceAnimation().get();
        ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).noDeviceAnimation().get() != placeholder; }));
        EXPECT_EQ (insideOf (m).noDevicePicture().isVisible(), !present) << present;
        EXPECT_EQ (insideOf (m).noDeviceAnimation()->getGIF().isEmpty(), !present);
    }
}

TEST_F (AppFixture, EveryPagePaintsItsBoxesWithTitlesWithoutPixels)
{
    auto& m = makeMain();
    m.addToDesktop (0);
    m.setVisible (true);
    for (int id = 1; id <= 12; ++id)
    {
        choose (id);
        m.createComponentSnapshot (m.getLocalBounds()); // paints what shows
        int boxes = 0;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (auto* image = dynamic_cast<juce::ImageComponent*> (&c))
                if (c.isShowing() && Pictures::isPlain (image->getImage()))
                {
                    ++boxes;
                    EXPECT_FALSE (Pictures::isDrawn (image->getImage()))
                        << id << " " << Pictures::nameOf (image->getImage());
                }
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (m);
        // The Ibis page draws its controller's surface, and no section boxes.
        EXPECT_EQ (boxes > 0, id != 7) << id;
    }
    m.removeFromDesktop();
}

// A component moved or resized while it shows asks the window system whether the window is
// minimised, one round trip each: the chosen page and the preset list are laid out before they show.
TEST_F (AppFixture, AChosenPageIsLaidOutBeforeItShows)
{
    auto& m = makeMain();
    m.addToDesktop (0);
    m.setVisible (true);
    struct Watch final : public juce::ComponentListener
    {
        void componentMovedOrResized (juce::Component& c, bool, bool) override
        {
            ++changes;
            shownWhileChanged += c.isShowing() ? 1 : 0;
        }
        int changes = 0, shownWhileChanged = 0;
    };
    for (int id : {10, 12, 7})
    {
        choose (0);
        auto& page = *m.pageOf (id);
        page.setBounds ({});
        Watch watch;
        page.addComponentListener (&watch);
        insideOf (m).presetList().addComponentListener (&watch);
        insideOf (m).presetList().setBounds ({});
        choose (id);
        page.removeComponentListener (&watch);
        insideOf (m).presetList().removeComponentListener (&watch);
        EXPECT_GE (watch.changes, 2) << id;
        EXPECT_EQ (watch.shownWhileChanged, 0) << id;
        EXPECT_TRUE (page.isShowing()) << id;
    }
    m.removeFromDesktop();
}
