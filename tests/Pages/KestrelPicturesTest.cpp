/*
 * Checks the Kestrel panel, fixed and curve pictures from the picture library. It tests their
 * pixel sizes for each state and language and their frame colours. It also checks that their
 * insides are blank and that their titles match the page's own title size and sit under the labels
 * the page lays over them. Two helpers compare and count pixels on a sparse grid to keep scans
 * short. A last test draws every picture into one contact sheet and saves it for a person to
 * inspect.
 */
#include <gtest/gtest.h>

#include "Pictures/KestrelPictures.h"
#include "MessagePump.h"
#include "Pictures/PictureLibrary.h"
#include "Widgets/EmbeddedTypeface.h"

using namespace KestrelPictures;

namespace
{
// Equal only if the bounds match and every third pixel across and down matches; pixels between the
// samples are not compared.
bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); y += 3)
        for (int x = 0; x < a.getWidth(); x += 3)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// Tests every second pixel across and down, so counts are about a quarter of the full totals.
int countPixels (const juce::Image& image, std::function<bool (juce::Colour)> test)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            if (test (image.getPixelAt (x, y)))
                ++n;
    return n;
}
} // namespace

// Sizes are width by height; most Chinese pictures are a few pixels taller, and the split panel is
// also 4 wider (2674 against 2678).
TEST (KestrelPictures, PanelsHaveTheirSizesInBothLanguages)
{
    struct Case
    {
        Panel panel;
        int w, hNormalEN, hNormalCN, hHighlightEN, hHighlightCN, wCN;
    };
    const Case cases[] = {
        {Panel::xKnob, 892, 562, 568, 562, 568, 892},      {Panel::transport, 1840, 574, 580, 580, 580, 1840},
        {Panel::afterTouch, 892, 562, 568, 562, 568, 892}, {Panel::knob, 1840, 574, 580, 580, 580, 1840},
        {Panel::button, 1032, 287, 290, 287, 290, 1032},   {Panel::fader, 782, 287, 290, 287, 290, 782},
        {Panel::global, 892, 562, 568, 562, 568, 892},     {Panel::keyboard, 989, 229, 232, 229, 232, 989},
        {Panel::modulation, 446, 281, 284, 281, 284, 446}, {Panel::xBand, 446, 281, 281, 281, 281, 446},
        {Panel::pad, 1858, 562, 568, 562, 568, 1858},      {Panel::pedals, 1859, 290, 293, 290, 293, 1859},
        {Panel::split, 2674, 562, 572, 562, 572, 2678},    {Panel::arpeggiator, 1859, 287, 290, 287, 290, 1859},
        {Panel::pitchBend, 892, 562, 568, 562, 568, 892},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int)c.panel);
        EXPECT_EQ (Pictures::sizeOf (panelName (c.panel, false, false)), juce::Point<int> (c.w, c.hNormalEN));
        EXPECT_EQ (Pictures::sizeOf (panelName (c.panel, false, true)), juce::Point<int> (c.wCN, c.hNormalCN));
        EXPECT_EQ (Pictures::sizeOf (panelName (c.panel, true, false)), juce::Point<int> (c.w, c.hHighlightEN));
        EXPECT_EQ (Pictures::sizeOf (panelName (c.panel, true, true)), juce::Point<int> (c.wCN, c.hHighlightCN));
    }
    // The x band has one normal picture shared by both languages, which is why its English and
    // Chinese sizes match.
    EXPECT_EQ (panelName (Panel::xBand, false, true), panelName (Panel::xBand, false, false));
}

TEST (KestrelPictures, FixedPicturesAndCurveIcons)
{
    EXPECT_EQ (Pictures::sizeOf (backgroundName()), juce::Point<int> (1859, 661));
    EXPECT_EQ (Pictures::sizeOf (boxName()), juce::Point<int> (265, 128));
    EXPECT_EQ (Pictures::sizeOf (addButtonName()), juce::Point<int> (180, 180));
    EXPECT_EQ (Pictures::sizeOf (delButtonName()), juce::Point<int> (180, 180));

    struct Case
    {
        int choice;
        bool kestrelD, chinese;
        int w, h;
    };
    // With kestrelD true, choices 0, 2 and 3 are about twice the size of the others, e.g. 206 by
    // 272 against 103 by 134.
    const Case cases[] = {
        {0, false, false, 103, 125}, {0, false, true, 103, 136},  {1, false, false, 103, 134},
        {1, false, true, 103, 128},  {2, false, false, 103, 134}, {2, false, true, 103, 127},
        {3, false, false, 103, 134}, {3, false, true, 103, 128},  {4, false, false, 103, 133},
        {4, false, true, 103, 128},  {0, true, false, 206, 272},  {0, true, true, 206, 284},
        {1, true, false, 103, 134},  {2, true, false, 206, 273},  {2, true, true, 206, 285},
        {3, true, false, 205, 275},  {3, true, true, 205, 285},   {4, true, true, 103, 128},
    };
    for (const auto& c : cases)
        EXPECT_EQ (Pictures::sizeOf (velocityCurveName (c.choice, c.kestrelD, c.chinese)), juce::Point<int> (c.w, c.h))
            << c.choice << c.kestrelD << c.chinese;

    // Choices outside 0 to 4 give an empty name.
    for (int outside : {-1, 5, 127})
        EXPECT_TRUE (velocityCurveName (outside, false, false).isEmpty());
}

