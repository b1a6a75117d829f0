/*
 * Turns a value into what its label shows by the row's text rule, and names MIDI notes and pads
 * for name tables. Any value a rule cannot show comes back as an unchanged result, so the label
 * keeps its text.
 */
#include "RowText.h"

namespace PageKit
{
namespace
{
ShownText text (const juce::String& s)
{
    return {ShownText::Kind::text, s, 0};
}

juce::String maybeTranslated (const juce::String& s, bool translated)
{
    return translated ? juce::translate (s) : s;
}
} // namespace

ShownText textOf (const TextRule& rule, int v, bool chinese, int shift)
{
    switch (rule.kind)
    {
    case TextRule::Kind::none:
        return {};

    case TextRule::Kind::number:
        // The word is checked before the lowest..highest range, so it shows even at a value
        // outside that range.
        if (rule.word != nullptr && v == rule.wordAt)
            return text (maybeTranslated (chinese && rule.chineseWord != nullptr ? rule.chineseWord : rule.word,
                                          rule.translated));
        if (v < rule.lowest || v > rule.highest)
            return {};
        // With offset 1 and scale 2, the value 5 shows as prefix + "12" + suffix.
        return text (juce::String (rule.prefix) + juce::String ((v + rule.offset) * rule.scale) + rule.suffix);

    case TextRule::Kind::words:
    {
        const int i = v - rule.first;
        if (rule.words == nullptr || !juce::isPositiveAndBelow (i, rule.wordCount) || rule.words[i] == nullptr)
            return {};
        return text (maybeTranslated (rule.words[i], rule.translated));
    }

    case TextRule::Kind::names:
    {
        if (rule.name == nullptr)
            return {};
        // A value that cannot take the shift must not wrap round to another name.
        int index = v;
        if (shift != 0 && rule.shiftLimit >= 0)
            index = v >= 0 && v <= rule.shiftLimit ? v + shift : -1;
        return text (maybeTranslated (rule.name (index), rule.translated));
    }

    case TextRule::Kind::colour:
        if (rule.colours == nullptr || v < 1 || v > rule.colourCount)
            return {};
        return {ShownText::Kind::colour, {}, rule.colours[v - 1]};
    }
    return {};
}

juce::String noteName (int note)
{
    static const char* const pitchClasses[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    if (!juce::isPositiveAndBelow (note, 128))
        return {};
    // Octaves start at -1: note 0 is "C-1" and note 60 is "C4".
    return juce::String (pitchClasses[note % 12]) + juce::String (note / 12 - 1);
}

juce::String padName (int pad)
{
    // Testing pad - 1 against 16 keeps pads 1..16 and rejects 0.
    return juce::isPositiveAndBelow (pad - 1, 16) ? "PAD" + juce::String (pad) : juce::String();
}
} // namespace PageKit
