#pragma once

#include <juce_graphics/juce_graphics.h>

// The section pictures of the pages that draw their titles in one style: a black panel in a rounded
// frame whose top line is broken by the section's title, centred. The title has one size on every
// such page for a given window, stands upright however the picture is stretched, and is white, or
// in the frame's colour on a highlighted picture.
namespace SectionPanel
{
// The section titles' font height, in page pixels at the window's design size (1050 x 580), on every
// page that does not give its titles a size of their own.
constexpr float titleFontHeight = 13.0f;

struct Frame
{
    juce::Colour colour;
    float line, corner;      // page pixels at the design size
    bool arrowMarks = false; // the title stands between two arrow marks on the top line
};

// `pageSize`: the size the page shows the picture at, at the design size; the picture's own pixels
// are stretched over it.
void paint (juce::Graphics&, juce::Rectangle<float> area, const juce::String& title, const Frame&, bool highlighted,
            juce::Point<float> pageSize);
} // namespace SectionPanel
