#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/WrenB/Model/WrenBBlock.h"

class MainComponent;

// The editor page of this family; its controls arrive with the page itself.
class WrenB_MainControl final : public juce::Component
{
public:
    explicit WrenB_MainControl (MainComponent* owner);
    ~WrenB_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The controller's settings as this page edits them.
    WrenBBlock block;

private:
    MainComponent* mainComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenB_MainControl)
};
