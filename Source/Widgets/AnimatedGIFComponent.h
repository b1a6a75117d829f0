#pragma once

#include "DecodedGIF.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Plays a DecodedGIF: a 50 ms timer steps through the frames and each paint stretches the current
// frame over the component, scaled as the first frame.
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

private:
    void timerCallback() override;

    int frameDelay = -1; // -1 until computed
    int currentFrame = 0;
    DecodedGIF gif;
    juce::Array<juce::Image> scaledFrames; // the frames at the component's size, made as they are shown
    juce::Point<int> scaledSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnimatedGIFComponent)
};
