// How the Kestrel page's knobs and buttons write the settings: one rule per value row and per button.
#include "Kestrel_MainControl.h"

#include "Main/MainComponent.h"
#include "Pages/Kestrel/Model/KestrelValueTexts.h"
#include "public/utils/VersionCompare.h"

namespace
{
using KestrelTables::Section;
using KestrelTables::Switch;
using Record = KestrelSettings::SceneRecord;

// The transport slots T1 and T3 are stored exchanged; the exchange is its own inverse.
int exchangeTransportSlot (int v)
{
    return v == 1 ? 3 : (v == 3 ? 1 : v);
}

// Step limits of the Add/Del buttons and of value dragging; some maxima follow a mode (see stepRange).
enum class StepLimit
{
    fixed,
    buttonNumber, // 211 in voice mode, otherwise 127
    pedalValue,   // 127 while the pedal's mode switch is on (CC), otherwise 128
    xBand         // the page's X band limits
};

struct StepRow
{
    Section section;
    int firstRow, lastRow;
    int minimum, maximum;
    StepLimit limit = StepLimit::fixed;
};

constexpr StepRow stepRows[] = {
    {Section::xKnob, 0, 0, 1, 3},
    {Section::xKnob, 1, 1, 1, 26},
    {Section::transport, 0, 0, 1, 6},
    {Section::transport, 1, 1, 0, 127},
    {Section::transport, 2, 2, 0, 16},
    {Section::afterTouch, 0, 0, 0, 128},
    {Section::pitchBend, 0, 0, 0, 11},
    {Section::knob, 0, 0, 1, 3},
    {Section::knob, 1, 1, 1, 8},
    {Section::knob, 2, 2, 0, 127},
    {Section::knob, 3, 3, 0, 16},
    {Section::knob, 4, 4, 1, 26},
    {Section::button, 0, 0, 1, 3},
    {Section::button, 1, 1, 1, 8},
    {Section::button, 2, 2, 0, 127, StepLimit::buttonNumber},
    {Section::button, 3, 3, 0, 16},
    {Section::button, 4, 4, 1, 26},
    {Section::fader, 0, 0, 1, 3},
    {Section::fader, 1, 1, 1, 8},
    {Section::fader, 2, 2, 0, 127},
    {Section::fader, 3, 3, 0, 16},
    {Section::global, 0, 0, 1, 16},
    {Section::global, 1, 1, 0, 3},
    {Section::global, 2, 3, 0, 127},
    {Section::keyboard, 0, 0, 1, 16},
    {Section::keyboard, 1, 1, 0, 20},
    {Section::modulation, 0, 0, 0, 127},
    {Section::modulation, 1, 1, 0, 16},
    {Section::xBand, 0, 0, 0, 128, StepLimit::xBand},
    {Section::xBand, 1, 1, 0, 16},
    {Section::pad, 0, 0, 1, 8},
    {Section::pad, 1, 1, 0, 127},
    {Section::pad, 2, 2, 0, 16},
    {Section::pad, 3, 3, 1, 26},
    {Section::pedals, 0, 0, 0, 128, StepLimit::pedalValue},
    {Section::pedals, 2, 2, 0, 128, StepLimit::pedalValue},
    {Section::pedals, 4, 4, 0, 128, StepLimit::pedalValue},
    {Section::pedals, 1, 1, 0, 16},
    {Section::pedals, 3, 3, 0, 16},
    {Section::pedals, 5, 5, 0, 16},
    {Section::splitLeftPart, 0, 0, 0, 16},
    {Section::splitRightPart, 0, 0, 0, 87},
    {Section::splitRightPart, 1, 1, 0, 16},
    {Section::splitControlAssign, 0, 8, 0, 2},
    {Section::arpeggiator, 0, 0, 50, 75},
    {Section::arpeggiator, 1, 1, 0, 7},
    {Section::arpeggiator, 2, 2, 0, 270},
    {Section::arpeggiator, 3, 3, 0, 6},
    {Section::arpeggiator, 4, 4, 0, 3},
    {Section::arpeggiator, 5, 5, 0, 18},
    {Section::arpeggiator, 6, 6, 0, 100},
    {Section::arpeggiator, 7, 7, 0, 1},
    {Section::arpeggiator, 8, 8, 0, 2},
};

// Global rows that store their value in one settings byte and show it as a number or a value text.
enum class Shown
{
    decimal,
    channel,
    valueText
};

struct GlobalRow
{
    Section section;
    int row;
    int byte;
    Shown shown;
};

constexpr GlobalRow globalRows[] = {
    {Section::modulation, 0, KestrelSettings::modulationControllerByte, Shown::decimal},
    {Section::modulation, 1, KestrelSettings::modulationChannelByte, Shown::channel},
    {Section::xBand, 1, KestrelSettings::xBandChannelByte, Shown::channel},
    {Section::keyboard, 1, KestrelSettings::keyboardScaleByte, Shown::valueText},
    {Section::global, 1, KestrelSettings::standbyByte, Shown::valueText},
    {Section::global, 2, KestrelSettings::bankMsbByte, Shown::decimal},
    {Section::global, 3, KestrelSettings::bankLsbByte, Shown::decimal},
    {Section::splitLeftPart, 0, KestrelSettings::splitLeftChannelByte, Shown::channel},
    {Section::splitRightPart, 0, KestrelSettings::splitPointByte, Shown::valueText},
    {Section::splitRightPart, 1, KestrelSettings::splitRightChannelByte, Shown::channel},
    {Section::splitControlAssign, 0, KestrelSettings::splitControlAssignByte, Shown::valueText},
    {Section::arpeggiator, 1, KestrelSettings::arpRateByte, Shown::valueText},
    {Section::arpeggiator, 3, KestrelSettings::arpOrderByte, Shown::valueText},
    {Section::arpeggiator, 6, 19, Shown::decimal},
    {Section::arpeggiator, 7, 20, Shown::valueText},
    {Section::arpeggiator, 8, 21, Shown::valueText},
};

// A palette colour as shown while its button is not the chosen one.
juce::Colour dimmed (juce::Colour c)
{
    constexpr float factor = 0.35714287f;
    return juce::Colour ((juce::uint8) (int)(c.getRed() * factor), (juce::uint8) (int)(c.getGreen() * factor),
                         (juce::uint8) (int)(c.getBlue() * factor), c.getAlpha());
}

constexpr Switch pedalModeSwitches[] = {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode};
constexpr Switch pedalResponseSwitches[] = {Switch::assignResponse, Switch::progSwitchResponse,
                                            Switch::sustainResponse};
} // namespace

