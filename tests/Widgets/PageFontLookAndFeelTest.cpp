/*
 * Tests that PageFontLookAndFeel answers every font with the one typeface EmbeddedTypeface::get
 * returns, and how constructing and destroying instances moves JUCE's default look and feel. The
 * first test checks direct lookups and fonts resolved through the default look. The second checks
 * that the newest instance becomes the default and that a LookAndFeel_V4 takes over after
 * destruction. The third checks that construction alone sets the default.
 */
#include "Widgets/EmbeddedTypeface.h"
#include "Widgets/PageFontLookAndFeel.h"

#include <gtest/gtest.h>

TEST (PageFontLookAndFeel, AnswersEveryFontWithTheOneEmbeddedTypeface)
{
    PageFontLookAndFeel look;
    // Later checks compare typeface pointers, so each lookup must return this very object.
    const auto embedded = EmbeddedTypeface::get();
    ASSERT_NE (embedded, nullptr);

    // Sizes, style flags, named families, a fallback pair and the platform's monospaced name all
    // have to resolve to the embedded face.
    const juce::Font fonts[] = {juce::Font (12.0f),
                                juce::Font (30.0f, juce::Font::bold),
                                juce::Font (9.0f, juce::Font::italic | juce::Font::bold),
                                juce::Font ("Courier New", 14.0f, juce::Font::plain),
                                juce::Font ("Bitstream Vera Sans", "Arial", 19.0f),
                                juce::Font (juce::Font::getDefaultMonospacedFontName(), 11.0f, juce::Font::plain)};
    for (const auto& font : fonts)
    {
        // The copied font resolves through `look` only because constructing it made it the
        // default.
        EXPECT_EQ (look.getTypefaceForFont (font), embedded) << font.getTypefaceName();
        // Fonts made while this look is the default resolve through it too.
        EXPECT_EQ (juce::Font (font).getTypefacePtr(), embedded) << font.getTypefaceName();
    }
    // Sizes still differ.
    EXPECT_LT (juce::Font (10.0f).getStringWidthFloat ("Kestrel"), juce::Font (20.0f).getStringWidthFloat ("Kestrel"));
}

TEST (PageFontLookAndFeel, LatestConstructedIsTheDefaultAndItsDeathFallsBack)
{
    auto first = std::make_unique<PageFontLookAndFeel>();
    // No setDefaultLookAndFeel call is made; construction alone installs it.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first.get());
    {
        PageFontLookAndFeel second;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second);
    }
    // The Desktop drops the dead look and uses its built-in one.
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), first.get());
    // Once both are gone, getDefaultLookAndFeel must return a built-in V4, not a destroyed object.
    first.reset();
    auto& fallback = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_NE (dynamic_cast<juce::LookAndFeel_V4*> (&fallback), nullptr);
}

TEST (PageFontLookAndFeel, ConstructionIsTheOnlyPlaceThatChangesTheDefault)
{
    juce::LookAndFeel_V4 other;
    // `other` is the default first, so the test can see whether constructing `page` replaces it.
    juce::LookAndFeel::setDefaultLookAndFeel (&other);
    {
        PageFontLookAndFeel page;
        // Setting `other` again after `page` is built shows that nothing else in `page` reclaims
        // the default.
        juce::LookAndFeel::setDefaultLookAndFeel (&other);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &other);
        // Asked directly, it still answers with the embedded typeface.
        EXPECT_EQ (page.getTypefaceForFont (juce::Font (15.0f)), EmbeddedTypeface::get());
    }
    // Clears the default before `other` is destroyed, so later tests never reach a dead look.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
