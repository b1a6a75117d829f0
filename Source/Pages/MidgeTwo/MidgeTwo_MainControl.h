#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"

class MainComponent;

// The editor page of this family; its controls arrive with the page itself.
class MidgeTwo_MainControl final : public juce::Component
{
public:
    explicit MidgeTwo_MainControl (MainComponent* owner);
    ~MidgeTwo_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The controller's settings as this page edits them.
    MidgeTwoBlock block;

private:
    MainComponent* mainComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidgeTwo_MainControl)
};
