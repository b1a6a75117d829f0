#include "Curves/CurveShapes.h"
#include "Pictures/KestrelPictures.h"
#include "Pictures/PictureLibrary.h"
#include "Pictures/VelocityCurvePictures.h"

#include <gtest/gtest.h>

namespace
{
using CurveShapes::Shape;
using Art = CurveChoice::Art;

const juce::Colour grey{162, 162, 162}, orange{0xffde7200}, cyan{0xff00eaff};

bool isInk (juce::Colour c, juce::Colour ink)
{
    return c.getAlpha() > 128 && std::abs (c.getRed() - ink.getRed()) + std::abs (c.getGreen() - ink.getGreen()) +
                                         std::abs (c.getBlue() - ink.getBlue()) <
                                     60;
}

// The curve a picture draws must be `shape`: in every column of `plot` (the graph's 512 x 254 pixels
// stretched over it) the highest pixel of the ink lies where the curve's stroke reaches up, within a
// few hundredths of the plot's height. `halfStroke` is how far the stroke reaches around the curve.
void expectDraws (const juce::String& name, Shape shape, juce::Rectangle<float> plot, float halfStroke,
                  juce::Colour ink)
{
    SCOPED_TRACE (name);
    const auto image = Pictures::get (name);
    ASSERT_TRUE (image.isValid());
    const auto table = CurveGeometry::sampleTable (CurveShapes::pointsOf (shape));
    const auto toY = [&] (int graphY) { return plot.getY() + plot.getHeight() * (float)graphY / 254.0f; };
    const auto tolerance = 0.05f * plot.getHeight() + 1.0f;
    const auto reach = halfStroke + 1.0f; // columns either side whose curve the stroke covers
    int off = 0, columns = 0;
    for (int x = (int)plot.getX() + 2; x < (int)plot.getRight() - 2; ++x)
    {
        int top = -1;
        for (int y = (int)plot.getY() - (int)reach - 2; y < (int)plot.getBottom() + (int)reach + 2 && top < 0; ++y)
            if (juce::isPositiveAndBelow (y, image.getHeight()) && isInk (image.getPixelAt (x, y), ink))
                top = y;
        ++columns;
        float highest = 1.0e9f, lowest = -1.0e9f;
        for (float dx = -reach; dx <= reach; dx += 0.5f)
        {
            const auto graphX = ((float)x + dx - plot.getX()) / plot.getWidth() * 512.0f;
            const auto i = juce::jlimit (0, CurveGeometry::tableSize - 1, juce::roundToInt (graphX) - 1);
            highest = juce::jmin (highest, toY (table[(size_t)i]));
            lowest = juce::jmax (lowest, toY (table[(size_t)i]));
        }
        if (top < 0 || (float)top < highest - halfStroke - tolerance || (float)top > lowest + tolerance)
            ++off;
    }
    EXPECT_GT (columns, 40);
    EXPECT_EQ (off, 0) << off << " of " << columns << " columns stray from the curve";
}

// A small picture's graph is a square at its top, the plot inset equally on every side: the plot's
// left edge is where the ink starts, less the stroke's reach.
void expectIconDraws (const juce::String& name, Shape shape, float strokeUnits, juce::Colour ink)
{
    const auto image = Pictures::get (name);
    const int w = image.getWidth();
    int left = w;
    for (int x = 0; x < w && left == w; ++x)
        for (int y = 0; y < w; ++y)
            if (isInk (image.getPixelAt (x, y), ink))
            {
                left = x;
                break;
            }
    const auto halfStroke = 0.5f * strokeUnits * (float)w / 103.0f;
    const auto inset = (float)left + halfStroke;
    expectDraws (name, shape, {inset, inset, (float)w - 2.0f * inset, (float)w - 2.0f * inset}, halfStroke, ink);
}
} // namespace

// Every picture of a curve draws the curve of its preset's large chart: the window's preset buttons
// (grey and highlighted, as a page shows the applied one), the pages' own curve icons and the charts.
TEST (CurvePictures, EveryPictureOfACurveDrawsItsChartsCurve)
{
    const std::pair<Art, Shape> arts[] = {
        {Art::linearL, Shape::first},     {Art::softL, Shape::soft},      {Art::hardL, Shape::hard},
        {Art::fixedL, Shape::fixed},      {Art::customL, Shape::custom},  {Art::linearN, Shape::first},
        {Art::softN, Shape::soft},        {Art::hardN, Shape::hard},      {Art::fixedN, Shape::fixed},
        {Art::customN, Shape::custom},    {Art::normal, Shape::first},    {Art::normalLarge, Shape::first},
        {Art::grandPianoD, Shape::first}, {Art::orchestraD, Shape::soft}, {Art::synthD, Shape::hard},
        {Art::grandPianoH, Shape::first}, {Art::orcjestraH, Shape::soft}, {Art::synthesizerH, Shape::hard},
        {Art::fixesMaxH, Shape::fixed},
    };
    for (auto [art, shape] : arts)
        for (const bool chinese : {false, true})
        {
            expectIconDraws (VelocityCurvePictures::presetName (art, chinese), shape, 2.4f, grey);
            expectIconDraws (VelocityCurvePictures::presetName (art, chinese, cyan.getARGB()), shape, 2.4f, cyan);
        }

    // The Kestrel, Osprey and Pipit pages' icons, by the Kestrel's curve choice; the larger Kestrel's own
    // three.
    const Shape byChoice[] = {Shape::first, Shape::fixed, Shape::soft, Shape::hard, Shape::custom};
    for (int choice = 0; choice < 5; ++choice)
        for (const bool kestrelD : {false, true})
            for (const bool chinese : {false, true})
                expectIconDraws (KestrelPictures::velocityCurveName (choice, kestrelD, chinese), byChoice[choice], 2.2f,
                                 grey);

    using Chart = CurveChoice::Chart;
    const std::pair<Chart, Shape> charts[] = {{Chart::first, Shape::first},
                                              {Chart::soft, Shape::soft},
                                              {Chart::hard, Shape::hard},
                                              {Chart::fixed, Shape::fixed}};
    for (auto [chart, shape] : charts)
    {
        const auto name = VelocityCurvePictures::chartName (chart, orange.getARGB());
        const auto scale = (float)Pictures::get (name).getWidth() / 1200.0f;
        using namespace VelocityCurvePictures;
        expectDraws (name, shape,
                     juce::Rectangle<float>::leftTopRightBottom (plotLeft, plotTop, plotRight, plotBottom) * scale,
                     3.0f * scale, orange);
    }
}
