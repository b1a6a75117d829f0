/*
 * Declares the settings panel's title bar. It reads its title and look from its owner's side panel
 * and exposes its title label and Home button.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The settings panel's title bar: its title and a Home button that slides the panel away.
class SidePanelHeader final : public juce::Component
{
public:
    explicit SidePanelHeader (MainComponent& owner);
    ~SidePanelHeader() override;

    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label& getTitleLabel() { return titleLabel; }
    juce::ShapeButton& getHomeButton() { return homeButton; }

private:
    void colourHomeButton();

    // The owner must outlive the header, which reads the owner's side panel on every paint, layout
    // and look-and-feel change.
    MainComponent& owner;
    juce::Label titleLabel;
    juce::ShapeButton homeButton{"Home", juce::Colour (0x00000000), juce::Colour (0x00000000),
                                 juce::Colour (0x00000000)};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanelHeader)
};
