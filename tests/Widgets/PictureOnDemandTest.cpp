/*
 * Checks that PictureOnDemand makes no picture while hidden, even after its window has painted,
 * and that once shown it gets one and paints visible pixels.
 */
#include "MessagePump.h"
#include "Pictures/PictureOnDemand.h"

#include <gtest/gtest.h>

namespace
{
struct Window final : public juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
        ++paints;
    }
    int paints = 0;
};
} // namespace

TEST (PictureOnDemand, IsDrawnOnlyOnceItIsShown)
{
    Window window;
    PictureOnDemand picture ("noDevice_usb");
    // addChildComponent leaves it hidden, so the first window paint must not make the picture.
    window.addChildComponent (picture);
    window.setBounds (0, 0, 200, 200);
    picture.setBounds (20, 20, 100, 100);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return window.paints > 0; }));
    EXPECT_FALSE (picture.hasPicture());

    picture.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return picture.hasPicture(); }));
    const auto shot = window.createComponentSnapshot (picture.getBounds());
    int drawn = 0;
    // Every fourth pixel of the 100 x 100 area gives 25 x 25 = 625 samples, and more than 20 must
    // differ from the black ground.
    for (int y = 0; y < shot.getHeight(); y += 4)
        for (int x = 0; x < shot.getWidth(); x += 4)
            drawn += shot.getPixelAt (x, y) != juce::Colours::black ? 1 : 0;
    EXPECT_GT (drawn, 20);
    window.removeFromDesktop();
}
