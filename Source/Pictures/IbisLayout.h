#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Where each control group sits on the two model pictures, as fractions of the picture.
namespace IbisLayout
{
struct Box
{
    double x, y, w, h;
};

enum class Look
{
    fKey,
    soloMute,
    select,
    fader,
    knob,
    jogWheel
};

struct Caption
{
    juce::String id;
    Box box;
};

// A control group: its hover and selection pictures share `picture` (the selection picture may sit a
// little lower) and one or two captions.
struct Group
{
    Look look;
    Box picture, selection;
    std::vector<Caption> captions;
};

// 48 groups for the compact model, 85 for the full one, in the order hover lookups walk them.
const std::vector<Group>& groups (bool compact);

struct PixelSize
{
    int w, h;
};

// Pixel size of the model pictures and of each look's hover and selection picture.
PixelSize modelPictureSize (bool compact);
PixelSize hoverSize (Look);
PixelSize selectionSize (Look);
} // namespace IbisLayout
