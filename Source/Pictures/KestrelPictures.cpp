/*
 * Registers the Kestrel page's pictures: a framed panel for each section, in normal and
 * highlighted colour and in English and Chinese, plus a background, a dashed box and add and
 * delete buttons. Each panel's sizes, page box and titles come from one row of the panels table,
 * indexed by the Panel value. paintPanel scales the picture onto the panel's page box so it can
 * draw in page units, fits the title, then breaks the frame around the title. The name functions
 * give the catalogue keys that the registration uses.
 */
#include "KestrelPictures.h"
#include "CurveIcons.h"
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

// key builds the picture name, and the four sizes are the picture's pixel size for each highlight
// state and language. oneLanguage gives the panel English pictures only.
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
    // A one-language panel always uses its English title and English page height, even when the
    // Chinese language is asked for.
    const bool chinese = language == Language::chinese && !spec.oneLanguage;
    const juce::Rectangle<float> page (spec.pageWidth, chinese ? spec.pageHeightCN : spec.pageHeightEN);
    // Scales the page box onto the picture. For Xknob in English, 892 by 562 pixels over 220 by
    // 139 units gives about 4.05 in both directions, so everything below is drawn in page units.
    g.addTransform (
        juce::AffineTransform::scale (area.getWidth() / page.getWidth(), area.getHeight() / page.getHeight())
            .translated (area.getX(), area.getY()));

    constexpr float line = 1.6f, corner = 8.0f, padding = 6.0f, arrow = 4.0f, titleFontHeight = 22.0f;
    // The frame is inset by the stroke width, and its top is moved down to 7.5. This leaves a band
    // above it for the title, which is centred on the frame's top edge.
    const auto frame = page.reduced (line).withTop (7.5f);
    const auto colour = highlighted ? kestrelOrange : frameWhite;

    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (frame, corner);

    // The page's label covers the picture's top 15 pixels and its own width less its borders.
    const auto title = chinese ? utf8 (spec.chineseTitle) : juce::String (spec.englishTitle);
    const auto label = chinese ? spec.titleLabelCN : spec.titleLabelEN;
    // With a page label, the text must fit under the label less 10 units of borders (Transport in
    // English: 100 gives 90). Without a label, it spans the frame less the corner, arrow and
    // padding on each side, 36 units in all (Xknob: 216.8 - 36 = 180.8).
    const auto textSpace = label > 0 ? label - 10.0f : frame.getWidth() - 2.0f * (corner + arrow + padding);
    // The letters as outlines: their ink, not their line box, is placed and measured.
    auto letters = [&] (float fontHeight)
    {
        juce::GlyphArrangement arrangement;
        // Fits the title on one line into a textSpace-wide, fontHeight-high box, centred, letting
        // it be squeezed down to half its width.
        arrangement.addFittedText (juce::Font (EmbeddedTypeface::get()).withHeight (fontHeight), title, 0, 0, textSpace,
                                   fontHeight, juce::Justification::centred, 1, 0.5f);
        juce::Path path;
        arrangement.createPath (path);
        return path;
    };
    auto glyphs = letters (titleFontHeight);
    constexpr float underLabel = 14.5f;
    // Under a label, the ink may be at most 14.5 units tall. A taller title is rebuilt at a
    // proportionally smaller font: ink 16 units tall gives 22 × 14.5 / 16 ≈ 19.9.
    if (label > 0 && glyphs.getBounds().getHeight() > underLabel)
        glyphs = letters (titleFontHeight * underLabel / glyphs.getBounds().getHeight());
    // The letters sit centred on the frame's top edge, never above the picture.
    auto text = glyphs.getBounds();
    // Centres the ink horizontally on the frame and vertically on the frame's top edge. If that
    // would put the ink's top above 0.5, it is pushed down to start at 0.5; for example, 14.5
    // units of ink centred on 7.5 would start at 0.25.
    glyphs.applyTransform (juce::AffineTransform::translation (
        frame.getCentreX() - text.getCentreX(), juce::jmax (frame.getY() - text.getCentreY(), 0.5f - text.getY())));
    // Bounds are read again after the move, so gap is built from the placed ink.
    text = glyphs.getBounds();
    // The gap covers the text plus padding on each side, and reaches arrow units above and below
    // the frame's top edge.
    const auto gap = juce::Rectangle<float> (text.getX() - padding, frame.getY() - arrow,
                                             text.getWidth() + 2.0f * padding, 2.0f * arrow);

    juce::Path outline;
    outline.addRoundedRectangle (frame, corner);
    {
        // The saved state is restored when this block ends, so the arrows and letters drawn
        // afterwards are not clipped by the gap.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path outsideGap;
        outsideGap.addRectangle (page.expanded (line));
        outsideGap.addRectangle (gap.expanded (arrow, 0));
        // With even-odd filling, the gap rectangle (widened by arrow on each side) becomes a hole
        // in the page-sized region. The outline is therefore cut away only where the title and
        // arrows go.
        outsideGap.setUsingNonZeroWinding (false);
        g.reduceClipRegion (outsideGap);
        g.setColour (colour);
        g.strokePath (outline, juce::PathStrokeType (line));
    }

    PictureDrawing::gapArrows (g, gap.getX(), gap.getRight(), frame.getY(), arrow, colour);
    g.fillPath (glyphs);
}

} // namespace

