#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/WrenA/Model/WrenABlock.h"

class MainComponent;

// The editor page of this family; its controls arrive with the page itself.
class WrenA_MainControl final : public juce::Component
{
public:
    explicit WrenA_MainControl (MainComponent* owner);
    ~WrenA_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The controller's settings as this page edits them.
    WrenABlock block;

private:
    MainComponent* mainComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenA_MainControl)
};
