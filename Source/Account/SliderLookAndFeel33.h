#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Labels as rounded boxes: the frame behind the account window's two tabs.
class SliderLookAndFeel33 final : public juce::LookAndFeel_V4
{
public:
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
};
