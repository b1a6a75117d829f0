/*
 * Builds and drives the WrenA editor page. It builds section pictures, per-row value widgets
 * (slider, value label, caption, step buttons, two end labels) and on/off switches, and places
 * every widget in fractions of the page's size. Row edits arrive through rowSet.onValueChange in
 * rowChanged, and switch clicks arrive in switchChanged. Both hand the edit to WrenALogic, which
 * updates the shared block and modes, then redraw whatever depends on the new state.
 * refreshPageFromData redraws everything from the block. setFonts fills tableFonts with base
 * fonts, and fitFonts shrinks them to the bounds that resized has just set.
 */
#include "WrenA_MainControl.h"

#include "Pages/WrenA/Model/WrenANames.h"
#include "Pictures/OutlineNames.h"
#include "Pictures/PictureLibrary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using WrenALogic::Switch;
using Frame = WrenAPictures::Frame;

// ARGB colours; clear has zero alpha, so outlines and backgrounds set to it draw nothing.
const juce::Colour clear{0x00000000}, black{0xff000000}, orange{0xffde7200}, captionGrey{0xff858585},
    labelGrey{0xff999999}, boxGrey{0xff292929};

// A rectangle in fractions of the parent's width and height, as setBoundsRelative takes them.
struct Rel
{
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
};

// Relative bounds are turned into pixels from the parent's current size, so every placement has to
// run again from resized when the page changes size.
void placeRel (juce::Component& c, Rel r)
{
    c.setBoundsRelative ((float)r.x, (float)r.y, (float)r.w, (float)r.h);
}

// One place per section picture, indexed by the panel number that the constructor casts to
// Section, so the order follows Section's. The seventh width is written as 0.7047 - 0.019, i.e.
// 0.6857, so that this panel ends at 0.7047.
constexpr Rel panelPlaces[WrenAPictures::panelCount] = {
    {0.019, 0.0137, 0.2642, 0.2256},         {0.288, 0.0137, 0.695, 0.2256},   {0.019, 0.2441, 0.3904, 0.2965},
    {0.4142, 0.2441, 0.5666, 0.2965},        {0.019, 0.5517, 0.476, 0.1931},   {0.5028, 0.5517, 0.478, 0.1931},
    {0.019, 0.7586, 0.7047 - 0.019, 0.2206}, {0.7104, 0.7586, 0.2685, 0.2206},
};

// A value control's widgets from the top-left corner of its knob: the standard cell and the narrower
// one of the knob section. A maximum of three digits takes the wide place. The caption and its step
// buttons stand a little wider apart than the plain cell, so that "CC Number" reads at the size of the
// captions beside it, but only as far as keeps an Add button clear of the Del button of the control
// beside it; the knob's end labels stand a little higher, clear of a caption in Chinese.
struct Cell
{
    // Offsets from the knob's top-left corner, plus sizes; placeRow uses maximumWide in place of
    // maximum when the row's maximum is 100 or more.
    Rel slider, value, caption, minimum, maximum, maximumWide, add, del;
};

// For a knob whose corner is at (0.3, 0.4), at() puts the value label at (0.3228, 0.4285), sized
// 0.047 by 0.0675.
constexpr Cell standardCell{{0.0, 0.0, 0.0923, 0.1252},       {0.0228, 0.0285, 0.047, 0.0675},
                            {0.0194, 0.1145, 0.0526, 0.0258}, {0.0219, 0.1028, 0.019, 0.0172},
                            {0.0505, 0.1028, 0.019, 0.0172},  {0.0395, 0.1028, 0.035, 0.0172},
                            {0.0715, 0.1145, 0.0142, 0.0258}, {0.0056, 0.1145, 0.0142, 0.0258}};
// Used when spec.place.small is set: the slider is 0.01 narrower, and the value, caption, end
// labels and step buttons shift left to stay under it.
constexpr Cell knobCell{{0.0, 0.0, 0.0823, 0.1252},       {0.0199, 0.0316, 0.042, 0.06},
                        {0.0144, 0.1145, 0.0526, 0.0258}, {0.0169, 0.1028, 0.019, 0.0172},
                        {0.0455, 0.1028, 0.019, 0.0172},  {0.0355, 0.1028, 0.035, 0.0172},
                        {0.067, 0.1145, 0.0142, 0.0258},  {0.0011, 0.1145, 0.0142, 0.0258}};

// The CV and controller controls are laid out one by one, on the page itself. A width of 0 keeps the
// standard cell's; a place at x 0 is none (choices have no end labels, the octave shares the note's
// caption). The input channel's end labels stand a pixel higher, clear of its caption in Chinese.
struct FixedCell
{
    // Absolute page places, not offsets from the knob. Unset widths and heights stay 0: placeRow
    // takes the width from the cell when it is 0, and always takes the height from the cell.
    Rel value, caption, minimum, maximum, add, del;
};

// One entry per CV row, in row order. Rows 1, 4 and 5 leave their end-label places empty, and row
// 3 leaves its caption empty.
constexpr FixedCell cvCells[] = {
    {{0.0616, 0.8385}, {0.0487, 0.9245, 0.07}, {0.0617, 0.9135}, {0.0863, 0.9135}, {0.117, 0.9245}, {0.0364, 0.9245}},
    {{0.1673, 0.8385}, {0.1607, 0.9245, 0.063}, {}, {}, {0.2223, 0.9245}, {0.1494, 0.9245}},
    {{0.2666, 0.8385}, {0.2967, 0.9345, 0.07}, {0.2667, 0.9135}, {0.2913, 0.9135}, {0.317, 0.9135}, {0.2484, 0.9135}},
    {{0.3566, 0.8385}, {}, {0.3567, 0.9135}, {0.3813, 0.9135}, {0.407, 0.9135}, {0.3384, 0.9135}},
    {{0.5213, 0.8385}, {0.5137, 0.9245, 0.063}, {}, {}, {0.5753, 0.9245}, {0.5024, 0.9245}},
    {{0.6183, 0.8385}, {0.6107, 0.9245, 0.063}, {}, {}, {0.6713, 0.9245}, {0.598, 0.9245}},
};
// Row 0 is the shutdown and row 1 the input channel. Only the input channel has end labels, placed
// at y 0.935, and its minimum has its own width of 0.025.
constexpr FixedCell controllerCells[] = {
    {{0.7616, 0.8695}, {0.7507, 0.9475, 0.07}, {}, {}, {0.819, 0.9475}, {0.7384, 0.9475}},
    {{0.8816, 0.8595},
     {0.8707, 0.9475, 0.07},
     {0.8817, 0.935, 0.025},
     {0.9063, 0.935},
     {0.939, 0.9475},
     {0.8584, 0.9475}},
};

