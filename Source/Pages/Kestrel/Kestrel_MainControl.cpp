/*
 * Builds the Kestrel editor page and wires its widgets to the editing code. The constructor adds
 * the widgets in a fixed order, and because each one added later lies over the earlier ones, that
 * order sets what covers what. It then routes knob, switch, mode-button, scene and curve clicks to
 * the editing and scene methods, and sets the starting scene and defaults through KestrelLogic.
 * Section pictures come in pairs of a normal and a highlighted image, loaded in Chinese or English
 * by region. The destructor clears the look-and-feels that the constructor set on the scene
 * selector and the mode buttons.
 */
#include "Kestrel_MainControl.h"

#include "Pictures/PictureLibrary.h"
#include "public/utils/Region.h"

#include <variant>

namespace
{
using namespace KestrelTables;

// ARGB values; clear is fully transparent, which lets the panel picture show through the scene
// selector's outline and background.
const juce::Colour clear{0x00000000}, black{0xff000000}, captionGrey{0xff858585}, kestrelOrange{0xffff7300},
    white{0xffffffff};

juce::Image picture (const juce::String& name)
{
    return Pictures::get (name);
}

// One base name per section in Section order, so index s names section s; the row set relies on
// this order.
std::vector<juce::String> sectionBases()
{
    std::vector<juce::String> bases;
    for (int s = 0; s < KestrelRows::sectionCount; ++s)
        bases.push_back (KestrelRows::baseName ((Section)s));
    return bases;
}

// The look keeps the addresses of the page's look-and-feels, with the knob's also used for
// swatches; those members are declared before rowSet, so they are built before it and outlive it.
RowLook rowLook (juce::LookAndFeel& knob, juce::LookAndFeel& value)
{
    RowLook look;
    look.knob = &knob;
    look.value = &value;
    look.swatch = &knob;
    look.accent = kestrelOrange;
    look.valueBackground = black;
    look.captionText = captionGrey;
    look.addImage = picture (KestrelPictures::addButtonName());
    look.delImage = picture (KestrelPictures::delButtonName());
    return look;
}
} // namespace

