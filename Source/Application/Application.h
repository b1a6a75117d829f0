#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "Main/WindowedPrompts.h"

class MainComponent;

class MainWindow final : public juce::DocumentWindow, public juce::ComponentListener
{
public:
    explicit MainWindow (const juce::String& name);
    ~MainWindow() override;

    void closeButtonPressed() override;
    void moved() override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void childBoundsChanged (juce::Component* child) override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    int getTitleBarHeight() const noexcept { return titleBarHeight; }
    const juce::ComponentBoundsConstrainer& getSizeConstrainer() const noexcept { return constrainer; }

    // The content's design size: its minimum and its aspect ratio.
    static constexpr int designWidth = 1050, designHeight = 580;

    // True when an area of this size is within the content's limits (to a pixel of rounding).
    static bool fitsLimits (juce::Rectangle<int> area) noexcept;
    // Where the content goes in a window of that size: all of it when it fits the limits, else (a
    // window manager that imposes a size, as some do when maximising) the largest area of the
    // design's proportions, centred.
    static juce::Rectangle<int> contentAreaWithin (juce::Rectangle<int> area) noexcept;

    // Physical size above which the window gets a maximum size and is re-centred when maximised.
    static bool isLargerThanFullHd (juce::Point<int> physicalSize) noexcept
    {
        return physicalSize.x > 1920 || physicalSize.y > 1080;
    }

private:
    void configureConstrainer();
    void centreOnMainDisplay();
    void tellWindowManager();
    void keepWithinLimits();
    static juce::Point<int> mainDisplayPhysicalSize();

    juce::ComponentBoundsConstrainer constrainer;
    int titleBarHeight = 0;
    juce::Rectangle<int> lastAcceptedBounds;
    bool placingContent = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
};

class KorvalisControllerEditorApplication final : public juce::JUCEApplication
{
public:
    KorvalisControllerEditorApplication() = default;

    const juce::String getApplicationName() override { return "KORVALIS Mapdeck"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String&) override {}
    void systemRequestedQuit() override { quit(); }

    WindowedPrompts prompts;
    std::unique_ptr<MainWindow> mainWindow;
};

// At quit, once the windows have gone: what they started and is still ending (a stopped request, its
// transfer, background work such as the status animation's decoding) is given one bound in all. Past it
// the program ends at once, before anything that work could reach is torn down.
constexpr int quitBoundMs = 2000;
void endWhatStillRuns();

// Makes the embedded typeface the default of the program; one typeface object for the whole run.
void installEmbeddedTypeface();