// isPositiveAndBelow accepts 0 and rejects negatives and rows past the table. A null result sends
// placeRow to the knob-relative cell, as for every other section.
const FixedCell* fixedCellOf (WrenARows::Section s, int row)
{
    if (s == WrenARows::Section::cv && juce::isPositiveAndBelow (row, (int)std::size (cvCells)))
        return &cvCells[row];
    if (s == WrenARows::Section::controller && juce::isPositiveAndBelow (row, (int)std::size (controllerCells)))
        return &controllerCells[row];
    return nullptr;
}

// A caption's text keeps this much of its font height clear of its step buttons, and is at least this
// part of the size of the largest caption along its row.
constexpr float captionApart = 0.22f, captionRowRatio = 0.88f;
// How far in from a section picture's edge its frame's line ends, in parts of the page's width.
constexpr float frameLineShare = 0.003f;
// How far a controller caption's text stands above the bottom of its place, in parts of its height:
// the frame's line runs close below.
constexpr float captionLift = 0.1f;

// The heights of a row's value label, caption and minimum label before the wide page's step.
struct RowFonts
{
    float value, caption, minimum;
};

// Heights in points before setFonts adds the width step. For example, transport row 4 gives 4 % 3
// = 1, a command row, so it gets 15.7. The knob section keeps 26 for all rows.
RowFonts fontsOf (WrenARows::Section s, int row, const char* captionKey)
{
    using namespace WrenARows;
    float value = 26.0f;
    switch (s)
    {
    case Section::keyboard:
        value = row == scaleRow ? 14.0f : 26.0f;
        break;
    case Section::pad:
        value = row == padSelectorRow ? 19.0f : 26.0f;
        break;
    case Section::transport:
        value = row % 3 == transportCommand ? 15.7f : 26.0f;
        break;
    case Section::touch:
        value = row == touchModNumber || row == touchPitchNumber ? 22.0f : 26.0f;
        break;
    case Section::arp:
        value = row == swingRow || row == tempoRow ? 26.0f : 15.7f;
        break;
    case Section::cv:
        value = row == bendRangeRow || row == noteRow || row == octaveRow ? 26.0f : 14.0f;
        break;
    case Section::controller:
        value = row == shutdownRow ? 16.0f : 21.0f;
        break;
    case Section::knob:
        break;
    }
    // Controller numbers, notes, swing and tempo have a smaller caption than the others.
    float caption = 14.5f;
    // Compared against the spec's caption key, not the label's shown text, so the same rows get
    // 13.4 whatever the language.
    for (const char* smaller : {"CC Number", "MIDI Note", "Swing", "Tempo"})
        if (juce::String (captionKey) == smaller)
            caption = 13.4f;
    // Only the controller's input channel takes an 11-point minimum label; every other row takes
    // 12.
    const bool omni = s == Section::controller && row == inputChannelRow;
    return {value, caption, omni ? 11.0f : 12.0f};
}

// Caption height and extra kerning, and the height of the on label; setFonts always gives the off
// label 14.4.
struct SwitchFonts
{
    float caption, captionKerning, on;
};

// Every enumerator is listed; the ones without their own fonts break out to the shared default of
// 14.4 with 0.01 kerning.
SwitchFonts switchFontsOf (Switch s)
{
    switch (s)
    {
    case Switch::padThird:
        return {13.3f, 0.01f, 14.4f};
    case Switch::clockSource:
        return {13.4f, 0.0f, 14.4f};
    case Switch::midiThru:
        return {14.4f, 0.0f, 14.4f};
    case Switch::playType:
    case Switch::stopType:
    case Switch::recordType:
        return {14.4f, 0.01f, 13.4f};
    case Switch::padBank:
    case Switch::padType:
    case Switch::playMode:
    case Switch::stopMode:
    case Switch::recordMode:
    case Switch::touchMode:
    case Switch::retrigger:
        break;
    }
    return {14.4f, 0.01f, 14.4f};
}

// The frame's outlines over the device picture and the glows they light, by section.
SectionPage::Sections sections()
{
    namespace O = OutlineNames::WrenA;
    using P = WrenAPictures::Panel;
    // Each pair names its own panel, so the list's order need not follow Section's. Only six of
    // the eight panels get an outline.
    auto s = SectionPage::Sections::outlined<P> (WrenAPictures::panelCount, {{O::keyboard, P::keyboard},
                                                                             {O::knobs, P::knob},
                                                                             {O::touch, P::touch},
                                                                             {O::transport, P::transport},
                                                                             {O::pad, P::pad},
                                                                             {O::arp, P::arp}});
    // The CV and controller sections light no glow: the one lit stays.
    s.glowStaysWithoutOwn = true;
    // The frame's outlines light their glow while the pointer is over them, never by a press.
    s.outlineLeavesGlows = true;
    return s;
}

// The caption is always translated in showSwitchTexts. translatedOff and translatedOn decide
// whether each position name goes through juce::translate or shows as written.
struct SwitchText
{
    const char* caption;
    const char* off;
    const char* on;
    bool translatedOff, translatedOn;
};

// What each switch's caption and position names read; the third pad switch in note mode.
SwitchText switchText (Switch s, bool padCc)
{
    // padCc comes from modes.padCc, so only the third pad switch is renamed when the pad type
    // changes; every other switch reads the same in both modes.
    switch (s)
    {
    case Switch::padBank:
        return {"PAD", "Pad1-8", "Pad9-16", false, false};
    case Switch::padType:
        return {"MODE", "Note", "CC", false, false};
    case Switch::padThird:
        return padCc ? SwitchText{"TYPE", "Gate", "Toggle", true, true}
                     : SwitchText{"AFTERTOUCH", "ON", "OFF", true, true};
    case Switch::playMode:
    case Switch::stopMode:
    case Switch::recordMode:
        return {"MODE", "MMC", "CC", false, false};
    case Switch::playType:
    case Switch::stopType:
    case Switch::recordType:
        return {"TYPE", "Gate", "Toggle", true, true};
    case Switch::touchMode:
        return {"MODE", "Pitch Bend", "CC", false, false};
    case Switch::retrigger:
        return {"RETIRGGER", "ON", "OFF", true, true};
    case Switch::clockSource:
        return {"CLOCK SOURCE", "Internal", "USB", true, false};
    case Switch::midiThru:
        return {"MIDI THRU", "ON", "OFF", true, true};
    }
    // Reached only for a value outside the enum, and gives empty texts.
    return {"", "", "", false, false};
}

// Untranslated keys such as "Pad1-8" or "MMC" show as written in every language.
juce::String textOf (const char* key, bool translated)
{
    return translated ? juce::translate (key) : juce::String (key);
}
} // namespace