//==============================================================================
bool Kestrel_MainControl::inUserScene() const
{
    return KestrelSettings::isUserScene (settings.currentScene());
}

int Kestrel_MainControl::recordByte (int r) const
{
    return settings.get (KestrelSettings::recordIndex (settings.currentScene(), r));
}

void Kestrel_MainControl::storeRecordByte (int r, int v)
{
    // Outside a user scene the index is -1 and nothing is written: factory scenes are read-only.
    settings.set (KestrelSettings::recordIndex (settings.currentScene(), r), v);
}

juce::String Kestrel_MainControl::channelText (int v) const
{
    return v == 0 ? TRANS ("Global") : juce::String (v);
}

void Kestrel_MainControl::setLabel (Section s, int row, const juce::String& text)
{
    rows (s).values[row]->setText (text, juce::dontSendNotification);
}

void Kestrel_MainControl::setValueText (Section s, int row)
{
    updateValueText (*rows (s).sliders[row], *rows (s).values[row]);
}

void Kestrel_MainControl::setSliderValue (Section s, int row, double v)
{
    rows (s).sliders[row]->setValue (v, juce::sendNotificationAsync);
}

void Kestrel_MainControl::forceSliderValue (Section s, int row, double first, double v)
{
    setSliderValue (s, row, first);
    setSliderValue (s, row, v);
}

void Kestrel_MainControl::forceSwitch (juce::Button& b, bool on)
{
    b.setToggleState (!on, juce::dontSendNotification);
    b.setToggleState (on, juce::sendNotification);
}

std::optional<Kestrel_MainControl::RowRef> Kestrel_MainControl::findSlider (const juce::Slider* slider)
{
    for (int s = 0; s < KestrelTables::sectionCount; ++s)
    {
        const auto row = sections[(size_t)s].sliders.indexOf (slider);
        if (row >= 0)
            return RowRef{(Section)s, row};
    }
    return {};
}

