#pragma once

#include <array>
#include <cstdint>

// The Kestrel page's controls as data: every value row, option switch and title the page builds,
// in the order it builds them.
namespace KestrelTables
{
// Sections with value rows, in the order they are built.
enum class Section
{
    xKnob,
    transport,
    afterTouch,
    pitchBend,
    knob,
    button,
    fader,
    global,
    keyboard,
    modulation,
    xBand,
    pad,
    pedals,
    splitLeftPart,
    splitRightPart,
    splitControlAssign,
    arpeggiator
};
constexpr int sectionCount = 17;

struct RowSpec
{
    const char* caption;
    int minimum, maximum;
    const char* firstText; // nullptr: a colour swatch
    bool hidden = false;
    bool plainText = false;               // the first text is shown untranslated
    const char* chineseCaption = nullptr; // the key asked for instead when the region is "CN"
};

constexpr RowSpec xKnobRows[] = {{"Mode", 0, 3, "Program", true}, {"Color", 0, 26, nullptr, true}};

constexpr RowSpec transportRows[] = {{"Transport", 0, 6, "T1"}, {"CC#", 0, 127, "12"}, {"Channel", 0, 16, "Global"}};

constexpr RowSpec afterTouchRows[] = {{"Touch Allocation", 0, 128, "touch Allocation"}};

constexpr RowSpec pitchBendRows[] = {{"Pitch Bend Range", 0, 11, "1"}};

constexpr RowSpec knobRows[] = {{"Mode", 0, 3, "CC", true},
                                {"Knob", 0, 8, "K1"},
                                {"CC#", 0, 127, "12"},
                                {"Channel", 0, 16, "Global"},
                                {"Color", 0, 26, nullptr, true}};

constexpr RowSpec buttonRows[] = {{"Mode", 0, 3, "CC", true},
                                  {"Button", 0, 8, "B1"},
                                  {"CC#", 0, 127, "12"},
                                  {"Channel", 0, 16, "Global"},
                                  {"Color", 0, 26, nullptr, true}};

constexpr RowSpec faderRows[] = {
    {"Mode", 0, 3, "CC", true}, {"Fader", 0, 8, "F1"}, {"CC#", 0, 127, "12"}, {"Channel", 0, 16, "Global"}};

constexpr RowSpec globalRows[] = {{"Channel", 0, 16, "1", true},
                                  {"Standby", 0, 3, "30 MIN"},
                                  {"Bank MSB", 0, 127, "0", true},
                                  {"Bank LSB", 0, 127, "0", true}};

constexpr RowSpec keyboardRows[] = {{"Channel", 0, 16, "Global", false, false, "channel"}, {"Scale", 0, 20, "OFF"}};

constexpr RowSpec modulationRows[] = {{"CC#", 0, 127, "1"}, {"Channel", 0, 16, "Global"}};

constexpr RowSpec xBandRows[] = {{"CC#", 0, 128, "11"}, {"Channel", 0, 16, "Global"}};

constexpr RowSpec padRows[] = {
    {"Pad", 0, 8, "P1"}, {"Note", 0, 127, "C#-1"}, {"Channel", 0, 16, "Global"}, {"Color", 0, 26, nullptr, true}};

constexpr RowSpec pedalsRows[] = {{"CC#", 0, 127, "11"},      {"Channel", 0, 16, "Global"},
                                  {"Program", 0, 128, "+/-"}, {"Channel", 0, 16, "Global"},
                                  {"CC#", 0, 127, "64"},      {"Channel", 0, 16, "Global"}};

constexpr RowSpec splitLeftPartRows[] = {{"Channel", 0, 16, "Global"}};

constexpr RowSpec splitRightPartRows[] = {{"Split Point", 0, 87, "12"}, {"Channel", 0, 16, "Global"}};

constexpr RowSpec splitControlAssignRows[] = {
    {"CONTROL ASSIGN", 0, 2, "Right Part"},    {"Octave1", 0, 2, "Right Part", true},
    {"Transpose1", 0, 2, "Right Part", true},  {"Pitch Bend1", 0, 2, "Right Part", true},
    {"Modulation1", 0, 2, "Right Part", true}, {"Arpeggiator1", 0, 2, "Right Part", true},
    {"Chord1", 0, 2, "Right Part", true},      {"Sustain1", 0, 2, "Right Part", true},
    {"Aftertouch1", 0, 2, "Right Part", true}};

constexpr RowSpec arpeggiatorRows[] = {{"Swing", 50, 75, "OFF", false, true},
                                       {"Rate", 0, 7, "4/1"},
                                       {"Tempo", 0, 270, "120"},
                                       {"Order", 0, 6, "Played", false, true},
                                       {"Octave", 0, 3, "1"},
                                       {"Gate", 0, 18, "50%", false, false, "gate"},
                                       {"Mutate", 0, 100, "0"},
                                       {"Latch", 0, 1, "OFF", false, true},
                                       {"Clock", 0, 2, "Internal", false, true}};

struct SectionSpec
{
    Section section;
    const char* base; // the sliders' name; labels and captions are named after it
    const RowSpec* rows;
    int rowCount;
};

template <size_t N> constexpr SectionSpec sectionOf (Section s, const char* base, const RowSpec (&rows)[N])
{
    return {s, base, rows, (int)N};
}

constexpr std::array<SectionSpec, sectionCount> sections{
    sectionOf (Section::xKnob, "Kestrel_Xknob", xKnobRows),
    sectionOf (Section::transport, "Kestrel_Transport", transportRows),
    sectionOf (Section::afterTouch, "Kestrel_AfterTouch", afterTouchRows),
    sectionOf (Section::pitchBend, "Kestrel_PitchBend", pitchBendRows),
    sectionOf (Section::knob, "Kestrel_Knob", knobRows),
    sectionOf (Section::button, "Kestrel_Button", buttonRows),
    sectionOf (Section::fader, "Kestrel_Fader", faderRows),
    sectionOf (Section::global, "Kestrel_Global", globalRows),
    sectionOf (Section::keyboard, "Kestrel_Keyboard", keyboardRows),
    sectionOf (Section::modulation, "Kestrel_Modulation", modulationRows),
    sectionOf (Section::xBand, "Kestrel_Xband", xBandRows),
    sectionOf (Section::pad, "Kestrel_Pad", padRows),
    sectionOf (Section::pedals, "Kestrel_Pedals", pedalsRows),
    sectionOf (Section::splitLeftPart, "Kestrel_SplitLeftPart", splitLeftPartRows),
    sectionOf (Section::splitRightPart, "Kestrel_SplitRightPart", splitRightPartRows),
    sectionOf (Section::splitControlAssign, "Kestrel_SplitControlAssign", splitControlAssignRows),
    sectionOf (Section::arpeggiator, "Kestrel_Arpeggiator", arpeggiatorRows),
};

constexpr const SectionSpec& specOf (Section s)
{
    return sections[(size_t)s];
}

//==============================================================================
// Option switches (vertical, thumb at the top while off), in the order they are built. Off means the
// first position, on the second.
enum class Switch
{
    transportType,
    buttonType,
    scaleMode,
    keyboardAftertouch,
    xBandMode,
    keyAftertouchCurve,
    padPage,
    padType,
    assignMode,
    progSwitchMode,
    sustainMode,
    assignResponse,
    progSwitchResponse,
    sustainResponse
};
constexpr int switchCount = 14;

struct SwitchSpec
{
    const char* name;
    const char* title;
    const char* first;
    const char* second;
    const char* chineseFirst = nullptr; // keys asked for instead when the region is "CN"
    const char* chineseSecond = nullptr;
    bool hidden = false;
};

constexpr std::array<SwitchSpec, switchCount> switches{{
    {"Kestrel_Transport_combine", "Type", "Toggle", "Gate"},
    {"Kestrel_Button_combine", "Type", "Toggle", "Gate"},
    {"Kestrel_Keyboard_combine", "Scale Mode", "Learn", "Easy"},
    {"Kestrel_Keyboard_combine", "Aftertouch", "On", "Off"},
    {"Kestrel_Keyboard_combine", "X Band Mode", "Gate", "Hold", "GateKestrel", "HoldKestrel"},
    {"Kestrel_Keyboard_combine", "Key's AT Curve", "Default", "Normal", nullptr, "NormalKestrel"},
    {"Kestrel_Pad_combine", "Page", "9~16", "1~8"},
    {"Kestrel_Pad_combine", "Type", "Toggle", "Gate"},
    {"Kestrel_Pedals_combine", "Mode", "Program", "CC"},
    {"Kestrel_Pedals_combine", "Mode", "Program", "CC"},
    {"Kestrel_Pedals_combine", "Mode", "Program", "CC"},
    {"Kestrel_Pedals_combine", "Mode", "Switch", "Linear", nullptr, "linear", true},
    {"Kestrel_Pedals_combine", "Mode", "Switch", "Linear", nullptr, "linear", true},
    {"Kestrel_Pedals_combine", "Mode", "Switch", "Linear", nullptr, "linear", true},
}};

constexpr const char* pedalTitles[] = {"ASSIGN", "PROG SWITCH", "SUSTAIN"};
constexpr const char* splitCaptions[] = {"LEFT PART", "RIGHT PART", "CONTROL ASSIGN"};

struct TitleSpec
{
    const char* name;
    const char* text;
};

constexpr std::array<TitleSpec, 13> sectionTitles{{
    {"Kestrel_Selec_TRANSPORT", "TRANSPORT"},
    {"Kestrel_Selec_KNOB", "KNOB"},
    {"Kestrel_Selec_BUTTON", "BUTTON"},
    {"Kestrel_Selec_FADER", "FADER"},
    {"Kestrel_Selec_PAD", "PAD"},
    {"Kestrel_Selec_MODULATION", "MODULATION"},
    {"Kestrel_Selec_XBAND", "X BAND"},
    {"Kestrel_Selec_KEYBOARD", "KEYBOARD"},
    {"Kestrel_Selec_GLOBAL", "GLOBAL"},
    {"Kestrel_Selec_AFTERTOUCH", "AFTERTOUCH"},
    {"Kestrel_Selec_SPLIT", "SPLIT"},
    {"Kestrel_Selec_PEDALS", "PEDALS"},
    {"Kestrel_Selec_ARPEGGIATOR", "ARPEGGIATOR"},
}};

//==============================================================================
struct SceneItem
{
    const char* text;
    int id;
};

// No id 3 and none from 7 to 10: the device has no such scenes.
constexpr std::array<SceneItem, 10> sceneItems{{
    {"Performance (Read only)", 1},
    {"Ableton Live (Read only)", 2},
    {"Cubase/Nuendo (Read only)", 4},
    {"FL Studio (Read only)", 5},
    {"Logic Pro (Read only)", 6},
    {"Performance 1", 11},
    {"Performance 2", 12},
    {"User 1", 13},
    {"User 2", 14},
    {"User 3", 15},
}};

// The LED palette; only the buttons listed as shown are offered on this controller.
constexpr std::array<std::uint32_t, 16> paletteColours{
    0xff00af50, 0xff0128ef, 0xffff5c19, 0xfffe0000, 0xffeeff01, 0xffa833fe, 0xffffc000, 0xff66ff33,
    0xff01ffff, 0xff01ffcd, 0xff01b0f1, 0xffe0b4f3, 0xfff646ff, 0xfff6f6f6, 0xfff4e8dc, 0xffd7e1e0};
constexpr std::array<int, 6> shownPaletteButtons{2, 3, 4, 5, 8, 13};
constexpr int paletteRadioGroup = 57, buttonModeRadioGroup = 55, padModeRadioGroup = 56;

//==============================================================================
// Components over which the mouse wheel scrolls the page's view rather than changing a value.
constexpr const char* wheelPictureNames[] = {"Kestrel_Xknob_combine",
                                             "Kestrel_Transport_combine",
                                             "Kestrel_Knob_combine",
                                             "Kestrel_Button_combine",
                                             "Kestrel_Fader_combine",
                                             "Kestrel_Global_combine",
                                             "Kestrel_Keyboard_combine",
                                             "Kestrel_Modulation_combine",
                                             "Kestrel_Xband_combine",
                                             "Kestrel_Pad_combine",
                                             "Kestrel_Pedals_combine",
                                             "Kestrel_SplitLeftPart_combine",
                                             "Kestrel_SplitRightPart_combine",
                                             "Kestrel_SplitLeftPart_combine_combine",
                                             "Kestrel_Arpeggiator_combine",
                                             "Kestrel_one_bg",
                                             "Kestrel_to_bg",
                                             "pickmode",
                                             "Kestrel_AfterTouch_combine",
                                             "Kestrel_Selec_TRANSPORT",
                                             "Kestrel_Selec_FADER",
                                             "Kestrel_Selec_KNOB",
                                             "Kestrel_Selec_PAD",
                                             "Kestrel_Selec_XBAND",
                                             "Kestrel_Selec_AFTERTOUCH",
                                             "Kestrel_Selec_ARPEGGIATOR",
                                             "Kestrel_Selec_BUTTON",
                                             "Kestrel_Selec_MODULATION",
                                             "Kestrel_Selec_KEYBOARD",
                                             "Kestrel_Selec_SPLIT",
                                             "Kestrel_Selec_GLOBAL",
                                             "Kestrel_Selec_PEDALS"};

// Base names with the number of value-label names that follow each ("_font", "_font2", ...).
struct LabelNameRun
{
    const char* base;
    int labels;
};

constexpr LabelNameRun wheelLabelNames[] = {{"Kestrel_Xknob", 3},          {"Kestrel_Transport", 1},
                                            {"Kestrel_Knob", 5},           {"Kestrel_Button", 5},
                                            {"Kestrel_Fader", 4},          {"Kestrel_Global", 4},
                                            {"Kestrel_Keyboard", 2},       {"Kestrel_Modulation", 2},
                                            {"Kestrel_Xband", 2},          {"Kestrel_Pad", 4},
                                            {"Kestrel_Pedals", 6},         {"Kestrel_SplitLeftPart", 4},
                                            {"Kestrel_SplitRightPart", 5}, {"Kestrel_SplitControlAssign", 8},
                                            {"Kestrel_Arpeggiator", 9},    {"Kestrel_AfterTouch", 1}};
} // namespace KestrelTables