// The base class receives the section table, the name functions, the accent colour and the plus
// and minus picture names. The rest of the constructor builds on top of that.
WrenA_MainControl::WrenA_MainControl (PageContext& contextToUse)
    : RowSectionPage (contextToUse, sections(), WrenARows::sectionTable(), WrenARows::baseName, orange,
                      WrenAPictures::plusName(), WrenAPictures::minusName(), WrenARows::rowNames)
{
    const bool chinese = isChinese();

    for (int p = 0; p < WrenAPictures::panelCount; ++p)
    {
        // Each panel index is cast to Section, so a panel's lit and plain pictures are named after
        // the section with the same number.
        auto& pair = sectionPictures[(size_t)p];
        pair.highlighted.setName (WrenARows::pictureName ((Section)p, true));
        pair.normal.setName (WrenARows::pictureName ((Section)p, false));
    }
    loadPictures();
    // Decorations are added before any section. buildSection counts children from its own start,
    // so these stay out of its picker loop and register with the keyboard themselves.
    buildDecorations();

    // Sections are built in Section order. Each registers only the children it adds with the
    // picker, under its own section number.
    for (int s = 0; s < WrenARows::sectionCount; ++s)
        buildSection ((Section)s, chinese);
    // Added last, the strips lie in front of every other child, which lets them take presses in
    // the gaps.
    buildStrips();

    rowSet.onValueChange = [this] (RowSet::Ref ref, int v) { rowChanged (ref, v); };
    // Numbers and the bend range step on any drag movement, channels and most choices past 5 pixels,
    // the transport commands and the arpeggiator's and CV's choices past 10; the tempo drags by 8.
    // The wheel steps a value label and scrolls the view by 60 over pictures, captions and frames.
    drag.rule.numbers = {0, 1};
    drag.rule.others = {5, 1};
    // A per-row override. Returning nullopt leaves the row on the numbers or others rule.
    drag.rule.dragOf = [] (RowSet::Ref ref) -> std::optional<PointerRule::Drag>
    {
        switch ((Section)ref.section)
        {
        case Section::arp:
            return ref.row == WrenARows::tempoRow ? PointerRule::Drag{5, 8} : PointerRule::Drag{10, 1};
        case Section::cv:
            return ref.row == WrenARows::bendRangeRow ? PointerRule::Drag{0, 1} : PointerRule::Drag{10, 1};
        case Section::transport:
            // row % 3 picks the command row of any transport. For example, row 7 is transportRow
            // (2, transportCommand).
            if (ref.row % 3 == WrenARows::transportCommand)
                return PointerRule::Drag{10, 1};
            break;
        case Section::keyboard:
        case Section::knob:
        case Section::pad:
        case Section::touch:
        case Section::controller:
            break;
        }
        return std::nullopt;
    };
    drag.rule.anchorFollowsAtEnd = true;
    drag.rule.scrollStep = 60;
    // The wheel scrolls the view only over components that buildSection or buildStrips marked with
    // scrollsView.
    drag.rule.scrolls = [this] (const juce::Component& c) { return picker.doesScrollView (&c); };
    // The step buttons take their lower limit from the spec. WrenALogic computes the upper limit
    // from the current block and modes, so it can change with the data.
    rowSet.stepRange = [this] (RowSet::Ref ref)
    {
        const auto s = (Section)ref.section;
        return PageKit::StepRange{rowSet.spec (ref.section, ref.row).step.minimum,
                                  WrenALogic::maximumOf (s, ref.row, block, modes)};
    };

    // A new page stores what it shows: every knob's first value and every switch's off position.
    WrenALogic::writeStart (block);
    // The block now holds start values, so this refresh fills every row, switch and text from it
    // before the page is finished.
    refreshPageFromData();
    finishBuilding();
}

// The curve button was given upLookAndFeel in buildDecorations and is detached from it here,
// before the page's look members are destroyed.
WrenA_MainControl::~WrenA_MainControl()
{
    rowSet.releaseLooks();
    velocityCurveButton.setLookAndFeel (nullptr);
}

// buildSection appends one low and one high label per row, in row order, so row indexes them
// directly. row must be below the section's row count.
juce::Label& WrenA_MainControl::rangeLabel (Section s, int row, bool high)
{
    auto& labels = rangeLabels[(size_t)s];
    return *(high ? labels.high : labels.low)[row];
}

//==============================================================================
void WrenA_MainControl::buildDecorations()
{
    // The box is the grey backdrop; the caption and button are added after it, so they sit in
    // front of it.
    addAndMakeVisible (velocityCurveBox);
    velocityCurveBox.setColour (juce::Label::outlineColourId, clear);
    velocityCurveBox.setColour (juce::Label::backgroundColourId, boxGrey);
    // The curve's widgets share a name of their own, apart from the keyboard's other widgets.
    const juce::String curveName = "key3";
    velocityCurveBox.setName (curveName);
    addAndMakeVisible (velocityCurveCaption);
    velocityCurveCaption.setJustificationType (juce::Justification::centred);
    velocityCurveCaption.setColour (juce::Label::textColourId, orange);
    velocityCurveCaption.setName (curveName);
    addAndMakeVisible (velocityCurveButton);
    velocityCurveButton.setName (curveName);
    PageControls::setUpCurveButton (velocityCurveButton, orange, &upLookAndFeel);
    velocityCurveButton.onClick = [this] { context.openVelocityCurveWindow(); };
    // Pressing any of the three picks the keyboard section, row 0.
    for (auto* c : {(juce::Component*)&velocityCurveBox, (juce::Component*)&velocityCurveCaption,
                    (juce::Component*)&velocityCurveButton})
        picker.add (*c, (int)Section::keyboard, 0);
}

// Empty and see-through, in front of everything: a press in the gaps between the sections, or along
// the page's left edge, selects the keyboard, and the wheel there scrolls the view.
void WrenA_MainControl::buildStrips()
{
    // Each strip is named after the keyboard group and registered with the keyboard, row 0. With
    // clear outline and background it stays invisible while still taking presses.
    for (auto& strip : strips)
    {
        strip.setName (WrenARows::groupName (Section::keyboard));
        strip.setJustificationType (juce::Justification::centred);
        strip.setEditable (false, false, false);
        strip.setColour (juce::Label::outlineColourId, clear);
        strip.setColour (juce::Label::backgroundColourId, clear);
        strip.setColour (juce::Label::textColourId, juce::Colour (0xff00eaff));
        strip.setFont (juce::Font (17.0f).withExtraKerningFactor (0.005f));
        addAndMakeVisible (strip);
        picker.add (strip, (int)Section::keyboard, 0);
        picker.scrollsView (strip);
    }
}