// rowSet is built in the initialiser list from sliderLookAndFeel and valueLabelLookAndFeel, which
// already exist because the header declares them before rowSet.
Kestrel_MainControl::Kestrel_MainControl (PageContext& contextToUse)
    : SectionPage (contextToUse, sections()),
      rowSet (*this, KestrelRows::sectionTable(), sectionBases(), rowLook (sliderLookAndFeel, valueLabelLookAndFeel))
{
    setWantsKeyboardFocus (true);

    // Nothing here asks the context: the frame that implements it may still be being built.
    const auto region = Region::current();
    // One highlighted/normal pointer pair per panel, in panelPictures order; the components are
    // members, so the pointers stay valid for the page's life.
    std::vector<PicturePair> pairs;
    for (auto& pair : panelPictures)
        pairs.push_back ({&pair.highlighted, &pair.normal});
    usePictures (std::move (pairs));
    startBuilding (false);
    // Read once and passed to every builder, so all sections get captions in the same language.
    const bool chinese = isChinese();

    // Switches are made in Switch order, so index i is Switch i; optionSwitch() and the click
    // wiring below depend on this.
    for (int i = 0; i < KestrelRows::switchCount; ++i)
        switches.add (new OptionSwitch ("Kestrel"));

    // The palette is added first, but its buttons are set always-on-top, so later widgets never
    // cover them.
    buildPalette();

    background.setPicture (KestrelPictures::backgroundName());
    background.setName ("Kestrel_one_bg");
    addAndMakeVisible (background);

    PageControls::setUpCaption (*this, backgroundLabel, {}, "Kestrel_to_bg", captionGrey);

    addSectionPictures();
    loadNormalPictures (region);
    loadHighlightPictures (region);

    buildSceneSelector();

    const PageControls::ModeButtonsLook modeLook{&sliderLookAndFeel, juce::Colour (0xff292929), kestrelOrange,
                                                 captionGrey, white};

    // Each part lies over the ones built before it.
    const auto build = [this, chinese] (std::initializer_list<std::variant<Section, Switch>> parts)
    {
        for (const auto& part : parts)
        {
            // The variant has only two alternatives, so a part that is not a Section is a Switch,
            // and std::get cannot fail here.
            if (const auto* section = std::get_if<Section> (&part))
                buildValueSection (*section, chinese);
            else
                buildOptionSwitch (std::get<Switch> (part), chinese);
        }
    };
    // The mode buttons, velocity curve, pedal rows and split are built between these groups on
    // purpose, so that each lies over the sections built before it.
    build ({Section::xKnob, Section::transport, Switch::transportType, Section::afterTouch, Section::pitchBend,
            Section::knob});
    PageControls::buildModeButtons (*this, buttonModeOff, buttonModeOn, "BUTTON MODE OFF", "BUTTON MODE ON",
                                    buttonModeRadioGroup, "Kestrel_Button_combine", modeLook);
    build ({Section::button, Switch::buttonType, Section::fader, Section::global, Section::keyboard, Switch::scaleMode,
            Switch::keyboardAftertouch, Switch::xBandMode, Switch::keyAftertouchCurve});
    buildVelocityCurveButton();
    build ({Section::modulation, Section::xBand});
    PageControls::buildModeButtons (*this, padModeOff, padModeOn, "Pad MODE OFF", "Pad MODE ON", padModeRadioGroup,
                                    "Kestrel_Pad_combine", modeLook);
    build ({Switch::padPage, Section::pad, Switch::padType});
    buildPedalRows (chinese);
    build ({Section::pedals, Switch::assignResponse, Switch::progSwitchResponse, Switch::sustainResponse});
    buildSplit (chinese);
    build ({Section::arpeggiator});
    buildTitlesAndOverlays();
    // Called only once every section widget exists.
    registerSections();

    // The step range is asked from KestrelLogic on each call with the current settings and modes,
    // so a row's range can change when a mode changes.
    rowSet.onValueChange = [this] (RowRef ref, int v) { rowChanged (ref, v); };
    rowSet.stepRange = [this] (RowRef ref)
    { return KestrelLogic::stepRange (settings, pageModes, (Section)ref.section, ref.row); };
    // Long ranges step every 3 pixels of drag, short ones every 10; the wheel scrolls the view by 80.
    pointer = &drag;
    drag.rule.numbers = {3, 1};
    drag.rule.others = {10, 1};
    drag.rule.wheelSteps = false;
    drag.rule.scrollStep = 80;
    drag.rule.scrolls = [this] (const juce::Component& c) { return picker.doesScrollView (&c); };

    // b refers to the button inside the OptionSwitch owned by switches, which lives as long as the
    // page, so the capture by reference stays valid.
    for (int i = 0; i < KestrelRows::switchCount; ++i)
    {
        auto& b = switches[i]->button;
        b.onClick = [this, i, &b] { switchChanged ((Switch)i, b.getToggleState()); };
    }
    // A radio partner being switched off also reports a click; only the button turned on counts.
    const auto onTurnedOn = [this] (juce::Button& b, void (Kestrel_MainControl::*clicked) (bool), bool on)
    {
        // The member-function pointer lets one helper serve both the button-mode and pad-mode
        // pairs; on is false for the Off buttons and true for the On buttons.
        b.onClick = [this, &b, clicked, on]
        {
            if (b.getToggleState())
                (this->*clicked) (on);
        };
    };
    onTurnedOn (buttonModeOff, &Kestrel_MainControl::buttonModeClicked, false);
    onTurnedOn (buttonModeOn, &Kestrel_MainControl::buttonModeClicked, true);
    onTurnedOn (padModeOff, &Kestrel_MainControl::padModeClicked, false);
    onTurnedOn (padModeOn, &Kestrel_MainControl::padModeClicked, true);
    velocityCurveButton.onClick = [this] { context.openVelocityCurveWindow(); };
    sceneSelector.onChange = [this] { sceneChanged(); };

    // The start: the first scene, the knobs' first values stored, the pedals sending controllers.
    sceneSelector.setSelectedId (1, juce::dontSendNotification);
    // Called directly because setSelectedId above suppressed the notification, so onChange did not
    // run.
    sceneChanged();
    // Only specs whose bytes sit in the block get a value, written as max(1, minimum): a minimum
    // of 0 stores 1, a minimum of 5 stores 5.
    KestrelLogic::Block block (settings);
    for (int i = 0; i < KestrelRows::sectionTable().size(); ++i)
    {
        const auto& spec = KestrelRows::sectionTable().all()[i];
        if (spec.bytes.place == PageKit::ByteRule::Place::block)
            PageKit::writeValue (spec.bytes, block, juce::jmax (1, spec.minimum));
    }
    // Each pedal mode switch is handled as if switched on, and whatever KestrelLogic reports as
    // changed is shown.
    for (auto s : {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode})
        show (KestrelLogic::switchEdited (settings, pageModes, s, true, keyboardOptions(), false));
    show (KestrelLogic::padModeChosen (settings, pageModes, false));

    // Labels of the shown rows say what their knobs hold.
    for (int s = 0; s < KestrelRows::sectionCount; ++s)
        for (int row = 0; row < rows ((Section)s).size(); ++row)
            if (!rowSet.spec (s, row).hidden)
                showRowText ({s, row});
    // The scene selector keeps its presses and wheel turns to itself.
    finishBuilding ({&sceneSelector, &sceneCaption});
}

