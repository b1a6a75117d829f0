#include "KestrelPictures.h"
#include "PictureCatalogue.h"
#include "PictureDrawing.h"

#include "Widgets/EmbeddedTypeface.h"

#include <array>
#include <cmath>

namespace KestrelPictures
{
namespace
{
using Pictures::Language;

const juce::Colour kestrelOrange{0xffff7300}, frameWhite{0xffffffff};

struct Size
{
    int w, h;
};

struct PanelSpec
{
    const char* key;
    const char* englishTitle;
    const char* chineseTitle; // UTF-8
    Size highlightCN, highlightEN, normalCN, normalEN;
    // The panel's box on the page's design canvas: the page stretches the picture over it, so the
    // picture is drawn in these units and comes out undistorted there.
    float pageWidth, pageHeightEN, pageHeightCN;
    // Width of the title label the page lays over the title (English, Chinese); 0: the page shows the
    // picture's own title.
    float titleLabelEN, titleLabelCN;
    bool oneLanguage;
};

// clang-format off
const std::array<PanelSpec, panelCount> panels { {
    { "Xknob", "X KNOB", "X\xe6\x97\x8b\xe9\x92\xae", { 892, 568 }, { 892, 562 }, { 892, 568 }, { 892, 562 },
      220, 139, 140, 0, 0, false },
    { "Transport", "TRANSPORT", "\xe8\xb5\xb0\xe5\xb8\xa6\xe6\x8e\xa7\xe5\x88\xb6", { 1840, 580 }, { 1840, 580 },
      { 1840, 580 }, { 1840, 574 }, 495, 154, 154, 100, 72, false },
    { "AfterTouch", "AFTERTOUCH", "\xe8\xa7\xa6\xe5\x90\x8e", { 892, 568 }, { 892, 562 }, { 892, 568 },
      { 892, 562 }, 220, 170, 170, 126, 68, false },
    { "Knob", "KNOB", "\xe6\x97\x8b\xe9\x92\xae", { 1840, 580 }, { 1840, 580 }, { 1840, 580 }, { 1840, 574 },
      505, 155, 155, 53, 45, false },
    { "Button", "BUTTON", "\xe6\x8c\x89\xe9\x94\xae", { 1032, 290 }, { 1032, 287 }, { 1032, 290 }, { 1032, 287 },
      585, 180, 180, 77, 45, false },
    { "Fader", "FADER", "\xe6\x8e\xa8\xe5\xad\x90", { 782, 290 }, { 782, 287 }, { 782, 290 }, { 782, 287 },
      415, 180, 180, 68, 45, false },
    { "Global", "GLOBAL", "\xe5\x85\xa8\xe5\xb1\x80", { 892, 568 }, { 892, 562 }, { 892, 568 }, { 892, 562 },
      210, 174, 174, 82, 89, false },
    { "Keyboard", "KEYBOARD", "\xe9\x94\xae\xe7\x9b\x98", { 989, 232 }, { 989, 229 }, { 989, 232 }, { 989, 229 },
      503, 149, 150, 105, 45, false },
    { "Modulation", "MODULATION", "\xe8\xb0\x83\xe5\x88\xb6\xe8\xbd\xae", { 446, 284 }, { 446, 281 }, { 446, 284 },
      { 446, 281 }, 240, 148, 148, 134, 60, false },
    { "Xband", "X BAND", "X BAND", { 446, 281 }, { 446, 281 }, { 446, 281 }, { 446, 281 },
      270, 148, 148, 79, 79, true },
    { "Pad", "PAD", "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab", { 1858, 568 }, { 1858, 562 }, { 1858, 568 },
      { 1858, 562 }, 550, 170, 170, 45, 60, false },
    { "Pedals", "PEDALS", "\xe8\xb8\x8f\xe6\x9d\xbf", { 1859, 293 }, { 1859, 290 }, { 1859, 293 }, { 1859, 290 },
      1025, 170, 170, 75, 75, false },
    { "Split", "SPLIT", "\xe9\x94\xae\xe7\x9b\x98\xe5\x88\x86\xe5\x8c\xba", { 2678, 572 }, { 2674, 562 },
      { 2678, 572 }, { 2674, 562 }, 810, 174, 174, 63, 75, false },
    { "Arpeggiator", "ARPEGGIATOR", "\xe7\x90\xb6\xe9\x9f\xb3\xe5\x99\xa8", { 1859, 290 }, { 1859, 287 },
      { 1859, 290 }, { 1859, 287 }, 1025, 170, 170, 120, 73, false },
    { "PitchBend", "PITCH BEND RANGE", "\xe5\xbc\xaf\xe9\x9f\xb3\xe8\x8c\x83\xe5\x9b\xb4", { 892, 568 },
      { 892, 562 }, { 892, 568 }, { 892, 562 }, 220, 170, 170, 0, 0, false },
} };
// clang-format on

struct CurveSpec
{
    const char* englishName;
    const char* chineseName; // UTF-8
    Size english, chinese;
    CurveShapes::Shape shape; // the curve of the window's chart of the same preset
};

// clang-format off
const std::array<CurveSpec, 5> curves { {
    { "Normal", "\xe6\xa0\x87\xe5\x87\x86", { 103, 125 }, { 103, 136 }, CurveShapes::Shape::first },
    { "Fixed", "\xe5\x9b\xba\xe5\xae\x9a", { 103, 134 }, { 103, 128 }, CurveShapes::Shape::fixed },
    { "Soft", "\xe6\x9f\x94\xe5\x92\x8c", { 103, 134 }, { 103, 127 }, CurveShapes::Shape::soft },
    { "Hard", "\xe5\xbc\xba\xe5\x8a\xb2", { 103, 134 }, { 103, 128 }, CurveShapes::Shape::hard },
    { "Custom", "\xe8\x87\xaa\xe5\xae\x9a\xe4\xb9\x89", { 103, 133 }, { 103, 128 }, CurveShapes::Shape::custom },
} };
// clang-format on

// The larger model's own curves replace curves 0, 2 and 3.
// clang-format off
const std::array<CurveSpec, 5> largeModelCurves { {
    { "Grand Piano", "\xe5\xa4\xa7\xe9\x92\xa2\xe7\x90\xb4", { 206, 272 }, { 206, 284 }, CurveShapes::Shape::first },
    {},
    { "Orchestra", "\xe7\xae\xa1\xe5\xbc\xa6\xe4\xb9\x90", { 206, 273 }, { 206, 285 }, CurveShapes::Shape::soft },
    { "Synth", "\xe5\x90\x88\xe6\x88\x90\xe5\x99\xa8", { 205, 275 }, { 205, 285 }, CurveShapes::Shape::hard },
    {},
} };
// clang-format on

juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// A black panel with its frame broken at the top by the title between two outward arrow marks. The
// inside stays plain black: the page's widgets lie on it and must read at a glance. The title has the
// size of the page's section titles (a 22 pixel font); where the page lays its own title label over it,
// it is made to fit under that label.
void paintPanel (juce::Graphics& g, juce::Rectangle<float> area, const PanelSpec& spec, bool highlighted,
                 Language language)
{
    const bool chinese = language == Language::chinese && !spec.oneLanguage;
    const juce::Rectangle<float> page (spec.pageWidth, chinese ? spec.pageHeightCN : spec.pageHeightEN);
    g.addTransform (
        juce::AffineTransform::scale (area.getWidth() / page.getWidth(), area.getHeight() / page.getHeight())
            .translated (area.getX(), area.getY()));

    constexpr float line = 1.6f, corner = 8.0f, padding = 6.0f, arrow = 4.0f, titleFontHeight = 22.0f;
    const auto frame = page.reduced (line).withTop (7.5f);
    const auto colour = highlighted ? kestrelOrange : frameWhite;

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (frame, corner);

    // The page's label covers the picture's top 15 pixels and its own width less its borders.
    const auto title = chinese ? utf8 (spec.chineseTitle) : juce::String (spec.englishTitle);
    const auto label = chinese ? spec.titleLabelCN : spec.titleLabelEN;
    const auto textSpace = label > 0 ? label - 10.0f : frame.getWidth() - 2.0f * (corner + arrow + padding);
    // The letters as outlines: their ink, not their line box, is placed and measured.
    auto letters = [&] (float fontHeight)
    {
        juce::GlyphArrangement arrangement;
        arrangement.addFittedText (juce::Font (EmbeddedTypeface::get()).withHeight (fontHeight), title, 0, 0, textSpace,
                                   fontHeight, juce::Justification::centred, 1, 0.5f);
        juce::Path path;
        arrangement.createPath (path);
        return path;
    };
    auto glyphs = letters (titleFontHeight);
    constexpr float underLabel = 14.5f;
    if (label > 0 && glyphs.getBounds().getHeight() > underLabel)
        glyphs = letters (titleFontHeight * underLabel / glyphs.getBounds().getHeight());
    // The letters sit centred on the frame's top edge, never above the picture.
    auto text = glyphs.getBounds();
    glyphs.applyTransform (juce::AffineTransform::translation (
        frame.getCentreX() - text.getCentreX(), juce::jmax (frame.getY() - text.getCentreY(), 0.5f - text.getY())));
    text = glyphs.getBounds();
    const auto gap = juce::Rectangle<float> (text.getX() - padding, frame.getY() - arrow,
                                             text.getWidth() + 2.0f * padding, 2.0f * arrow);

    juce::Path outline;
    outline.addRoundedRectangle (frame, corner);
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path outsideGap;
        outsideGap.addRectangle (page.expanded (line));
        outsideGap.addRectangle (gap.expanded (arrow, 0));
        outsideGap.setUsingNonZeroWinding (false);
        g.reduceClipRegion (outsideGap);
        g.setColour (colour);
        g.strokePath (outline, juce::PathStrokeType (line));
    }

