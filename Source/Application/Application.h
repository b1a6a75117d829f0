#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include "Main/WindowedPrompts.h"

class MainComponent;

class MainWindow final : public juce::DocumentWindow,
                         public juce::ComponentListener,
                         public juce::ChangeListener
{
public:
    explicit MainWindow (const juce::String& name);
    ~MainWindow() override;

    void closeButtonPressed() override;
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    int getTitleBarHeight() const noexcept { return titleBarHeight; }
    const juce::ComponentBoundsConstrainer& getSizeConstrainer() const noexcept { return constrainer; }

    // Physical size above which the window gets a maximum size and is re-centred when maximised.
    static bool isLargerThanFullHd (juce::Point<int> physicalSize) noexcept
    {
        return physicalSize.x > 1920 || physicalSize.y > 1080;
    }

private:
    void configureConstrainer();
    void centreOnMainDisplay();
    static juce::Point<int> mainDisplayPhysicalSize();

    juce::ComponentBoundsConstrainer constrainer;
    int titleBarHeight = 0;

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
    juce::ChangeBroadcaster deviceChangeBroadcaster;
    int selectedDeviceId = 1;
    std::unique_ptr<MainWindow> mainWindow;
};

// The running application, or null (with an assertion) when it is not ours.
KorvalisControllerEditorApplication* getApp();

// Makes the embedded typeface the default of the program; one typeface object for the whole run.
void installEmbeddedTypeface();
