// The Kestrel page's selection rules: the region each widget selects and what a region lights.
#include "Kestrel_MainControl.h"

#include "Pictures/OutlineNames.h"

namespace
{
using Panel = KestrelPictures::Panel;
using OutlineGroup = Kestrel_MainControl::OutlineGroup;
using KestrelRows::Section;

// The selection rules count a section's widgets from its first region: the knobs, then everything
// named base_combine, then the value labels one by one. Titles follow from region 95.
constexpr int firstRegions[KestrelRows::sectionCount] = {1,  5,  10, 108, 13, 20, 27, 33, 39,
                                                         44, 48, 52, 58,  66, 69, 73, 84};
constexpr int firstTitleRegion = 95;

// Section title i (in title order) and its picture.
constexpr Panel titlePanels[] = {Panel::transport,  Panel::knob,   Panel::button,     Panel::fader,  Panel::pad,
                                 Panel::modulation, Panel::xBand,  Panel::keyboard,   Panel::global, Panel::afterTouch,
                                 Panel::split,      Panel::pedals, Panel::arpeggiator};

// The picture of each section.
constexpr Panel sectionPanels[KestrelRows::sectionCount] = {
    Panel::xKnob,  Panel::transport, Panel::afterTouch, Panel::pitchBend,  Panel::knob,       Panel::button,
    Panel::fader,  Panel::global,    Panel::keyboard,   Panel::modulation, Panel::xBand,      Panel::pad,
    Panel::pedals, Panel::split,     Panel::split,      Panel::split,      Panel::arpeggiator};

// Region numbers are shared with the frame's outlines: what a selected region lights.
struct RegionRow
{
    int first, last;
    int group; // an OutlineGroup, or -1
    int title; // a section title index, or -1
};

constexpr RegionRow regionRows[] = {
    {5, 9, (int)OutlineGroup::transport, 0},
    {10, 12, -1, 9},
    {13, 19, (int)OutlineGroup::knobs, 1},
    {20, 26, (int)OutlineGroup::buttons, 2},
    {27, 32, (int)OutlineGroup::faders, 3},
    {33, 33, -1, 11},
    {34, 34, -1, 8},
    {36, 36, -1, 8},
    {39, 42, (int)OutlineGroup::keyboard, 7},
    {43, 47, (int)OutlineGroup::wheels, 5},
    {48, 51, (int)OutlineGroup::xBand, 6},
    {52, 56, (int)OutlineGroup::pads, 4},
    {57, 65, -1, 11},
    {66, 75, -1, 10},
    {84, 94, -1, 12},
};

// The outlines over the frame's device picture: the glows each lights, its group, the section it
// selects and its region. The base lights outline groups by their place here, so the groups go in order.
namespace O = OutlineNames::Kestrel;
struct Outline
{
    const OutlineNames::Outline& names;
    OutlineGroup group;
    Panel panel;
    int region;
};
constexpr Outline outlines[] = {
    {O::keyboard, OutlineGroup::keyboard, Panel::keyboard, 39},
    {O::xKnob, OutlineGroup::xKnob, Panel::xKnob, 0},
    {O::knobs, OutlineGroup::knobs, Panel::knob, 13},
    {O::transport, OutlineGroup::transport, Panel::transport, 5},
    {O::buttons, OutlineGroup::buttons, Panel::button, 20},
    {O::faders, OutlineGroup::faders, Panel::fader, 27},
    {O::pads, OutlineGroup::pads, Panel::pad, 52},
    {O::sustain, OutlineGroup::sustain, Panel::pedals, 33},
    {O::xBand, OutlineGroup::xBand, Panel::xBand, 48},
    {O::wheels, OutlineGroup::wheels, Panel::modulation, 43},
};
constexpr bool outlinesInGroupOrder()
{
    for (int i = 0; i < (int)std::size (outlines); ++i)
        if ((int)outlines[i].group != i)
            return false;
    return std::size (outlines) == Kestrel_MainControl::outlineGroupCount;
}
static_assert (outlinesInGroupOrder());

// The knobs count first, then everything named base_combine.
constexpr int knobRole = 0, combinedRole = 1, firstValueRole = 2;

int pictureRegion (int panel)
{
    return juce::isPositiveAndBelow (panel, KestrelPictures::panelCount)
               ? firstRegions[(size_t)KestrelTables::panelSections[(size_t)panel]] + combinedRole
               : 0;
}

const juce::Colour titleWhite{0xffffffff}, titleOrange{0xffff7300};
} // namespace

SectionPage::Sections Kestrel_MainControl::sections()
{
    SectionPage::Sections sections;
    for (const auto& o : outlines)
        sections.outlines.push_back ({o.names.line, o.names.glow, (int)o.panel, o.region});
    sections.outlineLightsItself = true;
    sections.selectionKeepsHover = true;
    sections.pictureRegion = pictureRegion;
    return sections;
}

