/*
 * Turns a value label's name and its slider's integer value into what that label shows.
 * valueTextFor walks the rows table in order, rebuilding each entry's label names through
 * valueLabelName until one equals the given name. apply then picks the result by that entry's
 * rule: a looked-up name, an option word, a numbered control, a colour swatch or a pad slot name.
 * If no entry matches, or the value lies outside the entry's set, the result is Kind::unchanged.
 */
#include "KestrelValueTexts.h"
#include "KestrelNames.h"

namespace KestrelValueTexts
{
namespace
{
using KestrelNames::NameTable;

// Sets how an entry turns a value into text. Table rules look the value up through
// KestrelNames::nameAt, and word rules index the entry's own words. The Translated variants also
// pass the result through juce::translate.
enum class Rule
{
    tableTranslated,
    tablePlain,
    wordsTranslated,
    wordsPlain,
    colour,
    numbered, // words[0] followed by v, for v in 1..8
    padSlot
};

struct Row
{
    const char* base;
    int firstRow, lastRow;
    Rule rule;
    NameTable table;
    int firstValue;                   // the value of words[0]
    std::array<const char*, 4> words; // option words in value order
};

// First match wins; a row's words cover values firstValue .. firstValue + count - 1.
constexpr Row rows[] = {
    {"Kestrel_Arpeggiator", 1, 1, Rule::tableTranslated, NameTable::ArpeggiatorRates, 0, {}},
    {"Kestrel_Arpeggiator", 3, 3, Rule::tablePlain, NameTable::ArpeggiatorModes, 0, {}},
    {"Kestrel_Arpeggiator", 7, 7, Rule::wordsPlain, {}, 0, {"OFF", "ON"}},
    {"Kestrel_Arpeggiator", 8, 8, Rule::wordsPlain, {}, 0, {"Internal", "USB", "MIDI In"}},
    {"Kestrel_Keyboard", 1, 1, Rule::tableTranslated, NameTable::ScaleNames, 0, {}},
    {"Kestrel_Button", 2, 2, Rule::tablePlain, NameTable::VoiceNames, 0, {}},
    {"Kestrel_Pad", 1, 1, Rule::tableTranslated, NameTable::NoteNames, 0, {}},
    {"Kestrel_SplitRightPart", 0, 0, Rule::tableTranslated, NameTable::PianoKeyNames, 0, {}},
    {"Kestrel_SplitControlAssign", 0, 8, Rule::wordsTranslated, {}, 0, {"Left Part", "Right Part", "ALL"}},
    {"Kestrel_Xknob", 0, 0, Rule::wordsPlain, {}, 1, {"Program", "MCU", "HUI"}},
    {"Kestrel_Global", 1, 1, Rule::wordsTranslated, {}, 0, {"OFF", "20 MIN", "30 MIN", "60 MIN"}},
    {"Kestrel_Xknob", 1, 1, Rule::colour, {}, 0, {}},
    {"Kestrel_Knob", 4, 4, Rule::colour, {}, 0, {}},
    {"Kestrel_Button", 4, 4, Rule::colour, {}, 0, {}},
    {"Kestrel_Pad", 3, 3, Rule::colour, {}, 0, {}},
    {"Kestrel_Knob", 0, 0, Rule::wordsTranslated, {}, 1, {"CC", "MCU", "HUI"}},
    {"Kestrel_Button", 0, 0, Rule::wordsTranslated, {}, 1, {"CC", "MCU", "HUI"}},
    {"Kestrel_Fader", 0, 0, Rule::wordsTranslated, {}, 1, {"CC", "MCU", "HUI"}},
    {"Kestrel_Knob", 1, 1, Rule::numbered, {}, 0, {"K"}},
    {"Kestrel_Button", 1, 1, Rule::numbered, {}, 0, {"B"}},
    {"Kestrel_Fader", 1, 1, Rule::numbered, {}, 0, {"F"}},
    {"Kestrel_Transport", 0, 0, Rule::numbered, {}, 0, {"T"}},
    {"Kestrel_Pad", 0, 0, Rule::padSlot, {}, 0, {}},
};

constexpr int numberedCount = 8;
// Added to a pad value when the pad page switch is off, so values 0..8 name slots 8..16.
constexpr int padPageOffset = 8;

bool matches (const Row& row, const juce::String& labelName)
{
    for (int r = row.firstRow; r <= row.lastRow; ++r)
        if (labelName == valueLabelName (row.base, r))
            return true;
    return false;
}

ValueText text (const juce::String& s)
{
    return {ValueText::Kind::text, s, 0};
}

ValueText word (const Row& row, int v, bool translated)
{
    // For example, the Kestrel_Knob row 0 entry has firstValue 1, so v = 2 gives i = 1 ("MCU"),
    // while v = 0 gives i = -1 and leaves the label unchanged.
    const int i = v - row.firstValue;
    // Unfilled entries of the four-word array are null, so v = 3 on a three-word entry also leaves
    // the label unchanged.
    if (i < 0 || i >= (int)row.words.size() || row.words[(size_t)i] == nullptr)
        return {};
    const juce::String w (row.words[(size_t)i]);
    return text (translated ? juce::translate (w) : w);
}

ValueText apply (const Row& row, int v, bool padPageOn)
{
    switch (row.rule)
    {
    case Rule::tableTranslated:
        return text (juce::translate (KestrelNames::nameAt (v, row.table)));
    case Rule::tablePlain:
        return text (KestrelNames::nameAt (v, row.table));
    case Rule::wordsTranslated:
        return word (row, v, true);
    case Rule::wordsPlain:
        return word (row, v, false);
    case Rule::colour:
        // Value v shows colourTable[v - 1]; a value of 0 or anything above colourCount leaves the
        // label unchanged.
        if (v < 1 || v > colourCount)
            return {};
        return {ValueText::Kind::colour, {}, colourTable[(size_t)v - 1]};
    case Rule::numbered:
        if (v < 1 || v > numberedCount)
            return {};
        // For example, the entry with word "K" and v = 3 gives "K3".
        return text (juce::String (row.words[0]) + juce::String (v));
    case Rule::padSlot:
    {
        // Off shows the second page of pads; a value that cannot be a pad must not wrap round.
        const int slot = padPageOn ? v : (v >= 0 && v <= numberedCount ? v + padPageOffset : -1);
        // With the switch off, v = 2 reads slot 10, and v = 9 passes -1 instead of slot 17.
        return text (juce::translate (KestrelNames::nameAt (slot, NameTable::ProgramSlotNames)));
    }
    }
    return {};
}
} // namespace

juce::String valueLabelName (const juce::String& base, int row)
{
    // Row 0 gives "base_font", row 1 gives "base_font2" and row 3 gives "base_font4"; no row
    // produces "base_font1".
    return base + "_font" + (row > 0 ? juce::String (row + 1) : juce::String());
}

ValueText valueTextFor (const juce::String& labelName, int v, bool padPageOn)
{
    // The first entry whose name matches decides the result, even when its rule then rejects the
    // value; later entries are never tried.
    for (const auto& row : rows)
        if (matches (row, labelName))
            return apply (row, v, padPageOn);
    return {};
}
} // namespace KestrelValueTexts
