/*
 * Draws a pill-shaped toggle whose round thumb is a child component. A ComponentAnimator slides
 * the thumb between the ends of the track. Default colours are registered on the default
 * look-and-feel only where none are set yet. Each paint aims the thumb at the spot for the current
 * state, while a resize snaps it there.
 */
#include "SwitchButton.h"

namespace jux
{
namespace
{
constexpr juce::uint32 trackArgb = 0xff292929;
constexpr juce::uint32 trackEdgeArgb = 0x19000000;

struct StyleAccent
{
    const char* word;
    juce::uint32 argb;
};

// A style word must match an entry exactly and is case-sensitive; any other word gets
// defaultAccent.
constexpr StyleAccent styleAccents[] = {
    {"YPW", 0xffde7200},
    {"Kestrel", 0xffff7300},
    {"Osprey", 0xffff7300},
    {"VHZ", 0xffee5712},
};
constexpr juce::uint32 defaultAccent = 0xff00eaff;
} // namespace

// Leaves any colour the default look-and-feel already specifies untouched, so the first setter of
// an id wins. It returns whether this call set the colour.
bool registerDefaultColour (int colourId, juce::Colour colour)
{
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    if (lookAndFeel.isColourSpecified (colourId))
        return false;
    lookAndFeel.setColour (colourId, colour);
    return true;
}

juce::Colour SwitchButton::accentFor (const juce::String& styleWord)
{
    for (const auto& style : styleAccents)
        if (styleWord == style.word)
            return juce::Colour (style.argb);
    return juce::Colour (defaultAccent);
}

// Horizontal example, 60 by 30: the track is 52 by 22, so the thumb side is 12 at y 9. Before
// rounding, the left edge is 7.5 when off and 40.5 when on.
juce::Rectangle<int> SwitchButton::thumbBounds (int width, int height, bool vertical, bool on)
{
    const float w = (float)juce::jmax (width - 8, 0);
    const float h = (float)juce::jmax (height - 8, 0);
    if (vertical)
    {
        const float side = juce::jmax (w - 10.0f, 0.0f);
        const float top = (on ? h - w + 2.5f : 5.5f) + 5.0f;
        return {9, juce::roundToInt (top), juce::roundToInt (side), juce::roundToInt (side)};
    }
    const float side = juce::jmax (h - 10.0f, 0.0f);
    const float left = (on ? w - h + 5.5f : 2.5f) + 5.0f;
    return {juce::roundToInt (left), 9, juce::roundToInt (side), juce::roundToInt (side)};
}

SwitchButton::SwitchButton (const juce::String& styleWord, const juce::String&, bool vertical)
    : juce::Button ("SwitchButton"), isVertical (vertical)
{
    // The thumb's own colour is set to this accent, so it keeps this switch's accent even if
    // another style registered switchColourId first.
    const auto accent = accentFor (styleWord);
    registerDefaultColour (switchColourId, accent);
    registerDefaultColour (trackColourId, juce::Colour (trackArgb));
    registerDefaultColour (trackBackgroundColourId, juce::Colour (trackArgb));

    setClickingTogglesState (true);
    addAndMakeVisible (switchCircle);
    // Clicks on the thumb belong to the switch.
    switchCircle.setWantsKeyboardFocus (false);
    switchCircle.setInterceptsMouseClicks (false, false);
    switchCircle.setColour (switchColourId, accent);
}

SwitchButton::~SwitchButton()
{
    // Stops any running slide before the thumb is destroyed; false leaves the thumb where it is.
    animator.cancelAllAnimations (false);
}

void SwitchButton::resized()
{
    // Before its first paint the thumb waits at the corner, to slide in then.
    if (switchCircle.getBounds().isEmpty() && !animator.isAnimating (&switchCircle))
        return;
    // A resize jumps straight to the target instead of finishing a slide toward bounds computed
    // for the old size.
    animator.cancelAnimation (&switchCircle, false);
    switchCircle.setBounds (thumbBounds (getWidth(), getHeight(), isVertical, getToggleState()));
}

void SwitchButton::paintButton (juce::Graphics& g, bool, bool)
{
    const float w = (float)juce::jmax (getWidth() - 8, 0);
    const float h = (float)juce::jmax (getHeight() - 8, 0);
    const juce::Rectangle<float> track (4.0f, 4.0f, w, h);
    // Half the short side rounds both ends fully into a pill.
    const float corner = 0.5f * (isVertical ? w : h);

    g.setColour (juce::Colour (trackEdgeArgb));
    g.drawRoundedRectangle (track, corner, 2.0f);
    g.setColour (juce::Colour (trackArgb));
    g.fillRoundedRectangle (track, corner);

    // Every paint aims the thumb at the current state; when it is already there nothing moves.
    const auto target = thumbBounds (getWidth(), getHeight(), isVertical, getToggleState());
    // Checking the destination as well stops repeated paints during a slide from restarting it.
    if (switchCircle.getBounds() != target && animator.getComponentDestination (&switchCircle) != target)
        animator.animateComponent (&switchCircle, target, 1.0f, animationDurationMs, false, 0.5, 0.5);
}

void SwitchButton::SwitchCircle::paint (juce::Graphics& g)
{
    // Finds switchColourId on the thumb itself first, where the constructor set the accent.
    g.setColour (findColour (switchColourId));
    g.fillEllipse (getLocalBounds().toFloat());
}
} // namespace jux
