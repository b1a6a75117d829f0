/*
 * Runs a page split into sections: each section has a highlighted and a normal picture, and
 * selecting a section swaps its pair and lights the glow widgets of its outlines. Building follows
 * a set order. The constructor makes the pictures, then usePictures may replace them.
 * startBuilding installs the translation and adds the pictures, the page adds its widgets, and
 * finishBuilding registers the pictures with the picker and starts listening to mouse presses on
 * the page's children. A press goes through the picker to selectSection, and outline names come in
 * through selectSectionByOutline. Covers registered with widgetsUnderTakeNoKeys keep keyboard
 * focus off the widgets they hide, through a traverser that skips those widgets and a watcher that
 * moves focus when a cover's visibility changes.
 */
#include "SectionPage.h"

#include "Pictures/PictureLibrary.h"

#include "public/utils/Translations.h"

#include <algorithm>

namespace
{
// Widgets deleted since they were collected read as null and are skipped.
void setShown (const std::vector<juce::Component::SafePointer<juce::Component>>& group, bool shown)
{
    for (auto& c : group)
        if (c != nullptr)
            c->setVisible (shown);
}

// The keyboard's order of widgets without the ones `skipped` names.
class SkippingTraverser final : public juce::KeyboardFocusTraverser
{
public:
    explicit SkippingTraverser (std::function<bool (juce::Component&)> skip) : skipped (std::move (skip)) {}

    juce::Component* getNextComponent (juce::Component* c) override
    {
        // Keeps stepping past skipped widgets; the walk ends at nullptr, so a run of only skipped
        // widgets yields nullptr.
        do
            c = KeyboardFocusTraverser::getNextComponent (c);
        while (c != nullptr && skipped (*c));
        return c;
    }
    juce::Component* getPreviousComponent (juce::Component* c) override
    {
        do
            c = KeyboardFocusTraverser::getPreviousComponent (c);
        while (c != nullptr && skipped (*c));
        return c;
    }
    // The first widget that is not skipped, or nullptr when all are skipped, so focus never starts
    // on a covered widget.
    juce::Component* getDefaultComponent (juce::Component* parent) override
    {
        const auto all = getAllComponents (parent);
        return all.empty() ? nullptr : all.front();
    }
    std::vector<juce::Component*> getAllComponents (juce::Component* parent) override
    {
        auto all = KeyboardFocusTraverser::getAllComponents (parent);
        all.erase (std::remove_if (all.begin(), all.end(), [this] (juce::Component* c) { return skipped (*c); }),
                   all.end());
        return all;
    }

private:
    std::function<bool (juce::Component&)> skipped;
};
} // namespace

// A negative count gives no pictures. By default each section uses the page's own pair. The
// pointers into sectionPictures stay valid because that vector is sized once here and is only
// indexed after.
SectionPage::SectionPage (PageContext& contextToUse, Sections sectionsToUse)
    : EditorPage (contextToUse), sectionPictures ((size_t)juce::jmax (0, sectionsToUse.count)),
      sectionLayout (std::move (sectionsToUse)), outlineGlows (sectionLayout.outlines.size())
{
    for (auto& pair : sectionPictures)
        picturePairs.push_back ({&pair.highlighted, &pair.normal});
}

void SectionPage::usePictures (std::vector<PicturePair> own)
{
    // The pairs are not owned. Call this before startBuilding, or addSectionPictures adds the
    // default pairs instead.
    picturePairs = std::move (own);
}

void SectionPage::startBuilding (bool withPictures)
{
    // Nothing here asks the context: the frame that implements it may still be being built.
    chineseWhileBuilding = Translations::installForRegion();
    if (withPictures)
        addSectionPictures();
}

void SectionPage::addSectionPictures()
{
    for (auto& pair : picturePairs)
    {
        // Highlighted pictures are added hidden and normal ones shown, so every section starts
        // unselected.
        addChildComponent (*pair.highlighted);
        addAndMakeVisible (*pair.normal);
    }
}

