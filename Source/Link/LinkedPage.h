#pragma once

#include <juce_core/juce_core.h>

// What the device link asks of a model's editor page: the calls a reply makes. The page edits its
// family's store, which the link keeps. Headless, so the link and its tests need no window.
class LinkedPage
{
public:
    virtual ~LinkedPage() = default;

    // Sets every control from the store after it was replaced from outside (dump, preset).
    virtual void refreshPageFromData() = 0;
    // A reply replaced a few values of the store (already in range): the page shows them. A page that can
    // show them alone leaves everything else as it is.
    virtual void showArrivedValues() { refreshPageFromData(); }
    // A reply names the scene the controller is in; pages without scenes ignore it.
    virtual void selectScene (int /*sceneId*/) {}
    // A reply names the controller's model code; pages without model variants ignore it.
    virtual void setModelCode (const juce::String& /*code*/) {}
    // A factory preset of the list was loaded and the page refreshed; a page whose factory rows differ
    // in a page mode only (not in the block) sets that mode here.
    virtual void factoryPresetLoaded (int /*row*/) {}
    // The velocity-curve window applied its preset (1 to 5) after the page was refreshed; a page whose
    // curve button shows the preset's picture gives it the named library picture (the window's
    // highlighted one) and that picture's place.
    virtual void curveApplied (int /*preset*/, const juce::String& /*picture*/) {}
    // A page whose curve button names the curve names the one with this code. The window calls it on
    // every Apply, sent or not: with no controller the block keeps its old code, the button names the new.
    virtual void showCurveName (int /*curveCode*/) {}
    // The velocity-curve window applied the curve with this code, sent or not (with no controller the
    // block keeps its old code): a page whose curve button names the curve names this one.
    virtual void showAppliedCurveName (int /*curveCode*/) {}
};