void WrenA_MainControl::buildSection (Section section, bool chinese)
{
    const int s = (int)section;
    const auto group = WrenARows::groupName (section);
    // Children added from here on belong to this section; the loop at the end registers exactly
    // those with the picker.
    const int before = getNumChildComponents();

    // Frames are owned by the given list and ignore the mouse, so presses reach the widgets and
    // pictures behind them.
    auto frameOf = [this, &group] (juce::OwnedArray<Pictures::PictureComponent>& list, Frame frame)
    {
        auto* c = list.add (new Pictures::PictureComponent (group));
        Pictures::show (*c, WrenAPictures::frameName (frame));
        c->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (c);
    };
    // Titles are owned by the given list. resized places them by their index in it, so the order
    // of titleOf calls fixes which title goes where.
    auto titleOf = [this, &group] (juce::OwnedArray<juce::Label>& list, const juce::String& text)
    {
        auto* l = list.add (new juce::Label (group, text));
        addAndMakeVisible (l);
        l->setJustificationType (juce::Justification::centred);
        l->setColour (juce::Label::textColourId, labelGrey);
        l->setColour (juce::Label::backgroundColourId, black);
        l->setColour (juce::Label::outlineColourId, black);
        l->setBorderSize ({});
    };

    switch (section)
    {
    case Section::knob:
        // Four frames, one per knob; resized places frame k at knobX[k].
        for (int k = 0; k < 4; ++k)
            frameOf (knobFrames, Frame::knob);
        break;
    case Section::transport:
        for (int t = 0; t < 3; ++t)
            frameOf (transportFrames, Frame::transportRow);
        break;
    case Section::touch:
        frameOf (touchFrames, Frame::touchMod);
        frameOf (touchFrames, Frame::touchPitch);
        break;
    case Section::cv:
        frameOf (cvFrames, Frame::cvOutputs);
        frameOf (cvFrames, Frame::cvModulation);
        // The note panel is a plain member, not in cvFrames. Like the frames, it lets presses
        // through.
        addAndMakeVisible (cvNotePanel);
        cvNotePanel.setName (group);
        cvNotePanel.setInterceptsMouseClicks (false, false);
        Pictures::show (cvNotePanel, WrenAPictures::frameName (Frame::cvNotePanel));
        break;
    case Section::keyboard:
    case Section::pad:
    case Section::arp:
    case Section::controller:
        break;
    }

    // The row set creates this section's row widgets here. The loop below reads them through rows
    // (section), so this call must come first.
    rowSet.buildSection (s, chinese);
    auto& r = rows (section);
    for (int row = 0; row < r.size(); ++row)
    {
        auto& spec = rowSet.spec (s, row);
        // Later checks override earlier ones, so a section's own rule wins over the caption-based
        // channel look.
        juce::LookAndFeel* knob = &knobLookAndFeel;
        const juce::String caption (spec.caption);
        if (caption == "Channel" || caption == "Input Channel")
            knob = &channelLookAndFeel;
        if (section == Section::keyboard && row == WrenARows::scaleRow)
            knob = &valueLookAndFeel;
        if (section == Section::pad && row == WrenARows::padSelectorRow)
            knob = &padLookAndFeel;
        if (section == Section::transport && row % 3 == WrenARows::transportCommand)
            knob = &orderLookAndFeel;
        if (section == Section::arp)
        {
            // One look per arp row in row order (swing, order, range, rate, tempo); swing and
            // tempo keep the plain knob.
            juce::LookAndFeel* arpKnobs[] = {&knobLookAndFeel, &orderLookAndFeel, &rangeLookAndFeel, &rateLookAndFeel,
                                             &knobLookAndFeel};
            knob = arpKnobs[row];
        }
        if (section == Section::cv)
        {
            // One look per CV row in row order (bend range, priority, note, octave, voltage,
            // source).
            juce::LookAndFeel* cvKnobs[] = {&channelLookAndFeel, &noteLookAndFeel, &ovLookAndFeel,
                                            &ovLookAndFeel,      &modLookAndFeel,  &modLookAndFeel};
            knob = cvKnobs[row];
        }
        if (section == Section::controller && row == WrenARows::shutdownRow)
            knob = &rangeLookAndFeel;
        r.sliders[row]->setLookAndFeel (knob);
        // Captions have just the room between their step buttons: no border takes from it. Their text
        // sits low, clear of the knob's end labels above, yet off a frame's line below.
        r.captions[row]->setJustificationType (juce::Justification::centredBottom);

        // The knob's two ends under it, for rows of numbers, over the captions and under the step
        // buttons.
        const auto names = rowSet.namesOf (s, row);
        // One low and one high end label per row, named after the row's minimum and maximum
        // members. Each goes behind the section's first Add button in z-order.
        for (auto* list : {&rangeLabels[(size_t)s].low, &rangeLabels[(size_t)s].high})
        {
            const bool high = list == &rangeLabels[(size_t)s].high;
            auto* l = list->add (new juce::Label (names[high ? PageKit::Member::maximum : PageKit::Member::minimum]));
            addAndMakeVisible (l);
            l->toBehind (r.addButtons[0]);
            l->setJustificationType (juce::Justification::centred);
            l->setColour (juce::Label::textColourId, captionGrey);
            l->setBorderSize ({});
        }
        // A hidden row still gets its end labels so that the label lists stay aligned with the
        // rows; they are only made invisible.
        if (spec.hidden)
            for (auto* list : {&rangeLabels[(size_t)s].low, &rangeLabels[(size_t)s].high})
                list->getLast()->setVisible (false);
    }

    switch (section)
    {
    case Section::keyboard:
        break;
    case Section::knob:
        for (int k = 0; k < 4; ++k)
            titleOf (knobNames, "K" + juce::String (k + 1));
        break;
    case Section::pad:
        // These texts are placeholders: showSwitchTexts later replaces every switch's caption and
        // position names with those from switchText.
        buildSwitch (Switch::padType, section, "MODE", "Note", "CC", false);
        buildSwitch (Switch::padBank, section, "PAD", "Pad1-8", "Pad9-16", false);
        buildSwitch (Switch::padThird, section, "AFTERTOUCH", "ON", "OFF", false);
        // Nothing shows these two captions: the switches' positions say it all.
        switchCaption (Switch::padBank).setVisible (false);
        switchCaption (Switch::padThird).setVisible (false);
        break;
    case Section::transport:
        for (int t = 0; t < 3; ++t)
        {
            // Transport and CV titles start empty; setCaptions fills them with translated names in
            // the order resized places them.
            titleOf (transportTitles, {});
            auto* icon = transportIcons.add (new Pictures::PictureComponent (group));
            Pictures::show (*icon, WrenAPictures::transportIconName (t));
            addAndMakeVisible (icon);
            // transportMode and transportType map transport index t to its two switches.
            buildSwitch (WrenALogic::transportMode (t), section, "MODE", "MMC", "CC", false);
            buildSwitch (WrenALogic::transportType (t), section, "TYPE", "Gate", "Toggle", false);
        }
        break;
    case Section::touch:
        buildSwitch (Switch::touchMode, section, "MODE", "Pitch Bend", "CC", true);
        titleOf (touchTitles, "MOD");
        titleOf (touchTitles, "PITCH");
        break;
    case Section::arp:
        buildSwitch (Switch::clockSource, section, "CLOCK SOURCE", "Internal", "USB", true);
        break;
    case Section::cv:
        buildSwitch (Switch::retrigger, section, "RETIRGGER", "ON", "OFF", true);
        for (int o = 0; o < 3; ++o)
            titleOf (cvTitles, {});
        // The 0 V note and its octave share the note's caption.
        rows (section).captions[WrenARows::octaveRow]->setVisible (false);
        break;
    case Section::controller:
        buildSwitch (Switch::midiThru, section, "MIDI THRU", "ON", "OFF", false);
        break;
    }

    // Neither the auto shutdown's knob and value label nor the touch strips' top ends, which carry no
    // section's name, select a section when pressed or turn the view under the wheel; a change of the
    // value still selects.
    std::vector<const juce::Component*> picksNothing;
    // Only the shutdown's slider and value label are left out; its caption and step buttons still
    // pick the controller.
    if (section == Section::controller)
        picksNothing = {r.sliders[WrenARows::shutdownRow], r.values[WrenARows::shutdownRow]};
    // Any high end label whose name is not the section's name is left out of the picks.
    for (auto* l : rangeLabels[(size_t)s].high)
        if (l->getName() != group)
            picksNothing.push_back (l);

    // Everything this section added picks it at row 0. Only components that are neither sliders
    // nor value labels also scroll the view, so the wheel still steps values.
    for (int i = before; i < getNumChildComponents(); ++i)
    {
        auto* child = getChildComponent (i);
        if (std::find (picksNothing.begin(), picksNothing.end(), child) != picksNothing.end())
            continue;
        picker.add (*child, s, 0);
        if (dynamic_cast<juce::Slider*> (child) == nullptr && rowSet.findValueLabel (child) == std::nullopt)
            picker.scrollsView (*child);
    }
}

