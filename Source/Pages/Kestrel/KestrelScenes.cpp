// Scene switching and the refresh after the settings were replaced from outside.
#include "Kestrel_MainControl.h"

#include "Main/MainComponent.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/VersionCompare.h"

namespace
{
using KestrelTables::Section;
using KestrelTables::Switch;

// What a factory scene shows in record 0; -1 keeps the byte. Byte 1 is written last (see the template).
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

int recordZero (const KestrelSettings& settings, int r)
{
    return settings.get (KestrelSettings::recordIndexOfRecord (0, r));
}

// The prohibition sign of the read-only palette: a ring with a bar across its inner disc, in a
// square of 544 units, outlines made of straight segments.
juce::Path prohibitionSign()
{
    constexpr float centre = 272.0f, outer = 272.0f, inner = 193.4f, barWidth = 78.6f;
    constexpr int segments = 72;

    juce::Path p;
    auto addCircle = [&p] (float radius, bool clockwise)
    {
        for (int i = 0; i <= segments; ++i)
        {
            const auto angle =
                juce::MathConstants<float>::twoPi * (float)i / (float)segments * (clockwise ? 1.0f : -1.0f);
            const juce::Point<float> point (centre + radius * std::sin (angle), centre - radius * std::cos (angle));
            if (i == 0)
                p.startNewSubPath (point);
            else
                p.lineTo (point);
        }
        p.closeSubPath();
    };
    addCircle (outer, true);
    addCircle (inner, false);

    // The bar, top left to bottom right across the inner disc, wound like the outer ring.
    juce::Path bar;
    bar.addRectangle (centre - inner, centre - barWidth / 2.0f, inner * 2.0f, barWidth);
    bar.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi / 4.0f, centre, centre));
    p.addPath (bar);
    p.setUsingNonZeroWinding (true);
    return p;
}
} // namespace

juce::MouseCursor Kestrel_MainControl::prohibitedCursor() const
{
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (image);
        auto sign = prohibitionSign();
        sign.applyTransform (
            sign.getTransformToScaleToFit (image.getBounds().toFloat(), true, juce::Justification::centred));
        g.setColour (juce::Colour (0xffff0000));
        g.fillPath (sign);
    }
    return juce::MouseCursor (juce::ScaledImage (image, 1.0), {0, 0});
}

void Kestrel_MainControl::selectScene (int sceneId)
{
    sceneSelector.setSelectedId (99, juce::sendNotificationAsync);
    sceneSelector.setSelectedId (sceneId, juce::sendNotificationAsync);
}

void Kestrel_MainControl::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &sceneSelector)
        return;

    // An id the selector does not list reads as 0: no record is ever addressed through it.
    const int id = sceneSelector.getSelectedId();
    settings.set (KestrelSettings::currentSceneByte, id);
    const bool userScene = KestrelSettings::isUserScene (id);

    if (userScene)
        forceSliderValue (Section::pitchBend, 0, 99,
                          settings.pitchBendRange[(size_t)(id - KestrelSettings::firstUserScene)]);

    const auto paletteCursor =
        userScene ? juce::MouseCursor (juce::MouseCursor::PointingHandCursor) : prohibitedCursor();
    for (auto* b : palette)
    {
        b->setEnabled (userScene);
        b->setMouseCursor (paletteCursor);
    }
    showPaletteColours (userScene ? settings.sceneColour[(size_t)(id - KestrelSettings::firstUserScene + 5)] : -1);

    if (KestrelSettings::isFactoryScene (id))
    {
        pickModeOverlay.setVisible (true);
        faderOverlay.setVisible (false);
        settings.enterFactoryScene();
        applyFactoryTemplate (id == 1);
        return;
    }

    settings.enterUserScene();
    pickModeOverlay.setVisible (false);

    const bool outputOpen = owner != nullptr ? owner->deviceOutput != nullptr : standaloneDevice.outputOpen;
    juce::String inputName = standaloneDevice.inputName;
    if (owner != nullptr)
        inputName = owner->deviceInput != nullptr ? owner->deviceInput->getName() : juce::String();
    // Kestrel A has no faders.
    faderOverlay.setVisible (!outputOpen || inputName == "Kestrel A MIDI In" || inputName == "Kestrel A");

    if (userScene)
        loadUserScene (id);
}