std::optional<Kestrel_MainControl::RowRef> Kestrel_MainControl::findValueLabel (const juce::String& labelName)
{
    for (int s = 0; s < KestrelTables::sectionCount; ++s)
    {
        const auto& r = sections[(size_t)s];
        for (int row = 0; row < r.values.size(); ++row)
            if (r.values[row]->getName() == labelName)
                return RowRef{(Section)s, row};
    }
    return {};
}

std::optional<juce::Range<int>> Kestrel_MainControl::stepRange (const juce::String& labelName)
{
    const auto ref = findValueLabel (labelName);
    if (!ref)
        return {};

    for (const auto& step : stepRows)
    {
        if (step.section != ref->section || ref->row < step.firstRow || ref->row > step.lastRow)
            continue;

        switch (step.limit)
        {
        case StepLimit::fixed:
            return juce::Range<int> (step.minimum, step.maximum);
        case StepLimit::buttonNumber:
            return juce::Range<int> (0, buttonModeOn.getToggleState() ? 211 : 127);
        case StepLimit::pedalValue:
        {
            const auto& sw = optionSwitch (pedalModeSwitches[ref->row / 2]).button;
            return juce::Range<int> (0, sw.getToggleState() ? 127 : 128);
        }
        case StepLimit::xBand:
            return juce::Range<int> (xBandRangeLow, xBandRangeHigh);
        }
    }
    return {};
}

void Kestrel_MainControl::stepValueDown (juce::Slider& slider, juce::Label& valueLabel)
{
    if (const auto range = stepRange (valueLabel.getName()))
        if (slider.getValue() > range->getStart())
            slider.setValue (slider.getValue() - 1.0, juce::sendNotificationAsync);
}

void Kestrel_MainControl::stepValueUp (juce::Slider& slider, juce::Label& valueLabel)
{
    if (const auto range = stepRange (valueLabel.getName()))
        if (slider.getValue() < range->getEnd())
            slider.setValue (slider.getValue() + 1.0, juce::sendNotificationAsync);
}

//==============================================================================
void Kestrel_MainControl::sliderValueChanged (juce::Slider* slider)
{
    if (const auto ref = findSlider (slider))
        sliderChanged (ref->section, ref->row, (int)slider->getValue());
}

void Kestrel_MainControl::sliderChanged (Section s, int row, int v)
{
    switch (s)
    {
    case Section::transport:
        transportChanged (row, v);
        break;
    case Section::knob:
        knobOrFaderChanged (s, row, v, 19, 18);
        break;
    case Section::fader:
        knobOrFaderChanged (s, row, v, 36, 35);
        break;
    case Section::button:
        buttonRowChanged (row, v);
        break;
    case Section::pad:
        padChanged (row, v);
        break;
    case Section::pedals:
        pedalChanged (row, v);
        break;
    case Section::arpeggiator:
        arpeggiatorChanged (row, v);
        break;

    case Section::afterTouch:
        if (v == 0)
        {
            storeRecordByte (Record::aftertouchModeByte, 0);
            storeRecordByte (Record::aftertouchControllerByte, 0);
            setLabel (s, row, isChinese() ? TRANS ("touch Allocation") : TRANS ("Touch Allocation"));
        }
        else
        {
            storeRecordByte (Record::aftertouchControllerByte, v - 1);
            storeRecordByte (Record::aftertouchModeByte, 1);
            setLabel (s, row, "CC" + juce::String (v - 1));
        }
        break;

    case Section::pitchBend:
        if (inUserScene() && juce::isPositiveAndBelow (v, 128))
            settings.pitchBendRange[(size_t)(settings.currentScene() - KestrelSettings::firstUserScene)] =
                (juce::uint8)v;
        setLabel (s, row, juce::String (v + 1));
        break;

    case Section::xKnob:
        if (row == 1)
        {
            if (v == 0)
                setSliderValue (s, row, 1);
            else
                setValueText (s, row);
        }
        break;

    case Section::xBand:
        if (row == 0)
        {
            settings.setXBandValue (v);
            setLabel (s, row, v >= 1 ? juce::String (v - 1) : TRANS ("OFF"));
            break;
        }
        globalChanged (s, row, v);
        break;

    case Section::keyboard:
        if (row == 0)
        {
            settings.set (KestrelSettings::keyboardChannelByte, v);
            if (v == 0)
                setSliderValue (s, row, 1);
            else
                setLabel (s, row, juce::String (v));
            break;
        }
        globalChanged (s, row, v);
        break;

    case Section::global:
    case Section::modulation:
    case Section::splitLeftPart:
    case Section::splitRightPart:
    case Section::splitControlAssign:
        globalChanged (s, row, v);
        break;
    }
}