// Builds a switch's button, caption and two position labels, all named after the section, and
// stores them in groups at the switch's own index, where the rest of the page reads them.
void WrenA_MainControl::buildSwitch (Switch s, Section section, const char* caption, const char* off, const char* on,
                                     bool vertical)
{
    auto g = std::make_unique<SwitchGroup> (vertical);
    const auto group = WrenARows::groupName (section);
    addAndMakeVisible (g->button);
    g->button.setName (group);
    // The handler reads the toggle state back through switchButton (s), so it sees the state after
    // the click.
    g->button.onClick = [this, s] { switchChanged (s, switchButton (s).getToggleState()); };

    addAndMakeVisible (g->caption);
    g->caption.setText (caption, juce::dontSendNotification);
    g->caption.setJustificationType (juce::Justification::centred);
    g->caption.setColour (juce::Label::textColourId, captionGrey);
    for (auto* l : {&g->off, &g->on})
    {
        addAndMakeVisible (l);
        l->setColour (juce::Label::textColourId, labelGrey);
        l->setColour (juce::Label::backgroundColourId, black);
        l->setColour (juce::Label::outlineColourId, black);
    }
    g->off.setText (off, juce::dontSendNotification);
    g->on.setText (on, juce::dontSendNotification);
    // Horizontal switches have their position names on either side, justified towards the switch.
    g->off.setJustificationType (vertical ? juce::Justification::centred : juce::Justification::right);
    g->on.setJustificationType (vertical ? juce::Justification::centred : juce::Justification::left);
    for (auto* l : {&g->caption, &g->off, &g->on})
    {
        l->setName (group);
        l->setBorderSize ({});
    }
    // Only the pointer moves, so the children added above keep their addresses.
    groups[(size_t)s] = std::move (g);
}

// refreshTexts runs this again, so the panel pictures are shown afresh when the texts change.
void WrenA_MainControl::loadPictures()
{
    showPanelPictures (WrenAPictures::panelCount, WrenAPictures::panelName);
}

//==============================================================================
void WrenA_MainControl::rowChanged (RowSet::Ref ref, int v)
{
    // WrenALogic applies the edit to block and modes first. showEdited gets its result, and the
    // dependent rows below are then redrawn from the updated state.
    const auto section = (Section)ref.section;
    showEdited (ref, v, WrenALogic::rowEdited (block, modes, section, ref.row, v));

    // A new pad selection reloads that pad's number, channel and third switch.
    if (section == Section::pad && ref.row == WrenARows::padSelectorRow)
        showPad();
    // Editing the note reshows the octave row from the block; showRow also recomputes that row's
    // maximum.
    if (section == Section::cv && ref.row == WrenARows::noteRow)
        showRow (Section::cv, WrenARows::octaveRow, block.get (103));
    // The panel with the same index as the edited section is passed on.
    showSection ((Panel)ref.section);
}

// The range is reset only when the computed maximum differs. For example, a maximum of 15 after
// one of 127 calls setRange with the spec's minimum and step 1, while an equal maximum leaves the
// slider untouched.
void WrenA_MainControl::showRow (Section section, int row, int value)
{
    auto& slider = *rows (section).sliders[row];
    const auto& spec = rowSet.spec ((int)section, row);
    const int high = WrenALogic::maximumOf (section, row, block, modes);
    if ((int)slider.getMaximum() != high)
        slider.setRange (spec.minimum, high, 1);
    rowSet.show ({(int)section, row}, value);
    showRowText (section, row);
}

void WrenA_MainControl::showRowText (Section section, int row)
{
    // Only the pad selector with the upper bank on takes a shift of 8, so a selector value of 1 is
    // shown as 9.
    const int shift = section == Section::pad && row == WrenARows::padSelectorRow && modes.upperBank ? 8 : 0;
    rowSet.showValueText (
        {(int)section, row}, isChinese(), [this] (int m) { return isModeOn (m); }, shift);
    showRangeLabels (section, row);
}

void WrenA_MainControl::showRangeLabels (Section section, int row)
{
    const int shift = section == Section::pad && row == WrenARows::padSelectorRow && modes.upperBank ? 8 : 0;
    const auto& spec = rowSet.spec ((int)section, row);
    // A row whose spec has no mode (mode below 0) reads as mode off.
    const bool modeOn = spec.variant.mode >= 0 && isModeOn (spec.variant.mode);
    const auto texts = WrenARows::rangeLabels (spec, modeOn, shift);
    auto& low = rangeLabel (section, row, false);
    auto& high = rangeLabel (section, row, true);
    // When rangeLabels returns nothing, both labels are emptied; either way they are refitted
    // against their table fonts.
    low.setText (texts.has_value() ? texts->first : juce::String(), juce::dontSendNotification);
    high.setText (texts.has_value() ? texts->second : juce::String(), juce::dontSendNotification);
    refitFont (low);
    refitFont (high);
}

void WrenA_MainControl::factoryPresetLoaded (int row)
{
    // Through the switch's own handler, so the pad controls follow the mode the switch shows.
    switchButton (Switch::padType).setToggleState (row == 1, juce::sendNotificationSync);
}

