#include "MessagePump.h"
#include "Pictures/PictureLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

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

TEST (PictureLibrary, APictureIsDrawnWhenItIsFirstShownOrRead)
{
    juce::ImageCache::releaseUnusedImages();
    Window window;
    juce::ImageComponent shown, hidden;
    shown.setImage (Pictures::get ("noDevice_usb"), juce::RectanglePlacement::stretchToFit);
    hidden.setImage (Pictures::get ("noDevice_banner"), juce::RectanglePlacement::stretchToFit);
    EXPECT_EQ (shown.getImage().getBounds(), juce::Rectangle<int> (524, 524));
    EXPECT_FALSE (Pictures::isDrawn (shown.getImage()));

    window.addAndMakeVisible (shown);
    window.addChildComponent (hidden);
    window.setBounds (0, 0, 300, 300);
    shown.setBounds (10, 10, 100, 100);
    hidden.setBounds (150, 10, 100, 100);
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return window.paints > 0; }));
    EXPECT_TRUE (Pictures::isDrawn (shown.getImage()));
    EXPECT_FALSE (Pictures::isDrawn (hidden.getImage()));
    window.removeFromDesktop();

    // Read, it is drawn as it would have been shown: the same pixels from the same name.
    const auto read = Pictures::get ("noDevice_banner");
    EXPECT_GT (read.getPixelAt (307, 85).getAlpha(), 0);
    EXPECT_TRUE (Pictures::isDrawn (hidden.getImage()));
    juce::Image direct (juce::Image::ARGB, 614, 170, true);
    {
        juce::Graphics g (direct);
        g.drawImageAt (read, 0, 0);
    }
    for (int y = 0; y < 170; y += 5)
        for (int x = 0; x < 614; x += 5)
            ASSERT_EQ (direct.getPixelAt (x, y), read.getPixelAt (x, y)) << x << ", " << y;
}