TEST (KestrelPictures, PanelsAreFramedInWhiteOrOrangeAndCaptionedInTheirLanguage)
{
    const auto normal = Pictures::get (panelName (Panel::fader, false, false));
    const auto highlighted = Pictures::get (panelName (Panel::fader, true, false));
    const auto chinese = Pictures::get (panelName (Panel::fader, false, true));
    ASSERT_TRUE (normal.isValid() && highlighted.isValid() && chinese.isValid());

    // White means every channel is above 230; orange means strong red, middling green and little
    // blue.
    auto white = [] (juce::Colour c) { return c.getRed() > 230 && c.getGreen() > 230 && c.getBlue() > 230; };
    auto orange = [] (juce::Colour c)
    { return c.getRed() > 230 && c.getGreen() > 90 && c.getGreen() < 140 && c.getBlue() < 40; };
    EXPECT_GT (countPixels (normal, white), 200);
    EXPECT_GT (countPixels (highlighted, orange), 200);
    // The highlighted frame swaps white for orange, so it keeps under a quarter of the normal
    // picture's white pixels.
    EXPECT_LT (countPixels (highlighted, white), countPixels (normal, white) / 4);

    // Same size apart from the height, and a different title.
    const auto chineseCropped = chinese.getClippedImage (normal.getBounds());
    EXPECT_FALSE (sameImage (normal, chineseCropped));

    // Each named picture must have more than 100 sampled pixels that are not fully transparent.
    for (auto* name : {"Kestrel_Add", "Kestrel_Del", "Kestrel_Box", "Kestrel_Curve2_D_CN"})
        EXPECT_GT (countPixels (Pictures::get (name), [] (juce::Colour c) { return c.getAlpha() > 0; }), 100) << name;
}