void WrenA_MainControl::switchChanged (Switch s, bool on)
{
    // Logic updates block and modes first; each case then redraws what depends on the new state.
    WrenALogic::switchEdited (block, modes, s, on);
    switch (s)
    {
    case Switch::padBank:
        rowSet.show ({(int)Section::pad, WrenARows::padSelectorRow}, modes.padSelector);
        showPad();
        break;
    case Switch::padType:
        // The pad type swaps row captions between their note and CC variants, then reshows the pad
        // rows.
        rowSet.showCaptions (isChinese(), [this] (int m) { return isModeOn (m); });
        setCaptions();
        showPad();
        break;
    case Switch::playMode:
    case Switch::stopMode:
    case Switch::recordMode:
        // The mode switches come in play, stop, record order, so subtracting playMode gives the
        // transport index 0 to 2.
        showTransportWidgets ((int)s - (int)Switch::playMode, on);
        break;
    case Switch::touchMode:
        showPitchStrip (on);
        break;
    case Switch::padThird:
    case Switch::playType:
    case Switch::stopType:
    case Switch::recordType:
    case Switch::retrigger:
    case Switch::clockSource:
    case Switch::midiThru:
        break;
    }
}

void WrenA_MainControl::showPad()
{
    // WrenALogic reads the selected pad's record from the block. The third switch is set without
    // notification, so switchChanged does not run again.
    const auto pad = WrenALogic::showPad (block, modes);
    rowSet.show ({(int)Section::pad, WrenARows::padSelectorRow}, modes.padSelector);
    rowSet.show ({(int)Section::pad, WrenARows::padNumberRow}, pad.number);
    rowSet.show ({(int)Section::pad, WrenARows::padChannelRow}, pad.channel);
    for (int r = 0; r < rows (Section::pad).size(); ++r)
        showRowText (Section::pad, r);
    switchButton (Switch::padThird).setToggleState (pad.third, juce::dontSendNotification);
    // Switch texts follow because the third switch's names depend on padCc.
    showSwitchTexts();
}

void WrenA_MainControl::showTransportWidgets (int t, bool cc)
{
    using namespace WrenARows;
    auto& r = rows (Section::transport);
    for (int which : {transportNumber, transportChannel, transportCommand})
    {
        const int row = transportRow (t, which);
        // In CC mode the number and channel show and the command hides; otherwise the reverse.
        // With cc true, the command row gives (true) != true, so it is hidden.
        const bool shown = (which == transportCommand) != cc;
        for (auto* c : r.widgets (row))
            c->setVisible (shown);
        rangeLabel (Section::transport, row, false).setVisible (shown);
        rangeLabel (Section::transport, row, true).setVisible (shown);
    }
    // The type switch shows only in CC mode.
    auto& type = *groups[(size_t)WrenALogic::transportType (t)];
    for (juce::Component* c : {(juce::Component*)&type.button, (juce::Component*)&type.caption,
                               (juce::Component*)&type.off, (juce::Component*)&type.on})
        c->setVisible (cc);
    // Visibility has changed, and fitFonts compares only visible captions, so fonts are fitted
    // again.
    fitFonts();
}

void WrenA_MainControl::showPitchStrip (bool shown)
{
    // Only the PITCH number and channel rows toggle; the MOD rows stay shown.
    for (int row : {WrenARows::touchPitchNumber, WrenARows::touchPitchChannel})
    {
        for (auto* c : rows (Section::touch).widgets (row))
            c->setVisible (shown);
        rangeLabel (Section::touch, row, false).setVisible (shown);
        rangeLabel (Section::touch, row, true).setVisible (shown);
    }
    fitFonts();
}

//==============================================================================
void WrenA_MainControl::refreshPageFromData()
{
    // Reads every value and switch state from the block once; everything below draws from this
    // view.
    const auto view = WrenALogic::showBlock (block, modes);

    // Switches take their state directly: two refreshes in a row leave what one leaves.
    for (int i = 0; i < WrenALogic::switchCount; ++i)
        switchButton ((Switch)i).setToggleState (view.isOn ((Switch)i), juce::dontSendNotification);
    // The toggles above skipped switchChanged, so the visibility that depends on the mode switches
    // is applied here directly.
    for (int t = 0; t < 3; ++t)
        showTransportWidgets (t, view.isOn (WrenALogic::transportMode (t)));
    showPitchStrip (view.isOn (Switch::touchMode));

    // Each row's slider range, value, text and end labels are reshown through showRow.
    forEachRow ([this, &view] (Section s, int r) { showRow (s, r, view.value (s, r)); });
    rowSet.showCaptions (isChinese(), [this] (int m) { return isModeOn (m); });
    setCaptions();
    showSwitchTexts();
    showCurveName (view.curve);
}

void WrenA_MainControl::refreshTexts()
{
    // Reloads pictures, captions, row and switch texts and the curve name, then reruns resized,
    // because some places depend on the language.
    loadPictures();
    rowSet.showCaptions (isChinese(), [this] (int m) { return isModeOn (m); });
    setCaptions();
    showRowTexts();
    showSwitchTexts();
    showCurveName (block.get (WrenABlock::velocityCurveByte));
    resized();
}

void WrenA_MainControl::showCurveName (int curveCode)
{
    velocityCurveButton.setButtonText (juce::translate (WrenANames::curveName (curveCode)));
}

void WrenA_MainControl::setCaptions()
{
    const bool chinese = isChinese();
    showChannelCaption (Section::keyboard, WrenARows::keyboardChannelRow, chinese);
    velocityCurveCaption.setText (TRANS ("Velocity Curve"), juce::dontSendNotification);
    const char* transportNames[] = {"PLAY", "STOP", "RECORD"};
    // The indexes match the order in which buildSection created the titles and resized places
    // them.
    for (int t = 0; t < 3; ++t)
        transportTitles[t]->setText (TRANS (transportNames[t]), juce::dontSendNotification);
    const char* outputs[] = {"PITCH OUT", "GATE OUT", "MOD OUT"};
    for (int o = 0; o < 3; ++o)
        cvTitles[o]->setText (TRANS (outputs[o]), juce::dontSendNotification);
    fitFonts();
}

void WrenA_MainControl::showSwitchTexts()
{
    // Expects a group in groups for every switch index below switchCount.
    for (int i = 0; i < WrenALogic::switchCount; ++i)
    {
        const auto t = switchText ((Switch)i, modes.padCc);
        auto& g = *groups[(size_t)i];
        g.caption.setText (TRANS (t.caption), juce::dontSendNotification);
        g.off.setText (textOf (t.off, t.translatedOff), juce::dontSendNotification);
        g.on.setText (textOf (t.on, t.translatedOn), juce::dontSendNotification);
    }
    fitFonts();
}

//==============================================================================
void WrenA_MainControl::paint (juce::Graphics& g)
{
    g.fillAll (black);
}

