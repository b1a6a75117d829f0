#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Backdrop labels with small rounded corners; the Pipit and Heron pages name theirs
// SliderLookAndFeel33.
class BackdropLabelLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BackdropLabelLookAndFeel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BackdropLabelLookAndFeel)
};
