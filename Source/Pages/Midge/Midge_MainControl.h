#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/Midge/Model/MidgeBlock.h"

class MainComponent;

// The editor page of this family; its controls arrive with the page itself.
class Midge_MainControl final : public juce::Component
{
public:
    explicit Midge_MainControl (MainComponent* owner);
    ~Midge_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The controller's settings as this page edits them.
    MidgeBlock block;

private:
    MainComponent* mainComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Midge_MainControl)
};
