/*
 * Tests when a named picture from Pictures is actually drawn: an image from get() stays undrawn
 * until it is painted on screen or its pixels are read. It also tests that PictureComponent paints
 * titled boxes without drawing its image, yet matches the drawn pixels within 2 per colour
 * channel. A paint-counting Window tells the message pump when the desktop has painted.
 */
#include "MessagePump.h"
#include "Pictures/PictureLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
// The paint count lets pumpUntil wait for a real paint, and the black fill gives a known ground.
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
    // Drops unused cached images before the drawn-state checks begin.
    juce::ImageCache::releaseUnusedImages();
    Window window;
    juce::ImageComponent shown, hidden;
    shown.setImage (Pictures::get ("noDevice_usb"), juce::RectanglePlacement::stretchToFit);
    hidden.setImage (Pictures::get ("noDevice_banner"), juce::RectanglePlacement::stretchToFit);
    // The full size is known while the image is still undrawn, so layout does not force drawing.
    EXPECT_EQ (shown.getImage().getBounds(), juce::Rectangle<int> (524, 524));
    EXPECT_FALSE (Pictures::isDrawn (shown.getImage()));

    window.addAndMakeVisible (shown);
    // Added but never made visible, so it does not paint and its image stays undrawn after the
    // pump.
    window.addChildComponent (hidden);
    window.setBounds (0, 0, 300, 300);
    shown.setBounds (10, 10, 100, 100);
    hidden.setBounds (150, 10, 100, 100);
    window.addToDesktop (0);
    window.setVisible (true);
    // Runs the message loop until the window has painted once; failure means it never reached the
    // screen.
    ASSERT_TRUE (pumpUntil ([&] { return window.paints > 0; }));
    EXPECT_TRUE (Pictures::isDrawn (shown.getImage()));
    EXPECT_FALSE (Pictures::isDrawn (hidden.getImage()));
    window.removeFromDesktop();

    // Read, it is drawn as it would have been shown: the same pixels from the same name.
    const auto read = Pictures::get ("noDevice_banner");
    // Reading a pixel forces drawing. The image `hidden` already holds then reports drawn too,
    // because images got from the same name share their drawn state.
    EXPECT_GT (read.getPixelAt (307, 85).getAlpha(), 0);
    EXPECT_TRUE (Pictures::isDrawn (hidden.getImage()));
    // Drawing `read` into a blank 614 x 170 image and comparing every fifth pixel checks that
    // Graphics and getPixelAt see the same pixels.
    juce::Image direct (juce::Image::ARGB, 614, 170, true);
    {
        juce::Graphics g (direct);
        g.drawImageAt (read, 0, 0);
    }
    for (int y = 0; y < 170; y += 5)
        for (int x = 0; x < 614; x += 5)
            ASSERT_EQ (direct.getPixelAt (x, y), read.getPixelAt (x, y)) << x << ", " << y;
}

TEST (PictureLibrary, ABoxWithATitleIsPaintedStraightAndLooksAsItsPixelsWould)
{
    // Section panels of several pages, both states and languages, and dashed boxes, at sizes that
    // stretch them unevenly.
    struct Case
    {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"Heron_Transport_Normal", 420, 141},
        {"Heron_Knobs_Highlight_CN", 277, 103},
        {"Pipit_Keyboard_Highlight", 165, 51},
        {"Pipit_TransportShort_Normal_CN", 413, 31},
        {"MidgeTwo_Pads_On_CN", 101, 152},
        {"MidgeTwo_Frame", 136, 79},
        {"Kestrel_Knob_Normal", 331, 150},
        {"Osprey_Frame", 88, 43},
        {"WrenB_Keyboard_Highlight_CN", 81, 212},
        {"midgeOne_transport_bg_dottedLine", 74, 123},
        {"Heron_PedalRow", 123, 99},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (Pictures::exists (c.name)) << c.name;
        // One ground, the straight painting beside the picture's pixels drawn at the same size.
        struct Ground final : public juce::Component
        {
            void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff3c4650)); }
        } ground;
        Pictures::PictureComponent straight;
        juce::ImageComponent drawn;
        // Both go through the same show() call. `straight` is seen through its ImageComponent
        // base, so only its class differs from `drawn`.
        for (auto* picture : {(juce::ImageComponent*)&straight, &drawn})
        {
            ground.addAndMakeVisible (*picture);
            Pictures::show (*picture, c.name);
        }
        // The ground is twice as wide, with `straight` on the left half and `drawn` on the right
        // over the same colour.
        ground.setBounds (0, 0, 2 * c.width, c.height);
        straight.setBounds (0, 0, c.width, c.height);
        drawn.setBounds (c.width, 0, c.width, c.height);
        // At scale 1.0, pixel x on the left matches pixel width + x on the right.
        const auto shot = ground.createComponentSnapshot (ground.getLocalBounds(), true, 1.0f);

        // PictureComponent paints straight and never draws its image, while the ImageComponent
        // forces drawing.
        EXPECT_FALSE (Pictures::isDrawn (straight.getImage())) << c.name;
        EXPECT_TRUE (Pictures::isDrawn (drawn.getImage())) << c.name;
        int worst = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                const auto a = shot.getPixelAt (x, y), b = shot.getPixelAt (c.width + x, y);
                // `worst` is the largest channel difference over every pixel. For example,
                // (60,70,80) against (61,70,78) gives 2.
                worst = juce::jmax (worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                    std::abs (a.getBlue() - b.getBlue()));
            }
        // Blending straight onto the ground rounds once less than blending through pixels.
        EXPECT_LE (worst, 2) << c.name;
    }
}
