#pragma once

#include "DecodedGIF.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Plays a DecodedGIF: a 50 ms timer steps through the frames and each paint stretches the current
// frame over the component, scaled as the first frame. It plays for as long as no controller is
// connected, so a step costs next to nothing: frames are scaled once per size (opaque ones without an
// alpha channel), equal frames share one picture, and a step repaints only where it changes the picture.
class AnimatedGIFComponent : public juce::Component, private juce::Timer
{
public:
    AnimatedGIFComponent();
    ~AnimatedGIFComponent() override;

    // Takes a copy of the frames and starts again from frame 0; a running animation keeps running.
    void setGIF (const DecodedGIF& newGIF);
    // Starts (or restarts) stepping the frames.
    void start();
    void stop() { stopTimer(); }
    bool isPlaying() const { return isTimerRunning(); }
    int getTimerIntervalMs() const { return getTimerInterval(); }

    // The first frame's delay, 100 ms when it is 0 or there are no frames.
    void computeFrameDelay();

    static constexpr int frameIntervalMs = 50;

    int getFrameDelay() const { return frameDelay; }
    int getCurrentFrame() const { return currentFrame; }
    const DecodedGIF& getGIF() const { return gif; }

    void paint (juce::Graphics& g) override;
    void resized() override {}

    // Where any two successive frames differ, at the component's size.
    juce::Rectangle<int> getChangingArea() const;
    // The area the step from that frame to the next repaints: where the two differ, at the component's size.
    juce::Rectangle<int> getStepArea (int fromFrame) const;
    // How many different pictures the frames make.
    int getDistinctFrameCount() const { return distinctFrames.size(); }

private:
    void timerCallback() override;
    juce::Rectangle<int> shownArea (juce::Rectangle<int> sourceArea) const;

    int frameDelay = -1; // -1 until computed
    int currentFrame = 0;
    DecodedGIF gif;
    juce::Array<int> pictureOfFrame;         // per frame: its index in distinctFrames
    juce::Array<juce::Image> distinctFrames; // the frames that differ, shared by the frames equal to them
    juce::Array<juce::Image> scaledFrames;   // distinctFrames at the component's size, made as they are shown
    juce::Point<int> scaledSize;
    juce::Rectangle<int> changingSourceArea;           // where any two successive frames differ, in the frames' pixels
    juce::Array<juce::Rectangle<int>> stepSourceAreas; // per frame: where the next one differs from it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedGIFComponent)
};
