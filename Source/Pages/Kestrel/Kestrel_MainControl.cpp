#include "Kestrel_MainControl.h"

#include "Main/MainComponent.h"
#include "Pages/Kestrel/Model/KestrelValueTexts.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

namespace
{
using namespace KestrelTables;

const juce::Colour clear{0x00000000}, black{0xff000000}, captionGrey{0xff858585}, kestrelOrange{0xffff7300},
    white{0xffffffff};

juce::Image picture (const juce::String& name)
{
    return Pictures::get (name);
}

// A key of its own where the Chinese wording differs from the one the English word has elsewhere.
juce::String regionKey (const char* key, const char* chineseKey, const juce::String& region)
{
    return juce::String (region == "CN" && chineseKey != nullptr ? chineseKey : key);
}
} // namespace

Kestrel_MainControl::Kestrel_MainControl (MainComponent* ownerToUse) : owner (ownerToUse)
{
    setWantsKeyboardFocus (true);

    const auto region = Region::current();
    if (region == "CN")
    {
        const auto file = AppPaths::programFolder().getChildFile ("translate.zelt");
        if (file.existsAsFile())
            juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (file, false));
    }

    buildPalette();

    background.setPicture (KestrelPictures::backgroundName());
    background.setName ("Kestrel_one_bg");
    addAndMakeVisible (background);
    background.addMouseListener (this, false);

    setUpCaption (backgroundLabel, {}, "Kestrel_to_bg");

    for (auto& pair : sectionPictures)
    {
        addChildComponent (pair.highlighted);
        addAndMakeVisible (pair.normal);
    }
    loadNormalPictures (region);
    loadHighlightPictures (region);

    buildSceneSelector();

    buildValueSection (Section::xKnob, region);
    buildValueSection (Section::transport, region);
    buildOptionSwitch (Switch::transportType, region);
    buildValueSection (Section::afterTouch, region);
    buildValueSection (Section::pitchBend, region);
    buildValueSection (Section::knob, region);
    buildModeButtons (buttonModeOff, buttonModeOn, buttonModeRadioGroup, "Kestrel_Button_combine");
    buildValueSection (Section::button, region);
    buildOptionSwitch (Switch::buttonType, region);
    buildValueSection (Section::fader, region);
    buildValueSection (Section::global, region);
    buildValueSection (Section::keyboard, region);
    buildOptionSwitch (Switch::scaleMode, region);
    buildOptionSwitch (Switch::keyboardAftertouch, region);
    buildOptionSwitch (Switch::xBandMode, region);
    buildOptionSwitch (Switch::keyAftertouchCurve, region);
    buildVelocityCurveButton();
    buildValueSection (Section::modulation, region);
    buildValueSection (Section::xBand, region);
    buildModeButtons (padModeOff, padModeOn, padModeRadioGroup, "Kestrel_Pad_combine");
    buildOptionSwitch (Switch::padPage, region);
    buildValueSection (Section::pad, region);
    buildOptionSwitch (Switch::padType, region);
    buildPedalRows (region);
    buildValueSection (Section::pedals, region);
    buildOptionSwitch (Switch::assignResponse, region);
    buildOptionSwitch (Switch::progSwitchResponse, region);
    buildOptionSwitch (Switch::sustainResponse, region);
    buildSplit (region);
    buildValueSection (Section::arpeggiator, region);
    buildTitlesAndOverlays();

    for (auto* name : KestrelTables::wheelPictureNames)
        wheelPictureNames.add (name);
    for (auto& run : KestrelTables::wheelLabelNames)
    {
        wheelLabelNames.add (run.base);
        for (int i = 0; i < run.labels; ++i)
            wheelLabelNames.add (KestrelValueTexts::valueLabelName (run.base, i));
    }
}

Kestrel_MainControl::~Kestrel_MainControl()
{
    detachLookAndFeels();
}