void Kestrel_MainControl::globalChanged (Section s, int row, int v)
{
    for (const auto& g : globalRows)
    {
        if (g.section != s || g.row != row)
            continue;

        settings.set (g.byte, v);
        switch (g.shown)
        {
        case Shown::decimal:
            setLabel (s, row, juce::String (v));
            break;
        case Shown::channel:
            setLabel (s, row, channelText (v));
            break;
        case Shown::valueText:
            setValueText (s, row);
            break;
        }
        return;
    }
}

void Kestrel_MainControl::transportChanged (int row, int v)
{
    constexpr auto s = Section::transport;
    const int t = recordByte (0);
    const bool slotValid = t >= 1 && t <= 6;

    if (row == 0)
    {
        if (!inUserScene())
        {
            if (v == 0)
                setSliderValue (s, 0, 1);
            else
                setValueText (s, 0);
            return;
        }

        const int stored = exchangeTransportSlot (v);
        storeRecordByte (0, stored);
        if (stored == 0)
        {
            setSliderValue (s, 0, 1);
            return;
        }
        setValueText (s, 0);
        setSliderValue (s, 1, recordByte (3 * stored - 1));
        setSliderValue (s, 2, recordByte (3 * stored));
        optionSwitch (Switch::transportType)
            .button.setToggleState (recordByte (3 * stored - 2) != 1, juce::sendNotification);
    }
    else if (row == 1)
    {
        if (slotValid)
            storeRecordByte (3 * t - 1, v);
        setLabel (s, row, juce::String (v));
    }
    else if (row == 2)
    {
        if (slotValid)
            storeRecordByte (3 * t, v);
        setLabel (s, row, channelText (v));
    }
}

void Kestrel_MainControl::knobOrFaderChanged (Section s, int row, int v, int selectionByte, int controllerBase)
{
    const int k = recordByte (selectionByte);
    const bool slotValid = k >= 1 && k <= 8;

    if (row == 1)
    {
        storeRecordByte (selectionByte, v);
        if (v == 0)
        {
            setSliderValue (s, 1, 1);
            return;
        }
        setValueText (s, 1);
        if (inUserScene())
        {
            setSliderValue (s, 2, recordByte (controllerBase + 2 * v));
            setSliderValue (s, 3, recordByte (controllerBase + 1 + 2 * v));
        }
    }
    else if (row == 2)
    {
        if (slotValid)
            storeRecordByte (controllerBase + 2 * k, v);
        setLabel (s, row, juce::String (v));
    }
    else if (row == 3)
    {
        if (slotValid)
            storeRecordByte (controllerBase + 1 + 2 * k, v);
        setLabel (s, row, channelText (v));
    }
}

void Kestrel_MainControl::buttonRowChanged (int row, int v)
{
    constexpr auto s = Section::button;
    const bool voiceMode = buttonModeOn.getToggleState();
    const int b = recordByte (voiceMode ? 54 : 53);
    const bool slotValid = b >= 1 && b <= 8;
    const int base = Record::buttonBase + 6 * (b - 1);

    if (row == 1)
    {
        storeRecordByte (voiceMode ? 54 : 53, v);
        if (v == 0)
        {
            setSliderValue (s, 1, 1);
            return;
        }
        setValueText (s, 1);
        if (!inUserScene())
            return;

        const int selected = Record::buttonBase + 6 * (v - 1);
        forceSliderValue (
            s, 2, 99, voiceMode ? recordByte (selected + 4) * 128 + recordByte (selected + 3) : recordByte (selected));
        setSliderValue (s, 3, voiceMode ? recordByte (Record::voiceChannelByte) : recordByte (selected + 1));
        if (!voiceMode)
            optionSwitch (Switch::buttonType)
                .button.setToggleState (recordByte (selected + 2) != 1, juce::sendNotification);
    }
    else if (row == 2)
    {
        if (voiceMode && inUserScene())
        {
            if (slotValid)
            {
                storeRecordByte (base + 3, v % 128);
                storeRecordByte (base + 4, v / 128);
            }
            setValueText (s, 2);
        }
        else
        {
            if (slotValid)
                storeRecordByte (base, v);
            setLabel (s, row, juce::String (v));
        }
    }
    else if (row == 3)
    {
        if (voiceMode)
            storeRecordByte (Record::voiceChannelByte, v);
        else if (slotValid)
            storeRecordByte (base + 1, v);
        setLabel (s, row, channelText (v));
    }
}

