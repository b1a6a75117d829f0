#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/Osprey/Model/OspreyBlock.h"

class MainComponent;

// The editor page of this family; its controls arrive with the page itself.
class Osprey_MainControl final : public juce::Component
{
public:
    explicit Osprey_MainControl (MainComponent* owner);
    ~Osprey_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The controller's settings as this page edits them.
    OspreyBlock block;

private:
    MainComponent* mainComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Osprey_MainControl)
};