void Kestrel_MainControl::detachLookAndFeels()
{
    sceneSelector.setLookAndFeel (nullptr);
    for (auto* b : {&buttonModeOff, &buttonModeOn, &padModeOff, &padModeOn})
        b->setLookAndFeel (nullptr);
    for (auto& s : sections)
    {
        for (auto* slider : s.sliders)
            slider->setLookAndFeel (nullptr);
        for (auto* label : s.values)
            label->setLookAndFeel (nullptr);
    }
}

//==============================================================================
void Kestrel_MainControl::setUpCaption (juce::Label& label, const juce::String& text, const juce::String& name)
{
    addAndMakeVisible (label);
    label.setVisible (true);
    label.setText (juce::translate (text), juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::outlineColourId, clear);
    label.setColour (juce::Label::backgroundColourId, clear);
    label.setColour (juce::Label::textColourId, captionGrey);
    label.setName (name);
    label.addMouseListener (this, false);
}

void Kestrel_MainControl::addCaptions (juce::OwnedArray<juce::Label>& labels, int count, const juce::String& name)
{
    for (int i = 0; i < count; ++i)
        setUpCaption (*labels.add (new juce::Label()), {}, name);
}

void Kestrel_MainControl::addValueLabels (juce::OwnedArray<juce::Label>& labels, int count, const juce::String& name)
{
    for (int i = 0; i < count; ++i)
    {
        auto* label = labels.add (new juce::Label());
        addAndMakeVisible (label);
        label->setJustificationType (juce::Justification::centred);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::outlineColourId, black);
        label->setColour (juce::Label::backgroundColourId, black);
        label->setColour (juce::Label::textColourId, kestrelOrange);
        label->setLookAndFeel (&valueLabelLookAndFeel);
        label->addMouseListener (this, false);
        label->setName (name);
        label->addListener (this);
    }
}

void Kestrel_MainControl::addValueSliders (juce::OwnedArray<juce::Slider>& sliders, int count, const juce::String& name)
{
    for (int i = 0; i < count; ++i)
    {
        auto* slider = sliders.add (new juce::Slider());
        addAndMakeVisible (slider);
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider->addListener (this);
        slider->setEnabled (true);
        slider->updateText();
        slider->setValue (1.0, juce::sendNotificationAsync);
        slider->setName (name);
        slider->setScrollWheelEnabled (false);
        slider->addMouseListener (this, false);
        slider->setLookAndFeel (&sliderLookAndFeel);
        slider->setColour (juce::Slider::backgroundColourId, kestrelOrange);
    }
}

void Kestrel_MainControl::addStepButtons (juce::OwnedArray<juce::ImageButton>& buttons, int count,
                                          const juce::String& name, const juce::String& pictureName)
{
    const auto image = picture (pictureName);
    for (int i = 0; i < count; ++i)
    {
        auto* button = buttons.add (new juce::ImageButton());
        addAndMakeVisible (button);
        button->addListener (this);
        button->setImages (true, true, true, image, 0.965f, clear, {}, 1.0f, clear, {}, 1.0f, juce::Colour (0x42424242),
                           0.0f);
        button->setName (name);
        button->addMouseListener (this, false);
    }
}

void Kestrel_MainControl::addAddButtons (juce::OwnedArray<juce::ImageButton>& buttons, int count,
                                         const juce::String& name)
{
    addStepButtons (buttons, count, name, KestrelPictures::addButtonName());
}

void Kestrel_MainControl::addDelButtons (juce::OwnedArray<juce::ImageButton>& buttons, int count,
                                         const juce::String& name)
{
    addStepButtons (buttons, count, name, KestrelPictures::delButtonName());
}

//==============================================================================
void Kestrel_MainControl::buildPalette()
{
    juce::Path circle;
    circle.addEllipse (0.0f, 0.0f, 1024.0f, 1024.0f);

    for (int i = 0; i < (int)paletteColours.size(); ++i)
    {
        const juce::Colour colour (paletteColours[(size_t)i]);
        auto* button = palette.add (new juce::ShapeButton ("ColorsButton", colour, colour, colour));
        addAndMakeVisible (button);
        button->setShape (circle, false, true, false);
        button->setAlwaysOnTop (true);
        button->addListener (this);
        button->setName ("ColorsButton");
        button->setComponentID (juce::String (i));
        button->addMouseListener (this, false);
        button->setRadioGroupId (paletteRadioGroup);
        button->setClickingTogglesState (true);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }

    for (int i = 0; i < palette.size(); ++i)
        palette[i]->setVisible (std::find (shownPaletteButtons.begin(), shownPaletteButtons.end(), i) !=
                                shownPaletteButtons.end());
}