void Kestrel_MainControl::padChanged (int row, int v)
{
    constexpr auto s = Section::pad;
    const bool controllerMode = padModeOn.getToggleState();
    const int p = recordByte (controllerMode ? 104 : 103);
    const bool slotValid = p >= 1 && p <= 16;
    const int base = Record::padBase + 6 * (p - 1);

    if (row == 0)
    {
        // Tested on the slider's own value: 0 on the "9~16" page must not select pad 8.
        if (v <= 0)
        {
            setSliderValue (s, 0, 1);
            return;
        }
        const int selected = v + (optionSwitch (Switch::padPage).button.getToggleState() ? 0 : 8);
        storeRecordByte (controllerMode ? 104 : 103, selected);
        setValueText (s, 0);
        if (!inUserScene())
            return;

        const int selectedBase = Record::padBase + 6 * (selected - 1);
        if (!controllerMode)
            storeRecordByte (selectedBase + 2, 0);
        forceSliderValue (s, 1, 0, recordByte (controllerMode ? selectedBase + 3 : selectedBase));
        forceSliderValue (
            s, 2, 999, recordByte (controllerMode ? selectedBase + 4 : Record::padBase + Record::padNoteChannelOffset));
        if (controllerMode)
            optionSwitch (Switch::padType)
                .button.setToggleState (recordByte (selectedBase + 5) != 1, juce::sendNotification);
    }
    else if (row == 1)
    {
        if (slotValid)
            storeRecordByte (controllerMode ? base + 3 : base, v);
        if (controllerMode)
            setLabel (s, row, juce::String (v));
        else
            setValueText (s, row);
    }
    else if (row == 2)
    {
        if (!controllerMode)
            storeRecordByte (Record::padBase + Record::padNoteChannelOffset, v);
        else if (slotValid)
            storeRecordByte (base + 4, v);
        setLabel (s, row, channelText (v));
    }
}

void Kestrel_MainControl::pedalChanged (int row, int v)
{
    constexpr auto s = Section::pedals;
    const int pedal = row / 2;
    const int block = KestrelSettings::pedalAssignBase + 6 * pedal;
    const bool controllerMode = optionSwitch (pedalModeSwitches[pedal]).button.getToggleState();

    if (row % 2 == 0)
    {
        if (controllerMode)
        {
            settings.set (block + 1, v);
            setLabel (s, row, juce::String (v));
        }
        else
        {
            setLabel (s, row, v >= 1 ? juce::String (v - 1) : TRANS ("+/-"));
        }
    }
    else
    {
        settings.set (controllerMode ? block + 2 : block + 5, v);
        setLabel (s, row, channelText (v));
    }
}

void Kestrel_MainControl::arpeggiatorChanged (int row, int v)
{
    constexpr auto s = Section::arpeggiator;
    switch (row)
    {
    case 0:
        settings.set (KestrelSettings::arpSwingByte, v);
        setLabel (s, row, v == 50 ? juce::String ("OFF") : juce::String (v) + "%");
        break;
    case 2:
        settings.setArpTempo (v + 30);
        setLabel (s, row, juce::String (v + 30) + "BPM");
        break;
    case 4:
        settings.set (KestrelSettings::arpOctaveByte, v);
        setLabel (s, row, juce::String (v + 1));
        break;
    case 5:
        settings.set (18, (v + 1) * 5);
        setLabel (s, row, juce::String ((v + 1) * 5) + "%");
        break;
    default:
        globalChanged (s, row, v);
        break;
    }
}

//==============================================================================
bool Kestrel_MainControl::firmwareOlderThanOptionMask() const
{
    const auto firmware = owner != nullptr ? owner->firmwareVersionText : standaloneDevice.firmwareVersion;
    return isVersionOlder (firmware, "0.0.4.1");
}

juce::String Kestrel_MainControl::pidText() const
{
    return owner != nullptr ? owner->devicePidText : standaloneDevice.pidText;
}

