/*
 * Builds the Pipit page's widgets on a design grid and passes every row edit and switch click to
 * PipitLogic, which writes the block; the page then shows what comes back. The transport mode
 * picks a Layout. applyLayout hides or shows the transport widgets and reloads the section
 * pictures when the transport frame changes, and resized places everything with the layout's two
 * shifts. After a load from outside, refreshPageFromData reads the block through showBlock and
 * sets every widget without notifications, so no edits are sent back. The velocity curve button
 * shows a picture the curve window applied, if there is one, and otherwise the picture for the
 * block's curve byte.
 */
#include "Pipit_MainControl.h"

#include "Pictures/OutlineNames.h"
#include "Pictures/PictureLibrary.h"

namespace
{
using PipitLogic::Switch;

const juce::Colour clear{0x00000000}, black{0xff000000}, captionGrey{0xff858585}, labelGrey{0xff999999},
    cyan{0xff00eaff}, red{0xffff0000}, white{0xffffffff}, backdropGrey{0xff292929};

// The shared radio group of the DAW, MMC and CC buttons, so only one of them stays on.
constexpr int transportRadioGroup = 123;

// The velocity curve byte counts 0 Normal, 1 Soft, 2 Hard, 3 Fixed, 4 Custom; the shared curve
// pictures are numbered Normal, Fixed, Soft, Hard, Custom.
int curvePictureOf (int choice)
{
    // Example: byte 1 (Soft) gives picture 2, and byte 3 (Fixed) gives picture 1.
    constexpr int pictures[] = {0, 2, 3, 1, 4};
    // A byte outside 0-4 gives -1, and setCurvePicture then leaves the button's picture as it is.
    return juce::isPositiveAndBelow (choice, 5) ? pictures[choice] : -1;
}

struct Rect
{
    // In design-grid units, which grid.place scales to the component.
    double x, y, w, h;
};

// The section frames on the design grid; the lower three move up with the lower sections.
struct PanelPlace
{
    Rect r;
    bool lower;
};
// Indexed by Panel. In resized the lower three move up by the layout's lowerShift, and the
// transport frame loses the same amount of height.
constexpr PanelPlace panelPlaces[PipitPictures::panelCount] = {
    {{20, 20, 495, 154}, false},  {{520, 20, 505, 154}, false}, {{20, 190, 1005, 410}, false},
    {{20, 610, 1005, 180}, true}, {{20, 803, 690, 170}, true},  {{717, 803, 305, 170}, true},
};

// The frame's outlines over the device picture and the glows they light, by section.
SectionPage::Sections sections()
{
    namespace O = OutlineNames::Pipit;
    using P = PipitPictures::Panel;
    // Only five panels get an outline and glow. The pedal panel has none.
    return SectionPage::Sections::outlined<P> (PipitPictures::panelCount, {{O::keyboard, P::keyboard},
                                                                           {O::xKnob, P::xKnob},
                                                                           {O::transport, P::transport},
                                                                           {O::knobs, P::knob},
                                                                           {O::touchSliders, P::touch}});
}

} // namespace

