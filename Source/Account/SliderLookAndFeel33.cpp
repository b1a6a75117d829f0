/*
 * Draws a Label as a rounded box: first the background fill, then the text (left out while the
 * label is being edited), then a one-pixel rounded outline. A disabled label draws its text and
 * outline at half alpha.
 */
#include "SliderLookAndFeel33.h"

void SliderLookAndFeel33::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Integer division happens before the conversion, so a 250-pixel-wide label gets a corner of
    // 31 rather than 31.25.
    const auto corner = (float)(label.getWidth() / 8);
    const auto bounds = label.getLocalBounds().toFloat();
    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle (bounds, corner);

    juce::Colour outline = label.findColour (juce::Label::outlineColourId);
    if (!label.isBeingEdited())
    {
        const float alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = getLabelFont (label);
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        g.setFont (font);
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
        // Allows as many lines as whole font heights fit in the text area, but never fewer than
        // one.
        g.drawFittedText (label.getText(), area, label.getJustificationType(),
                          juce::jmax (1, (int)((float)area.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());
        outline = outline.withMultipliedAlpha (alpha);
    }
    g.setColour (outline);
    g.drawRoundedRectangle (bounds, corner, 1.0f);
}
