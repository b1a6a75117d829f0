/*
 * Keeps one installed drawing function in an atomic; of() passes images through it, or returns the
 * image unchanged when none is installed.
 */
#include "ImageAtSize.h"

#include <atomic>

namespace
{
std::atomic<ImageAtSize::Way> installed{nullptr};
}

namespace ImageAtSize
{
void install (Way way)
{
    installed.store (way);
}

juce::Image of (const juce::Image& image, juce::Point<int> pixels)
{
    auto* way = installed.load();
    if (way == nullptr || pixels.x <= 0 || pixels.y <= 0)
        return image;
    return way (image, pixels);
}
} // namespace ImageAtSize
