// What the Kestrel page's widgets do: hand the user's change to KestrelLogic and show its answer.
#include "Kestrel_MainControl.h"

namespace
{
using KestrelTables::Section;
using KestrelTables::Switch;

constexpr Switch pedalModeSwitches[] = {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode};
// Indexed by pedal number in showModes, in the same order as the modes counted up from
// KestrelRows::assignControllerMode: assign, program switch, sustain.
constexpr Switch pedalResponseSwitches[] = {Switch::assignResponse, Switch::progSwitchResponse,
                                            Switch::sustainResponse};

// A palette colour as shown while its button is not the chosen one.
juce::Colour dimmed (juce::Colour c)
{
    // Each colour channel is scaled and truncated, and alpha is kept: a red of 255 becomes 91,
    // since 255 × 0.357 = 91.07.
    constexpr float factor = 0.35714287f;
    return juce::Colour ((juce::uint8) (int)(c.getRed() * factor), (juce::uint8) (int)(c.getGreen() * factor),
                         (juce::uint8) (int)(c.getBlue() * factor), c.getAlpha());
}
} // namespace

//==============================================================================
bool Kestrel_MainControl::isModeOn (int mode) const
{
    return KestrelLogic::isModeOn (settings, pageModes, mode);
}

bool Kestrel_MainControl::firmwareBeforeOptionMask() const
{
    return KestrelLogic::firmwareBeforeOptionMask (context.firmwareVersionText());
}

KestrelLogic::KeyboardOptions Kestrel_MainControl::keyboardOptions() const
{
    // Read from the switches' toggle states, so the logic sees what the page currently shows.
    return {optionSwitch (Switch::keyboardAftertouch).button.getToggleState(),
            optionSwitch (Switch::keyAftertouchCurve).button.getToggleState(),
            optionSwitch (Switch::xBandMode).button.getToggleState()};
}

void Kestrel_MainControl::showRowText (RowRef ref)
{
    const auto& spec = rowSet.spec (ref.section, ref.row);
    const int v = (int)rows ((Section)ref.section).sliders[ref.row]->getValue();
    // Only the pad section's first row shifts its numbers, and only while the second pad page is
    // shown.
    const bool padSecondPage = ref.section == (int)Section::pad && ref.row == 0 && !pageModes.padFirstPage;
    rowSet.showText (ref, PageKit::textOf (spec.textIn (isModeOn (spec.variant.mode)), v, isChinese(),
                                           padSecondPage ? KestrelRows::padPageShift : 0));
}

// By the row's own rule, whatever the mode: a voice's name, a note's name.
void Kestrel_MainControl::updateValueText (juce::Slider& slider, juce::Label& valueLabel)
{
    const auto ref = rowSet.findKnob (&slider);
    // A slider or label that does not belong to a value row is left alone.
    if (!ref || !rowSet.findValueLabel (&valueLabel))
        return;
    // Unlike showRowText, every pad row takes the shift on the second page, and the text rule does
    // not depend on the mode.
    const bool padSecondPage = ref->section == (int)Section::pad && !pageModes.padFirstPage;
    rowSet.showText (*ref, PageKit::textOf (rowSet.spec (ref->section, ref->row).text, (int)slider.getValue(),
                                            isChinese(), padSecondPage ? KestrelRows::padPageShift : 0));
}

