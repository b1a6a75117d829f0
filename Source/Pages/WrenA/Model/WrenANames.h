#pragma once

#include "Pages/Common/Model/RowText.h"

// The Wren A page's name tables. Every lookup gives an empty text outside its table, so a value from
// a dump or a preset never reads past a table.
namespace WrenANames
{
// Keyboard scales 1..15 ("OFF" first).
juce::String scaleName (int value);
using PageKit::noteName;
using PageKit::padName;
// The velocity curves 0..4 of byte 0.
juce::String curveName (int value);
} // namespace WrenANames
