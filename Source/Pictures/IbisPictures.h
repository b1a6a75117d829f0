#pragma once

#include "IbisLayout.h"

// Names of the control surface page's pictures in the picture library.
namespace IbisPictures
{
juce::String modelName (bool compact);
// The faint hover glow or the strong selection glow of a control look.
juce::String glowName (IbisLayout::Look, bool selected);
juce::String arrowName (bool up);
} // namespace IbisPictures