// Detaches while every member still exists, before the look-and-feel members are destroyed.
Kestrel_MainControl::~Kestrel_MainControl()
{
    detachLookAndFeels();
}

// Only the scene selector and the four mode buttons get a look-and-feel set in this file.
void Kestrel_MainControl::detachLookAndFeels()
{
    sceneSelector.setLookAndFeel (nullptr);
    for (auto* b : {&buttonModeOff, &buttonModeOn, &padModeOff, &padModeOn})
        b->setLookAndFeel (nullptr);
}

//==============================================================================
void Kestrel_MainControl::buildPalette()
{
    // The path's size only fixes the proportions; setShape is told to keep them and to scale the
    // circle to each button's bounds.
    juce::Path circle;
    circle.addEllipse (0.0f, 0.0f, 1024.0f, 1024.0f);

    // Button i shows palette colour i in all three states and reports i on click; the shared radio
    // group lets only one stay toggled, and only indexes listed in shownPaletteButtons are
    // visible.
    for (int i = 0; i < (int)paletteColours.size(); ++i)
    {
        const juce::Colour colour (paletteColours[(size_t)i]);
        auto* button = palette.add (new juce::ShapeButton ("ColorsButton", colour, colour, colour));
        addAndMakeVisible (button);
        button->setShape (circle, false, true, false);
        button->setAlwaysOnTop (true);
        button->setName ("ColorsButton");
        button->setComponentID (juce::String (i));
        button->setRadioGroupId (paletteRadioGroup);
        button->setClickingTogglesState (true);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button->onClick = [this, i] { paletteClicked (i); };
        button->setVisible (std::find (shownPaletteButtons.begin(), shownPaletteButtons.end(), i) !=
                            shownPaletteButtons.end());
    }
}

// Items keep the ids given in sceneItems; the constructor selects id 1 at start.
void Kestrel_MainControl::buildSceneSelector()
{
    addAndMakeVisible (sceneCaption);
    sceneCaption.setText (juce::translate ("SceneSettings"), juce::dontSendNotification);
    sceneCaption.setJustificationType (juce::Justification::right);

    addAndMakeVisible (sceneSelector);
    for (const auto& item : sceneItems)
        sceneSelector.addItem (item.text, item.id);
    sceneSelector.setColour (juce::ComboBox::outlineColourId, clear);
    sceneSelector.setColour (juce::ComboBox::textColourId, white);
    sceneSelector.setColour (juce::ComboBox::backgroundColourId, clear);
    sceneSelector.setColour (juce::Label::textColourId, black);
    // Shown when no item is selected.
    sceneSelector.setTextWhenNothingSelected (juce::translate ("Not Take"));
    comboLookAndFeel.menuAccentStyle = 1;
    sceneSelector.setLookAndFeel (&comboLookAndFeel);
}

void Kestrel_MainControl::buildValueSection (Section s, bool chinese)
{
    rowSet.buildSection ((int)s, chinese);
}

void Kestrel_MainControl::buildOptionSwitch (Switch s, bool chinese)
{
    PageControls::buildOptionSwitch (*this, optionSwitch (s), KestrelTables::switches[(size_t)s], chinese, captionGrey);
}

void Kestrel_MainControl::buildVelocityCurveButton()
{
    addAndMakeVisible (velocityCurveButton);
    // Curve 0 with its Chinese name until the language refresh picks the shown curve's picture.
    velocityCurveButton.setImages (true, true, true, picture (KestrelPictures::velocityCurveName (0, false, true)),
                                   0.965f, clear, {}, 1.0f, clear, {}, 1.0f, juce::Colour (0x42424242), 0.0f);
    velocityCurveButton.setName ("Kestrel_Keyboard_combine");

    addAndMakeVisible (velocityCurveCaption);
    velocityCurveCaption.setJustificationType (juce::Justification::centred);
    velocityCurveCaption.setEditable (false, false, false);
    velocityCurveCaption.setColour (juce::Label::textColourId, captionGrey);
    velocityCurveCaption.setColour (juce::Label::outlineColourId, black);
    velocityCurveCaption.setColour (juce::Label::backgroundColourId, black);
    velocityCurveCaption.setText (juce::translate ("Vel. Curve"), juce::dontSendNotification);
    velocityCurveCaption.setName ("Kestrel_Keyboard_combine");
}

