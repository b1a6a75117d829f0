/*
 * Builds and runs the Osprey editor page. The constructor creates each section's rows, switches,
 * velocity-curve button and pedal and touch boxes, and adds every part to its section's picture.
 * It sends row and switch edits to OspreyLogic, which updates 'block' and 'selection'. showAll
 * then redraws every value, visibility, switch, caption and curve picture from those two, so each
 * edit is followed by a whole redraw rather than a local update. resized places everything on a
 * 1050 by 650 design grid and scales the fonts to it. Refreshes from data or a language change
 * clear any applied curve preset before redrawing.
 */
#include "Osprey_MainControl.h"

#include "Pictures/KestrelPictures.h"
#include "Pictures/PictureLibrary.h"

namespace
{
using Section = OspreyRows::Section;
using Panel = OspreyPictures::Panel;
using Switch = OspreyLogic::Switch;

// 'clear' is fully transparent and serves as the curve button's image overlay. 'orange' is the
// accent colour handed to the base page.
const juce::Colour clear{0x00000000}, black{0xff000000}, captionGrey{0xff858585}, orange{0xffff7300};

// The picture of each section, in section order: both pedals share one.
Panel panelOf (Section s)
{
    constexpr Panel panels[OspreyRows::sectionCount] = {Panel::keyboard,  Panel::xKnob,        Panel::knob,
                                                        Panel::transport, Panel::controlKnobs, Panel::pad,
                                                        Panel::pedals,    Panel::pedals,       Panel::touch};
    // A section outside 0..8 falls back to the keyboard picture. Sustain (6) and expression (7)
    // both map to Panel::pedals.
    return juce::isPositiveAndBelow ((int)s, OspreyRows::sectionCount) ? panels[(size_t)s] : Panel::keyboard;
}

// An area in design-grid units, before the grid scales it.
struct Rect
{
    int x, y, w, h;
};

// The section frames on the design grid, in panel order.
constexpr Rect panelPlaces[OspreyPictures::panelCount] = {
    {20, 20, 360, 150},   {386, 20, 320, 150},  {712, 20, 320, 150}, {20, 185, 500, 150},
    {530, 185, 500, 150}, {574, 350, 456, 295}, {20, 350, 270, 295}, {296, 350, 270, 295},
};

// Each switch with its title under it and its two positions' names above and below it.
constexpr PageControls::SwitchPlace switchPlaces[OspreyLogic::switchCount] = {
    {327, 65, {310, 140}, {310, 45}, {310, 125}},   {455, 235, {438, 310}, {438, 215}, {438, 295}},
    {965, 235, {948, 310}, {948, 215}, {948, 295}}, {595, 465, {578, 540}, {578, 445}, {578, 525}},
    {975, 465, {958, 540}, {958, 445}, {958, 525}},
};

// The boxes under the pedal and touch-strip rows and their titles.
constexpr Rect boxPlaces[4] = {{35, 385, 240, 120}, {35, 527, 240, 120}, {310, 385, 240, 120}, {310, 527, 240, 120}};
constexpr Rect boxTitlePlaces[4] = {{120, 388, 70, 20}, {120, 528, 70, 20}, {395, 388, 70, 20}, {395, 528, 70, 20}};
// Only the count is set: one entry per picture (8), not per section (9), because the pedals share
// a picture.
SectionPage::Sections sections()
{
    SectionPage::Sections s;
    s.count = OspreyPictures::panelCount;
    return s;
}
} // namespace

