#pragma once

#include "Curves/CurveChoice.h"
#include "Curves/CurveShapes.h"

// Names of the velocity-curve window's pictures in the picture library.
namespace VelocityCurvePictures
{
// A preset button's picture: grey, or with its curve and caption in a highlight colour (ARGB, 0 for none).
juce::String presetName (CurveChoice::Art art, bool chinese, juce::uint32 highlight = 0);
// The curve a preset button's picture draws.
CurveShapes::Shape shapeOf (CurveChoice::Art art);
// The large chart behind the graph, its curve in the given colour (ARGB).
juce::String chartName (CurveChoice::Chart chart, juce::uint32 colour);

// Where the chart's plot area lies in a 1200 x 720 chart: the graph is laid exactly over it.
constexpr float plotLeft = 88.0f, plotTop = 123.0f, plotRight = 1135.0f, plotBottom = 646.0f;
} // namespace VelocityCurvePictures