// The construction order matters. Components added later are drawn over earlier ones, so frames
// and box pictures are added before the rows that sit on them. The picker loop must also come
// after every named widget exists.
Pipit_MainControl::Pipit_MainControl (PageContext& contextToUse)
    : RowSectionPage (contextToUse, sections(), PipitRows::sectionTable(), PipitRows::baseName, cyan,
                      PipitPictures::plusName(), PipitPictures::minusName(), PipitRows::rowNames)
{
    // Read once and passed to every buildSection call.
    const bool chinese = isChinese();

    // The page's backdrop lies under the section pictures and is deaf to the pointer.
    PageControls::setUpCaption (*this, backgroundLabel, {}, "Pipit_to_bg", captionGrey);
    backgroundLabel.toBack();
    // The pictures follow the current layout's transport frame; applyLayout loads them again when
    // that frame changes.
    loadPictures();

    rowSet.buildSection ((int)Section::keyboard, chinese);
    addAndMakeVisible (velocityCurveButton);
    // Named with the keyboard group, so the picker loop below makes a click on the button pick the
    // keyboard section.
    velocityCurveButton.setName (PipitRows::groupName (Section::keyboard));
    PageControls::setUpCaption (*this, velocityCurveCaption, "Vel. Curve", PipitRows::groupName (Section::keyboard),
                                captionGrey);
    setCurvePicture();

    rowSet.buildSection ((int)Section::xKnob, chinese);
    PageControls::buildOptionSwitch (*this, xKnobSwitch, {"Pipit_XKnob_combine", "Mode", "Program Change", "CC"},
                                     chinese, captionGrey);

    // The transport frames, labels and switches come before the transport rows, so the rows are
    // drawn on top of them.
    buildTransport();
    rowSet.buildSection ((int)Section::transport, chinese);
    // The knob and touch boxes come before their rows for the same reason.
    buildDecorations();
    rowSet.buildSection ((int)Section::knob, chinese);
    rowSet.buildSection ((int)Section::touch, chinese);
    rowSet.buildSection ((int)Section::pedal, chinese);
    PageControls::buildOptionSwitch (*this, pedalSwitch,
                                     {"Pipit_Pedals_combine", "Type", "Continuous", "Switch", nullptr, "Switchs"},
                                     chinese, captionGrey);
    PageControls::setUpCaption (*this, pedalSustainCaption, "Expression", "Pipit_Pedals_combine", captionGrey);

    // Every widget of a section picks that section.
    for (auto* child : getChildren())
        for (int p = 0; p < PipitPictures::panelCount; ++p)
        {
            // p is used both as the panel index and as the section, so the first panelCount
            // sections line up with the panels. Each widget is matched by its group name, its base
            // name or its numbered value-label name.
            const auto section = (Section)p;
            if (child->getName() == PipitRows::groupName (section) ||
                child->getName() == PipitRows::baseName (section) ||
                child->getName().startsWith (juce::String (PipitRows::baseName (section)) + "_font"))
                picker.add (*child, p, 0);
        }

    // Every knob edit goes through rowChanged, and so through PipitLogic::rowEdited.
    rowSet.onValueChange = [this] (RowSet::Ref ref, int v) { rowChanged (ref, v); };
    // Long ranges step every 3 pixels of drag, short ones every 10; the wheel only scrolls, by 80.
    drag.rule.numbers = {3, 1};
    drag.rule.others = {10, 1};
    drag.rule.wheelSteps = false;
    drag.rule.scrollStep = 80;
    // Each switch click goes through switchChanged with its current toggle state; transport button
    // n is reported as transport1 + n.
    xKnobSwitch.button.onClick = [this] { switchChanged (Switch::xKnobMode, xKnobSwitch.button.getToggleState()); };
    pedalSwitch.button.onClick = [this] { switchChanged (Switch::pedalType, pedalSwitch.button.getToggleState()); };
    for (int n = 0; n < transportButtonSwitches.size(); ++n)
    {
        auto* b = transportButtonSwitches[n];
        // n and b are captured by value, so each closure keeps its own button.
        b->onClick = [this, n, b] { switchChanged ((Switch)((int)Switch::transport1 + n), b->getToggleState()); };
    }
    // The window later reports its choice through curveApplied.
    velocityCurveButton.onClick = [this] { context.openVelocityCurveWindow(); };

    // The start: every knob's first value stored (the pedal rows into the expression pedal's bytes, as
    // the switch starts there), then the full transport. Byte 35 names the expression pedal too, so that
    // Send carries the pedal the switch shows.
    for (int s = 0; s < PipitRows::sectionCount; ++s)
        for (int r = 0; r < rows ((Section)s).size(); ++r)
        {
            // modes.sustainPedal is still false here, so the pedal rows store into the expression
            // pair (bytes 38 and 39). The value shown is the one rowEdited returns, after
            // clamping.
            const int v =
                PipitLogic::rowEdited (block, modes, (Section)s, r, (int)rows ((Section)s).sliders[r]->getValue());
            rowSet.show ({s, r}, v);
            showRowText ((Section)s, r);
        }
    // In PipitLogic, 1 in byte 35 means the expression pedal, which matches the switch's off
    // state.
    block.set (35, 1);
    // Set quietly; transportModeClicked then stores mode 2 and applies the CC layout, which shows
    // the full transport.
    ccButton.setToggleState (true, juce::dontSendNotification);
    transportModeClicked (PipitLogic::cc);
    finishBuilding();
    backgroundLabel.removeMouseListener (this);
}

