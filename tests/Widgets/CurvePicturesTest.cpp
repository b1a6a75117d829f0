#include "Curves/CurveShapes.h"
#include "Link/DeviceModel.h"
#include "Pictures/KestrelPictures.h"
#include "Pictures/PictureLibrary.h"
#include "Pictures/PipitPictures.h"
#include "Pictures/VelocityCurvePictures.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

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

// Each curve has the shape its pictures are described with, as velocities (0 at the bottom, 127 at the
// top) read from the graph's table at eleven columns evenly across it.
TEST (CurvePictures, EachCurveHasTheShapeItsPicturesAreDescribedWith)
{
    using Range = std::pair<int, int>;
    struct Expected
    {
        Shape shape;
        const char* description;
        std::array<Range, 11> velocities; // lowest and highest at 0 %, 10 %, ... 100 % of the width
        bool rising;                      // never falls
        bool waves;                       // falls and rises again over the first 80 %
    };
    const Range any{0, 127}, low{0, 35}, flat{0, 20}, level{40, 70}, high{85, 125}, top{100, 127}, mid{63, 64};
    const Expected expected[] = {
        {Shape::first,
         "Linear: stays low with small waves and rises steeply at the right end",
         {low, low, low, low, low, low, low, low, low, Range{0, 70}, top},
         false,
         true},
        {Shape::soft,
         "Soft L and its chart: nearly flat, turning up sharply only at the right edge",
         {flat, flat, flat, flat, flat, flat, flat, flat, flat, Range{0, 40}, top},
         true,
         false},
        {Shape::earlySoft,
         "Soft N: rises early, levels off and turns up at the right edge",
         {flat, Range{25, 75}, level, level, level, level, level, level, level, Range{40, 110}, top},
         true,
         false},
        {Shape::hard,
         "Hard L and its chart: rises quickly from the left, then more gently",
         {flat, Range{45, 100}, Range{60, 110}, Range{70, 120}, Range{70, 120}, high, high, high, high, high,
          Range{110, 127}},
         true,
         false},
        {Shape::straightHard,
         "Hard N: nearly a straight diagonal",
         {Range{0, 10}, Range{3, 23}, Range{15, 35}, Range{28, 48}, Range{41, 61}, Range{53, 73}, Range{66, 86},
          Range{79, 99}, Range{92, 112}, Range{104, 124}, Range{117, 127}},
         true,
         false},
        {Shape::fixed,
         "Fixed: a horizontal line at mid height",
         {mid, mid, mid, mid, mid, mid, mid, mid, mid, mid, mid},
         true,
         false},
        {Shape::custom,
         "Custom: S-shaped, flat at both ends and steep in between",
         {Range{0, 30}, Range{0, 30}, Range{0, 30}, any, any, Range{20, 100}, any, any, Range{90, 127}, Range{90, 127},
          Range{90, 127}},
         true,
         false},
    };
    for (auto& e : expected)
    {
        SCOPED_TRACE (e.description);
        const auto table = CurveGeometry::sampleTable (CurveShapes::pointsOf (e.shape));
        std::vector<int> velocity;
        for (int y : table)
            velocity.push_back (127 - y / 2);

        for (int k = 0; k <= 10; ++k)
        {
            const int v = velocity[(size_t)(k * 511 / 10)];
            EXPECT_GE (v, e.velocities[(size_t)k].first) << "at " << k * 10 << " %";
            EXPECT_LE (v, e.velocities[(size_t)k].second) << "at " << k * 10 << " %";
        }

        // A fall of one is the table's rounding; waves are turns of at least three.
        int highest = 0, falls = 0, turns = 0, direction = 0, anchor = velocity[0];
        for (size_t x = 0; x < velocity.size(); ++x)
        {
            const int v = velocity[x];
            highest = std::max (highest, v);
            falls += v < highest - 1 ? 1 : 0;
            if (x > velocity.size() * 8 / 10)
                continue;
            const int step = v > anchor + 2 ? 1 : v < anchor - 2 ? -1 : 0;
            if (step != 0)
            {
                turns += direction == -step ? 1 : 0;
                direction = step;
            }
            if (step != 0 || (direction > 0 && v > anchor) || (direction < 0 && v < anchor))
                anchor = v;
        }
        if (e.rising)
        {
            EXPECT_EQ (falls, 0);
        }
        if (e.waves)
        {
            EXPECT_GE (turns, 2);
        }
    }
}

