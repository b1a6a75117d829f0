/*
 * Checks that EmbeddedTypeface::get() gives the same typeface that JUCE's own loader builds from
 * the same embedded font bytes. The name, ascent and descent must match. For each sample text, the
 * string width, the glyph offsets and every glyph's outline must match as well, so that shaping
 * and drawing follow the loader's result exactly.
 */
#include "Widgets/EmbeddedTypeface.h"

#include <KorvalisAssets.h>
#include <gtest/gtest.h>

// The program reads its font in place; texts must come out as the framework's own loader makes them.
TEST (EmbeddedTypeface, ShapesAndMeasuresTextAsTheFrameworksLoader)
{
    const auto ours = EmbeddedTypeface::get();
    const auto reference = juce::Typeface::createSystemTypefaceFor (KorvalisAssets::EmbeddedTypeface_ttc,
                                                                    (size_t)KorvalisAssets::EmbeddedTypeface_ttcSize);
    ASSERT_NE (ours, nullptr);
    ASSERT_NE (reference, nullptr);
    EXPECT_EQ (ours->getName(), reference->getName());
    EXPECT_FLOAT_EQ (ours->getAscent(), reference->getAscent());
    EXPECT_FLOAT_EQ (ours->getDescent(), reference->getDescent());

    // The samples mix kerning pairs, an apostrophe, symbols, digits and a line given as UTF-8 byte
    // escapes, which fromUTF8 turns into a String below.
    const char* const texts[] = {
        "KORVALIS Mapdeck", "AVAWAY To, Ty.", "Key's AT Curve", "@#%&(){}[]0123456789",
        "\xe6\x89\x93\xe5\x87\xbb\xe5\x9e\xab \xe5\xbc\xaf\xe9\x9f\xb3\xe8\x8c\x83\xe5\x9b\xb4"};
    for (auto* utf8 : texts)
    {
        const auto text = juce::String::fromUTF8 (utf8);
        EXPECT_FLOAT_EQ (ours->getStringWidth (text), reference->getStringWidth (text)) << text;

        juce::Array<int> glyphs, referenceGlyphs;
        juce::Array<float> offsets, referenceOffsets;
        ours->getGlyphPositions (text, glyphs, offsets);
        reference->getGlyphPositions (text, referenceGlyphs, referenceOffsets);
        // This is an assert rather than an expect, so a mismatch ends the test before the loop
        // pairs the two glyph lists by position.
        ASSERT_EQ (offsets, referenceOffsets) << text;
        for (int i = 0; i < glyphs.size(); ++i)
        {
            juce::Path shape, referenceShape;
            ours->getOutlineForGlyph (glyphs[i], shape);
            reference->getOutlineForGlyph (referenceGlyphs[i], referenceShape);
            EXPECT_EQ (shape.getBounds(), referenceShape.getBounds()) << text << " glyph " << i;
            // The path text lists every command and point, so it catches outlines whose bounds
            // agree but whose shapes differ.
            EXPECT_EQ (shape.toString(), referenceShape.toString()) << text << " glyph " << i;
        }
    }
}