jux::SwitchButton& Pipit_MainControl::switchButton (Switch s)
{
    if (s == Switch::xKnobMode)
        return xKnobSwitch.button;
    if (s == Switch::pedalType)
        return pedalSwitch.button;
    // Example: transport3 gives index 2 of transportButtonSwitches.
    return *transportButtonSwitches[(int)s - (int)Switch::transport1];
}

namespace
{
// The touch boxes' titles in box order; the texts are also the translation keys.
const char* const touchNames[] = {"Pitch Bend", "Modulation"};
// Indexed like TransportMode (0 DAW, 1 MMC, 2 CC), so modeButtons[mode] is that mode's button.
const char* const transportModeTexts[] = {"DAW", "MMC", "CC"};
} // namespace

//==============================================================================
void Pipit_MainControl::buildTransport()
{
    // Every transport widget takes the transport group name, so the picker lets it pick the
    // transport section.
    const auto group = PipitRows::groupName (Section::transport);
    PageControls::setUpCaption (*this, transportModeCaption, "Mode", group, labelGrey);
    transportModeCaption.setColour (juce::Label::backgroundColourId, black);
    PageControls::setUpCaption (*this, transportModeBackdrop, {}, group, red);
    transportModeBackdrop.setColour (juce::Label::backgroundColourId, backdropGrey);
    transportModeBackdrop.setLookAndFeel (&labelLookAndFeel);

    PageControls::buildRadioButtons (*this, modeButtons, transportModeTexts, transportRadioGroup, group,
                                     {&textButtonLookAndFeel, clear, red, white, cyan},
                                     [this] (int m) { transportModeClicked (m); });

    // One pass builds each of the six button columns: frame, title B1 to B6, Gate and Toggle
    // captions, and switch.
    for (int k = 0; k < 6; ++k)
    {
        auto* frame = transportButtonFrames.add (new Pictures::PictureComponent (group));
        Pictures::show (*frame, PipitPictures::boxName (PipitPictures::Box::transportButton));
        addAndMakeVisible (frame);
        auto* label = transportButtonLabels.add (new juce::Label());
        PageControls::setUpCaption (*this, *label, {}, group, labelGrey);
        label->setText ("B" + juce::String (k + 1), juce::dontSendNotification);
        label->setJustificationType (juce::Justification::centredTop);
        // The same loop body fills both caption lists, choosing the text by which list it is.
        for (auto* list : {&transportGateCaptions, &transportToggleCaptions})
            PageControls::setUpCaption (*this, *list->add (new juce::Label()),
                                        list == &transportGateCaptions ? "Gate" : "Toggle", group, captionGrey);
        auto* sw = transportButtonSwitches.add (new jux::SwitchButton ("Color12"));
        sw->setName (group);
        addAndMakeVisible (sw);
    }
}