Osprey_MainControl::Osprey_MainControl (PageContext& contextToUse)
    : RowSectionPage (contextToUse, sections(), OspreyRows::sectionTable(), OspreyRows::baseName, orange,
                      OspreyPictures::addName(), OspreyPictures::delName())
{
    // Read once, so every section is built in the same language.
    const bool chinese = isChinese();

    // The page's backdrop lies under the section pictures and is deaf to the pointer.
    PageControls::setUpCaption (*this, backgroundLabel, {}, "Osprey_to_bg", captionGrey);
    // Sent to the back before the pictures load, so the section pictures lie above it.
    backgroundLabel.toBack();
    loadPictures();

    rowSet.buildSection ((int)Section::keyboard, chinese);
    // The switch takes the keyboard's group name in buildSwitch, so the scroll rule below treats
    // it like the keyboard's own parts.
    buildSwitch (Switch::scaleMode, {"", "Scale Mode", "Learn", "Easy"}, Section::keyboard);
    addAndMakeVisible (velocityCurveButton);
    // With the keyboard's group name, the wheel over this button scrolls the view as it does over
    // the keyboard picture.
    velocityCurveButton.setName (OspreyRows::groupName (Section::keyboard));
    PageControls::setUpCaption (*this, velocityCurveCaption, "Vel. Curve", OspreyRows::groupName (Section::keyboard),
                                captionGrey);
    velocityCurveCaption.setColour (juce::Label::backgroundColourId, black);
    velocityCurveCaption.setColour (juce::Label::outlineColourId, black);
    pick (velocityCurveButton, Section::keyboard);
    pick (velocityCurveCaption, Section::keyboard);
    // Shows the block's curve picture straight away; a negative picture index leaves the button
    // without images.
    setCurvePicture();

    rowSet.buildSection ((int)Section::xKnob, chinese);
    rowSet.buildSection ((int)Section::knob, chinese);
    rowSet.buildSection ((int)Section::transport, chinese);
    buildSwitch (Switch::transportType, {"", "Type", "Toggle", "Gate"}, Section::transport);
    rowSet.buildSection ((int)Section::controlKnobs, chinese);
    buildSwitch (Switch::controlType, {"", "Type", "Toggle", "Gate"}, Section::controlKnobs);
    buildSwitch (Switch::padMode, {"", "Mode", "Note", "CC"}, Section::pad);
    rowSet.buildSection ((int)Section::pad, chinese);
    buildSwitch (Switch::padType, {"", "Type", "Toggle", "Gate"}, Section::pad);
    // Both pedal boxes are built with Section::sustain, so the expression box also takes the
    // sustain group name and the shared pedals picture.
    buildBox (0, "Sustain", Section::sustain);
    buildBox (1, "Expression", Section::sustain);
    rowSet.buildSection ((int)Section::sustain, chinese);
    rowSet.buildSection ((int)Section::expression, chinese);
    buildBox (2, "Pitch", Section::touch);
    buildBox (3, "Modulation", Section::touch);
    rowSet.buildSection ((int)Section::touch, chinese);

    // Every widget of every row joins its section's picture. Expression captions and step buttons
    // take "Osprey_Sustain_combine", the same name as sustain's.
    for (int s = 0; s < OspreyRows::sectionCount; ++s)
    {
        auto& r = rows ((Section)s);
        for (int i = 0; i < r.size(); ++i)
        {
            for (auto* c : r.widgets (i))
                pick (*c, (Section)s);
            // Captions and step buttons carry their section's group name, which the pedals share.
            for (juce::Component* c : {(juce::Component*)r.captions[i], (juce::Component*)r.addButtons[i],
                                       (juce::Component*)r.delButtons[i]})
                c->setName (OspreyRows::groupName ((Section)s));
        }
    }

    // Edits from any row come back here with their section and row number.
    rowSet.onValueChange = [this] (RowSet::Ref ref, int v) { rowChanged (ref, v); };
    // Long ranges step on any drag movement, short ones every 10 pixels. The wheel steps a value only
    // over its label's left end, as a drag would, and scrolls the view by 80 over the background and
    // the section pictures (and what shares their names).
    drag.rule.numbers = {0, 1};
    drag.rule.others = {10, 1};
    drag.rule.wheelNeedsBand = true;
    drag.rule.scrollStep = 80;
    // The wheel scrolls the view over the page itself, over whatever the picker marks as
    // scrolling, over the backdrop and the listed name, and over any component carrying a
    // section's group name. Anything else returns false, so the wheel can step a value there under
    // the band rule.
    drag.rule.scrolls = [this] (const juce::Component& c)
    {
        if (&c == this || picker.doesScrollView (&c) || c.getName() == "Osprey_to_bg" ||
            c.getName() == "Osprey_Expression_combine")
            return true;
        for (int s = 0; s < OspreyRows::sectionCount; ++s)
            if (c.getName() == OspreyRows::groupName ((Section)s))
                return true;
        return false;
    };
    for (int s = 0; s < OspreyLogic::switchCount; ++s)
    {
        auto& button = switches[(size_t)s]->button;
        // The index is captured by value. The button reference points into a member switch, so it
        // lives as long as the page.
        button.onClick = [this, s, &button] { switchChanged ((Switch)s, button.getToggleState()); };
    }
    velocityCurveButton.onClick = [this] { context.openVelocityCurveWindow(); };

    // The start: every knob's first value stored, in the order the rows were built.
    for (int s = 0; s < OspreyRows::sectionCount; ++s)
        for (int r = 0; r < rows ((Section)s).size(); ++r)
            OspreyLogic::rowEdited (block, selection, (Section)s, r, (int)rows ((Section)s).sliders[r]->getValue());
    // No knob writes the curve: it starts on the first, as every byte starts in its field's range.
    OspreyLogic::bringIntoRange (block);
    // Runs after the starting values and the range pass, so the first drawing already shows a
    // consistent block.
    showAll();
    finishBuilding();
    backgroundLabel.removeMouseListener (this);
}

