#pragma once

#include "Pages/Common/Model/RowText.h"

// The name tables of the Midge+ page; every lookup outside its table gives an empty text.
namespace MidgeTwoNames
{
using PageKit::noteName;
using PageKit::padName;
// The transport commands 1..5: "Stop", "Play", "Fast Forward", "Rewind", "Record".
juce::String commandName (int command);
// The velocity curve byte: 0 "Linear", 1 "Custom".
juce::String curveName (int curve);
} // namespace MidgeTwoNames
