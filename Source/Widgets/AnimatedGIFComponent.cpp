#include "AnimatedGIFComponent.h"

AnimatedGIFComponent::AnimatedGIFComponent() = default;

AnimatedGIFComponent::~AnimatedGIFComponent()
{
    stopTimer();
}

void AnimatedGIFComponent::setGIF (const DecodedGIF& newGIF)
{
    gif = newGIF;
    frameDelay = -1;
    currentFrame = 0;
    repaint();
}

void AnimatedGIFComponent::start()
{
    if (frameDelay < 0)
        computeFrameDelay();
    // The file's own delays are not followed: every frame shows for the same fixed interval.
    startTimer (frameIntervalMs);
}

void AnimatedGIFComponent::computeFrameDelay()
{
    frameDelay = 0;
    if (! gif.frameDelays.isEmpty())
        frameDelay = gif.frameDelays.getFirst();
    if (frameDelay == 0)
        frameDelay = 100;
}

void AnimatedGIFComponent::timerCallback()
{
    if (gif.frames.size() < 2)
    {
        currentFrame = 0;
        stopTimer();
        return;
    }
    currentFrame = currentFrame + 1 < gif.frames.size() ? currentFrame + 1 : 0;
    repaint();
}

void AnimatedGIFComponent::paint (juce::Graphics& g)
{
    if (gif.frames.isEmpty() || currentFrame >= gif.frames.size())
        return;
    // Every frame keeps the first frame's scale, drawn from its own top-left corner.
    const auto& first = gif.frames.getReference (0);
    g.drawImage (gif.frames[currentFrame], 0, 0, getWidth(), getHeight(), 0, 0, first.getWidth(), first.getHeight(),
                 false);
}