void SectionPage::finishBuilding (const std::vector<const juce::Component*>& unheard)
{
    for (size_t s = 0; s < picturePairs.size(); ++s)
    {
        // The region comes from the layout's callback when it has one, else 0.
        const int region = sectionLayout.pictureRegion != nullptr ? sectionLayout.pictureRegion ((int)s) : 0;
        for (auto* c : {picturePairs[s].highlighted, picturePairs[s].normal})
        {
            picker.add (*c, (int)s, region);
            picker.scrollsView (*c);
        }
    }
    // Only children present now get the page as a mouse listener, so widgets added after this
    // never select sections; children listed in unheard opt out.
    for (auto* child : getChildren())
        if (std::find (unheard.begin(), unheard.end(), child) == unheard.end())
            child->addMouseListener (this, false);
    // Ends the building-time translation state taken in startBuilding.
    chineseWhileBuilding.reset();
}

void SectionPage::widgetsUnderTakeNoKeys (juce::Component& cover)
{
    // The cover is held by SafePointer, so one that is deleted later is skipped instead of
    // dangling.
    keyCovers.emplace_back (&cover);
    cover.addComponentListener (&coverWatch);
}

bool SectionPage::isUnderCover (const juce::Component& c)
{
    // Only the widget's centre is tested. It counts as covered when the topmost widget there is a
    // visible cover, or lies inside one, other than the widget itself or a cover that contains it.
    if (!isParentOf (&c))
        return false;
    const auto* hit = getComponentAt (getLocalPoint (&c, c.getLocalBounds().getCentre()));
    for (auto& cover : keyCovers)
        if (cover != nullptr && cover->isVisible() && &c != cover.getComponent() && !cover->isParentOf (&c) &&
            (hit == cover.getComponent() || cover->isParentOf (hit)))
            return true;
    return false;
}

std::unique_ptr<juce::ComponentTraverser> SectionPage::createKeyboardFocusTraverser()
{
    // Without covers the plain traverser serves, and none of the checks below runs.
    if (keyCovers.empty())
        return EditorPage::createKeyboardFocusTraverser();
    return std::make_unique<SkippingTraverser> ([this] (juce::Component& c) { return isUnderCover (c); });
}

SectionPage::CoverWatch::~CoverWatch()
{
    // Stops listening to every cover still alive.
    for (auto& cover : page.keyCovers)
        if (cover != nullptr)
            cover->removeComponentListener (this);
}

void SectionPage::CoverWatch::componentVisibilityChanged (juce::Component&)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // Acts only when a cover change leaves the focused widget under a cover. Focus then moves to
    // the page while it shows; otherwise it is dropped, so keys do not reach a hidden widget.
    if (focused == nullptr || !page.isUnderCover (*focused))
        return;
    if (page.isShowing())
        page.grabKeyboardFocus();
    else
        focused->giveAwayKeyboardFocus();
}

void SectionPage::selectSection (int section, int region)
{
    // An index outside the pairs is ignored.
    if (!juce::isPositiveAndBelow (section, (int)picturePairs.size()))
        return;
    showSectionPicture (section);
    lightSelection (section, region);
}

void SectionPage::showSectionPicture (int section)
{
    if (!juce::isPositiveAndBelow (section, (int)picturePairs.size()))
        return;
    // Resets every pair first, so at most one section is highlighted at a time.
    for (auto& pair : picturePairs)
    {
        pair.highlighted->setVisible (false);
        pair.normal->setVisible (true);
    }
    picturePairs[(size_t)section].highlighted->setVisible (true);
    picturePairs[(size_t)section].normal->setVisible (false);
}

void SectionPage::lightSelection (int section, int)
{
    bool hasOwn = false;
    for (size_t o = 0; o < outlineGlows.size(); ++o)
        hasOwn = hasOwn || (sectionLayout.outlines[o].section == section && !outlineGlows[o].empty());
    // With glowStaysWithoutOwn, a section without glows of its own leaves the current glows lit
    // instead of clearing them.
    if (!hasOwn && sectionLayout.glowStaysWithoutOwn)
        return;
    // Without frame glows every outline glow goes off; with them only the frame glows go off, and
    // the outline glows stay as they were.
    if (sectionLayout.frameGlows.empty())
        hideGlows();
    else
        setShown (frameGlows, false);
    for (size_t o = 0; o < outlineGlows.size(); ++o)
        if (sectionLayout.outlines[o].section == section)
            setShown (outlineGlows[o], true);
}

