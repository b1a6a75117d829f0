#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Finds texts a user cannot read whole: every visible component under a root is painted on its own
// into a context that only records the glyphs it is given, so the check sees what the look-and-feels
// really draw. Labels, buttons and combo boxes must draw their whole text (no ellipsis, nothing
// dropped), squeezed no narrower than `narrowestSqueeze`; no component's glyphs may fall outside what
// shows of it, overlap another component's glyphs or come closer to them sideways than `gap` font
// heights. A page in a viewport is looked at whole, as if unrolled.
struct TextFitCheck
{
    float narrowestSqueeze = 0.85f;
    float gap = 0.2f;
};

struct TextFitProblem
{
    juce::String path; // the component's name and those of its parents, for a person to find it
    juce::String text;
    juce::String what;
};

std::vector<TextFitProblem> findTextFitProblems (juce::Component& root, const TextFitCheck& check = {});

// The problems one to a line, for a test's failure message.
juce::String describe (const std::vector<TextFitProblem>&);
