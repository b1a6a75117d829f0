/*
 * Holds the controller's controls as one fixed table and converts between their byte records in
 * IbisBlock and the editor's fields and captions. Faders and knobs use four bytes (CC, max, min,
 * channel). Buttons use six bytes, and the first byte picks note, control change or program
 * change, each with its own byte order. Fader touch records hold a note whose first byte is a
 * disabled flag. The read functions clamp each byte into its field's range, the write functions
 * clamp fields back, and bringIntoRange repairs a whole block in place. Text parsing and
 * width-based sizing helpers follow.
 */
#include "IbisControls.h"

#include <limits>

namespace IbisControls
{
namespace
{
// Paired by index with dawKeyCCs, so reordering one table without the other gives keys the wrong
// default CC.
const char* const dawKeys[] = {"Function", "Track",   "Pan",    "EQ",     "Send",   "Plugin",  "Inst",
                               "S Clear",  "M Clear", "Read",   "Write",  "Touch",  "Latch",   "Trim",
                               "Group",    "Flip",    "Global", "Shift",  "Option", "Control", "Alt",
                               "Rec",      "Select",  "Undo",   "Save",   "Cancel", "Enter",   "Cursor",
                               "Scroll",   "Zoom",    "Master", "Marker", "Nudge",  "Bank",    "Channel"};
const int dawKeyCCs[] = {3,  9,  12, 13, 14, 15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26, 27,
                         28, 29, 30, 31, 35, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114};
// Both tables must have exactly the 35 entries that the DAW-key loop in makeControls walks.
static_assert (std::size (dawKeys) == 35 && std::size (dawKeyCCs) == 35);

// Records are packed back to back: 8 four-byte faders from 0, 8 knobs from 32, the jog wheel at
// 64, then six-byte button records from 68 up to the last fader touch record at 572, which ends
// just before the global channel byte at 578.
std::vector<Control> makeControls()
{
    std::vector<Control> c;
    const int faderCCs[] = {88, 89, 90, 98, 99, 100, 101, 102};
    const int knobCCs[] = {59, 60, 61, 62, 63, 75, 76, 77};
    const int fKeyCCs[] = {41, 44, 45, 46, 47, 48, 49, 50};
    const int switchCCs[] = {78, 79, 80, 81, 83, 85, 86, 87};
    // For example, numbered ("VPot", 3, " Rotate") gives "VPot 3 Rotate".
    const auto numbered = [] (const char* word, int n, const char* tail = "")
    { return juce::String (word) + " " + juce::String (n) + tail; };

    for (int n = 1; n <= 8; ++n)
        c.push_back ({numbered ("Fader", n), Kind::fader, 4 * (n - 1), true, true, faderCCs[n - 1]});
    for (int n = 1; n <= 8; ++n)
        c.push_back ({numbered ("VPot", n, " Rotate"), Kind::knob, 32 + 4 * (n - 1), false, true, knobCCs[n - 1]});
    c.push_back ({"Jog Wheel Rotate", Kind::knob, 64, false, false, 115});
    for (int n = 1; n <= 8; ++n)
        c.push_back ({numbered ("F", n), Kind::button, 68 + 6 * (n - 1), false, true, fKeyCCs[n - 1]});
    for (int n = 1; n <= 8; ++n)
        c.push_back ({numbered ("VPot", n, " Switch"), Kind::button, 116 + 6 * (n - 1), false, true, switchCCs[n - 1]});
    // Solo and Mute of a strip are interleaved, so their records step by 12 and their default
    // notes step by 2: Solo 1 is at 164 with 60, Mute 1 is at 170 with 61.
    for (int n = 1; n <= 8; ++n)
    {
        c.push_back ({numbered ("Solo", n), Kind::button, 164 + 12 * (n - 1), true, true, 60 + 2 * (n - 1)});
        c.push_back ({numbered ("Mute", n), Kind::button, 170 + 12 * (n - 1), true, true, 61 + 2 * (n - 1)});
    }
    for (int n = 1; n <= 8; ++n)
        c.push_back ({numbered ("Sel", n), Kind::button, 260 + 6 * (n - 1), true, true, 50 + n});
    // Every DAW key except "Function" (i == 0) shows its caption on two lines.
    for (int i = 0; i < 35; ++i)
        c.push_back ({dawKeys[i], Kind::button, 308 + 6 * i, i > 0, false, dawKeyCCs[i]});
    c.push_back ({"Jog Wheel Switch", Kind::button, 518, false, false, 116});
    c.push_back ({"Cycle", Kind::button, 524, true, false, 117});
    for (int n = 1; n <= 8; ++n)
        c.push_back ({numbered ("Fader", n, " Touch"), Kind::faderTouch, 530 + 6 * (n - 1), false, true, 75 + n});
    return c;
}

bool isNoteRecord (const Control& c)
{
    // These buttons default to note mode in writeDefaults, and every other button defaults to
    // control change.
    return c.kind == Kind::faderTouch || c.id.startsWith ("Solo ") || c.id.startsWith ("Mute ");
}

int clampByte (const IbisBlock& b, int index, int high)
{
    // Only bounds the value that get returns; a record byte outside 0..high reads as the nearest
    // bound.
    return juce::jlimit (0, high, (int)b.get (index));
}
} // namespace

const std::vector<Control>& all()
{
    // Built on first use; the function-local static lives for the whole program, so pointers
    // returned by find stay valid.
    static const auto controls = makeControls();
    return controls;
}

// Linear search by exact id; an unknown id gives null.
const Control* find (const juce::String& id)
{
    for (auto& c : all())
        if (c.id == id)
            return &c;
    return nullptr;
}

void writeDefaults (IbisBlock& b)
{
    for (auto& c : all())
    {
        const int r = c.record;
        if (c.kind == Kind::fader || c.kind == Kind::knob)
        {
            // Bytes are CC, max 127, min 0, then channel 0.
            for (int k = 0; k < 4; ++k)
                b.set (r + k, k == 0 ? c.defaultValue : (k == 1 ? 127 : 0));
        }
        else if (isNoteRecord (c))
        {
            const int velocity = c.kind == Kind::faderTouch ? 127 : 100;
            // The default value splits into note and octave index: 60 gives note 0 and octave
            // index 5, which noteName shows as "C4"; Fader 1 Touch's 76 gives "E5".
            const int bytes[] = {0, c.defaultValue % 12, c.defaultValue / 12, 0, velocity, 0};
            for (int k = 0; k < 6; ++k)
                b.set (r + k, bytes[k]);
        }
        else
        {
            const int bytes[] = {1, c.defaultValue, 127, 0, 0, 0};
            for (int k = 0; k < 6; ++k)
                b.set (r + k, bytes[k]);
        }
    }
    // The global channel is kept in 1..16, unlike the record channels, which reach down to 0.
    b.set (IbisBlock::globalChannelByte, 1);
}

const juce::StringArray& noteNames()
{
    static const juce::StringArray names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return names;
}

const juce::StringArray& octaveNames()
{
    static const juce::StringArray names{"-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return names;
}

// Octave index 0 is "-1", so index n names octave n - 1.
juce::String noteName (int noteIndex, int octaveIndex)
{
    // StringArray::operator[] gives an empty text for an index outside the list.
    return noteNames()[noteIndex] + octaveNames()[octaveIndex];
}

// Maps stored bytes 0..127 to shown programs 1..128; byteOfProgram is its inverse, and both clamp
// values outside the range.
int programOfByte (int byte)
{
    return juce::jlimit (1, 128, byte + 1);
}

int byteOfProgram (int program)
{
    return juce::jlimit (0, 127, program - 1);
}

juce::String caption (const IbisBlock& b, const Control& c)
{
    const int r = c.record;
    switch (c.kind)
    {
    case Kind::fader:
        // Fader captions always break after "CC#", while knob captions stay on one line.
        return "CC#\n" + juce::String (b.get (r));
    case Kind::knob:
        return "CC#" + juce::String (b.get (r));
    case Kind::faderTouch:
        // A zero first byte means the touch note is enabled; any other value shows "NONE".
        return b.get (r) == 0 ? noteName (b.get (r + 1), b.get (r + 2)) : juce::String ("NONE");
    case Kind::button:
        break;
    }
    const juce::String gap = c.twoLines ? "\n" : "";
    // Any mode byte other than 0 or 1 is shown as program change, matching readButton and
    // bringIntoRange.
    switch (b.get (r))
    {
    case 0:
        return noteName (b.get (r + 1), b.get (r + 2));
    case 1:
        return "CC#" + gap + juce::String (b.get (r + 1));
    default:
        return "PC#" + gap + juce::String (programOfByte (b.get (r + 1)));
    }
}

// Keeps note + 12 × octave within 127, the same split that writeDefaults uses: G (7) reaches
// octave index 10, which is 127, while G# and above stop at 9.
int highestOctaveFor (int noteIndex)
{
    return noteIndex <= 7 ? 10 : 9;
}

int highestNoteFor (int octaveIndex)
{
    return octaveIndex >= 10 ? 7 : 11;
}

ButtonFields readButton (const IbisBlock& b, const Control& c)
{
    ButtonFields f;
    const int r = c.record;
    const auto readNote = [&]
    {
        f.mode = Mode::note;
        f.note = clampByte (b, r + 1, 11);
        // The octave is clamped twice, so a stored octave index 10 with note B reads as 9.
        f.octave = juce::jmin (clampByte (b, r + 2, 10), highestOctaveFor (f.note));
        f.type = clampByte (b, r + 3, 1);
        f.velocity = clampByte (b, r + 4, 127);
        f.channel = clampByte (b, r + 5, 16);
    };
    // Fader touch records always read as notes, whatever their first byte holds; that byte only
    // sets disabled.
    if (c.kind == Kind::faderTouch)
    {
        readNote();
        f.disabled = b.get (r) != 0;
        return f;
    }
    // Faders and knobs return the default fields; their records are read by readRange instead.
    if (c.kind != Kind::button)
        return f;

    switch (b.get (r))
    {
    case 0:
        readNote();
        break;
    case 1:
        f.mode = Mode::controlChange;
        f.ccNumber = clampByte (b, r + 1, 127);
        f.onValue = clampByte (b, r + 2, 127);
        f.offValue = clampByte (b, r + 3, 127);
        // In control change mode, type sits at r + 4, whereas note mode keeps velocity there and
        // type at r + 3.
        f.type = clampByte (b, r + 4, 1);
        f.channel = clampByte (b, r + 5, 16);
        break;
    default:
        f.mode = Mode::programChange;
        f.program = programOfByte (b.get (r + 1));
        f.bankMsb = clampByte (b, r + 2, 127);
        f.bankLsb = clampByte (b, r + 3, 127);
        f.channel = clampByte (b, r + 4, 16);
        break;
    }
    return f;
}

void writeButton (IbisBlock& b, const Control& c, const ButtonFields& f)
{
    if (c.kind != Kind::button && c.kind != Kind::faderTouch)
        return;
    const int r = c.record;
    const int note = juce::jlimit (0, 11, f.note);
    const int noteBytes[] = {0,
                             note,
                             juce::jlimit (0, highestOctaveFor (note), f.octave),
                             juce::jlimit (0, 1, f.type),
                             juce::jlimit (0, 127, f.velocity),
                             juce::jlimit (0, 16, f.channel)};
    const auto put = [&] (const int (&bytes)[6], int count)
    {
        for (int k = 0; k < count; ++k)
            b.set (r + k, bytes[k]);
    };

    if (c.kind == Kind::faderTouch)
    {
        put (noteBytes, 6);
        // Overwrites the zero mode byte that the note layout put first with the disabled flag.
        b.set (r, f.disabled ? 1 : 0);
        return;
    }
    switch (f.mode)
    {
    case Mode::note:
        put (noteBytes, 6);
        break;
    case Mode::controlChange:
    {
        const int bytes[] = {1,
                             juce::jlimit (0, 127, f.ccNumber),
                             juce::jlimit (0, 127, f.onValue),
                             juce::jlimit (0, 127, f.offValue),
                             juce::jlimit (0, 1, f.type),
                             juce::jlimit (0, 16, f.channel)};
        put (bytes, 6);
        break;
    }
    case Mode::programChange:
    {
        const int bytes[] = {2,
                             byteOfProgram (f.program),
                             juce::jlimit (0, 127, f.bankMsb),
                             juce::jlimit (0, 127, f.bankLsb),
                             juce::jlimit (0, 16, f.channel),
                             0};
        // Program change uses only five bytes, so whatever the sixth byte held before stays
        // unchanged.
        put (bytes, 5); // the last byte keeps what it held
        break;
    }
    }
}

// Returns default fields for controls that are not faders or knobs; byte order is CC, max, min,
// channel.
RangeFields readRange (const IbisBlock& b, const Control& c)
{
    RangeFields f;
    if (c.kind != Kind::fader && c.kind != Kind::knob)
        return f;
    f.ccNumber = clampByte (b, c.record, 127);
    f.maxValue = clampByte (b, c.record + 1, 127);
    f.minValue = clampByte (b, c.record + 2, 127);
    f.channel = clampByte (b, c.record + 3, 16);
    return f;
}

void writeRange (IbisBlock& b, const Control& c, const RangeFields& f)
{
    if (c.kind != Kind::fader && c.kind != Kind::knob)
        return;
    b.set (c.record, juce::jlimit (0, 127, f.ccNumber));
    b.set (c.record + 1, juce::jlimit (0, 127, f.maxValue));
    b.set (c.record + 2, juce::jlimit (0, 127, f.minValue));
    b.set (c.record + 3, juce::jlimit (0, 16, f.channel));
}

int globalChannel (const IbisBlock& b)
{
    // Reads the byte signed, so a zero or a high byte such as 200 comes back as channel 1.
    return juce::jlimit (1, 16, b.getSigned (IbisBlock::globalChannelByte));
}

void bringIntoRange (IbisBlock& b)
{
    // Numbers read as signed bytes, so 128..255 is below the range; the mode byte is compared unsigned.
    const auto limit = [&b] (int index, int high) { b.set (index, juce::jlimit (0, high, b.getSigned (index))); };
    const auto limitNote = [&] (int r)
    {
        limit (r + 1, 11);
        // Uses the note byte after it has been limited, so the octave bound always matches the
        // stored note.
        limit (r + 2, highestOctaveFor (b.get (r + 1)));
        limit (r + 3, 1);
        limit (r + 4, 127);
        limit (r + 5, 16);
    };

    for (auto& c : all())
    {
        const int r = c.record;
        if (c.kind == Kind::fader || c.kind == Kind::knob)
        {
            for (int k = 0; k < 3; ++k)
                limit (r + k, 127);
            limit (r + 3, 16);
        }
        else if (c.kind == Kind::faderTouch)
        {
            limitNote (r);
        }
        else if (b.get (r) == 0)
        {
            limitNote (r);
        }
        else if (b.get (r) == 1)
        {
            for (int k = 1; k < 4; ++k)
                limit (r + k, 127);
            limit (r + 4, 1);
            limit (r + 5, 16);
        }
        else
        {
            // Any other mode byte is normalised to 2, so program change is stored under a single
            // value.
            b.set (r, 2);
            for (int k = 1; k < 4; ++k)
                limit (r + k, 127);
            limit (r + 4, 16);
        }
    }

    b.set (IbisBlock::globalChannelByte, globalChannel (b));
}

void setGlobalChannel (IbisBlock& b, int channel)
{
    b.set (IbisBlock::globalChannelByte, juce::jlimit (1, 16, channel));
}

int rowsShown (Mode mode, bool faderTouch, bool disabled)
{
    // Rows are bit flags that callers test with &; a disabled fader touch shows no rows.
    const int noteRows = rowNote | rowOctave | rowVelocity | rowType | rowChannel;
    if (faderTouch)
        return disabled ? 0 : noteRows;
    switch (mode)
    {
    case Mode::note:
        return noteRows;
    case Mode::controlChange:
        return rowCcNumber | rowOnValue | rowOffValue | rowType | rowChannel;
    case Mode::programChange:
        return rowProgram | rowBankMsb | rowBankLsb | rowChannel;
    }
    return 0;
}

// Reads an optional sign and leading digits, then stops at the first other character: " 12ab"
// gives 12, and text with no digits gives 0.
int valueOfText (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (p.isWhitespace())
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }
    juce::int64 value = 0;
    while (p.isDigit())
    {
        // Caps the magnitude at INT_MAX + 1, so "-2147483648" still yields INT_MIN and longer
        // numbers saturate instead of overflowing.
        value = juce::jmin<juce::int64> (value * 10 + (*p - '0'), (juce::int64)std::numeric_limits<int>::max() + 1);
        ++p;
    }
    if (negative)
        value = -value;
    return (int)juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

juce::String correctedText (const juce::String& text, int low, int high)
{
    const int value = valueOfText (text);
    if (value > high)
        return juce::String (high);
    if (value < low)
        return juce::String (low);
    // In-range text is returned as typed, keeping spellings such as "05"; "300" with high 127
    // becomes "127".
    return text;
}

FontSteps fontStepsForWidth (int width)
{
    // Widths up to 1350 get zero steps; width 1800 gives x = 0.3 and steps {1, 3} after
    // truncation.
    if (width <= 1350)
        return {};
    const float x = 1.0f - 1260.0f / (float)width;
    return {(int)(x * 4.5f), (int)(x * 13.3f)};
}

FieldBorder fieldBorderForWidth (int width)
{
    // Borders start above 1260, a lower threshold than font steps; width 1800 gives {4, 3}.
    if (width <= 1260)
        return {};
    const float x = 1.0f - 1260.0f / (float)width;
    return {(int)(15.5f * x), (int)(11.1f * x)};
}

bool isCompactModel (const juce::String& modelCode)
{
    return modelCode.startsWith ("WBJ09");
}
} // namespace IbisControls