    PictureDrawing::gapArrows (g, gap.getX(), gap.getRight(), frame.getY(), arrow, colour);
    g.fillPath (glyphs);
}

// A small graph of the curve on a dark square with its name underneath.
void paintCurve (juce::Graphics& g, juce::Rectangle<float> area, const CurveSpec& spec, bool chinese)
{
    auto graph = area.removeFromTop (area.getWidth());
    const auto unit = area.getWidth() / 103.0f;
    g.setColour (juce::Colour (23, 23, 25));
    g.fillRoundedRectangle (graph, 6.0f * unit);

    auto plot = graph.reduced (10.0f * unit);
    g.setColour (juce::Colour (0xff34353a));
    for (int i = 0; i <= 4; ++i)
    {
        const auto x = plot.getX() + plot.getWidth() * (float)i / 4.0f;
        const auto y = plot.getY() + plot.getHeight() * (float)i / 4.0f;
        g.drawLine (x, plot.getY(), x, plot.getBottom(), 0.8f * unit);
        g.drawLine (plot.getX(), y, plot.getRight(), y, 0.8f * unit);
    }

    g.setColour (juce::Colour (162, 162, 162));
    g.strokePath (PictureDrawing::curvePath (spec.shape, plot),
                  juce::PathStrokeType (2.2f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto name = chinese ? utf8 (spec.chineseName) : juce::String (spec.englishName);
    PictureDrawing::caption (g,
                             area.withSizeKeepingCentre (area.getWidth(), juce::jmin (area.getHeight(), 20.0f * unit)),
                             name, juce::Colour (162, 162, 162));
}

juce::String curveKey (int choice, bool kestrelD, bool chinese)
{
    return "Kestrel_Curve" + juce::String (choice) + (kestrelD ? "_D" : "") + (chinese ? "_CN" : "");
}

bool hasLargeModelCurve (int choice)
{
    return choice == 0 || choice == 2 || choice == 3;
}
} // namespace

juce::String panelName (Panel panel, bool highlighted, bool chinese)
{
    const auto& spec = panels[(size_t)panel];
    return juce::String ("Kestrel_") + spec.key + (highlighted ? "_Highlight" : "_Normal") +
           (chinese && !spec.oneLanguage ? "_CN" : "");
}

juce::String backgroundName()
{
    return "Kestrel_Background";
}
juce::String boxName()
{
    return "Kestrel_Box";
}
juce::String addButtonName()
{
    return "Kestrel_Add";
}
juce::String delButtonName()
{
    return "Kestrel_Del";
}

juce::String velocityCurveName (int choice, bool kestrelD, bool chinese)
{
    if (choice < 0 || choice >= (int)curves.size())
        return {};
    return curveKey (choice, kestrelD && hasLargeModelCurve (choice), chinese);
}
} // namespace KestrelPictures

namespace Pictures
{
void addKestrelPictures (Catalogue& c)
{
    using namespace KestrelPictures;

    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        for (const bool highlighted : {false, true})
        {
            for (const bool chinese : {false, true})
            {
                if (spec.oneLanguage && chinese)
                    continue;
                const auto size = highlighted ? (chinese ? spec.highlightCN : spec.highlightEN)
                                              : (chinese ? spec.normalCN : spec.normalEN);
                const auto language = chinese ? Language::chinese : Language::english;
                c.addPlain (panelName ((Panel)i, highlighted, chinese), size.w, size.h,
                            [&spec, highlighted, language] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                            { paintPanel (g, area, spec, highlighted, language); });
            }
        }
    }

    c.addPlain (backgroundName(), 1859, 661,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                {
                    g.setColour (juce::Colours::black);
                    g.fillRect (area);
                    PictureDrawing::dashedBox (g, area, 1859.0f / 1025.0f);
                });
    c.addPlain (boxName(), 265, 128,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                {
                    g.setColour (juce::Colours::black);
                    g.fillRect (area);
                    PictureDrawing::dashedBox (g, area, 265.0f / 160.0f);
                });
    c.add (addButtonName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, true, kestrelOrange, 0.3f); });
    c.add (delButtonName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, false, kestrelOrange, 0.3f); });

    for (int choice = 0; choice < (int)curves.size(); ++choice)
    {
        for (const bool large : {false, true})
        {
            if (large && !hasLargeModelCurve (choice))
                continue;
            const auto& spec = large ? largeModelCurves[(size_t)choice] : curves[(size_t)choice];
            for (const bool chinese : {false, true})
            {
                const auto size = chinese ? spec.chinese : spec.english;
                c.add (curveKey (choice, large, chinese), size.w, size.h,
                       [&spec, chinese] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                       { paintCurve (g, area, spec, chinese); });
            }
        }
    }
}
} // namespace Pictures
