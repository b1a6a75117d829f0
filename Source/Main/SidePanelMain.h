#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The settings panel. For now it holds the language choice; versions, links and firmware come later.
class SidePanelMain final : public juce::Component
{
public:
    explicit SidePanelMain (MainComponent* owner);
    ~SidePanelMain() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void chooseEnglish();
    void chooseChinese();

private:
    void refreshTexts();

    MainComponent* mainComponent;
    juce::Label languageCaption;
    juce::TextButton englishButton, chineseButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanelMain)
};
