#include "Application.h"

#include "Main/MainComponent.h"
#include "Widgets/EmbeddedTypeface.h"

KorvalisControllerEditorApplication* getApp()
{
    auto* app = dynamic_cast<KorvalisControllerEditorApplication*> (juce::JUCEApplication::getInstance());
    jassert (app != nullptr);
    return app;
}

void installEmbeddedTypeface()
{
    if (auto typeface = EmbeddedTypeface::get())
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (typeface);
}

void KorvalisControllerEditorApplication::initialise (const juce::String&)
{
    installEmbeddedTypeface();
    UserPrompts::install (&prompts);
    mainWindow = std::make_unique<MainWindow> (getApplicationName());
    mainWindow->setResizable (true, true);
    mainWindow->setSize (1050, 580);

    // Tests and benchmarks close the window after a while, the way a user would.
    const auto quitAfter = juce::SystemStats::getEnvironmentVariable ("KORVALIS_QUIT_AFTER_MS", {}).getIntValue();
    if (quitAfter > 0)
    {
        juce::Component::SafePointer<MainWindow> window (mainWindow.get());
        juce::Timer::callAfterDelay (quitAfter,
                                     [window]
                                     {
                                         if (auto* w = window.getComponent())
                                             w->closeButtonPressed();
                                     });
    }
}

void KorvalisControllerEditorApplication::shutdown()
{
    mainWindow = nullptr;
    UserPrompts::install (nullptr);
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (nullptr);
    juce::Typeface::clearTypefaceCache();
    EmbeddedTypeface::release();
}

//==============================================================================
MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (name,
                      juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (
                          juce::ResizableWindow::backgroundColourId),
                      DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setAlwaysOnTop (true);
    setContentOwned (new MainComponent(), true);
    setResizable (true, true);

    if (auto* peer = getContentComponent() != nullptr ? getContentComponent()->getPeer() : getPeer())
        if (auto frame = peer->getFrameSizeIfPresent())
            titleBarHeight = (*frame).getTop();

    configureConstrainer();
    centreOnMainDisplay();
    addComponentListener (this);
    if (auto* app = dynamic_cast<KorvalisControllerEditorApplication*> (juce::JUCEApplication::getInstance()))
        app->deviceChangeBroadcaster.addChangeListener (this);
    setVisible (true);

    juce::Component::SafePointer<MainWindow> safeThis (this);
    juce::Timer::callAfterDelay (60, [safeThis]
    {
        if (safeThis != nullptr)
            safeThis->setAlwaysOnTop (false);
    });
}

MainWindow::~MainWindow()
{
    removeComponentListener (this);
    if (auto* app = dynamic_cast<KorvalisControllerEditorApplication*> (juce::JUCEApplication::getInstance()))
        app->deviceChangeBroadcaster.removeChangeListener (this);
    setConstrainer (nullptr);
}

juce::Point<int> MainWindow::mainDisplayPhysicalSize()
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return { juce::roundToInt (display->totalArea.getWidth() * display->scale),
                 juce::roundToInt (display->totalArea.getHeight() * display->scale) };
    return {};
}

void MainWindow::configureConstrainer()
{
    setConstrainer (nullptr);
    constrainer.setMinimumSize (1050, 580);

    if (isLargerThanFullHd (mainDisplayPhysicalSize()))
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            constrainer.setMaximumSize (display->totalArea.getWidth(),
                                        display->totalArea.getHeight() - titleBarHeight);

    const auto ratio = (float) getWidth() / (float) (getHeight() + titleBarHeight);
    constrainer.setFixedAspectRatio ((double) juce::jmax (0.0f, ratio));
    setConstrainer (&constrainer);
}

void MainWindow::centreOnMainDisplay()
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        setBounds (display->userArea.withSizeKeepingCentre (getWidth(), getHeight() - titleBarHeight));
}

void MainWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}

void MainWindow::componentMovedOrResized (juce::Component&, bool wasMoved, bool)
{
    static bool busy = false;
    if (! wasMoved || ! isFullScreen() || busy)
        return;

    const juce::ScopedValueSetter<bool> guard (busy, true);
    if (isLargerThanFullHd (mainDisplayPhysicalSize()))
        centreOnMainDisplay();
}
