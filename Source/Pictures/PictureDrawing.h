#pragma once

#include <juce_graphics/juce_graphics.h>

#include "Curves/CurveShapes.h"

// Small drawing kit shared by the pictures: controller parts drawn as a person recognises them.
namespace PictureDrawing
{
const juce::Colour body{0xff1d1f22}, panel{0xff2a2d31}, edge{0xff4a4f55}, ink{0xffd8dadc};

void deviceBody (juce::Graphics&, juce::Rectangle<float> area, juce::Colour accent);
void keyboard (juce::Graphics&, juce::Rectangle<float> area, int whiteKeys);
void knobs (juce::Graphics&, juce::Rectangle<float> area, int count, juce::Colour accent);
void faders (juce::Graphics&, juce::Rectangle<float> area, int count, juce::Colour accent);
void pads (juce::Graphics&, juce::Rectangle<float> area, int count, juce::Colour accent);
void buttons (juce::Graphics&, juce::Rectangle<float> area, int count, juce::Colour accent);
void transport (juce::Graphics&, juce::Rectangle<float> area, int count, juce::Colour accent);
void wheels (juce::Graphics&, juce::Rectangle<float> area, int count);
void touchStrip (juce::Graphics&, juce::Rectangle<float> area, int count, juce::Colour accent);
void joystick (juce::Graphics&, juce::Rectangle<float> area, juce::Colour accent);
void glow (juce::Graphics&, juce::Rectangle<float> area, juce::Colour colour, float strength);
// A rounded dashed outline inside the area (the page's free-standing boxes).
void dashedBox (juce::Graphics&, juce::Rectangle<float> area, float unit);
// The round minus/plus buttons beside a value; `barCorner` is a fraction of the bar's height.
void stepButton (juce::Graphics&, juce::Rectangle<float> area, bool plus, juce::Colour accent, float barCorner);
// Two marks pointing outward from the ends of a gap in a frame's top line at `y`, their bases on the gap's
// ends and their tips `size` away, where the line starts again.
void gapArrows (juce::Graphics&, float left, float right, float y, float size, juce::Colour);
// Text fitted into the area in the embedded typeface.
void caption (juce::Graphics&, juce::Rectangle<float> area, const juce::String& text, juce::Colour colour,
              juce::Justification = juce::Justification::centred);
// A velocity curve as the window's graph draws it, its 512 x 254 pixels stretched over `plot`.
juce::Path curvePath (CurveShapes::Shape, juce::Rectangle<float> plot);
} // namespace PictureDrawing
