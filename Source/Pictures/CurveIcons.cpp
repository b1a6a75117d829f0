/*
 * Registers velocity-curve icons for three sets, each icon painting the curve shape taken from the
 * velocity-curve window's preset picture, with a caption underneath. Tables give each icon an
 * English caption, a UTF-8 Chinese caption, a size for each language and the preset number. An
 * entry with preset 0 is an empty slot, which both registration and name skip. name builds the
 * same catalogue key that registration passes to add, so a page asking for an icon by set, index
 * and language gets the registered picture's key.
 */
#include "CurveIcons.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"
#include "VelocityCurvePictures.h"

#include "Link/DeviceModel.h"

#include <array>

namespace CurveIcons
{
namespace
{
using Pictures::Language;

struct Size
{
    int w, h;
};

struct IconSpec
{
    const char* englishName = nullptr;
    const char* chineseName = nullptr; // UTF-8
    Size english{}, chinese{};
    int preset = 0; // the window's preset button (1-5) whose picture's curve the icon draws
};

// clang-format off
const std::array<IconSpec, 5> icons { {
    { "Normal", "\xe6\xa0\x87\xe5\x87\x86", { 103, 125 }, { 103, 136 }, 1 },
    { "Fixed", "\xe5\x9b\xba\xe5\xae\x9a", { 103, 134 }, { 103, 128 }, 4 },
    { "Soft", "\xe6\x9f\x94\xe5\x92\x8c", { 103, 134 }, { 103, 127 }, 2 },
    { "Hard", "\xe5\xbc\xba\xe5\x8a\xb2", { 103, 134 }, { 103, 128 }, 3 },
    { "Custom", "\xe8\x87\xaa\xe5\xae\x9a\xe4\xb9\x89", { 103, 133 }, { 103, 128 }, 5 },
} };

// The larger Kestrel's own icons replace icons 0, 2 and 3.
const std::array<IconSpec, 5> largeIcons { {
    { "Grand Piano", "\xe5\xa4\xa7\xe9\x92\xa2\xe7\x90\xb4", { 206, 272 }, { 206, 284 }, 1 },
    {},
    { "Orchestra", "\xe7\xae\xa1\xe5\xbc\xa6\xe4\xb9\x90", { 206, 273 }, { 206, 285 }, 2 },
    { "Synth", "\xe5\x90\x88\xe6\x88\x90\xe5\x99\xa8", { 205, 275 }, { 205, 285 }, 3 },
    {},
} };
// clang-format on

struct SetSpec
{
    Set set;
    const char* key;
    const char* suffix;
    CurveChoice::Model window; // the model whose window pictures the icons follow
    const std::array<IconSpec, 5>& icons;
};

// kestrelD shares kestrel's key but adds the _D suffix and follows the window pictures of variant
// 6dbd, so its names never clash with kestrel's. For example, icon 2 in Chinese becomes
// Kestrel_Curve2_D_CN.
const std::array<SetSpec, 3> sets{{
    {Set::kestrel, "Kestrel_Curve", "", {DeviceModel::kestrel, nullptr}, icons},
    {Set::kestrelD, "Kestrel_Curve", "_D", {DeviceModel::kestrel, "6dbd"}, largeIcons},
    {Set::pipit, "Pipit_Curve", "", {DeviceModel::pipit, nullptr}, icons},
}};

// An unlisted Set falls back to the first entry, so the lookup always returns a spec.
const SetSpec& specOf (Set set)
{
    for (auto& s : sets)
        if (s.set == set)
            return s;
    return sets.front();
}

// A small graph of the curve on a dark square with its name underneath.
void paintIcon (juce::Graphics& g, juce::Rectangle<float> area, CurveShapes::Shape shape, const juce::String& name)
{
    // The graph is a square as wide as the icon, cut from its top, and the rest of the area is
    // left for the caption. unit scales every length to a design width of 103, so the 206-wide
    // icons draw with doubled strokes, corner radius and grid inset.
    auto graph = area.removeFromTop (area.getWidth());
    const auto unit = area.getWidth() / 103.0f;
    g.setColour (juce::Colour (23, 23, 25));
    g.fillRoundedRectangle (graph, 6.0f * unit);

    auto plot = graph.reduced (10.0f * unit);
    g.setColour (juce::Colour (0xff34353a));
    // Five lines each way, edges included, divide the plot into a 4 by 4 grid.
    for (int i = 0; i <= 4; ++i)
    {
        const auto x = plot.getX() + plot.getWidth() * (float)i / 4.0f;
        const auto y = plot.getY() + plot.getHeight() * (float)i / 4.0f;
        g.drawLine (x, plot.getY(), x, plot.getBottom(), 0.8f * unit);
        g.drawLine (plot.getX(), y, plot.getRight(), y, 0.8f * unit);
    }

    g.setColour (juce::Colour (162, 162, 162));
    g.strokePath (PictureDrawing::curvePath (shape, plot),
                  juce::PathStrokeType (2.2f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The caption box is at most 20 units tall, centred in the space left below the graph.
    PictureDrawing::caption (g,
                             area.withSizeKeepingCentre (area.getWidth(), juce::jmin (area.getHeight(), 20.0f * unit)),
                             name, juce::Colour (162, 162, 162));
}
} // namespace

juce::String name (Set set, int icon, bool chinese)
{
    const auto& s = specOf (set);
    // An index out of range or an empty slot gives an empty name. For example, kestrelD icon 1
    // returns empty because its slot has preset 0.
    if (!juce::isPositiveAndBelow (icon, (int)s.icons.size()) || s.icons[(size_t)icon].preset == 0)
        return {};
    return s.key + juce::String (icon) + s.suffix + (chinese ? "_CN" : "");
}
} // namespace CurveIcons

namespace Pictures
{
void addCurveIcons (Catalogue& c)
{
    using namespace CurveIcons;

    for (auto& set : sets)
        for (int icon = 0; icon < (int)set.icons.size(); ++icon)
            for (const bool chinese : {false, true})
            {
                const auto& spec = set.icons[(size_t)icon];
                if (spec.preset == 0)
                    continue;
                // In debug builds the assertion flags a preset that has no window picture. Release
                // builds skip that icon instead.
                const auto picture = CurveChoice::presetPicture (set.window, spec.preset, chinese);
                jassert (picture.has_value());
                if (!picture.has_value())
                    continue;

                // Only the curve shape is taken from the preset picture. The shape and the caption
                // are captured by value into the painter.
                const auto shape = VelocityCurvePictures::shapeOf (picture->art);
                const auto caption = chinese ? juce::String::fromUTF8 (spec.chineseName) : spec.englishName;
                const auto size = chinese ? spec.chinese : spec.english;
                c.add (name (set.set, icon, chinese), size.w, size.h,
                       [shape, caption] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                       { paintIcon (g, area, shape, caption); });
            }
}
} // namespace Pictures
