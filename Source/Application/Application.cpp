#include "Application.h"

#include "Main/MainComponent.h"
#include "WindowManagerLimits.h"
#include "Widgets/EmbeddedTypeface.h"
#include "public/utils/TaskRunner.h"

#include <cstdio>
#include <cstdlib>

void installEmbeddedTypeface()
{
    if (auto typeface = EmbeddedTypeface::get())
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (typeface);
}

void endWhatStillRuns()
{
    if (TaskRunner::waitForBackgroundWork (quitBoundMs))
        return;
    // Tearing the program down under work that may still reach it could crash it: it ends here instead,
    // with everything the user keeps already saved by the windows as they went.
    std::fputs ("Work was still running at quit: the program ends without tearing down\n", stderr);
    std::fflush (stderr);
    std::_Exit (1);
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
    // Every window, panel and dialog goes, and the requests they started with them.
    mainWindow = nullptr;
    endWhatStillRuns();
    UserPrompts::install (nullptr);
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (nullptr);
    juce::Typeface::clearTypefaceCache();
    EmbeddedTypeface::release();
}

//==============================================================================
MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (
          name,
          juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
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
    lastAcceptedBounds = getBounds();
    addComponentListener (this);
    setVisible (true);

    juce::Component::SafePointer<MainWindow> safeThis (this);
    juce::Timer::callAfterDelay (60,
                                 [safeThis]
                                 {
                                     if (safeThis != nullptr)
                                         safeThis->setAlwaysOnTop (false);
                                 });
}

MainWindow::~MainWindow()
{
    removeComponentListener (this);
    setConstrainer (nullptr);
}

juce::Point<int> MainWindow::mainDisplayPhysicalSize()
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return {juce::roundToInt (display->totalArea.getWidth() * display->scale),
                juce::roundToInt (display->totalArea.getHeight() * display->scale)};
    return {};
}

void MainWindow::configureConstrainer()
{
    setConstrainer (nullptr);
    constrainer.setMinimumSize (designWidth, designHeight);

    if (isLargerThanFullHd (mainDisplayPhysicalSize()))
        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            constrainer.setMaximumSize (display->totalArea.getWidth(), display->totalArea.getHeight() - titleBarHeight);

    // The proportions are the content's; the native frame is no part of them.
    constrainer.setFixedAspectRatio ((double)designWidth / (double)designHeight);
    setConstrainer (&constrainer);
    tellWindowManager();
}

void MainWindow::centreOnMainDisplay()
{
    auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    if (display == nullptr)
        return;

    auto bounds = display->userArea.withSizeKeepingCentre (getWidth(), getHeight() - titleBarHeight);
    const auto centre = bounds.getCentre();
    constrainer.checkBounds (bounds, getBounds(), {}, false, false, false, false);
    setBounds (bounds.withCentre (centre));
}

void MainWindow::tellWindowManager()
{
    WindowManagerLimits::apply (*this, constrainer);
}

void MainWindow::moved()
{
    DocumentWindow::moved();
    tellWindowManager();
}

void MainWindow::resized()
{
    DocumentWindow::resized();
    if (auto* content = getContentComponent())
    {
        const juce::ScopedValueSetter<bool> placing (placingContent, true);
        content->setBounds (contentAreaWithin (getLocalBounds()));
    }
    tellWindowManager();
}

void MainWindow::visibilityChanged()
{
    DocumentWindow::visibilityChanged();
    tellWindowManager();
}

// The window made anew (when it stops staying on top) has only the framework's limits, without the
// proportions, until the window manager hears ours again.
void MainWindow::parentHierarchyChanged()
{
    DocumentWindow::parentHierarchyChanged();
    tellWindowManager();
}

void MainWindow::childBoundsChanged (juce::Component* child)
{
    // The window follows its content's own size changes, not the placing above.
    if (!placingContent)
        DocumentWindow::childBoundsChanged (child);
}

bool MainWindow::fitsLimits (juce::Rectangle<int> area) noexcept
{
    constexpr double ratio = (double)designWidth / (double)designHeight;
    return area.getWidth() >= designWidth && area.getHeight() >= designHeight &&
           std::abs ((double)area.getWidth() - area.getHeight() * ratio) <= ratio;
}

juce::Rectangle<int> MainWindow::contentAreaWithin (juce::Rectangle<int> area) noexcept
{
    if (fitsLimits (area) || area.isEmpty())
        return area;

    const auto w = (juce::int64)area.getWidth(), h = (juce::int64)area.getHeight();
    if (w * designHeight > h * designWidth)
        return area.withSizeKeepingCentre ((int)(h * designWidth / designHeight), (int)h);
    return area.withSizeKeepingCentre ((int)w, (int)(w * designHeight / designWidth));
}

// A window manager that ignores the limits (or none, so that another program's resize reaches the
// window directly) gets the nearest size within them back, grown from the side that changed.
void MainWindow::keepWithinLimits()
{
    if (fitsLimits (getBounds()))
    {
        lastAcceptedBounds = getBounds();
        return;
    }

    auto wanted = getBounds();
    const auto before = lastAcceptedBounds.isEmpty() ? wanted : lastAcceptedBounds;
    constrainer.checkBounds (wanted, before, {}, false, false, false, false);
    wanted.setPosition (getPosition());
    lastAcceptedBounds = wanted;
    if (wanted != getBounds())
        setBounds (wanted);
}

void MainWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}

void MainWindow::componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized)
{
    static bool busy = false;
    if (busy)
        return;
    const juce::ScopedValueSetter<bool> guard (busy, true);

    // A maximised window takes the size its window manager gives; the content keeps its proportions.
    if (wasResized && !isMinimised() && !WindowManagerLimits::isMaximised (*this))
        keepWithinLimits();

    if (wasMoved && isFullScreen() && isLargerThanFullHd (mainDisplayPhysicalSize()))
        centreOnMainDisplay();
}
