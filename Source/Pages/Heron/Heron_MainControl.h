#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/Heron/Model/HeronBlock.h"

class MainComponent;

// The editor page of this family; its controls arrive with the page itself.
class Heron_MainControl final : public juce::Component
{
public:
    explicit Heron_MainControl (MainComponent* owner);
    ~Heron_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The controller's settings as this page edits them.
    HeronBlock block;

private:
    MainComponent* mainComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Heron_MainControl)
};
