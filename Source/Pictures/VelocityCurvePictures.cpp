/*
 * Registers the velocity-curve window's pictures, a small preset picture for each art and a large
 * chart for each chart kind, and builds the names they are found by. Each preset is a graph of its
 * curve on a dark rounded square with a caption fitted under it, drawn once in grey and once in
 * each highlight colour, in English and in Chinese. Each chart draws a grid, a frame and axis
 * labels laid out in 1200 x 720 coordinates scaled to its drawn width, and its curve in a
 * highlight colour. The empty chart has no curve and gets only one entry. The registering loops
 * name every entry with presetName and chartName.
 */
#include "VelocityCurvePictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"

#include "Widgets/EmbeddedTypeface.h"

#include <array>
#include <optional>

namespace VelocityCurvePictures
{
namespace
{
using Art = CurveChoice::Art;
using Chart = CurveChoice::Chart;
using Pictures::Language;

const juce::Colour ground{23, 23, 25}, grey{162, 162, 162}, gridLine{0xff2c2d31}, frameLine{0xff5c5d62};
// Each highlight gives every preset and every shaped chart one more entry, named with the colour's
// lowercase hex through colourKey.
constexpr std::array<juce::uint32, 3> highlights{0xffde7200, 0xff00eaff, 0xffee5712};

using CurveShapes::Shape;

struct ArtSpec
{
    Art art;
    const char* key;
    const char* english;
    const char* chinese; // UTF-8
    // paintPreset takes a width of 103 as one unit, so the 206-wide arts are drawn at twice the
    // scale.
    int width, height;
    Shape shape; // the preset's own curve
};

// clang-format off
const std::array<ArtSpec, CurveChoice::artCount> arts { {
    { Art::linearL,      "LinearL",      "Linear",      "\xe6\xa0\x87\xe5\x87\x86\xe6\x9b\xb2\xe7\xba\xbf",    103, 134, Shape::first },
    { Art::softL,        "SoftL",        "Soft",        "\xe8\xbd\xbb\xe6\x9f\x94\xe6\x9b\xb2\xe7\xba\xbf",    103, 134, Shape::soft },
    { Art::hardL,        "HardL",        "Hard",        "\xe5\x81\x8f\xe9\x87\x8d\xe6\x9b\xb2\xe7\xba\xbf",    103, 134, Shape::hard },
    { Art::fixedL,       "FixedL",       "Fixed",       "\xe5\x9b\xba\xe5\xae\x9a\xe5\x8a\x9b\xe5\xba\xa6",    103, 134, Shape::fixed },
    { Art::customL,      "CustomL",      "Custom",      "\xe8\x87\xaa\xe5\xae\x9a\xe4\xb9\x89\xe6\x9b\xb2\xe7\xba\xbf", 103, 134, Shape::custom },
    { Art::linearN,      "LinearN",      "Linear",      "\xe6\xa0\x87\xe5\x87\x86\xe6\x9b\xb2\xe7\xba\xbf",    103, 128, Shape::first },
    { Art::softN,        "SoftN",        "Soft",        "\xe8\xbd\xbb\xe6\x9f\x94\xe6\x9b\xb2\xe7\xba\xbf",    103, 128, Shape::earlySoft },
    { Art::hardN,        "HardN",        "Hard",        "\xe5\x81\x8f\xe9\x87\x8d\xe6\x9b\xb2\xe7\xba\xbf",    103, 128, Shape::straightHard },
    { Art::fixedN,       "FixedN",       "Fixed",       "\xe5\x9b\xba\xe5\xae\x9a\xe5\x8a\x9b\xe5\xba\xa6",    103, 128, Shape::fixed },
    { Art::customN,      "CustomN",      "Custom",      "\xe8\x87\xaa\xe5\xae\x9a\xe4\xb9\x89\xe6\x9b\xb2\xe7\xba\xbf", 103, 128, Shape::custom },
    { Art::normal,       "Normal",       "Normal",      "\xe6\xa0\x87\xe5\x87\x86\xe6\x9b\xb2\xe7\xba\xbf",    103, 125, Shape::first },
    { Art::normalLarge,  "NormalLarge",  "Normal",      "\xe6\xa0\x87\xe5\x87\x86\xe6\x9b\xb2\xe7\xba\xbf",    206, 250, Shape::first },
    { Art::grandPianoD,  "GrandPianoD",  "Grand Piano", "\xe5\xa4\xa7\xe9\x92\xa2\xe7\x90\xb4",                206, 272, Shape::first },
    { Art::orchestraD,   "OrchestraD",   "Orchestra",   "\xe7\xae\xa1\xe5\xbc\xa6\xe4\xb9\x90",                206, 272, Shape::soft },
    { Art::synthD,       "SynthD",       "Synth",       "\xe5\x90\x88\xe6\x88\x90\xe5\x99\xa8",                206, 272, Shape::hard },
    { Art::grandPianoH,  "GrandPianoH",  "Grand Piano", "\xe5\xa4\xa7\xe9\x92\xa2\xe7\x90\xb4",                103, 134, Shape::first },
    { Art::orcjestraH,   "OrcjestraH",   "Orcjestra",   "\xe7\xae\xa1\xe5\xbc\xa6\xe4\xb9\x90",                103, 134, Shape::soft },
    { Art::synthesizerH, "SynthesizerH", "Synthesizer", "\xe5\x90\x88\xe6\x88\x90\xe5\x99\xa8",                103, 134, Shape::hard },
    { Art::fixesMaxH,    "FixesMaxH",    "Fixes Max",   "\xe5\x9b\xba\xe5\xae\x9a\xe5\x8a\x9b\xe5\xba\xa6",    103, 134, Shape::fixed },
} };
// clang-format on

const ArtSpec& specOf (Art art)
{
    // A linear search of the table; an art missing from it falls back to the first row.
    for (auto& a : arts)
        if (a.art == art)
            return a;

    return arts.front();
}

struct ChartSpec
{
    Chart chart;
    const char* key;
    int width, height;
    std::optional<Shape> shape; // none for the empty chart
};

// The fixed chart is half size: paintChart scales by width / 1200, which gives 0.5 for it.
const std::array<ChartSpec, 5> charts{{
    {Chart::first, "First", 1200, 720, Shape::first},
    {Chart::soft, "Soft", 1200, 720, Shape::soft},
    {Chart::hard, "Hard", 1200, 720, Shape::hard},
    {Chart::fixed, "Fixed", 600, 360, Shape::fixed},
    {Chart::empty, "Empty", 1200, 720, std::nullopt},
}};

juce::String colourKey (juce::uint32 argb)
{
    // e.g. 0xffde7200 gives "ffde7200".
    return juce::String::toHexString ((juce::int64)argb).toLowerCase();
}

// A small graph of the preset's curve on a dark square, its caption underneath.
void paintPreset (juce::Graphics& g, juce::Rectangle<float> area, const ArtSpec& spec, bool chinese, juce::Colour ink)
{
    const auto unit = area.getWidth() / 103.0f;
    // Takes a width-sized square off the top and leaves the caption strip in area, e.g. 103 x 134
    // leaves a 103 x 31 strip and 206 x 250 leaves a 206 x 44 one.
    auto square = area.removeFromTop (area.getWidth());
    g.setColour (ground);
    g.fillRoundedRectangle (square, 5.0f * unit);

    // The plot sits 11 units inside the square, and the grid and the curve both use it.
    const auto plot = square.reduced (11.0f * unit);
    g.setColour (gridLine);

    // Five lines each way, at the quarters, edges included.
    for (int i = 0; i <= 4; ++i)
    {
        const auto f = (float)i / 4.0f;
        g.drawLine (plot.getX() + plot.getWidth() * f, plot.getY(), plot.getX() + plot.getWidth() * f, plot.getBottom(),
                    0.8f * unit);
        g.drawLine (plot.getX(), plot.getY() + plot.getHeight() * f, plot.getRight(),
                    plot.getY() + plot.getHeight() * f, 0.8f * unit);
    }

    g.setColour (ink);
    g.strokePath (PictureDrawing::curvePath (spec.shape, plot),
                  juce::PathStrokeType (2.4f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The caption as large as the strip under the graph and the picture's width let it be: the
    // picture is shown smaller than drawn, and a squeezed caption would not be read.
    const auto text = chinese ? juce::String::fromUTF8 (spec.chinese) : juce::String (spec.english);
    juce::Font font (EmbeddedTypeface::get());
    font.setHeight (100.0f);
    // Floored at 1 so that an empty caption cannot divide by zero.
    const auto widthAtHundred = juce::jmax (1.0f, font.getStringWidthFloat (text));
    // Text width grows in step with font height, so this height makes the caption 94% of the
    // width, e.g. text 300 wide at height 100 in a 103-wide strip gives 100 × 103 × 0.94 / 300 ≈
    // 32.3.
    const auto fittingFont = 100.0f * area.getWidth() * 0.94f / widthAtHundred;
    // The smallest of the strip's height, 24 units and the fitted height over 0.8 is used; with
    // the numbers above, min(31, 24, 40.4) = 24.
    const auto lineHeight = juce::jmin (area.getHeight(), 24.0f * unit, fittingFont / 0.8f);
    // The caption's line keeps the full width and is centred vertically in the strip.
    PictureDrawing::caption (g, area.withSizeKeepingCentre (area.getWidth(), lineHeight), text, ink);
}

// The dark chart with its grid, frame and axis labels; the graph of the window lies over its plot area.
void paintChart (juce::Graphics& g, juce::Rectangle<float> area, const ChartSpec& spec, juce::Colour ink)
{
    // Chart pixels per coordinate of the 1200 x 720 layout that the plot constants are given in.
    const auto scale = area.getWidth() / 1200.0f;
    g.setColour (ground);
    g.fillRect (area);

    const juce::Rectangle<float> plot{plotLeft * scale, plotTop * scale, (plotRight - plotLeft) * scale,
                                      (plotBottom - plotTop) * scale};
    // Maps input 0-256 left to right and velocity 0-127 bottom to top, e.g. velocity 127 lands on
    // the plot's top edge.
    const auto input = [&plot] (float v) { return plot.getX() + plot.getWidth() * v / 256.0f; };
    const auto velocity = [&plot] (float v) { return plot.getBottom() - plot.getHeight() * v / 127.0f; };

    // A fine grid every 10 input steps and every 10 velocity steps.
    g.setColour (gridLine);

    // Lines run at 10 to 250 and at 10 to 120 only, leaving the plot's edges to the frame.
    for (int v = 10; v < 256; v += 10)
        g.drawVerticalLine (juce::roundToInt (input ((float)v)), plot.getY(), plot.getBottom());

    for (int v = 10; v < 127; v += 10)
        g.drawHorizontalLine (juce::roundToInt (velocity ((float)v)), plot.getX(), plot.getRight());

    g.setColour (frameLine);
    // At least one pixel wide, so the half-size chart's frame still shows.
    g.drawRect (plot, juce::jmax (1.0f, 2.0f * scale));

    const auto labelHeight = 30.0f * scale;
    juce::Font font (EmbeddedTypeface::get());
    font.setHeight (labelHeight);
    g.setFont (font);
    g.setColour (grey);

    // Each x label is centred in an 80-unit box just below the plot.
    auto xLabel = [&] (int v)
    {
        const auto x = input ((float)v);
        g.drawText (
            juce::String (v),
            juce::Rectangle<float> (x - 40.0f * scale, plot.getBottom() + 10.0f * scale, 80.0f * scale, labelHeight),
            juce::Justification::centred);
    };
    // Each y label is right-aligned in a 66-unit box that ends 12 units left of the plot.
    auto yLabel = [&] (int v)
    {
        const auto y = velocity ((float)v);
        g.drawText (
            juce::String (v),
            juce::Rectangle<float> (plot.getX() - 78.0f * scale, y - labelHeight * 0.5f, 66.0f * scale, labelHeight),
            juce::Justification::centredRight);
    };

    // Labels fall every 20, then one more at each axis end, 256 here and 127 below, since neither
    // falls on the step.
    for (int v = 0; v <= 240; v += 20)
        xLabel (v);
    xLabel (256);

    for (int v = 0; v <= 120; v += 20)
        yLabel (v);
    yLabel (127);

    // Only the empty chart lacks a shape, so it is the only chart drawn without a curve.
    if (spec.shape.has_value())
    {
        g.setColour (ink);
        g.strokePath (PictureDrawing::curvePath (*spec.shape, plot),
                      juce::PathStrokeType (6.0f * scale, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}
} // namespace

juce::String presetName (Art art, bool chinese, juce::uint32 highlight)
{
    // e.g. Art::softN, Chinese and 0xff00eaff give "VelocityCurve_SoftN_CN_ff00eaff"; a zero
    // highlight adds no colour suffix.
    return "VelocityCurve_" + juce::String (specOf (art).key) + (chinese ? "_CN" : "") +
           (highlight != 0 ? "_" + colourKey (highlight) : juce::String());
}

Shape shapeOf (Art art)
{
    return specOf (art).shape;
}

juce::String chartName (Chart chart, juce::uint32 colour)
{
    // The colour is appended only for a chart with a curve, so the empty chart has the same name
    // for any colour; a chart not in the table gets an empty name.
    for (auto& c : charts)
        if (c.chart == chart)
            return "VelocityCurve_Chart" + juce::String (c.key) +
                   (c.shape.has_value() ? "_" + colourKey (colour) : juce::String());

    return {};
}
} // namespace VelocityCurvePictures

namespace Pictures
{
void addVelocityCurvePictures (Catalogue& c)
{
    using namespace VelocityCurvePictures;

    // Each art gets eight entries: for each language, one grey and one per highlight colour.
    for (auto& spec : arts)
    {
        for (const bool chinese : {false, true})
        {
            // The grey entry passes no highlight, so its name has no colour suffix; the Language
            // argument is ignored and the captured flag picks the caption.
            c.add (presetName (spec.art, chinese), spec.width, spec.height,
                   [&spec, chinese] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                   { paintPreset (g, area, spec, chinese, grey); });

            for (auto colour : highlights)
                c.add (presetName (spec.art, chinese, colour), spec.width, spec.height,
                       [&spec, chinese, colour] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                       { paintPreset (g, area, spec, chinese, juce::Colour (colour)); });
        }
    }

    for (auto& spec : charts)
    {
        // The empty chart gets a single grey entry, and chartName ignores the 0 colour for it.
        if (!spec.shape.has_value())
        {
            c.add (chartName (spec.chart, 0), spec.width, spec.height,
                   [&spec] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                   { paintChart (g, area, spec, grey); });
            continue;
        }

        // Each shaped chart gets one entry per highlight colour and no grey entry.
        for (auto colour : highlights)
            c.add (chartName (spec.chart, colour), spec.width, spec.height,
                   [&spec, colour] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                   { paintChart (g, area, spec, juce::Colour (colour)); });
    }
}
} // namespace Pictures
