/*
 * Holds the Kestrel page's fixed control data as constexpr arrays: option switch texts, pedal and
 * split captions, section titles, scene ids, the LED palette with its shown buttons, radio group
 * ids, and the section each picture panel maps to. Users read these by position, so each array's
 * order must match the enum or the index order its readers assume.
 */
#pragma once

#include "Pages/Common/PageControls.h"
#include "Pages/Kestrel/Model/KestrelRows.h"

#include <array>
#include <cstdint>

// The Kestrel page's controls other than its value rows (KestrelRows) as data: option switches,
// titles, scenes and the palette.
namespace KestrelTables
{
using KestrelRows::Section;
using KestrelRows::Switch;
// Taken from KestrelRows so the tables' sizes follow the row model.
constexpr int sectionCount = KestrelRows::sectionCount;
constexpr int switchCount = KestrelRows::switchCount;

//==============================================================================
// Option switches in the order of KestrelRows::Switch.
using SwitchSpec = PageControls::SwitchSpec;

// One entry per Switch, in the enum's order. The three pedal mode entries are identical, and so
// are the three response entries, so only their position says which pedal each belongs to.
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

// Indexed by pedal in the order assign, program switch, sustain, the same order as the pedal
// Switch values.
constexpr const char* pedalTitles[] = {"ASSIGN", "PROG SWITCH", "SUSTAIN"};
// Indexed in the order of the page's three split captions; refreshTexts sets caption i from entry
// i.
constexpr const char* splitCaptions[] = {"LEFT PART", "RIGHT PART", "CONTROL ASSIGN"};

// A section title; refreshTexts passes text through TRANS to caption title i.
struct TitleSpec
{
    const char* name;
    const char* text;
};

// Title order, which the selection rules follow: title i selects region 95 + i, so inserting a
// title here shifts the region of every later title.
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
    // The selector's item text.
    const char* text;
    // Used both as the selector's item id and as the scene number the settings hold, so
    // refreshPageFromData can select it directly.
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
// Indices into paletteColours, each below 16; for example, button 2 shows 0xffff5c19.
constexpr std::array<int, 6> shownPaletteButtons{2, 3, 4, 5, 8, 13};
// Distinct ids, so pressing a button in one group never clears a button in another.
constexpr int paletteRadioGroup = 57, buttonModeRadioGroup = 55, padModeRadioGroup = 56;

//==============================================================================
// The section whose widgets share each section picture's name, in picture (Panel) order.
constexpr std::array<Section, 15> panelSections{
    Section::xKnob, Section::transport, Section::afterTouch,    Section::knob,        Section::button,
    Section::fader, Section::global,    Section::keyboard,      Section::modulation,  Section::xBand,
    Section::pad,   Section::pedals,    Section::splitLeftPart, Section::arpeggiator, Section::pitchBend};
} // namespace KestrelTables
