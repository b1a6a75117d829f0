#pragma once

#include <juce_graphics/juce_graphics.h>

// A picture drawn at the pixel size it shows at, rather than scaled down from its own larger pixels.
// The picture library installs how its pictures are drawn so; any other image is used as it is.
namespace ImageAtSize
{
using Way = juce::Image (*) (const juce::Image&, juce::Point<int> pixels);
void install (Way);
juce::Image of (const juce::Image&, juce::Point<int> pixels);
} // namespace ImageAtSize
