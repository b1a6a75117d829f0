#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MainComponent;

// The editor page of this family; its controls arrive with the page itself.
class Kestrel_MainControl final : public juce::Component
{
public:
    explicit Kestrel_MainControl (MainComponent* owner);
    ~Kestrel_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    MainComponent* mainComponent = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kestrel_MainControl)
};
