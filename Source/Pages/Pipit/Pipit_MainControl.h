#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/Pipit/Model/PipitBlock.h"

class MainComponent;

// The editor page of this family; its controls arrive with the page itself.
class Pipit_MainControl final : public juce::Component
{
public:
    explicit Pipit_MainControl (MainComponent* owner);
    ~Pipit_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The controller's settings as this page edits them.
    PipitBlock block;

private:
    MainComponent* mainComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pipit_MainControl)
};