void Kestrel_MainControl::storeKeyboardOptions()
{
    const bool aftertouchOff = !optionSwitch (Switch::keyboardAftertouch).button.getToggleState();
    if (firmwareOlderThanOptionMask())
    {
        settings.set (KestrelSettings::keyboardOptionsByte, aftertouchOff ? 1 : 0);
        return;
    }
    const bool curveOff = !optionSwitch (Switch::keyAftertouchCurve).button.getToggleState();
    const bool xBandOff = !optionSwitch (Switch::xBandMode).button.getToggleState();
    settings.set (KestrelSettings::keyboardOptionsByte,
                  (aftertouchOff ? 1 : 0) + (curveOff ? 2 : 0) + (xBandOff ? 4 : 0));
}

void Kestrel_MainControl::showPaletteColours (int brightIndex)
{
    for (int j = 0; j < palette.size(); ++j)
    {
        const juce::Colour colour (KestrelTables::paletteColours[(size_t)j]);
        const auto shown = j == brightIndex ? colour : dimmed (colour);
        palette[j]->setColours (shown, shown, shown);
        palette[j]->repaint();
    }
}

void Kestrel_MainControl::paletteClicked (juce::Button& b)
{
    const int n = b.getComponentID().getIntValue();
    if (inUserScene() && juce::isPositiveAndBelow (n, palette.size()))
        settings.sceneColour[(size_t)(settings.currentScene() - KestrelSettings::firstUserScene + 5)] = n;
    showPaletteColours (palette.indexOf (dynamic_cast<juce::ShapeButton*> (&b)));
}

void Kestrel_MainControl::setButtonMode (bool voiceMode)
{
    constexpr auto s = Section::button;
    auto& r = rows (s);
    r.sliders[2]->setRange (0, voiceMode ? 211 : 127, 1);
    r.captions[2]->setText (voiceMode ? TRANS ("Voice") : TRANS ("CC#"), juce::dontSendNotification);

    auto showElement = [&r] (int e, bool shown)
    {
        for (juce::Component* c :
             {(juce::Component*)r.sliders[e], (juce::Component*)r.values[e], (juce::Component*)r.captions[e],
              (juce::Component*)r.addButtons[e], (juce::Component*)r.delButtons[e]})
            c->setVisible (shown);
    };

    // Mode and colour stay hidden; voice mode shows only the button number and the voice.
    showElement (0, false);
    showElement (4, false);
    for (int e = 1; e <= 3; ++e)
        showElement (e, !voiceMode || e <= 2);

    auto& type = optionSwitch (Switch::buttonType);
    for (juce::Component* c : {(juce::Component*)&type.button, (juce::Component*)&type.title,
                               (juce::Component*)&type.first, (juce::Component*)&type.second})
        c->setVisible (!voiceMode);

    if (!voiceMode && r.sliders[0]->getValue() > 1)
    {
        for (int e = 1; e <= 4; ++e)
            showElement (e, false);
        for (juce::Component* c : {(juce::Component*)&type.button, (juce::Component*)&type.title,
                                   (juce::Component*)&type.first, (juce::Component*)&type.second})
            c->setVisible (false);
    }

    if (getWidth() > 0 && getHeight() > 0)
        placeValueRows();

    // A factory scene shows record 0, the record its template was written into.
    const int scene = inUserScene() ? settings.currentScene() : KestrelSettings::firstUserScene;
    forceSliderValue (s, 1, 0, settings.get (KestrelSettings::recordIndex (scene, voiceMode ? 54 : 53)));
}

void Kestrel_MainControl::setPadMode (bool controllerMode)
{
    constexpr auto s = Section::pad;
    rows (s).captions[1]->setText (controllerMode ? TRANS ("CC#") : TRANS ("Note"), juce::dontSendNotification);

    auto& type = optionSwitch (Switch::padType);
    for (juce::Component* c : {(juce::Component*)&type.button, (juce::Component*)&type.title,
                               (juce::Component*)&type.first, (juce::Component*)&type.second})
        c->setVisible (controllerMode);

    const int p = recordByte (controllerMode ? 104 : 103);
    optionSwitch (Switch::padPage).button.setToggleState (p <= 8, juce::sendNotification);
    forceSliderValue (s, 0, 0, p <= 8 ? p : p - 8);
}

