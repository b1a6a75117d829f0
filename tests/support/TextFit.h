#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Finds texts a user cannot read whole: every visible component under a root is painted on its own
// into a context that only records the glyphs it is given, so the check sees what the look-and-feels
// really draw. Labels, buttons and combo boxes must draw their whole text (no ellipsis, nothing
// dropped), squeezed no narrower than `narrowestSqueeze`; no component's glyphs may fall outside what
// shows of it, overlap another component's glyphs or come closer to them than `gap` font heights on
// any side, nor stand within a font height beside glyphs whose height they share by less than half
// (neither one line nor two, they read as one jumbled line). A page in a viewport is looked at whole, as if
// unrolled.
// Texts must also not end in dots where a look shortens them (a list's rows), and a one-line label's
// font must be at least `smallestNeighbourRatio` of the font of the labels on its row beside it (close
// by, or along a row of captions laid out alike), unless its text spans nearly the whole width its label
// leaves for text (no larger font fits its room). No text may run over what is drawn around it: the
// picture of a step button (a text reaching into its box keeps `gap` from it sideways), the ring of a
// knob, the border line of a framed picture (nor come closer to it than `gap` on any side); a knob's
// value keeps a pixel of the disc its label draws between its glyphs' outlines and the disc's edge.
struct TextFitCheck
{
    float narrowestSqueeze = 0.85f;
    float gap = 0.2f;
    float smallestNeighbourRatio = 0.8f;
};

struct TextFitProblem
{
    juce::String path; // the component's name and those of its parents, for a person to find it
    juce::String text;
    juce::String what;
};

std::vector<TextFitProblem> findTextFitProblems (juce::Component& root, const TextFitCheck& check = {});

// Parts that crowd each other though nothing overlaps: a text (a knob's value aside, which keeps to its
// disc) closer than `ringGap` pixels to the drawn ring of a knob, end marks included (none looked at
// for a gap of 0), and a step button's picture closer than `buttonGap` pixels to another's.
std::vector<TextFitProblem> findCrowdedParts (juce::Component& root, float ringGap, float buttonGap);

// Only the texts cut where they stand: shortened, with glyphs dropped, or with glyphs outside what
// shows of their component.
std::vector<TextFitProblem> findCutTexts (juce::Component& root);

// Each slider a sweep set, in the order it set them, with the value it chose.
using ChosenValues = std::vector<std::pair<juce::Component::SafePointer<juce::Slider>, double>>;

// Sets every visible slider under `page` to the value that shows its longest text, on itself or on the
// labels it changes, so the name tables show their longest names where the page shows them. Texts are
// measured in their label's font rather than painted, so a whole page takes a moment.
ChosenValues showLongestTexts (juce::Component& page);

// Sets the visible sliders that no longer show what was chosen back to it, in the order chosen: after a
// Read that went back to a section's first item, choosing the item again shows the names stored for it.
void showAgain (const ChosenValues&);

// A text a picture draws itself (a section's title), in the root's coordinates: the picture's name and
// bounds, where the glyphs' ink lies and how high their font shows once the picture is stretched.
struct PictureText
{
    juce::String picture;
    juce::Rectangle<float> bounds, ink;
    float smallestFont, largestFont;
};

// The texts drawn by every visible picture under the root.
std::vector<PictureText> findPictureTexts (juce::Component& root);

// The problems one to a line, for a test's failure message.
juce::String describe (const std::vector<TextFitProblem>&);

// Captions of one row (labels with a picture button beside them, at the same height under one parent
// and in one section: on the same largest picture, a section's frame, or on none) must be drawn at
// fonts no smaller than `smallestRatio` of the largest of the row, a squeezed text counting as smaller
// by its squeeze, unless a caption's text spans nearly the whole width its label leaves for text (no
// larger font fits its room); and no caption's glyphs may come within a tenth of their font's height
// of a picture button beside it (a step button drawn over the text).
std::vector<TextFitProblem> findCaptionRowProblems (juce::Component& root, float smallestRatio = 0.8f);

// Labels whose text is drawn at a font less than `smallest` pixels high, a squeezed text counting as
// smaller by its squeeze: too small to read.
std::vector<TextFitProblem> findSmallTexts (juce::Component& root, float smallest);
