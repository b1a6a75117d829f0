#include "ChosenModelFixture.h"
#include "LiveFixture.h"

#include "Account/AccountClient.h"
#include "Account/Model/FactoryPresets.h"
#include "Account/Model/PresetFile.h"
#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"
#include "Link/FamilyDescriptor.h"
#include "WithAccountService.h"

namespace
{
using Bytes = EmulatedController::Bytes;
using Family = EmulatedController::Family;

// One field of the settings a controller is sent, by its place on the wire, and the values it may take.
// A field of two bytes is low + 128 x high. A field ruled by a mode byte counts only while that byte
// holds one of the mode's values.
struct Field
{
    int at, lowest, highest;
    int high = -1;
    int valid = -1; // the valid block's value, where the highest is the page's own start value
    int ruler = -1, rulerLowest = 0, rulerHighest = 0;
    std::vector<int> only; // where not every value of the range is one
    // What a dump of 127 in every byte leaves here, where it is not the top: the byte as its page reads
    // it, then kept in range. Kept: the field keeps what it held before (the dump replaces neither field).
    int far = -1;
    bool kept = false;

    Field pair (int highByte) const
    {
        return with ([&] (Field& f) { f.high = highByte; });
    }
    Field worth (int v) const
    {
        return with ([&] (Field& f) { f.valid = v; });
    }
    Field whileByte (int byte, int lo, int hi) const
    {
        return with ([&] (Field& f) { f.ruler = byte, f.rulerLowest = lo, f.rulerHighest = hi; });
    }
    Field oneOf (std::vector<int> values) const
    {
        return with ([&] (Field& f) { f.only = std::move (values); });
    }
    Field reads127As (int v) const
    {
        return with ([&] (Field& f) { f.far = v; });
    }
    Field keptBy127() const
    {
        return with ([&] (Field& f) { f.kept = true; });
    }