void Kestrel_MainControl::applyFactoryTemplate (bool performance)
{
    if (buttonModeOn.getToggleState())
        buttonModeOff.setToggleState (true, juce::sendNotification);
    auto& buttonType = optionSwitch (Switch::buttonType).button;
    if (buttonType.getToggleState())
        buttonType.setToggleState (false, juce::dontSendNotification);

    for (const auto& t : factoryTemplate)
    {
        const int v = performance ? t.performance : t.daw;
        if (v >= 0)
            settings.set (KestrelSettings::recordIndexOfRecord (0, t.recordByte), v);
    }

    setSliderValue (Section::transport, 0, 1);
    setSliderValue (Section::transport, 1, 114);
    setSliderValue (Section::knob, 1, 1);
    setSliderValue (Section::knob, 2, recordZero (settings, 20));
    setSliderValue (Section::button, 1, 1);
    setSliderValue (Section::button, 2, recordZero (settings, 55));
    setSliderValue (Section::fader, 1, 1);
    setSliderValue (Section::fader, 2, recordZero (settings, 37));

    const int mode = recordZero (settings, KestrelSettings::SceneRecord::aftertouchModeByte);
    const int controller = recordZero (settings, KestrelSettings::SceneRecord::aftertouchControllerByte);
    forceSliderValue (Section::afterTouch, 0, 0, mode != 0 || controller != 0 ? controller + 1 : 0);

    forceSliderValue (Section::pad, 1, 0, 41);
    forceSliderValue (Section::pad, 2, 0, 10);

    settings.set (KestrelSettings::recordIndexOfRecord (0, 1), 0);
    optionSwitch (Switch::transportType).button.setToggleState (true, juce::sendNotification);
}

void Kestrel_MainControl::loadUserScene (int sceneId)
{
    auto at = [sceneId] (int r) { return KestrelSettings::recordIndex (sceneId, r); };
    if (at (0) < 0)
        return;

    const int transport = settings.get (at (0));
    settings.set (at (0), transport == 1 ? 3 : (transport == 3 ? 1 : transport));
    forceSliderValue (Section::transport, 0, 99, settings.get (at (0)));

    const int mode = settings.get (at (KestrelSettings::SceneRecord::aftertouchModeByte));
    const int controller = settings.get (at (KestrelSettings::SceneRecord::aftertouchControllerByte));
    forceSliderValue (Section::afterTouch, 0, 0, mode != 0 || controller != 0 ? controller + 1 : 0);

    forceSliderValue (Section::knob, 1, 0, settings.get (at (19)));

    if (buttonModeOn.getToggleState())
        buttonModeOff.setToggleState (true, juce::sendNotification);
    forceSliderValue (Section::button, 1, 0, settings.get (at (53)));

    forceSliderValue (Section::fader, 1, 0, settings.get (at (36)));

    if (padModeOn.getToggleState())
        padModeOff.setToggleState (true, juce::sendNotification);
    const int p = settings.get (at (103));
    optionSwitch (Switch::padPage).button.setToggleState (p <= 8, juce::sendNotification);
    forceSliderValue (Section::pad, 0, 0, p <= 8 ? p : p - 8);
}

//==============================================================================
void Kestrel_MainControl::setVelocityCurvePicture()
{
    const auto name = KestrelPictures::velocityCurveName (settings.get (KestrelSettings::velocityCurveByte),
                                                          pidText() == "6dbd", isChinese());
    if (name.isNotEmpty())
        velocityCurveButton.setImages (true, true, true, Pictures::get (name), 0.965f, juce::Colour(), {}, 1.0f,
                                       juce::Colour(), {}, 1.0f, juce::Colour (0x42424242), 0.0f);
    placeVelocityCurveButton();
}

