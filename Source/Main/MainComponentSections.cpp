// Hover and selection of the sections on the device picture.

#include "MainComponent.h"

#include "Pictures/DeviceLayouts.h"
#include "Pictures/OutlineNames.h"

juce::Array<juce::Component*> MainComponent::picturesNamed (const juce::String& name) const
{
    juce::Array<juce::Component*> found;
    for (auto* p : sectionPictures)
        if (p->getName() == name)
            found.add (p);
    return found;
}

juce::StringArray MainComponent::hoverPicturesOf (const juce::String& outline) const
{
    // Wren B's right transport lights both transport glows; its left one has none of its own.
    namespace O = OutlineNames::WrenB;
    if (outline == O::transportRight.line)
        return {O::transportLeft.hover, O::transportRight.hover};
    if (outline == O::transportLeft.line)
        return {};

    for (auto& device : DeviceLayouts::all())
        for (auto& s : device.sections)
            if (s.outline == outline)
            {
                for (auto& p : s.pictures)
                    if (p.endsWith ("50"))
                        return {p};
                return s.pictures; // one picture serves hover and selection
            }
    return {};
}

void MainComponent::setHover (const juce::String& outline, bool shown)
{
    // A page may keep its selected section's glows when the mouse leaves it.
    if (!shown)
        if (auto* page = pageOf (selectedModelId()); page != nullptr && page->keepsHoverGlow (outline))
            return;

    for (auto& name : hoverPicturesOf (outline))
        for (auto* p : picturesNamed (name))
            p->setVisible (shown);

    for (auto* p : heronSectionPictures)
        if ((int)p->getProperties()["set"] == 0 && p->getProperties()["outline"].toString() == outline)
            p->setVisible (shown);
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
    // Only the shown page: a kept page of a sister model answers to the same shared outlines.
    if (auto* page = pageOf (selectedModelId()))
        page->selectSectionByOutline (outline);
}