// Captions, ranges, visibility and places that follow the page's modes.
void Kestrel_MainControl::showModes()
{
    // dontSendNotification lets the radio pairs follow pageModes without firing their click
    // handlers again.
    buttonModeOn.setToggleState (pageModes.buttonVoice, juce::dontSendNotification);
    buttonModeOff.setToggleState (!pageModes.buttonVoice, juce::dontSendNotification);
    padModeOn.setToggleState (pageModes.padController, juce::dontSendNotification);
    padModeOff.setToggleState (!pageModes.padController, juce::dontSendNotification);
    optionSwitch (Switch::padPage).button.setToggleState (pageModes.padFirstPage, juce::dontSendNotification);

    for (int s = 0; s < KestrelRows::sectionCount; ++s)
    {
        auto& r = rows ((Section)s);
        for (int row = 0; row < r.size(); ++row)
        {
            const auto& spec = rowSet.spec (s, row);
            // A negative mode marks a row that no mode changes; it keeps its range and caption.
            if (spec.variant.mode < 0)
                continue;
            const bool on = isModeOn (spec.variant.mode);
            // The maximum depends on whether the row's mode is on; JUCE clamps the slider's value
            // into the new range.
            r.sliders[row]->setRange (spec.minimum, spec.maximumIn (on), 1);
            r.captions[row]->setText (juce::translate (spec.captionIn (on)), juce::dontSendNotification);
            // The value reads differently in the other mode (a voice name, a number) even when it stays.
            showRowText ({s, row});
        }
    }

    // Buttons: mode and colour stay hidden; voice mode shows only the button number and the voice.
    const bool voice = pageModes.buttonVoice;
    auto& button = rows (Section::button);
    // Only in controller mode, and only when the button section's first slider is above 1, are
    // rows 1 to 3 and the type switch hidden.
    const bool mcuOrHui = !voice && button.sliders[0]->getValue() > 1;
    for (int row = 0; row < button.size(); ++row)
    {
        // In voice mode rows 1 and 2 show. In the other mode rows 1 to 3 show unless mcuOrHui
        // holds. Row 0 and any row past 3 are always hidden.
        const bool shown = row >= 1 && row <= 3 && (!voice || row <= 2) && !mcuOrHui;
        for (auto* c : button.widgets (row))
            c->setVisible (shown);
    }
    optionSwitch (Switch::buttonType).setVisible (!voice && !mcuOrHui);

    optionSwitch (Switch::padType).setVisible (pageModes.padController);

    auto& pedals = rows (Section::pedals);
    for (int pedal = 0; pedal < 3; ++pedal)
    {
        // Each pedal's row at 2 × pedal and its response switch show only while that pedal's
        // controller mode is on.
        const bool controllers = isModeOn (KestrelRows::assignControllerMode + pedal);
        for (auto* c : pedals.widgets (2 * pedal))
            c->setVisible (controllers);
        optionSwitch (pedalResponseSwitches[pedal]).setVisible (controllers);
    }

    // Before the page has a size there is nothing to scale to; resized places the rows once it has
    // one.
    if (getWidth() > 0 && getHeight() > 0)
        placeValueRows();
}

void Kestrel_MainControl::show (const KestrelLogic::Shown& shown)
{
    // Modes come first so that ranges are already set when the values below arrive; otherwise a
    // value could be clamped to the old range.
    showModes();
    for (const auto& t : shown.toggles)
        optionSwitch (t.which).button.setToggleState (t.on, juce::dontSendNotification);
    for (const auto& v : shown.values)
    {
        rowSet.show ({(int)v.section, v.row}, v.value);
        showRowText ({(int)v.section, v.row});
    }
}

//==============================================================================
void Kestrel_MainControl::rowChanged (RowRef ref, int v)
{
    // rowEdited updates settings and pageModes and returns what else must be shown. The edited
    // row's text is refreshed here so that it follows the new value even when the answer lists no
    // values.
    const auto shown = KestrelLogic::rowEdited (settings, pageModes, (Section)ref.section, ref.row, v);
    showRowText (ref);
    show (shown);
}

void Kestrel_MainControl::switchChanged (Switch which, bool on)
{
    // The logic also gets the keyboard switches' current states and whether the firmware is older
    // than the option mask.
    show (KestrelLogic::switchEdited (settings, pageModes, which, on, keyboardOptions(), firmwareBeforeOptionMask()));
}

void Kestrel_MainControl::buttonModeClicked (bool voice)
{
    show (KestrelLogic::buttonModeChosen (settings, pageModes, voice));
}

void Kestrel_MainControl::padModeClicked (bool controller)
{
    show (KestrelLogic::padModeChosen (settings, pageModes, controller));
}

void Kestrel_MainControl::paletteClicked (int index)
{
    // When the choice is refused, the highlight stays on the previously chosen colour.
    if (!KestrelLogic::paletteChosen (settings, index))
        return;
    showPaletteColours (index);
}

void Kestrel_MainControl::showPaletteColours (int brightIndex)
{
    // Only the button at brightIndex keeps its full colour; an index outside the palette dims
    // every button.
    for (int j = 0; j < palette.size(); ++j)
    {
        const juce::Colour colour (KestrelTables::paletteColours[(size_t)j]);
        const auto shown = j == brightIndex ? colour : dimmed (colour);
        palette[j]->setColours (shown, shown, shown);
        palette[j]->repaint();
    }
}

//==============================================================================
void Kestrel_MainControl::stepValueDown (juce::Slider& slider, juce::Label& valueLabel)
{
    // Steps one unit down within the row's step range; widgets that belong to no value row are
    // ignored.
    if (const auto ref = rowSet.findKnob (&slider); ref && rowSet.findValueLabel (&valueLabel))
        rowSet.step (*ref, rowSet.stepRangeOf (*ref), -1);
}

void Kestrel_MainControl::stepValueUp (juce::Slider& slider, juce::Label& valueLabel)
{
    // The same as stepValueDown, one unit up.
    if (const auto ref = rowSet.findKnob (&slider); ref && rowSet.findValueLabel (&valueLabel))
        rowSet.step (*ref, rowSet.stepRangeOf (*ref), 1);
}
