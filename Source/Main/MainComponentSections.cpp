// Hover and selection of the sections on the device picture.

#include "MainComponent.h"

#include "Pictures/DeviceLayouts.h"
#include "Pictures/KestrelPictures.h"

namespace
{
using Group = Kestrel_MainControl::OutlineGroup;
using KestrelPictures::Panel;

// A Kestrel outline: the page section it selects, the region index the page marks, and the group of
// glows over the device picture that stays lit while it is selected.
struct KestrelOutline
{
    const char* outline;
    const char* glow;
    Group group;
    Panel panel;
    int region;
};

constexpr KestrelOutline kestrelOutlines[] = {
    { "Kestrel_KeyboardLine", "Kestrel_Keyboard100", Group::keyboard, Panel::keyboard, 39 },
    { "Kestrel_XknobLine", "Kestrel__Xknob100", Group::xKnob, Panel::xKnob, 0 },
    { "Kestrel_KnobsLine", "Kestrel__Knobs100", Group::knobs, Panel::knob, 13 },
    { "Kestrel_TranspLine", "Kestrel_Transp100", Group::transport, Panel::transport, 5 },
    { "Kestrel_ButtonLine", "Kestrel_Button100", Group::buttons, Panel::button, 20 },
    { "Kestrel_FeaderLine", "Kestrel__Feader100", Group::faders, Panel::fader, 27 },
    { "Kestrel_PadLine", "Kestrel__Pad100", Group::pads, Panel::pad, 52 },
    { "Kestrel_SustainLine", "Kestrel_Sustain100", Group::sustain, Panel::pedals, 33 },
    { "Kestrel_WhileLine", "Kestrel__While100", Group::wheels, Panel::modulation, 43 },
    { "Kestrel_XbandLine", "Kestrel__Xband100", Group::xBand, Panel::xBand, 48 },
};

const KestrelOutline* findKestrelOutline (const juce::String& name)
{
    for (auto& k : kestrelOutlines)
        if (name == k.outline)
            return &k;
    return nullptr;
}
} // namespace

juce::Array<juce::Component*> MainComponent::picturesNamed (const juce::String& name) const
{
    juce::Array<juce::Component*> found;
    for (auto* p : sectionPictures)
        if (p->getName() == name)
            found.add (p);
    return found;
}

void MainComponent::connectKestrelOutlines()
{
    for (auto& k : kestrelOutlines)
        kestrelPage.setOutlineGroup (k.group, picturesNamed (k.glow));
}

juce::StringArray MainComponent::hoverPicturesOf (const juce::String& outline) const
{
    // Wren B's right transport lights both transport glows; its left one has none of its own.
    if (outline == "TranspRightLine")
        return { "TransportLeft50", "TransportRight50" };
    if (outline == "TranspLeftLine")
        return {};

    for (auto& device : DeviceLayouts::all())
        for (auto& s : device.sections)
            if (s.outline == outline)
            {
                for (auto& p : s.pictures)
                    if (p.endsWith ("50"))
                        return { p };
                return s.pictures; // one picture serves hover and selection
            }
    return {};
}

void MainComponent::setHover (const juce::String& outline, bool shown)
{
    if (auto* k = findKestrelOutline (outline))
    {
        // The selected Kestrel section keeps its glows when the mouse leaves it.
        if (! shown && kestrelPage.pictures (k->panel).highlighted.isVisible())
            return;
    }
    for (auto& name : hoverPicturesOf (outline))
        for (auto* p : picturesNamed (name))
            p->setVisible (shown);

    // Heron's glows are unnamed: the first set of six is the hover set.
    static const char* const heronOrder[] = { "Heron_X_KnobLine", "Heron_KeyboardLine", "Heron_KnobsLine",
                                              "Heron_TranspLine", "Heron_WheelsLine", "Heron_PadLine" };
    for (int i = 0; i < 6; ++i)
        if (outline == heronOrder[i] && i < heronSectionPictures.size())
            heronSectionPictures[i]->setVisible (shown);
}

void MainComponent::mouseEnter (const juce::MouseEvent& e)
{
    if (e.eventComponent != nullptr)
        setHover (e.eventComponent->getName(), true);
}

void MainComponent::mouseExit (const juce::MouseEvent& e)
{
    if (e.eventComponent != nullptr)
        setHover (e.eventComponent->getName(), false);
}

void MainComponent::selectSectionByOutline (const juce::String& outline)
{
    if (auto* k = findKestrelOutline (outline))
    {
        auto& pair = kestrelPage.pictures (k->panel);
        kestrelPage.showSection (&pair.highlighted, &pair.normal, k->region);
        kestrelPage.hideOverviewLines();
        for (auto* p : picturesNamed (k->glow))
            p->setVisible (true);
    }
}