//==============================================================================
void Osprey_MainControl::pick (juce::Component& c, Section s)
{
    // Registers the component with the picture of its section's panel, so both pedal sections land
    // on the pedals picture.
    picker.add (c, (int)panelOf (s), 0);
}

void Osprey_MainControl::buildSwitch (Switch s, const PageControls::SwitchSpec& spec, Section section)
{
    // Copies the spec, because its name is replaced with the section's group name. That name
    // points into 'group', so it is valid only until this function returns.
    auto named = spec;
    const auto group = OspreyRows::groupName (section);
    named.name = group.toRawUTF8();
    auto& sw = *switches[(size_t)s];
    PageControls::buildOptionSwitch (*this, sw, named, isChinese(), captionGrey);
    // All four parts of the switch join the section's picture, so the picker treats the whole
    // switch as part of it.
    for (juce::Component* c : {(juce::Component*)&sw.button, (juce::Component*)&sw.title, (juce::Component*)&sw.first,
                               (juce::Component*)&sw.second})
        pick (*c, section);
}

void Osprey_MainControl::buildBox (int box, const char* title, Section section)
{
    // Each box frame shows the shared frame picture and takes its section's group name, like the
    // rows it surrounds.
    auto& frame = *boxFrames[(size_t)box];
    Pictures::show (frame, OspreyPictures::frameName());
    frame.setName (OspreyRows::groupName (section));
    addAndMakeVisible (frame);
    PageControls::setUpCaption (*this, *boxTitles[(size_t)box], title, OspreyRows::groupName (section), captionGrey);
    pick (frame, section);
    pick (*boxTitles[(size_t)box], section);
}

void Osprey_MainControl::loadPictures()
{
    showPanelPictures (OspreyPictures::panelCount, OspreyPictures::panelName);
}

void Osprey_MainControl::setCurvePicture()
{
    // An applied preset keeps its picture through the page's edits, until a refresh or a language change.
    if (appliedCurvePicture.isNotEmpty())
    {
        // The applied preset's picture is shown first and returns early, so the block's own
        // picture never replaces it until the preset is cleared.
        PageControls::showAppliedCurve (velocityCurveButton, appliedCurvePicture);
        return;
    }
    // A negative picture index leaves the button's images as they were.
    const int picture = OspreyLogic::curvePicture (block);
    if (picture < 0)
        return;
    const auto image = Pictures::get (KestrelPictures::velocityCurveName (picture, false, isChinese()));
    // The normal image is drawn at 0.965 opacity and the hover and pressed images at full opacity.
    // Only the pressed state gets a translucent grey overlay.
    velocityCurveButton.setImages (false, true, true, image, 0.965f, clear, image, 1.0f, clear, image, 1.0f,
                                   juce::Colour (0x42424242));
}

// Answers the row captions' mode questions from the block; any mode not listed here counts as off.
bool Osprey_MainControl::isModeOn (int mode) const
{
    if (mode == OspreyRows::controlCcMode)
        return OspreyLogic::controlSendsControllers (block);
    if (mode == OspreyRows::padCcMode)
        return OspreyLogic::padsSendControllers (block);
    return false;
}

//==============================================================================
void Osprey_MainControl::rowChanged (RowSet::Ref ref, int v)
{
    // OspreyLogic gets the selection along with the block, and valueOf reads both. So after any
    // edit, every row is redrawn, not just the edited one.
    OspreyLogic::rowEdited (block, selection, (Section)ref.section, ref.row, v);
    showAll();
}

