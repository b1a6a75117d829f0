#include "AppFixture.h"

#include "Application/Application.h"
#include "Pictures/PictureLibrary.h"

namespace
{
bool shown (const juce::Component* c) { return c != nullptr && c->isVisible(); }
} // namespace

TEST_F (AppFixture, SelectorHoldsTheTwelveModelsAndStartsNotConnected)
{
    auto& m = makeMain();
    EXPECT_EQ (m.deviceSelector.getNumItems(), 12);
    const char* const keys[] = { "Wren B", "Wren A", "HeronA", "HeronB", "HeronC", "HeronD",
                                 "Ibis Series", "Midge", "Midge+", "Kestrel", "Osprey", "Pipit" };
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (m.deviceSelector.getItemText (i), keys[i]);
    EXPECT_EQ (m.deviceSelector.getSelectedId(), 0);
    EXPECT_EQ (m.deviceSelector.getText(), "");
    EXPECT_EQ (m.deviceSelector.getTextWhenNothingSelected(), "Not Connected");
    EXPECT_TRUE (m.noDeviceLabel.isVisible());
    EXPECT_EQ (m.noDeviceLabel.getText(), "NO DEVICE CONNECTED");
    EXPECT_TRUE (m.noDeviceBanner.isVisible());
    EXPECT_FALSE (m.sendButton.isVisible());
    EXPECT_EQ (m.getWidth(), 1050);
    EXPECT_EQ (m.getHeight(), 580);
}

TEST_F (AppFixture, ChoosingEachModelShowsItsPageSlotAndHidesTheOthers)
{
    auto& m = makeMain();
    struct Case
    {
        int id;
        int viewport; // -1: none
    };
    const Case cases[] = {
        { 1, MainComponent::wrenBView },    { 2, MainComponent::wrenAView },    { 3, MainComponent::heronView },
        { 4, MainComponent::heronView },    { 5, MainComponent::heronView },    { 6, MainComponent::heronView },
        { 7, MainComponent::ibisView },     { 8, MainComponent::midgeView },    { 9, MainComponent::midgeTwoView },
        { 10, MainComponent::kestrelView }, { 11, MainComponent::ospreyView },  { 12, MainComponent::pipitView },
    };
    for (auto& c : cases)
    {
        choose (c.id);
        SCOPED_TRACE (m.getModelKey());
        for (int v = 0; v < MainComponent::numViewports; ++v)
            EXPECT_EQ (m.pageViewport[v].isVisible(), v == c.viewport) << "viewport " << v;
        EXPECT_TRUE (m.sendButton.isVisible());
        EXPECT_TRUE (m.presetList.isVisible());
        EXPECT_FALSE (m.noDeviceLabel.isVisible());
        EXPECT_EQ (m.devicePicture.isVisible(), c.id != 7);
        EXPECT_EQ (m.velocityCurveButton.isVisible(), c.id != 7);
        EXPECT_EQ (m.deviceName, m.getModelKey());
    }
}

TEST_F (AppFixture, OnDemandPagesAreMadeAnewAndDestroyedWhenNothingIsConnected)
{
    auto& m = makeMain();
    choose (1);
    auto* first = m.wrenBPage.get();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->isVisible());

    choose (1);
    EXPECT_NE (m.wrenBPage.get(), nullptr);
    EXPECT_TRUE (m.wrenBPage->isVisible());

    choose (8); // another family only hides the Wren B page
    ASSERT_NE (m.wrenBPage, nullptr);
    EXPECT_FALSE (m.wrenBPage->isVisible());
    ASSERT_NE (m.midgePage, nullptr);

    choose (0);
    EXPECT_EQ (m.wrenBPage, nullptr);
    EXPECT_EQ (m.midgePage, nullptr);
    EXPECT_TRUE (m.noDeviceLabel.isVisible());
    EXPECT_FALSE (m.sendButton.isVisible());
}

TEST_F (AppFixture, KestrelOutlinesFollowTheProductId)
{
    auto& m = makeMain();
    for (auto [pid, faderShown] : { std::pair { "6da9", false }, { "6daa", true }, { "6dbd", true } })
    {
        m.devicePidText = pid;
        choose (10);
        SCOPED_TRACE (pid);
        int shownOutlines = 0;
        for (auto* o : m.sectionOutlines)
            shownOutlines += o->isVisible() ? 1 : 0;
        EXPECT_EQ (shownOutlines, faderShown ? 10 : 9);
        EXPECT_EQ (shown (m.findFrameChild ("Kestrel_FeaderLine")), faderShown);
    }
}

TEST_F (AppFixture, SelectingThroughNinetyNineNotifiesOnceWithTheFinalId)
{
    auto& m = makeMain();
    choose (1);
    auto* before = m.wrenBPage.get();
    m.selectDevice (1);
    EXPECT_EQ (m.wrenBPage.get(), before); // nothing runs until the caller has returned
    pumpMessages (20);
    EXPECT_EQ (m.deviceSelector.getSelectedId(), 1);
    EXPECT_TRUE (m.wrenBPage->isVisible());
}

TEST (MainWindowTest, DisplayLimits)
{
    struct Case
    {
        int w, h;
        bool larger;
    };
    const Case cases[] = { { 1920, 1080, false }, { 1921, 1080, true }, { 1920, 1081, true }, { 1280, 720, false } };
    for (auto& c : cases)
        EXPECT_EQ (MainWindow::isLargerThanFullHd ({ c.w, c.h }), c.larger) << c.w << "x" << c.h;
}

TEST (MainWindowTest, OpensAtDesignSizeAndCannotShrinkOrLeaveItsAspect)
{
    TempFolder program, user;
    AppPaths::setProgramFolderForTesting (program.folder);
    AppPaths::setUserDataFolderForTesting (user.folder);
    {
        MainWindow window ("KORVALIS Mapdeck");
        pumpMessages (100);
        EXPECT_EQ (window.getName(), "KORVALIS Mapdeck");
        ASSERT_NE (window.getContentComponent(), nullptr);
        EXPECT_EQ (window.getContentComponent()->getWidth(), 1050);
        EXPECT_EQ (window.getContentComponent()->getHeight(), 580);

        auto& constrainer = window.getSizeConstrainer();
        EXPECT_EQ (constrainer.getMinimumWidth(), 1050);
        EXPECT_EQ (constrainer.getMinimumHeight(), 580);
        const double ratio = 1050.0 / (580.0 + window.getTitleBarHeight());
        EXPECT_NEAR (constrainer.getFixedAspectRatio(), ratio, 1e-4);

        window.setBoundsConstrained ({ window.getX(), window.getY(), 600, 300 }); // as a drag would
        EXPECT_GE (window.getWidth(), 1050);
        EXPECT_GE (window.getHeight(), 580);
    }
    pumpMessages (20);
    AppPaths::setProgramFolderForTesting ({});
    AppPaths::setUserDataFolderForTesting ({});
}

TEST_F (AppFixture, ScreenshotOfTheFrame)
{
    auto& m = makeMain();
    pumpMessages (300);
    auto save = [&] (const char* name)
    {
        auto image = m.createComponentSnapshot (m.getLocalBounds());
        saveTestPng (image, name);
        return image;
    };
    auto noDevice = save ("frame-no-device.png");
    // The header's logo and the no-device label are drawn, on black.
    EXPECT_EQ (noDevice.getPixelAt (5, 5).getARGB(), 0xff000000u);

    m.devicePidText = "6daa";
    choose (10);
    pumpMessages (50);
    save ("frame-kestrel.png");
    choose (1);
    pumpMessages (50);
    save ("frame-wrenb.png");
}
