#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include "Application/Application.h"

namespace
{
// Pages measure their texts as the program draws them: in the embedded typeface the program makes the
// default at start. Without it a page tested alone would fit its texts in the system's font.
class ProgramTypeface final : public ::testing::Environment
{
public:
    void SetUp() override { installEmbeddedTypeface(); }
    void TearDown() override
    {
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (nullptr);
        juce::Typeface::clearTypefaceCache();
    }
};

[[maybe_unused]] auto* const programTypeface = ::testing::AddGlobalTestEnvironment (new ProgramTypeface);
} // namespace
