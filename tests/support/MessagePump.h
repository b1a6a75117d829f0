#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>
#include <functional>

// Runs the message loop for a while, or until a condition holds (checked between messages).
void pumpMessages (int milliseconds);
bool pumpUntil (std::function<bool()> condition, int timeoutMilliseconds = 2000);

// A temporary folder for one test; removed with the object.
struct TempFolder
{
    TempFolder();
    ~TempFolder();
    juce::File folder;
};

// Where tests write files for a person to look at (screenshots, renders).
juce::File testOutputFolder();
// Writes the image as a PNG of that name into the test output folder (replacing an older one).
bool saveTestPng (const juce::Image& image, const juce::String& fileName);