void Kestrel_MainControl::buildSceneSelector()
{
    addAndMakeVisible (sceneCaption);
    sceneCaption.setText (juce::translate ("SceneSettings"), juce::dontSendNotification);
    sceneCaption.setJustificationType (juce::Justification::right);

    addAndMakeVisible (sceneSelector);
    for (const auto& item : sceneItems)
        sceneSelector.addItem (item.text, item.id);
    sceneSelector.addListener (this);
    sceneSelector.setColour (juce::ComboBox::outlineColourId, clear);
    sceneSelector.setColour (juce::ComboBox::textColourId, white);
    sceneSelector.setColour (juce::ComboBox::backgroundColourId, clear);
    sceneSelector.setColour (juce::Label::textColourId, black);
    sceneSelector.setTextWhenNothingSelected (juce::translate ("Not Take"));
    comboLookAndFeel.menuAccentStyle = 1;
    sceneSelector.setLookAndFeel (&comboLookAndFeel);
    sceneSelector.setSelectedId (1, juce::sendNotificationAsync);
}

void Kestrel_MainControl::buildValueSection (Section s, const juce::String& region)
{
    const auto& spec = specOf (s);
    auto& r = sections[(size_t)s];
    r.base = spec.base;
    const int n = spec.rowCount;

    auto hideRows = [&spec] (auto& array)
    {
        for (int i = 0; i < spec.rowCount; ++i)
            if (spec.rows[i].hidden)
                array[i]->setVisible (false);
    };

    addValueSliders (r.sliders, n, r.base);
    for (int i = 0; i < n; ++i)
        r.sliders[i]->setRange (spec.rows[i].minimum, spec.rows[i].maximum, 1);
    hideRows (r.sliders);

    addValueLabels (r.values, n, r.base);
    for (int i = 0; i < n; ++i)
    {
        const auto& row = spec.rows[i];
        auto* label = r.values[i];
        if (row.firstText == nullptr)
        {
            // A colour swatch: painted in the row's colour, no text.
            label->setColour (juce::Label::backgroundColourId, kestrelOrange);
            label->setLookAndFeel (&sliderLookAndFeel);
        }
        else
        {
            label->setText (row.plainText ? juce::String (row.firstText) : juce::translate (row.firstText),
                            juce::dontSendNotification);
        }
        label->setName (KestrelValueTexts::valueLabelName (r.base, i));
    }
    hideRows (r.values);

    const auto captionName = r.base + "_combine";
    addCaptions (r.captions, n, captionName);
    for (int i = 0; i < n; ++i)
        r.captions[i]->setText (juce::translate (regionKey (spec.rows[i].caption, spec.rows[i].chineseCaption, region)),
                                juce::dontSendNotification);
    hideRows (r.captions);

    addAddButtons (r.addButtons, n, captionName);
    hideRows (r.addButtons);
    addDelButtons (r.delButtons, n, captionName);
    hideRows (r.delButtons);
}

void Kestrel_MainControl::buildOptionSwitch (Switch s, const juce::String& region)
{
    const auto& spec = KestrelTables::switches[(size_t)s];
    auto& sw = switches[(size_t)s];

    addAndMakeVisible (sw.button);
    sw.button.addListener (this);
    sw.button.setName (spec.name);
    sw.button.addMouseListener (this, false);

    setUpCaption (sw.title, spec.title, spec.name);
    setUpCaption (sw.first, regionKey (spec.first, spec.chineseFirst, region), spec.name);
    setUpCaption (sw.second, regionKey (spec.second, spec.chineseSecond, region), spec.name);

    if (spec.hidden)
        for (juce::Component* c : {(juce::Component*)&sw.button, (juce::Component*)&sw.title,
                                   (juce::Component*)&sw.first, (juce::Component*)&sw.second})
            c->setVisible (false);
}