void Osprey_MainControl::switchChanged (Switch s, bool on)
{
    OspreyLogic::switchEdited (block, selection, s, on);
    showAll();
}

// The whole page from the block and the chosen knob, button and pad: values, texts, switches and which
// rows the modes show.
void Osprey_MainControl::showAll()
{
    // Each row gets its value from the block and the selection, then all its widgets are shown or
    // hidden together by isRowShown.
    for (int s = 0; s < OspreyRows::sectionCount; ++s)
    {
        const auto section = (Section)s;
        for (int r = 0; r < rows (section).size(); ++r)
        {
            rowSet.show ({s, r}, OspreyLogic::valueOf (block, selection, section, r));
            const bool shown = OspreyLogic::isRowShown (block, section, r);
            for (auto* c : rows (section).widgets (r))
                c->setVisible (shown);
        }
    }
    for (int s = 0; s < OspreyLogic::switchCount; ++s)
    {
        auto& sw = *switches[(size_t)s];
        // Set without notification, so showing a state does not call onClick or switchChanged
        // again.
        sw.button.setToggleState (OspreyLogic::isOn (block, selection, (Switch)s), juce::dontSendNotification);
        sw.setVisible (OspreyLogic::isSwitchShown (block, (Switch)s));
    }
    setCaptions();
    // Runs after the values, so a curve changed by this edit shows at once unless a preset picture
    // is applied.
    setCurvePicture();
}

void Osprey_MainControl::showRowText (Section section, int row)
{
    const int s = (int)section;
    // The mode callback lets the control and pad value rows switch between program or note names
    // and plain numbers.
    rowSet.showValueText ({s, row}, isChinese(), [this] (int mode) { return isModeOn (mode); });
    if (section == Section::touch && row == OspreyRows::pitchStripRow)
    {
        // The touch strip's top value (128) means pitch bend rather than a controller. For
        // example, 128 shows "Pitch" as both the value and the caption, while 64 shows 64 under
        // the caption "CC#".
        const bool bend = (int)rows (section).sliders[row]->getValue() == OspreyRows::pitchBendValue;
        const auto pitch = isChinese() ? TRANS ("PitchOsprey") : juce::String ("Pitch");
        if (bend)
            rows (section).values[row]->setText (pitch, juce::dontSendNotification);
        rows (section).captions[row]->setText (bend ? pitch : TRANS ("CC#"), juce::dontSendNotification);
    }
}

void Osprey_MainControl::setCaptions()
{
    const bool chinese = isChinese();
    // Only the keyboard section's captions are redrawn here, up to its channel row.
    showRowCaptions (Section::keyboard, OspreyRows::keyboardChannelRow, [this] (int mode) { return isModeOn (mode); });

    velocityCurveCaption.setText (TRANS ("Vel. Curve"), juce::dontSendNotification);
    struct Texts
    {
        const char *title, *first, *second;
    };
    // In switch order, matching the texts given to buildSwitch. They are translated again on each
    // redraw, so a language change updates them.
    constexpr Texts switchTexts[OspreyLogic::switchCount] = {{"Scale Mode", "Learn", "Easy"},
                                                             {"Type", "Toggle", "Gate"},
                                                             {"Type", "Toggle", "Gate"},
                                                             {"Mode", "Note", "CC"},
                                                             {"Type", "Toggle", "Gate"}};
    for (int s = 0; s < OspreyLogic::switchCount; ++s)
    {
        auto& sw = *switches[(size_t)s];
        sw.title.setText (TRANS (switchTexts[s].title), juce::dontSendNotification);
        sw.first.setText (TRANS (switchTexts[s].first), juce::dontSendNotification);
        sw.second.setText (TRANS (switchTexts[s].second), juce::dontSendNotification);
    }
    sustainCaption.setText (TRANS ("Sustain"), juce::dontSendNotification);
    expressionCaption.setText (TRANS ("Expression"), juce::dontSendNotification);
    pitchCaption.setText (chinese ? TRANS ("PitchOsprey") : juce::String ("Pitch"), juce::dontSendNotification);
    // English shows the plain word, as for "Pitch": the misspelt key reads wrong without the English file.
    modulationCaption.setText (chinese ? TRANS ("MoudulationOsprey") : juce::String ("Modulation"),
                               juce::dontSendNotification);
}

