#include "SectionPage.h"

#include "Pictures/PictureLibrary.h"

#include "public/utils/Translations.h"

SectionPage::SectionPage (PageContext& contextToUse, Sections sectionsToUse)
    : EditorPage (contextToUse), sectionPictures ((size_t)juce::jmax (0, sectionsToUse.count)),
      sectionLayout (std::move (sectionsToUse)), glows (sectionPictures.size())
{
}

void SectionPage::startBuilding()
{
    // Nothing here asks the context: the frame that implements it may still be being built.
    chineseWhileBuilding = Translations::installForRegion();
    for (auto& pair : sectionPictures)
    {
        addChildComponent (pair.highlighted);
        addAndMakeVisible (pair.normal);
    }
}

void SectionPage::finishBuilding()
{
    for (size_t s = 0; s < sectionPictures.size(); ++s)
    {
        for (auto* c : {&sectionPictures[s].highlighted, &sectionPictures[s].normal})
        {
            picker.add (*c, (int)s, 0);
            picker.scrollsView (*c);
        }
    }
    for (auto* child : getChildren())
        child->addMouseListener (this, false);
    chineseWhileBuilding.reset();
}

void SectionPage::selectSection (int section)
{
    if (!juce::isPositiveAndBelow (section, (int)sectionPictures.size()))
        return;
    for (auto& pair : sectionPictures)
    {
        pair.highlighted.setVisible (false);
        pair.normal.setVisible (true);
    }
    auto& pair = sectionPictures[(size_t)section];
    pair.highlighted.setVisible (true);
    pair.normal.setVisible (false);

    const auto& own = glows[(size_t)section];
    if (own.empty() && sectionLayout.glowStaysWithoutOwn)
        return;
    const auto hide = [] (const std::vector<juce::Component::SafePointer<juce::Component>>& group)
    {
        for (auto& c : group)
            if (c != nullptr)
                c->setVisible (false);
    };
    if (sectionLayout.frameGlows.empty())
        for (auto& group : glows)
            hide (group);
    else
        hide (frameGlows);
    for (auto& c : own)
        if (c != nullptr)
            c->setVisible (true);
}

bool SectionPage::isLit (int section) const
{
    return juce::isPositiveAndBelow (section, (int)sectionPictures.size()) &&
           sectionPictures[(size_t)section].highlighted.isVisible();
}

void SectionPage::connectFrameGlows (const FrameGlowFinder& finder)
{
    frameGlows.clear();
    for (auto& group : glows)
        group.clear();
    if (finder == nullptr)
        return;
    for (const auto& o : sectionLayout.outlines)
        if (juce::isPositiveAndBelow (o.section, (int)glows.size()))
            for (auto* c : finder (o.glow != nullptr ? o.glow : o.line))
                glows[(size_t)o.section].emplace_back (c);
    for (auto* name : sectionLayout.frameGlows)
        for (auto* c : finder (name))
            frameGlows.emplace_back (c);
}

const SectionPage::Outline* SectionPage::findOutline (const juce::String& line) const
{
    for (const auto& o : sectionLayout.outlines)
        if (line == o.line)
            return &o;
    return nullptr;
}

bool SectionPage::selectSectionByOutline (const juce::String& outline)
{
    const auto* o = findOutline (outline);
    if (o == nullptr)
        return false;
    selectSection (o->section);
    return true;
}

bool SectionPage::isSectionSelected (const juce::String& outline) const
{
    const auto* o = findOutline (outline);
    return o != nullptr && isLit (o->section);
}

void SectionPage::mouseDown (const juce::MouseEvent& e)
{
    if (const auto pick = picker.pickOf (e.eventComponent))
        selectSection (pick->section);
    if (pointer != nullptr)
        pointer->pressed (e);
}

void SectionPage::mouseDrag (const juce::MouseEvent& e)
{
    if (pointer != nullptr)
        pointer->dragged (e);
}

void SectionPage::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (pointer != nullptr)
        pointer->wheelMoved (e, wheel);
}

void SectionPage::showSectionPictures (int count, const std::function<juce::String (int, bool)>& pictureName,
                                       const std::function<juce::String (int)>& nameOfPictures)
{
    const auto shown = juce::jmin ((size_t)juce::jmax (0, count), sectionPictures.size());
    for (size_t s = 0; s < shown; ++s)
    {
        auto& pair = sectionPictures[s];
        Pictures::show (pair.highlighted, pictureName ((int)s, true));
        Pictures::show (pair.normal, pictureName ((int)s, false));
        if (nameOfPictures)
        {
            const auto name = nameOfPictures ((int)s);
            pair.highlighted.setName (name);
            pair.normal.setName (name);
        }
    }
}
