#pragma once

#include <juce_graphics/juce_graphics.h>

// The circle a knob's ring is drawn on, 10 pixels in from every side of the knob (WidgetDrawing's
// knobs), for the widgets that stand around it to keep clear of it.
struct KnobRing
{
    juce::Point<float> centre;
    float radius;

    static KnobRing of (juce::Rectangle<int> bounds)
    {
        const float innerWidth = (float)juce::jmax (0, bounds.getWidth() - 20);
        const float innerHeight = (float)juce::jmax (0, bounds.getHeight() - 20);
        return {{(float)bounds.getX() + 10.0f + innerWidth / 2.0f, (float)bounds.getY() + 10.0f + innerHeight / 2.0f},
                juce::jmin (innerWidth, innerHeight) / 2.0f};
    }

    // The point of the ring at a rotary angle (0 at the top, clockwise).
    juce::Point<float> at (float angle) const { return centre.getPointOnCircumference (radius, angle); }
};
