/*
 * Presents Kestrel_MainControl as an EditorPage, building it with the MainComponent found behind
 * the page context and passing the page calls on to it. A fixed table links each outline name on
 * the device picture to a glow name, an outline group, a picture panel and a region index.
 * connectFrameGlows gives each group the glows the frame finds and keeps the finder, so a later
 * selectSectionByOutline can light that outline's glows. isSectionSelected reads the selection
 * back from the panel's highlighted picture.
 */
#include "KestrelPageAdapter.h"

#include "Main/MainComponent.h"
#include "Pages/Common/Model/PageBlocks.h"

namespace
{
using Group = Kestrel_MainControl::OutlineGroup;
using KestrelPictures::Panel;

// An outline on the device picture: the page section it selects, the region index the page marks,
// and the group of glows over the device picture that stays lit while it is selected.
struct KestrelOutline
{
    const char* outline;
    const char* glow;
    Group group;
    Panel panel;
    int region;
};

// Ten entries, each with its own group. Lookups compare outline names exactly, and the first match
// wins.
constexpr KestrelOutline kestrelOutlines[] = {
    {"Kestrel_KeyboardLine", "Kestrel_Keyboard100", Group::keyboard, Panel::keyboard, 39},
    {"Kestrel_XknobLine", "Kestrel__Xknob100", Group::xKnob, Panel::xKnob, 0},
    {"Kestrel_KnobsLine", "Kestrel__Knobs100", Group::knobs, Panel::knob, 13},
    {"Kestrel_TranspLine", "Kestrel_Transp100", Group::transport, Panel::transport, 5},
    {"Kestrel_ButtonLine", "Kestrel_Button100", Group::buttons, Panel::button, 20},
    {"Kestrel_FeaderLine", "Kestrel__Feader100", Group::faders, Panel::fader, 27},
    {"Kestrel_PadLine", "Kestrel__Pad100", Group::pads, Panel::pad, 52},
    {"Kestrel_SustainLine", "Kestrel_Sustain100", Group::sustain, Panel::pedals, 33},
    {"Kestrel_WhileLine", "Kestrel__While100", Group::wheels, Panel::modulation, 43},
    {"Kestrel_XbandLine", "Kestrel__Xband100", Group::xBand, Panel::xBand, 48},
};

MainComponent* ownerOf (PageContext& context)
{
    // A context that is not a MainComponent::Context yields null, and the page is then built with
    // a null owner.
    auto* frame = dynamic_cast<MainComponent::Context*> (&context);
    return frame != nullptr ? &frame->owner : nullptr;
}

const KestrelOutline* findOutline (const juce::String& name)
{
    for (auto& k : kestrelOutlines)
        if (name == k.outline)
            return &k;
    return nullptr;
}
} // namespace

KestrelPageAdapter::KestrelPageAdapter (PageContext& contextToUse)
    : EditorPage (contextToUse), page (ownerOf (contextToUse))
{
    addAndMakeVisible (page);
}

void KestrelPageAdapter::connectFrameGlows (const FrameGlowFinder& find)
{
    // The finder is kept because selectSectionByOutline needs it later. While it is empty,
    // selecting an outline lights no glows.
    findGlows = find;
    for (auto& k : kestrelOutlines)
        page.setOutlineGroup (k.group, find (k.glow));
}

bool KestrelPageAdapter::selectSectionByOutline (const juce::String& outline)
{
    auto* k = findOutline (outline);
    if (k == nullptr)
        return false;
    // Shows the panel's picture pair at the entry's region and hides the overview lines. It then
    // makes visible every glow the finder returns; nothing here hides glows.
    auto& pair = page.pictures (k->panel);
    page.showSection (&pair.highlighted, &pair.normal, k->region);
    page.hideOverviewLines();
    if (findGlows)
        for (auto* p : findGlows (k->glow))
            p->setVisible (true);
    return true;
}

bool KestrelPageAdapter::isSectionSelected (const juce::String& outline) const
{
    auto* k = findOutline (outline);
    // The page is reached through const_cast so pictures can be called, but only the highlighted
    // picture's visibility is read.
    return k != nullptr && const_cast<Kestrel_MainControl&> (page).pictures (k->panel).highlighted.isVisible();
}

void KestrelPageAdapter::exposeBlock (PageBlocks& blocks)
{
    // The pointer is to a member of this adapter's page, so it lives only as long as this adapter.
    blocks.kestrel = &page.settings;
}
