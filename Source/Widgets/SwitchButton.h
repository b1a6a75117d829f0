#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace jux
{
// Sets a colour on the Desktop's current default look-and-feel unless that one already has it;
// true when it was set.
bool registerDefaultColour (int colourId, juce::Colour colour);

// The on/off switch of the editor pages: a dark pill track and a round thumb in the style's accent
// that slides to the right (or bottom, when vertical) end while on.
class SwitchButton : public juce::Button
{
public:
    enum ColourIds
    {
        switchColourId = 0x1b06000,
        trackBackgroundColourId = 0x1b06001,
        trackColourId = 0x1b06002
    };

    // styleWord: "YPW", "Kestrel", "Osprey", "VHZ" or anything else (cyan). The second argument
    // is not used.
    SwitchButton (const juce::String& styleWord, const juce::String& unused = {}, bool vertical = false);
    ~SwitchButton() override;

    static juce::Colour accentFor (const juce::String& styleWord);
    // Where the thumb rests for a switch of this size and state.
    static juce::Rectangle<int> thumbBounds (int width, int height, bool vertical, bool on);

    static constexpr int animationDurationMs = 60;

    bool isVerticalSwitch() const { return isVertical; }
    juce::Component& getThumb() { return switchCircle; }

    void paintButton (juce::Graphics& g, bool isHighlighted, bool isDown) override;
    // A thumb already placed moves with the new size at once: left where it was, it would stick out
    // of a smaller switch until the next paint and then slide although the state did not change.
    void resized() override;

private:
    class SwitchCircle : public juce::Component
    {
    public:
        SwitchCircle() = default;
        void paint (juce::Graphics& g) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchCircle)
    };

    const bool isVertical;
    SwitchCircle switchCircle;
    juce::ComponentAnimator animator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchButton)
};
} // namespace jux
