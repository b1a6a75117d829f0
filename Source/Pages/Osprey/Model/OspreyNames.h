#pragma once

#include "Pages/Common/Model/RowText.h"

// The names the Osprey page shows for scales, pad notes and programs; each is also a translation key.
// An index outside a table gives an empty text.
namespace OspreyNames
{
constexpr int scaleCount = 17, programCount = 128;

juce::String scaleName (int index);
using PageKit::noteName;
juce::String programName (int program);
} // namespace OspreyNames
