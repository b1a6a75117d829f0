#pragma once

#include "IbisBlock.h"

#include <vector>

// The controls of the surface, their records in the block, their captions and the editor's byte rules.
// Headless: the page and its tests call these without a window.
namespace IbisControls
{
enum class Kind
{
    fader,      // four bytes: CC, max, min, channel
    knob,       // the same four bytes
    button,     // six bytes whose meaning follows the mode byte
    faderTouch, // six bytes, always in the note layout; mode 0 note, anything else disabled
};

struct Control
{
    juce::String id; // the caption label's name and the key of its record
    Kind kind;
    int record;       // first byte of its record in the block
    bool twoLines;    // the number stands on a second caption line
    bool onCompact;   // also on the compact model's picture
    int defaultValue; // CC number, or MIDI note for note records
};

// Every control: faders, knobs and the jog wheel's rotation, then the six-byte records in block order.
const std::vector<Control>& all();
// The control of that id; null for any other text.
const Control* find (const juce::String& id);

// Writes the whole default image.
void writeDefaults (IbisBlock&);

// "C#4": the note and octave names of the two indexes; a part outside its list adds nothing.
juce::String noteName (int noteIndex, int octaveIndex);
const juce::StringArray& noteNames();   // "C" .. "B"
const juce::StringArray& octaveNames(); // "-1" .. "9"

// The caption the control shows for its record.
juce::String caption (const IbisBlock&, const Control&);

// Program numbers 1..128 are kept as 0..127, so each of them reaches the controller distinctly.
int programOfByte (int byte);
int byteOfProgram (int program);

enum class Mode
{
    note,
    controlChange,
    programChange
};

// What the button editor shows for a six-byte record. Every field is kept within its widget's range;
// the fields of the modes the record is not in hold neutral values.
struct ButtonFields
{
    Mode mode = Mode::note;
    bool disabled = false; // fader touches only
    int note = 0, octave = 5, type = 0, velocity = 100, channel = 0;
    int ccNumber = 0, onValue = 127, offValue = 0;
    int program = 1, bankMsb = 0, bankLsb = 0;
};

ButtonFields readButton (const IbisBlock&, const Control&);
// Writes the record's bytes of the fields' mode (a Program Change leaves its last byte alone).
void writeButton (IbisBlock&, const Control&, const ButtonFields&);

// The fader and knob editor's four values.
struct RangeFields
{
    int ccNumber = 0, maxValue = 127, minValue = 0, channel = 0;
};

RangeFields readRange (const IbisBlock&, const Control&);
void writeRange (IbisBlock&, const Control&, const RangeFields&);

// The global channel 1..16 the box shows: a byte outside that range, read signed, at the nearer end.
int globalChannel (const IbisBlock&);
void setGlobalChannel (IbisBlock&, int channel);

// Brings every field of a block from outside (dump, preset) into its editor's range, so the page shows
// what Send carries: numbers from 128 on count as negative and go to the bottom of their range, a mode
// other than note and control change becomes program change, a global channel is kept in 1..16.
void bringIntoRange (IbisBlock&);

// The highest octave index that a note index may take, and the reverse, so the pair stays a MIDI note.
int highestOctaveFor (int noteIndex);
int highestNoteFor (int octaveIndex);

// The rows of the button editor shown for a mode.
enum Row
{
    rowNote = 1 << 0,
    rowOctave = 1 << 1,
    rowVelocity = 1 << 2,
    rowType = 1 << 3,
    rowChannel = 1 << 4,
    rowCcNumber = 1 << 5,
    rowOnValue = 1 << 6,
    rowOffValue = 1 << 7,
    rowProgram = 1 << 8,
    rowBankMsb = 1 << 9,
    rowBankLsb = 1 << 10,
};
int rowsShown (Mode, bool faderTouch, bool disabled);

// Number fields: the value of a text (leading blanks, a sign, digits; 0 without digits; saturating)
// and the text a field is corrected to, or the text itself when it is within [low, high].
int valueOfText (const juce::String&);
juce::String correctedText (const juce::String& text, int low, int high);

// Font steps above a page width of 1350, and the number fields' inner border, never negative.
struct FontSteps
{
    int label = 0, caption = 0;
};
FontSteps fontStepsForWidth (int width);
struct FieldBorder
{
    int top = 0, left = 0;
};
FieldBorder fieldBorderForWidth (int width);

// The model picture a model code shows: true for the compact one ("WBJ09" first).
bool isCompactModel (const juce::String& modelCode);
} // namespace IbisControls