void Kestrel_MainControl::placeVelocityCurveButton()
{
    if (getWidth() > 0 && getHeight() > 0)
        velocityCurveButton.setBoundsRelative (4.0f / 9.0f, (float)(layoutOffset + 640) / 1311.0f, 1.0f / 18.0f,
                                               85.0f / 1311.0f);
}

void Kestrel_MainControl::refreshFromSettings()
{
    auto byte = [this] (int k) { return settings.get (k); };

    selectScene (byte (KestrelSettings::currentSceneByte));

    setSliderValue (Section::modulation, 0, byte (KestrelSettings::modulationControllerByte));
    setSliderValue (Section::modulation, 1, byte (KestrelSettings::modulationChannelByte));
    setSliderValue (Section::xBand, 0, settings.xBandValue());
    setSliderValue (Section::xBand, 1, byte (KestrelSettings::xBandChannelByte));

    setVelocityCurvePicture();

    setSliderValue (Section::keyboard, 0, byte (KestrelSettings::keyboardChannelByte));
    setSliderValue (Section::keyboard, 1, byte (KestrelSettings::keyboardScaleByte));
    forceSwitch (optionSwitch (Switch::scaleMode).button, byte (KestrelSettings::scaleModeByte) != 1);

    const int options = byte (KestrelSettings::keyboardOptionsByte);
    if (firmwareOlderThanOptionMask())
    {
        forceSwitch (optionSwitch (Switch::keyboardAftertouch).button, options != 1);
    }
    else
    {
        optionSwitch (Switch::keyboardAftertouch).button.setToggleState ((options & 1) == 0, juce::sendNotification);
        optionSwitch (Switch::keyAftertouchCurve).button.setToggleState ((options & 2) == 0, juce::sendNotification);
        optionSwitch (Switch::xBandMode).button.setToggleState ((options & 4) == 0, juce::sendNotification);
    }

    setSliderValue (Section::global, 1, byte (KestrelSettings::standbyByte));
    setSliderValue (Section::global, 2, byte (KestrelSettings::bankMsbByte));
    setSliderValue (Section::global, 3, byte (KestrelSettings::bankLsbByte));

    padModeOff.triggerClick();

    constexpr Switch pedalModes[] = {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode};
    for (int pedal = 0; pedal < 3; ++pedal)
        forceSwitch (optionSwitch (pedalModes[pedal]).button, byte (KestrelSettings::pedalAssignBase + 6 * pedal) == 1);

    setSliderValue (Section::splitLeftPart, 0, byte (KestrelSettings::splitLeftChannelByte));

    const auto pid = pidText();
    auto& splitPoint = *rows (Section::splitRightPart).sliders[0];
    if (pid == "6daa")
        splitPoint.setRange (15, 75, 1);
    else if (pid == "6dab" || pid == "6dbd")
        splitPoint.setRange (0, 87, 1);
    else
        splitPoint.setRange (15, 63, 1);
    setSliderValue (Section::splitRightPart, 0, byte (KestrelSettings::splitPointByte));
    setSliderValue (Section::splitRightPart, 1, byte (KestrelSettings::splitRightChannelByte));
    setSliderValue (Section::splitControlAssign, 0, byte (KestrelSettings::splitControlAssignByte));

    setSliderValue (Section::arpeggiator, 0, byte (KestrelSettings::arpSwingByte));
    setSliderValue (Section::arpeggiator, 1, byte (KestrelSettings::arpRateByte));
    setSliderValue (Section::arpeggiator, 2, settings.arpTempo() - 30);
    setSliderValue (Section::arpeggiator, 3, byte (KestrelSettings::arpOrderByte));
    setSliderValue (Section::arpeggiator, 4, byte (KestrelSettings::arpOctaveByte));
    setSliderValue (Section::arpeggiator, 5, byte (18) / 5 - 1);
    setSliderValue (Section::arpeggiator, 6, byte (19));
    setSliderValue (Section::arpeggiator, 7, byte (20));
    setSliderValue (Section::arpeggiator, 8, byte (21));
}