void WrenA_MainControl::resized()
{
    // A panel's lit and plain pictures share its place.
    for (int p = 0; p < WrenAPictures::panelCount; ++p)
    {
        placeRel (sectionPictures[(size_t)p].highlighted, panelPlaces[p]);
        placeRel (sectionPictures[(size_t)p].normal, panelPlaces[p]);
    }

    placeRel (velocityCurveBox, {0.0521, 0.0501, 0.195, 0.0391});
    placeRel (velocityCurveCaption, {0.055, 0.0511, 0.0952, 0.0361});
    placeRel (velocityCurveButton, {0.16, 0.0511, 0.087, 0.0381});

    // Knob k's frame starts at knobX[k] and its K title at knobNameX[k]; for example, K2's frame
    // starts at 0.466.
    const double knobX[] = {0.295, 0.466, 0.637, 0.8075}, knobNameX[] = {0.355, 0.53, 0.7, 0.87};
    for (int k = 0; k < 4; ++k)
    {
        placeRel (*knobFrames[k], {knobX[k], 0.0424, 0.168, 0.1951});
        placeRel (*knobNames[k], {knobNameX[k], 0.059, 0.0428, 0.0301});
    }

    const double frameX[] = {0.42, 0.6053, 0.7915};
    const Rel titles[] = {{0.44, 0.272, 0.0308, 0.0251}, {0.63, 0.272, 0.0308, 0.0251}, {0.812, 0.272, 0.0418, 0.0251}};
    const Rel icons[] = {{0.43, 0.277, 0.0075, 0.0157}, {0.616, 0.278, 0.0095, 0.0137}, {0.801, 0.278, 0.0095, 0.0137}};
    for (int t = 0; t < 3; ++t)
    {
        placeRel (*transportFrames[t], {frameX[t], 0.2704, 0.183, 0.2701});
        placeRel (*transportTitles[t], titles[t]);
        placeRel (*transportIcons[t], icons[t]);
    }

    placeRel (*touchFrames[0], {0.025, 0.5774, 0.199, 0.1671});
    placeRel (*touchFrames[1], {0.228, 0.5774, 0.26, 0.1671});
    placeRel (*touchTitles[0], {0.108, 0.58, 0.03, 0.0201});
    placeRel (*touchTitles[1], {0.358, 0.58, 0.0358, 0.0201});

    // The outputs' frame and the modulation frame; the frame between them has no place of its own.
    placeRel (*cvFrames[0], {0.027, 0.789, 0.399, 0.19});
    placeRel (*cvFrames[1], {0.491, 0.789, 0.207, 0.19});
    placeRel (*cvTitles[0], {0.21, 0.79, 0.0628, 0.0301});
    placeRel (*cvTitles[1], {0.425, 0.785, 0.0658, 0.0301});
    placeRel (*cvTitles[2], {0.561, 0.79, 0.0658, 0.0301});
    placeRel (cvNotePanel, {0.2887, 0.9045, 0.09, 0.0458});
    placeRel (strips[0], {0.002, 0.0251, 0.0169, 0.966});
    // Strip 0 runs down the left edge, and strips 1 to 3 run across the gaps between the rows of
    // sections.
    placeRel (strips[1], {0.017, 0.2351, 0.966, 0.0169});
    placeRel (strips[2], {0.017, 0.5401, 0.966, 0.0169});
    placeRel (strips[3], {0.017, 0.7471, 0.966, 0.019});

    // Rows and switches are placed before the fonts, because fitting measures the bounds set here.
    forEachRow ([this] (Section s, int r) { placeRow (s, r); });

    placeSwitch (Switch::padType, 0.1859, 0.2881);
    placeSwitch (Switch::padBank, 0.1019, 0.4921);
    placeSwitch (Switch::padThird, 0.2819, 0.4921);
    const double modeX[] = {0.4859, 0.6709, 0.8609}, typeX[] = {0.4769, 0.6669, 0.8519};
    for (int t = 0; t < 3; ++t)
    {
        placeSwitch (WrenALogic::transportMode (t), modeX[t], 0.2881);
        placeSwitch (WrenALogic::transportType (t), typeX[t], 0.4921);
    }
    {
        auto& g = *groups[(size_t)Switch::midiThru];
        placeRel (g.button, {0.759, 0.7992, 0.0552, 0.0445});
        placeRel (g.caption, {0.7369, 0.7802, 0.0952, 0.0206});
        placeRel (g.off, {0.7318, 0.8105, 0.0271, 0.0206});
        placeRel (g.on, {0.8142, 0.8092, 0.0271, 0.0206});
    }

    auto vertical = [this] (Switch s, Rel button, Rel caption, Rel off, Rel on)
    {
        auto& g = *groups[(size_t)s];
        placeRel (g.button, button);
        placeRel (g.caption, caption);
        placeRel (g.off, off);
        placeRel (g.on, on);
    };
    vertical (Switch::touchMode, {0.245, 0.6321, 0.0322, 0.0845}, {0.2159, 0.585, 0.0952, 0.0206},
              {0.2378, 0.6065, 0.0501, 0.0206}, {0.2492, 0.7152, 0.0271, 0.0206});
    vertical (Switch::retrigger, {0.44, 0.8621, 0.0322, 0.0845}, {0.4299, 0.8202, 0.0552, 0.0206},
              {0.4418, 0.8435, 0.0271, 0.0206}, {0.4418, 0.9452, 0.0271, 0.0206});
    // The Chinese caption is shorter and sits a little further left on a wide page.
    const bool wideChinese = getWidth() > 1450 && context.isChinese();
    vertical (Switch::clockSource, {0.5149, 0.6302, 0.0322, 0.0845},
              {wideChinese ? 0.5015 : 0.503, 0.5852, 0.0602, 0.0206}, {0.51, 0.6052, 0.0421, 0.0206},
              {0.518, 0.7152, 0.0271, 0.0206});

    // Runs last so that every label already has its final bounds when its font is fitted.
    setFontsForWidth();
}

void WrenA_MainControl::placeSwitch (Switch s, double wx, double wy)
{
    auto& g = *groups[(size_t)s];
    // Everything is offset from the button's corner. A button at (0.1859, 0.2881) gets its caption
    // at (0.1659, 0.2712).
    placeRel (g.button, {wx, wy, 0.0552, 0.0445});
    placeRel (g.caption, {wx - 0.02, wy - 0.0169, 0.0952, 0.0206});
    placeRel (g.off, {wx - 0.0581, wy + 0.0144, 0.0571, 0.0206});
    placeRel (g.on, {wx + 0.0543, wy + 0.0131, 0.0571, 0.0206});
}