// Every picture of a curve draws its preset's curve: the window's preset buttons (grey and highlighted,
// as a page shows the applied one), the pages' own curve icons and the charts. A preset's pictures draw
// its chart's curve, but for Soft N and Hard N, which have shapes of their own.
TEST (CurvePictures, EveryPictureOfACurveDrawsItsPresetsCurve)
{
    const std::pair<Art, Shape> arts[] = {
        {Art::linearL, Shape::first},     {Art::softL, Shape::soft},         {Art::hardL, Shape::hard},
        {Art::fixedL, Shape::fixed},      {Art::customL, Shape::custom},     {Art::linearN, Shape::first},
        {Art::softN, Shape::earlySoft},   {Art::hardN, Shape::straightHard}, {Art::fixedN, Shape::fixed},
        {Art::customN, Shape::custom},    {Art::normal, Shape::first},       {Art::normalLarge, Shape::first},
        {Art::grandPianoD, Shape::first}, {Art::orchestraD, Shape::soft},    {Art::synthD, Shape::hard},
        {Art::grandPianoH, Shape::first}, {Art::orcjestraH, Shape::soft},    {Art::synthesizerH, Shape::hard},
        {Art::fixesMaxH, Shape::fixed},
    };
    for (auto [art, shape] : arts)
        for (const bool chinese : {false, true})
        {
            expectIconDraws (VelocityCurvePictures::presetName (art, chinese), shape, 2.4f, grey);
            expectIconDraws (VelocityCurvePictures::presetName (art, chinese, cyan.getARGB()), shape, 2.4f, cyan);
        }

    // The Kestrel, Osprey and Pipit pages' icons (Normal, Fixed, Soft, Hard, Custom) draw the curve of the
    // window's picture of the same preset for the page's model: set N for the Kestrel A-C and the Osprey,
    // the larger Kestrel's own three (and set N's Fixed and Custom), set L for the Pipit.
    const int presetOfIcon[] = {1, 4, 2, 3, 5};
    struct IconSet
    {
        const char* page;
        CurveChoice::Model window;
        std::function<juce::String (int icon, bool chinese)> name;
        std::array<Shape, 5> shapes;
    };
    const IconSet iconSets[] = {
        {"Kestrel A-C",
         {DeviceModel::kestrel, nullptr},
         [] (int i, bool chinese) { return KestrelPictures::velocityCurveName (i, false, chinese); },
         {Shape::first, Shape::fixed, Shape::earlySoft, Shape::straightHard, Shape::custom}},
        {"Osprey",
         {DeviceModel::osprey, nullptr},
         [] (int i, bool chinese) { return KestrelPictures::velocityCurveName (i, false, chinese); },
         {Shape::first, Shape::fixed, Shape::earlySoft, Shape::straightHard, Shape::custom}},
        {"Kestrel D",
         {DeviceModel::kestrel, "6dbd"},
         [] (int i, bool chinese) { return KestrelPictures::velocityCurveName (i, true, chinese); },
         {Shape::first, Shape::fixed, Shape::soft, Shape::hard, Shape::custom}},
        {"Pipit",
         {DeviceModel::pipit, nullptr},
         [] (int i, bool chinese) { return PipitPictures::velocityCurveName (i, chinese); },
         {Shape::first, Shape::fixed, Shape::soft, Shape::hard, Shape::custom}},
    };
    const auto shapeOfArt = [&arts] (Art art)
    {
        for (auto [a, shape] : arts)
            if (a == art)
                return std::optional<Shape> (shape);
        return std::optional<Shape>();
    };
    // A sheet to look at: per page and language, the five icons beside the window's five pictures.
    constexpr int cellW = 120, cellH = 150;
    juce::Image sheet (juce::Image::ARGB, cellW * 10, cellH * (int)std::size (iconSets) * 2, true);
    juce::Graphics g (sheet);
    int row = 0;
    for (auto& set : iconSets)
        for (const bool chinese : {false, true})
        {
            for (int icon = 0; icon < 5; ++icon)
            {
                SCOPED_TRACE (juce::String (set.page) + " icon " + juce::String (icon) + (chinese ? " CN" : ""));
                const auto shape = set.shapes[(size_t)icon];
                const auto window = CurveChoice::presetPicture (set.window, presetOfIcon[icon], chinese);
                ASSERT_TRUE (window.has_value());
                EXPECT_EQ (shapeOfArt (window->art), shape) << "the window's picture draws another curve";
                expectIconDraws (set.name (icon, chinese), shape, 2.2f, grey);

                const auto placement = juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize;
                const auto cell = [&] (int column) {
                    return juce::Rectangle<float> ((float)(column * cellW), (float)(row * cellH), (float)cellW,
                                                   (float)cellH);
                };
                g.drawImage (Pictures::get (set.name (icon, chinese)), cell (icon).reduced (6.0f), placement);
                g.drawImage (Pictures::get (VelocityCurvePictures::presetName (window->art, chinese)),
                             cell (5 + icon).reduced (6.0f), placement);
            }
            ++row;
        }
    EXPECT_TRUE (saveTestPng (sheet, "CurveIcons.png"));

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
