#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// A widget and its place as fractions of the page's width and height.
struct PlaceCase
{
    juce::Component& widget;
    double x, y, w, h;
};

// Each widget stands at its fractions, within a pixel, on a `width` x `height` page and on one twice that
// size.
template <typename Cases> void expectAtFractions (juce::Component& page, int width, int height, const Cases& cases)
{
    for (const int times : {1, 2})
    {
        const double w = width * times, h = height * times;
        page.setSize ((int)w, (int)h);
        for (const PlaceCase& c : cases)
        {
            const auto b = c.widget.getBounds();
            SCOPED_TRACE (c.widget.getName() + " at " + b.toString() + ", " + juce::String (times) + "x");
            EXPECT_NEAR (b.getX(), c.x * w, 1.0);
            EXPECT_NEAR (b.getY(), c.y * h, 1.0);
            EXPECT_NEAR (b.getWidth(), c.w * w, 1.0);
            EXPECT_NEAR (b.getHeight(), c.h * h, 1.0);
        }
    }
}
