/*
 * Renders popup menu parts into fresh transparent images and checks pixels. It covers the frame
 * look's separator, its highlight fill and its translucent outlined background, and that item text
 * grows with item height in six looks.
 */
#include <gtest/gtest.h>

#include "Main/FrameLookAndFeels.h"
#include "Widgets/ChannelSliderLookAndFeel.h"
#include "Widgets/ComboboxLookAndFeel.h"
#include "Widgets/RateSliderLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"
#include "Widgets/TextbuttonLookAndFeel.h"

#include <memory>

namespace
{
// Renders one 120-pixel-wide "Rename" item, not ticked, with no submenu, shortcut, icon or text
// colour, so only the three flags vary.
juce::Image drawItem (PopupLF& lf, int h, bool separator, bool active, bool highlighted)
{
    juce::Image image (juce::Image::ARGB, 120, h, true);
    juce::Graphics g (image);
    lf.drawPopupMenuItem (g, {0, 0, 120, h}, separator, active, highlighted, false, false, "Rename", {}, nullptr,
                          nullptr);
    return image;
}
} // namespace

TEST (PopupLookTest, SeparatorIsOneRedRowInTheMiddle)
{
    PopupLF lf;
    // The line sits at row h / 2 rounded down: 20 gives 10 and 19 gives 9, covering even and odd
    // heights.
    for (auto [h, row] : {std::pair{20, 10}, {19, 9}})
    {
        auto image = drawItem (lf, h, true, true, false);
        for (int y = 0; y < h; ++y)
            EXPECT_EQ (image.getPixelAt (60, y).getARGB() == 0xffff0000u, y == row) << "height " << h << " y " << y;
        EXPECT_EQ (image.getPixelAt (2, row).getAlpha(), 0); // inset by five pixels
    }
}

TEST (PopupLookTest, OnlyAnActiveHighlightedItemIsFilled)
{
    PopupLF lf;
    const auto highlight = lf.findColour (juce::PopupMenu::highlightedBackgroundColourId).withAlpha (1.0f);
    // Pixel (115, 3) lies right of and above the text, so only the fill can colour it; an inactive
    // item must leave it clear.
    EXPECT_EQ (drawItem (lf, 24, false, true, true).getPixelAt (115, 3).getARGB(), highlight.getARGB());
    EXPECT_EQ (drawItem (lf, 24, false, false, true).getPixelAt (115, 3).getAlpha(), 0);
}

TEST (PopupLookTest, BackgroundIsTranslucentBlackWithAnOutline)
{
    PopupLF lf;
    juce::Image image (juce::Image::ARGB, 50, 40, true);
    {
        juce::Graphics g (image);
        lf.drawPopupMenuBackground (g, 50, 40);
    }
    // The interior holds the fill's alpha 0xd9. The edge pixel adds the 0x99 outline over it: 217
    // + 38 × 153 / 255 ≈ 239.8, hence the tolerance of one.
    EXPECT_EQ (image.getPixelAt (25, 20).getAlpha(), 0xd9);
    EXPECT_NEAR (image.getPixelAt (0, 20).getAlpha(), 0xd9 + (0xff - 0xd9) * 0x99 / 0xff, 1);
}

TEST (PopupLookTest, ItemTextGrowsWithTheItemAsTheWindowGrows)
{
    struct Case
    {
        const char* look;
        std::unique_ptr<juce::LookAndFeel_V4> lf;
    };
    Case cases[] = {
        {"frame", std::make_unique<PopupLF>()},
        {"combo box", std::make_unique<ComboboxLookAndFeel>()},
        {"rate", std::make_unique<RateSliderLookAndFeel>()},
        {"channel", std::make_unique<ChannelSliderLookAndFeel>()},
        {"scale", std::make_unique<ScaleSliderLookAndFeel>()},
        {"text button", std::make_unique<TextbuttonLookAndFeel>()},
    };
    // The rows of ink of an item's text drawn at height h (the item's width stays ample).
    auto inkRows = [] (juce::LookAndFeel_V4& lf, int h)
    {
        juce::Image image (juce::Image::ARGB, 400, h, true);
        {
            juce::Graphics g (image);
            lf.drawPopupMenuItem (g, {0, 0, 400, h}, false, true, false, false, false, "Wren B", {}, nullptr, nullptr);
        }
        // The ground is sampled at the right edge, past where the short label reaches, so any fill
        // behind the item is not counted as ink.
        const auto ground = image.getPixelAt (399, h / 2);
        int first = -1, last = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 380; ++x)
                if (image.getPixelAt (x, y) != ground)
                {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        return first < 0 ? 0 : last - first + 1;
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.look);
        const auto small = inkRows (*c.lf, 24), large = inkRows (*c.lf, 44);
        EXPECT_GT (small, 6);
        // This is the integer form of large ≥ 1.5 × small, so 12 rows at 24 px need 18 at 44 px.
        // The bound above stops an empty drawing from passing.
        EXPECT_GE (large * 10, small * 15) << small << " rows at 24 px, " << large << " at 44 px";
    }
}