void Kestrel_MainControl::pedalModeClicked (int pedal)
{
    constexpr auto s = Section::pedals;
    auto& r = rows (s);
    const int element = 2 * pedal;
    const int block = KestrelSettings::pedalAssignBase + 6 * pedal;
    const bool controllerMode = optionSwitch (pedalModeSwitches[pedal]).button.getToggleState();

    r.sliders[element]->setRange (0, controllerMode ? 127 : 128, 1);
    r.captions[element]->setText (controllerMode ? TRANS ("CC#") : TRANS ("Program"), juce::dontSendNotification);

    auto& response = optionSwitch (pedalResponseSwitches[pedal]);
    for (juce::Component* c :
         {(juce::Component*)r.sliders[element], (juce::Component*)r.values[element],
          (juce::Component*)r.captions[element], (juce::Component*)r.addButtons[element],
          (juce::Component*)r.delButtons[element], (juce::Component*)&response.button,
          (juce::Component*)&response.title, (juce::Component*)&response.first, (juce::Component*)&response.second})
        c->setVisible (controllerMode);

    if (controllerMode)
    {
        settings.set (block, 1);
        forceSliderValue (s, element, 999, settings.get (block + 1));
        setSliderValue (s, element + 1, settings.get (block + 2));
        forceSwitch (response.button, settings.get (block + 3) == 1);
    }
    else
    {
        settings.set (block, 0);
        settings.set (block + 4, 0);
        setSliderValue (s, element + 1, settings.get (block + 5));
    }
}

void Kestrel_MainControl::buttonClicked (juce::Button* b)
{
    if (b == nullptr)
        return;

    if (palette.contains (dynamic_cast<juce::ShapeButton*> (b)))
        paletteClicked (*b);

    auto& transportType = optionSwitch (Switch::transportType).button;
    if (b == &transportType)
    {
        const int t = recordByte (0);
        if (t >= 1 && t <= 6)
            storeRecordByte (3 * t - 2, transportType.getToggleState() ? 0 : 1);
    }

    // A radio partner being switched off also reports a click; only the button turned on counts.
    if ((b == &buttonModeOff || b == &buttonModeOn) && b->getToggleState())
        setButtonMode (b == &buttonModeOn);
    if ((b == &padModeOff || b == &padModeOn) && b->getToggleState())
        setPadMode (b == &padModeOn);

    for (int pedal = 0; pedal < 3; ++pedal)
    {
        if (b == &optionSwitch (pedalModeSwitches[pedal]).button)
            pedalModeClicked (pedal);
        if (b == &optionSwitch (pedalResponseSwitches[pedal]).button)
            settings.set (KestrelSettings::pedalAssignBase + 6 * pedal + 3, b->getToggleState() ? 1 : 0);
    }

    auto& buttonType = optionSwitch (Switch::buttonType).button;
    if (b == &buttonType)
    {
        const int selected = recordByte (53);
        if (selected >= 1 && selected <= 8)
            storeRecordByte (Record::buttonBase + 6 * (selected - 1) + 2, buttonType.getToggleState() ? 0 : 1);
    }

    if (b == &velocityCurveButton && owner != nullptr)
        owner->velocityCurveButton.triggerClick();

    if (b == &optionSwitch (Switch::scaleMode).button)
        settings.set (KestrelSettings::scaleModeByte, b->getToggleState() ? 0 : 1);

    if (b == &optionSwitch (Switch::keyboardAftertouch).button || b == &optionSwitch (Switch::xBandMode).button ||
        b == &optionSwitch (Switch::keyAftertouchCurve).button)
        storeKeyboardOptions();

    if (b == &optionSwitch (Switch::padPage).button)
        forceSliderValue (Section::pad, 0, 99, 1);

    auto& padType = optionSwitch (Switch::padType).button;
    if (b == &padType)
    {
        const int p = recordByte (104);
        if (p >= 1 && p <= 16)
            storeRecordByte (104 + 6 * p, padType.getToggleState() ? 0 : 1);
    }

    for (int s = 0; s < KestrelTables::sectionCount; ++s)
    {
        auto& r = sections[(size_t)s];
        if (const auto row = r.addButtons.indexOf (dynamic_cast<juce::ImageButton*> (b)); row >= 0)
            stepValueUp (*r.sliders[row], *r.values[row]);
        if (const auto row = r.delButtons.indexOf (dynamic_cast<juce::ImageButton*> (b)); row >= 0)
            stepValueDown (*r.sliders[row], *r.values[row]);
    }
}