void SectionPage::hideGlows()
{
    for (auto& group : outlineGlows)
        setShown (group, false);
}

void SectionPage::showOutlineGlows (int outline)
{
    if (juce::isPositiveAndBelow (outline, (int)outlineGlows.size()))
        setShown (outlineGlows[(size_t)outline], true);
}

bool SectionPage::isLit (int section) const
{
    return juce::isPositiveAndBelow (section, (int)picturePairs.size()) &&
           picturePairs[(size_t)section].highlighted->isVisible();
}

void SectionPage::connectFrameGlows (const FrameGlowFinder& finder)
{
    // Rebuilds both lists from scratch; a null finder leaves them empty.
    frameGlows.clear();
    for (auto& group : outlineGlows)
        group.clear();
    if (finder == nullptr)
        return;
    for (size_t o = 0; o < outlineGlows.size(); ++o)
    {
        const auto& outline = sectionLayout.outlines[o];
        // Each outline gets the widgets named by its glow, or by its line when it has no glow
        // name. Outlines whose section has no picture pair get none.
        if (juce::isPositiveAndBelow (outline.section, (int)picturePairs.size()))
            for (auto* c : finder (outline.glow != nullptr ? outline.glow : outline.line))
                outlineGlows[o].emplace_back (c);
    }
    for (auto* name : sectionLayout.frameGlows)
        for (auto* c : finder (name))
            frameGlows.emplace_back (c);
}

const SectionPage::Outline* SectionPage::findOutline (const juce::String& line) const
{
    // First match by line; the returned pointer points into the layout's outlines.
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
    // outlineLeavesGlows swaps only the pictures and leaves every glow untouched.
    if (sectionLayout.outlineLeavesGlows)
    {
        showSectionPicture (o->section);
        return true;
    }
    selectSection (o->section, o->region);
    if (sectionLayout.outlineLightsItself)
    {
        hideGlows();
        // The outline's index in the layout's vector picks its glows: the third outline gives 2.
        showOutlineGlows ((int)(o - sectionLayout.outlines.data()));
    }
    return true;
}

bool SectionPage::isSectionSelected (const juce::String& outline) const
{
    const auto* o = findOutline (outline);
    return o != nullptr && isLit (o->section);
}

bool SectionPage::keepsHoverGlow (const juce::String& outline) const
{
    // Keeps the hover glow only when the layout asks for it and the outline's section is lit.
    return sectionLayout.selectionKeepsHover && isSectionSelected (outline);
}

void SectionPage::mouseDown (const juce::MouseEvent& e)
{
    // Presses on children arrive here through the listeners added in finishBuilding. A part the
    // picker knows selects its section, and the pointer handler, when set, sees every press.
    if (const auto pick = picker.pickOf (e.eventComponent))
        selectSection (pick->section, pick->region);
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
    // The count is clamped to 0 and to the number of pairs: 5 with 3 pairs fills 3. The pictures
    // load into the page's own pairs, not into ones given by usePictures.
    const auto shown = juce::jmin ((size_t)juce::jmax (0, count), sectionPictures.size());
    for (size_t s = 0; s < shown; ++s)
    {
        auto& pair = sectionPictures[s];
        Pictures::show (pair.highlighted, pictureName ((int)s, true));
        Pictures::show (pair.normal, pictureName ((int)s, false));
        // Names are set only when a naming callback is given; otherwise the pictures keep their
        // names.
        if (nameOfPictures)
        {
            const auto name = nameOfPictures ((int)s);
            pair.highlighted.setName (name);
            pair.normal.setName (name);
        }
    }
}