void Pipit_MainControl::buildDecorations()
{
    // The knob and touch-strip boxes, each with its name at its top.
    const auto buildBoxes = [this] (int count, Section section, PipitPictures::Box box,
                                    juce::OwnedArray<Pictures::PictureComponent>& frames,
                                    juce::OwnedArray<juce::Label>& labels)
    {
        for (int k = 0; k < count; ++k)
        {
            auto* frame = frames.add (new Pictures::PictureComponent (PipitRows::groupName (section)));
            Pictures::show (*frame, PipitPictures::boxName (box));
            addAndMakeVisible (frame);
            auto* label = labels.add (new juce::Label());
            PageControls::setUpCaption (*this, *label, {}, PipitRows::groupName (section), labelGrey);
            label->setJustificationType (juce::Justification::centredTop);
        }
    };
    // Four knob boxes and two touch boxes. Their frames and titles carry the section's group name
    // for the picker.
    buildBoxes (4, Section::knob, PipitPictures::Box::knob, knobFrames, knobLabels);
    buildBoxes (2, Section::touch, PipitPictures::Box::touch, touchFrames, touchLabels);
    for (int k = 0; k < knobLabels.size(); ++k)
        knobLabels[k]->setText ("K" + juce::String (k + 1), juce::dontSendNotification);
    for (int k = 0; k < touchLabels.size(); ++k)
    {
        // Translated here and again in setCaptions when the language changes.
        touchLabels[k]->setText (TRANS (touchNames[k]), juce::dontSendNotification);
        touchLabels[k]->setBorderSize ({1, 0, 1, 0}); // "Modulation" needs the whole width
    }
}

void Pipit_MainControl::loadPictures()
{
    // Both flags are copied into the lambda, so every panel is named for the same language and
    // transport frame.
    const bool chinese = isChinese(), shortTransport = layout.shortTransport;
    showSectionPictures (
        PipitPictures::panelCount,
        [=] (int p, bool lit) { return PipitPictures::panelName ((Panel)p, lit, chinese, shortTransport); },
        [] (int p) { return juce::String (PipitRows::groupName ((Section)p)); });
}

// A picture the curve window applied wins over the byte. It is cleared when the block is refreshed
// from outside or the language changes.
void Pipit_MainControl::setCurvePicture()
{
    if (appliedCurvePicture.isNotEmpty())
    {
        PageControls::showAppliedCurve (velocityCurveButton, appliedCurvePicture);
        return;
    }
    const int picture = curvePictureOf (block.get (PipitBlock::velocityCurveByte));
    if (picture < 0)
        return;
    const auto image = Pictures::get (PipitPictures::velocityCurveName (picture, isChinese()));
    // The same image serves the normal, over and down states, so the button does not change look
    // when pressed.
    velocityCurveButton.setImages (false, true, true, image, 1.0f, clear, image, 1.0f, clear, image, 1.0f, clear);
}

//==============================================================================
void Pipit_MainControl::rowChanged (RowSet::Ref ref, int v)
{
    const auto section = (Section)ref.section;
    // showEdited gets both the value the knob was moved to and the value the logic stored, which
    // may be clamped.
    showEdited (ref, v, PipitLogic::rowEdited (block, modes, section, ref.row, v));
}

// Refreshes a row's value text, plus the captions that depend on it.
void Pipit_MainControl::showRowText (Section section, int row)
{
    const int s = (int)section;
    rowSet.showValueText ({s, row}, isChinese());
    const int v = (int)rows (section).sliders[row]->getValue();

    // The pitch strip's caption follows its value: Pitch at 128 (the PitchPipit key in Chinese),
    // CC# for any other value.
    if (section == Section::touch && row == PipitRows::pitchStripRow)
    {
        const bool bend = v == PipitRows::pitchBendValue;
        rows (section).captions[row]->setText (bend ? (isChinese() ? TRANS ("PitchPipit") : juce::String ("Pitch"))
                                                    : TRANS ("CC#"),
                                               juce::dontSendNotification);
    }
    // The Sustain/Expression caption shows only while the pedal controller is 64 or 11, the two
    // numbers switchEdited puts back.
    if (section == Section::pedal && row == PipitRows::pedalControllerRow)
        pedalSustainCaption.setVisible (v == 64 || v == 11);
}