void WrenA_MainControl::placeRow (Section section, int row)
{
    const auto& spec = rowSet.spec ((int)section, row);
    // Spec places are in ten-thousandths, so a corner of (2950, 4240) becomes (0.295, 0.424).
    const double sx = spec.place.x / WrenARows::originUnits, sy = spec.place.y / WrenARows::originUnits;
    const auto& cell = spec.place.small ? knobCell : standardCell;
    auto at = [sx, sy] (Rel r) { return Rel{sx + r.x, sy + r.y, r.w, r.h}; };
    auto& r = rows (section);
    auto& low = rangeLabel (section, row, false);
    auto& high = rangeLabel (section, row, true);
    placeRel (*r.sliders[row], at (cell.slider));

    if (const auto* fixed = fixedCellOf (section, row))
    {
        auto sized = [] (Rel place, Rel standard) {
            return Rel{place.x, place.y, place.w > 0.0 ? place.w : standard.w, standard.h};
        };
        placeRel (*r.values[row], sized (fixed->value, cell.value));
        // A fixed place at x 0 means none, and the widget is left unplaced.
        if (fixed->caption.x > 0.0)
            placeRel (*r.captions[row], sized (fixed->caption, cell.caption));
        if (fixed->minimum.x > 0.0)
        {
            placeRel (low, sized (fixed->minimum, cell.minimum));
            placeRel (high, sized (fixed->maximum, cell.maximum));
        }
        placeRel (*r.addButtons[row], sized (fixed->add, cell.add));
        placeRel (*r.delButtons[row], sized (fixed->del, cell.del));
    }
    else
    {
        placeRel (*r.values[row], at (cell.value));
        placeRel (*r.captions[row], at (cell.caption));
        placeRel (low, at (cell.minimum));
        // A maximum of 100 or more takes the wide place: 127 does, 99 does not.
        placeRel (high, at (spec.maximum >= 100 ? cell.maximumWide : cell.maximum));
        placeRel (*r.addButtons[row], at (cell.add));
        placeRel (*r.delButtons[row], at (cell.del));
    }
    auto& caption = *r.captions[row];
    const float lift = section == Section::controller ? captionLift : 0.0f;
    // Done after the caption's bounds are set, since the border reads its height. A 20-pixel
    // controller caption gets a 2-pixel bottom border; every other caption gets none.
    caption.setBorderSize ({0, 0, juce::roundToInt (lift * (float)caption.getHeight()), 0});
}

void WrenA_MainControl::setFontsForWidth()
{
    // Above 1350 pixels of width, every table font grows by 2 points.
    setFonts (getWidth() > 1350 ? 2 : 0);
}

void WrenA_MainControl::setFonts (int step)
{
    // Rebuilt from scratch on each call, and read by fitFonts and refitFont.
    tableFonts.clear();
    auto font = [step] (float height, bool isBold = false, float kerning = 0.0f)
    {
        return juce::Font (height + (float)step, isBold ? juce::Font::bold : juce::Font::plain)
            .withExtraKerningFactor (kerning);
    };

    for (int s = 0; s < WrenARows::sectionCount; ++s)
    {
        auto& r = rows ((Section)s);
        for (int row = 0; row < r.size(); ++row)
        {
            const auto f = fontsOf ((Section)s, row, rowSet.spec (s, row).caption);
            // Value labels take their font directly and are not in the table, so fitting never
            // shrinks them.
            r.values[row]->setFont (font (f.value, true));
            tableFonts[r.captions[row]] = font (f.caption, false, 0.02f);
            tableFonts[&rangeLabel ((Section)s, row, false)] = font (f.minimum);
            // Every high end label takes 12 plus the step, while the low one follows fontsOf.
            tableFonts[&rangeLabel ((Section)s, row, true)] = font (12.0f);
        }
    }

    for (int i = 0; i < WrenALogic::switchCount; ++i)
    {
        const auto f = switchFontsOf ((Switch)i);
        auto& g = *groups[(size_t)i];
        tableFonts[&g.caption] = font (f.caption, false, f.captionKerning);
        tableFonts[&g.off] = font (14.4f);
        tableFonts[&g.on] = font (f.on, false, 0.04f);
    }
    for (auto* list : {&knobNames, &transportTitles, &touchTitles, &cvTitles})
        for (auto* l : *list)
            tableFonts[l] = font (14.5f, false, 0.01f);
    tableFonts[&velocityCurveCaption] = font (14.4f, false, 0.025f);
    fitFonts();
}

void WrenA_MainControl::fitFonts()
{
    for (auto& [label, font] : tableFonts)
        fitFont (*label, font);

    // Captions along one row read as one: none much larger than the smallest shown beside it.
    std::vector<juce::Label*> shown;
    for (int s = 0; s < WrenARows::sectionCount; ++s)
        for (auto* c : rows ((Section)s).captions)
            if (c->isVisible() && c->getText().isNotEmpty())
                shown.push_back (c);
    for (auto* c : shown)
    {
        float smallest = c->getFont().getHeight();
        for (auto* other : shown)
            if (std::abs (other->getBounds().getCentreY() - c->getBounds().getCentreY()) * 4 <= c->getHeight())
                smallest = juce::jmin (smallest, other->getFont().getHeight());
        // A caption larger than the row's smallest height divided by 0.88 is cut to that size.
        // With a smallest of 13.2, nothing above 15 remains.
        if (c->getFont().getHeight() > smallest / captionRowRatio)
            c->setFont (c->getFont().withHeight (smallest / captionRowRatio));
    }
}

void WrenA_MainControl::refitFont (juce::Label& label)
{
    // A label with no table font, such as a value label, keeps its font.
    if (const auto f = tableFonts.find (&label); f != tableFonts.end())
        fitFont (label, f->second);
}

// A text wider than its room takes a smaller font, never a larger one than the table gives; a caption
// stays clear of the step buttons beside it.
void WrenA_MainControl::fitFont (juce::Label& label, const juce::Font& font)
{
    for (int s = 0; s < WrenARows::sectionCount; ++s)
    {
        auto& r = rows ((Section)s);
        // Row captions are found by searching every section's caption list, so one label can
        // belong to only one row.
        if (const int row = r.captions.indexOf (&label); row >= 0)
        {
            auto room = juce::Range<int> (0, label.getWidth());
            const auto middle = label.getBounds().getCentreY();
            const auto& del = *r.delButtons[row];
            const auto& add = *r.addButtons[row];
            // The room starts after the Del button and ends before the Add button, but only where
            // a button's vertical span contains the caption's middle.
            if (middle >= del.getY() && middle < del.getBottom())
                room.setStart (del.getRight() - label.getX());
            if (middle >= add.getY() && middle < add.getBottom())
                room.setEnd (add.getX() - label.getX());
            PageControls::fitBetween (label, font, room, captionApart, 1.0f);
            return;
        }
    }
    // The clock source's caption starts on the arpeggiator frame's line: its text keeps off it.
    if (&label == &switchCaption (Switch::clockSource))
    {
        const auto& frame = sectionPictures[(size_t)Panel::arp].normal;
        // The line lies at the arp picture's left edge plus 0.3% of the page width, relative to
        // the label. On a 1400-pixel page that is 4 pixels in.
        const int line = frame.getX() + juce::roundToInt (frameLineShare * (float)getWidth()) - label.getX();
        PageControls::fitBetween (label, font, {line, label.getWidth()}, captionApart, 1.0f);
        return;
    }
    // Any other table label takes the fitted font.
    label.setFont (PageControls::fitted (label, font));
}
