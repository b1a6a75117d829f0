#pragma once

#include "KestrelRows.h"
#include "KestrelSettings.h"
#include "Pages/Common/Model/RowBinding.h"

#include <vector>

// What the Kestrel page's edits do to the settings: which bytes a knob, switch, mode button, scene or
// palette choice changes, and what the page shows afterwards. Plain functions over the settings and
// the page's small mode state, so that they run without a window or a message loop.
namespace KestrelLogic
{
using KestrelRows::Section;
using KestrelRows::Switch;

// The page's state that the settings do not hold.
struct Modes
{
    bool buttonVoice = false;             // "BUTTON MODE ON": buttons play onboard voices
    bool padController = false;           // "Pad MODE ON": pads send controllers
    bool padFirstPage = true;             // the page switch shows pads 1-8 ("1~8"), otherwise 9-16
    PageKit::StepRange splitPoint{0, 87}; // the keys of the connected model
};

// What the page shows anew after a decision: knob values (their labels follow) and switch states.
// Every value lies inside its knob's range and is stored as it is shown.
struct Shown
{
    struct Value
    {
        Section section;
        int row, value;
    };
    struct Toggle
    {
        Switch which;
        bool on;
    };

    std::vector<Value> values;
    std::vector<Toggle> toggles;

    void show (Section s, int row, int v) { values.push_back ({s, row, v}); }
    void set (Switch w, bool on) { toggles.push_back ({w, on}); }
};

// The settings as the table's rows see them: record bytes are those of the current user scene.
class Block final : public PageKit::RowBlock
{
public:
    explicit Block (KestrelSettings& s) : settings (s) {}
    int byteAt (int index) const override { return settings.get (index); }
    void setByte (int index, int value) override { settings.set (index, value); }
    int recordIndex (int recordByte) const override
    {
        return KestrelSettings::recordIndex (settings.currentScene(), recordByte);
    }

private:
    KestrelSettings& settings;
};

// True while the row variant's mode (a KestrelRows::Mode) is on.
bool isModeOn (const KestrelSettings&, const Modes&, int mode);
// The range Add, Del and dragging keep a row's value in.
PageKit::StepRange stepRange (const KestrelSettings&, const Modes&, Section, int row);

// The values a row's knob can show now: its range in the page's mode from its lowest step on, the
// split point on the connected model's keys. Whatever the page shows is kept inside it and stored.
PageKit::StepRange shownRange (const KestrelSettings&, const Modes&, Section, int row);

// A knob of the page now shows v: stores what its row binds and loads what a selection brings.
Shown rowEdited (KestrelSettings&, Modes&, Section, int row, int v);
// The three keyboard option switches as they stand; off-position states set the option bits.
struct KeyboardOptions
{
    bool aftertouch = true, curve = true, xBand = true;
};
// A switch was turned by the user.
Shown switchEdited (KestrelSettings&, Modes&, Switch, bool on, const KeyboardOptions&, bool firmwareBeforeMask);
// One of the BUTTON or Pad mode buttons was pressed (already set in `modes`).
Shown buttonModeChosen (KestrelSettings&, Modes&, bool voice);
Shown padModeChosen (KestrelSettings&, Modes&, bool controller);
// A palette button was chosen: its colour belongs to the user scene shown. False when read-only.
bool paletteChosen (KestrelSettings&, int colourIndex);
// The palette button shown bright, or -1 (a factory scene shows none).
int brightPaletteButton (const KestrelSettings&);

// The scene selector now shows `sceneId` (0 for an id it does not list).
Shown sceneChosen (KestrelSettings&, Modes&, int sceneId);
// Values were loaded from outside (dump, pitch-bend reply, preset): every byte with a range, of every
// scene, shown or not, is kept where its knob or switch would show and store it. The split point lies
// on the connected model's keys; the keyboard options byte follows the firmware's form.
void bringIntoRange (KestrelSettings&, PageKit::StepRange splitPoint, bool firmwareBeforeMask);
// The settings were replaced from outside (dump, preset) and brought into range: everything shown is
// shown, the scene is chosen again and the pads go back to note mode.
Shown refreshed (KestrelSettings&, Modes&, bool firmwareBeforeMask);
// A pitch-bend reply was loaded: the current scene's range is shown, and nothing else.
Shown pitchBendArrived (const KestrelSettings&);

// Byte 9: one aftertouch flag before firmware 0.0.4.1, a mask of the three options from it on.
int keyboardOptionsByte (const KeyboardOptions&, bool firmwareBeforeMask);
bool firmwareBeforeOptionMask (const juce::String& firmwareVersion);

// What the controls show of a pedal's mode, values and response.
void showPedal (const KestrelSettings&, int pedal, Shown&);

} // namespace KestrelLogic