    bool counts (const Bytes& data) const
    {
        return ruler < 0 || (data[(size_t)ruler] >= rulerLowest && data[(size_t)ruler] <= rulerHighest);
    }
    int valueIn (const Bytes& data) const { return data[(size_t)at] + (high >= 0 ? 128 * data[(size_t)high] : 0); }
    void put (Bytes& data, int v) const
    {
        data[(size_t)at] = (juce::uint8) (high >= 0 ? v % 128 : v);
        if (high >= 0)
            data[(size_t)high] = (juce::uint8) (v / 128);
    }
    bool allows (int v) const
    {
        return v >= lowest && v <= highest && (only.empty() || std::find (only.begin(), only.end(), v) != only.end());
    }

private:
    template <typename Change> Field with (Change change) const
    {
        auto f = *this;
        change (f);
        return f;
    }
};
using Fields = std::vector<Field>;

constexpr int controller = 127, channel = 16;

Field field (int at, int lowest, int highest)
{
    return Field{at, lowest, highest, -1, -1, -1, 0, 0, {}, -1, false};
}

// A switch byte: its on value is the page's start value, so the valid block holds the other.
Field startsOn (int at)
{
    return field (at, 0, 1).worth (0);
}

// A switch its page tells by a byte of 1 (on when 1, or off when 1): any other byte, 127 too, reads as
// the other state, which the switch stores as 0.
Field onlyWhenOne (int at)
{
    return field (at, 0, 1).reads127As (0);
}

// A field the controller counts one lower: its page reads the dump's 127 as 128, a signed -128, kept at
// the field's lowest.
Field oneLower (int at, int lowest, int highest)
{
    return field (at, lowest, highest).reads127As (lowest);
}

//==============================================================================
// The tables follow each family's byte map, by data byte of its dump (the extra bytes of a family
// with a second message follow its data).

// Kestrel C (keys reach 87): global bytes, three pedals, five scenes' records, then the pitch-bend ranges.
Fields kestrelFields()
{
    // A scene the page cannot choose (the dump's 127 reads as 128, -128) is the first, sent as 00.
    Fields f{field (0, 0, 14).oneOf ({0, 1, 3, 4, 5, 10, 11, 12, 13, 14}).reads127As (0),
             field (1, 0, channel),
             field (2, 0, 3),
             field (3, 0, 127),
             field (4, 0, 127),
             field (5, 0, 4),
             field (6, 1, channel),
             field (7, 0, 20),
             onlyWhenOne (8),
             field (9, 0, 7).worth (6), // the keyboard options mask of a firmware from 0.0.4.1 on
             field (11, 0, 127),
             field (12, 50, 75),
             field (13, 0, 7),
             field (14, 30, 300).pair (15),
             field (16, 0, 6),
             field (17, 0, 3),
             field (18, 5, 95).oneOf ({5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95}),
             field (19, 0, 100),
             field (20, 0, 1),
             field (21, 0, 2),
             field (40, 0, channel),
             field (41, 0, channel),
             field (42, 0, 87),
             field (43, 0, 2),
             field (45, 0, 128).pair (44),
             field (46, 0, channel)};
    for (int pedal = 0; pedal < 3; ++pedal)
    {
        const int b = 22 + 6 * pedal;
        for (const auto& p : {onlyWhenOne (b), field (b + 1, 0, controller), field (b + 2, 0, channel),
                              onlyWhenOne (b + 3), field (b + 4, 0, 127).whileByte (b, 1, 1),
                              field (b + 4, 0, 0).whileByte (b, 0, 0), field (b + 5, 0, channel)})
            f.push_back (p);
    }
    for (int n = 0; n < 5; ++n)
    {
        const auto at = [n] (int recordByte) { return EmulatedController::kestrelRecordPosition (n, recordByte); };
        for (int s = 1; s <= 6; ++s)
            for (const auto& t :
                 {onlyWhenOne (at (3 * s - 2)), field (at (3 * s - 1), 0, controller), field (at (3 * s), 0, channel)})
                f.push_back (t);
        for (int k = 1; k <= 8; ++k)
            for (int first : {18, 35})
            {
                f.push_back (field (at (first + 2 * k), 0, controller));
                f.push_back (field (at (first + 1 + 2 * k), 0, channel));
            }
        for (int b = 0; b < 8; ++b)
        {
            const int base = 55 + 6 * b;
            for (const auto& t : {field (at (base), 0, controller), field (at (base + 1), 0, channel),
                                  onlyWhenOne (at (base + 2)), field (at (base + 3), 0, 211).pair (at (base + 4))})
                f.push_back (t);
        }
        for (int p = 0; p < 16; ++p)
        {
            const int base = 105 + 6 * p;
            for (const auto& t :
                 {field (at (base), 0, 127), field (at (base + 1), 0, channel), field (at (base + 3), 0, controller),
                  field (at (base + 4), 0, channel), onlyWhenOne (at (base + 5))})
                f.push_back (t);
        }
        f.push_back (field (at (201), 0, 1));
        f.push_back (field (at (202), 0, controller).whileByte (at (201), 1, 1));
        f.push_back (field (at (202), 0, 0).whileByte (at (201), 0, 0));
    }
    for (int scene = 0; scene < 5; ++scene)
        f.push_back (field (1027 + scene, 0, 11));
    return f;
}

Fields pipitFields()
{
    Fields f{onlyWhenOne (0).worth (1),
             field (1, 0, controller),
             field (2, 0, channel),
             field (11, 0, 2).worth (1).reads127As (0), // MMC; a mode byte other than 1 or 2 shows DAW
             field (30, 0, 15),
             field (31, 0, 4),
             field (32, 0, 127),
             field (33, 0, 16),
             onlyWhenOne (35),
             field (36, 0, controller),
             field (37, 0, 16),
             field (38, 0, controller),
             field (39, 0, channel),
             field (40, 0, 1),
             field (41, 0, controller).whileByte (40, 1, 1),
             field (41, 0, 0).whileByte (40, 0, 0),
             field (42, 0, 16),
             field (43, 0, controller),
             field (44, 0, channel)};
    for (int k = 0; k < 4; ++k)
    {
        f.push_back (field (3 + 2 * k, 0, controller));
        f.push_back (field (4 + 2 * k, 0, channel));
    }
    for (int n = 0; n < 6; ++n)
    {
        f.push_back (field (12 + 3 * n, 0, controller));
        f.push_back (field (13 + 3 * n, 0, channel));
        f.push_back (onlyWhenOne (14 + 3 * n));
    }
    return f;
}

Fields ospreyFields()
{
    // The transport's controller mode goes out as 1.
    // The X knob's and the transport's mode knobs stop at their tops, DAW (5) and CC (5, sent as 1).
    Fields f{field (0, 0, 5).oneOf ({0, 1, 5}).reads127As (5),
             field (1, 0, controller),
             field (2, 0, channel),
             field (3, 0, controller),
             field (4, 0, channel),
             field (5, 1, 4).oneOf ({1, 3, 4}).reads127As (1),
             field (40, 0, 1),
             field (73, 1, 16),
             field (74, 1, 5),
             field (75, 0, 16),
             onlyWhenOne (76),
             onlyWhenOne (77),
             field (86, 0, channel),
             field (111, 0, controller),
             field (112, 0, channel),
             field (113, 0, controller),
             field (114, 0, channel),
             field (116, 0, 128).pair (115),
             field (117, 0, channel),
             field (118, 0, controller),
             field (119, 0, channel),
             field (120, 0, 127)};
    for (int b = 0; b < 6; ++b)
    {
        f.push_back (field (6 + 3 * b, 0, controller));
        f.push_back (field (7 + 3 * b, 0, channel));
        f.push_back (onlyWhenOne (8 + 3 * b));
    }
    for (int k = 0; k < 8; ++k)
    {
        f.push_back (field (24 + 2 * k, 0, controller));
        f.push_back (field (25 + 2 * k, 0, channel));
        f.push_back (field (41 + 4 * k, 0, controller));
        f.push_back (field (42 + 4 * k, 0, channel));
        f.push_back (onlyWhenOne (43 + 4 * k));
        f.push_back (field (44 + 4 * k, 0, 127));
        f.push_back (field (78 + k, 0, 127));
        f.push_back (field (87 + 3 * k, 0, controller));
        f.push_back (field (88 + 3 * k, 0, channel));
        f.push_back (onlyWhenOne (89 + 3 * k));
    }
    return f;
}

// Data byte d is message position d + 11.
Fields wrenBFields()
{
    Fields f{startsOn (0),           field (2, 0, controller),  field (3, 0, channel),  field (4, 0, controller),
             field (5, 0, channel),  field (24, 0, controller), field (25, 0, channel), field (28, 0, controller),
             field (29, 0, channel), field (32, 0, 127),        field (33, 1, channel), oneLower (34, 0, 14)};
    // Play and Record in CC, Stop in MMC: the byte after the number is the channel or the command. A mode
    // byte of 127 is neither (128 once one higher, kept at CC): it replaces neither.
    for (int row = 0; row < 3; ++row)
    {
        const int at = 6 + 6 * row;
        f.push_back (oneLower (at, 0, 1).worth (row == 1 ? 1 : 0));
        f.push_back (field (at + 1, 0, 1));
        f.push_back (field (at + 2, 0, controller));
        f.push_back (field (at + 3, 0, channel).whileByte (at, 0, 0).keptBy127());
        f.push_back (field (at + 3, 1, 6).oneOf ({1, 2, 4, 5, 6}).whileByte (at, 1, 1).keptBy127());
    }
    return f;
}

// Data byte d is body position d + 12.
Fields heronFields()
{
    // The switches and the fields sent one lower read the dump's 127 as 128 (-128), kept at the lowest.
    Fields f{
        field (0, 0, channel),    field (1, 0, controller),  startsOn (2).reads127As (0),  field (6, 0, channel),
        field (7, 0, controller), oneLower (8, 0, 126), // the second wheel's mode, shown by no control
        field (12, 0, channel),   field (13, 0, controller), field (18, 0, channel),       field (19, 0, controller),
        field (84, 0, channel),   field (85, 0, controller), startsOn (86).reads127As (0), startsOn (89).reads127As (0),
        oneLower (90, 0, 15),     oneLower (91, 0, 16),      oneLower (92, 0, 4)};
    for (int i = 0; i < 6; ++i)
    {
        const int at = 23 + 6 * i;
        f.push_back (startsOn (at).reads127As (0));
        f.push_back (field (at + 1, 0, channel));
        f.push_back (field (at + 2, 0, controller));
        f.push_back (field (at + 3, 1, 3).worth (2)); // HUI, in every record
    }
    for (int j = 0; j < 4; ++j)
    {
        f.push_back (field (60 + 6 * j, 0, channel));
        f.push_back (field (61 + 6 * j, 0, controller));
    }
    return f;
}

// The joystick and transport bytes the Midge and the Midge+ share, from data byte 76 on.
void addJoystickAndTransport (Fields& f)
{
    for (int base : {76, 96})
    {
        f.push_back (field (base, 0, 128).pair (base + 1));
        f.push_back (field (base + 2, 0, channel));
        f.push_back (field (base + 3, 0, controller));
        f.push_back (field (base + 4, 0, channel));
    }
    for (int r : {81, 86, 91})
    {
        f.push_back (startsOn (r));
        f.push_back (field (r + 1, 0, controller));
        f.push_back (oneLower (r + 2, 0, 4));
        f.push_back (field (r + 3, 0, channel));
        f.push_back (field (r + 4, 0, 1));
    }
}

Fields midgeFields()
{
    Fields f{field (0, 1, channel), field (1, 0, 1)};
    addJoystickAndTransport (f);
    return f;
}

Fields midgeTwoFields()
{
    Fields f{field (0, 1, channel), field (1, 0, 1), field (10, 0, 1), field (27, 0, channel)};
    for (int k = 0; k < 4; ++k)
    {
        f.push_back (field (2 + 2 * k, 0, controller));
        f.push_back (field (3 + 2 * k, 0, channel));
    }
    for (int k = 0; k < 16; ++k)
    {
        f.push_back (field (11 + k, 0, 127));
        f.push_back (field (28 + k, 0, controller));
        f.push_back (field (44 + k, 0, channel));
        f.push_back (field (60 + k, 0, 1));
    }
    addJoystickAndTransport (f);
    return f;
}

// Data byte d is message position d + 11; the auto shutdown of the second message follows at 110.
Fields wrenAFields()
{
    Fields f{field (0, 0, 1),
             field (1, 0, controller),
             field (2, 0, channel),
             field (3, 0, controller),
             field (4, 0, channel),
             field (25, 0, 4),
             field (26, 1, channel),
             oneLower (27, 0, 14),
             field (28, 0, 23),
             oneLower (29, 0, 2),
             field (30, 0, 11).worth (7),
             field (32, 0, 1),
             oneLower (33, 0, 5),
             oneLower (34, 0, 5),
             field (35, 0, 25),
             oneLower (36, 0, 4),
             oneLower (37, 0, 3),
             oneLower (38, 0, 7),
             field (39, 30, 300).pair (40),
             field (41, 0, channel),
             field (42, 0, 1),
             field (107, 0, 1),
             field (108, 0, 1),
             field (109, 0, channel),
             oneLower (110, 0, 3)};
    // The 0V note is octave x 12 + pitch class, at most 127: octave 10 only up to G.
    f.push_back (field (31, 0, 10).whileByte (30, 0, 7));
    f.push_back (field (31, 0, 9).whileByte (30, 8, 11));
    // Play and Record in MMC, Stop in CC: the byte after the mode is the command or the number. A mode
    // byte of 127 is neither (its switch is kept on the nearer, MMC): it replaces neither.
    for (int row = 0; row < 3; ++row)
    {
        const int at = 5 + 4 * row;
        f.push_back (field (at, 0, 1).worth (row == 1 ? 0 : 1));
        f.push_back (field (at + 1, 0, 4).whileByte (at, 1, 1).keptBy127());
        f.push_back (field (at + 1, 0, controller).whileByte (at, 0, 0).keptBy127());
        f.push_back (field (at + 2, 0, channel));
        f.push_back (field (at + 3, 0, 1));
    }
    for (int k = 0; k < 4; ++k)
    {
        f.push_back (field (17 + 2 * k, 0, controller));
        f.push_back (field (18 + 2 * k, 0, channel));
    }
    for (int n = 0; n < 16; ++n)
    {
        f.push_back (field (43 + n, 0, 127));
        f.push_back (field (59 + 3 * n, 0, controller));
        f.push_back (field (60 + 3 * n, 0, channel));
        f.push_back (field (61 + 3 * n, 0, 1));
    }
    return f;
}

// Button records cycle through note, controller and program mode; the fader touches are notes.
Fields ibisFields()
{
    Fields f{field (578, 1, channel)};
    for (int r = 0; r < 17; ++r)
    {
        const int b = 4 * r;
        f.push_back (field (b, 0, controller));
        f.push_back (field (b + 1, 0, 127).worth (100));
        f.push_back (field (b + 2, 0, 127).worth (27));
        f.push_back (field (b + 3, 0, channel));
    }
    for (int k = 0; k < 85; ++k)
    {
        const int b = 68 + 6 * k;
        if (k >= 77)
        {
            f.push_back (field (b, 0, 127).oneOf ({0, 127}).worth (k % 2 == 0 ? 0 : 127));
        }
        else
        {
            f.push_back (field (b, 0, 2).worth (k % 3));
            f.push_back (field (b + 1, 0, 127).whileByte (b, 1, 2));
            f.push_back (field (b + 2, 0, 127).whileByte (b, 1, 1));
            f.push_back (field (b + 3, 0, 127).whileByte (b, 1, 1));
            f.push_back (field (b + 4, 0, 1).whileByte (b, 1, 1));
            f.push_back (field (b + 5, 0, channel).whileByte (b, 1, 1));
            f.push_back (field (b + 2, 0, 127).whileByte (b, 2, 2));
            f.push_back (field (b + 3, 0, 127).whileByte (b, 2, 2));
            f.push_back (field (b + 4, 0, channel).whileByte (b, 2, 2));
        }
        // The note layout, also of a disabled fader touch: note 12 x octave + pitch class, at most G9.
        const int note = k >= 77 ? b : -1;
        auto asNote = [&] (const Field& x) { return note >= 0 ? x : x.whileByte (b, 0, 0); };
        f.push_back (asNote (field (b + 1, 0, 11).worth (k % 2 == 0 ? 7 : 11)));
        f.push_back (
            asNote (field (b + 2, 0, 10).worth (k % 2 == 0 ? 10 : 9).oneOf ({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
        f.push_back (asNote (field (b + 3, 0, 1)));
        f.push_back (asNote (field (b + 4, 0, 127)));
        f.push_back (asNote (field (b + 5, 0, channel)));
    }
    return f;
}

// Factory rows whose values a page may not keep as they stand.
// The Wren A rows hold 0 for the keyboard channel (1-16) and the auto shutdown (1-4).
bool wrenAFactoryOutside (size_t value, const std::vector<int>&)
{
    return value == 1 || value == 120;
}

// A Kestrel row in a factory scene shows that scene's template in record 0's template fields.
constexpr int kestrelSceneValue = 10;
constexpr int templateFields[] = {1,  2,  5,  8,  11, 14, 17, 20, 22, 24, 26, 28, 30,  32,  34,  37,  39,  41, 43,
                                  45, 47, 49, 51, 55, 61, 67, 73, 79, 85, 91, 97, 105, 106, 108, 109, 201, 202};

bool kestrelFactoryTemplate (size_t value, const std::vector<int>& row)
{
    constexpr int sceneValue = kestrelSceneValue, recordZero = 10 + 46;
    if (row.size() <= (size_t)sceneValue || row[sceneValue] < 1 || row[sceneValue] > 10)
        return false;
    return std::find (std::begin (templateFields), std::end (templateFields), (int)value - recordZero) !=
           std::end (templateFields);
}

//==============================================================================
// What a family's store stands for, read by the byte maps: the value of each data byte its settings
// carry, so the store is checked by the same fields before anything sends or shows it. A field the
// controller counts one lower is one lower here (a 0 stays 0, as it goes out).
using Store = std::vector<int>;

int lower (int v)
{
    return v > 0 ? v - 1 : 0;
}

Bytes imageOf (size_t size)
{
    return Bytes (size, 0);
}

void put (Bytes& w, int d, int v)
{
    w[(size_t)d] = (juce::uint8)juce::jlimit (0, 255, v);
}

Bytes wrenBStored (const Store& s)
{
    auto w = imageOf (35);
    put (w, 0, s[0]);
    for (int i = 1; i <= 4; ++i)
        put (w, 1 + i, s[(size_t)i]);
    for (int row = 0; row < 3; ++row)
    {
        const size_t base = 15 + 5 * (size_t)row;
        const int at = 6 + 6 * row;
        put (w, at, lower (s[base]));
        put (w, at + 1, s[base + 1]);
        put (w, at + 2, s[base + 2]);
        put (w, at + 3, s[base] == 2 ? s[base + 4] : s[base + 3]); // MMC: the command, CC: the channel
    }
    for (auto [d, b] : {std::pair{24, 30}, {25, 31}, {28, 35}, {29, 36}, {32, 45}, {33, 46}})
        put (w, d, s[(size_t)b]);
    put (w, 34, lower (s[47]));
    return w;
}

// The arpeggiator bytes the settings message leaves out, by store byte.
Fields wrenBUnsent()
{
    return {field (50, 0, 6), field (51, 0, 4), field (52, 0, 26),
            field (53, 0, 8), field (55, 0, 1), field (56, 30, 300).pair (57)};
}

Bytes wrenAStored (const Store& s)
{
    struct Copy
    {
        int d, b;
        bool lower;
    };
    constexpr Copy copies[] = {
        {5, 77, false},   {7, 79, false},    {8, 80, false},    {9, 81, false},    {11, 83, false},  {12, 84, false},
        {13, 85, false},  {15, 87, false},   {16, 88, false},   {25, 0, false},    {26, 1, false},   {27, 2, true},
        {28, 100, false}, {29, 101, true},   {30, 102, false},  {31, 103, false},  {32, 104, false}, {33, 105, true},
        {34, 106, true},  {35, 94, false},   {36, 95, true},    {37, 96, true},    {38, 97, true},   {39, 98, false},
        {40, 99, false},  {107, 107, false}, {108, 108, false}, {109, 109, false}, {110, 120, true},
    };
    auto w = imageOf (111);
    for (int i = 0; i < 5; ++i)
        put (w, i, s[89 + (size_t)i]);
    for (const auto& c : copies)
        put (w, c.d, c.lower ? lower (s[(size_t)c.b]) : s[(size_t)c.b]);
    // A transport row carries its MMC command (mode 1) or its controller number (mode 0).
    for (int row = 0; row < 3; ++row)
    {
        const int mode = s[77 + 4 * (size_t)row];
        put (w, 6 + 4 * row, mode == 1 ? lower (s[140 + (size_t)row]) : mode == 0 ? s[78 + 4 * (size_t)row] : 0);
    }
    for (int i = 0; i < 8; ++i)
        put (w, 17 + i, s[3 + (size_t)i]);
    for (int i = 0; i < 66; ++i)
        put (w, 41 + i, s[11 + (size_t)i]);
    return w;
}

Bytes heronStored (const Store& s)
{
    auto w = imageOf (93);
    for (int i = 0; i < 2; ++i)
    {
        put (w, 6 * i, s[130 + 4 * (size_t)i]);
        put (w, 6 * i + 1, s[129 + 4 * (size_t)i]);
        put (w, 6 * i + 2, lower (s[128 + 4 * (size_t)i]));
    }
    for (auto [d, b] : {std::pair{12, 161}, {13, 160}, {18, 165}, {19, 164}, {84, 33}, {85, 32}})
        put (w, d, s[(size_t)b]);
    for (int i = 0; i < 6; ++i)
    {
        const size_t b = 64 + 4 * (size_t)i;
        put (w, 23 + 6 * i, lower (s[b + 2]));
        put (w, 24 + 6 * i, s[b + 3]);
        put (w, 25 + 6 * i, s[b + 1]);
        put (w, 26 + 6 * i, s[64]); // every record carries the one transport mode
    }
    for (int j = 0; j < 4; ++j)
    {
        put (w, 60 + 6 * j, s[97 + 4 * (size_t)j]);
        put (w, 61 + 6 * j, s[96 + 4 * (size_t)j]);
    }
    put (w, 86, lower (s[34]));
    for (int k = 0; k < 4; ++k)
        put (w, 89 + k, lower (s[(size_t)k]));
    return w;
}

// The Midge's block bytes 0 and 1 lead its data, 2-26 stand from data byte 76; the Midge+ keeps its
// data as it is. Both count the transport commands one lower.
Bytes midgeStored (const Store& s)
{
    auto w = imageOf (101);
    for (int i = 0; i < (int)s.size(); ++i)
    {
        const int d = i < 2 || s.size() > 27 ? i : 74 + i;
        put (w, d, d == 83 || d == 88 || d == 93 ? lower (s[(size_t)i]) : s[(size_t)i]);
    }
    return w;
}

// The Pipit's, the Osprey's and the Ibis's preset values are their data as it is (the Pipit's keyboard
// channel counts from 0 there too), but for a few bytes sent in their own form.
Bytes storedAsItIs (const Store& s)
{
    auto w = imageOf (s.size());
    for (size_t i = 0; i < s.size(); ++i)
        put (w, (int)i, s[i]);
    return w;
}

Bytes ibisStored (const Store& s)
{
    auto w = storedAsItIs (s);
    // Fader touches go out as on or off.
    for (int k = 77; k < 85; ++k)
        put (w, 68 + 6 * k, s[68 + 6 * (size_t)k] != 0 ? 127 : 0);
    return w;
}

Bytes ospreyStored (const Store& s)
{
    auto w = storedAsItIs (s);
    put (w, 5, s[5] == 5 ? 1 : s[5]); // the transport's controller mode
    return w;
}

// The Kestrel's preset values: five scene colours, five pitch-bend ranges, then its 1080-byte buffer.
Bytes kestrelStored (const Store& s)
{
    constexpr size_t buffer = 10;
    auto b = [&s] (int i) { return s[buffer + (size_t)i]; };
    auto w = imageOf (1032);
    put (w, 0, lower (b (0)));
    for (int d = 1; d <= 43; ++d)
        put (w, d, b (d));
    put (w, 44, b (1065));
    put (w, 45, b (44));
    put (w, 46, b (45));
    for (int n = 0; n < 5; ++n)
        for (int r = 0; r <= 202; ++r)
            if (const int d = EmulatedController::kestrelRecordPosition (n, r); d >= 0)
                put (w, d, b (46 + 203 * n + r));
    for (int scene = 0; scene < 5; ++scene)
        put (w, 1027 + scene, s[5 + (size_t)scene]);
    return w;
}

//==============================================================================
// A controller family as the tests plug it in, and where it keeps its velocity curve.
struct Controller
{
    const char* name;
    Family family;
    const char *input, *output;
    int modelByte, id;
    std::array<int, 4> firmware;
    Fields (*fields)();
    int curveAt = -1, curveShift = 0; // the curve's data byte, and what the store adds to it
    bool (*factoryMayChange) (size_t value, const std::vector<int>& row) = nullptr;
    Bytes (*stored) (const Store&) = nullptr; // the data bytes the store stands for
    Fields (*unsent)() = nullptr;             // fields of the store the settings leave out, by store byte
};

void PrintTo (const Controller& c, std::ostream* out)
{
    *out << c.name;
}

// clang-format off
const Controller controllers[] = {
    {"WrenB", Family::wrenB, "Wren B", "Wren B", -1, DeviceModel::wrenB, {0, 1, 0, 9}, wrenBFields, 32, 0, nullptr, wrenBStored, wrenBUnsent},
    {"WrenA", Family::wrenA, "Wren A", "Wren A", -1, DeviceModel::wrenA, {0, 1, 0, 9}, wrenAFields, 25, 0, wrenAFactoryOutside, wrenAStored},
    {"HeronA", Family::heron, "HeronA", "HeronA MidiOut", -1, DeviceModel::heronA, {0, 1, 0, 9}, heronFields, 92, 1, nullptr, heronStored},
    {"HeronB", Family::heron, "HeronB", "HeronB MidiOut", -1, DeviceModel::heronB, {0, 1, 0, 9}, heronFields, 92, 1, nullptr, heronStored},
    {"HeronC", Family::heron, "HeronC", "HeronC MidiOut", -1, DeviceModel::heronC, {0, 1, 0, 9}, heronFields, 92, 1, nullptr, heronStored},
    {"HeronD", Family::heron, "HeronD", "HeronD MidiOut", -1, DeviceModel::heronD, {0, 1, 0, 9}, heronFields, 92, 1, nullptr, heronStored},
    {"Ibis", Family::ibis, "Ibis", "Ibis", -1, DeviceModel::ibisSeries, {0, 1, 0, 7}, ibisFields, -1, 0, nullptr, ibisStored},
    {"Midge", Family::midge, "Midge", "Midge", -1, DeviceModel::midge, {0, 0, 0, 5}, midgeFields, 1, 0, nullptr, midgeStored},
    {"MidgeTwo", Family::midgeTwo, "Midge+", "Midge+", -1, DeviceModel::midgeTwo, {0, 0, 0, 5}, midgeTwoFields, 1, 0, nullptr, midgeStored},
    {"Kestrel", Family::kestrel, "Kestrel C MIDI In", "Kestrel C MIDI Out", 0x2b, DeviceModel::kestrel, {0, 0, 5, 0}, kestrelFields, 5, 0, kestrelFactoryTemplate, kestrelStored},
    {"Osprey", Family::osprey, "Osprey B IN1", "Osprey B OUT1", 2, DeviceModel::osprey, {0, 1, 0, 9}, ospreyFields, 74, 0, nullptr, ospreyStored},
    {"Pipit", Family::pipit, "Pipit B MIDI In1", "Pipit B MIDI Out1", 4, DeviceModel::pipit, {0, 1, 0, 9}, pipitFields, 31, 0, nullptr, storedAsItIs},
};
// clang-format on

enum class Route
{
    dump,          // the controller's dump, read with its page shown
    dumpOtherPage, // its dump on its own port while another model is chosen
    lateDump,      // the answer to a Read, after another model was chosen
    presetFile,    // an imported preset file
    cloudPreset,   // a row of the account's presets
    factoryPreset, // every row of the factory presets
    reconnection,  // loaded, then a drop-out and return within the grace
    pageAnew       // loaded, then another model chosen and this one again
};
const char* const routeNames[] = {"dump",         "dump with another model chosen",
                                  "late dump",    "preset file",
                                  "cloud preset", "factory preset",
                                  "reconnection", "page made anew"};
constexpr Route everyRoute[] = {Route::dump,        Route::dumpOtherPage, Route::lateDump,     Route::presetFile,
                                Route::cloudPreset, Route::factoryPreset, Route::reconnection, Route::pageAnew};

// Values past every range, or every field at a valid value other than the page's start value.
enum class Block
{
    far,
    valid
};

const char* const serial = "WBJ08A77001";

class LoadedRanges : public WithAccountService<LiveFixture>, public testing::WithParamInterface<Controller>
{
protected:
    void unplugControllers() override { live = nullptr; }

    const Controller& c() const { return GetParam(); }
    int otherModel() const { return c().id == DeviceModel::kestrel ? DeviceModel::pipit : DeviceModel::kestrel; }

    // A program started signed in, the controller plugged in and chosen, its cloud list fetched.
    void connect (bool answersReads)
    {
        makeLiveMain().storeLogin ("ann", service.issueToken ("ann"));
        makeLiveMain();
        main->setDropoutGrace (60 * 1000);
        live =
            std::make_unique<LiveController> (ports, c().family, c().input, c().output, juce::String(), c().modelByte);
        live->controller().setFirmwareVersion (c().firmware);
        live->controller().setModelCode (serial);
        live->controller().setAnswersReads (answersReads);
        ASSERT_TRUE (tickToConnect());
        if (selected() != c().id)
            choose (c().id); // a model chosen by its dump, which did not come
        ASSERT_TRUE (pumpUntil ([this] { return insideOf (*main).accountClient().pendingRequests() == 0; }));
        settle();
        live->controller().setAnswersReads (true);
    }

    int selected() { return insideOf (*main).deviceSelector().getSelectedId(); }

    void choose (int id)
    {
        insideOf (*main).deviceSelector().setSelectedId (id, juce::sendNotificationSync);
        settle();
    }

    // This model chosen again; the controller keeps quiet meanwhile, so only the store can show.
    void comeBack()
    {
        live->setMuted (true);
        choose (c().id);
        live->setMuted (false);
    }

    void read()
    {
        insideOf (*main).readButton().triggerClick();
        settle();
    }

    // The controller's settings: its dump's data, then what a second message of its family carries.
    Bytes wire()
    {
        auto& e = live->controller();
        auto w = e.settingsData();
        const auto& extra = c().family == Family::kestrel ? e.kestrelPitchBend()
                            : c().family == Family::wrenA ? e.wrenAShutdownData()
                                                          : Bytes{};
        w.insert (w.end(), extra.begin(), extra.end());
        return w;
    }

    void hold (const Bytes& w)
    {
        auto& e = live->controller();
        const auto size = e.settingsData().size();
        std::copy (w.begin(), w.begin() + (std::ptrdiff_t)size, e.settingsData().begin());
        auto& extra = c().family == Family::kestrel ? e.kestrelPitchBend() : e.wrenAShutdownData();
        if (w.size() > size)
            std::copy (w.begin() + (std::ptrdiff_t)size, w.end(), extra.begin());
    }

    Bytes blockOf (Block b)
    {
        const auto fields = c().fields();
        if (b == Block::far)
        {
            auto w = wire();
            std::fill (w.begin(), w.end(), 0x7F);
            return w;
        }
        // A controller's own settings (and fixed bytes) with every field set, the ruling bytes first.
        EmulatedController fresh (c().family);
        auto w = wire();
        std::copy (fresh.settingsData().begin(), fresh.settingsData().end(), w.begin());
        std::fill (w.begin() + (std::ptrdiff_t)fresh.settingsData().size(), w.end(), 0);
        for (bool ruled : {false, true})
            for (const auto& f : fields)
                if ((f.ruler >= 0) == ruled && f.counts (w))
                    f.put (w, f.valid >= 0 ? f.valid : f.highest);
        return w;
    }

    // Values out of every range the preset form lets through; a few fields take only their own.
    std::vector<int> farValues (int shift) const
    {
        constexpr int far[] = {127, -1, 128, 255};
        std::vector<int> values ((size_t)PresetValues::count (c().id));
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = far[(i + (size_t)shift) % 4];
        if (c().id == DeviceModel::kestrel)
            std::fill_n (values.begin(), 5, 3); // the scenes' palette indices
        if (c().id == DeviceModel::pipit)
            values[30] = 15; // the keyboard channel
        return values;
    }

    // The preset values of a block, as the store keeps them once read.
    std::vector<int> presetOf (const Bytes& w)
    {
        hold (w);
        read();
        return PresetValues::take (c().id, main->settingsStores());
    }

    void loadFactoryRow (int row)
    {
        main->loadPresetRow (row);
        settle();
    }

    void load (Route route, Block b);
    void expectSent (Block b, const Bytes& expected, bool readFromFar = false);
    void expectStored (Block b, const Bytes& expected, bool readFromFar = false);

    std::unique_ptr<LiveController> live;
};

void LoadedRanges::load (Route route, Block b)
{
    const auto block = blockOf (b);
    auto& prompts = RecordingPrompts::instance();
    // Values past every range follow valid ones, so a value kept from before shows.
    if (b == Block::far && route != Route::presetFile && route != Route::cloudPreset)
    {
        hold (blockOf (Block::valid));
        read();
    }
    switch (route)
    {
    case Route::dump:
        hold (block);
        read();
        break;

    case Route::dumpOtherPage:
    case Route::lateDump:
    {
        hold (block);
        if (route == Route::lateDump)
        {
            // Read goes out; the answer comes once another model was chosen.
            live->setMuted (true);
            const auto heard = live->received().size();
            insideOf (*main).readButton().triggerClick();
            ASSERT_TRUE (pumpUntil ([&] { return live->received().size() > heard; }));
        }
        choose (otherModel());
        live->setMuted (false);
        for (const auto& reply : live->controller().readReplies())
            live->sendToHost (reply);
        settle();
        EXPECT_EQ (selected(), otherModel());
        // Kept in range as it was stored, before its page shows it.
        expectStored (b, block, b == Block::far);
        comeBack();
        break;
    }

    case Route::presetFile:
    {
        const auto values = b == Block::far ? farValues (0) : presetOf (block);
        const auto file = program.folder.getChildFile (juce::String ("loaded.") + c().name);
        const auto encoded = PresetFile::encode (c().id, values);
        ASSERT_TRUE (file.replaceWithData (encoded.getData(), encoded.getSize()));
        loadFactoryRow (0);
        main->importPreset (file);
        settle();
        break;
    }

    case Route::cloudPreset:
    {
        const auto values = b == Block::far ? farValues (2) : presetOf (block);
        const auto key = juce::String (b == Block::far ? "far " : "valid ") + juce::String (c().name);
        service.addPreset ("ann", insideOf (*main).deviceSerial().toStdString(),
                           DeviceModel::keyOf (c().id).toStdString(), key.toStdString(),
                           PresetValues::toText (c().id, values).toStdString());
        insideOf (*main).reloadCloudPresets();
        ASSERT_TRUE (pumpUntil ([this] { return insideOf (*main).accountClient().pendingRequests() == 0; }));
        settle();
        int row = -1;
        for (int r = 0; r < insideOf (*main).presetListModel().getNumRows() && row < 0; ++r)
            if (auto preset = main->cloudPresetAt (r); preset.has_value() && preset->key == key)
                row = r;
        ASSERT_GE (row, 0);
        loadFactoryRow (0);
        main->loadPresetRow (row);
        settle();
        break;
    }

    case Route::reconnection:
    {
        hold (block);
        read();
        // Whatever the controller holds on its return, the page keeps what was loaded.
        hold (blockOf (b == Block::far ? Block::valid : Block::far));
        live->unplug();
        tick();
        live->plugAgain();
        ASSERT_TRUE (tickToConnect());
        settle();
        EXPECT_EQ (selected(), c().id);
        break;
    }

    case Route::pageAnew:
        hold (block);
        read();
        choose (otherModel());
        comeBack();
        break;

    case Route::factoryPreset:
        break;
    }
    if (route != Route::dumpOtherPage && route != Route::lateDump && route != Route::factoryPreset)
        expectStored (b, block, b == Block::far && route != Route::presetFile && route != Route::cloudPreset);
    EXPECT_EQ (prompts.countText ("Unable to load file, please verify and try again"), 0);
    EXPECT_EQ (prompts.countText ("The preset cannot be loaded, the file may be damaged or incomplete!"), 0);
}

// Every field of `data` in range, the valid block's fields as it holds them, and where asked (after a
// dump of 127 in every byte) each field as its page reads that byte, kept in range: the top, or the
// field's own reading.
juce::StringArray faultsIn (const Fields& fields, const Bytes& data, Block b, const Bytes& expected, bool readFromFar,
                            const std::vector<int>& notFromFar = {})
{
    juce::StringArray faults;
    for (const auto& f : fields)
    {
        const bool fromFar = readFromFar && std::find (notFromFar.begin(), notFromFar.end(), f.at) == notFromFar.end();
        if (f.counts (data) && !f.allows (f.valueIn (data)))
            faults.add ("byte " + juce::String (f.at) + " = " + juce::String (f.valueIn (data)) + ", outside " +
                        juce::String (f.lowest) + ".." + juce::String (f.highest));
        else if (const int read = f.far >= 0 ? f.far : f.highest;
                 fromFar && f.counts (data) && !f.kept && (f.only.empty() || f.far >= 0) && f.valueIn (data) != read)
            faults.add ("byte " + juce::String (f.at) + " = " + juce::String (f.valueIn (data)) + ", not " +
                        juce::String (read));
        if (b == Block::valid && f.counts (expected) && f.valueIn (data) != f.valueIn (expected))
            faults.add ("byte " + juce::String (f.at) + " = " + juce::String (f.valueIn (data)) + ", loaded " +
                        juce::String (f.valueIn (expected)));
    }
    faults.removeDuplicates (false);
    return faults;
}

// The store holds only values in range as soon as it took them, before any page shows or sends them.
void LoadedRanges::expectStored (Block b, const Bytes& expected, bool readFromFar)
{
    const auto store = PresetValues::take (c().id, main->settingsStores());
    // A Kestrel store showing a factory scene (the far dump's scene reads as the first) holds that scene's
    // template in record 0; Send carries the user's record from the backup.
    std::vector<int> showsTemplate;
    if (c().id == DeviceModel::kestrel && store[kestrelSceneValue] >= 1 && store[kestrelSceneValue] <= 10)
        for (int r : templateFields)
            showsTemplate.push_back (EmulatedController::kestrelRecordPosition (0, r));
    auto faults = faultsIn (c().fields(), c().stored (store), b, expected, readFromFar, showsTemplate);
    if (c().unsent != nullptr)
    {
        Bytes bytes;
        for (auto v : store)
            bytes.push_back ((juce::uint8)v);
        faults.addArray (faultsIn (c().unsent(), bytes, Block::far, {}, false));
    }
    EXPECT_TRUE (faults.isEmpty()) << "stored: " << faults.size()
                                   << " faults: " << faults.joinIntoString ("; ", 0, 12).toStdString();
}

// Send carries every field in range, the valid block byte for byte, and the curve the page keeps.
void LoadedRanges::expectSent (Block b, const Bytes& expected, bool readFromFar)
{
    ASSERT_NO_FATAL_FAILURE (sendAndSettle());
    const auto sent = wire();
    const auto faults = faultsIn (c().fields(), sent, b, expected, readFromFar);
    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults: " << faults.joinIntoString ("; ", 0, 12).toStdString();

    // The curve button shows the curve the page keeps: it is the one sent.
    if (c().curveAt >= 0)
    {
        const auto& family = *Families::ofModel (c().id);
        EXPECT_EQ (family.storedCurveCode (*main->settingsStores().of (c().id)),
                   sent[(size_t)c().curveAt] + c().curveShift);
    }
}

TEST_P (LoadedRanges, EveryRouteKeepsValidValuesAndBringsTheRestIntoRange)
{
    // A page that has read nothing sends its start values, each in its field's range.
    ASSERT_NO_FATAL_FAILURE (connect (false));
    {
        SCOPED_TRACE ("start values");
        expectStored (Block::far, {});
        expectSent (Block::far, {});
    }
    for (auto route : everyRoute)
    {
        if (route == Route::factoryPreset)
        {
            // Every factory row loads as it stands, in range.
            for (int row = 0; row < FactoryPresets::count (c().id); ++row)
            {
                SCOPED_TRACE (juce::String ("factory row ") + juce::String (row));
                loadFactoryRow (row);
                std::vector<int> values;
                ASSERT_TRUE (PresetValues::parseText (FactoryPresets::valueText (c().id, row),
                                                      PresetValues::count (c().id), values));
                const auto kept = PresetValues::take (c().id, main->settingsStores());
                for (size_t i = 0; i < values.size(); ++i)
                {
                    const bool mayChange = c().factoryMayChange != nullptr && c().factoryMayChange (i, values);
                    EXPECT_TRUE (mayChange || kept[i] == values[i])
                        << "value " << i << " = " << kept[i] << ", loaded " << values[i];
                }
                expectStored (Block::far, {});
                expectSent (Block::far, {});
            }
            continue;
        }
        for (auto b : {Block::far, Block::valid})
        {
            SCOPED_TRACE (juce::String (routeNames[(int)route]) +
                          (b == Block::far ? ", far values" : ", valid values"));
            const auto block = blockOf (b);
            ASSERT_NO_FATAL_FAILURE (load (route, b));
            const bool dumped = route != Route::presetFile && route != Route::cloudPreset;
            expectSent (b, block, b == Block::far && dumped);
        }
    }
}

std::string caseName (const testing::TestParamInfo<Controller>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P (EveryRoute, LoadedRanges, testing::ValuesIn (controllers), caseName);

//==============================================================================
// One byte (or a few) loaded, and what Send then carries: the byte as its page reads it, kept in range.
// Data bytes are numbered as in the tables above; a preset file's values are the store's, by index.
using ByteValues = std::vector<std::pair<int, int>>;

struct Load
{
    enum class Route
    {
        dump,
        presetFile,
        dumpWhileHidden // the controller's dump on its own port while another model is chosen
    };
    Route route;
    ByteValues values;
};

struct LoadedByte
{
    const char* name;
    ChosenModelFixture::Model model;
    std::vector<Load> loads; // in turn, each on what the one before left
    ByteValues sent;         // data bytes Send then carries
};

void PrintTo (const LoadedByte& row, std::ostream* out)
{
    *out << row.name;
}

Load dump (ByteValues v)
{
    return {Load::Route::dump, std::move (v)};
}
Load presetFile (ByteValues v)
{
    return {Load::Route::presetFile, std::move (v)};
}
// Its page is not shown, so what Send carries is first taken from the store alone, before the page reads it.
Load dumpWhileHidden (ByteValues v)
{
    return {Load::Route::dumpWhileHidden, std::move (v)};
}

using F = EmulatedController::Family;
constexpr ChosenModelFixture::Model pipit{DeviceModel::pipit, F::pipit}, osprey{DeviceModel::osprey, F::osprey},
    kestrel{DeviceModel::kestrel, F::kestrel}, wrenA{DeviceModel::wrenA, F::wrenA}, wrenB{DeviceModel::wrenB, F::wrenB},
    heronB{DeviceModel::heronB, F::heron}, midge{DeviceModel::midge, F::midge},
    midgeTwo{DeviceModel::midgeTwo, F::midgeTwo};

// clang-format off
const LoadedByte loadedBytes[] = {
    // Switches read as their pages read them: on (or off) only when 1, the other state for 127 or 5.
    {"PipitXKnobSwitch127ReadsOff", pipit, {dump ({{0, 127}})}, {{0, 0}}},
    {"PipitXKnobSwitch5ReadsOff", pipit, {dump ({{0, 5}})}, {{0, 0}}},
    {"PipitXKnobSwitch1ReadsOn", pipit, {dump ({{0, 0}}), dump ({{0, 1}})}, {{0, 1}}},
    {"PipitPedal127ReadsSustain", pipit, {dump ({{35, 127}})}, {{35, 0}}},
    {"PipitTransportSwitch127ReadsOff", pipit, {dumpWhileHidden ({{14, 127}, {29, 5}})}, {{14, 0}, {29, 0}}},
    {"PipitTransportSwitch127ReadsOffOnTheShownPage", pipit, {dump ({{14, 127}, {29, 5}})}, {{14, 0}, {29, 0}}},
    {"PipitTransportMode5ReadsDaw", pipit, {dump ({{11, 5}})}, {{11, 0}}},
    {"PipitTransportMode127ReadsDaw", pipit, {dump ({{11, 127}})}, {{11, 0}}},
    {"PipitTransportMode5ReadsDawWhileHidden", pipit, {dumpWhileHidden ({{11, 5}})}, {{11, 0}}},
    {"PipitPresetFileXKnob127ReadsOff", pipit, {presetFile ({{0, 127}, {35, 127}, {11, 5}})}, {{0, 0}, {35, 0}, {11, 0}}},
    {"OspreyPadMode127ReadsNote", osprey, {dump ({{77, 127}})}, {{77, 0}}},
    {"OspreyScaleMode5ReadsEasy", osprey, {dump ({{76, 5}})}, {{76, 0}}},
    {"OspreyButtonTypes127ReadGate", osprey, {dump ({{8, 127}, {43, 127}, {89, 127}})}, {{8, 0}, {43, 0}, {89, 0}}},
    {"KestrelScaleMode127ReadsOn", kestrel, {dumpWhileHidden ({{8, 127}})}, {{8, 0}}},
    {"KestrelScaleMode127ReadsOnOnTheShownPage", kestrel, {dump ({{8, 127}})}, {{8, 0}}},
    {"KestrelPedals127ReadProgram", kestrel, {dump ({{22, 127}, {28, 127}, {34, 127}})},
     {{22, 0}, {26, 0}, {28, 0}, {32, 0}, {34, 0}, {38, 0}}},
    {"KestrelPedalResponse5ReadsSwitch", kestrel, {dump ({{22, 1}, {25, 5}})}, {{22, 1}, {25, 0}}},
    // A Midge+ pad type is on for every byte but 0, on every pad: a byte past 127 too.
    {"MidgeTwoPadTypes128And255ReadToggle", midgeTwo, {dump ({{60, 128}, {75, 255}})}, {{60, 1}, {75, 1}}},
    {"MidgeTwoPresetPadType200ReadsToggle", midgeTwo, {presetFile ({{75, 200}})}, {{75, 1}}},
    // A transport mode byte that is neither mode replaces neither field; the switch is kept on the nearer.
    {"WrenBMode127KeepsTheChannel", wrenB, {dump ({{6, 0}, {9, 9}}), dump ({{6, 127}, {9, 3}})}, {{6, 0}, {9, 9}}},
    {"WrenBMode5KeepsTheCommand", wrenB, {dump ({{6, 1}, {9, 5}}), dump ({{6, 0}, {9, 9}}), dump ({{6, 5}, {9, 3}})},
     {{6, 1}, {9, 5}}},
    {"WrenAMode127KeepsTheCommand", wrenA, {dump ({{5, 1}, {6, 2}}), dump ({{5, 0}, {6, 20}}), dump ({{5, 127}, {6, 9}})},
     {{5, 1}, {6, 2}}},
    {"WrenAMode2KeepsTheCommand", wrenA, {dump ({{5, 1}, {6, 3}}), dump ({{5, 2}, {6, 9}})}, {{5, 1}, {6, 3}}},
    // A field counted one lower reads the dump's 127 as 128, a signed -128: kept at its lowest.
    {"MidgePlayCommand127ReadsTheFirst", midge, {dump ({{83, 127}})}, {{83, 0}}},
    {"MidgeTwoStopCommand127ReadsTheFirst", midgeTwo, {dump ({{88, 127}})}, {{88, 0}}},
    {"WrenAScaleAndArpeggiator127ReadTheFirst", wrenA, {dump ({{27, 127}, {36, 127}, {29, 127}})},
     {{27, 0}, {36, 0}, {29, 0}}},
    {"WrenBScale127ReadsTheFirst", wrenB, {dump ({{34, 127}})}, {{34, 0}}},
    {"HeronKeyboard127ReadsTheFirst", heronB, {dump ({{89, 127}, {90, 127}, {91, 127}})}, {{89, 0}, {90, 0}, {91, 0}}},
    {"HeronSecondWheelMode127ReadsTheFirst", heronB, {dump ({{8, 127}})}, {{8, 0}}},
    // A preset holds that field as the store keeps it, one higher, so no "+1": its 128 reads signed, kept lowest.
    {"HeronSecondWheelModePreset128ReadsSignedAsTheFirst", heronB, {presetFile ({{132, 128}})}, {{8, 0}}},
    {"HeronSecondWheelModePreset127GoesOutAs126", heronB, {presetFile ({{132, 127}})}, {{8, 126}}},
    // The CV note before its octave: a note byte past 127 reads signed, as C, so octave 10 stays.
    {"WrenANote255ReadsCAndKeepsOctave10", wrenA, {dump ({{30, 255}, {31, 10}})}, {{30, 0}, {31, 10}}},
    {"WrenAPresetNote128ReadsCAndKeepsOctave10", wrenA, {presetFile ({{102, 128}, {103, 10}})}, {{30, 0}, {31, 10}}},
    // The octave reads signed too: past 127 it stands at its lowest, 0.
    {"WrenAPresetOctave200ReadsTheLowest", wrenA, {presetFile ({{102, 0}, {103, 200}})}, {{30, 0}, {31, 0}}},
    // A Kestrel scene the page cannot choose: the page shows the scene Send sets, the first.
    {"KestrelScene127IsTheFirst", kestrel, {dump ({{0, 12}}), dump ({{0, 127}})}, {{0, 0}}},
    {"KestrelScene3IsTheFirst", kestrel, {dump ({{0, 12}}), dump ({{0, 2}})}, {{0, 0}}},
    {"KestrelScene9IsTheFirst", kestrel, {dump ({{0, 12}}), dump ({{0, 8}})}, {{0, 0}}},
    {"KestrelPresetScene0IsTheFirst", kestrel, {dump ({{0, 12}}), presetFile ({{10, 0}})}, {{0, 0}}},
};
// clang-format on

class LoadedBytes : public ChosenModelFixture, public testing::WithParamInterface<LoadedByte>
{
protected:
    void read()
    {
        insideOf (*main).readButton().triggerClick();
        settle();
    }

    int otherModel() const { return model.id == DeviceModel::kestrel ? DeviceModel::pipit : DeviceModel::kestrel; }

    void choose (int id)
    {
        insideOf (*main).deviceSelector().setSelectedId (id, juce::sendNotificationSync);
        settle();
    }

    void load (const Load& l)
    {
        if (l.route != Load::Route::presetFile)
        {
            for (auto [d, v] : l.values)
                live->controller().settingsData()[(size_t)d] = (juce::uint8)v;
            if (l.route == Load::Route::dump)
            {
                read();
                return;
            }
            if (main->selectedModelId() == model.id)
                choose (otherModel());
            for (const auto& reply : live->controller().readReplies())
                live->sendToHost (reply);
            settle();
            EXPECT_EQ (main->selectedModelId(), otherModel());
            return;
        }
        auto values = PresetValues::take (model.id, main->settingsStores());
        for (auto [i, v] : l.values)
            values[(size_t)i] = v;
        const auto file = program.folder.getChildFile ("loaded.preset");
        const auto encoded = PresetFile::encode (model.id, values);
        ASSERT_TRUE (file.replaceWithData (encoded.getData(), encoded.getSize()));
        main->importPreset (file);
        settle();
    }

    // The data bytes a controller takes from what Send would carry of the model's store now, whether or
    // not its page is shown.
    EmulatedController::Bytes storeAsSent()
    {
        auto copy = live->controller();
        const int writes = copy.writesReceived();
        for (auto& message : Families::ofModel (model.id)->settingsWrites (*insideOf (*main).stores().of (model.id),
                                                                           insideOf (*main).link().devicePidText))
            copy.receive (message);
        EXPECT_GT (copy.writesReceived(), writes);
        return copy.settingsData();
    }
};

TEST_P (LoadedBytes, SendCarriesTheBytesReadingAndAReadBackShowsTheSame)
{
    const auto& row = GetParam();
    ASSERT_NO_FATAL_FAILURE (connectModel (row.model));
    for (const auto& l : row.loads)
        ASSERT_NO_FATAL_FAILURE (load (l));
    if (main->selectedModelId() != model.id)
    {
        // The byte is kept as it reads when it is stored: the hidden page has read nothing of it.
        const auto held = storeAsSent();
        for (auto [d, v] : row.sent)
            EXPECT_EQ ((int)held[(size_t)d], v) << "data byte " << d << ", stored while hidden";
        // Chosen again, the controller keeps quiet, so only the store can show.
        live->setMuted (true);
        choose (model.id);
        live->setMuted (false);
    }
    ASSERT_NO_FATAL_FAILURE (sendAndSettle());
    const auto& sent = live->controller().settingsData();
    for (auto [d, v] : row.sent)
        EXPECT_EQ ((int)sent[(size_t)d], v) << "data byte " << d;

    // The controller now holds what Send carried: reading it back shows the page as it was.
    const auto shown = userState();
    read();
    const auto readBack = userState();
    EXPECT_TRUE (readBack == shown) << firstDifference (shown, readBack);
}

std::string rowName (const testing::TestParamInfo<LoadedByte>& row)
{
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P (Rows, LoadedBytes, testing::ValuesIn (loadedBytes), rowName);
} // namespace
