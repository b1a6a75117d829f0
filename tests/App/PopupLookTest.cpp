#include <gtest/gtest.h>

#include "Main/FrameLookAndFeels.h"

namespace
{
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
    EXPECT_EQ (image.getPixelAt (25, 20).getAlpha(), 0xd9);
    EXPECT_NEAR (image.getPixelAt (0, 20).getAlpha(), 0xd9 + (0xff - 0xd9) * 0x99 / 0xff, 1);
}
