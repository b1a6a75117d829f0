// Section selection, value dragging and wheel scrolling of the Kestrel page.
#include "Kestrel_MainControl.h"

#include "Pages/Kestrel/Model/KestrelValueTexts.h"

#include <regex>

namespace
{
using Panel = KestrelPictures::Panel;
using OutlineGroup = Kestrel_MainControl::OutlineGroup;

// The clickable names of each section, in list order: the base, its "_combine" name and value labels.
struct NameRun
{
    Panel panel;
    const char* base;
    int valueLabels;
};

// Keyboard lists a third value label no widget bears; its position still counts.
constexpr NameRun nameRuns[] = {
    {Panel::xKnob, "Kestrel_Xknob", 2},
    {Panel::transport, "Kestrel_Transport", 3},
    {Panel::afterTouch, "Kestrel_AfterTouch", 1},
    {Panel::knob, "Kestrel_Knob", 5},
    {Panel::button, "Kestrel_Button", 5},
    {Panel::fader, "Kestrel_Fader", 4},
    {Panel::global, "Kestrel_Global", 4},
    {Panel::keyboard, "Kestrel_Keyboard", 3},
    {Panel::modulation, "Kestrel_Modulation", 2},
    {Panel::xBand, "Kestrel_Xband", 2},
    {Panel::pad, "Kestrel_Pad", 4},
    {Panel::pedals, "Kestrel_Pedals", 6},
    {Panel::split, "Kestrel_SplitLeftPart", 1},
    {Panel::split, "Kestrel_SplitRightPart", 2},
    {Panel::split, "Kestrel_SplitControlAssign", 9},
    {Panel::arpeggiator, "Kestrel_Arpeggiator", 9},
};

// Section title i (in title order) and its picture.
constexpr Panel titlePanels[] = {Panel::transport,  Panel::knob,   Panel::button,     Panel::fader,  Panel::pad,
                                 Panel::modulation, Panel::xBand,  Panel::keyboard,   Panel::global, Panel::afterTouch,
                                 Panel::split,      Panel::pedals, Panel::arpeggiator};

struct NameEntry
{
    juce::String name;
    Panel panel;
};

// The 110 names; an entry's position (from 1) is the region number it selects.
const std::vector<NameEntry>& sectionNames()
{
    static const auto list = []
    {
        std::vector<NameEntry> names;
        for (const auto& run : nameRuns)
        {
            names.push_back ({run.base, run.panel});
            names.push_back ({juce::String (run.base) + "_combine", run.panel});
            for (int i = 0; i < run.valueLabels; ++i)
                names.push_back ({KestrelValueTexts::valueLabelName (run.base, i), run.panel});
        }
        for (size_t i = 0; i < KestrelTables::sectionTitles.size(); ++i)
            names.push_back ({KestrelTables::sectionTitles[i].name, titlePanels[i]});
        for (const auto* name : {"Kestrel_PitchBend", "Kestrel_PitchBend_combine", "Kestrel_PitchBend_font"})
            names.push_back ({name, Panel::pitchBend});
        return names;
    }();
    return list;
}

// Region numbers are list positions for the page and zone numbers for the owner; both use these ranges.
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

constexpr int firstTitleRegion = 95;

const juce::Colour titleWhite{0xffffffff}, titleOrange{0xffff7300};
} // namespace

void Kestrel_MainControl::setOutlineGroup (OutlineGroup group, const juce::Array<juce::Component*>& pictures)
{
    auto& target = outlineGroups[(size_t)group];
    target.clear();
    for (auto* c : pictures)
        target.emplace_back (c);
}

void Kestrel_MainControl::hideOverviewLines()
{
    for (auto& group : outlineGroups)
        for (auto& c : group)
            if (c != nullptr)
                c->setVisible (false);
}

void Kestrel_MainControl::showSection (juce::ImageComponent* highlightImage, juce::ImageComponent* normalImage,
                                       int regionIndex)
{
    for (auto& pair : sectionPictures)
    {
        pair.highlighted.setVisible (false);
        pair.normal.setVisible (true);
    }
    hideOverviewLines();

    if (highlightImage != nullptr)
        highlightImage->setVisible (true);
    if (normalImage != nullptr)
        normalImage->setVisible (false);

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
        if (row.group >= 0)
            for (auto& c : outlineGroups[(size_t)row.group])
                if (c != nullptr)
                    c->setVisible (true);
        markTitle (row.title);
        break;
    }

    if (regionIndex >= firstTitleRegion && regionIndex < firstTitleRegion + sectionTitles.size())
        markTitle (regionIndex - firstTitleRegion);
}

void Kestrel_MainControl::mouseDown (const juce::MouseEvent& e)
{
    mouseDownX = (int)e.position.x;
    mouseDownY = (int)e.position.y;

    if (e.originalComponent == nullptr)
        return;

    static const std::regex pattern ("Kestrel_[a-zA-Z]+(_[a-zA-Z]+)*(_font\\d*)?", std::regex::ECMAScript);
    const auto name = e.originalComponent->getName().toStdString();
    if (!std::regex_match (name, pattern))
        return;

    const auto& names = sectionNames();
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (names[i].name == e.originalComponent->getName())
        {
            auto& pair = sectionPictures[(size_t)names[i].panel];
            showSection (&pair.highlighted, &pair.normal, (int)i + 1);
            return;
        }
    }
}

//==============================================================================
void Kestrel_MainControl::mouseDrag (const juce::MouseEvent& e)
{
    if (e.eventComponent == nullptr)
        return;

    if (const auto ref = findValueLabel (e.eventComponent->getName()))
    {
        auto& r = rows (ref->section);
        dragValue (e, *r.sliders[ref->row], *r.values[ref->row]);
    }
}

void Kestrel_MainControl::dragValue (const juce::MouseEvent& e, juce::Slider& slider, juce::Label& valueLabel)
{
    const auto range = stepRange (valueLabel.getName());
    if (!range)
        return;

    const auto x = e.position.x, y = e.position.y;
    if (!(x > 0.0f && x < (float)(getWidth() / 20)))
        return;

    const float step = range->getEnd() < 127 ? 10.0f : 3.0f;
    const auto value = slider.getValue();

    if (y > (float)mouseDownY + step && value > range->getStart())
    {
        mouseDownY = (int)y;
        slider.setValue (value - 1.0, juce::sendNotificationAsync);
    }
    else if (y < (float)mouseDownY - step && value < range->getEnd())
    {
        mouseDownY = (int)y;
        slider.setValue (value + 1.0, juce::sendNotificationAsync);
    }
}

void Kestrel_MainControl::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (e.eventComponent == nullptr)
        return;

    const auto name = e.eventComponent->getName();
    if (!wheelPictureNames.contains (name) && !wheelLabelNames.contains (name))
        return;

    auto* viewport = findParentComponentOfClass<juce::Viewport>();
    // A purely sideways turn has no vertical meaning: it must not scroll the page down.
    if (viewport == nullptr || wheel.deltaY == 0.0f)
        return;

    auto position = viewport->getViewPosition();
    if (wheel.deltaY > 0.0f && position.y > 0)
        position.y -= 80;
    else if (wheel.deltaY < 0.0f && position.y + viewport->getHeight() < getHeight())
        position.y += 80;
    viewport->setViewPosition (position);
}
