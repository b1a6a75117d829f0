#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A page drawn on a fixed design canvas: every child's bounds are fractions of the canvas, so the page
// scales with its size; `offset` moves everything but the backgrounds down by a few units.
struct DesignGrid
{
    double width = 1.0, height = 1.0;
    int offset = 0;

    void place (juce::Component& c, double x, double y, double w, double h, bool withOffset = true) const
    {
        const double top = withOffset ? (double)offset + y : y;
        c.setBoundsRelative ((float)(x / width), (float)(top / height), (float)(w / width), (float)(h / height));
    }

    // Fonts follow the smaller of the two stretches, so a wide page keeps its text size.
    float fontScale (const juce::Component& page) const
    {
        return juce::jmin ((float)page.getHeight() / (float)height, (float)page.getWidth() / (float)width);
    }
};