// Entry i of modeSwitches, pedalBoxes and pedalTitles belong to the same pedal; the count 3
// matches the arrays.
void Kestrel_MainControl::buildPedalRows (bool chinese)
{
    constexpr Switch modeSwitches[] = {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode};

    for (int i = 0; i < 3; ++i)
    {
        pedalBoxes[(size_t)i].setPicture (KestrelPictures::boxName());
        addAndMakeVisible (pedalBoxes[(size_t)i]);
        pedalBoxes[(size_t)i].setName ("Kestrel_Pedals_combine");

        PageControls::setUpCaption (*this, pedalTitles[(size_t)i], KestrelTables::pedalTitles[i],
                                    "Kestrel_Pedals_combine", captionGrey);
        // Built after its box and title, so the switch lies over them.
        buildOptionSwitch (modeSwitches[i], chinese);
    }
}

// The three split sections are built after the boxes and captions, so they lie over them; the
// third caption starts hidden.
void Kestrel_MainControl::buildSplit (bool chinese)
{
    for (auto& b : splitBoxes)
    {
        b.setPicture (KestrelPictures::boxName());
        addAndMakeVisible (b);
        b.setName ("Kestrel_SplitLeftPart_combine");
    }
    for (int i = 0; i < 3; ++i)
        PageControls::setUpCaption (*this, splitCaptions[(size_t)i], KestrelTables::splitCaptions[i],
                                    "Kestrel_SplitLeftPart_combine", captionGrey);
    splitCaptions[2].setVisible (false);

    buildValueSection (Section::splitLeftPart, chinese);
    buildValueSection (Section::splitRightPart, chinese);
    buildValueSection (Section::splitControlAssign, chinese);
}

// Titles take their text and name from the table and get a black background so they cover the
// panel picture.
void Kestrel_MainControl::buildTitlesAndOverlays()
{
    for (const auto& spec : KestrelTables::sectionTitles)
    {
        auto* title = sectionTitles.add (new juce::Label());
        PageControls::setUpCaption (*this, *title, spec.text, spec.name, white);
        title->setColour (juce::Label::backgroundColourId, black);
    }

    const std::pair<juce::Label*, float> overlays[] = {
        {&pickModeOverlay, 0.7f}, {&faderOverlay, 0.8f}, {&aftertouchOverlay, 0.8f}};
    for (auto [label, alpha] : overlays)
    {
        // Overlays are added hidden, with a black fill at the given alpha; only faderOverlay is
        // made visible at the end.
        addChildComponent (label);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha (alpha));
        label->setEditable (false, false);
    }
    pickModeOverlay.setName ("pickmode");
    faderOverlay.setName ("Kestrel_Arpeggiator_combine");
    aftertouchOverlay.setName ("Kestrel_Arpeggiator_combine");
    // What an overlay refuses a click (a read-only scene, a section the controller lacks) takes no key either.
    for (auto* overlay : {&pickModeOverlay, &faderOverlay, &aftertouchOverlay})
        widgetsUnderTakeNoKeys (*overlay);
    faderOverlay.setVisible (true);
}

//==============================================================================
void Kestrel_MainControl::applySectionPicture (const ComponentData& record, const juce::String& region)
{
    // Only the exact region "CN" picks the Chinese picture; any other region, empty included,
    // picks the English one.
    record.component->setPicture (region == "CN" ? record.chinesePicture : record.englishPicture);
    record.component->setName (record.name);
}

// For panel i the component is named after the base of panelSections[i] plus "_combine"; panelName
// with true gives the Chinese picture and with false the English one, matching the order of
// ComponentData's fields.
void Kestrel_MainControl::loadPictures (bool highlighted, const juce::String& region)
{
    for (int i = 0; i < KestrelPictures::panelCount; ++i)
    {
        const auto panel = (KestrelPictures::Panel)i;
        auto& pair = panelPictures[(size_t)i];
        applySectionPicture (
            {highlighted ? &pair.highlighted : &pair.normal,
             juce::String (KestrelRows::baseName (KestrelTables::panelSections[(size_t)i])) + "_combine",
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
