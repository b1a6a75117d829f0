#include "AnimatedGIFComponent.h"

#include <cmath>
#include <cstring>

namespace
{
bool isFullyOpaque (const juce::Image& image)
{
    if (!image.hasAlphaChannel())
        return true;
    if (image.getFormat() != juce::Image::ARGB)
        return false;
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < data.height; ++y)
    {
        const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (data.getLinePointer (y));
        for (int x = 0; x < data.width; ++x)
            if (pixel[x].getAlpha() != 0xff)
                return false;
    }
    return true;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    const auto rowBytes = (size_t)(da.width * da.pixelStride);
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), rowBytes) != 0)
            return false;
    return true;
}

// The smallest rectangle holding every pixel that differs between two images of one size and format.
juce::Rectangle<int> differingArea (const juce::Image& a, const juce::Image& b)
{
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    const int stride = da.pixelStride;
    int left = da.width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < da.height; ++y)
    {
        const auto* ra = da.getLinePointer (y);
        const auto* rb = db.getLinePointer (y);
        if (std::memcmp (ra, rb, (size_t)(da.width * stride)) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        for (int x = 0; x < left; ++x)
            if (std::memcmp (ra + x * stride, rb + x * stride, (size_t)stride) != 0)
            {
                left = x;
                break;
            }
        for (int x = da.width - 1; x > right; --x)
            if (std::memcmp (ra + x * stride, rb + x * stride, (size_t)stride) != 0)
            {
                right = x;
                break;
            }
    }
    if (top < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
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

    // Frames equal to an earlier one share its picture (a looping animation often repeats itself).
    pictureOfFrame.clearQuick();
    distinctFrames.clearQuick();
    for (auto& frame : gif.frames)
    {
        int index = 0;
        while (index < distinctFrames.size() && !samePixels (distinctFrames.getReference (index), frame))
            ++index;
        if (index == distinctFrames.size())
            distinctFrames.add (frame);
        else
            frame = distinctFrames.getReference (index);
        pictureOfFrame.add (index);
    }
    scaledFrames.clear();
    scaledSize = {};

    // A GIF without transparency covers its bounds, so what lies behind it need not be repainted.
    bool opaque = !gif.frames.isEmpty();
    for (auto& frame : distinctFrames)
        opaque = opaque && frame.getBounds() == gif.frames.getReference (0).getBounds() && isFullyOpaque (frame);
    setOpaque (opaque);

    // Where each frame differs from the next, in the frames' own pixels; a frame of another size
    // changes everything.
    stepSourceAreas.clearQuick();
    changingSourceArea = {};
    for (int i = 0; i < pictureOfFrame.size(); ++i)
    {
        const auto& from = distinctFrames.getReference (pictureOfFrame[i]);
        const auto& to = distinctFrames.getReference (pictureOfFrame[(i + 1) % pictureOfFrame.size()]);
        juce::Rectangle<int> step;
        if (from.getBounds() != to.getBounds() || from.getFormat() != to.getFormat())
            step = from.getBounds().getUnion (to.getBounds());
        else if (pictureOfFrame[i] != pictureOfFrame[(i + 1) % pictureOfFrame.size()])
            step = differingArea (from, to);
        stepSourceAreas.add (step);
        changingSourceArea = changingSourceArea.getUnion (step);
    }

    frameDelay = -1;
    currentFrame = 0;
    repaint();
}

juce::Rectangle<int> AnimatedGIFComponent::getChangingArea() const
{
    return shownArea (changingSourceArea);
}

juce::Rectangle<int> AnimatedGIFComponent::getStepArea (int fromFrame) const
{
    return juce::isPositiveAndBelow (fromFrame, stepSourceAreas.size()) ? shownArea (stepSourceAreas[fromFrame])
                                                                        : juce::Rectangle<int>();
}

juce::Rectangle<int> AnimatedGIFComponent::shownArea (juce::Rectangle<int> sourceArea) const
{
    if (gif.frames.isEmpty() || sourceArea.isEmpty())
        return {};
    // The first frame's scale, widened by a source pixel and one more for the smoothing of the scaling.
    const auto& first = gif.frames.getReference (0);
    const auto sx = (double)getWidth() / first.getWidth(), sy = (double)getHeight() / first.getHeight();
    const auto mx = (int)std::ceil (sx) + 1, my = (int)std::ceil (sy) + 1;
    const auto left = (int)std::floor (sourceArea.getX() * sx) - mx;
    const auto top = (int)std::floor (sourceArea.getY() * sy) - my;
    const auto right = (int)std::ceil (sourceArea.getRight() * sx) + mx;
    const auto bottom = (int)std::ceil (sourceArea.getBottom() * sy) + my;
    return juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom).getIntersection (getLocalBounds());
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
    const auto changed = getStepArea (currentFrame);
    currentFrame = currentFrame + 1 < gif.frames.size() ? currentFrame + 1 : 0;
    repaint (changed);
}

void AnimatedGIFComponent::paint (juce::Graphics& g)
{
    if (gif.frames.isEmpty() || currentFrame >= gif.frames.size() || getWidth() <= 0 || getHeight() <= 0)
        return;

    // Frames are scaled once per size, as they are first shown, and then only copied.
    if (scaledSize != getLocalBounds().getBottomRight())
    {
        scaledFrames.clearQuick();
        scaledFrames.insertMultiple (0, {}, distinctFrames.size());
        scaledSize = getLocalBounds().getBottomRight();
    }
    auto& scaled = scaledFrames.getReference (pictureOfFrame[currentFrame]);
    if (!scaled.isValid())
    {
        // Every frame keeps the first frame's scale, drawn from its own top-left corner. Opaque frames
        // stay without alpha, so painting one is a plain copy.
        const auto& first = gif.frames.getReference (0);
        scaled = juce::Image (isOpaque() ? juce::Image::RGB : juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics sg (scaled);
        sg.drawImage (gif.frames.getReference (currentFrame), 0, 0, getWidth(), getHeight(), 0, 0, first.getWidth(),
                      first.getHeight(), false);
    }
    g.drawImageAt (scaled, 0, 0);
}
