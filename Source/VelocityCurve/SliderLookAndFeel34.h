#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The curve-name label of the velocity-curve window: its text on its background, framed by a
// one-pixel line in the outline colour.
class SliderLookAndFeel34 final : public juce::LookAndFeel_V4
{
public:
    SliderLookAndFeel34() = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeel34)
};