void Pipit_MainControl::switchChanged (Switch s, bool on)
{
    // The block is written first, so the widgets below show what is already stored.
    const auto pedal = PipitLogic::switchEdited (block, modes, s, on);
    if (s == Switch::xKnobMode)
    {
        // The X knob's rows are visible only while the switch is on.
        for (int r = 0; r < rows (Section::xKnob).size(); ++r)
            for (auto* c : rows (Section::xKnob).widgets (r))
                c->setVisible (on);
    }
    // Only the pedal type returns a choice. Both pedal rows then show the stored controller and
    // channel, and their texts and caption follow.
    if (pedal.has_value())
    {
        pedalSustainCaption.setText (TRANS (on ? "Sustain" : "Expression"), juce::dontSendNotification);
        rowSet.show ({(int)Section::pedal, PipitRows::pedalControllerRow}, pedal->controller);
        rowSet.show ({(int)Section::pedal, PipitRows::pedalChannelRow}, pedal->channel);
        showRowText (Section::pedal, 0);
        showRowText (Section::pedal, 1);
    }
}

void Pipit_MainControl::transportModeClicked (int mode)
{
    // The mode is stored, clamped to 0-2, before the page is laid out for it.
    PipitLogic::transportModeChosen (block, mode);
    applyLayout (PipitLogic::layoutOf (mode));
}

void Pipit_MainControl::applyLayout (const PipitLogic::Layout& next)
{
    // Computed before layout is overwritten, since loadPictures reads the new layout's frame.
    const bool pictureChanges = next.shortTransport != layout.shortTransport;
    layout = next;
    grid.height = layout.designHeight;

    // In DAW and MMC mode transportRows is false, and every widget of the six button columns is
    // hidden.
    for (int r = 0; r < rows (Section::transport).size(); ++r)
        for (auto* c : rows (Section::transport).widgets (r))
            c->setVisible (layout.transportRows);
    for (auto* list : {&transportButtonLabels, &transportGateCaptions, &transportToggleCaptions})
        for (auto* c : *list)
            c->setVisible (layout.transportRows);
    for (auto* c : transportButtonFrames)
        c->setVisible (layout.transportRows);
    for (auto* c : transportButtonSwitches)
        c->setVisible (layout.transportRows);

    if (pictureChanges)
        loadPictures();
    // The page's height changes with designHeight, so the context is told before the widgets are
    // placed again.
    context.pageSizeChanged();
    resized();
}

//==============================================================================
void Pipit_MainControl::refreshPageFromData()
{
    // Cleared so that the curve button follows the newly loaded byte.
    appliedCurvePicture = {};
    // showBlock also writes back what the page shows, so page and block agree afterwards.
    const auto view = PipitLogic::showBlock (block, modes);

    xKnobSwitch.button.setToggleState (view.isOn (Switch::xKnobMode), juce::dontSendNotification);
    for (int r = 0; r < rows (Section::xKnob).size(); ++r)
        for (auto* c : rows (Section::xKnob).widgets (r))
            c->setVisible (view.isOn (Switch::xKnobMode));
    for (int n = 0; n < 6; ++n)
        transportButtonSwitches[n]->setToggleState (view.isOn ((Switch)((int)Switch::transport1 + n)),
                                                    juce::dontSendNotification);
    pedalSwitch.button.setToggleState (view.isOn (Switch::pedalType), juce::dontSendNotification);
    pedalSustainCaption.setText (TRANS (modes.sustainPedal ? "Sustain" : "Expression"), juce::dontSendNotification);

    showRowValues (view);

    // transportMode is always 0-2 here, since showBlock maps any other byte to DAW.
    modeButtons[(size_t)view.transportMode]->setToggleState (true, juce::dontSendNotification);
    // layoutOf gives shortTransport and transportRows opposite values. If the frame stays the
    // same, the visibilities stay the same too, and the layout only needs replacing; resized below
    // places everything.
    if (PipitLogic::layoutOf (view.transportMode).shortTransport != layout.shortTransport)
        applyLayout (PipitLogic::layoutOf (view.transportMode));
    else
        layout = PipitLogic::layoutOf (view.transportMode);
    setCurvePicture();
    resized();
}