void Kestrel_MainControl::buildModeButtons (juce::TextButton& off, juce::TextButton& on, int radioGroup,
                                            const juce::String& name)
{
    const bool isButtonSection = radioGroup == buttonModeRadioGroup;
    off.setButtonText (juce::translate (isButtonSection ? "BUTTON MODE OFF" : "Pad MODE OFF"));
    on.setButtonText (juce::translate (isButtonSection ? "BUTTON MODE ON" : "Pad MODE ON"));

    for (auto* b : {&off, &on})
    {
        addAndMakeVisible (b);
        b->setRadioGroupId (radioGroup);
        b->setClickingTogglesState (true);
        b->addListener (this);
        b->setColour (juce::TextButton::buttonColourId, juce::Colour (0xff292929));
        b->setColour (juce::TextButton::buttonOnColourId, kestrelOrange);
        b->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        b->setColour (juce::TextButton::textColourOffId, captionGrey);
        b->setColour (juce::TextButton::textColourOnId, white);
        b->addMouseListener (this, false);
        b->setColour (juce::ComboBox::outlineColourId, clear);
        b->setLookAndFeel (&sliderLookAndFeel);
        b->setName (name);
    }

    off.setToggleState (true, juce::dontSendNotification);
    off.triggerClick();
}

void Kestrel_MainControl::buildVelocityCurveButton()
{
    addAndMakeVisible (velocityCurveButton);
    velocityCurveButton.addListener (this);
    // Curve 0 with its Chinese name until the language refresh picks the shown curve's picture.
    velocityCurveButton.setImages (true, true, true, picture (KestrelPictures::velocityCurveName (0, false, true)),
                                   0.965f, clear, {}, 1.0f, clear, {}, 1.0f, juce::Colour (0x42424242), 0.0f);
    velocityCurveButton.setName ("Kestrel_Keyboard_combine");
    velocityCurveButton.addMouseListener (this, false);

    addAndMakeVisible (velocityCurveCaption);
    velocityCurveCaption.setJustificationType (juce::Justification::centred);
    velocityCurveCaption.setEditable (false, false, false);
    velocityCurveCaption.setColour (juce::Label::textColourId, captionGrey);
    velocityCurveCaption.setColour (juce::Label::outlineColourId, black);
    velocityCurveCaption.setColour (juce::Label::backgroundColourId, black);
    velocityCurveCaption.setText (juce::translate ("Vel. Curve"), juce::dontSendNotification);
    velocityCurveCaption.setName ("Kestrel_Keyboard_combine");
    velocityCurveCaption.addMouseListener (this, false);
}

void Kestrel_MainControl::buildPedalRows (const juce::String& region)
{
    constexpr Switch modeSwitches[] = {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode};

    for (int i = 0; i < 3; ++i)
    {
        pedalBoxes[(size_t)i].setPicture (KestrelPictures::boxName());
        addAndMakeVisible (pedalBoxes[(size_t)i]);
        pedalBoxes[(size_t)i].setName ("Kestrel_Pedals_combine");
        pedalBoxes[(size_t)i].addMouseListener (this, false);

        setUpCaption (pedalTitles[(size_t)i], KestrelTables::pedalTitles[i], "Kestrel_Pedals_combine");

        buildOptionSwitch (modeSwitches[i], region);
        optionSwitch (modeSwitches[i]).button.triggerClick();
    }
}

void Kestrel_MainControl::buildSplit (const juce::String& region)
{
    for (auto& b : splitBoxes)
    {
        b.setPicture (KestrelPictures::boxName());
        addAndMakeVisible (b);
        b.setName ("Kestrel_SplitLeftPart_combine");
        b.addMouseListener (this, false);
    }
    for (int i = 0; i < 3; ++i)
        setUpCaption (splitCaptions[(size_t)i], KestrelTables::splitCaptions[i], "Kestrel_SplitLeftPart_combine");
    splitCaptions[2].setVisible (false);

    buildValueSection (Section::splitLeftPart, region);
    buildValueSection (Section::splitRightPart, region);
    buildValueSection (Section::splitControlAssign, region);
}

