/*
 * Factory presets for each model, kept as blank-separated value texts that FactoryPresets turns
 * into the rows of each model's read-only preset list. Most models give whole texts. Some rows
 * reuse another text and change one value by index, or overwrite a run of values by index. The
 * Ibis presets are not texts at all: they are a list of controllers plus runs of records, which
 * ibisText in FactoryPresets.cpp expands into text. The Kestrel start is padded with zeros up to
 * the model's preset length.
 */
#pragma once

// The read-only presets every model comes with, as the value texts the preset list loads.
// Rows that differ from another only in a few values are given as that row plus the differences.
namespace FactoryPresetTables
{
constexpr const char* wrenBPreset1 = "0 72 1 75 1 0 0 0 0 0 0 0 0 0 0 2 1 1 3 1 2 1 1 2 2 2 1 1 7 6 13 1 0 0 0 14 1 0 "
                                     "0 0 0 0 0 0 0 0 1 1 0 0 1 1 1 1 0 0 120 0 0 0";
constexpr const char* wrenBPreset2 = "0 72 1 75 1 0 0 0 0 0 0 0 0 0 0 1 1 17 1 0 1 1 16 1 0 1 1 15 1 0 13 1 0 0 0 14 1 "
                                     "0 0 0 0 0 0 0 0 0 1 1 0 0 1 1 1 1 0 0 120 0 0 0";
constexpr const char* wrenA =
    "0 0 1 12 0 13 0 14 0 15 0 0 1 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 16 0 0 17 0 0 18 0 0 19 0 0 20 0 0 "
    "21 0 0 22 0 0 23 0 0 24 0 0 25 0 0 26 0 0 27 0 0 28 0 0 29 0 0 30 0 0 31 0 0 1 1 0 0 1 1 0 0 1 1 0 0 0 71 0 1 0 0 "
    "1 1 1 120 0 1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 2 3 1 0 0 ";
constexpr const char* heronMcu =
    "1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 8 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 "
    "0 0 0 0 0 0 0 1 26 1 1 0 27 1 1 0 28 1 1 0 29 1 1 0 30 1 1 0 31 1 1 0 0 0 0 0 0 0 0 22 1 0 0 23 1 0 0 24 1 0 0 25 "
    "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 3 1 0 1 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 65 1 0 0 12 "
    "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ";
// A single short text; rowsOf gives the Midge model one row built from it.
constexpr const char* midge = "1 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 0 0 0 1 0 1 0";
constexpr const char* midgeTwoPreset1 =
    "1 0 93 0 91 0 71 0 74 0 0 36 36 40 44 38 37 41 45 42 38 42 46 49 39 43 47 10 12 16 20 24 13 17 21 25 14 18 22 26 "
    "15 19 23 27 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 1 9 2 0 0 1 10 1 0 0 1 11 5 "
    "0 0 0 1 0 1 0";
// Sixteen values that the FPC row writes over midgeTwoPreset1, one after another, starting at
// midgeTwoFirstPad.
constexpr const char* midgeTwoFpcPads = "49 52 60 61 48 50 59 67 54 58 57 63 66 56 55 65";
// An index into the value list, not a value. The sixteen pads replace indices 11 to 26 of the
// first Midge Two preset.
constexpr int midgeTwoFirstPad = 11;
constexpr const char* ospreyPreset1 =
    "0 0 0 85 0 3 11 0 0 12 0 0 13 0 0 14 0 0 15 0 0 16 0 0 44 0 45 0 46 0 93 0 91 0 71 0 74 0 7 0 0 51 0 0 0 52 0 0 1 "
    "53 0 0 25 54 0 0 32 55 0 0 40 56 0 0 65 57 0 0 71 58 0 0 45 1 1 0 0 0 36 37 38 39 40 41 42 43 10 31 1 0 32 1 0 33 "
    "1 0 34 1 0 35 1 0 36 1 0 37 1 0 38 1 0 64 0 11 0 1 0 0 1 0 127";
constexpr const char* ospreyDaw =
    "5 0 0 85 1 5 114 1 0 115 1 0 116 1 0 117 1 0 118 1 0 119 1 0 106 1 107 1 108 1 109 1 110 1 111 1 112 1 113 1 1 24 "
    "1 0 0 25 1 0 0 26 1 0 0 27 1 0 0 28 1 0 0 29 1 0 0 30 1 0 0 31 1 0 0 1 1 0 0 0 36 37 38 39 40 41 42 43 10 31 1 0 "
    "32 1 0 33 1 0 34 1 0 35 1 0 36 1 0 37 1 0 38 1 0 64 0 11 0 1 0 0 1 0 0";
constexpr const char* pipitFactory =
    "0 7 0 93 0 91 0 71 0 74 0 0 25 0 0 26 0 0 27 0 0 28 0 0 29 0 0 30 0 0 0 0 0 0 0 0 64 0 11 0 0 0 0 1 0 0 0 0 0 0";
// An index into pipitFactory's value list. The MMC row sets value 11 to 1 and the CC row sets it
// to 2; the Factory and DAW rows leave it as written.
constexpr int pipitTransportModeValue = 11;
// An index into heronMcu's value list. The HUI row sets value 64 to 2 and the CC row sets it to 3.
constexpr int heronTransportModeValue = 64;

// Ibis: seventeen fader and knob groups (controller, 127, 0, 0), then 85 six-value button records
// written as runs, then the global channel.
constexpr int ibisGroupControllers[] = {88, 89, 90, 98, 99, 100, 101, 102, 59, 60, 61, 62, 63, 75, 76, 77, 115};

// The kind of one six-value Ibis record; the comments give the six values in order, with c, n and
// p standing for the run's current number.
enum class IbisRecord
{
    controller, // 1, c, 127, 0, 0, 0
    note,       // 0, n, octave, 0, 100, 0
    program,    // 2, p, 0, 0, 0, 0
    programNote // 1, n, octave, 0, 100, 0
};

// A run of count records of one kind whose number goes first, first + 1, and so on; octave is
// written only by note and programNote records.
struct IbisRun
{
    IbisRecord kind;
    int first, count, octave;
};

// The counts add up to 85 records (1+7+4+1+3+12+4+8+1+1+20+1+12+2+8), so this text has 68 + 85 × 6
// + 1 = 579 values.
constexpr IbisRun ibisDefault[] = {
    {IbisRecord::controller, 41, 1, 0},   {IbisRecord::controller, 44, 7, 0},  {IbisRecord::controller, 78, 4, 0},
    {IbisRecord::controller, 83, 1, 0},   {IbisRecord::controller, 85, 3, 0},  {IbisRecord::note, 0, 12, 5},
    {IbisRecord::note, 0, 4, 6},          {IbisRecord::controller, 51, 8, 0},  {IbisRecord::controller, 3, 1, 0},
    {IbisRecord::controller, 9, 1, 0},    {IbisRecord::controller, 12, 20, 0}, {IbisRecord::controller, 35, 1, 0},
    {IbisRecord::controller, 103, 12, 0}, {IbisRecord::controller, 116, 2, 0}, {IbisRecord::note, 4, 8, 6}};

// Also 85 records (40 + 23 + 14 + 8), so it has the same length as the default text.
constexpr IbisRun ibisProgramChange[] = {{IbisRecord::program, 24, 40, 0},
                                         {IbisRecord::program, 1, 23, 0},
                                         {IbisRecord::program, 64, 14, 0},
                                         {IbisRecord::programNote, 4, 8, 6}};

// Also 85 records (4+12+12+4+8+3+12+8+4+10+8), so all three Ibis texts line up value for value.
constexpr IbisRun ibisNote[] = {
    {IbisRecord::note, 8, 4, 3},  {IbisRecord::note, 0, 12, 4}, {IbisRecord::note, 0, 12, 5},
    {IbisRecord::note, 0, 4, 6},  {IbisRecord::note, 0, 8, 7},  {IbisRecord::note, 9, 3, 1},
    {IbisRecord::note, 0, 12, 2}, {IbisRecord::note, 0, 8, 3},  {IbisRecord::note, 8, 4, 7},
    {IbisRecord::note, 0, 10, 8}, {IbisRecord::note, 4, 8, 6}};

// Appended by ibisText as the very last value of every Ibis text.
constexpr int ibisGlobalChannel = 1;

// Kestrel: five scene colours, five pitch-bend ranges, then the scene buffer, whose first bytes
// are these; the rest of the buffer is 0.
constexpr const char* kestrelStart = "3 3 3 3 3 0 0 0 0 0 1 0 2 0 0 0 1 0 0 1 1 1 50 2 120 0 0 0 50 0 0 0 1 64";
} // namespace FactoryPresetTables