//==============================================================================
void Osprey_MainControl::refreshPageFromData()
{
    // Clears any applied preset, so the curve button returns to the block's own picture and to the
    // position for preset 0.
    appliedCurvePreset = 0;
    appliedCurvePicture = {};
    placeCurveButton();
    OspreyLogic::showBlock (block, selection);
    showAll();
}

void Osprey_MainControl::curveApplied (int preset, const juce::String& picture)
{
    // Stored before drawing, because setCurvePicture and placeCurveButton both read these two
    // fields.
    appliedCurvePreset = preset;
    appliedCurvePicture = picture;
    setCurvePicture();
    placeCurveButton();
}

void Osprey_MainControl::placeCurveButton()
{
    // The English picture of the first curve is narrower and taller; the window's other presets stand
    // where the Chinese pictures do.
    if (!isChinese() && (appliedCurvePreset == 0 || appliedCurvePreset == 1))
        grid.place (velocityCurveButton, 32, 48, 65, 96);
    else
        grid.place (velocityCurveButton, 30, 55, 70, 85);
}

void Osprey_MainControl::refreshTexts()
{
    // The stored curve's picture in the new language, standing where that picture does.
    appliedCurvePreset = 0;
    // Clearing the preset here lets the redraw use the block's curve picture in the new language.
    appliedCurvePicture = {};
    loadPictures();
    showAll();
    // Places everything again, because the box titles' height and the curve button's position
    // depend on the language.
    resized();
}

//==============================================================================
void Osprey_MainControl::resized()
{
    // Pictures are placed first, then rows, switches, the curve, the boxes and the backdrop; fonts
    // are set last from the new scale.
    placeSectionPictures (grid, panelPlaces);

    rowSet.place (grid, [] (int) { return false; });
    for (int s = 0; s < OspreyLogic::switchCount; ++s)
        PageControls::placeOptionSwitch (grid, *switches[(size_t)s], switchPlaces[s]);
    placeCurveButton();
    grid.place (velocityCurveCaption, 30, 140, 70, 20);
    for (int b = 0; b < 4; ++b)
    {
        grid.place (*boxFrames[(size_t)b], boxPlaces[b].x, boxPlaces[b].y, boxPlaces[b].w, boxPlaces[b].h);
        // Chinese titles fill their whole line: a unit lower keeps them off the box's top line.
        const auto& t = boxTitlePlaces[b];
        // For example, box 0's title sits at y 389 in Chinese and at 388 otherwise.
        grid.place (*boxTitles[(size_t)b], t.x, t.y + (isChinese() ? 1 : 0), t.w, t.h);
    }
    // The backdrop covers the whole grid width except its last 10 units, starting 8 units down.
    grid.place (backgroundLabel, 0, 8, 1040, 650);

    setFonts (grid.fontScale (*this));
}

void Osprey_MainControl::setFonts (float s)
{
    for (int sec = 0; sec < OspreyRows::sectionCount; ++sec)
    {
        auto& r = rows ((Section)sec);
        for (int i = 0; i < r.size(); ++i)
        {
            // Values use a 20-unit bold font and captions a 14-unit font with slight extra
            // kerning, both times the grid's scale.
            r.values[i]->setFont (juce::Font (20.0f * s, juce::Font::bold));
            r.captions[i]->setFont (juce::Font (14.0f * s).withExtraKerningFactor (0.02f));
        }
    }
    // The program and scale rows show long names.
    rows (Section::controlKnobs)
        .values[OspreyRows::controlValueRow]
        ->setFont (juce::Font (18.0f * s, juce::Font::bold));
    // Set after the loop, so these two rows keep 18 units instead of the 20 the loop gave every
    // row.
    rows (Section::keyboard).values[OspreyRows::scaleRow]->setFont (juce::Font (18.0f * s, juce::Font::bold));

    const juce::Font small (14.0f * s);
    velocityCurveCaption.setFont (small);
    for (auto* sw : switches)
        for (auto* l : {&sw->title, &sw->first, &sw->second})
            l->setFont (small);
    for (auto* l : boxTitles)
        l->setFont (small);
}