// The picture is placed again as well, because the button's place depends on the curve byte.
void Pipit_MainControl::curveApplied (int, const juce::String& picture)
{
    // The window wrote the preset's code into the block first, so the place follows from the block.
    appliedCurvePicture = picture;
    setCurvePicture();
    placeCurveButton();
}

// Pictures, captions and the curve picture are all rebuilt in the new language, then placed again.
void Pipit_MainControl::refreshTexts()
{
    // The stored curve's picture in the new language.
    appliedCurvePicture = {};
    loadPictures();
    setCurvePicture();
    setCaptions();
    resized();
}

void Pipit_MainControl::setCaptions()
{
    showRowCaptions (Section::keyboard, 0);
    velocityCurveCaption.setText (TRANS ("Vel. Curve"), juce::dontSendNotification);
    xKnobSwitch.title.setText (TRANS ("Mode"), juce::dontSendNotification);
    xKnobSwitch.first.setText (TRANS ("Program Change"), juce::dontSendNotification);
    xKnobSwitch.second.setText (TRANS ("CC"), juce::dontSendNotification);
    pedalSwitch.title.setText (TRANS ("Type"), juce::dontSendNotification);
    pedalSwitch.first.setText (TRANS ("Continuous"), juce::dontSendNotification);
    // The key is only looked up in Chinese: English shows the plain word.
    pedalSwitch.second.setText (isChinese() ? TRANS ("Switchs") : juce::String ("Switch"), juce::dontSendNotification);
    // Follows the pedal mode, the same way switchChanged and refreshPageFromData do.
    pedalSustainCaption.setText (TRANS (modes.sustainPedal ? "Sustain" : "Expression"), juce::dontSendNotification);
    transportModeCaption.setText (TRANS ("Mode"), juce::dontSendNotification);
    for (int m = 0; m < 3; ++m)
        modeButtons[(size_t)m]->setButtonText (TRANS (transportModeTexts[m]));
    for (auto* c : transportGateCaptions)
        c->setText (TRANS ("Gate"), juce::dontSendNotification);
    for (auto* c : transportToggleCaptions)
        c->setText (TRANS ("Toggle"), juce::dontSendNotification);
    for (int k = 0; k < touchLabels.size(); ++k)
        touchLabels[k]->setText (TRANS (touchNames[k]), juce::dontSendNotification);
}

