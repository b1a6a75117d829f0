#include "KestrelLogic.h"

#include "public/utils/VersionCompare.h"

namespace KestrelLogic
{
namespace
{
using Record = KestrelSettings::SceneRecord;
using Byte = KestrelSettings::GlobalByte;

// The transport slots T1 and T3 are stored exchanged; the exchange is its own inverse.
int exchangeTransportSlot (int v)
{
    return v == 1 ? 3 : (v == 3 ? 1 : v);
}

constexpr Switch pedalModeSwitches[] = {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode};
constexpr Switch pedalResponseSwitches[] = {Switch::assignResponse, Switch::progSwitchResponse,
                                            Switch::sustainResponse};

// A settings byte read as the controller's values are: signed, so 128..255 lie below every range.
int valueAt (const KestrelSettings& s, int index)
{
    return PageKit::signedByte (s.get (index));
}

// Record bytes of the scene shown: a factory scene reads 0 and stores nothing.
struct Scene
{
    KestrelSettings& s;

    bool isUser() const { return KestrelSettings::isUserScene (s.currentScene()); }
    int get (int r) const { return valueAt (s, KestrelSettings::recordIndex (s.currentScene(), r)); }
    void set (int r, int v) { s.set (KestrelSettings::recordIndex (s.currentScene(), r), v); }
};

int pedalBlock (int pedal)
{
    return KestrelSettings::pedalAssignBase + 6 * pedal;
}

bool pedalSendsControllers (const KestrelSettings& s, int pedal)
{
    return s.get (pedalBlock (pedal)) == 1;
}

//==============================================================================
// Selecting a slot stores the selection (nothing in a factory scene) and, in a user scene, shows
// what the slot holds.
void selectTransport (Scene scene, int v, Shown& shown)
{
    shown.show (Section::transport, 0, v);
    if (!scene.isUser())
        return;

    const int stored = exchangeTransportSlot (v);
    scene.set (0, stored);
    shown.show (Section::transport, 1, scene.get (3 * stored - 1));
    shown.show (Section::transport, 2, scene.get (3 * stored));
    shown.set (Switch::transportType, scene.get (3 * stored - 2) != 1);
}

void selectKnobOrFader (Scene scene, Section section, int v, int selectionByte, int controllerBase, Shown& shown)
{
    shown.show (section, 1, v);
    scene.set (selectionByte, v);
    if (!scene.isUser())
        return;
    shown.show (section, 2, scene.get (controllerBase + 2 * v));
    shown.show (section, 3, scene.get (controllerBase + 1 + 2 * v));
}

int buttonSelectionByte (const Modes& m)
{
    return m.buttonVoice ? 54 : 53;
}

void selectButton (Scene scene, const Modes& m, int v, Shown& shown)
{
    shown.show (Section::button, 1, v);
    scene.set (buttonSelectionByte (m), v);
    if (!scene.isUser())
        return;

    const int selected = Record::buttonBase + 6 * (v - 1);
    if (m.buttonVoice)
    {
        shown.show (Section::button, 2, scene.get (selected + 4) * 128 + scene.get (selected + 3));
        shown.show (Section::button, 3, scene.get (Record::voiceChannelByte));
    }
    else
    {
        shown.show (Section::button, 2, scene.get (selected));
        shown.show (Section::button, 3, scene.get (selected + 1));
        shown.set (Switch::buttonType, scene.get (selected + 2) != 1);
    }
}

int padSelectionByte (const Modes& m)
{
    return m.padController ? 104 : 103;
}

// v is the selector's value on its page (1-8).
void selectPad (Scene scene, const Modes& m, int v, Shown& shown)
{
    shown.show (Section::pad, 0, v);
    const int selected = v + (m.padFirstPage ? 0 : KestrelRows::padPageShift);
    scene.set (padSelectionByte (m), selected);
    if (!scene.isUser())
        return;

    const int base = Record::padBase + 6 * (selected - 1);
    if (m.padController)
    {
        shown.show (Section::pad, 1, scene.get (base + 3));
        shown.show (Section::pad, 2, scene.get (base + 4));
        shown.set (Switch::padType, scene.get (base + 5) != 1);
    }
    else
    {
        // A pad chosen in note mode plays notes.
        scene.set (base + 2, 0);
        shown.show (Section::pad, 1, scene.get (base));
        shown.show (Section::pad, 2, scene.get (Record::padBase + Record::padNoteChannelOffset));
    }
}

// A stored selection as its selector can show it: from 1 to the selector's top.
int selectable (Section section, int row, int stored)
{
    return juce::jlimit (1, KestrelRows::row (section, row).maximum, stored);
}

// The pad stored for the current mode, on its page.
void selectStoredPad (Scene scene, Modes& m, Shown& shown)
{
    const int p = scene.get (padSelectionByte (m));
    m.padFirstPage = p <= 8;
    shown.set (Switch::padPage, m.padFirstPage);
    selectPad (scene, m, selectable (Section::pad, 0, m.padFirstPage ? p : p - KestrelRows::padPageShift), shown);
}

//==============================================================================
// A value of the selected slot is stored only while the selection names a slot.
void storeInSlot (Scene scene, int selection, int first, int last, int recordByte, int v)
{
    if (selection >= first && selection <= last)
        scene.set (recordByte, v);
}

// What a factory scene shows in record 0; -1 keeps the byte. Byte 1 is written last.
struct TemplateByte
{
    int recordByte, performance, daw;
};

constexpr TemplateByte factoryTemplate[] = {
    {2, 116, 114}, {5, 115, 115}, {8, 114, 116}, {11, 117, 117}, {14, 118, 118}, {17, 119, 119}, {20, 5, 106},
    {22, -1, 107}, {24, 71, 108}, {26, 74, 109}, {28, 93, 110},  {30, 91, 111},  {32, 10, 112},  {34, 7, 113},
    {37, 2, 87},   {39, 76, 88},  {41, 77, 89},  {43, 94, 90},   {45, 92, 102},  {47, 95, 103},  {49, 73, 104},
    {51, 72, 105}, {55, 65, 24},  {61, 66, 25},  {67, 67, 26},   {73, 68, 27},   {79, 80, 28},   {85, 81, 29},
    {91, 82, 30},  {97, 83, 31},  {201, 1, 0},   {202, 1, 0},
};

int aftertouchShown (int mode, int controller)
{
    return mode != 0 || controller != 0 ? controller + 1 : 0;
}

void applyFactoryTemplate (KestrelSettings& s, Modes& m, bool performance, Shown& shown)
{
    auto recordZero = [] (int r) { return KestrelSettings::recordIndexOfRecord (0, r); };

    // The template shows buttons as controllers, in their first ("Toggle") type.
    m.buttonVoice = false;
    shown.set (Switch::buttonType, false);

    for (const auto& t : factoryTemplate)
    {
        const int v = performance ? t.performance : t.daw;
        if (v >= 0)
            s.set (recordZero (t.recordByte), v);
    }

    shown.show (Section::transport, 0, 1);
    shown.show (Section::transport, 1, 114);
    shown.show (Section::knob, 1, 1);
    shown.show (Section::knob, 2, s.get (recordZero (20)));
    shown.show (Section::button, 1, 1);
    shown.show (Section::button, 2, s.get (recordZero (55)));
    shown.show (Section::fader, 1, 1);
    shown.show (Section::fader, 2, s.get (recordZero (37)));
    shown.show (Section::afterTouch, 0,
                aftertouchShown (s.get (recordZero (Record::aftertouchModeByte)),
                                 s.get (recordZero (Record::aftertouchControllerByte))));
    shown.show (Section::pad, 1, 41);
    shown.show (Section::pad, 2, 10);

    s.set (recordZero (1), 0);
    shown.set (Switch::transportType, true);
}

void loadUserScene (KestrelSettings& s, Modes& m, Shown& shown)
{
    Scene scene{s};
    selectTransport (scene, selectable (Section::transport, 0, exchangeTransportSlot (scene.get (0))), shown);
    shown.show (Section::afterTouch, 0,
                aftertouchShown (scene.get (Record::aftertouchModeByte), scene.get (Record::aftertouchControllerByte)));
    selectKnobOrFader (scene, Section::knob, selectable (Section::knob, 1, scene.get (19)), 19, 18, shown);

    m.buttonVoice = false;
    selectButton (scene, m, selectable (Section::button, 1, scene.get (53)), shown);
    selectKnobOrFader (scene, Section::fader, selectable (Section::fader, 1, scene.get (36)), 36, 35, shown);

    m.padController = false;
    selectStoredPad (scene, m, shown);
}

// The selectors pick a slot; everything else a knob shows is a value that is stored as shown.
bool isSelector (Section section, int row)
{
    if (section == Section::transport || section == Section::pad)
        return row == 0;
    if (section == Section::knob || section == Section::button || section == Section::fader)
        return row == 1;
    return false;
}

Shown editRow (KestrelSettings&, Modes&, Section, int row, int v);

// Every value the page is about to show is kept inside its knob's range and stored as shown, as the
// knob's own change would store it; a selector already names a slot it has stored.
Shown settled (KestrelSettings& s, Modes& m, Shown shown)
{
    for (auto& v : shown.values)
    {
        if (isSelector (v.section, v.row))
            continue;
        v.value = PageKit::loadedValue (shownRange (s, m, v.section, v.row), v.value);
        [[maybe_unused]] const auto more = editRow (s, m, v.section, v.row, v.value);
        jassert (more.values.empty() && more.toggles.empty());
    }
    return shown;
}

// The range a row's knob shows with its mode on or off, from its lowest step on.
PageKit::StepRange rowRange (Section section, int row, bool modeOn)
{
    const auto& spec = KestrelRows::row (section, row);
    return {juce::jmax (spec.minimum, spec.step.minimum), spec.maximumIn (modeOn)};
}

//==============================================================================
// Loaded bytes as the knobs and switches would show and store them. Bytes is the settings or the
// backup, whose record 0 a Send restores in a factory scene; both are read by settings index.
struct BackupBytes
{
    KestrelSettings& s;
    static bool holds (int index) { return index >= 0 && index + 1 < KestrelSettings::backupSize; }
    int get (int index) const { return holds (index) ? s.backupBuffer[(size_t)(index + 1)] : 0; }
    void set (int index, int v)
    {
        if (holds (index))
            s.backupBuffer[(size_t)(index + 1)] = (juce::uint8)v;
    }
};

template <typename Bytes> void keepIn (Bytes& b, int index, PageKit::StepRange range)
{
    b.set (index, PageKit::loadedValue (range, PageKit::signedByte (b.get (index))));
}

// Every Kestrel switch tells one state by a byte of 1 (a pedal's controller mode, a type or the scale
// mode off) and takes any other byte for the other, which it stores as 0.
template <typename Bytes> void keepSwitch (Bytes& b, int index)
{
    b.set (index, PageKit::loadedOnlyWhenOne (b.get (index)));
}

// Every slot of record n, shown or not: each kept where its knob, in either mode, would show it.
template <typename Bytes> void recordIntoRange (Bytes& b, int n)
{
    auto at = [n] (int r) { return KestrelSettings::recordIndexOfRecord (n, r); };
    for (int slot = 1; slot <= 6; ++slot)
    {
        keepSwitch (b, at (3 * slot - 2));
        keepIn (b, at (3 * slot - 1), rowRange (Section::transport, 1, false));
        keepIn (b, at (3 * slot), rowRange (Section::transport, 2, false));
    }
    for (int k = 1; k <= 8; ++k)
    {
        keepIn (b, at (18 + 2 * k), rowRange (Section::knob, 2, false));
        keepIn (b, at (19 + 2 * k), rowRange (Section::knob, 3, false));
        keepIn (b, at (35 + 2 * k), rowRange (Section::fader, 2, false));
        keepIn (b, at (36 + 2 * k), rowRange (Section::fader, 3, false));
    }
    for (int i = 0; i < 8; ++i)
    {
        const int base = Record::buttonBase + 6 * i;
        keepIn (b, at (base), rowRange (Section::button, 2, false));
        keepIn (b, at (base + 1), rowRange (Section::button, 3, false));
        keepSwitch (b, at (base + 2));
        const auto voice = rowRange (Section::button, 2, true);
        const int v = PageKit::loadedValue (voice, PageKit::signedByte (b.get (at (base + 4))) * 128 +
                                                       PageKit::signedByte (b.get (at (base + 3))));
        b.set (at (base + 3), v % 128);
        b.set (at (base + 4), v / 128);
    }
    for (int i = 0; i < 16; ++i)
    {
        const int base = Record::padBase + 6 * i;
        keepIn (b, at (base), rowRange (Section::pad, 1, false));
        keepIn (b, at (base + 1), rowRange (Section::pad, 2, false));
        keepIn (b, at (base + 3), rowRange (Section::pad, 1, true));
        keepIn (b, at (base + 4), rowRange (Section::pad, 2, true));
        keepSwitch (b, at (base + 5));
    }
    const int mode = at (Record::aftertouchModeByte), controller = at (Record::aftertouchControllerByte);
    const int v = PageKit::loadedValue (
        rowRange (Section::afterTouch, 0, false),
        aftertouchShown (PageKit::signedByte (b.get (mode)), PageKit::signedByte (b.get (controller))));
    b.set (mode, v == 0 ? 0 : 1);
    b.set (controller, v == 0 ? 0 : v - 1);
}

// Whatever was loaded, Send carries only what the page would show: every scene's record and
// pitch-bend range, and both rows of every pedal, not only those shown now.
void scenesAndPedalsIntoRange (KestrelSettings& s)
{
    const auto pitchBend = rowRange (Section::pitchBend, 0, false);
    for (auto& range : s.pitchBendRange)
        range = (juce::uint8)PageKit::loadedValue (pitchBend, PageKit::signedByte (range));

    BackupBytes backup{s};
    for (int n = 0; n < Record::count; ++n)
    {
        recordIntoRange (s, n);
        recordIntoRange (backup, n);
    }

    for (int pedal = 0; pedal < 3; ++pedal)
    {
        const int block = pedalBlock (pedal);
        keepSwitch (s, block);
        keepIn (s, block + 1, rowRange (Section::pedals, 2 * pedal, true));
        keepIn (s, block + 2, rowRange (Section::pedals, 2 * pedal + 1, true));
        keepSwitch (s, block + 3);
        keepIn (s, block + 5, rowRange (Section::pedals, 2 * pedal + 1, false));
        // A pedal in program mode holds 0 here, as its mode switch stores it.
        if (!pedalSendsControllers (s, pedal))
            s.set (block + 4, 0);
    }
}

constexpr Section globalSections[] = {
    Section::modulation,    Section::xBand,          Section::keyboard,           Section::global,
    Section::splitLeftPart, Section::splitRightPart, Section::splitControlAssign, Section::arpeggiator};

void showBlockRows (KestrelSettings& s, Section section, Shown& shown)
{
    const Block block (s);
    const auto rows = KestrelRows::rowsOf (section);
    for (int r = 0; r < rows.count; ++r)
        if (rows.rows[r].bytes.place == PageKit::ByteRule::Place::block)
            if (const auto v = PageKit::readValue (rows.rows[r].bytes, block))
                shown.show (section, r, *v);
}
} // namespace

//==============================================================================
bool isModeOn (const KestrelSettings& s, const Modes& m, int mode)
{
    switch (mode)
    {
    case KestrelRows::buttonVoiceMode:
        return m.buttonVoice;
    case KestrelRows::padControllerMode:
        return m.padController;
    case KestrelRows::assignControllerMode:
    case KestrelRows::progSwitchControllerMode:
    case KestrelRows::sustainControllerMode:
        return pedalSendsControllers (s, mode - KestrelRows::assignControllerMode);
    default:
        return false;
    }
}

PageKit::StepRange stepRange (const KestrelSettings& s, const Modes& m, Section section, int row)
{
    const auto& spec = KestrelRows::row (section, row);
    return spec.stepIn (isModeOn (s, m, spec.variant.mode));
}

PageKit::StepRange shownRange (const KestrelSettings& s, const Modes& m, Section section, int row)
{
    if (section == Section::splitRightPart && row == 0)
        return m.splitPoint;
    return rowRange (section, row, isModeOn (s, m, KestrelRows::row (section, row).variant.mode));
}

Shown rowEdited (KestrelSettings& s, Modes& m, Section section, int row, int v)
{
    return settled (s, m, editRow (s, m, section, row, v));
}

namespace
{
Shown editRow (KestrelSettings& s, Modes& m, Section section, int row, int v)
{
    Shown shown;
    Scene scene{s};
    const auto& spec = KestrelRows::row (section, row);

    // A knob turned below the lowest step comes back to it.
    if (v < spec.step.minimum)
    {
        v = spec.step.minimum;
        shown.show (section, row, v);
    }

    if (spec.bytes.place == PageKit::ByteRule::Place::block || spec.bytes.place == PageKit::ByteRule::Place::record)
    {
        Block block (s);
        PageKit::writeValue (spec.bytes, block, v);
        return shown;
    }
    if (spec.bytes.place != PageKit::ByteRule::Place::page)
        return shown;

    switch (section)
    {
    case Section::transport:
    {
        const int t = scene.get (0);
        if (row == 0)
            selectTransport (scene, v, shown);
        else
            storeInSlot (scene, t, 1, 6, row == 1 ? 3 * t - 1 : 3 * t, v);
        break;
    }

    case Section::knob:
    case Section::fader:
    {
        const int selectionByte = section == Section::knob ? 19 : 36;
        const int controllerBase = section == Section::knob ? 18 : 35;
        const int k = scene.get (selectionByte);
        if (row == 1)
            selectKnobOrFader (scene, section, v, selectionByte, controllerBase, shown);
        else if (row == 2 || row == 3)
            storeInSlot (scene, k, 1, 8, controllerBase + (row - 2) + 2 * k, v);
        break;
    }

    case Section::button:
    {
        const int b = scene.get (buttonSelectionByte (m));
        const int base = Record::buttonBase + 6 * (b - 1);
        const bool slotValid = b >= 1 && b <= 8;
        if (row == 1)
        {
            selectButton (scene, m, v, shown);
        }
        else if (row == 2 && slotValid)
        {
            if (m.buttonVoice && scene.isUser())
            {
                scene.set (base + 3, v % 128);
                scene.set (base + 4, v / 128);
            }
            else
            {
                scene.set (base, v);
            }
        }
        else if (row == 3)
        {
            if (m.buttonVoice)
                scene.set (Record::voiceChannelByte, v);
            else if (slotValid)
                scene.set (base + 1, v);
        }
        break;
    }

    case Section::pad:
    {
        const int p = scene.get (padSelectionByte (m));
        const int base = Record::padBase + 6 * (p - 1);
        const bool slotValid = p >= 1 && p <= 16;
        if (row == 0)
            selectPad (scene, m, v, shown);
        else if (row == 1 && slotValid)
            scene.set (m.padController ? base + 3 : base, v);
        else if (row == 2 && !m.padController)
            scene.set (Record::padBase + Record::padNoteChannelOffset, v);
        else if (row == 2 && slotValid)
            scene.set (base + 4, v);
        break;
    }

    case Section::pedals:
    {
        const int pedal = row / 2;
        const int block = pedalBlock (pedal);
        const bool controllers = pedalSendsControllers (s, pedal);
        // A program step is only shown; the device steps programs itself.
        if (row % 2 == 0 && controllers)
            s.set (block + 1, v);
        else if (row % 2 == 1)
            s.set (controllers ? block + 2 : block + 5, v);
        break;
    }

    case Section::afterTouch:
        scene.set (Record::aftertouchModeByte, v == 0 ? 0 : 1);
        scene.set (Record::aftertouchControllerByte, v == 0 ? 0 : v - 1);
        break;

    case Section::pitchBend:
        if (scene.isUser() && juce::isPositiveAndBelow (v, 128))
            s.pitchBendRange[(size_t)(s.currentScene() - KestrelSettings::firstUserScene)] = (juce::uint8)v;
        break;

    // Rows of these sections keep their values by the table alone.
    case Section::xKnob:
    case Section::global:
    case Section::keyboard:
    case Section::modulation:
    case Section::xBand:
    case Section::splitLeftPart:
    case Section::splitRightPart:
    case Section::splitControlAssign:
    case Section::arpeggiator:
        break;
    }
    return shown;
}
} // namespace

Shown switchEdited (KestrelSettings& s, Modes& m, Switch which, bool on, const KeyboardOptions& options,
                    bool firmwareBeforeMask)
{
    Shown shown;
    Scene scene{s};
    switch (which)
    {
    case Switch::transportType:
    {
        const int t = scene.get (0);
        if (t >= 1 && t <= 6)
            scene.set (3 * t - 2, on ? 0 : 1);
        break;
    }
    case Switch::buttonType:
    {
        const int b = scene.get (53);
        if (b >= 1 && b <= 8)
            scene.set (Record::buttonBase + 6 * (b - 1) + 2, on ? 0 : 1);
        break;
    }
    case Switch::padType:
    {
        const int p = scene.get (104);
        if (p >= 1 && p <= 16)
            scene.set (104 + 6 * p, on ? 0 : 1);
        break;
    }
    case Switch::scaleMode:
        s.set (Byte::scaleModeByte, on ? 0 : 1);
        break;
    case Switch::keyboardAftertouch:
    case Switch::xBandMode:
    case Switch::keyAftertouchCurve:
        s.set (Byte::keyboardOptionsByte, keyboardOptionsByte (options, firmwareBeforeMask));
        break;
    case Switch::padPage:
        m.padFirstPage = on;
        selectPad (scene, m, 1, shown);
        break;
    case Switch::assignMode:
    case Switch::progSwitchMode:
    case Switch::sustainMode:
    {
        const int pedal = (int)which - (int)Switch::assignMode;
        const int block = pedalBlock (pedal);
        s.set (block, on ? 1 : 0);
        if (!on)
            s.set (block + 4, 0);
        showPedal (s, pedal, shown);
        break;
    }
    case Switch::assignResponse:
    case Switch::progSwitchResponse:
    case Switch::sustainResponse:
        s.set (pedalBlock ((int)which - (int)Switch::assignResponse) + 3, on ? 1 : 0);
        break;
    }
    return settled (s, m, shown);
}

void showPedal (const KestrelSettings& s, int pedal, Shown& shown)
{
    const int block = pedalBlock (pedal);
    const bool controllers = pedalSendsControllers (s, pedal);
    shown.set (pedalModeSwitches[pedal], controllers);
    if (controllers)
    {
        shown.show (Section::pedals, 2 * pedal, valueAt (s, block + 1));
        shown.show (Section::pedals, 2 * pedal + 1, valueAt (s, block + 2));
        shown.set (pedalResponseSwitches[pedal], s.get (block + 3) == 1);
    }
    else
    {
        shown.show (Section::pedals, 2 * pedal + 1, valueAt (s, block + 5));
    }
}

Shown buttonModeChosen (KestrelSettings& s, Modes& m, bool voice)
{
    Shown shown;
    m.buttonVoice = voice;
    // A factory scene shows record 0, the record its template was written into.
    const int scene =
        KestrelSettings::isUserScene (s.currentScene()) ? s.currentScene() : KestrelSettings::firstUserScene;
    const int stored = valueAt (s, KestrelSettings::recordIndex (scene, buttonSelectionByte (m)));
    selectButton (Scene{s}, m, selectable (Section::button, 1, stored), shown);
    return settled (s, m, shown);
}

Shown padModeChosen (KestrelSettings& s, Modes& m, bool controller)
{
    Shown shown;
    m.padController = controller;
    selectStoredPad (Scene{s}, m, shown);
    return settled (s, m, shown);
}

bool paletteChosen (KestrelSettings& s, int colourIndex)
{
    if (!KestrelSettings::isUserScene (s.currentScene()) || !juce::isPositiveAndBelow (colourIndex, 16))
        return false;
    s.sceneColour[(size_t)(s.currentScene() - KestrelSettings::firstUserScene + 5)] = colourIndex;
    return true;
}

int brightPaletteButton (const KestrelSettings& s)
{
    if (!KestrelSettings::isUserScene (s.currentScene()))
        return -1;
    return s.sceneColour[(size_t)(s.currentScene() - KestrelSettings::firstUserScene + 5)];
}

namespace
{
// Only a user scene has a range of its own.
void showPitchBend (const KestrelSettings& s, int sceneId, Shown& shown)
{
    if (KestrelSettings::isUserScene (sceneId))
        shown.show (Section::pitchBend, 0,
                    PageKit::signedByte (s.pitchBendRange[(size_t)(sceneId - KestrelSettings::firstUserScene)]));
}

Shown chooseScene (KestrelSettings& s, Modes& m, int sceneId)
{
    Shown shown;
    s.set (KestrelSettings::currentSceneByte, sceneId);
    showPitchBend (s, sceneId, shown);

    if (KestrelSettings::isFactoryScene (sceneId))
    {
        s.enterFactoryScene();
        applyFactoryTemplate (s, m, sceneId == 1, shown);
        return shown;
    }

    s.enterUserScene();
    if (KestrelSettings::isUserScene (sceneId))
        loadUserScene (s, m, shown);
    return shown;
}
} // namespace

Shown sceneChosen (KestrelSettings& s, Modes& m, int sceneId)
{
    return settled (s, m, chooseScene (s, m, sceneId));
}

void bringIntoRange (KestrelSettings& s, PageKit::StepRange splitPoint, bool firmwareBeforeMask)
{
    // A scene the page cannot choose is taken as the first scene: Send carries it as 00, which the
    // controller takes as that scene, so the page shows what it sends.
    if (!KestrelSettings::isKnownScene (s.currentScene()))
        s.set (KestrelSettings::currentSceneByte, KestrelSettings::sceneIds.front());
    scenesAndPedalsIntoRange (s);

    Block block (s);
    for (auto section : globalSections)
    {
        const auto rows = KestrelRows::rowsOf (section);
        for (int r = 0; r < rows.count; ++r)
            if (rows.rows[r].bytes.place == PageKit::ByteRule::Place::block)
                PageKit::loadValue (rows.rows[r].bytes, block,
                                    section == Section::splitRightPart && r == 0 ? splitPoint
                                                                                 : rowRange (section, r, false));
    }

    // The curve button shows one of five curves: the byte is kept on one of them, so the wire agrees.
    keepIn (s, Byte::velocityCurveByte, {0, 4});

    // The keyboard switches show on or off only; their bytes are kept as the switches store them: a
    // single aftertouch flag off only for 1, or three bits off where they are set.
    keepSwitch (s, Byte::scaleModeByte);
    const int options = s.get (Byte::keyboardOptionsByte);
    s.set (Byte::keyboardOptionsByte, firmwareBeforeMask ? PageKit::loadedOnlyWhenOne (options) : options & 7);
}

Shown refreshed (KestrelSettings& s, Modes& m, bool firmwareBeforeMask)
{
    const int scene = s.currentScene();
    auto shown = chooseScene (s, m, KestrelSettings::isKnownScene (scene) ? scene : 0);

    for (auto section : globalSections)
        showBlockRows (s, section, shown);

    // The keyboard switches show on or off only; their bytes are stored as the switches store them.
    const bool scaleMode = s.get (Byte::scaleModeByte) != 1;
    shown.set (Switch::scaleMode, scaleMode);
    s.set (Byte::scaleModeByte, scaleMode ? 0 : 1);
    const int options = s.get (Byte::keyboardOptionsByte);
    KeyboardOptions o;
    if (firmwareBeforeMask)
    {
        o.aftertouch = options != 1;
        shown.set (Switch::keyboardAftertouch, o.aftertouch);
    }
    else
    {
        o = {(options & 1) == 0, (options & 2) == 0, (options & 4) == 0};
        shown.set (Switch::keyboardAftertouch, o.aftertouch);
        shown.set (Switch::keyAftertouchCurve, o.curve);
        shown.set (Switch::xBandMode, o.xBand);
    }
    s.set (Byte::keyboardOptionsByte, keyboardOptionsByte (o, firmwareBeforeMask));

    for (int pedal = 0; pedal < 3; ++pedal)
        showPedal (s, pedal, shown);

    // The pads come back in note mode.
    m.padController = false;
    selectStoredPad (Scene{s}, m, shown);
    return settled (s, m, shown);
}

Shown pitchBendArrived (const KestrelSettings& s)
{
    Shown shown;
    showPitchBend (s, s.currentScene(), shown);
    return shown;
}

int keyboardOptionsByte (const KeyboardOptions& o, bool firmwareBeforeMask)
{
    if (firmwareBeforeMask)
        return o.aftertouch ? 0 : 1;
    return (o.aftertouch ? 0 : 1) + (o.curve ? 0 : 2) + (o.xBand ? 0 : 4);
}

bool firmwareBeforeOptionMask (const juce::String& firmwareVersion)
{
    return isVersionOlder (firmwareVersion, "0.0.4.1");
}
} // namespace KestrelLogic