TEST (KestrelPictures, PanelsArePlainInsideWithTitlesAsLargeAsThePagesOwn)
{
    // Each panel's box on the page (design pixels, English and Chinese heights) and the width of the
    // title label the page lays over its title (0: none, the picture's title shows).
    struct Case
    {
        Panel panel;
        float w, hEN, hCN, labelEN, labelCN;
    };
    const Case cases[] = {
        {Panel::transport, 495, 154, 154, 100, 72},  {Panel::knob, 505, 155, 155, 53, 45},
        {Panel::button, 585, 180, 180, 77, 45},      {Panel::fader, 415, 180, 180, 68, 45},
        {Panel::afterTouch, 220, 170, 170, 126, 68}, {Panel::pitchBend, 220, 170, 170, 0, 0},
        {Panel::pad, 550, 170, 170, 45, 60},         {Panel::modulation, 240, 148, 148, 134, 60},
        {Panel::xBand, 270, 148, 148, 79, 79},       {Panel::keyboard, 503, 149, 150, 105, 45},
        {Panel::global, 210, 174, 174, 82, 89},      {Panel::split, 810, 174, 174, 63, 75},
        {Panel::pedals, 1025, 170, 170, 75, 75},     {Panel::arpeggiator, 1025, 170, 170, 120, 73},
    };

    // The page's section titles: the embedded typeface at 22 pixels. Their capitals are this tall.
    int pageCapitals = 0;
    {
        // Measures the page title font: it draws TRANSPORT in white on black and takes the span of
        // rows with any pixel brighter than 0.5 as the capital height.
        juce::Image probe (juce::Image::RGB, 200, 40, true);
        juce::Graphics g (probe);
        g.setFont (juce::Font (EmbeddedTypeface::get()).withHeight (22.0f));
        g.setColour (juce::Colours::white);
        g.drawText ("TRANSPORT", probe.getBounds(), juce::Justification::centred);
        int top = -1, bottom = -1;
        for (int y = 0; y < probe.getHeight(); ++y)
            for (int x = 0; x < probe.getWidth(); ++x)
                if (probe.getPixelAt (x, y).getBrightness() > 0.5f)
                {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
        // If nothing were drawn, top and bottom stay -1 and the height comes out as 1.
        pageCapitals = bottom - top + 1;
    }

    for (const auto& c : cases)
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
            {
                const auto name = panelName (c.panel, highlighted, chinese);
                const auto image = Pictures::get (name);
                ASSERT_TRUE (image.isValid()) << name;
                // Picture pixels per page pixel, across and down (the page stretches the picture to its box).
                const float ux = (float)image.getWidth() / c.w;
                const float uy = (float)image.getHeight() / (chinese ? c.hCN : c.hEN);

                // Nothing shows inside the frame: below the title and clear of the frame's corners.
                int lit = 0;
                // Scans inside margins of 20 page pixels at the top and 10 on the other sides,
                // converted to picture pixels; any non-black sample counts.
                for (int y = (int)(20.0f * uy); y < image.getHeight() - (int)(10.0f * uy); y += 2)
                    for (int x = (int)(10.0f * ux); x < image.getWidth() - (int)(10.0f * ux); x += 2)
                        if (image.getPixelAt (x, y) != juce::Colours::black)
                            ++lit;
                EXPECT_EQ (lit, 0) << name;

                // The title's letters, clear of the frame's top edge and the arrow marks on it.
                const float centre = (float)image.getWidth() / 2.0f;
                const float label = chinese ? c.labelCN : c.labelEN;
                // Half-width to search: half the overlay label when there is one, else half the
                // box less 24, in picture pixels; 12 more each side are searched so letters
                // outside that reach are caught.
                const float reach = (label > 0 ? label / 2.0f : c.w / 2.0f - 24.0f) * ux;
                int top = -1, bottom = -1, left = image.getWidth(), right = -1;
                for (int y = 0; y < (int)(20.0f * uy); ++y)
                {
                    if (std::abs ((float)y - 7.5f * uy) <= 4.5f * uy)
                        continue;
                    for (int x = (int)(centre - reach - 12.0f * ux); x < (int)(centre + reach + 12.0f * ux); ++x)
                    {
                        if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                        {
                            top = top < 0 ? y : top;
                            bottom = y;
                            left = juce::jmin (left, x);
                            right = juce::jmax (right, x);
                        }
                    }
                }
                ASSERT_GE (top, 0) << name;
                // Only English capitals are compared with the page's measured height, within 1.5
                // page pixels.
                if (!chinese)
                {
                    EXPECT_NEAR ((float)(bottom - top + 1) / uy, (float)pageCapitals, 1.5f) << name;
                }
                // Under the page's own label, if it has one: nothing of it shows beside or below the label.
                EXPECT_GE ((float)left, centre - reach) << name;
                EXPECT_LE ((float)right, centre + reach) << name;
                if (label > 0)
                {
                    // With an overlay label, the title must end by row 15 in page pixels so the
                    // label covers it.
                    EXPECT_LE ((float)bottom, 15.0f * uy) << name;
                }
            }
}

TEST (KestrelPictures, ContactSheetForAPersonToLookAt)
{
    // Every panel in both states and languages, then the fixed pictures and the curve icons.
    constexpr int cellW = 460, cellH = 150, columns = 4;
    // Twenty rows of four 460 by 150 cells give room for 80 pictures.
    juce::Image sheet (juce::Image::RGB, cellW * columns, cellH * 20, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff303030));

    int cell = 0;
    auto draw = [&] (const juce::String& name)
    {
        const auto image = Pictures::get (name);
        // ASSERT inside the lambda returns only from the lambda, so a missing picture is reported
        // and the next picture takes its cell.
        ASSERT_TRUE (image.isValid()) << name;
        // Cells fill left to right: cell 5 sits in column 1 of row 1, at 460, 150.
        const juce::Rectangle<float> area ((float)(cell % columns * cellW), (float)(cell / columns * cellH),
                                           (float)cellW, (float)cellH);
        g.drawImage (image, area.reduced (6.0f), juce::RectanglePlacement::centred);
        ++cell;
    };

    for (int p = 0; p < panelCount; ++p)
        for (const bool highlighted : {false, true})
            for (const bool chinese : {false, true})
                draw (panelName ((Panel)p, highlighted, chinese));
    for (const auto& name : {backgroundName(), boxName(), addButtonName(), delButtonName()})
        draw (name);
    for (int choice = 0; choice < 5; ++choice)
        for (const bool kestrelD : {false, true})
            for (const bool chinese : {false, true})
                if (!kestrelD || choice == 0 || choice == 2 || choice == 3)
                    draw (velocityCurveName (choice, kestrelD, chinese));

    EXPECT_TRUE (saveTestPng (sheet, "KestrelPictures.png"));
}