//==============================================================================
void Pipit_MainControl::resized()
{
    // CC mode gives L 0 and T 10; DAW and MMC give L 318 and T 20.
    const int L = layout.lowerShift, T = layout.modeRowShift;
    grid.place (backgroundLabel, 0, 8, 1040, 1440);

    for (int p = 0; p < PipitPictures::panelCount; ++p)
    {
        // Example: in DAW mode the knob panel's y goes from 610 to 292, and the transport panel's
        // height from 410 to 92.
        auto r = panelPlaces[p].r;
        if (panelPlaces[p].lower)
            r.y -= L;
        if ((Panel)p == Panel::transport)
            r.h -= L;
        grid.place (sectionPictures[(size_t)p].highlighted, r.x, r.y, r.w, r.h);
        grid.place (sectionPictures[(size_t)p].normal, r.x, r.y, r.w, r.h);
    }

    // The rows' compact-mode places are used only while the lower sections are actually shifted.
    rowSet.place (grid, [this] (int mode) { return mode == PipitRows::compactMode && layout.lowerShift != 0; });

    placeCurveButton();
    grid.place (velocityCurveCaption, 110, 145, 70, 20);

    PageControls::placeOptionSwitch (grid, xKnobSwitch, {632, 70, {615, 145}, {595, 50, 120}, {615, 130}});
    // The pedal switch moves up with the lower sections. The X knob switch above does not.
    PageControls::placeOptionSwitch (grid, pedalSwitch,
                                     {742, 870 - L, {725, 945 - L}, {700, 850 - L, 120}, {725, 930 - L}});

    // The mode caption, backdrop and buttons move up by T.
    grid.place (transportModeCaption, 350, 230 - T, 350, 25);
    grid.place (transportModeBackdrop, 400, 255 - T, 250, 30);
    grid.place (dawButton, 423, 258 - T, 60, 25);
    grid.place (mmcButton, 493, 258 - T, 60, 25);
    grid.place (ccButton, 573, 258 - T, 60, 25);
    for (int k = 0; k < 6; ++k)
    {
        // Column k starts at x 30 + 165k, so column 5 is at 855. These stay unshifted because they
        // are hidden whenever L is not 0.
        grid.place (*transportButtonFrames[k], 30 + 165 * k, 295, 160, 300);
        grid.place (*transportButtonLabels[k], 75 + 165 * k, 303, 70, 20);
        grid.place (*transportGateCaptions[k], 20 + 165 * k, 563, 70, 20);
        grid.place (*transportToggleCaptions[k], 130 + 165 * k, 563, 70, 20);
        grid.place (*transportButtonSwitches[k], 77 + 165 * k, 555, 70, 35);
    }
    for (int k = 0; k < 4; ++k)
    {
        // The knob and touch boxes, and the pedal caption below, move up by L like their rows.
        grid.place (*knobFrames[k], 37 + 245 * k, 650 - L, 240, 140);
        grid.place (*knobLabels[k], 122 + 245 * k, 670 - L, 70, 20);
    }
    for (int k = 0; k < 2; ++k)
    {
        grid.place (*touchFrames[k], 42 + 330 * k, 830 - L, 320, 140);
        grid.place (*touchLabels[k], 170 + 330 * k, 845 - L, 70, 20);
    }
    grid.place (pedalSustainCaption, 816, 831 - L, 70, 20);

    // The fonts follow the grid's scale, so they are set on every resize.
    setFonts (grid.fontScale (*this));
}

// The English picture of the first curve is narrower.
void Pipit_MainControl::placeCurveButton()
{
    // Byte 0 is the Normal curve; only the English picture of it needs the narrower place.
    if (!isChinese() && block.get (PipitBlock::velocityCurveByte) == 0)
        grid.place (velocityCurveButton, 113, 57, 65, 85);
    else
        grid.place (velocityCurveButton, 110, 60, 70, 85);
}

void Pipit_MainControl::setFonts (float s)
{
    // Example: at scale 1.5, small captions are 21, titles 23 and values 30 bold.
    const juce::Font small (14.0f * s);
    for (auto* l : {&velocityCurveCaption, &xKnobSwitch.title, &xKnobSwitch.first, &xKnobSwitch.second,
                    &pedalSwitch.title, &pedalSwitch.first, &pedalSwitch.second, &pedalSustainCaption})
        l->setFont (small);
    for (auto* list : {&transportGateCaptions, &transportToggleCaptions})
        for (auto* l : *list)
            l->setFont (small);

    const juce::Font label (14.0f * s + 2.0f);
    for (auto* list : {&transportButtonLabels, &knobLabels, &touchLabels})
        for (auto* l : *list)
            l->setFont (label);
    transportModeCaption.setFont (label);

    for (int sec = 0; sec < PipitRows::sectionCount; ++sec)
    {
        auto& r = rows ((Section)sec);
        for (int i = 0; i < r.size(); ++i)
        {
            r.values[i]->setFont (juce::Font (20.0f * s, juce::Font::bold));
            r.captions[i]->setFont (juce::Font (14.0f * s).withExtraKerningFactor (0.02f));
        }
    }
}
