#pragma once

#include <juce_graphics/juce_graphics.h>

// The one typeface object of the program, made from the font embedded at build time.
namespace EmbeddedTypeface
{
juce::Typeface::Ptr get();
// Drops the program's reference at shut-down, so its glyphs are freed before the program ends.
void release();
} // namespace EmbeddedTypeface
