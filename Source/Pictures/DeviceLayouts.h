#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// Where each model's device picture and its sections sit in the main window, as fractions of the
// window's size. The device pictures are drawn from the same table, so a section's outline always
// lies over what the picture shows there.
namespace DeviceLayouts
{
struct Rel
{
    double x = 0, y = 0, w = 0, h = 0;
};

// Fractions to pixels, each rounded to the nearest integer with ties to even.
juce::Rectangle<int> toBounds (Rel r, int width, int height);
// r given relative to the area 'outer' (both in window fractions) → window fractions, and back.
Rel compose (Rel outer, Rel inner);
Rel decompose (Rel outer, Rel r);

enum class Kind
{
    keyboard,
    knobs,
    faders,
    pads,
    buttons,
    transport,
    wheels,
    touch,
    joystick,
    pedal,
    xknob,
    arp
};

struct Section
{
    juce::String outline;       // the outline label's name ("…Line"), may be empty
    juce::StringArray pictures; // the glow pictures' names ("…50", "…100")
    Rel outlineRect, pictureRect;
    Kind kind = Kind::keyboard;
    int count = 1;            // keys, knobs, pads … drawn in it
    bool outlineShown = true; // false: the outline exists but this model hides it
    // A glow the frame keeps unnamed, in a hover and a selection copy, over the picture rectangle.
    juce::String unnamedGlow = {};
};

struct Device
{
    int modelId = 0;          // the device selector's id
    juce::String pictureName; // the device picture
    int pictureWidth = 0, pictureHeight = 0;
    Rel picture;
    std::vector<Section> sections;
    bool glowPerControl = false; // one copy of a section's glow over each of its controls
};

// Where the device picture itself lies: its rectangle of the table narrowed, about its centre, to the
// picture's own proportions at the window's design size (1050 x 580, whose proportions the window
// keeps), then grown about its centre, inside the table's rectangle, until every section lies on it.
// The picture is drawn in the proportions of this area, never stretched; the sections relative to it.
Rel pictureArea (const Device& device);

// The layout of a model's device picture for a product id text; null for no model and for Ibis.
const Device* find (int modelId, const juce::String& pidText);
const std::vector<Device>& all();
} // namespace DeviceLayouts
