#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/Ibis/Model/IbisBlock.h"

class MainComponent;

// The editor page of this family; its controls arrive with the page itself.
class IbisSeries_MainControl final : public juce::Component
{
public:
    explicit IbisSeries_MainControl (MainComponent* owner);
    ~IbisSeries_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The controller's settings as this page edits them.
    IbisBlock block;

private:
    MainComponent* mainComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IbisSeries_MainControl)
};