juce::String panelName (Panel panel, bool highlighted, bool chinese)
{
    const auto& spec = panels[(size_t)panel];
    // Gives names such as "Kestrel_Xknob_Highlight_CN". One-language panels never get "_CN", which
    // matches the names addKestrelPictures registers.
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
    using CurveIcons::Set;
    // For the Kestrel D, the kestrelD icon set is tried first. The plain Kestrel set is used
    // whenever the first lookup gives an empty name.
    const auto large = kestrelD ? CurveIcons::name (Set::kestrelD, choice, chinese) : juce::String();
    return large.isNotEmpty() ? large : CurveIcons::name (Set::kestrel, choice, chinese);
}
} // namespace KestrelPictures

namespace Pictures
{
void addKestrelPictures (Catalogue& c)
{
    using namespace KestrelPictures;

    // Each panel gets four pictures (normal and highlighted, English and Chinese). One-language
    // panels skip Chinese and get two, so the table as given yields 58 panel pictures.
    for (int i = 0; i < panelCount; ++i)
    {
        const auto& spec = panels[(size_t)i];
        for (const bool highlighted : {false, true})
        {
            for (const bool chinese : {false, true})
            {
                // Skipping Chinese here, together with panelName dropping "_CN", keeps every
                // lookup of a one-language panel on its English pictures.
                if (spec.oneLanguage && chinese)
                    continue;
                const auto size = highlighted ? (chinese ? spec.highlightCN : spec.highlightEN)
                                              : (chinese ? spec.normalCN : spec.normalEN);
                const auto language = chinese ? Language::chinese : Language::english;
                // The lambda keeps a reference into the static panels table, which outlives the
                // catalogue entry. The language is fixed per picture, and the catalogue's Language
                // argument is ignored.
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
                    // 1859 / 1025 is the same ratio as the Pedals and Arpeggiator rows' pixel
                    // width over their page width.
                    PictureDrawing::dashedBox (g, area, 1859.0f / 1025.0f);
                });
    c.addPlain (boxName(), 265, 128,
                [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
                {
                    g.setColour (juce::Colours::black);
                    g.fillRect (area);
                    PictureDrawing::dashedBox (g, area, 265.0f / 160.0f);
                });
    // The add and delete buttons share one size, colour and last argument, and differ only in the
    // true or false flag passed to stepButton.
    c.add (addButtonName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, true, kestrelOrange, 0.3f); });
    c.add (delButtonName(), 180, 180,
           [] (juce::Graphics& g, juce::Rectangle<float> area, Language)
           { PictureDrawing::stepButton (g, area, false, kestrelOrange, 0.3f); });
}
} // namespace Pictures