void Kestrel_MainControl::buildTitlesAndOverlays()
{
    addCaptions (sectionTitles, (int)KestrelTables::sectionTitles.size(), "Kestrel_Selec_Text");
    for (int i = 0; i < sectionTitles.size(); ++i)
    {
        auto* title = sectionTitles[i];
        title->setName (KestrelTables::sectionTitles[(size_t)i].name);
        title->setText (juce::translate (KestrelTables::sectionTitles[(size_t)i].text), juce::dontSendNotification);
        title->setColour (juce::Label::backgroundColourId, black);
        title->setColour (juce::Label::textColourId, white);
    }

    const std::pair<juce::Label*, float> overlays[] = {
        {&pickModeOverlay, 0.7f}, {&faderOverlay, 0.8f}, {&aftertouchOverlay, 0.8f}};
    for (auto [label, alpha] : overlays)
    {
        addChildComponent (label);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha (alpha));
        label->setEditable (false, false);
        label->addMouseListener (this, false);
    }
    pickModeOverlay.setName ("pickmode");
    faderOverlay.setName ("Kestrel_Arpeggiator_combine");
    aftertouchOverlay.setName ("Kestrel_Arpeggiator_combine");
    faderOverlay.setVisible (true);
}

//==============================================================================
void Kestrel_MainControl::applySectionPicture (const ComponentData& record, const juce::String& region)
{
    record.component->setPicture (region == "CN" ? record.chinesePicture : record.englishPicture);
    record.component->setName (record.name);
    record.component->addMouseListener (this, false);
}

void Kestrel_MainControl::loadPictures (bool highlighted, const juce::String& region)
{
    // Component names in the order of the picture records (the Panel order).
    static constexpr const char* names[KestrelPictures::panelCount] = {
        "Kestrel_Xknob_combine",         "Kestrel_Transport_combine",   "Kestrel_AfterTouch_combine",
        "Kestrel_Knob_combine",          "Kestrel_Button_combine",      "Kestrel_Fader_combine",
        "Kestrel_Global_combine",        "Kestrel_Keyboard_combine",    "Kestrel_Modulation_combine",
        "Kestrel_Xband_combine",         "Kestrel_Pad_combine",         "Kestrel_Pedals_combine",
        "Kestrel_SplitLeftPart_combine", "Kestrel_Arpeggiator_combine", "Kestrel_PitchBend_combine"};

    for (int i = 0; i < KestrelPictures::panelCount; ++i)
    {
        const auto panel = (KestrelPictures::Panel)i;
        auto& pair = sectionPictures[(size_t)i];
        applySectionPicture ({highlighted ? &pair.highlighted : &pair.normal, names[i],
                              KestrelPictures::panelName (panel, highlighted, true),
                              KestrelPictures::panelName (panel, highlighted, false)},
                             region);
    }
}

void Kestrel_MainControl::loadNormalPictures (const juce::String& region)
{
    loadPictures (false, region);
}

void Kestrel_MainControl::loadHighlightPictures (const juce::String& region)
{
    loadPictures (true, region);
}

bool Kestrel_MainControl::isChinese() const
{
    const auto& file = owner != nullptr ? owner->languageFile : standaloneLanguageFile;
    return file.getFileName() == "translate.zelt";
}

//==============================================================================
void Kestrel_MainControl::updateValueText (juce::Slider& slider, juce::Label& valueLabel)
{
    using Kind = KestrelValueTexts::ValueText::Kind;
    const auto v = (int)slider.getValue();
    const auto result = KestrelValueTexts::valueTextFor (valueLabel.getName(), v,
                                                         optionSwitch (Switch::padPage).button.getToggleState());
    if (result.kind == Kind::text)
    {
        valueLabel.setText (result.text, juce::dontSendNotification);
    }
    else if (result.kind == Kind::colour)
    {
        valueLabel.setColour (juce::Label::backgroundColourId, juce::Colour (result.colour));
        slider.setColour (juce::Slider::backgroundColourId, juce::Colour (result.colour));
    }
}