// Every widget that belongs to a section selects it when pressed and turns the view under the wheel.
void Kestrel_MainControl::registerSections()
{
    auto add = [this] (juce::Component& c, Section s, int role)
    { picker.add (c, (int)sectionPanels[(size_t)s], firstRegions[(size_t)s] + role); };

    for (int s = 0; s < KestrelRows::sectionCount; ++s)
    {
        auto& r = rows ((Section)s);
        for (int row = 0; row < r.size(); ++row)
        {
            add (*r.sliders[row], (Section)s, knobRole);
            add (*r.values[row], (Section)s, firstValueRole + row);
            for (juce::Component* c : {(juce::Component*)r.captions[row], (juce::Component*)r.addButtons[row],
                                       (juce::Component*)r.delButtons[row]})
                add (*c, (Section)s, combinedRole);
        }
    }

    const std::pair<Switch, Section> switchSections[] = {{Switch::transportType, Section::transport},
                                                         {Switch::buttonType, Section::button},
                                                         {Switch::scaleMode, Section::keyboard},
                                                         {Switch::keyboardAftertouch, Section::keyboard},
                                                         {Switch::xBandMode, Section::keyboard},
                                                         {Switch::keyAftertouchCurve, Section::keyboard},
                                                         {Switch::padPage, Section::pad},
                                                         {Switch::padType, Section::pad},
                                                         {Switch::assignMode, Section::pedals},
                                                         {Switch::progSwitchMode, Section::pedals},
                                                         {Switch::sustainMode, Section::pedals},
                                                         {Switch::assignResponse, Section::pedals},
                                                         {Switch::progSwitchResponse, Section::pedals},
                                                         {Switch::sustainResponse, Section::pedals}};
    for (auto [which, section] : switchSections)
    {
        auto& sw = optionSwitch (which);
        for (juce::Component* c : {(juce::Component*)&sw.button, (juce::Component*)&sw.title,
                                   (juce::Component*)&sw.first, (juce::Component*)&sw.second})
            add (*c, section, combinedRole);
    }

    for (auto* b : {&buttonModeOff, &buttonModeOn})
        add (*b, Section::button, combinedRole);
    for (auto* b : {&padModeOff, &padModeOn})
        add (*b, Section::pad, combinedRole);
    add (velocityCurveButton, Section::keyboard, combinedRole);
    add (velocityCurveCaption, Section::keyboard, combinedRole);
    for (int i = 0; i < 3; ++i)
    {
        add (pedalBoxes[(size_t)i], Section::pedals, combinedRole);
        add (pedalTitles[(size_t)i], Section::pedals, combinedRole);
        add (splitBoxes[(size_t)i], Section::splitLeftPart, combinedRole);
        add (splitCaptions[(size_t)i], Section::splitLeftPart, combinedRole);
    }
    // The overlays are counted with the arpeggiator's widgets, as the selection rules have it.
    add (faderOverlay, Section::arpeggiator, combinedRole);
    add (aftertouchOverlay, Section::arpeggiator, combinedRole);
    for (int i = 0; i < sectionTitles.size(); ++i)
        picker.add (*sectionTitles[i], (int)titlePanels[i], firstTitleRegion + i);

    // Everything but the palette and the scene selector scrolls; the section pictures come with the base.
    for (auto* child : getChildren())
        if (child != &sceneSelector && child != &sceneCaption &&
            palette.indexOf (dynamic_cast<juce::ShapeButton*> (child)) < 0)
            picker.scrollsView (*child);
}

void Kestrel_MainControl::hideOverviewLines()
{
    hideGlows();
}

void Kestrel_MainControl::showSection (juce::ImageComponent* highlightImage, juce::ImageComponent* normalImage,
                                       int regionIndex)
{
    for (int p = 0; p < KestrelPictures::panelCount; ++p)
        if (&panelPictures[(size_t)p].highlighted == highlightImage && &panelPictures[(size_t)p].normal == normalImage)
            selectSection (p, regionIndex);
}

void Kestrel_MainControl::lightSelection (int, int regionIndex)
{
    hideGlows();
    for (auto* title : sectionTitles)
        title->setColour (juce::Label::textColourId, titleWhite);

    auto markTitle = [this] (int index)
    {
        if (juce::isPositiveAndBelow (index, sectionTitles.size()))
            sectionTitles[index]->setColour (juce::Label::textColourId, titleOrange);
    };

    for (const auto& row : regionRows)
    {
        if (regionIndex < row.first || regionIndex > row.last)
            continue;
        showOutlineGlows (row.group);
        markTitle (row.title);
        break;
    }

    if (regionIndex >= firstTitleRegion && regionIndex < firstTitleRegion + sectionTitles.size())
        markTitle (regionIndex - firstTitleRegion);
}
