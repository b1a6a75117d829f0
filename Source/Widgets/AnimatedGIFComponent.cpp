#include "AnimatedGIFComponent.h"

namespace
{
bool isFullyOpaque (const juce::Image& image)
{
    if (!image.hasAlphaChannel())
        return true;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            if (data.getPixelColour (x, y).getAlpha() != 0xff)
                return false;
    return true;
}
} // namespace

AnimatedGIFComponent::AnimatedGIFComponent() = default;

AnimatedGIFComponent::~AnimatedGIFComponent()
{
    stopTimer();
}

void AnimatedGIFComponent::setGIF (const DecodedGIF& newGIF)
{
    gif = newGIF;
    scaledFrames.clear();
    // A GIF without transparency covers its bounds, so what lies behind it need not be repainted.
    bool opaque = !gif.frames.isEmpty();
    for (auto& frame : gif.frames)
        opaque = opaque && frame.getBounds() == gif.frames.getReference (0).getBounds() && isFullyOpaque (frame);
    setOpaque (opaque);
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
    if (!gif.frameDelays.isEmpty())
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
    if (gif.frames.isEmpty() || currentFrame >= gif.frames.size() || getWidth() <= 0 || getHeight() <= 0)
        return;

    // Frames are scaled once per size and then only copied: the animation plays for as long as no
    // controller is connected, so each frame must cost next to nothing.
    if (scaledFrames.size() != gif.frames.size() || scaledSize != getLocalBounds().getBottomRight())
    {
        scaledFrames.clearQuick();
        scaledFrames.insertMultiple (0, {}, gif.frames.size());
        scaledSize = getLocalBounds().getBottomRight();
    }
    auto& scaled = scaledFrames.getReference (currentFrame);
    if (!scaled.isValid())
    {
        // Every frame keeps the first frame's scale, drawn from its own top-left corner.
        const auto& first = gif.frames.getReference (0);
        scaled = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics sg (scaled);
        sg.drawImage (gif.frames[currentFrame], 0, 0, getWidth(), getHeight(), 0, 0, first.getWidth(),
                      first.getHeight(), false);
    }
    g.drawImageAt (scaled, 0, 0);
}
