#pragma once

#include <juce_core/juce_core.h>

// The name tables of the Midge+ page; every lookup outside its table gives an empty text.
namespace MidgeTwoNames
{
// "C-1" for 0 up to "G9" for 127.
juce::String noteName (int note);
// The transport commands 1..5: "Stop", "Play", "Fast Forward", "Rewind", "Record".
juce::String commandName (int command);
// "PAD1" .. "PAD16".
juce::String padName (int pad);
// The velocity curve byte: 0 "Linear", 1 "Custom".
juce::String curveName (int curve);
} // namespace MidgeTwoNames
